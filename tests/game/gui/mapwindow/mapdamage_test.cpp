// What changed in the map's target between two frames of sprites.
#include "game/gui/mapwindow/mapdamage.h"

#include "support/pixelrect.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <functional>
#include <vector>

namespace
{
/// Three sprites apart from each other on a 400 x 300 target, drawn from two pages with two
/// materials, as labels and icons are, and a fourth that a frame may add.
struct Scene
{
  // Makes a device with the null driver so that real textures can be added without a window; the
  // destructor drops it.
  Scene()
  {
    this->device = irr::createDevice(irr::video::EDT_NULL);
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    this->pages[0] = driver->addTexture(irr::core::dimension2du(4, 4), "page0");
    this->pages[1] = driver->addTexture(irr::core::dimension2du(4, 4), "page1");
    const float places[4][2] = {{10, 10}, {200, 20}, {100, 200}, {300, 250}};
    for (int i = 0; i < 4; ++i)
    {
      // Every quad starts white and opaque, and Move then places it, so a case that changes one
      // field changes nothing else.
      MapSprites::InitQuad(this->quads[i], 0, 0, 1, 1, 0xFFFFFFFFu);
      Move(i, places[i][0], places[i][1]);
    }
  }
  ~Scene() { this->device->drop(); }
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// Sprite i's 20 x 10 quad with its top-left corner at (x, y).
  void Move(int i, float x, float y) { MapSprites::MoveQuad(this->quads[i], x, y, x + 20, y + 10); }
  // Sprite 2 alone uses the second material and page, so the page and material cases give sprite 1
  // a pair another sprite already uses.
  MapSprites::Sprite Sprite(int i) { return {&this->materials[i == 2 ? 1 : 0], this->pages[i == 2 ? 1 : 0], this->quads[i]}; }
  std::vector<MapSprites::Sprite> All() { return {Sprite(0), Sprite(1), Sprite(2)}; }

  DamageRegion Compare(const std::vector<MapSprites::Sprite>& sprites)
  {
    DamageRegion region;
    // Each call compares into a fresh 400 x 300 region, so it holds only the change since the
    // previous Compare on the same MapDamage.
    region.Reset(400, 300);
    this->damage.Compare(sprites, region);
    return region;
  }

  irr::IrrlichtDevice* device = nullptr;
  irr::video::ITexture* pages[2] = {};
  irr::video::SMaterial materials[2];
  irr::video::S3DVertex quads[4][4];
  MapDamage damage;
};
} // namespace

TEST(MapDamage, TheFirstFrameAndAForgottenOneAreWholeAndAnUnchangedOneIsEmpty)
{
  Scene t;
  EXPECT_TRUE(t.Compare(t.All()).IsWhole());
  EXPECT_TRUE(t.Compare(t.All()).IsEmpty());
  // Forget makes the next frame whole again, as if none had come before.
  t.damage.Forget();
  EXPECT_TRUE(t.Compare(t.All()).IsWhole());
  EXPECT_TRUE(t.Compare(t.All()).IsEmpty());
}

TEST(MapDamage, AChangedSpriteDamagesItsPixelsBeforeAndAfter)
{
  const struct
  {
    const char* change;
    std::function<std::vector<MapSprites::Sprite>(Scene&)> after;
    std::vector<PixelRect> rects;
  } cases[] = {
    {"moved apart",
     [](Scene& t) {
       // Sprite 1 covers 200..220 by 20..30; damage grows a pixel on each side to 199..221 by
       // 19..31, and its new place gives 299..321 by 99..111, two rects because they do not touch.
       t.Move(1, 300, 100);
       return t.All();
     },
     {{199, 19, 221, 31}, {299, 99, 321, 111}}},
    {"moved a pixel",
     [](Scene& t) {
       // Old and new rects 199..221 and 200..222 overlap, so they come back as one, 199..222.
       t.Move(1, 201, 20);
       return t.All();
     },
     {{199, 19, 222, 31}}},
    {"faded",
     [](Scene& t) {
       // Only the first corner's colour changes, yet sprite 0's whole quad at 10, 10 is damaged.
       t.quads[0][0].Color.setAlpha(128);
       return t.All();
     },
     {{9, 9, 31, 21}}},
    {"from another page",
     [](Scene& t) {
       auto sprites = t.All();
       sprites[1].page = t.pages[1];
       return sprites;
     },
     {{199, 19, 221, 31}}},
    {"with another material",
     [](Scene& t) {
       auto sprites = t.All();
       sprites[1].material = &t.materials[1];
       return sprites;
     },
     {{199, 19, 221, 31}}},
    {"gone", [](Scene& t) { return std::vector<MapSprites::Sprite>{t.Sprite(0), t.Sprite(2)}; },
     {{199, 19, 221, 31}}},
    {"new after the others",
     [](Scene& t) {
       auto sprites = t.All();
       // A sprite added at the end damages only its own pixels; in the gone case the old place of
       // sprite 1 alone is damaged although sprite 2 moves up the list.
       sprites.push_back(t.Sprite(3));
       return sprites;
     },
     {{299, 249, 321, 261}}},
  };
  for (const auto& c : cases)
  {
    // A fresh scene for each case, since a change writes into the scene's quads.
    Scene t;
    t.Compare(t.All());
    ASSERT_TRUE(t.Compare(t.All()).IsEmpty()) << c.change;
    const DamageRegion region = t.Compare(c.after(t));
    EXPECT_FALSE(region.IsWhole()) << c.change;
    EXPECT_EQ(region.Rects(), c.rects) << c.change;
    // Calling after again sets the same values, so this frame matches the one before.
    EXPECT_TRUE(t.Compare(c.after(t)).IsEmpty()) << c.change << ": the same frame again";
  }
}

TEST(MapDamage, SpritesInAnotherOrderDamageTheWholeTarget)
{
  Scene t;
  t.Compare(t.All());
  // Swapping two sprites damages everything, and the swapped order becomes the frame the next one
  // is compared with.
  EXPECT_TRUE(t.Compare({t.Sprite(1), t.Sprite(0), t.Sprite(2)}).IsWhole());
  EXPECT_TRUE(t.Compare({t.Sprite(1), t.Sprite(0), t.Sprite(2)}).IsEmpty());
  // A sprite repeated in place of another also counts as a change of order.
  EXPECT_TRUE(t.Compare({t.Sprite(1), t.Sprite(1), t.Sprite(2)}).IsWhole()) << "one drawn twice";
}
