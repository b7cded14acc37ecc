#pragma once
// TextItem: the game's list item. Each line of its text is aligned left, right or centred in the
// cell it is drawn into; a line of plain text too wide for its cell ends in "…" rather than being
// cut off mid-letter. An item that came from a dataset row sorts by the data comparator of its
// column rather than by its text.
#include "framework/core/ptr.h"
#include "game/db/datacomparator.h"

#include <CEGUI/widgets/ListboxTextItem.h>

/// Horizontal alignment of the text in a list cell.
enum class Alignment
{
  Left = 0,
  Right = 1,
  Centered = 2
};

class TextItem : public CEGUI::ListboxTextItem
{
public:
  TextItem(const CEGUI::String& text, CEGUI::uint itemId = 0, void* itemData = nullptr, bool disabled = false,
           bool autoDelete = true);

  Alignment GetAlignment() const { return this->alignment; }
  /// A new alignment formats the text again before the next draw.
  void SetAlignment(Alignment value);

  /// The left edge of a line of the given width in a cell of the given width.
  static float LineOffset(Alignment alignment, float cellWidth, float lineWidth);
  /// The line as it fits the width in the font: unchanged, or its longest start (without
  /// trailing blanks) followed by "…"; empty when not even "…" fits.
  static CEGUI::String Elide(const CEGUI::Font& font, const CEGUI::String& line, float width);
  /// A text's leading font tag ("[font='Name']"), empty when it starts with none, and the font
  /// it names, null when no such font is defined.
  struct LeadingFont
  {
    CEGUI::String tag;
    const CEGUI::Font* font = nullptr;
  };
  static LeadingFont FindLeadingFont(const CEGUI::String& text);

  CEGUI::Sizef getPixelSize() const override;
  /// The height getPixelSize gives. One line of plain text in its list's font is not laid out
  /// for it: a grid asks every cell it holds, and lays out only the rows it draws.
  float PixelHeight() const;
  void draw(CEGUI::GeometryBuffer& buffer, const CEGUI::Rectf& targetRect, float alpha,
            const CEGUI::Rectf* clipper) const override;
  /// By the comparator binding when the item has one (the other item must have one too), else
  /// by text in German order.
  bool operator<(const CEGUI::ListboxItem& rhs) const override;
  bool operator>(const CEGUI::ListboxItem& rhs) const override;

  /// The column's comparator and the dataset row this item shows; null for items filled by hand.
  F::Ptr<F::Db::ComparatorBinding> comparatorBinding;

private:
  Alignment alignment = Alignment::Left;
};
