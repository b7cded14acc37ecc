// UiUtil: the list-item helpers, so that every list, grid and combo box draws its rows alike.
#include "framework/core/debug.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"

namespace UiUtil
{
TextItem* CreateTextItem(const F::String& text, unsigned itemId, Alignment alignment)
{
  return SetupTextItem(new TextItem(text.AsCeguiString(), itemId), alignment, TextItemColour, SelectionColour);
}

TextItem* CreatePlainTextItem(const F::String& text, unsigned itemId, Alignment alignment)
{
  TextItem* item = CreateTextItem(text, itemId, alignment);
  item->setTextParsingEnabled(false);
  return item;
}

TextItem* CreatePlaceholderItem(const F::String& text, unsigned itemId, Alignment alignment)
{
  return SetupTextItem(new TextItem(("- " + text + " -").AsCeguiString(), itemId), alignment, PlaceholderColour,
                       PlaceholderSelectionColour);
}

TextItem* SetupTextItem(TextItem* item, Alignment alignment, const CEGUI::ColourRect& textColours,
                        const CEGUI::ColourRect& selectionColours)
{
  F_ASSERT(item != nullptr);
  // Named once: a grid of thousands of rows sets up every cell.
  static const CEGUI::String selectionBrush((LookPrefix + "/" + SelectionBrushImage).AsCeguiString());
  item->setSelectionBrushImage(selectionBrush);
  item->setTextColours(textColours);
  item->setSelectionColours(selectionColours);
  item->setTextParsingEnabled(true);
  item->SetAlignment(alignment);
  return item;
}
} // namespace UiUtil
