// CEGUI::StillWindow: a window that a click neither raises nor activates.
#include "game/gui/stillwindow.h"

namespace CEGUI
{
const String StillWindow::WidgetTypeName("CEGUI/StillWindow");

StillWindow::StillWindow(const String& type, const String& name) : DefaultWindow(type, name) {}

void StillWindow::onMouseButtonDown(MouseEventArgs& e)
{
  this->pressed = true;
  DefaultWindow::onMouseButtonDown(e);
  this->pressed = false;
}

bool StillWindow::moveToFront_impl(bool wasClicked)
{
  if (!wasClicked)
    return DefaultWindow::moveToFront_impl(false);
  if (this->pressed)
    return false;
  // A window inside was clicked: the focus path runs through this one, whose place stays.
  const bool rises = this->d_riseOnClick;
  this->d_riseOnClick = false;
  const bool acted = DefaultWindow::moveToFront_impl(true);
  this->d_riseOnClick = rises;
  return acted;
}
} // namespace CEGUI
