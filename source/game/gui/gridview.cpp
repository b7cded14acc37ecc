// CEGUI::GridView: data model, selection, sorting, header and scroll-bar coupling, properties,
// input and the data connection.
#include "game/gui/gridview.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/gui/textitem.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace CEGUI
{
const String GridView::EventNamespace("GridView");
const String GridView::WidgetTypeName("CEGUI/GridView");
const String GridView::RendererClass("GridView");
// This is the whole name of the header child that getListHeader looks up, not a part added to
// another name.
const String GridView::HeaderNameSuffix("__auto_listheader__");
// The caption window of column c is named as the grid's name, this infix and c, for example
// "list_caption_2" for column 2 of a grid named "list".
const String GridView::CaptionInfix("_caption_");
const String GridView::EventSelectModeChanged("SelectModeChanged");
const String GridView::EventSelectionChanged("SelectionChanged");
const String GridView::EventContentsChanged("ContentsChanged");
const String GridView::EventSortColChanged("SortColChanged");
const String GridView::EventSortDirChanged("SortDirChanged");
const String GridView::EventColSized("ColSized");
const String GridView::EventColMoved("ColMoved");

namespace
{
/// The item under the mouse when it last moved over any grid; cleared when that item goes.
ListboxItem* lastHovered = nullptr;

// Throwing ends the call, so the lookup methods need no return after a loop that finds nothing.
[[noreturn]] void Refuse(const char* message)
{
  CEGUI_THROW(InvalidRequestException(message));
}

String BoolText(bool value) { return PropertyHelper<bool>::toString(value); }
bool BoolValue(const String& text) { return PropertyHelper<bool>::fromString(text); }

// Indexed by the SelectionMode value 0 to 3, so the property's getter and setter depend on this
// order.
const char* const SelectionModeNames[] = {"SelectNone", "CellSelect", "FullRowSelect", "FullColumnSelect"};
} // namespace

namespace GridViewProperties
{
/// One property of the grid: its text is read and applied through two functions of the grid.
class GridProperty : public Property
{
public:
  using Getter = String (*)(const GridView&);
  using Setter = void (*)(GridView&, const String&);

  // Each property is one static object shared by every grid. Its two function pointers do the
  // reading and writing, with the grid passed in.
  GridProperty(const char* name, const char* help, const char* defaultValue, bool writesXML, Getter getter,
               Setter setter)
      : Property(name, help, defaultValue, writesXML, "String", GridView::WidgetTypeName), getter(getter),
        setter(setter)
  {
  }
  String get(const PropertyReceiver* receiver) const override
  {
    // The receiver is treated as a GridView, since these properties are added only in GridView's
    // constructor.
    return this->getter(*static_cast<const GridView*>(receiver));
  }
  void set(PropertyReceiver* receiver, const String& value) override
  {
    this->setter(*static_cast<GridView*>(receiver), value);
  }
  Property* clone() const override { return new GridProperty(*this); }

private:
  Getter getter;
  Setter setter;
};

/// Reads a column header text: "text:Name width:{0.3,0} id:2", each part optional.
void ParseColumnHeader(const String& value, String& text, UDim& width, unsigned& id)
{
  // The id and width are found at their last occurrence, the text at its first. For "text:Name
  // width:{0.3,0} id:2" this gives width at 10 and id at 24; the text runs from 5 to 10, "Name "
  // is trimmed to "Name", the width is "{0.3,0}" and the id is "2".
  const size_t idPos = value.rfind("id:");
  const size_t widthPos = value.rfind("width:");
  const size_t textPos = value.find("text:");
  text.clear();
  // When a part is missing, the defaults are a third of the header's width and id 0.
  String widthText("{0.33,0}");
  String idText("0");
  if (textPos != String::npos)
  {
    // The text starts after the first colon in the whole value and ends where width: or id:
    // begins, or at the end of the value.
    const size_t start = value.find(':') + 1;
    size_t end = widthPos != String::npos ? widthPos : (idPos != String::npos ? idPos : value.length());
    // Raising end to start keeps the substring length from wrapping around when width: or id:
    // comes before text:.
    end = std::max(end, start);
    text = value.substr(start, end - start);
    // Only trailing white space is trimmed; a space right after "text:" stays at the front of the
    // text.
    const size_t last = text.find_last_not_of(" \n\t\r");
    text = last == String::npos ? String() : text.substr(0, last + 1);
  }
  if (widthPos != String::npos)
  {
    const size_t open = value.find('{', widthPos);
    // The closing brace is the last one in the whole value and must come after the opening brace;
    // otherwise the default width stays.
    const size_t close = value.rfind('}');
    if (open != String::npos && close != String::npos && close > open)
      widthText = value.substr(open, close - open + 1);
  }
  // Everything after "id:" up to the end is read as the number, so the id has to be the last part.
  if (idPos != String::npos)
    idText = value.substr(idPos + 3);
  width = PropertyHelper<UDim>::fromString(widthText);
  id = PropertyHelper<uint>::fromString(idText);
}

GridProperty ColumnsSizable(
    "ColumnsSizable",
    "CEGUI::Property to get/set the setting for user sizing of the column headers.  Value is either \"True\" or "
    "\"False\".",
    "true", true, [](const GridView& g) { return BoolText(g.isColumnSizingEnabled()); },
    [](GridView& g, const String& v) { g.setColumnSizingEnabled(BoolValue(v)); });
GridProperty ColumnsMovable(
    "ColumnsMovable",
    "Property to get/set the setting for user moving of the column headers.  Value is either \"True\" or "
    "\"False\".",
    "true", true, [](const GridView& g) { return BoolText(g.isColumnDraggingEnabled()); },
    [](GridView& g, const String& v) { g.setColumnDraggingEnabled(BoolValue(v)); });
GridProperty ColumnHeadersVisible(
    "ColumnHeadersVisible",
    "Property to get/set the 'column headers visible' setting for the column headers bar of the grid view.  Value "
    "is either \"True\" or \"False\".",
    "true", true, [](const GridView& g) { return BoolText(g.isColumnHeadersVisible()); },
    [](GridView& g, const String& v) { g.setColumnHeadersVisible(BoolValue(v)); });
GridProperty ScrollBarMode(
    "ScrollBarMode",
    "Property to get/set the scrollbar mode setting of the list.  Value is the text of one of the ScrollBarMode "
    "enumerated value names.",
    "Both", true, [](const GridView& g) { return UiUtil::ScrollBarModeNames[g.getScrollBarMode()].AsCeguiString(); },
    [](GridView& g, const String& v) {
      F::String name;
      name.AssignCeguiString(v);
      g.setScrollBarMode(UiUtil::ScrollBarModeFromString(name));
    });
GridProperty ForceHorzScrollbar(
    "ForceHorzScrollbar",
    "Property to get/set the 'always show' setting for the horizontal scroll bar of the list box.  Value is either "
    "\"True\" or \"False\".",
    "false", true, [](const GridView& g) { return BoolText(g.isHorzScrollbarAlwaysShown()); },
    [](GridView& g, const String& v) { g.setShowHorzScrollbar(BoolValue(v)); });
GridProperty ForceVertScrollbar(
    "ForceVertScrollbar",
    "Property to get/set the 'always show' setting for the vertical scroll bar of the list box.  Value is either "
    "\"True\" or \"False\".",
    "false", true, [](const GridView& g) { return BoolText(g.isVertScrollbarAlwaysShown()); },
    [](GridView& g, const String& v) { g.setShowVertScrollbar(BoolValue(v)); });
GridProperty SelectionMode(
    "SelectionMode",
    "Property to get/set the selection mode setting of the list.  Value is the text of one of the SelectionMode "
    "enumerated value names.",
    "RowSingle", true,
    [](const GridView& g) {
      const int mode = g.getSelectionMode();
      // A mode outside 0 to 3 reads as FullRowSelect.
      return String(SelectionModeNames[mode >= 0 && mode <= 3 ? mode : GridView::FullRowSelect]);
    },
    [](GridView& g, const String& v) {
      GridView::SelectionMode mode = GridView::FullRowSelect;
      // A text that matches none of the four names leaves FullRowSelect as the mode.
      for (int i = 0; i < 4; ++i)
        if (v == SelectionModeNames[i])
          mode = static_cast<GridView::SelectionMode>(i);
      g.setSelectionMode(mode);
    });
GridProperty MultiSelect(
    "MultiSelect",
    "Property to get/set the multi select setting of the list.  Value is either \"True\" or \"False\".", "false",
    true, [](const GridView& g) { return BoolText(g.isMultiSelectEnabled()); },
    [](GridView& g, const String& v) { g.setMultiSelectEnabled(BoolValue(v)); });
GridProperty PreventDeselect(
    "PreventDeselect",
    "Property to get/set the prevent deselect setting of the list. Value is either \"True\" or \"False\".", "false",
    true, [](const GridView& g) { return BoolText(g.isPreventDeselectEnabled()); },
    [](GridView& g, const String& v) { g.setPreventDeselectEnabled(BoolValue(v)); });
// The layout does not write it through this property: writePropertiesXML writes it itself, and
// only when the id is not zero.
GridProperty SortColumnID(
    "SortColumnID", "Property to get/set the current sort column (via ID code).  Value is an unsigned integer number.",
    "0", false,
    [](const GridView& g) {
      // With no columns there is no sort segment to ask, so the answer is 0.
      return PropertyHelper<uint>::toString(g.getColumnCount() == 0 ? 0 : g.getListHeader()->getSortSegmentID());
    },
    [](GridView& g, const String& v) { g.setSortColumnByID(PropertyHelper<uint>::fromString(v)); });
GridProperty SortDirection(
    "SortDirection",
    "Property to get/set the sort direction setting of the list.  Value is the text of one of the SortDirection "
    "enumerated value names.",
    "None", true,
    [](const GridView& g) {
      switch (g.getSortDirection())
      {
      case ListHeaderSegment::Ascending:
        return String("Ascending");
      case ListHeaderSegment::Descending:
        return String("Descending");
      default:
        return String("None");
      }
    },
    [](GridView& g, const String& v) {
      ListHeaderSegment::SortDirection direction = ListHeaderSegment::None;
      if (v == "Ascending")
        direction = ListHeaderSegment::Ascending;
      else if (v == "Descending")
        direction = ListHeaderSegment::Descending;
      // Only a real change reaches the header. The header's event then resorts the rows through
      // onHeaderSortDirectionChanged.
      if (g.getSortDirection() != direction)
        g.getListHeader()->setSortDirection(direction);
    });
GridProperty SortSettingEnabled(
    "SortSettingEnabled",
    "Property to get/set the setting for for user modification of the sort column & direction.  Value is either "
    "\"True\" or \"False\".",
    "true", true, [](const GridView& g) { return BoolText(g.isSortingEnabled()); },
    [](GridView& g, const String& v) { g.setSortingEnabled(BoolValue(v)); });
// Each set appends one column at the end. writePropertiesXML writes one entry per column in the
// text, width and id form that ParseColumnHeader reads.
GridProperty ColumnHeader(
    "ColumnHeader", "Property to set up a column (there is no getter for this property)", "", false,
    [](const GridView&) { return String(); },
    [](GridView& g, const String& v) {
      String text;
      UDim width;
      unsigned id = 0;
      ParseColumnHeader(v, text, width, id);
      g.insertColumn(text, id, width, g.getColumnCount());
    });
GridProperty RowCount(
    "RowCount", "Property to access the number of rows in the list (read only)", "", false,
    [](const GridView& g) { return PropertyHelper<uint>::toString(g.getRowCount()); },
    [](GridView& g, const String&) {
      // The row count follows from the rows, so a set only logs an error and changes nothing.
      Logger::getSingleton().logEvent(
          "Attempt to set read only property 'RowCount' on MultiColumnListbox '" + g.getName() + "'.", Errors);
    });
} // namespace GridViewProperties

GridViewWindowRenderer::GridViewWindowRenderer(const String& name) : WindowRenderer(name, GridView::RendererClass) {}

GridView::GridView(const String& type, const String& name) : Window(type, name)
{
  using namespace GridViewProperties;
  // The shared static property objects are added to each grid.
  for (Property* property : {&ColumnsSizable, &ColumnsMovable, &ColumnHeadersVisible, &ScrollBarMode,
                             &ForceHorzScrollbar, &ForceVertScrollbar, &GridViewProperties::SelectionMode, &MultiSelect, &PreventDeselect,
                             &SortColumnID, &SortDirection, &SortSettingEnabled, &ColumnHeader, &RowCount})
    this->addProperty(property);
}

GridView::~GridView()
{
  // Cells are released first, under DropItem's rule, while the grid is still whole.
  this->resetList_impl();
  // The scroll bar connections made in Scrollbar_ are cut, so a bar that outlives the grid does
  // not call into it. The destruction handler also writes to a member of this grid.
  for (Event::Connection* connection : {&vertMoved, &vertDestroyed, &horzMoved, &horzDestroyed})
    if (connection->isValid())
      (*connection)->disconnect();
}

// ---- structure

void GridView::insertColumn(const String& text, unsigned id, const UDim& width, unsigned position)
{
  ListHeader* header = this->getListHeader();
  // A position past the end appends the column.
  position = std::min(position, this->columnCount);
  header->insertColumn(text, id, width, position);
  // A saved layout rebuilds the columns from their "ColumnHeader" properties.
  header->getSegmentFromColumn(position).setWritingXMLAllowed(false);
  // columnCount is kept apart from the header's own count and raised only after the header has the
  // segment.
  ++this->columnCount;
  const Font* font = this->getFont();
  // Every segment gets the grid's font again, not only the new one.
  for (unsigned i = 0; i < header->getColumnCount(); ++i)
    header->getSegmentFromColumn(i).setFont(font);
  // The header keeps its sort segment, which moves right when a column goes in before it.
  for (ListRow& row : this->grid)
  {
    // Each row gets an empty cell at the position, and a height of -1 marks the row to be measured
    // again.
    row.items.insert(row.items.begin() + position, nullptr);
    row.height = -1.0f;
    // For example, with rows sorted by column 2, inserting at 1 makes it column 3. The first
    // column inserted into a grid with none leaves the sort column at 0.
    if (this->columnCount > 1 && row.sortColumn >= position)
      ++row.sortColumn;
  }
  this->ForgetHeightsFrom(0);
  this->FireContentsChanged();
}

void GridView::removeColumn(unsigned column)
{
  if (column >= this->columnCount)
    Refuse("GridView::removeColumn - the specified column index is out of range.");
  for (ListRow& row : this->grid)
  {
    // Each cell of the column is released under DropItem's rule before it is erased.
    DropItem(row.items[column]);
    row.items.erase(row.items.begin() + column);
    row.height = -1.0f;
    // The sort segment moves left when a column before it goes.
    if (row.sortColumn >= column && row.sortColumn > 0)
      --row.sortColumn;
  }
  this->ForgetHeightsFrom(0);
  // The last selected item is looked for among the cells that remain. If it went with the column
  // it is not found and is cleared.
  if (this->lastSelected != nullptr && !this->grid.empty())
  {
    bool stillThere = false;
    for (const ListRow& row : this->grid)
      stillThere = stillThere || std::find(row.items.begin(), row.items.end(), this->lastSelected) != row.items.end();
    if (!stillThere)
      this->lastSelected = nullptr;
  }
  // The count is lowered before the header loses the segment, matching the cells already erased.
  --this->columnCount;
  this->getListHeader()->removeColumn(column);
  this->FireContentsChanged();
}

void GridView::moveColumn(unsigned from, unsigned to)
{
  if (from >= this->columnCount)
    Refuse("GridView::moveColumn - the specified source column index is out of range.");
  // A target past the end means the last column.
  to = std::min(to, this->columnCount - 1);
  // Only the cells move; the header has already moved its segment, as this is called from
  // onHeaderColumnMoved. For example, moving from 0 to 2 turns cells A B C into B C A.
  for (ListRow& row : this->grid)
  {
    ListboxItem* item = row.items[from];
    row.items.erase(row.items.begin() + from);
    row.items.insert(row.items.begin() + to, item);
  }
}

bool GridView::RowLess(const ListRow& a, const ListRow& b)
{
  // Both rows are compared in a's sort column; every row holds the same value there.
  const ListboxItem* x = a.items[a.sortColumn];
  const ListboxItem* y = b.items[a.sortColumn];
  // An empty cell counts as less than any item, and two empty cells count as equal. Ascending
  // order therefore puts empty cells first, and RowGreater puts them last.
  if (y == nullptr)
    return false;
  if (x == nullptr)
    return true;
  return *x < *y;
}

bool GridView::RowGreater(const ListRow& a, const ListRow& b)
{
  const ListboxItem* x = a.items[a.sortColumn];
  const ListboxItem* y = b.items[a.sortColumn];
  if (x == nullptr)
    return false;
  if (y == nullptr)
    return true;
  return *x > *y;
}

unsigned GridView::addRow(unsigned rowID)
{
  ListRow row;
  // The new row's cells are all empty while its place is chosen.
  row.items.assign(this->columnCount, nullptr);
  // The header is found by name: once per row.
  const ListHeader* header = this->getListHeader();
  row.sortColumn = this->columnCount == 0 ? 0 : header->getSortColumn();
  row.rowID = rowID;
  // Without sorting, or with no columns, the row goes at the end.
  size_t position = this->grid.size();
  const ListHeaderSegment::SortDirection direction = header->getSortDirection();
  // upper_bound puts the row after those it equals. For example, in ascending rows whose sort
  // cells are empty, "a" and "b", the empty new row goes at 1. In descending order RowGreater
  // never ranks an empty row above another, so it goes at the end.
  if (this->columnCount > 0 && direction == ListHeaderSegment::Ascending)
    position = std::upper_bound(this->grid.begin(), this->grid.end(), row, RowLess) - this->grid.begin();
  else if (this->columnCount > 0 && direction == ListHeaderSegment::Descending)
    position = std::upper_bound(this->grid.begin(), this->grid.end(), row, RowGreater) - this->grid.begin();
  this->grid.insert(this->grid.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
  // Totals up to the new row stay valid.
  this->ForgetHeightsFrom(position);
  this->FireContentsChanged();
  // Callers fill the cells at the index returned. setItem does not sort again, so the row keeps
  // the place its empty cells gave it.
  return static_cast<unsigned>(position);
}

unsigned GridView::insertRow()
{
  // A sorted grid places the row by sorting, with row id 0.
  if (this->getSortDirection() != ListHeaderSegment::None)
    return this->addRow(0);
  const unsigned idColumn = this->getListHeader()->getColumnFromID(0);
  ListRow row;
  row.items.assign(this->columnCount, nullptr);
  row.sortColumn = this->getListHeader()->getSortColumn();
  // Without sorting, the new row goes at the top.
  this->grid.insert(this->grid.begin(), std::move(row));
  this->ForgetHeightsFrom(0);
  // Setting the empty cell again leads to setItem's remeasuring and its contents event.
  this->setItem(GridRef(0, idColumn), nullptr);
  return 0;
}

void GridView::removeRow(unsigned row)
{
  if (row >= this->grid.size())
    Refuse("GridView::removeRow - The specified row index is out of range.");
  // A row's items are released one by one, and the last selected item is cleared if it is among
  // them.
  for (ListboxItem* item : this->grid[row].items)
  {
    if (item == this->lastSelected)
      this->lastSelected = nullptr;
    DropItem(item);
  }
  this->grid.erase(this->grid.begin() + row);
  // Totals for the rows before the removed one stay valid.
  this->ForgetHeightsFrom(row);
  this->FireContentsChanged();
}

void GridView::setItem(const GridRef& ref, ListboxItem* item)
{
  if (ref.column >= this->columnCount)
    Refuse("GridView::setItem - the specified column index is invalid.");
  if (ref.row >= this->grid.size())
    Refuse("GridView::setItem - the specified row index is invalid.");
  ListboxItem*& cell = this->grid[ref.row].items[ref.column];
  // Setting a cell to the item it already holds does not release that item.
  if (cell != item)
  {
    if (cell == this->lastSelected)
      this->lastSelected = nullptr;
    DropItem(cell);
  }
  if (item != nullptr)
    item->setOwnerWindow(this);
  cell = item;
  // The totals after the row stay while its height does not change, as a new text in a row of
  // one line keeps it: the row is measured again when the totals are next asked for.
  const ListRow& changed = this->grid[ref.row];
  // When the totals cover this row and its old height is known, the change is recorded with that
  // old height. getTotalRowHeight then discards totals only if the height really changed.
  if (ref.row < this->heightTotals.size() && changed.height >= 0.0f)
  {
    // Changes nobody asks about in between do not pile up: past one per row, all is counted anew.
    if (this->remeasured.size() < this->heightTotals.size())
      this->remeasured.push_back({ref.row, changed.height});
    else
      this->ForgetHeightsFrom(0);
  }
  else
    this->ForgetHeightsFrom(ref.row);
  // height can be changed through a const reference, so the row is measured again on next use.
  changed.height = -1.0f;
  this->FireContentsChanged();
}

bool GridView::resetList_impl()
{
  // An empty grid reports no change, so callers fire no events.
  if (this->grid.empty())
    return false;
  for (ListRow& row : this->grid)
    for (ListboxItem* item : row.items)
      DropItem(item);
  this->grid.clear();
  this->ForgetHeightsFrom(0);
  this->lastSelected = nullptr;
  return true;
}

void GridView::resetList()
{
  // The selection is checked before the items holding it are gone.
  const bool selected = this->getNextSelected(nullptr) != nullptr;
  if (!this->resetList_impl())
    return;
  this->FireContentsChanged();
  if (selected)
    this->FireSelectionChanged();
}

void GridView::DropItem(ListboxItem* item)
{
  if (item == nullptr)
    return;
  // The hover pointer is shared by every grid and is cleared, so it never holds an item that is
  // deleted.
  if (item == lastHovered)
    lastHovered = nullptr;
  // Only auto-deleted items belong to the grid; any other item stays with whoever made it.
  if (item->isAutoDeleted())
    delete item;
}

unsigned GridView::getRowID(unsigned row) const
{
  if (row >= this->grid.size())
    Refuse("GridView::getRowID - the row index given is out of range.");
  return this->grid[row].rowID;
}

unsigned GridView::getColumnID(unsigned column) const
{
  // There is no range check here; the header's lookup handles any column.
  return this->getListHeader()->getSegmentFromColumn(column).getID();
}

// ---- queries

unsigned GridView::getItemRowIndex(const ListboxItem* item) const
{
  for (unsigned r = 0; r < this->grid.size(); ++r)
    if (this->isListboxItemInRow(item, r))
      return r;
  // An item not found, or null, throws rather than giving an index.
  Refuse("GridView::getItemRowIndex - the given ListboxItem is not attached to this GridView.");
}

unsigned GridView::getItemColumnIndex(const ListboxItem* item) const
{
  for (unsigned c = 0; c < this->columnCount; ++c)
    if (this->isListboxItemInColumn(item, c))
      return c;
  Refuse("GridView::getItemColumnIndex - the given ListboxItem is not attached to this GridView.");
}

GridRef GridView::getItemGridReference(const ListboxItem* item) const
{
  for (unsigned r = 0; r < this->grid.size(); ++r)
    for (unsigned c = 0; c < this->columnCount; ++c)
      if (item != nullptr && this->grid[r].items[c] == item)
        return GridRef(r, c);
  // A null item is never matched, so it throws as well.
  Refuse("GridView::getItemRowIndex - the given ListboxItem is not attached to this GridView.");
}

ListboxItem* GridView::getItemAtGridReference(const GridRef& ref) const
{
  if (ref.column >= this->columnCount)
    Refuse("GridView::getItemAtGridReference - the column given in the grid reference is out of range.");
  if (ref.row >= this->grid.size())
    Refuse("GridView::getItemAtGridReference - the row given in the grid reference is out of range.");
  return this->grid[ref.row].items[ref.column];
}

bool GridView::isListboxItemInColumn(const ListboxItem* item, unsigned column) const
{
  if (column >= this->columnCount)
    Refuse("GridView::isListboxItemInColumn - the column index given is out of range.");
  for (const ListRow& row : this->grid)
    if (item != nullptr && row.items[column] == item)
      return true;
  return false;
}

bool GridView::isListboxItemInRow(const ListboxItem* item, unsigned row) const
{
  if (row >= this->grid.size())
    Refuse("GridView::isListboxItemInRow - the row index given is out of range.");
  const auto& items = this->grid[row].items;
  return item != nullptr && std::find(items.begin(), items.end(), item) != items.end();
}

ListboxItem* GridView::getNextSelected(const ListboxItem* start) const
{
  size_t r = 0;
  size_t c = 0;
  // The search starts at the cell after start and moves to the next row after the last column. For
  // example, with 3 columns, start at (1,2) resumes at (2,0). A start item that is not in the grid
  // throws.
  if (start != nullptr)
  {
    const GridRef ref = this->getItemGridReference(start);
    r = ref.row;
    c = ref.column + 1;
    if (c >= this->columnCount)
    {
      c = 0;
      ++r;
    }
  }
  // c goes back to 0 only after the first row, so that row resumes in its middle.
  for (; r < this->grid.size(); ++r, c = 0)
    for (; c < this->columnCount; ++c)
    {
      ListboxItem* item = this->grid[r].items[c];
      if (item != nullptr && item->isSelected())
        return item;
    }
  return nullptr;
}

float GridView::getWidestColumnItemWidth(unsigned column) const
{
  if (column >= this->columnCount)
    Refuse("GridView::getWidestColumnItemWidth - specified column is out of range.");
  float widest = 0.0f;
  for (const ListRow& row : this->grid)
    if (row.items[column] != nullptr)
      widest = std::max(widest, row.items[column]->getPixelSize().d_width);
  return widest;
}

String GridView::WrapText(const Font& font, const String& text, float width)
{
  // A text after a leading font tag (a message's subject, bold while unread) is measured and
  // broken in that font, as the cell draws and shortens it.
  const TextItem::LeadingFont leading = TextItem::FindLeadingFont(text);
  // A tag whose font is not found leaves the text as it is. Otherwise the rest is wrapped in that
  // font and the tag is put back in front.
  if (!leading.tag.empty())
    return leading.font == nullptr ? text
                                   : leading.tag + WrapText(*leading.font, text.substr(leading.tag.length()), width);
  // Half a pixel of rounding in the glyph advances, as the cells' shortening allows.
  const float slack = 0.5f;
  // Text with markup, an escape or its own line break is left alone, as is text that already fits.
  if (text.find_first_of("[\\\n") != String::npos || font.getTextExtent(text) <= width + slack)
    return text;
  // A line may end before a space or after a hyphen within a name ("Garmisch-").
  size_t end = String::npos;
  size_t next = String::npos;
  // Break points are never the first or last character, and a hyphen followed by a space is not
  // one. The first break point is always taken; each later one is taken while the text before it
  // still fits. For "New York City", when "New York" fits, the result is "New York\nCity".
  for (size_t i = 1; i + 1 < text.length(); ++i)
  {
    const bool space = text[i] == ' ';
    if (!space && !(text[i] == '-' && text[i + 1] != ' '))
      continue;
    const size_t lineEnd = space ? i : i + 1;
    if (end != String::npos && font.getTextExtent(text.substr(0, lineEnd)) > width + slack)
      break;
    end = lineEnd;
    next = i + 1;
  }
  // With no break point the text stays one line, even if it is too wide.
  if (end == String::npos)
    return text;
  // Spaces around the break are dropped. Only one line break is added, so the second line is not
  // wrapped further.
  while (end > 1 && text[end - 1] == ' ')
    --end;
  while (next < text.length() && text[next] == ' ')
    ++next;
  return text.substr(0, end) + "\n" + text.substr(next);
}

float GridView::getHighestRowItemHeight(unsigned row) const
{
  if (row >= this->grid.size())
    Refuse("GridView::getHighestRowItemHeight - specified row is out of range.");
  const ListRow& cells = this->grid[row];
  // A height of 0 or more is the cached measurement; -1 means measure the row again.
  if (cells.height >= 0.0f)
    return cells.height;
  float highest = 0.0f;
  for (const ListboxItem* item : cells.items)
    if (item != nullptr)
    {
      const auto* text = dynamic_cast<const TextItem*>(item);
      // A text item measures its own height; other items give their pixel size.
      highest = std::max(highest, text != nullptr ? text->PixelHeight() : item->getPixelSize().d_height);
    }
  // A row taller than the look's height (a text in two lines) takes whole pixels, so that the rows
  // add up exactly and scrolling to the last one brings it wholly into view.
  cells.height = highest > 0.0f ? std::max(std::ceil(highest), this->minRowHeight) : 0.0f;
  return cells.height;
}

void GridView::handleUpdatedItemData()
{
  // A change to item data can alter any row's height, so every row is measured again.
  for (const ListRow& row : this->grid)
    row.height = -1.0f;
  this->ForgetHeightsFrom(0);
  this->FireContentsChanged();
}

float GridView::getTotalRowHeight() const
{
  // The scroll bars ask after every change; adding up only the rows after the last change keeps
  // filling a grid in proportion to its rows, with the sum taken in row order as before.
  for (const RowHeight& row : this->remeasured)
    if (row.row < this->heightTotals.size() && this->getHighestRowItemHeight(row.row) != row.height)
      this->ForgetHeightsFrom(row.row);
  // Totals from a recorded row on are discarded only if the row's height now differs from the one
  // recorded.
  this->remeasured.clear();
  // Summing resumes after the last kept total. For example, with totals 20, 40 and 60 for five
  // rows, only rows 3 and 4 are added, giving totals up to the fifth row.
  float total = this->heightTotals.empty() ? 0.0f : this->heightTotals.back();
  for (size_t r = this->heightTotals.size(); r < this->grid.size(); ++r)
  {
    total += this->getHighestRowItemHeight(static_cast<unsigned>(r));
    this->heightTotals.push_back(total);
  }
  return total;
}

void GridView::ForgetHeightsFrom(size_t row) const
{
  // The totals of the rows before row are kept.
  if (this->heightTotals.size() > row)
    this->heightTotals.resize(row);
  // Once all totals are gone, the recorded changes have nothing left to check.
  if (row == 0)
    this->remeasured.clear();
}

ListboxItem* GridView::getItemAtPoint(const Vector2f& point) const
{
  const Rectf area = this->getListRenderArea();
  const Scrollbar* vertical = this->getVertScrollbar();
  const Scrollbar* horizontal = this->getHorzScrollbar();
  // Rows start at the area's top moved up by the scroll position, so screen points map onto
  // scrolled content.
  float y = area.top() - (vertical != nullptr ? vertical->getScrollPosition() : 0.0f);
  const float left = area.left() - (horizontal != nullptr ? horizontal->getScrollPosition() : 0.0f);
  for (unsigned r = 0; r < this->grid.size(); ++r)
  {
    // y is the bottom of row r; the first row whose bottom lies below the point holds it.
    y += this->getHighestRowItemHeight(r);
    if (y <= point.d_y)
      continue;
    float x = left;
    for (unsigned c = 0; c < this->columnCount; ++c)
    {
      x += this->getColumnPixelWidth(c);
      if (x > point.d_x)
        return this->grid[r].items[c];
    }
    // A point right of the last column, or below the last row, finds no item.
    return nullptr;
  }
  return nullptr;
}

ListHeader* GridView::getListHeader() const
{
  // The header is looked up by name on every call; a look without it throws.
  if (!this->isChild(HeaderNameSuffix))
    Refuse("GridView::getListHeader - the look defines no list header child '__auto_listheader__'.");
  return static_cast<ListHeader*>(this->getChild(HeaderNameSuffix));
}

Rectf GridView::getListRenderArea() const
{
  const auto* renderer = dynamic_cast<const GridViewWindowRenderer*>(this->d_windowRenderer);
  // Only the grid's own renderer class can tell the area, so any other renderer throws.
  if (renderer == nullptr)
    Refuse("Listbox::getListRenderArea - This function must be implemented by the window renderer module");
  return renderer->getListRenderArea();
}

ListHeaderSegment::SortDirection GridView::getSortDirection() const
{
  return this->getListHeader()->getSortDirection();
}

Scrollbar* GridView::Scrollbar_(const String& name, Scrollbar*& cached, Event::Connection& moved,
                                Event::Connection& destroyed, bool vertical) const
{
  // An empty name means the look has no scroll bar there.
  if (name.empty())
    return nullptr;
  if (cached != nullptr)
    return cached;
  F::String wanted;
  wanted.AssignCeguiString(name);
  // The bar is found by name anywhere in the GUI, not only among the grid's children. A name that
  // exists but is not a scroll bar throws.
  auto* bar = UiUtil::WindowExists(wanted) ? dynamic_cast<Scrollbar*>(UiUtil::FindWindow(wanted)) : nullptr;
  if (bar == nullptr)
    CEGUI_THROW(InvalidRequestException("GridView - the look names the scroll bar '" + name +
                                        "', but no scroll bar of that name exists."));
  cached = bar;
  // The method is const, but subscribing needs the grid itself.
  auto* self = const_cast<GridView*>(this);
  moved = bar->subscribeEvent(Scrollbar::EventScrollPositionChanged,
                              Event::Subscriber(vertical ? &GridView::onVertScroll : &GridView::onHorzScroll, self));
  // When the bar is destroyed the cached pointer is cleared, so the next call looks the name up
  // again.
  destroyed = bar->subscribeEvent(Window::EventDestructionStarted, Event::Subscriber(
                                                                         [&cached](const EventArgs&) {
                                                                           cached = nullptr;
                                                                           return false;
                                                                         }));
  return bar;
}

Scrollbar* GridView::getVertScrollbar() const
{
  return this->Scrollbar_(this->vertScrollbarName, this->vertScrollbar, this->vertMoved, this->vertDestroyed, true);
}

Scrollbar* GridView::getHorzScrollbar() const
{
  return this->Scrollbar_(this->horzScrollbarName, this->horzScrollbar, this->horzMoved, this->horzDestroyed, false);
}

// ---- selection

bool GridView::setItemSelectState(bool state, unsigned row, unsigned column)
{
  if (column >= this->columnCount)
    Refuse("GridView::setItemSelectState - the specified column index is invalid.");
  if (row >= this->grid.size())
    Refuse("GridView::setItemSelectState - the specified row index is invalid.");
  ListboxItem* item = this->grid[row].items[column];
  // An empty cell, or one already in that state, changes nothing and returns false, so no event
  // fires.
  if (item == nullptr || item->isSelected() == state)
    return false;
  // Without multi-select, selecting first clears everything, with no event of its own; callers
  // fire one for the whole change.
  if (state && !this->multiSelect)
    this->clearAllSelections_impl();
  switch (this->selectMode)
  {
  // Row mode selects every filled cell of the row, column mode every filled cell of the column.
  // SelectNone selects nothing but still returns true.
  case FullRowSelect:
    for (ListboxItem* cell : this->grid[row].items)
      if (cell != nullptr)
        cell->setSelected(state);
    break;
  case FullColumnSelect:
    for (ListRow& each : this->grid)
      if (each.items[column] != nullptr)
        each.items[column]->setSelected(state);
    break;
  case CellSelect:
    item->setSelected(state);
    break;
  case SelectNone:
    break;
  }
  return true;
}

bool GridView::clearAllSelections_impl()
{
  bool modified = false;
  for (ListRow& row : this->grid)
    for (ListboxItem* item : row.items)
      if (item != nullptr && item->isSelected())
      {
        item->setSelected(false);
        modified = true;
      }
  return modified;
}

void GridView::clearAllSelections()
{
  if (this->clearAllSelections_impl())
    this->FireSelectionChanged();
}

void GridView::selectItem(ListboxItem* item)
{
  const GridRef ref = this->getItemGridReference(item);
  this->selectGridReference(ref);
}

void GridView::selectGridReference(const GridRef& ref)
{
  if (this->setItemSelectState(true, ref.row, ref.column))
    this->FireSelectionChanged();
  // Scrolling happens even when nothing changed.
  this->ScrollSelectionIntoView();
}

bool GridView::selectRange(const GridRef& a, const GridRef& b)
{
  bool modified = false;
  // The rectangle between the two references is taken inclusively in either order. For example,
  // (3,1) and (1,2) cover rows 1 to 3 and columns 1 to 2.
  for (unsigned r = std::min(a.row, b.row); r <= std::max(a.row, b.row); ++r)
    for (unsigned c = std::min(a.column, b.column); c <= std::max(a.column, b.column); ++c)
      if (this->getItemAtGridReference(GridRef(r, c)) != nullptr && this->setItemSelectState(true, r, c))
        modified = true;
  return modified;
}

bool GridView::selectFirstRow()
{
  if (this->grid.empty())
    return false;
  // Up to two events can fire: one for the clearing and one for the new selection.
  if (this->clearAllSelections_impl())
    this->FireSelectionChanged();
  // Cell (0,0) is the one selected; row mode widens it to the row. An empty (0,0) selects nothing,
  // yet the method still returns true.
  if (this->columnCount > 0 && this->setItemSelectState(true, 0, 0))
    this->FireSelectionChanged();
  this->ScrollSelectionIntoView();
  return true;
}

bool GridView::selectRowWithID(unsigned rowID)
{
  // The selection is cleared even when no row has the id, so a miss returns false with nothing
  // selected.
  if (this->clearAllSelections_impl())
    this->FireSelectionChanged();
  for (unsigned r = 0; r < this->grid.size(); ++r)
    if (this->grid[r].rowID == rowID)
    {
      if (this->columnCount > 0 && this->setItemSelectState(true, r, 0))
        this->FireSelectionChanged();
      this->ScrollSelectionIntoView();
      return true;
    }
  return false;
}

void GridView::setSelectionMode(SelectionMode mode)
{
  if (mode == this->selectMode)
    return;
  this->selectMode = mode;
  // The old selection may not have the new mode's shape, so it is dropped.
  if (this->clearAllSelections_impl())
    this->FireSelectionChanged();
  this->FireSelectModeChanged();
}

void GridView::setMultiSelectEnabled(bool value)
{
  if (value == this->multiSelect)
    return;
  this->multiSelect = value;
  this->FireSelectModeChanged();
}

void GridView::setPreventDeselectEnabled(bool value)
{
  if (value == this->preventDeselect)
    return;
  this->preventDeselect = value;
  this->FireSelectModeChanged();
}

// ---- sorting and the header

void GridView::setSortColumnByID(unsigned id)
{
  ListHeader* header = this->getListHeader();
  // Only a different id reaches the header, or any id while it has no columns.
  if (header->getColumnCount() == 0 || header->getSortSegmentID() != id)
    header->setSortColumnFromID(id);
}

void GridView::resortList()
{
  const ListHeaderSegment::SortDirection direction = this->getSortDirection();
  if (this->columnCount == 0 || direction == ListHeaderSegment::None)
    return;
  // stable_sort keeps rows that compare equal in their current order. Heights travel with their
  // rows, but the totals follow row order and are discarded.
  std::stable_sort(this->grid.begin(), this->grid.end(),
                   direction == ListHeaderSegment::Descending ? RowGreater : RowLess);
  this->ForgetHeightsFrom(0);
  // The selection moves with its rows; the player must still see what the screen acts on.
  this->ScrollSelectionIntoView();
  this->invalidate();
}

void GridView::autoSizeColumnHeader(unsigned column)
{
  if (column >= this->columnCount)
    Refuse("GridView::isListboxItemInColumn - the column index given is out of range.");
  // At least 20 pixels, so a column of empty cells stays grabbable; for example, a widest item of
  // 12 gives 20.
  const float width = std::max(this->getWidestColumnItemWidth(column), 20.0f);
  this->getListHeader()->setColumnWidth(column, cegui_absdim(width));
}

bool GridView::isSortingEnabled() const { return this->getListHeader()->isSortingEnabled(); }
void GridView::setSortingEnabled(bool value) { this->getListHeader()->setSortingEnabled(value); }
bool GridView::isColumnSizingEnabled() const { return this->getListHeader()->isColumnSizingEnabled(); }
void GridView::setColumnSizingEnabled(bool value) { this->getListHeader()->setColumnSizingEnabled(value); }
bool GridView::isColumnDraggingEnabled() const { return this->getListHeader()->isColumnDraggingEnabled(); }
void GridView::setColumnDraggingEnabled(bool value) { this->getListHeader()->setColumnDraggingEnabled(value); }

// ---- scroll bars and column widths

void GridView::setScrollBarMode(int mode)
{
  if (mode == this->scrollBarMode)
    return;
  this->scrollBarMode = mode;
  this->configureScrollbars();
}

void GridView::setShowVertScrollbar(bool value)
{
  if (value == this->forceVertScroll)
    return;
  this->forceVertScroll = value;
  this->configureScrollbars();
  this->FireSelectModeChanged();
}

void GridView::setShowHorzScrollbar(bool value)
{
  if (value == this->forceHorzScroll)
    return;
  this->forceHorzScroll = value;
  this->configureScrollbars();
  this->FireSelectModeChanged();
}

void GridView::configureScrollbars()
{
  // Until the look is applied there is nothing to lay out.
  if (this->d_windowRenderer == nullptr || !this->isChild(HeaderNameSuffix))
    return;
  // A bar named by the look but not found throws here.
  Scrollbar* vertical = this->getVertScrollbar();
  Scrollbar* horizontal = this->getHorzScrollbar();
  if (vertical == nullptr && horizontal == nullptr)
    return;
  // The content width is the header segments' total extent and the content height is the sum of
  // the row heights.
  UiUtil::ConfigureScrollbars(vertical, this->scrollBarMode, this->getListRenderArea(), this->forceVertScroll,
                              this->forceHorzScroll, this->getListHeader()->getTotalSegmentsPixelExtent(),
                              this->getTotalRowHeight(), horizontal);
}

float GridView::getColumnPixelWidth(unsigned column) const
{
  const ListHeader* header = this->getListHeader();
  const UDim width = header->getColumnWidth(column);
  // Only the scale part is rounded, against the header's width. For example, 0.33 of 500 gives
  // 165, plus an offset of 4 gives 169.
  return std::round(width.d_scale * header->getPixelSize().d_width) + width.d_offset;
}

void GridView::ScrollIntoView(unsigned row, unsigned column)
{
  const Rectf area = this->getListRenderArea();
  Scrollbar* vertical = this->getVertScrollbar();
  Scrollbar* horizontal = this->getHorzScrollbar();
  // Positions are measured the way getItemAtPoint measures them: from the area's top and left,
  // less the scroll.
  float top = area.top() - (vertical != nullptr ? vertical->getScrollPosition() : 0.0f);
  for (unsigned r = 0; r < row; ++r)
    top += this->getHighestRowItemHeight(r);
  float left = area.left() - (horizontal != nullptr ? horizontal->getScrollPosition() : 0.0f);
  for (unsigned c = 0; c < column; ++c)
    left += this->getColumnPixelWidth(c);
  const float bottom = top + this->getHighestRowItemHeight(row);
  const float right = left + this->getColumnPixelWidth(column);
  if (vertical != nullptr)
  {
    // A cell above or left of the area scrolls back by the gap; one below or to the right scrolls
    // on by its overhang. For example, with the area spanning 30 to 230, a row from 210 to 250
    // scrolls by 20.
    if (top < area.top())
      vertical->setScrollPosition(vertical->getScrollPosition() - (area.top() - top));
    else if (bottom > area.bottom())
      vertical->setScrollPosition(vertical->getScrollPosition() + (bottom - area.bottom()));
  }
  if (horizontal != nullptr)
  {
    if (left < area.left())
      horizontal->setScrollPosition(horizontal->getScrollPosition() - (area.left() - left));
    else if (right > area.right())
      horizontal->setScrollPosition(horizontal->getScrollPosition() + (right - area.right()));
  }
}

void GridView::ScrollSelectionIntoView()
{
  // Only the first selected item in row order is brought into view.
  const ListboxItem* item = this->getNextSelected(nullptr);
  if (item == nullptr)
    return;
  const GridRef ref = this->getItemGridReference(item);
  this->ScrollIntoView(ref.row, ref.column);
}

// ---- start-up and the header's and scroll bars' events

void GridView::initialiseComponents()
{
  ListHeader* header = this->getListHeader();
  // The header stays hidden; it holds the columns' widths, order and sort state for the grid and
  // its caption windows.
  header->setVisible(false);
  header->subscribeEvent(ListHeader::EventSegmentRenderOffsetChanged,
                         Event::Subscriber(&GridView::onHeaderScroll, this));
  header->subscribeEvent(ListHeader::EventSegmentSequenceChanged,
                         Event::Subscriber(&GridView::onHeaderColumnMoved, this));
  header->subscribeEvent(ListHeader::EventSegmentSized, Event::Subscriber(&GridView::onHeaderColumnSized, this));
  header->subscribeEvent(ListHeader::EventSortColumnChanged,
                         Event::Subscriber(&GridView::onHeaderSortColumnChanged, this));
  header->subscribeEvent(ListHeader::EventSortDirectionChanged,
                         Event::Subscriber(&GridView::onHeaderSortDirectionChanged, this));
  header->subscribeEvent(ListHeader::EventSplitterDoubleClicked,
                         Event::Subscriber(&GridView::onHeaderSplitterDoubleClicked, this));
  // A grid always starts unsorted.
  if (header->getSortDirection() != ListHeaderSegment::None)
    header->setSortDirection(ListHeaderSegment::None);
  this->ReadRowHeight();
  Window::initialiseComponents();
  // performChildWindowLayout lays the children out once the look's components exist.
  this->performChildWindowLayout();
}

void GridView::endInitialisation()
{
  Window::endInitialisation();
  // A layout gives its own "RowHeight" after the look's.
  this->ReadRowHeight();
  // The scroll bar names are read once the layout has set its properties.
  this->ConnectScrollbars();
}

void GridView::ReadRowHeight()
{
  // Without the property, rows have no minimum height.
  this->minRowHeight = this->isPropertyPresent("RowHeight")
                           ? UiScaler::TextScaled(PropertyHelper<float>::fromString(this->getProperty("RowHeight")))
                           : 0.0f;
}

void GridView::ConnectScrollbars()
{
  const String vertical = this->isPropertyPresent("VertScrollbarName") ? this->getProperty("VertScrollbarName") : "";
  const String horizontal = this->isPropertyPresent("HorzScrollbarName") ? this->getProperty("HorzScrollbarName") : "";
  if (vertical != this->vertScrollbarName)
  {
    this->vertScrollbarName = vertical;
    // A changed name drops the cached bar, so the next use looks up the new one.
    this->vertScrollbar = nullptr;
  }
  if (horizontal != this->horzScrollbarName)
  {
    this->horzScrollbarName = horizontal;
    this->horzScrollbar = nullptr;
  }
  auto exists = [](const String& name) {
    F::String wanted;
    wanted.AssignCeguiString(name);
    // A bar with no name counts as found.
    return name.empty() || UiUtil::WindowExists(wanted);
  };
  // A layout may list the scroll bars after the grid: they are found on first use then.
  if (exists(this->vertScrollbarName) && exists(this->horzScrollbarName))
    this->configureScrollbars();
}

bool GridView::onHeaderScroll(const EventArgs&)
{
  // Header and bar keep each other's offset in step: dragging the header moves the bar, and the
  // bar moves the header in onHorzScroll.
  if (Scrollbar* horizontal = this->getHorzScrollbar())
    horizontal->setScrollPosition(this->getListHeader()->getSegmentOffset());
  return true;
}

bool GridView::onHorzScroll(const EventArgs&)
{
  if (this->horzScrollbar != nullptr)
    this->getListHeader()->setSegmentOffset(this->horzScrollbar->getScrollPosition());
  this->invalidate();
  return true;
}

bool GridView::onVertScroll(const EventArgs&)
{
  this->invalidate();
  return true;
}

bool GridView::onHeaderColumnMoved(const EventArgs& args)
{
  const auto& moved = static_cast<const HeaderSequenceEventArgs&>(args);
  // The cells follow the move the header has already made.
  this->moveColumn(moved.d_oldIdx, moved.d_newIdx);
  WindowEventArgs e(this);
  this->onColMoved(e);
  return true;
}

bool GridView::onHeaderColumnSized(const EventArgs&)
{
  WindowEventArgs e(this);
  this->onColSized(e);
  return true;
}

bool GridView::onHeaderSortColumnChanged(const EventArgs&)
{
  const unsigned sortColumn = this->getListHeader()->getSortColumn();
  // Every row takes the new sort column before the rows are resorted.
  for (ListRow& row : this->grid)
    row.sortColumn = sortColumn;
  this->resortList();
  WindowEventArgs e(this);
  this->onSortColChanged(e);
  return true;
}

bool GridView::onHeaderSortDirectionChanged(const EventArgs&)
{
  this->resortList();
  WindowEventArgs e(this);
  this->onSortDirChanged(e);
  return true;
}

bool GridView::onHeaderSplitterDoubleClicked(const EventArgs& args)
{
  // The event's window is the segment whose splitter was double-clicked.
  const auto* segment = static_cast<const ListHeaderSegment*>(static_cast<const WindowEventArgs&>(args).window);
  this->autoSizeColumnHeader(this->getListHeader()->getColumnFromSegment(*segment));
  return true;
}

// ---- events

void GridView::FireSelectionChanged()
{
  WindowEventArgs e(this);
  this->onSelectionChanged(e);
}

void GridView::FireContentsChanged()
{
  WindowEventArgs e(this);
  this->onContentsChanged(e);
}

// The count of exceptions in flight when the batch starts tells the destructor whether it is being
// left by a new exception.
GridView::Batch::Batch(GridView& grid) : grid(grid), exceptions(std::uncaught_exceptions()) { ++grid.batches; }

GridView::Batch::~Batch()
{
  // Only the outermost batch reports, once, if anything changed, and not while a new exception
  // unwinds. In that case the flag stays set, so the next batch to end reports it.
  if (--this->grid.batches > 0 || !this->grid.batchChanged || std::uncaught_exceptions() > this->exceptions)
    return;
  this->grid.batchChanged = false;
  this->grid.FireContentsChanged();
}

void GridView::FireSelectModeChanged()
{
  WindowEventArgs e(this);
  this->onSelectModeChanged(e);
}

void GridView::onSelectModeChanged(WindowEventArgs& e) { this->fireEvent(EventSelectModeChanged, e, EventNamespace); }

void GridView::onSelectionChanged(WindowEventArgs& e)
{
  this->invalidate();
  this->fireEvent(EventSelectionChanged, e, EventNamespace);
}

void GridView::onContentsChanged(WindowEventArgs& e)
{
  // While RebuildColumns or RefillRows has notifications off, changes are not recorded; RefillRows
  // fires its own single event afterwards.
  if (!this->contentsNotify)
    return;
  // Inside a batch the change is only noted; the batch's end fires one event.
  if (this->batches > 0)
  {
    this->batchChanged = true;
    return;
  }
  // Rows may have changed the content size, so the scroll bars are laid out again first.
  this->configureScrollbars();
  this->invalidate();
  this->fireEvent(EventContentsChanged, e, EventNamespace);
}

void GridView::ShowSortOnCaptions()
{
  // During initialisation the caption windows may not exist yet.
  if (this->d_initialising)
    return;
  const ListHeaderSegment::SortDirection direction = this->getSortDirection();
  const unsigned sortColumn = this->columnCount == 0 ? 0 : this->getListHeader()->getSortColumn();
  for (unsigned c = 0; c < this->columnCount; ++c)
  {
    F::String name;
    name.AssignCeguiString(this->getName() + CaptionInfix + PropertyHelper<uint>::toString(c));
    // Columns without a caption window, or whose caption has no SortImage property, are skipped.
    if (!UiUtil::WindowExists(name))
      continue;
    Window* caption = UiUtil::FindWindow(name);
    if (!caption->isPropertyPresent("SortImage"))
      continue;
    // An empty image takes the arrow off every column except the sort column.
    String image;
    if (c == sortColumn && direction == ListHeaderSegment::Ascending)
      image = "TramixLook/SortUp";
    else if (c == sortColumn && direction == ListHeaderSegment::Descending)
      image = "TramixLook/SortDown";
    caption->setProperty("SortImage", image);
  }
}

void GridView::onSortColChanged(WindowEventArgs& e)
{
  this->ShowSortOnCaptions();
  this->invalidate();
  this->fireEvent(EventSortColChanged, e, EventNamespace);
}

void GridView::onSortDirChanged(WindowEventArgs& e)
{
  this->ShowSortOnCaptions();
  this->invalidate();
  this->fireEvent(EventSortDirChanged, e, EventNamespace);
}

void GridView::onColSized(WindowEventArgs& e)
{
  this->configureScrollbars();
  this->invalidate();
  this->fireEvent(EventColSized, e, EventNamespace);
}

void GridView::onColMoved(WindowEventArgs& e)
{
  this->invalidate();
  this->fireEvent(EventColMoved, e, EventNamespace);
}

void GridView::onSized(ElementEventArgs& e)
{
  Window::onSized(e);
  this->configureScrollbars();
  // The size change is marked handled after the scroll bars are laid out.
  ++e.handled;
}

void GridView::onFontChanged(WindowEventArgs& e)
{
  // A new font changes text heights, so every row is measured again and the segments take the
  // font.
  for (const ListRow& row : this->grid)
    row.height = -1.0f;
  this->ForgetHeightsFrom(0);
  if (this->isChild(HeaderNameSuffix))
  {
    ListHeader* header = this->getListHeader();
    for (unsigned i = 0; i < header->getColumnCount(); ++i)
      header->getSegmentFromColumn(i).setFont(this->getFont());
  }
  Window::onFontChanged(e);
}

bool GridView::validateWindowRenderer(const WindowRenderer* renderer) const
{
  return renderer != nullptr && renderer->getClass() == RendererClass;
}

int GridView::writePropertiesXML(XMLSerializer& xml_stream) const
{
  int count = Window::writePropertiesXML(xml_stream);
  const ListHeader* header = this->getListHeader();
  // Each column is written as a ColumnHeader entry in the form ParseColumnHeader reads, so a
  // loaded layout rebuilds the columns in their current order.
  for (unsigned i = 0; i < this->columnCount; ++i)
  {
    const ListHeaderSegment& segment = header->getSegmentFromColumn(i);
    xml_stream.openTag("Property")
        .attribute("name", "ColumnHeader")
        .attribute("value", "text:" + segment.getText() + " width:" +
                                PropertyHelper<UDim>::toString(header->getColumnWidth(i)) +
                                " id:" + PropertyHelper<uint>::toString(segment.getID()))
        .closeTag();
    ++count;
  }
  // A sort column id of 0 is not written, as that is the property's default.
  CEGUI_TRY
  {
    const unsigned sortId = this->columnCount == 0 ? 0 : header->getSortSegmentID();
    if (sortId != 0)
    {
      xml_stream.openTag("Property")
          .attribute("name", "SortColumnID")
          .attribute("value", PropertyHelper<uint>::toString(sortId))
          .closeTag();
      ++count;
    }
  }
  CEGUI_CATCH(InvalidRequestException&)
  {
    // A header that cannot name its sort segment is logged, and the rest of the layout is still
    // written.
    Logger::getSingleton().logEvent("GridView::writePropertiesXML - invalid sort column requested. Continuing...",
                                    Errors);
  }
  return count;
}

// ---- input

void GridView::onMouseButtonDown(MouseEventArgs& e)
{
  Window::onMouseButtonDown(e);
  if (e.button != LeftButton)
    return;
  ListboxItem* item = this->getItemAtPoint(CoordConverter::screenToWindow(*this, e.position));
  // With PreventDeselect on, a click on empty space keeps the selection as it is.
  if (item == nullptr && this->preventDeselect)
  {
    ++e.handled;
    return;
  }
  bool modified = false;
  // Without Control, or without multi-select, the selection is cleared first, so a plain click
  // always ends with the clicked item selected.
  if ((e.sysKeys & Control) == 0 || !this->multiSelect)
    modified = this->clearAllSelections_impl();
  if (item != nullptr)
  {
    const GridRef ref = this->getItemGridReference(item);
    // Shift with multi-select selects the rectangle from the previous anchor; otherwise the
    // clicked item toggles.
    if ((e.sysKeys & Shift) != 0 && this->lastSelected != nullptr && this->multiSelect)
      this->selectRange(this->getItemGridReference(this->lastSelected), ref);
    else
      this->setItemSelectState(!item->isSelected(), ref.row, ref.column);
    modified = true;
    // The clicked item becomes the Shift anchor only while it is selected.
    this->lastSelected = item->isSelected() ? item : nullptr;
  }
  if (modified)
    this->FireSelectionChanged();
  ++e.handled;
}

void GridView::onMouseWheel(MouseEventArgs& e)
{
  Window::onMouseWheel(e);
  Scrollbar* vertical = this->getVertScrollbar();
  Scrollbar* horizontal = this->getHorzScrollbar();
  // Vertical scrolling comes first when its content overflows; otherwise the wheel scrolls
  // sideways. A positive wheel change scrolls back.
  if (vertical != nullptr && vertical->getPageSize() < vertical->getDocumentSize())
    vertical->setScrollPosition(vertical->getScrollPosition() - e.wheelChange * vertical->getStepSize());
  else if (horizontal != nullptr && horizontal->getPageSize() < horizontal->getDocumentSize())
    horizontal->setScrollPosition(horizontal->getScrollPosition() - e.wheelChange * horizontal->getStepSize());
  ++e.handled;
}

void GridView::onMouseMove(MouseEventArgs& e)
{
  ListboxItem* item = this->getItemAtPoint(CoordConverter::screenToWindow(*this, e.position));
  // The tooltip text and a redraw change only when the hovered item changes.
  if (item != lastHovered)
  {
    this->setTooltipText(item != nullptr ? item->getTooltipText() : String());
    lastHovered = item;
    this->invalidate();
  }
  Tooltip* tooltip = this->getTooltip();
  if (tooltip != nullptr && !this->getTooltipTextIncludingInheritance().empty())
  {
    // A tooltip already on this grid follows the mouse; otherwise it is moved over to this grid.
    if (tooltip->getTargetWindow() == this)
      tooltip->positionSelf();
    else
      tooltip->setTargetWindow(this);
  }
  Window::onMouseMove(e);
}

void GridView::onMouseLeavesArea(MouseEventArgs& e)
{
  Window::onMouseLeavesArea(e);
  this->invalidate();
}

void GridView::onKeyDown(KeyEventArgs& e)
{
  Window::onKeyDown(e);
  if (this->grid.empty() || this->columnCount == 0)
    return;
  const bool up = e.scancode == Key::ArrowUp;
  const bool down = e.scancode == Key::ArrowDown;
  const bool left = e.scancode == Key::ArrowLeft;
  const bool right = e.scancode == Key::ArrowRight;
  if (!up && !down && !left && !right)
    return;
  ListboxItem* last = nullptr;
  // The move starts from the last selected item in row order.
  for (ListboxItem* next = this->getNextSelected(nullptr); next != nullptr; next = this->getNextSelected(next))
    last = next;
  if (last == nullptr)
  {
    // With nothing selected, an arrow key selects cell (0,0) and does not move.
    if (this->setItemSelectState(true, 0, 0))
      this->FireSelectionChanged();
    return;
  }
  const GridRef ref = this->getItemGridReference(last);
  int row = static_cast<int>(ref.row);
  int column = static_cast<int>(ref.column);
  // Row mode moves only up and down, column mode only left and right, and cell mode moves both
  // ways.
  const bool movesRow = this->selectMode == CellSelect || this->selectMode == FullRowSelect;
  const bool movesColumn = this->selectMode == CellSelect || this->selectMode == FullColumnSelect;
  if (movesRow)
    row += (down ? 1 : 0) - (up ? 1 : 0);
  if (movesColumn)
    column += (right ? 1 : 0) - (left ? 1 : 0);
  // Moves stop at the edges. For example, Down on the last row selects that same row again.
  row = std::clamp(row, 0, static_cast<int>(this->grid.size()) - 1);
  column = std::clamp(column, 0, static_cast<int>(this->columnCount) - 1);
  // With multi-select the previous selection stays and grows. An empty target cell changes
  // nothing, but it is still scrolled into view.
  if (this->setItemSelectState(true, static_cast<unsigned>(row), static_cast<unsigned>(column)))
    this->FireSelectionChanged();
  this->ScrollIntoView(static_cast<unsigned>(row), static_cast<unsigned>(column));
}

// ---- data connection

void GridView::AddColumn(const F::Ptr<F::Db::DataBinding>& text, const UDim& width, Alignment alignment,
                         const F::Ptr<F::Db::DataComparator>& comparator, const F::Ptr<F::Db::DataBinding>& tooltip)
{
  // A column's name comes from its text binding's attribute, so there is no column without one.
  F_ASSERT_MSG(text.IsValid(), "a grid column needs a text binding");
  this->columns.push_back(DataColumn{text, width, alignment, comparator, tooltip});
  // Each added column rebuilds all columns and refills every row.
  this->RebuildColumns();
  this->RefillRows();
}

void GridView::RemoveAllColumns()
{
  this->columns.clear();
  this->RebuildColumns();
  this->SetDataset(F::Ptr<F::Db::Dataset>());
}

void GridView::SetDataset(const F::Ptr<F::Db::Dataset>& dataset)
{
  // The same dataset again does nothing, so no refill is made and no events fire.
  if (dataset.Get() == this->data.Get())
    return;
  // Rows are keyed by the Id column, which addRow stores as each row's id.
  F_ASSERT(!dataset.IsValid() || !dataset->Values().IsValid() || dataset->Values()->HasColumn(::Attr::Id));
  this->data = dataset;
  this->RefillRows();
}

int GridView::GetSelectedId() const
{
  const ListboxItem* item = this->getNextSelected(nullptr);
  if (item == nullptr)
    return -1;
  // Cell mode gives the item's own id, row mode the row's id; column mode and SelectNone give -1.
  if (this->selectMode == CellSelect)
    return static_cast<int>(item->getID());
  if (this->selectMode == FullRowSelect)
    return static_cast<int>(this->grid[this->getItemRowIndex(item)].rowID);
  return -1;
}

void GridView::RebuildColumns()
{
  this->contentsNotify = false;
  // Columns are removed from the last one, and then inserted again with each binding's index as
  // its header id.
  while (this->columnCount > 0)
    this->removeColumn(this->columnCount - 1);
  for (size_t i = 0; i < this->columns.size(); ++i)
  {
    const F::Attr::AttrId& attr = this->columns[i].text->GetAttr();
    F_ASSERT(attr.IsValid());
    this->insertColumn(attr.GetName().AsCeguiString(), static_cast<unsigned>(i), this->columns[i].width,
                       this->columnCount);
  }
  this->contentsNotify = true;
}

void GridView::RefillRows()
{
  this->contentsNotify = false;
  // The selection is checked before the rows holding it are released.
  const bool hadSelection = this->getNextSelected(nullptr) != nullptr;
  bool changed = this->resetList_impl();
  const F::Ptr<F::Db::ValueTable> values = this->data.IsValid() ? this->data->Values() : F::Ptr<F::Db::ValueTable>();
  if (!this->columns.empty() && values.IsValid() && values->NumRows() > 0)
  {
    const ListHeader* header = this->getListHeader();
    std::vector<unsigned> gridColumns(this->columns.size());
    for (size_t c = 0; c < this->columns.size(); ++c)
      gridColumns[c] = header->getColumnFromID(static_cast<unsigned>(c));
    // A grid of long names ("WrapLongTexts") shows a name too wide for its cell in two lines
    // rather than cut.
    std::vector<float> wrapWidths;
    const auto* renderer = dynamic_cast<const GridViewWindowRenderer*>(this->d_windowRenderer);
    const Font* font = this->getFont();
    if (renderer != nullptr && font != nullptr && this->isPropertyPresent("WrapLongTexts") &&
        PropertyHelper<bool>::fromString(this->getProperty("WrapLongTexts")))
      wrapWidths = renderer->getCellTextWidths();
    for (const BoundRow& bound : BoundRows(*this->data, "grid", this->getName()))
    {
      const int r = bound.row;
      const unsigned rowIndex = this->addRow(bound.id);
      for (size_t c = 0; c < this->columns.size(); ++c)
      {
        const DataColumn& column = this->columns[c];
        TextItem* item = UiUtil::CreateTextItem(column.text->GetText(r), static_cast<unsigned>(-1), column.alignment);
        if (column.comparator.IsValid())
          item->comparatorBinding = F::Ptr<F::Db::ComparatorBinding>(new F::Db::ComparatorBinding(column.comparator, r));
        if (column.tooltip.IsValid())
          item->setTooltipText(column.tooltip->GetText(r).AsCeguiString());
        if (gridColumns[c] < wrapWidths.size())
          item->setText(WrapText(*font, item->getText(), wrapWidths[gridColumns[c]]));
        this->setItem(GridRef(rowIndex, gridColumns[c]), item);
      }
    }
    changed = true;
  }
  // Sorting is switched off once the rows are in. resortList does nothing for None, so the rows
  // keep the places addRow gave them.
  if (this->columnCount > 0 && this->getSortDirection() != ListHeaderSegment::None)
    this->getListHeader()->setSortDirection(ListHeaderSegment::None);
  this->contentsNotify = true;
  // Notifications come back on, so the whole refill fires one contents event and, if something had
  // been selected, one selection event.
  if (changed)
  {
    this->FireContentsChanged();
    if (hadSelection)
      this->FireSelectionChanged();
  }
}

bool GridView::onSortCaptionClicked(const EventArgs& args)
{
  const String& name = static_cast<const WindowEventArgs&>(args).window->getName();
  // The column is the number after the last underscore of the caption's name; for example,
  // "list_caption_12" is column 12.
  const size_t underscore = name.rfind('_');
  if (underscore == String::npos || underscore + 1 >= name.length())
    return true;
  unsigned column = 0;
  for (size_t i = underscore + 1; i < name.length(); ++i)
  {
    if (name[i] < '0' || name[i] > '9')
      return true;
    // A non-digit, or a value that reaches the column count while it is still being read, ignores
    // the click.
    column = column * 10 + (name[i] - '0');
    if (column >= this->columnCount)
      return true;
  }
  if (column >= this->columnCount)
    return true;
  ListHeader* header = this->getListHeader();
  // A new column starts ascending, while the same column flips between ascending and descending.
  // The header's events then resort the rows and update the captions.
  if (column != header->getSortColumn())
  {
    header->setSortColumn(column);
    if (header->getSortDirection() != ListHeaderSegment::Ascending)
      header->setSortDirection(ListHeaderSegment::Ascending);
  }
  else
    header->setSortDirection(header->getSortDirection() == ListHeaderSegment::Ascending
                                 ? ListHeaderSegment::Descending
                                 : ListHeaderSegment::Ascending);
  return true;
}
} // namespace CEGUI
