#pragma once
// What the player sees of a grid's rows: whether a row lies whole inside the area the rows are
// drawn in, at the grid's scroll position.
#include "game/gui/gridview.h"

namespace TestSupport
{
inline bool RowInView(const CEGUI::GridView& grid, unsigned row)
{
  const CEGUI::Rectf area = grid.getListRenderArea();
  const CEGUI::Scrollbar* vertical = grid.getVertScrollbar();
  float top = area.top() - (vertical != nullptr ? vertical->getScrollPosition() : 0.0f);
  for (unsigned r = 0; r < row; ++r)
    top += grid.getHighestRowItemHeight(r);
  return top >= area.top() && top + grid.getHighestRowItemHeight(row) <= area.bottom();
}
} // namespace TestSupport
