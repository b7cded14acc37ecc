#pragma once
// CEGUI::ComboDropListEx: the drop list of the game's combo boxes. Its scroll bars follow the
// scroll-bar mode of its look ("ScrollBarMode"), Up and Down move the selection as in the game's
// list box, and Return or the keypad's Enter accept the selection and close the list. Shown, it
// is as tall as its rows, at most the reach its look gives it: a short list hides no more of what
// lies below its combo box than its rows.
//
// As with ListboxEx, the library's scroll-bar layout cannot be replaced, so ours runs after each
// of its virtual handlers that lay the bars out.
#include <CEGUI/widgets/ComboDropList.h>

namespace CEGUI
{
class ComboDropListEx : public ComboDropList
{
public:
  static const String WidgetTypeName;

  ComboDropListEx(const String& type, const String& name);

  void initialiseComponents() override;
  /// The library's, then the look's scroll-bar mode again.
  void handleUpdatedItemData();
  /// Lays the scroll bars out by the look's scroll-bar mode.
  void ApplyScrollBarMode();

protected:
  void onKeyDown(KeyEventArgs& e) override;
  void onShown(WindowEventArgs& e) override;
  void onListContentsChanged(WindowEventArgs& e) override;
  void onSized(ElementEventArgs& e) override;
  void onFontChanged(WindowEventArgs& e) override;
  void onVertScrollbarModeChanged(WindowEventArgs& e) override;
  void onHorzScrollbarModeChanged(WindowEventArgs& e) override;
};
} // namespace CEGUI
