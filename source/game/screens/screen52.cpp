/*
 * Fills up to ten pairs of test combo boxes with German number words: box N gets the first N + 4
 * words, has word N selected and is enabled only for box 0 and the odd boxes. Boxes missing from
 * the layout are skipped, so the screen works with any subset of them.
 */
#include "game/screens/screen52.h"

#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <iterator>

F_IMPLEMENT_CLASS(Screen52, "Screen52", "sc52", ScreenHandler);

void Screen52::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  static const char* const texts[] = {"eins", "zwei", "drei", "vier", "fuenf", "sechs", "sieben", "acht", "neun", "zehn"};
  constexpr int numTexts = static_cast<int>(std::size(texts));
  // Box indices 0 to 9 run over both name families, "51_combo_N" and "51_comboup_N".
  for (int i = 0; i < 10; i++)
  {
    for (const char* family : {"51_combo_", "51_comboup_"})
    {
      const F::String name = F::String(family) + F::String::FromFormat("%d", i);
      if (!UiUtil::WindowExists(name))
        continue;
      auto* combo = static_cast<CEGUI::Combobox*>(UiUtil::FindWindow(name));
      // The list is emptied first, so a repeated activation does not add the words twice.
      combo->resetList();
      // The boxes from 7 on would ask for more words than there are: they get all ten.
      const int count = std::min(i + 4, numTexts);
      for (int t = 0; t < count; t++)
        combo->addItem(UiUtil::CreateTextItem(texts[t], static_cast<unsigned>(-1), Alignment::Left));
      // Index i always exists, since each box has at least i + 1 words (at most 10, and i is at
      // most 9).
      combo->setItemSelectState(static_cast<size_t>(i), true);
      // The boxes enabled are 0, 1, 3, 5, 7 and 9.
      combo->setEnabled(i == 0 || i % 2 == 1);
    }
  }
}
