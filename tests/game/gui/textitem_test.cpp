/*
 * Tests TextItem, the list item for text. It checks how each line is placed by alignment, how tall
 * and wide multi-line and markup texts measure, how player-typed text avoids markup, and how
 * placeholders look. It also checks how a too-wide line ends in an ellipsis when shortened or
 * drawn, and how items sort by a bound comparator or by German order. Owner and Item give items a
 * default window as owner, so each is measured in that window's font.
 */
#include "game/gui/textitem.h"

#include "game/gui/uiutil.h"
#include "support/guienvironment.h"
#include "support/recordedgeometry.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{
/// A list, as the owner of items: its font is the GUI's default.
const CEGUI::Window* Owner()
{
  // Created on the first call and kept for the whole run; every item shares it.
  static CEGUI::Window* const owner = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "items_owner");
  return owner;
}

/// An item as a list holds it: measured in its owner's font.
std::unique_ptr<TextItem> Item(TextItem* item)
{
  // The owner is set before the pointer takes the item, so its size is already measured in the
  // owner's font.
  item->setOwnerWindow(Owner());
  return std::unique_ptr<TextItem>(item);
}

TEST(TextItem, EachLineIsPlacedByTheAlignmentWithoutRounding)
{
  struct Case
  {
    Alignment alignment;
    float cell;
    float line;
    float offset;
  };
  // Centred offsets are (cell − line) / 2: 60 / 2 = 30 and 59 / 2 = 29.5 with no rounding. Right
  // gives 100 − 41 = 59, and a centred line wider than its cell goes negative, (30 − 40) / 2 = −5.
  const Case cases[] = {
    {Alignment::Centered, 100.0f, 40.0f, 30.0f}, {Alignment::Centered, 100.0f, 41.0f, 29.5f},
    {Alignment::Right, 100.0f, 41.0f, 59.0f},    {Alignment::Left, 100.0f, 41.0f, 0.0f},
    {Alignment::Centered, 30.0f, 40.0f, -5.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(c.offset, TextItem::LineOffset(c.alignment, c.cell, c.line));
}

TEST(TextItem, TwoLinesAreAsHighAsBothAndAsWideAsTheWider)
{
  const auto one = Item(UiUtil::CreateTextItem("Lastzug", 0, Alignment::Centered));
  const auto two = Item(UiUtil::CreateTextItem("Lastzug\nSattelzugmaschine", 0, Alignment::Centered));
  const auto wide = Item(UiUtil::CreateTextItem("Sattelzugmaschine", 0, Alignment::Centered));
  EXPECT_GT(one->getPixelSize().d_height, 0.0f);
  // Two lines are exactly twice one line's height, and as wide as the wider "Sattelzugmaschine".
  EXPECT_FLOAT_EQ(2 * one->getPixelSize().d_height, two->getPixelSize().d_height);
  EXPECT_FLOAT_EQ(wide->getPixelSize().d_width, two->getPixelSize().d_width);
}

TEST(TextItem, ItsHeightAloneIsTheHeightOfItsLaidOutText)
{
  // A second owner in a large bold font, built once by the lambda.
  static const CEGUI::Window* const largeOwner = [] {
    CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "large_items_owner");
    window->setFont("DefaultLargeBold");
    return window;
  }();
  // Plain lines, empty and blank texts, line breaks, markup, escapes and lone brackets.
  const char* const texts[] = {"Lastzug", "Müller & Söhne", "", " ", "eins\nzwei", "eins\n",
                               "[font='DefaultLargeBold']groß", "[colour='FFFF0000']rot", "\\[kein Tag]",
                               "\\", "a\\b", "[", "]"};
  // A null owner covers an item that is measured with no list around it.
  const CEGUI::Window* const owners[] = {nullptr, Owner(), largeOwner};
  for (const char* text : texts)
    for (const bool parsed : {true, false})
      for (const char* ownFont : {"", "DefaultLargeBold"})
        for (const CEGUI::Window* owner : owners)
        {
          // The 13 texts, parsing on and off, own font or none, and three owners make 156 items,
          // and in each PixelHeight must equal the height of getPixelSize.
          TextItem item(F::String::FromUtf8(text).AsCeguiString());
          item.setTextParsingEnabled(parsed);
          if (*ownFont != '\0')
            item.setFont(ownFont);
          item.setOwnerWindow(owner);
          EXPECT_FLOAT_EQ(item.getPixelSize().d_height, item.PixelHeight())
              << text << (parsed ? " read as markup" : " plain") << " font '" << ownFont << "' owner "
              << (owner != nullptr ? owner->getName() : "none");
        }
}

TEST(TextItem, PlayerTypedTextIsNeverReadAsMarkup)
{
  // An unknown font in markup would throw when the text is measured.
  const F::String typed = F::String::FromUtf8("[font='Gibtsnicht'][colour='FFFF0000']Müller & Söhne");
  // Built with parsing off, the brackets count as text, so the item measures wider than the bare
  // name.
  const auto plain = Item(UiUtil::CreatePlainTextItem(typed, 0, Alignment::Left));
  const auto shown = Item(UiUtil::CreateTextItem(F::String::FromUtf8("Müller & Söhne"), 0, Alignment::Left));
  EXPECT_FALSE(plain->isTextParsingEnabled());
  EXPECT_NO_THROW(plain->getPixelSize());
  EXPECT_GT(plain->getPixelSize().d_width, shown->getPixelSize().d_width) << "the brackets are drawn as text";
  // Parsed colour markup adds no width: "rot" measures the same with and without it.
  const auto markup = Item(UiUtil::CreateTextItem("[colour='FFFF0000']rot", 0, Alignment::Left));
  const auto red = Item(UiUtil::CreateTextItem("rot", 0, Alignment::Left));
  EXPECT_FLOAT_EQ(red->getPixelSize().d_width, markup->getPixelSize().d_width) << "the game's own markup is read";
}

TEST(TextItem, PlaceholdersStandBetweenDashesInTheirOwnColour)
{
  // The text is wrapped as "- … -" in PlaceholderColour, and the id, alignment and auto-delete
  // flag are set.
  const auto item = Item(UiUtil::CreatePlaceholderItem(F::String::FromUtf8("keine Aufträge"), 4, Alignment::Centered));
  EXPECT_EQ(F::String::FromUtf8("- keine Aufträge -").AsCeguiString(), item->getText());
  EXPECT_EQ(UiUtil::PlaceholderColour.d_top_left, item->getTextColours().d_top_left);
  EXPECT_EQ(4u, item->getID());
  EXPECT_EQ(Alignment::Centered, item->GetAlignment());
  EXPECT_TRUE(item->isAutoDeleted());
}

// Converts UTF-8 literals with letters such as "ü" and "…" through F::String.
CEGUI::String Utf8(const char* text) { return F::String::FromUtf8(text).AsCeguiString(); }

TEST(TextItem, ALineTooWideEndsInAnEllipsisAfterAllThatFits)
{
  const CEGUI::Font& font = CEGUI::FontManager::getSingleton().get("Default");
  const CEGUI::String text = Utf8("Müller Söhne");
  const float whole = font.getTextExtent(text);
  const float ellipsis = font.getTextExtent(Utf8("…"));
  struct Case
  {
    float width;
    const char* shown;
  };
  // A width of exactly the whole text keeps it whole. Room for "Müller " plus the ellipsis drops
  // the blank, and room for "Müller S" plus it keeps the S. One pixel less falls back to
  // "Müller…", the ellipsis alone fits "…", and anything narrower leaves nothing.
  const Case cases[] = {
    {whole, "Müller Söhne"},
    {whole + 40.0f, "Müller Söhne"},
    // The blank before the cut goes: "Müller…", not "Müller …".
    {font.getTextExtent(Utf8("Müller ")) + ellipsis, "Müller…"},
    {font.getTextExtent(Utf8("Müller S")) + ellipsis, "Müller S…"},
    {font.getTextExtent(Utf8("Müller S")) + ellipsis - 1.0f, "Müller…"},
    {ellipsis, "…"},
    {ellipsis - 1.0f, ""},
  };
  for (const Case& c : cases)
  {
    const CEGUI::String shown = TextItem::Elide(font, text, c.width);
    EXPECT_EQ(Utf8(c.shown), shown) << c.width;
    // Whatever Elide returns stays within the width, with half a pixel of slack.
    EXPECT_LE(font.getTextExtent(shown), c.width + 0.5f) << c.shown;
  }
}

TEST(TextItem, ALineTooWideForItsCellIsDrawnShortenedNotCutMidLetter)
{
  const auto item = Item(UiUtil::CreateTextItem(F::String::FromUtf8("Spedition Müllermann & Söhne"), 0, Alignment::Left));
  // A cell half as wide as the text, 30 high, placed at (10, 10).
  const CEGUI::Rectf cell(10.0f, 10.0f, 10.0f + item->getPixelSize().d_width / 2.0f, 40.0f);
  const auto shortened = Item(UiUtil::CreateTextItem(F::String(), 0, Alignment::Left));
  // The expected drawing is the text already shortened by Elide in the item's font; drawing the
  // long item must give the same x positions, so it is shortened rather than cut mid-letter.
  shortened->setText(TextItem::Elide(*item->getFont(), item->getText(), cell.getWidth()));
  ASSERT_NE(shortened->getText().find(Utf8("…")), CEGUI::String::npos);
  TestSupport::RecordedGeometry drawn;
  TestSupport::RecordedGeometry expected;
  item->draw(drawn, cell, 1.0f, &cell);
  shortened->draw(expected, cell, 1.0f, &cell);
  EXPECT_EQ(expected.Xs(), drawn.Xs());
  // A text in one font of its own is shortened in that font.
  const auto large = Item(UiUtil::CreateTextItem(
    F::String::FromUtf8("[font='DefaultLargeBold']Auftrag erledigt: Gärtnerei Blumenthal"), 0, Alignment::Left));
  const CEGUI::Font& largeFont = CEGUI::FontManager::getSingleton().get("DefaultLargeBold");
  const auto largeShortened = Item(UiUtil::CreateTextItem(F::String(), 0, Alignment::Left));
  // The font tag is put back in front, and only the plain words are shortened in the large font.
  largeShortened->setText("[font='DefaultLargeBold']" +
                          TextItem::Elide(largeFont, Utf8("Auftrag erledigt: Gärtnerei Blumenthal"), cell.getWidth()));
  TestSupport::RecordedGeometry largeDrawn;
  TestSupport::RecordedGeometry largeExpected;
  large->draw(largeDrawn, cell, 1.0f, &cell);
  largeShortened->draw(largeExpected, cell, 1.0f, &cell);
  EXPECT_EQ(largeExpected.Xs(), largeDrawn.Xs());
  // Other markup is drawn as it stands, cut at the cell.
  const auto coloured = Item(UiUtil::CreateTextItem("[colour='FFB3261E']Spedition Müllermann & Söhne", 0, Alignment::Left));
  TestSupport::RecordedGeometry markup;
  coloured->draw(markup, cell, 1.0f, &cell);
  // Colour markup is drawn as written and cut at the cell, so its positions differ from the
  // shortened text.
  EXPECT_NE(expected.Xs(), markup.Xs());
}

/// Orders rows by a table of values, the other way round from their texts.
class ValueOrder : public F::Db::DataComparator
{
public:
  // Compare(1, 2) = −1 puts row 1 first, so "Zebra" on row 1 sorts before "Affe" on row 2.
  int Compare(int rowA, int rowB) const override { return rowA - rowB; }
};

TEST(TextItem, BoundItemsSortByTheirRowsDataNotTheirText)
{
  F::Ptr<F::Db::DataComparator> order(new ValueOrder);
  TextItem first("Zebra");
  TextItem second("Affe");
  // Each item is bound to the shared comparator with its own row.
  first.comparatorBinding = F::Ptr<F::Db::ComparatorBinding>(new F::Db::ComparatorBinding(order, 1));
  second.comparatorBinding = F::Ptr<F::Db::ComparatorBinding>(new F::Db::ComparatorBinding(order, 2));
  EXPECT_TRUE(first < second);
  EXPECT_FALSE(second < first);
  EXPECT_TRUE(second > first);
  TextItem unboundA("Äpfel");
  TextItem unboundB("Birnen");
  // Without bindings the texts are compared: "Äpfel" before "Birnen" in German order, although Ä's
  // code point is above B's.
  EXPECT_TRUE(unboundA < unboundB) << "German order, not code points";
}
} // namespace
