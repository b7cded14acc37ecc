// CEGUI::ListboxEx: scroll bars by the look's mode, and the arrow keys.
#include "game/gui/listboxex.h"

#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>

namespace CEGUI
{
const String ListboxEx::WidgetTypeName("CEGUI/ListboxEx");

ListboxEx::ListboxEx(const String& type, const String& name) : Listbox(type, name) {}

void ListboxEx::ApplyScrollBarMode()
{
  F::String mode;
  mode.AssignCeguiString(this->getProperty("ScrollBarMode"));
  UiUtil::ConfigureScrollbars(this->getVertScrollbar(), UiUtil::ScrollBarModeFromString(mode),
                              this->getListRenderArea(), this->isVertScrollbarAlwaysShown(),
                              this->isHorzScrollbarAlwaysShown(), this->getWidestItemWidth(),
                              this->getTotalItemsHeight(), this->getHorzScrollbar());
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
  Listbox::onKeyDown(e);
  const bool up = e.scancode == Key::ArrowUp;
  if ((!up && e.scancode != Key::ArrowDown) || this->getItemCount() == 0)
    return;
  ListboxItem* last = nullptr;
  for (ListboxItem* next = this->getNextSelected(nullptr); next != nullptr; next = this->getNextSelected(next))
    last = next;
  this->clearAllSelections();
  if (last == nullptr)
  {
    this->setItemSelectState(static_cast<size_t>(0), true);
    return;
  }
  const int count = static_cast<int>(this->getItemCount());
  const int index = std::clamp(static_cast<int>(this->getItemIndex(last)) + (up ? -1 : 1), 0, count - 1);
  this->setItemSelectState(static_cast<size_t>(index), true);
  Scrollbar* vertical = this->getVertScrollbar();
  if (vertical == nullptr)
    return;
  const Rectf area = this->getListRenderArea();
  float top = area.top() - vertical->getScrollPosition();
  for (int i = 0; i < index; ++i)
    top += this->getListboxItemFromIndex(static_cast<size_t>(i))->getPixelSize().d_height;
  const float bottom = top + this->getListboxItemFromIndex(static_cast<size_t>(index))->getPixelSize().d_height;
  if (top < area.top())
    vertical->setScrollPosition(vertical->getScrollPosition() - (area.top() - top));
  else if (bottom > area.bottom())
    vertical->setScrollPosition(vertical->getScrollPosition() + (bottom - area.bottom()));
}
} // namespace CEGUI
