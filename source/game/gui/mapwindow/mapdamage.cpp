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
  bool whole = this->forgotten;
  this->forgotten = false;
  this->match.Start(this->last, [](const Kept& kept) { return kept.key; });
  this->current.clear();
  for (const MapSprites::Sprite& sprite : sprites)
  {
    Kept kept{sprite.quad, sprite.material, sprite.page, {}};
    std::copy(sprite.quad, sprite.quad + 4, kept.quad);
    this->current.push_back(kept);
    const size_t index = this->match.Next(sprite.quad);
    if (index == DrawnMatch::New)
    {
      AddBounds(kept.quad, damage);
      continue;
    }
    const Kept& before = this->last[index];
    if (before.material != kept.material || before.page != kept.page || !std::equal(kept.quad, kept.quad + 4, before.quad))
    {
      AddBounds(before.quad, damage);
      AddBounds(kept.quad, damage);
    }
  }
  for (size_t i = 0; i < this->last.size(); ++i)
    if (!this->match.Seen(i))
      AddBounds(this->last[i].quad, damage);
  if (whole || this->match.Reordered())
    damage.AddWhole();
  this->last.swap(this->current);
}
