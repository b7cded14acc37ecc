// CEGUI::MultiColumnComboboxBase and CEGUI::MultiColumnCombobox.
#include "game/gui/multicolumncombobox.h"

#include "framework/core/debug.h"
#include "framework/db/valuetable.h"
#include "game/db/gamecolumns.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

namespace CEGUI
{
// The event names are fired under EventNamespace by the on* methods below. The three child names
// are what getItembox, getDropList and getPushButton look up. Those accessors cast without
// checking the type, so the look must create children of these types under exactly these names.
const String MultiColumnComboboxBase::EventNamespace("MultiColumnComboboxBase");
const String MultiColumnComboboxBase::WidgetTypeName("CEGUI/MultiColumnComboboxBase");
const String MultiColumnComboboxBase::EventListContentsChanged("ListContentsChanged");
const String MultiColumnComboboxBase::EventListSelectionChanged("ListSelectionChanged");
const String MultiColumnComboboxBase::EventSortModeChanged("SortModeChanged");
const String MultiColumnComboboxBase::EventVertScrollbarModeChanged("VertScrollbarModeChanged");
const String MultiColumnComboboxBase::EventHorzScrollbarModeChanged("HorzScrollbarModeChanged");
const String MultiColumnComboboxBase::EventDropListDisplayed("DropListDisplayed");
const String MultiColumnComboboxBase::EventDropListRemoved("DropListRemoved");
const String MultiColumnComboboxBase::EventListSelectionAccepted("ListSelectionAccepted");
const String MultiColumnComboboxBase::ItemboxName("__auto_itembox__");
const String MultiColumnComboboxBase::DropListName("__auto_droplist__");
const String MultiColumnComboboxBase::ButtonName("__auto_button__");
const String MultiColumnCombobox::WidgetTypeName("CEGUI/MultiColumnCombobox");

namespace ComboboxExProperties
{
/// A bool property of the combo box, read and written through two of its methods.
class BoolProperty : public Property
{
public:
  using Getter = bool (MultiColumnComboboxBase::*)() const;
  using Setter = void (MultiColumnComboboxBase::*)(bool);

  // The default value is "False" and the data type is "bool", and the origin is the base widget
  // type. The getter and setter are stored as member pointers, so one property class serves each
  // of the four bool settings.
  BoolProperty(const char* name, const char* help, Getter getter, Setter setter)
      : Property(name, help, "False", true, "bool", MultiColumnComboboxBase::WidgetTypeName), getter(getter),
        setter(setter)
  {
  }
  String get(const PropertyReceiver* receiver) const override
  {
    // The receiver is cast without a check. The property must only be added to
    // MultiColumnComboboxBase windows or their subclasses, as the constructor below does.
    return PropertyHelper<bool>::toString((static_cast<const MultiColumnComboboxBase*>(receiver)->*getter)());
  }
  void set(PropertyReceiver* receiver, const String& value) override
  {
    (static_cast<MultiColumnComboboxBase*>(receiver)->*setter)(PropertyHelper<bool>::fromString(value));
  }
  // A clone copies the two member pointers, so it calls the same getter and setter pair as the
  // original.
  Property* clone() const override { return new BoolProperty(*this); }

private:
  Getter getter;
  Setter setter;
};

// The four property objects have static storage and are shared by every combo box, which adds them
// by address. Their values do not live here: each getter and setter reaches the window's own drop
// list.
BoolProperty SortList("SortList",
                      "Property to get/set the sort setting of the list box.  Value is either \"True\" or \"False\".",
                      &MultiColumnComboboxBase::isSortEnabled, &MultiColumnComboboxBase::setSortingEnabled);
BoolProperty ForceVertScrollbar("ForceVertScrollbar",
                                "Property to get/set the 'always show' setting for the vertical scroll bar of the "
                                "list box.  Value is either \"True\" or \"False\".",
                                &MultiColumnComboboxBase::isVertScrollbarAlwaysShown,
                                &MultiColumnComboboxBase::setShowVertScrollbar);
// The getter and setter forward to the drop list, so this property reads and writes the list's
// setting and not a field of the combo box.
BoolProperty ForceHorzScrollbar("ForceHorzScrollbar",
                                "Property to get/set the 'always show' setting for the horizontal scroll bar of the "
                                "list box.  Value is either \"True\" or \"False\".",
                                &MultiColumnComboboxBase::isHorzScrollbarAlwaysShown,
                                &MultiColumnComboboxBase::setShowHorzScrollbar);
// This is the only one of the four whose setter also keeps state in the combo box itself
// (singleClickMode), besides passing it to the drop list.
BoolProperty SingleClickMode("SingleClickMode",
                             "Property to get/set the 'single click mode' setting for the combo box.  Value is "
                             "either \"True\" or \"False\".",
                             &MultiColumnComboboxBase::getSingleClickEnabled,
                             &MultiColumnComboboxBase::setSingleClickEnabled);
} // namespace ComboboxExProperties

// ---- the base

MultiColumnComboboxBase::MultiColumnComboboxBase(const String& type, const String& name) : Window(type, name)
{
  // The objects are added by address, not copied per window; they outlive every window because
  // they are static.
  this->addProperty(&ComboboxExProperties::SortList);
  this->addProperty(&ComboboxExProperties::ForceHorzScrollbar);
  this->addProperty(&ComboboxExProperties::ForceVertScrollbar);
  this->addProperty(&ComboboxExProperties::SingleClickMode);
  // The look draws the box and its button at the text's scale.
  UiScaler::AddTextScale(this);
}

Itembox* MultiColumnComboboxBase::getItembox() const { return static_cast<Itembox*>(this->getChild(ItemboxName)); }

ComboDropList* MultiColumnComboboxBase::getDropList() const
{
  return static_cast<ComboDropList*>(this->getChild(DropListName));
}

PushButton* MultiColumnComboboxBase::getPushButton() const
{
  return static_cast<PushButton*>(this->getChild(ButtonName));
}

// The list's size_t count is narrowed to int, matching the int indices used by selectItemAtIndex
// and selectItemWithID.
int MultiColumnComboboxBase::getItemCount() const { return static_cast<int>(this->getDropList()->getItemCount()); }

ListboxItem* MultiColumnComboboxBase::getSelectedItem() const { return this->getDropList()->getFirstSelectedItem(); }

ListboxItem* MultiColumnComboboxBase::getListboxItemFromIndex(size_t index) const
{
  return this->getDropList()->getListboxItemFromIndex(index);
}

int MultiColumnComboboxBase::getItemIndex(const ListboxItem* item) const
{
  return static_cast<int>(this->getDropList()->getItemIndex(item));
}

bool MultiColumnComboboxBase::isFirstItemSelected() const { return this->getDropList()->isItemSelected(0); }

void MultiColumnComboboxBase::addItem(ListboxItem* item) { this->getDropList()->addItem(item); }

// A null position puts the item in front of the list's first item.
void MultiColumnComboboxBase::insertItemAtFront(ListboxItem* item) { this->getDropList()->insertItem(item, nullptr); }

void MultiColumnComboboxBase::clearAllSelections() { this->getDropList()->clearAllSelections(); }

// The item is marked selected in the list and also shown in the item box, which is then activated.
// The two stay in step only when every selection goes through here or through the
// accepted-selection handler.
void MultiColumnComboboxBase::selectItem(ListboxItem* item)
{
  this->getDropList()->setItemSelectState(item, true);
  Itembox* box = this->getItembox();
  box->setItem(item);
  box->activate();
}

// The unsigned index is cast to int, so values above INT_MAX turn negative and fail the first
// test. Any index outside the list leaves item null, and null is what is passed on. For example,
// index 5 with 3 items passes null to selectItem.
void MultiColumnComboboxBase::selectItemAtIndex(unsigned index)
{
  ListboxItem* item = nullptr;
  if (static_cast<int>(index) >= 0 && static_cast<int>(index) < this->getItemCount())
    item = this->getListboxItemFromIndex(index);
  this->selectItem(item);
}

// The list is shown, activated and given input capture, so mouse input goes to it while it is
// open. Only then is DropListDisplayed raised, so subscribers see the list already open.
void MultiColumnComboboxBase::showDropList()
{
  ComboDropList* list = this->getDropList();
  list->show();
  list->activate();
  list->captureInput();
  WindowEventArgs args(this);
  this->onDropListDisplayed(args);
}

bool MultiColumnComboboxBase::isSortEnabled() const { return this->getDropList()->isSortEnabled(); }
void MultiColumnComboboxBase::setSortingEnabled(bool setting) { this->getDropList()->setSortingEnabled(setting); }
bool MultiColumnComboboxBase::isVertScrollbarAlwaysShown() const
{
  return this->getDropList()->isVertScrollbarAlwaysShown();
}
void MultiColumnComboboxBase::setShowVertScrollbar(bool setting) { this->getDropList()->setShowVertScrollbar(setting); }
bool MultiColumnComboboxBase::isHorzScrollbarAlwaysShown() const
{
  return this->getDropList()->isHorzScrollbarAlwaysShown();
}
void MultiColumnComboboxBase::setShowHorzScrollbar(bool setting) { this->getDropList()->setShowHorzScrollbar(setting); }

// The flag is kept for getSingleClickEnabled, and the behaviour itself comes from the drop list's
// auto-arm setting.
void MultiColumnComboboxBase::setSingleClickEnabled(bool setting)
{
  this->singleClickMode = setting;
  this->getDropList()->setAutoArmEnabled(setting);
}

// The combo box's own area never becomes the mouse target; only its child windows (item box,
// button, list) take hits.
bool MultiColumnComboboxBase::isHit(const Vector2f&, const bool) const { return false; }

// This gives the list the box's font and wires the children. Button and item-box presses open the
// list, an accepted list selection is copied into the item box, and the list's hiding reports
// DropListRemoved. The list's own events are raised again as the combo box's events. Each call
// adds new subscriptions, so calling it twice would run every handler twice.
void MultiColumnComboboxBase::initialiseComponents()
{
  ComboDropList* list = this->getDropList();
  list->setFont(this->getFont());
  this->getPushButton()->subscribeEvent(Window::EventMouseButtonDown,
                                        Event::Subscriber(&MultiColumnComboboxBase::button_PressHandler, this));
  list->subscribeEvent(ComboDropList::EventListSelectionAccepted,
                       Event::Subscriber(&MultiColumnComboboxBase::droplist_SelectionAcceptedHandler, this));
  list->subscribeEvent(Window::EventHidden, Event::Subscriber(&MultiColumnComboboxBase::droplist_HiddenHandler, this));
  this->getItembox()->subscribeEvent(Window::EventMouseButtonDown,
                                     Event::Subscriber(&MultiColumnComboboxBase::itembox_MouseDownHandler, this));
  list->subscribeEvent(Listbox::EventListContentsChanged,
                       Event::Subscriber(&MultiColumnComboboxBase::ListContentsChangedHandler, this));
  list->subscribeEvent(Listbox::EventSelectionChanged,
                       Event::Subscriber(&MultiColumnComboboxBase::ListSelectionChangedHandler, this));
  list->subscribeEvent(Listbox::EventSortModeChanged,
                       Event::Subscriber(&MultiColumnComboboxBase::SortModeChangedHandler, this));
  list->subscribeEvent(Listbox::EventVertScrollbarModeChanged,
                       Event::Subscriber(&MultiColumnComboboxBase::VertScrollbarModeChangedHandler, this));
  list->subscribeEvent(Listbox::EventHorzScrollbarModeChanged,
                       Event::Subscriber(&MultiColumnComboboxBase::HorzScrollbarModeChangedHandler, this));
  this->performChildWindowLayout();
}

// Both children get the new font before the base class reacts, so any layout done by the base
// already measures with it.
void MultiColumnComboboxBase::onFontChanged(WindowEventArgs& e)
{
  this->getItembox()->setFont(this->getFont());
  this->getDropList()->setFont(this->getFont());
  Window::onFontChanged(e);
}

// An already active box returns early, so the base activation and its event do not run twice.
// Otherwise the activation is handed on to the item box.
void MultiColumnComboboxBase::onActivated(ActivationEventArgs& e)
{
  if (this->isActive())
    return;
  Window::onActivated(e);
  Itembox* box = this->getItembox();
  if (!box->isActive())
    box->activate();
}

void MultiColumnComboboxBase::onListContentsChanged(WindowEventArgs& e)
{
  this->fireEvent(EventListContentsChanged, e, EventNamespace);
}

void MultiColumnComboboxBase::onListSelectionChanged(WindowEventArgs& e)
{
  this->fireEvent(EventListSelectionChanged, e, EventNamespace);
}

void MultiColumnComboboxBase::onSortModeChanged(WindowEventArgs& e)
{
  this->fireEvent(EventSortModeChanged, e, EventNamespace);
}

void MultiColumnComboboxBase::onVertScrollbarModeChanged(WindowEventArgs& e)
{
  this->fireEvent(EventVertScrollbarModeChanged, e, EventNamespace);
}

void MultiColumnComboboxBase::onHorzScrollbarModeChanged(WindowEventArgs& e)
{
  this->fireEvent(EventHorzScrollbarModeChanged, e, EventNamespace);
}

// The list appeared under a mouse that did not move, so the window under the mouse is updated by
// hand. The button stays pushed while the list is open; onDroplistRemoved releases it.
void MultiColumnComboboxBase::onDropListDisplayed(WindowEventArgs& e)
{
  this->getGUIContext().updateWindowContainingMouse();
  this->getPushButton()->setPushedState(true);
  this->fireEvent(EventDropListDisplayed, e, EventNamespace);
}

void MultiColumnComboboxBase::onDroplistRemoved(WindowEventArgs& e)
{
  this->getGUIContext().updateWindowContainingMouse();
  this->getPushButton()->setPushedState(false);
  this->fireEvent(EventDropListRemoved, e, EventNamespace);
}

void MultiColumnComboboxBase::onListSelectionAccepted(WindowEventArgs& e)
{
  this->fireEvent(EventListSelectionAccepted, e, EventNamespace);
}

// When the shown item is in the list, it is selected and scrolled into view. Otherwise every
// selection is cleared, so no stale highlight from earlier use is left.
void MultiColumnComboboxBase::OpenWithShownItem()
{
  ComboDropList* list = this->getDropList();
  ListboxItem* shown = this->getItembox()->getItem();
  // The item box may still show an item of an earlier fill; only one the list holds is selected.
  if (shown != nullptr && list->isListboxItemInList(shown))
  {
    list->setItemSelectState(shown, true);
    list->ensureItemIsVisible(shown);
  }
  else
    list->clearAllSelections();
  this->showDropList();
}

bool MultiColumnComboboxBase::button_PressHandler(const EventArgs&)
{
  this->OpenWithShownItem();
  return true;
}

// Only the left button opens the list. Other buttons return false and are left unhandled.
bool MultiColumnComboboxBase::itembox_MouseDownHandler(const EventArgs& e)
{
  if (static_cast<const MouseEventArgs&>(e).button != LeftButton)
    return false;
  this->OpenWithShownItem();
  return true;
}

// Acceptance with nothing selected changes nothing and raises no ListSelectionAccepted. Otherwise
// the item box takes the first selected item before the event fires, so subscribers read the new
// value from it.
bool MultiColumnComboboxBase::droplist_SelectionAcceptedHandler(const EventArgs&)
{
  ListboxItem* item = this->getDropList()->getFirstSelectedItem();
  if (item == nullptr)
    return true;
  Itembox* box = this->getItembox();
  box->setItem(item);
  box->activate();
  WindowEventArgs args(this);
  this->onListSelectionAccepted(args);
  return true;
}

// Any hiding of the list, whatever caused it, counts as the list being removed.
bool MultiColumnComboboxBase::droplist_HiddenHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onDroplistRemoved(args);
  return true;
}

// These handlers replace the list's event arguments with ones naming the combo box. Subscribers to
// the combo box's events therefore see the combo box as the window, not the list.
bool MultiColumnComboboxBase::ListContentsChangedHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onListContentsChanged(args);
  return true;
}

bool MultiColumnComboboxBase::ListSelectionChangedHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onListSelectionChanged(args);
  return true;
}

bool MultiColumnComboboxBase::SortModeChangedHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onSortModeChanged(args);
  return true;
}

bool MultiColumnComboboxBase::VertScrollbarModeChangedHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onVertScrollbarModeChanged(args);
  return true;
}

bool MultiColumnComboboxBase::HorzScrollbarModeChangedHandler(const EventArgs&)
{
  WindowEventArgs args(this);
  this->onHorzScrollbarModeChanged(args);
  return true;
}

// ---- the bound combo box

MultiColumnCombobox::MultiColumnCombobox(const String& type, const String& name)
    : MultiColumnComboboxBase(type, name)
{
}

MultiColumnCombobox::~MultiColumnCombobox() = default;

// On an empty list this returns false and leaves the selections as they were.
bool MultiColumnCombobox::selectFirstItem()
{
  if (this->getItemCount() == 0)
    return false;
  this->clearAllSelections();
  this->selectItemAtIndex(0);
  return true;
}

// Selections are cleared first. When no ID matches, the list ends with nothing selected, while the
// item box keeps what it showed. The scan is linear and the first item with the ID wins. The id is
// cast to uint, so -1 matches an item ID equal to UINT_MAX.
bool MultiColumnCombobox::selectItemWithID(int id)
{
  this->clearAllSelections();
  const int count = this->getItemCount();
  for (int i = 0; i < count; ++i)
  {
    ListboxItem* item = this->getListboxItemFromIndex(static_cast<size_t>(i));
    if (item->getID() == static_cast<uint>(id))
    {
      this->selectItem(item);
      return true;
    }
  }
  return false;
}

// Each column rebuilds every row at once, because a row holds one cell per column. Adding three
// columns therefore refills the list three times.
void MultiColumnCombobox::AddColumn(const F::Ptr<F::Db::DataBinding>& text, const UDim& width, Alignment alignment,
                                    const F::Ptr<F::Db::DataComparator>& comparator,
                                    const F::Ptr<F::Db::DataBinding>& tooltip)
{
  F_ASSERT_MSG(text.IsValid(), "a combo box column needs a text binding");
  this->columns.push_back(DataColumn{text, width, alignment, comparator, tooltip});
  this->RefillItems();
}

// With no dataset already set, SetDataset returns at once without a refill. The list then holds no
// rows anyway, since RefillItems adds rows only from a dataset.
void MultiColumnCombobox::RemoveAllColumns()
{
  this->columns.clear();
  this->SetDataset(F::Ptr<F::Db::Dataset>());
}

// Passing the dataset already held does nothing. A dataset whose rows changed in place therefore
// needs RefillItems called directly. A dataset with values must carry the Id column.
void MultiColumnCombobox::SetDataset(const F::Ptr<F::Db::Dataset>& dataset)
{
  if (dataset.Get() == this->data.Get())
    return;
  F_ASSERT(!dataset.IsValid() || !dataset->Values().IsValid() || dataset->Values()->HasColumn(::Attr::Id));
  this->data = dataset;
  this->RefillItems();
}

// The result is -1 when nothing is selected; otherwise it is the bound ID given to the row item.
int MultiColumnCombobox::GetSelectedId() const
{
  const ListboxItem* item = this->getSelectedItem();
  return item != nullptr ? static_cast<int>(item->getID()) : -1;
}

// Rows are rebuilt only with at least one column and one value row. ListContentsChanged fires
// after a fill, and also when old items were removed and nothing new came in. Going from empty to
// empty raises nothing. The item box is cleared with the list, so it does not keep showing a
// removed row.
void MultiColumnCombobox::RefillItems()
{
  ComboDropList* list = this->getDropList();
  const bool hadItems = list->getItemCount() > 0;
  if (hadItems)
  {
    list->resetList();
    this->getItembox()->setItem(nullptr);
  }
  const F::Ptr<F::Db::ValueTable> values = this->data.IsValid() ? this->data->Values() : F::Ptr<F::Db::ValueTable>();
  if (!this->columns.empty() && values.IsValid() && values->NumRows() > 0)
  {
    // Each bound row becomes one item that keeps its row index for the cells and its ID for
    // selection by ID.
    for (const BoundRow& bound : BoundRows(*this->data, "combo box", this->getName()))
      this->addItem(new RowItem(this, bound.row, bound.id));
    WindowEventArgs args(this);
    this->onListContentsChanged(args);
  }
  else if (hadItems)
  {
    WindowEventArgs args(this);
    this->onListContentsChanged(args);
  }
}

// ---- row items

MultiColumnCombobox::RowItem::RowItem(MultiColumnCombobox* parent, int rowIndex, unsigned itemId)
    : Item(String(), itemId, nullptr, false, true), parent(parent)
{
  F_ASSERT(parent->NumColumns() != 0);
  F_ASSERT(parent->data.IsValid());
  F_ASSERT(rowIndex >= 0 && rowIndex < parent->data->Values()->NumRows());
  // There is one text cell per column, in column order. This count must match the parent's
  // columns, because draw indexes columns by cell position. Each column with a tooltip binding
  // sets the row's tooltip, so the last such column wins.
  for (const DataColumn& column : parent->columns)
  {
    auto cell = std::make_unique<TextItem>(column.text->GetText(rowIndex).AsCeguiString(), 0, nullptr, false, false);
    UiUtil::SetupTextItem(cell.get(), Alignment::Left, UiUtil::TextItemColour, UiUtil::SelectionColour);
    // SetupTextItem sets a left alignment and the colours; this line then replaces the alignment
    // with the column's own.
    cell->SetAlignment(column.alignment);
    if (column.tooltip.IsValid())
      this->setTooltipText(column.tooltip->GetText(rowIndex).AsCeguiString());
    this->cells.push_back(std::move(cell));
  }
}

// Scale times row width is rounded, then the offset is added. For example, scale 0.5 and offset -4
// in a 301-pixel row give round(150.5) = 151, minus 4 = 147.
float MultiColumnCombobox::RowItem::ColumnWidth(const UDim& width, float rowWidth)
{
  return std::round(width.d_scale * rowWidth) + width.d_offset;
}

// The size is the sum of the cells' text widths and the tallest cell height. The column widths and
// gaps used by draw play no part in it.
Sizef MultiColumnCombobox::RowItem::getPixelSize() const
{
  Sizef size(0.0f, 0.0f);
  for (const auto& cell : this->cells)
  {
    // The cells measure and draw in the font of the list that holds the row.
    cell->setOwnerWindow(this->d_owner);
    const Sizef cellSize = cell->getPixelSize();
    size.d_width += cellSize.d_width;
    size.d_height = std::max(size.d_height, cellSize.d_height);
  }
  return size;
}

// Each cell takes its column's width from the row's left edge, and every cell but the last gives
// up CellGap on its right. For example, two 0.5 columns in a 300-pixel row start at x and x+150;
// the first cell ends at x+150-CellGap.
void MultiColumnCombobox::RowItem::draw(GeometryBuffer& buffer, const Rectf& targetRect, float alpha,
                                        const Rectf* clipper) const
{
  float x = targetRect.left();
  const float rowWidth = targetRect.getWidth();
  for (size_t c = 0; c < this->cells.size(); ++c)
  {
    TextItem& cell = *this->cells[c];
    cell.setOwnerWindow(this->d_owner);
    // The row's selected and disabled states are copied to the cells each time the row is drawn,
    // since only the row's state changes when selection changes.
    cell.setSelected(this->isSelected());
    cell.setDisabled(this->isDisabled());
    const float width = ColumnWidth(this->parent->columns[c].width, rowWidth);
    const float gap = c + 1 < this->cells.size() ? CellGap : 0.0f;
    // std::max keeps the right edge from passing the left edge when a column is narrower than the
    // gap.
    const Rectf cellRect(x, targetRect.top(), std::max(x, x + width - gap), targetRect.bottom());
    const Rectf cellClip = clipper != nullptr ? cellRect.getIntersection(*clipper) : cellRect;
    cell.draw(buffer, cellRect, alpha, &cellClip);
    x += width;
  }
}

// Column -1 recolours every cell. Any other index outside the cell range recolours none.
void MultiColumnCombobox::RowItem::SetTextColour(const Colour& colour, int column)
{
  for (size_t c = 0; c < this->cells.size(); ++c)
    if (column == -1 || static_cast<int>(c) == column)
      this->cells[c]->setTextColours(colour);
}
} // namespace CEGUI
