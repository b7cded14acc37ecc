// CEGUI::FalagardGridView: the item area, column fitting and row drawing.
#include "game/gui/renderer/falagardgridview.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace CEGUI
{
const String FalagardGridView::TypeName("Falagard/GridView");

namespace
{
// The look's CellPadding property when the grid has one, else no padding.
float CellPadding(const GridView& grid)
{
  return grid.isPropertyPresent("CellPadding") ? PropertyHelper<float>::fromString(grid.getProperty("CellPadding"))
                                               : 0.0f;
}

std::vector<UDim> ColumnWidths(const GridView& grid)
{
  // One width per column, taken from the list header; with no columns the header is not asked.
  std::vector<UDim> widths(grid.getColumnCount());
  if (!widths.empty())
  {
    const ListHeader* header = grid.getListHeader();
    for (unsigned c = 0; c < widths.size(); ++c)
      widths[c] = header->getColumnWidth(c);
  }
  return widths;
}
} // namespace

FalagardGridView::FalagardGridView(const String& type) : GridViewWindowRenderer(type) {}

// Each column's width is its scale times the area, rounded, plus its offset, and never below zero.
// When the total is too wide, one pixel is taken from each column in turn: 60, 30 and 20 in 105
// pixels become 58, 28 and 19. An empty list has a total of zero, so the loop never runs its
// modulo.
std::vector<float> FalagardGridView::FitColumns(const std::vector<UDim>& widths, float areaWidth)
{
  std::vector<float> pixels(widths.size());
  for (size_t i = 0; i < widths.size(); ++i)
    pixels[i] = std::max(0.0f, std::round(widths[i].d_scale * areaWidth) + widths[i].d_offset);
  float total = std::accumulate(pixels.begin(), pixels.end(), 0.0f);
  // Columns already at zero give nothing, so the loop ends even for a negative area.
  for (size_t i = 0; total > areaWidth && total > 0.0f; i = (i + 1) % pixels.size())
    if (pixels[i] >= 1.0f)
    {
      pixels[i] -= 1.0f;
      total -= 1.0f;
    }
  return pixels;
}

Rectf FalagardGridView::getListRenderArea() const
{
  const auto* grid = static_cast<const GridView*>(this->d_window);
  const WidgetLookFeel& look = this->getLookNFeel();
  const Scrollbar* vertical = grid->getVertScrollbar();
  const Scrollbar* horizontal = grid->getHorzScrollbar();
  const bool vertVisible = vertical != nullptr && vertical->isVisible();
  const bool horzVisible = horizontal != nullptr && horizontal->isVisible();
  // With a scrollbar shown, the look may define its own area, such as ItemRenderingAreaHVScroll
  // when both are shown; if that area is not defined, ItemRenderingArea is used.
  if (vertVisible || horzVisible)
  {
    String name("ItemRenderingArea");
    if (horzVisible)
      name += "H";
    if (vertVisible)
      name += "V";
    name += "Scroll";
    if (look.isNamedAreaDefined(name))
      return look.getNamedArea(name).getArea().getPixelRect(*this->d_window);
  }
  return look.getNamedArea("ItemRenderingArea").getArea().getPixelRect(*this->d_window);
}

std::vector<float> FalagardGridView::getCellTextWidths() const
{
  const auto* grid = static_cast<const GridView*>(this->d_window);
  // The columns are fitted the same way render fits them, less the padding on both sides, so
  // measured text matches the drawn cells.
  std::vector<float> widths = FitColumns(ColumnWidths(*grid), this->getListRenderArea().getWidth());
  const float padding = CellPadding(*grid);
  for (float& width : widths)
    width = std::max(0.0f, width - 2.0f * padding);
  return widths;
}

void FalagardGridView::render()
{
  auto* grid = static_cast<GridView*>(this->d_window);
  const WidgetLookFeel& look = this->getLookNFeel();
  look.getStateImagery(grid->isEffectiveDisabled() ? "Disabled" : "Enabled").render(*grid);
  const Rectf area = this->getListRenderArea();
  const std::vector<float> pixels = FitColumns(ColumnWidths(*grid), area.getWidth());
  const Scrollbar* vertical = grid->getVertScrollbar();
  const Scrollbar* horizontal = grid->getHorzScrollbar();
  // Scrolling moves the first row up and the first column left of the area, by the scrollbar
  // positions.
  float y = area.top() - (vertical != nullptr ? vertical->getScrollPosition() : 0.0f);
  const float left = area.left() - (horizontal != nullptr ? horizontal->getScrollPosition() : 0.0f);
  const float alpha = grid->getEffectiveAlpha();
  GeometryBuffer& buffer = grid->getGeometryBuffer();

  const StateImagery* alternate = nullptr;
  const StateImagery* selected = nullptr;
  const StateImagery* hover = nullptr;
  if (look.isStateImageryPresent("AlternateRow"))
    alternate = &look.getStateImagery("AlternateRow");
  if (look.isStateImageryPresent("SelectedRow"))
    selected = &look.getStateImagery("SelectedRow");
  const ListboxItem* hovered = nullptr;
  // The hovered item is looked up only while the mouse is over the grid and the look has a hover
  // imagery.
  if (look.isStateImageryPresent("HoverRow") && grid->isMouseContainedInArea())
  {
    hover = &look.getStateImagery("HoverRow");
    const Vector2f mouse = grid->getGUIContext().getMouseCursor().getPosition();
    hovered = grid->getItemAtPoint(CoordConverter::screenToWindow(*grid, mouse));
  }
  const float rowsWidth = std::accumulate(pixels.begin(), pixels.end(), 0.0f);
  const float padding = CellPadding(*grid);

  for (unsigned r = 0; r < grid->getRowCount(); ++r)
  {
    const float h = grid->getHighestRowItemHeight(r);
    // Only rows that overlap the area are drawn, but every row's height still moves y.
    if (y + h > area.top() && y < area.bottom())
    {
      // The row's background reaches at least the area's width, even when the columns are
      // narrower.
      const Rectf rowRect(left, y, left + std::max(rowsWidth, area.getWidth()), y + h);
      bool rowSelected = false;
      bool rowHovered = false;
      // A row counts as selected or hovered when any of its cells is.
      for (unsigned c = 0; c < grid->getColumnCount(); ++c)
      {
        const ListboxItem* item = grid->getItemAtGridReference(GridRef(r, c));
        rowSelected = rowSelected || (item != nullptr && item->isSelected());
        rowHovered = rowHovered || (item != nullptr && item == hovered);
      }
      const Rectf clip(area);
      // Alternate imagery goes on odd indices (the second row, the fourth and so on). Hover is
      // skipped on selected rows, and the selection imagery is drawn only in full-row mode.
      if (alternate != nullptr && r % 2 == 1)
        alternate->render(*grid, rowRect, nullptr, &clip);
      if (hover != nullptr && rowHovered && !rowSelected)
        hover->render(*grid, rowRect, nullptr, &clip);
      if (selected != nullptr && rowSelected && grid->getSelectionMode() == GridView::FullRowSelect)
        selected->render(*grid, rowRect, nullptr, &clip);
      float x = left;
      for (unsigned c = 0; c < grid->getColumnCount(); ++c)
      {
        const ListboxItem* item = grid->getItemAtGridReference(GridRef(r, c));
        if (item != nullptr)
        {
          // The item's own height, centred in the row; its text kept off the column's edges.
          const float top = y + std::round((h - item->getPixelSize().d_height) / 2.0f);
          // A 17-pixel item in a 24-pixel row sits round(3.5) = 4 pixels below the row's top.
          const Rectf cell(x + padding, top, x + pixels[c] - padding, top + item->getPixelSize().d_height);
          const Rectf clipper(cell.getIntersection(area));
          // A cell wholly outside the area clips to no width and is not drawn.
          if (clipper.getWidth() > 0.0f)
            item->draw(buffer, cell, alpha, &clipper);
        }
        // Empty cells still advance x, which keeps later columns in place.
        x += pixels[c];
      }
    }
    y += h;
  }
}
} // namespace CEGUI
