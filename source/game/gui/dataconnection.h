#pragma once
// CEGUI::IDataConnection: the one interface through which a screen binds a list widget (the
// grid, the multi-column combo box) to a dataset: it describes the columns, hands over the
// dataset, and the widget builds one row per live row of the dataset's value table and reports
// the Id of the selected row.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "game/db/databinding.h"
#include "game/db/datacomparator.h"
#include "game/gui/textitem.h"

#include <CEGUI/UDim.h>
#include <CEGUI/Window.h>

#include <vector>

namespace CEGUI
{
/// One bound column: its cell text, width, alignment, and optionally the comparator that sorts
/// by it and the binding of its cells' tooltips.
struct DataColumn
{
  F::Ptr<F::Db::DataBinding> text;
  UDim width;
  Alignment alignment = Alignment::Left;
  F::Ptr<F::Db::DataComparator> comparator;
  F::Ptr<F::Db::DataBinding> tooltip;
};

/// A row of the bound dataset's value table that a list widget shows, and the Id it selects by.
struct BoundRow
{
  int row = 0;
  unsigned id = 0;
};

/// The rows a list widget shows of the dataset: the live rows with an Id of 0 or more. A savegame
/// may hold any key and a negative one cannot select its row (-1 stands for no choice), so those
/// rows are left out with a warning that names the widget's kind ("grid") and window.
std::vector<BoundRow> BoundRows(const F::Db::Dataset& dataset, const char* widgetKind, const String& widgetName);

class IDataConnection
{
public:
  virtual void AddColumn(const F::Ptr<F::Db::DataBinding>& text, const UDim& width, Alignment alignment,
                         const F::Ptr<F::Db::DataComparator>& comparator,
                         const F::Ptr<F::Db::DataBinding>& tooltip) = 0;
  virtual int NumColumns() const = 0;
  /// Drops the columns and unbinds the dataset.
  virtual void RemoveAllColumns() = 0;
  /// Binds a dataset (or none) and builds the rows; the bound dataset again does nothing.
  virtual void SetDataset(const F::Ptr<F::Db::Dataset>& dataset) = 0;
  virtual const F::Ptr<F::Db::Dataset>& GetDataset() const = 0;
  /// Builds the rows again from the bound dataset.
  virtual void Refresh() = 0;
  /// The Id of the selected row, or -1.
  virtual int GetSelectedId() const = 0;
  virtual Window* GetWindow() = 0;

protected:
  ~IDataConnection() = default;
};
} // namespace CEGUI
