// CEGUI::ListboxEx: scroll bars by the look's mode, and the arrow keys.
#include "game/gui/listboxex.h"

#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>

namespace CEGUI
{
const String ListboxEx::WidgetTypeName("CEGUI/ListboxEx");

ListboxEx::ListboxEx(const String& type, const String& name) : Listbox(type, name) {}

void ListboxEx::ApplyScrollBarMode() { ApplyScrollBarMode(*this); }

// Reads the look's "ScrollBarMode" property as text on every call, so a changed property takes
// effect at the next layout; the mode, the list's sizes and both scroll bars go to UiUtil.
void ListboxEx::ApplyScrollBarMode(Listbox& list)
{
  F::String mode;
  mode.AssignCeguiString(list.getProperty("ScrollBarMode"));
  UiUtil::ConfigureScrollbars(list.getVertScrollbar(), UiUtil::ScrollBarModeFromString(mode),
                              list.getListRenderArea(), list.isVertScrollbarAlwaysShown(),
                              list.isHorzScrollbarAlwaysShown(), list.getWidestItemWidth(),
                              list.getTotalItemsHeight(), list.getHorzScrollbar());
}

void ListboxEx::initialiseComponents()
{
  Listbox::initialiseComponents();
  this->ApplyScrollBarMode();
}

void ListboxEx::handleUpdatedItemData()
{
  Listbox::handleUpdatedItemData();
  this->ApplyScrollBarMode();
}

void ListboxEx::onListContentsChanged(WindowEventArgs& e)
{
  Listbox::onListContentsChanged(e);
  this->ApplyScrollBarMode();
}

void ListboxEx::onSized(ElementEventArgs& e)
{
  Listbox::onSized(e);
  this->ApplyScrollBarMode();
}

void ListboxEx::onFontChanged(WindowEventArgs& e)
{
  Listbox::onFontChanged(e);
  this->ApplyScrollBarMode();
}

void ListboxEx::onVertScrollbarModeChanged(WindowEventArgs& e)
{
  Listbox::onVertScrollbarModeChanged(e);
  this->ApplyScrollBarMode();
}

void ListboxEx::onHorzScrollbarModeChanged(WindowEventArgs& e)
{
  Listbox::onHorzScrollbarModeChanged(e);
  this->ApplyScrollBarMode();
}

void ListboxEx::onKeyDown(KeyEventArgs& e)
{
  // The library handles the key first; the selection is then stepped from whatever it left
  // selected.
  Listbox::onKeyDown(e);
  if (e.scancode == Key::ArrowUp || e.scancode == Key::ArrowDown)
    StepSelection(*this, e.scancode == Key::ArrowUp);
}

void ListboxEx::StepSelection(Listbox& list, bool up)
{
  if (list.getItemCount() == 0)
    return;
  // Walks the whole selection; with several items selected, the last one the walk finds is the
  // base of the step.
  ListboxItem* last = nullptr;
  for (ListboxItem* next = list.getNextSelected(nullptr); next != nullptr; next = list.getNextSelected(next))
    last = next;
  list.clearAllSelections();
  if (last == nullptr)
  {
    list.setItemSelectState(static_cast<size_t>(0), true);
    return;
  }
  const int count = static_cast<int>(list.getItemCount());
  // Clamped to the list: Up from item 0 stays at 0, and Down from item 4 of 5 gives 5, clamped to
  // 4.
  const int index = std::clamp(static_cast<int>(list.getItemIndex(last)) + (up ? -1 : 1), 0, count - 1);
  list.setItemSelectState(static_cast<size_t>(index), true);
  Scrollbar* vertical = list.getVertScrollbar();
  if (vertical == nullptr)
    return;
  const Rectf area = list.getListRenderArea();
  // The item's top on screen is the area's top, less the scroll offset, plus the heights of all
  // items above it. With top 10, offset 40 and items 20 pixels high, item 3 starts at 30 and ends
  // at 50, so an area ending at 45 scrolls down by 5.
  float top = area.top() - vertical->getScrollPosition();
  for (int i = 0; i < index; ++i)
    top += list.getListboxItemFromIndex(static_cast<size_t>(i))->getPixelSize().d_height;
  const float bottom = top + list.getListboxItemFromIndex(static_cast<size_t>(index))->getPixelSize().d_height;
  // Scrolls only by as much as the item sticks out above or below; an item already inside stays
  // put.
  if (top < area.top())
    vertical->setScrollPosition(vertical->getScrollPosition() - (area.top() - top));
  else if (bottom > area.bottom())
    vertical->setScrollPosition(vertical->getScrollPosition() + (bottom - area.bottom()));
}
} // namespace CEGUI
