#pragma once
// CEGUI::ListboxEx: the library's list box whose scroll bars follow the scroll-bar mode of its
// look ("ScrollBarMode") and whose Up and Down keys move the selection.
//
// The library lays out the scroll bars in a method it does not let us replace, so ours runs
// after each of its virtual handlers that lay them out, and after handleUpdatedItemData.
#include <CEGUI/widgets/Listbox.h>

namespace CEGUI
{
class ListboxEx : public Listbox
{
public:
  static const String WidgetTypeName;

  ListboxEx(const String& type, const String& name);

  void initialiseComponents() override;
  /// The library's, then the look's scroll-bar mode again.
  void handleUpdatedItemData();
  /// Lays the scroll bars out by the look's scroll-bar mode.
  void ApplyScrollBarMode();

protected:
  void onKeyDown(KeyEventArgs& e) override;
  void onListContentsChanged(WindowEventArgs& e) override;
  void onSized(ElementEventArgs& e) override;
  void onFontChanged(WindowEventArgs& e) override;
  void onVertScrollbarModeChanged(WindowEventArgs& e) override;
  void onHorzScrollbarModeChanged(WindowEventArgs& e) override;
};
} // namespace CEGUI
