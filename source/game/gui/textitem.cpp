// TextItem: per-line alignment and ordering by the dataset row's comparator.
#include "game/gui/textitem.h"

#include "framework/core/debug.h"
#include "game/db/germancollation.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

// Passes every argument through to ListboxTextItem unchanged; the alignment starts as Left from
// its member initialiser.
TextItem::TextItem(const CEGUI::String& text, CEGUI::uint itemId, void* itemData, bool disabled, bool autoDelete)
    : CEGUI::ListboxTextItem(text, itemId, itemData, disabled, autoDelete)
{
}

void TextItem::SetAlignment(Alignment value)
{
  if (value == this->alignment)
    return;
  this->alignment = value;
  // Clearing the flag makes getPixelSize and draw parse the text again before they next use the
  // cached rendered string.
  this->d_renderedStringValid = false;
}

// Gives the x offset of a line's left edge from the cell's left edge. For a 100 px cell and a 60
// px line, Right gives 40, Centered gives 20 and Left gives 0. A line wider than the cell gets a
// negative offset under Right or Centered, so it starts left of the cell.
float TextItem::LineOffset(Alignment alignment, float cellWidth, float lineWidth)
{
  switch (alignment)
  {
  case Alignment::Right:
    return cellWidth - lineWidth;
  case Alignment::Centered:
    return (cellWidth - lineWidth) / 2.0f;
  case Alignment::Left:
    break;
  }
  return 0.0f;
}

// Measures first and returns the line untouched when it fits. Otherwise it keeps the longest start
// that fits beside "…". For a 50 px cell and an 8 px ellipsis, room is 50.5 − 8 = 42.5 px, and the
// start is cut to fit within that.
CEGUI::String TextItem::Elide(const CEGUI::Font& font, const CEGUI::String& line, float width)
{
  // Half a pixel of rounding in the glyph advances, as the layouts' own check allows.
  const float slack = 0.5f;
  if (font.getTextExtent(line) <= width + slack)
    return line;
  const CEGUI::String ellipsis(1, static_cast<CEGUI::utf32>(0x2026));
  const float room = width + slack - font.getTextExtent(ellipsis);
  // The cell is narrower than the ellipsis itself, so nothing is drawn.
  if (room < 0.0f)
    return CEGUI::String();
  // When room is exactly zero, getCharAtPixel is skipped and the result is the ellipsis alone.
  size_t length = room > 0.0f ? font.getCharAtPixel(line, room) : 0;
  // The index from getCharAtPixel is only a first guess. The loop shortens the start until its
  // measured extent fits in room.
  while (length > 0 && font.getTextExtent(line.substr(0, length)) > room)
    --length;
  // Trailing blanks are dropped so the ellipsis follows the last letter. A cut at "Hamburg " gives
  // "Hamburg…", not "Hamburg …".
  while (length > 0 && line[length - 1] == ' ')
    --length;
  return line.substr(0, length) + ellipsis;
}

TextItem::LeadingFont TextItem::FindLeadingFont(const CEGUI::String& text)
{
  const CEGUI::String open("[font='");
  // The tag counts only at the very start of the text. Its end is the first "']" after that start.
  const size_t close = text.compare(0, open.length(), open) == 0 ? text.find("']") : CEGUI::String::npos;
  if (close == CEGUI::String::npos)
    return {};
  // For "[font='Big']Hi", close is 10, so name is substr(7, 3) = "Big" and tag is substr(0, 12) =
  // "[font='Big']".
  const CEGUI::String name = text.substr(open.length(), close - open.length());
  CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
  return {text.substr(0, close + 2), fonts.isDefined(name) ? &fonts.get(name) : nullptr};
}

// The width is the widest line and the height is the sum of the line heights. An item with no font
// measures 0 × 0.
CEGUI::Sizef TextItem::getPixelSize() const
{
  const CEGUI::Font* font = this->getFont();
  if (font == nullptr)
    return CEGUI::Sizef(0.0f, 0.0f);
  // Parses lazily, so a text or alignment change since the last parse is measured as it now is.
  if (!this->d_renderedStringValid)
    this->parseTextString();
  CEGUI::Sizef size(0.0f, 0.0f);
  for (size_t line = 0; line < this->d_renderedString.getLineCount(); ++line)
  {
    const CEGUI::Sizef lineSize(this->d_renderedString.getPixelSize(this->d_owner, line));
    size.d_width = std::max(size.d_width, lineSize.d_width);
    size.d_height += lineSize.d_height;
  }
  return size;
}

float TextItem::PixelHeight() const
{
  // Without a line break, markup or escape the text is one piece in the list's font, whatever the
  // parser: as high as the font's line spacing. An empty text has no piece and no height.
  const CEGUI::String& text = this->getTextVisual();
  // An item font of its own, a missing owner list, empty text, or a newline, '[' or '\\' all need
  // the full layout. Only a single plain line takes the shortcut below.
  if (this->d_font != nullptr || this->d_owner == nullptr || text.empty() ||
      text.find_first_of("\n[\\") != CEGUI::String::npos)
    return this->getPixelSize().d_height;
  const CEGUI::Font* font = this->d_owner->getFont();
  // The shortcut gives 0 when the owner list has no font.
  return font != nullptr ? font->getLineSpacing() : 0.0f;
}

void TextItem::draw(CEGUI::GeometryBuffer& buffer, const CEGUI::Rectf& targetRect, float alpha,
                    const CEGUI::Rectf* clipper) const
{
  // The selection brush is rendered first so the text is drawn over it.
  if (this->d_selected && this->d_selectBrush != nullptr)
    this->d_selectBrush->render(buffer, targetRect, clipper, this->getModulateAlphaColourRect(this->d_selectCols, alpha));
  const CEGUI::Font* font = this->getFont();
  if (font == nullptr)
    return;
  CEGUI::Vector2f position(targetRect.left(), targetRect.top());
  // Centres the glyphs in the line box, rounded to a whole pixel. A line spacing of 20 and a font
  // height of 16 move the text down 2 px.
  position.d_y += std::round((font->getLineSpacing() - font->getFontHeight()) / 2.0f);
  if (!this->d_renderedStringValid)
    this->parseTextString();
  // White modulated by alpha, so the colours the parser set on the text show unchanged apart from
  // the fade.
  const CEGUI::ColourRect colours(this->getModulateAlphaColourRect(CEGUI::ColourRect(0xFFFFFFFF), alpha));
  // Text in one font is shortened: plain text, or text after a single leading font tag. A line
  // with other markup (colours, pictures) is drawn as it is.
  const CEGUI::String& visual = this->getTextVisual();
  // With parsing off, a leading "[font=…]" is literal text, so no tag is looked for.
  const LeadingFont leading = this->d_textParsingEnabled ? FindLeadingFont(visual) : LeadingFont{};
  const CEGUI::String& fontTag = leading.tag;
  // A tag naming an undefined font leaves lineFont null. That makes plain false, and the text is
  // drawn unshortened.
  const CEGUI::Font* lineFont = fontTag.empty() ? font : leading.font;
  // The text after the tag is walked line by line below, in step with the rendered lines.
  const CEGUI::String text = visual.substr(fontTag.length());
  const bool plain = lineFont != nullptr && (!this->d_textParsingEnabled || text.find('[') == CEGUI::String::npos);
  size_t lineStart = 0;
  for (size_t line = 0; line < this->d_renderedString.getLineCount(); ++line)
  {
    // Each '\n' in the text is taken to start the next rendered line. The last line runs to the
    // end of the text.
    const size_t lineEnd = std::min(text.find('\n', lineStart), text.length());
    const CEGUI::Sizef lineSize(this->d_renderedString.getPixelSize(this->d_owner, line));
    // Uses the same half-pixel allowance as Elide, so a line Elide would keep whole is not
    // reparsed.
    if (plain && lineSize.d_width > targetRect.getWidth() + 0.5f)
    {
      const CEGUI::String shortened =
        Elide(*lineFont, text.substr(lineStart, lineEnd - lineStart), targetRect.getWidth());
      // Without a tag, the shortened line goes through the no-tags parser so its characters stay
      // literal. With a tag, the tag is put back in front so the shortened line keeps its font.
      const CEGUI::RenderedString rendered =
        fontTag.empty() ? d_noTagsStringParser.parse(shortened, const_cast<CEGUI::Font*>(font), &this->d_textCols)
                        : d_stringParser.parse(fontTag + shortened, const_cast<CEGUI::Font*>(font), &this->d_textCols);
      // The alignment uses the shortened line's own width, so "…" lands at the right edge under
      // Right alignment.
      position.d_x = targetRect.left() +
                     LineOffset(this->alignment, targetRect.getWidth(), rendered.getPixelSize(this->d_owner, 0).d_width);
      rendered.draw(this->d_owner, 0, buffer, position, &colours, clipper, 0.0f);
    }
    else
    {
      position.d_x = targetRect.left() + LineOffset(this->alignment, targetRect.getWidth(), lineSize.d_width);
      this->d_renderedString.draw(this->d_owner, line, buffer, position, &colours, clipper, 0.0f);
    }
    // The next line starts below the original line's height, whether or not the line was
    // shortened.
    position.d_y += lineSize.d_height;
    // Skips the '\n' that ended this line.
    lineStart = lineEnd + 1;
  }
}

namespace
{
F::String Text(const CEGUI::ListboxItem& item)
{
  F::String text;
  text.AssignCeguiString(item.getText());
  return text;
}
} // namespace

bool TextItem::operator<(const CEGUI::ListboxItem& rhs) const
{
  // An item filled by hand sorts by its text in German collation.
  if (!this->comparatorBinding.IsValid())
    return F::Db::CompareGerman(Text(*this), Text(rhs)) < 0;
  // A bound item compared with a different item class, or with an unbound item, trips the
  // assertion.
  const auto* other = dynamic_cast<const TextItem*>(&rhs);
  F_ASSERT_MSG(other != nullptr && other->comparatorBinding.IsValid(),
               "a text item bound to a comparator is compared with an item without one");
  return this->comparatorBinding->IsBefore(*other->comparatorBinding);
}

// Swaps the operands, so both directions come from the single rule in operator<.
bool TextItem::operator>(const CEGUI::ListboxItem& rhs) const { return rhs < *this; }
