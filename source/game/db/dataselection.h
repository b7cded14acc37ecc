#pragma once
// DataUtil's selection helpers for datasets whose rows the game chooses in code.
#include "framework/db/dataset.h"
#include "framework/util/array.h"

namespace DataUtil
{
/// Leaves the dataset empty (filter `Id` = -1, no sort order) after querying it; a null
/// dataset is left alone.
void SelectNone(const F::Ptr<F::Db::Dataset>& dataset);
/// Appends a sort entry on `Id` that returns the rows in the order of the ids.
void SortByIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset);
/// Ends a query that chose its rows in code: nothing selected for an empty list, else the
/// filter restricted to the ids. True when the caller goes on to sort and query.
bool FilterToIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset);
/// The rows of the ids, in list order.
F::Ptr<F::Db::Dataset> SelectInListOrder(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset);
} // namespace DataUtil
