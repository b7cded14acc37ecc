// MapDamage: comparing the sprites of two frames of the map.
#include "game/gui/mapwindow/mapdamage.h"

#include <algorithm>

void MapDamage::AddBounds(const irr::video::S3DVertex* quad, DamageRegion& damage)
{
  const irr::core::rectf box = MapSprites::Bounds(quad);
  damage.Add(box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X, box.LowerRightCorner.Y);
}

void MapDamage::Compare(const std::vector<MapSprites::Sprite>& sprites, DamageRegion& damage)
{
  // A forgotten target damages this frame whole, once; the flag starts set, so the first frame is
  // whole too.
  const bool whole = this->forgotten;
  this->forgotten = false;
  this->current.clear();
  for (const MapSprites::Sprite& sprite : sprites)
  {
    Kept kept{sprite.quad, sprite.material, sprite.page, {}};
    // The vertices are copied, so the next frame compares with these values even if the memory at
    // the quad's address changes; the address itself is the key that sprites are matched by.
    std::copy(sprite.quad, sprite.quad + 4, kept.quad);
    this->current.push_back(kept);
  }
  this->match.Compare(
    this->last, this->current, [](const Kept& kept) { return kept.key; },
    [](const Kept& before, const Kept& now) {
      // A sprite counts as changed when its material, its page or any of its four vertices differ.
      return before.material != now.material || before.page != now.page ||
             !std::equal(now.quad, now.quad + 4, before.quad);
    },
    [&damage](const Kept& kept) { AddBounds(kept.quad, damage); });
  if (whole || this->match.Reordered())
    damage.AddWhole();
  // The swap keeps this frame for the next one; the older vector, cleared at the next call, is
  // reused.
  this->last.swap(this->current);
}
