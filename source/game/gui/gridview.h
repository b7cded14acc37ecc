#pragma once
// CEGUI::GridView: the game's table. Rows of cells, each holding one list item (in practice a
// TextItem), with columns, cell/row/column selection, stable sorting by a column, mouse, wheel
// and arrow keys, and a tooltip per cell.
//
// The columns live in a hidden list-header child that the look creates; it holds each column's
// text, width, id, the sort column and the sort direction, and the grid only drives it. The
// captions the player sees are ordinary windows of the screen layouts (named after the grid,
// "_caption_" and the column index) that sort through the data connection. The scroll bars are
// not children either: the look names two windows of the layout ("VertScrollbarName",
// "HorzScrollbarName"; empty for none), found by name among all windows once the layout is
// complete. A look or layout may also give a least row height ("RowHeight", drawn for 1280 x 800
// and grown with the text's scale), so that rows of one text line get air. The grid implements
// IDataConnection, which builds its rows from a dataset.
#include "game/gui/dataconnection.h"

#include <CEGUI/Window.h>
#include <CEGUI/WindowRenderer.h>
#include <CEGUI/widgets/ListHeader.h>
#include <CEGUI/widgets/ListboxItem.h>
#include <CEGUI/widgets/Scrollbar.h>

#include <vector>

namespace CEGUI
{
/// The base of the grid's window renderers: the rectangle in which rows are drawn.
class GridViewWindowRenderer : public WindowRenderer
{
public:
  explicit GridViewWindowRenderer(const String& name);
  virtual Rectf getListRenderArea() const = 0;
  /// The width each column leaves its text, in the header's order; empty where the renderer
  /// does not know it.
  virtual std::vector<float> getCellTextWidths() const { return {}; }
};

/// A cell's position: 0-based row and column.
struct GridRef
{
  GridRef(unsigned r = 0, unsigned c = 0) : row(r), column(c) {}
  unsigned row;
  unsigned column;
};

class GridView : public Window, public IDataConnection
{
public:
  static const String EventNamespace;
  static const String WidgetTypeName;
  /// The class a window renderer must name to draw a grid.
  static const String RendererClass;
  static const String HeaderNameSuffix;
  static const String CaptionInfix;
  static const String EventSelectModeChanged;
  static const String EventSelectionChanged;
  static const String EventContentsChanged;
  static const String EventSortColChanged;
  static const String EventSortDirChanged;
  static const String EventColSized;
  static const String EventColMoved;

  enum SelectionMode
  {
    SelectNone = 0,
    CellSelect = 1,
    FullRowSelect = 2,
    FullColumnSelect = 3
  };

  /// While one lives, the grid's work after a change of its contents (scroll bars, redraw, the
  /// ContentsChanged event) waits and is done once as the outermost ends, when anything changed:
  /// filling cell by cell then costs in proportion to the rows. A batch left by an exception
  /// leaves that work to the grid's next change.
  class Batch
  {
  public:
    explicit Batch(GridView& grid);
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

  private:
    GridView& grid;
    int exceptions;
  };

  GridView(const String& type, const String& name);
  ~GridView() override;

  // Structure. Indexes out of range throw InvalidRequestException and change nothing.
  void insertColumn(const String& text, unsigned id, const UDim& width, unsigned position);
  void removeColumn(unsigned column);
  /// Follows a column the header has already moved.
  void moveColumn(unsigned from, unsigned to);
  /// An empty row, appended or placed by the sort direction; its index.
  unsigned addRow(unsigned rowID);
  unsigned insertRow();
  void removeRow(unsigned row);
  void setItem(const GridRef& ref, ListboxItem* item);
  /// Removes all rows silently; false when there were none.
  bool resetList_impl();
  /// Removes all rows; ContentsChanged when there were any, then SelectionChanged when a cell
  /// was selected.
  void resetList();
  unsigned getRowID(unsigned row) const;
  unsigned getColumnID(unsigned column) const;
  unsigned getRowCount() const { return static_cast<unsigned>(this->grid.size()); }
  unsigned getColumnCount() const { return this->columnCount; }

  // Queries.
  unsigned getItemRowIndex(const ListboxItem* item) const;
  unsigned getItemColumnIndex(const ListboxItem* item) const;
  GridRef getItemGridReference(const ListboxItem* item) const;
  ListboxItem* getItemAtGridReference(const GridRef& ref) const;
  bool isListboxItemInColumn(const ListboxItem* item, unsigned column) const;
  bool isListboxItemInRow(const ListboxItem* item, unsigned row) const;
  /// The first selected item after `start` in row-major order (from the first cell when null).
  ListboxItem* getNextSelected(const ListboxItem* start) const;
  float getWidestColumnItemWidth(unsigned column) const;
  /// A plain text too wide for the width in the font broken at the last space or hyphen that lets
  /// its first line fit (else at the first), the rest on a second line (which the cell shortens with "…" where it is
  /// still too wide); after a leading font tag, the same in the tag's font. A text that fits, or has
  /// other markup or a line break, is returned as it is.
  static String WrapText(const Font& font, const String& text, float width);
  /// The tallest item of the row, at least the look's row height; 0 for a row without items.
  float getHighestRowItemHeight(unsigned row) const;
  float getTotalRowHeight() const;
  /// Measures every row again: for callers that changed an item's text or font in place.
  void handleUpdatedItemData();
  /// The item of the cell under a point in window pixels, or null.
  ListboxItem* getItemAtPoint(const Vector2f& point) const;
  ListHeader* getListHeader() const;
  Rectf getListRenderArea() const;
  ListHeaderSegment::SortDirection getSortDirection() const;
  /// The scroll bars the look names; null when it names none.
  Scrollbar* getVertScrollbar() const;
  Scrollbar* getHorzScrollbar() const;

  // Selection. A grid never hides its selection: the operations that select one cell or row for
  // a caller (selectItem, selectGridReference, selectFirstRow, selectRowWithID) and a resort
  // scroll the selection into view.
  bool setItemSelectState(bool state, unsigned row, unsigned column);
  bool clearAllSelections_impl();
  void clearAllSelections();
  void selectItem(ListboxItem* item);
  void selectGridReference(const GridRef& ref);
  bool selectRange(const GridRef& a, const GridRef& b);
  bool selectFirstRow();
  bool selectRowWithID(unsigned rowID);
  SelectionMode getSelectionMode() const { return this->selectMode; }
  void setSelectionMode(SelectionMode mode);
  bool isMultiSelectEnabled() const { return this->multiSelect; }
  void setMultiSelectEnabled(bool value);
  bool isPreventDeselectEnabled() const { return this->preventDeselect; }
  void setPreventDeselectEnabled(bool value);

  // Sorting and the header.
  void setSortColumnByID(unsigned id);
  /// Sorts the rows by the header's column and direction; the selection moves with its rows.
  void resortList();
  void autoSizeColumnHeader(unsigned column);
  bool isSortingEnabled() const;
  void setSortingEnabled(bool value);
  bool isColumnSizingEnabled() const;
  void setColumnSizingEnabled(bool value);
  bool isColumnDraggingEnabled() const;
  void setColumnDraggingEnabled(bool value);

  // Scroll bars and column widths.
  int getScrollBarMode() const { return this->scrollBarMode; }
  void setScrollBarMode(int mode);
  bool isVertScrollbarAlwaysShown() const { return this->forceVertScroll; }
  void setShowVertScrollbar(bool value);
  bool isHorzScrollbarAlwaysShown() const { return this->forceHorzScroll; }
  void setShowHorzScrollbar(bool value);
  bool isColumnHeadersVisible() const { return this->columnHeadersVisible; }
  void setColumnHeadersVisible(bool value) { this->columnHeadersVisible = value; }
  void configureScrollbars();
  /// The column's width against the header's pixel width, in whole pixels.
  float getColumnPixelWidth(unsigned column) const;

  // IDataConnection.
  void AddColumn(const F::Ptr<F::Db::DataBinding>& text, const UDim& width, Alignment alignment,
                 const F::Ptr<F::Db::DataComparator>& comparator, const F::Ptr<F::Db::DataBinding>& tooltip) override;
  int NumColumns() const override { return static_cast<int>(this->columns.size()); }
  void RemoveAllColumns() override;
  void SetDataset(const F::Ptr<F::Db::Dataset>& dataset) override;
  const F::Ptr<F::Db::Dataset>& GetDataset() const override { return this->data; }
  void Refresh() override { this->RefillRows(); }
  int GetSelectedId() const override;
  Window* GetWindow() override { return this; }
  /// The click handler of the caption windows: sorts by the caption's column.
  bool onSortCaptionClicked(const EventArgs& args);

  void initialiseComponents() override;
  void endInitialisation() override;

protected:
  void onSized(ElementEventArgs& e) override;
  void onFontChanged(WindowEventArgs& e) override;
  void onMouseMove(MouseEventArgs& e) override;
  void onMouseWheel(MouseEventArgs& e) override;
  void onMouseButtonDown(MouseEventArgs& e) override;
  void onMouseLeavesArea(MouseEventArgs& e) override;
  void onKeyDown(KeyEventArgs& e) override;
  bool validateWindowRenderer(const WindowRenderer* renderer) const override;
  int writePropertiesXML(XMLSerializer& xml_stream) const override;

  virtual void onSelectModeChanged(WindowEventArgs& e);
  virtual void onSelectionChanged(WindowEventArgs& e);
  virtual void onContentsChanged(WindowEventArgs& e);
  virtual void onSortColChanged(WindowEventArgs& e);
  virtual void onSortDirChanged(WindowEventArgs& e);
  virtual void onColSized(WindowEventArgs& e);
  virtual void onColMoved(WindowEventArgs& e);

private:
  struct ListRow
  {
    std::vector<ListboxItem*> items;
    unsigned sortColumn = 0;
    unsigned rowID = 0;
    /// The row's height as last measured; negative until measured again.
    mutable float height = -1.0f;
  };
  static bool RowLess(const ListRow& a, const ListRow& b);
  static bool RowGreater(const ListRow& a, const ListRow& b);

  /// Forgets the running totals of the row heights from the row on, after that row's height or
  /// place changed.
  void ForgetHeightsFrom(size_t row) const;
  void FireSelectionChanged();
  void FireContentsChanged();
  void FireSelectModeChanged();
  static void DropItem(ListboxItem* item);
  /// The least row height from "RowHeight", at the text's scale.
  void ReadRowHeight();
  /// Looks the two scroll bars up by name and follows their positions; a bar that does not
  /// exist yet is looked up again later.
  void ConnectScrollbars();
  Scrollbar* Scrollbar_(const String& name, Scrollbar*& cached, Event::Connection& moved,
                        Event::Connection& destroyed, bool vertical) const;
  void ScrollIntoView(unsigned row, unsigned column);
  /// Scrolls the first selected cell into view, after the selection was set or its rows moved.
  void ScrollSelectionIntoView();
  /// Shows the sort arrow on the caption windows that have a "SortImage" property.
  void ShowSortOnCaptions();
  void RebuildColumns();
  void RefillRows();

  bool onHeaderScroll(const EventArgs& args);
  bool onHorzScroll(const EventArgs& args);
  bool onVertScroll(const EventArgs& args);
  bool onHeaderColumnMoved(const EventArgs& args);
  bool onHeaderColumnSized(const EventArgs& args);
  bool onHeaderSortColumnChanged(const EventArgs& args);
  bool onHeaderSortDirectionChanged(const EventArgs& args);
  bool onHeaderSplitterDoubleClicked(const EventArgs& args);

  bool columnHeadersVisible = true;
  String vertScrollbarName;
  String horzScrollbarName;
  int scrollBarMode = 0;
  bool forceVertScroll = false;
  bool forceHorzScroll = false;
  SelectionMode selectMode = FullRowSelect;
  bool multiSelect = false;
  bool preventDeselect = false;
  ListboxItem* lastSelected = nullptr;
  unsigned columnCount = 0;
  std::vector<ListRow> grid;
  /// The heights of the rows added up in row order, one running total per row, for as many
  /// leading rows as are still measured: a change of one row leaves the totals before it.
  mutable std::vector<float> heightTotals;
  /// A row among the totals whose cells changed since the totals were last asked for, with the
  /// height the totals hold for it: measured again then, the totals are forgotten from the first
  /// row whose height changed.
  struct RowHeight
  {
    size_t row;
    float height;
  };
  mutable std::vector<RowHeight> remeasured;
  bool contentsNotify = true;
  /// The open batches, and whether the contents changed while one was open.
  unsigned batches = 0;
  bool batchChanged = false;
  float minRowHeight = 0.0f;
  std::vector<DataColumn> columns;
  F::Ptr<F::Db::Dataset> data;

  mutable Scrollbar* vertScrollbar = nullptr;
  mutable Scrollbar* horzScrollbar = nullptr;
  mutable Event::Connection vertMoved, vertDestroyed, horzMoved, horzDestroyed;
};
} // namespace CEGUI
