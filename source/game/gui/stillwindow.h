#pragma once
// CEGUI::StillWindow: the class of every window that only shows something (a picture, a box's
// paper, a text, a plain container). The layouts' order is the order they are drawn in, and a
// click on such a window must change nothing: the library's windows rise above their siblings
// when clicked and take the input focus, so a click on a backdrop or a box's paper would hide
// the menus, the game or the box's contents behind it, and take the keys from an edit box.
//
// A still window clicked itself neither rises nor takes the focus. When a window inside it is
// clicked, it is activated with that window, so that the keys reach it, but keeps its place in
// the drawing order. The game's code may still move it (moveToFront). Its mouse events are
// fired as for any plain window. The scheme maps the showing looks onto this class and makes
// it the class of "DefaultWindow".
#include <CEGUI/widgets/DefaultWindow.h>

namespace CEGUI
{
class StillWindow : public DefaultWindow
{
public:
  static const String WidgetTypeName;

  StillWindow(const String& type, const String& name);

protected:
  void onMouseButtonDown(MouseEventArgs& e) override;
  bool moveToFront_impl(bool wasClicked) override;

private:
  /// Set while the window handles a button press on itself.
  bool pressed = false;
};
} // namespace CEGUI
