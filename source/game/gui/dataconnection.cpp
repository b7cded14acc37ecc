// The rows a bound list widget shows, shared by the grid and the multi-column combo box.
#include "game/gui/dataconnection.h"

#include "framework/core/debug.h"
#include "framework/db/valuetable.h"
#include "game/db/gamecolumns.h"

namespace CEGUI
{
std::vector<BoundRow> BoundRows(const F::Db::Dataset& dataset, const char* widgetKind, const String& widgetName)
{
  std::vector<BoundRow> rows;
  const F::Ptr<F::Db::ValueTable>& values = dataset.Values();
  if (!values.IsValid())
    return rows;
  const int idColumn = values->FindColumnIndex(::Attr::Id);
  for (int r = 0; r < values->NumRows(); ++r)
  {
    if (values->IsRowDeleted(r))
      continue;
    const int rowId = values->GetInt(idColumn, r);
    if (rowId < 0)
    {
      F::Warning("A row with the Id %d is left out of the %s '%s'.", rowId, widgetKind, widgetName.c_str());
      continue;
    }
    rows.push_back(BoundRow{r, static_cast<unsigned>(rowId)});
  }
  return rows;
}
} // namespace CEGUI
