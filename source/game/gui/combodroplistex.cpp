// CEGUI::ComboDropListEx: scroll bars by the look's mode, the arrow keys, Return, and the height
// of its rows.
#include "game/gui/combodroplistex.h"

#include "game/gui/listboxex.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String ComboDropListEx::WidgetTypeName("CEGUI/ComboDropListEx");

ComboDropListEx::ComboDropListEx(const String& type, const String& name) : ComboDropList(type, name) {}

void ComboDropListEx::ApplyScrollBarMode() { ListboxEx::ApplyScrollBarMode(*this); }

void ComboDropListEx::initialiseComponents()
{
  ComboDropList::initialiseComponents();
  this->ApplyScrollBarMode();
}

void ComboDropListEx::handleUpdatedItemData()
{
  ComboDropList::handleUpdatedItemData();
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onListContentsChanged(WindowEventArgs& e)
{
  ComboDropList::onListContentsChanged(e);
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onShown(WindowEventArgs& e)
{
  // The library's fit keeps the list within the combo box, whose height the layout gives as the
  // list's reach, and brings the scroll bar where the rows need more.
  this->resizeToContent(false, true);
  ComboDropList::onShown(e);
}

void ComboDropListEx::onSized(ElementEventArgs& e)
{
  ComboDropList::onSized(e);
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onFontChanged(WindowEventArgs& e)
{
  ComboDropList::onFontChanged(e);
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onVertScrollbarModeChanged(WindowEventArgs& e)
{
  ComboDropList::onVertScrollbarModeChanged(e);
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onHorzScrollbarModeChanged(WindowEventArgs& e)
{
  ComboDropList::onHorzScrollbarModeChanged(e);
  this->ApplyScrollBarMode();
}

void ComboDropListEx::onKeyDown(KeyEventArgs& e)
{
  ComboDropList::onKeyDown(e);
  if (e.scancode == Key::Return || e.scancode == Key::NumpadEnter)
  {
    // The event itself, not the library's notification, which would close the list first.
    if (this->getSelectedCount() > 0)
    {
      // The library brings back the item last accepted by a click when the list loses the input,
      // which the box takes at once: the row chosen by key becomes that item, as a click's does.
      this->d_lastClickSelected = this->getFirstSelectedItem();
      WindowEventArgs args(this);
      this->fireEvent(EventListSelectionAccepted, args, EventNamespace);
    }
    this->releaseInput();
    return;
  }
  if (e.scancode == Key::ArrowUp || e.scancode == Key::ArrowDown)
    ListboxEx::StepSelection(*this, e.scancode == Key::ArrowUp);
}
} // namespace CEGUI
