// PictureArea: fitting or covering with the picture's proportions kept.
#include "game/gui/picturearea.h"

#include <algorithm>
#include <cmath>

CEGUI::Rectf PictureArea(const CEGUI::Sizef& picture, const CEGUI::Rectf& area, bool cover)
{
  const CEGUI::Sizef room = area.getSize();
  // A zero, negative or NaN size gives the area unchanged, and this also keeps the divisions below
  // from dividing by zero.
  if (!(picture.d_width > 0.0f && picture.d_height > 0.0f && room.d_width > 0.0f && room.d_height > 0.0f))
    return area;
  const float across = room.d_width / picture.d_width;
  const float down = room.d_height / picture.d_height;
  // A 200×100 picture in a 400×400 area scales by 2 to fit (400×200, top 100) or by 4 to cover
  // (800×400, left −200).
  const float scale = cover ? std::max(across, down) : std::min(across, down);
  const float left = area.left() + (room.d_width - picture.d_width * scale) / 2.0f;
  const float top = area.top() + (room.d_height - picture.d_height * scale) / 2.0f;
  return CEGUI::Rectf(std::round(left), std::round(top), std::round(left + picture.d_width * scale),
                      std::round(top + picture.d_height * scale));
}
