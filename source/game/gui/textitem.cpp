// TextItem: per-line alignment and ordering by the dataset row's comparator.
#include "game/gui/textitem.h"

#include "framework/core/debug.h"
#include "game/db/germancollation.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

TextItem::TextItem(const CEGUI::String& text, CEGUI::uint itemId, void* itemData, bool disabled, bool autoDelete)
    : CEGUI::ListboxTextItem(text, itemId, itemData, disabled, autoDelete)
{
}

void TextItem::SetAlignment(Alignment value)
{
  if (value == this->alignment)
    return;
  this->alignment = value;
  this->d_renderedStringValid = false;
}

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

CEGUI::Sizef TextItem::getPixelSize() const
{
  const CEGUI::Font* font = this->getFont();
  if (font == nullptr)
    return CEGUI::Sizef(0.0f, 0.0f);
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

void TextItem::draw(CEGUI::GeometryBuffer& buffer, const CEGUI::Rectf& targetRect, float alpha,
                    const CEGUI::Rectf* clipper) const
{
  if (this->d_selected && this->d_selectBrush != nullptr)
    this->d_selectBrush->render(buffer, targetRect, clipper, this->getModulateAlphaColourRect(this->d_selectCols, alpha));
  const CEGUI::Font* font = this->getFont();
  if (font == nullptr)
    return;
  CEGUI::Vector2f position(targetRect.left(), targetRect.top());
  position.d_y += std::round((font->getLineSpacing() - font->getFontHeight()) / 2.0f);
  if (!this->d_renderedStringValid)
    this->parseTextString();
  const CEGUI::ColourRect colours(this->getModulateAlphaColourRect(CEGUI::ColourRect(0xFFFFFFFF), alpha));
  for (size_t line = 0; line < this->d_renderedString.getLineCount(); ++line)
  {
    const CEGUI::Sizef lineSize(this->d_renderedString.getPixelSize(this->d_owner, line));
    position.d_x = targetRect.left() + LineOffset(this->alignment, targetRect.getWidth(), lineSize.d_width);
    this->d_renderedString.draw(this->d_owner, line, buffer, position, &colours, clipper, 0.0f);
    position.d_y += lineSize.d_height;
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
  if (!this->comparatorBinding.IsValid())
    return F::Db::CompareGerman(Text(*this), Text(rhs)) < 0;
  const auto* other = dynamic_cast<const TextItem*>(&rhs);
  F_ASSERT_MSG(other != nullptr && other->comparatorBinding.IsValid(),
               "a text item bound to a comparator is compared with an item without one");
  return this->comparatorBinding->IsBefore(*other->comparatorBinding);
}

bool TextItem::operator>(const CEGUI::ListboxItem& rhs) const { return rhs < *this; }
