// DataUtil's selection helpers: the empty selection, a selection of ids and their order.
#include "game/db/dataselection.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"

namespace DataUtil
{
// An invalid dataset is left alone. Otherwise filter and sort are replaced by a check for Id -1,
// and the query runs at once, giving an empty result.
void SelectNone(const F::Ptr<F::Db::Dataset>& dataset)
{
  if (!dataset.IsValid())
    return;
  dataset->Filter()->Clear();
  dataset->Filter()->AddEqualCheck(F::Attr::Attribute(Attr::Id, -1));
  dataset->Sort()->Clear();
  dataset->PerformQuery();
}

// Only adds the ids' order, in list order. No query runs, so the caller must perform it.
void SortByIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset)
{
  F::Array<F::Variant> values;
  for (int i = 0; i < ids.Size(); ++i)
    values.Append(F::Variant(ids[i]));
  dataset->Sort()->AddValueListOrder(Attr::Id, values);
}

bool FilterToIds(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset)
{
  // An empty list runs the empty selection's query itself and returns false, so SelectInListOrder
  // skips its own query.
  if (ids.IsEmpty())
  {
    SelectNone(dataset);
    return false;
  }
  dataset->Filter()->Clear();
  FilterByIds(ids, dataset);
  return true;
}

F::Ptr<F::Db::Dataset> SelectInListOrder(const F::Array<int>& ids, const F::Ptr<F::Db::Dataset>& dataset)
{
  if (FilterToIds(ids, dataset))
  {
    dataset->Sort()->Clear();
    SortByIds(ids, dataset);
    dataset->PerformQuery();
  }
  return dataset;
}
} // namespace DataUtil
