#pragma once
// MapDamage: which pixels of the map's target changed between two frames. Over a tile layer that
// stands still, a frame draws the labels and the vehicle icons, which move, fade and come and go;
// the map draws its target again only where they changed, and the window shows only those parts
// anew. A sprite that is new, gone, moved, faded or drawn from another page damages its pixels
// before and after; sprites drawn in another order than before damage the whole target (where two
// overlap, the other one is on top now).
#include "game/gui/damageregion.h"
#include "game/gui/drawnmatch.h"
#include "game/gui/mapwindow/mapsprites.h"

#include <vector>

class MapDamage
{
public:
  /// Adds to the region what changed between the sprites of the frame before and these, and
  /// keeps these for the next frame.
  void Compare(const std::vector<MapSprites::Sprite>& sprites, DamageRegion& damage);
  /// The target was drawn by other means: the next frame is damaged whole.
  void Forget() { this->forgotten = true; }

private:
  struct Kept
  {
    const irr::video::S3DVertex* key;
    const irr::video::SMaterial* material;
    const irr::video::ITexture* page;
    irr::video::S3DVertex quad[4];
  };

  static void AddBounds(const irr::video::S3DVertex* quad, DamageRegion& damage);

  std::vector<Kept> last;
  std::vector<Kept> current;
  DrawnMatch match;
  bool forgotten = true;
};
