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

  /// Lays a list's scroll bars out by its look's scroll-bar mode; the game's drop list shares it.
  static void ApplyScrollBarMode(Listbox& list);
  /// Up or Down in a list: the selection collapses to the item above or below the last selected
  /// one (item 0 when none was), clamped to the list, and the list scrolls it into view. An
  /// empty list is left alone.
  static void StepSelection(Listbox& list, bool up);

protected:
  void onKeyDown(KeyEventArgs& e) override;
  void onListContentsChanged(WindowEventArgs& e) override;
  void onSized(ElementEventArgs& e) override;
  void onFontChanged(WindowEventArgs& e) override;
  void onVertScrollbarModeChanged(WindowEventArgs& e) override;
  void onHorzScrollbarModeChanged(WindowEventArgs& e) override;
};
} // namespace CEGUI
