#pragma once
// PictureArea: where a picture is drawn so that it keeps its own proportions in an area of another
// shape, as the UI scaler stretches the screen area at 16:9. The picture windows and the video
// window draw through it.
#include <CEGUI/Rect.h>
#include <CEGUI/Size.h>

/// The picture of that size in the area: centred, as large as fits inside the area, or with cover
/// as small as covers it (the area's clip cuts what overhangs); on whole pixels, so that its edges
/// stay sharp. A picture or an area without size gives the area.
CEGUI::Rectf PictureArea(const CEGUI::Sizef& picture, const CEGUI::Rectf& area, bool cover);
