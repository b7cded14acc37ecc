// The sprite pools of the map without an engine device: labels' fades and cells, icons' pages;
// which sprites a damaged rectangle draws again, on the engine's null driver.
#include "game/gui/mapwindow/mapsprites.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapvehicleicon.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/// A pool of labels for the cities, released with the fixture.
class LabelPool
{
public:
  // The labels made with new are not kept here; operator[] finds them again through
  // MapTextItem::All in creation order, so label n stands for city n at x 100·n, y 50.
  explicit LabelPool(int cities)
  {
    MapTextItem::Setup(nullptr, cities);
    for (int n = 0; n < cities; ++n)
      new MapTextItem(100.0f * n, 50.0f, n, {}, 1);
  }
  // Frees every label and what Setup prepared, so the next test's pool starts empty.
  ~LabelPool()
  {
    MapTextItem::DeleteAll();
    MapTextItem::ReleaseAll();
  }
  MapTextItem* operator[](int n) const { return MapTextItem::All()[static_cast<size_t>(n)]; }
};

// The fade is read from the first vertex's colour alone.
int Alpha(const MapTextItem* label) { return static_cast<int>(label->Quad()[0].Color.getAlpha()); }
} // namespace

TEST(MapTextItem, FadeInTakes400MillisecondsAndEndsShown)
{
  LabelPool labels(2);
  MapTextItem* label = labels[0];
  label->FadeIn(1000.0f);
  struct Step
  {
    float now;
    int alpha;
    int state;
  };
  // A fade-in of 400 ms from 1000: at 1100 the alpha is 100/400 of 255, 63.75, cut to 63; at 1399
  // it is 254.36, cut to 254; at 1400 the label is shown with 255.
  for (const Step& step : {Step{1000.0f, 0, MapTextItem::LabelFadingIn}, Step{1100.0f, 63, MapTextItem::LabelFadingIn},
                           Step{1399.0f, 254, MapTextItem::LabelFadingIn}, Step{1400.0f, 255, MapTextItem::LabelShown}})
  {
    MapTextItem::UpdateFades(step.now);
    EXPECT_EQ(Alpha(label), step.alpha) << step.now;
    EXPECT_EQ(label->state, step.state) << step.now;
  }
  // A finished fade clears its start to -1.
  EXPECT_EQ(label->fadeStart, -1.0f);
  label->FadeOut(2000.0f);
  MapTextItem::UpdateFades(2100.0f);
  // A fade-out from 2000 at 2100 leaves 255 − 63.75 = 191.25, cut to 191; 400 ms after its start
  // the label is hidden.
  EXPECT_EQ(Alpha(label), 191);
  MapTextItem::UpdateFades(2400.0f);
  EXPECT_EQ(label->state, MapTextItem::LabelHidden);
  EXPECT_EQ(labels[1]->state, MapTextItem::LabelHidden) << "others untouched";
}

TEST(MapTextItem, FadesStartOnlyFromTheirRestingState)
{
  LabelPool labels(1);
  MapTextItem* label = labels[0];
  // A hidden label cannot fade out, and a second FadeIn while one runs keeps the first start.
  label->FadeOut(0.0f);
  EXPECT_EQ(label->state, MapTextItem::LabelHidden);
  label->FadeIn(0.0f);
  label->FadeIn(200.0f);
  EXPECT_EQ(label->fadeStart, 0.0f) << "a running fade is left alone";
  label->Hide();
  EXPECT_EQ(label->state, MapTextItem::LabelHidden);
}

TEST(MapTextItem, LabelsSitBelowTheirCityInCellsOfThirtyTwoPerPage)
{
  LabelPool labels(40);
  // The city stands at y 50, so the label is at 50 + 12.
  EXPECT_EQ(labels[3]->Y(), 62.0f) << "12 map pixels below the city";
  struct Case
  {
    int label;
    float u0, v0, v1;
  };
  // Column (n >> 4) & 1 of 256 pixels, row n & 15 of 32, the text's 18 rows of a 512 page.
  for (const Case& c : {Case{0, 0.0f, 0.0f, 18.0f / 512}, Case{17, 0.5f, 32.0f / 512, 50.0f / 512},
                        Case{31, 0.5f, 480.0f / 512, 498.0f / 512}, Case{32, 0.0f, 0.0f, 18.0f / 512}})
  {
    // For label 17, column (17 >> 4) & 1 = 1 gives u 0.5 and row 17 & 15 = 1 gives v 32/512 to
    // 50/512; label 32 is back in column 0, row 0, the first cell of the next page.
    const irr::video::S3DVertex* quad = labels[c.label]->Quad();
    EXPECT_FLOAT_EQ(quad[0].TCoords.X, c.u0) << c.label;
    EXPECT_FLOAT_EQ(quad[3].TCoords.X, c.u0 + 0.5f) << c.label;
    EXPECT_FLOAT_EQ(quad[0].TCoords.Y, c.v0) << c.label;
    EXPECT_FLOAT_EQ(quad[3].TCoords.Y, c.v1) << c.label;
  }
  // The quad is 256 by 18 and centred on the point: 300 ± 128 and 200 ± 9.
  MapTextItem::SetPosition(labels[5], 300.0f, 200.0f);
  EXPECT_EQ(labels[5]->Quad()[0].Pos, irr::core::vector3df(172.0f, 191.0f, 0.0f));
  EXPECT_EQ(labels[5]->Quad()[3].Pos, irr::core::vector3df(428.0f, 209.0f, 0.0f));
}

TEST(MapVehicleIcon, TheThirtyThirdIconOpensAnOpaquePage)
{
  MapVehicleIcon::Setup(nullptr, nullptr, "");
  std::vector<MapVehicleIcon*> icons;
  for (int n = 0; n < 32; ++n)
    icons.push_back(MapVehicleIcon::Acquire());
  EXPECT_EQ(MapVehicleIcon::NumPages(), 1);
  EXPECT_EQ(icons.front()->slot, 31) << "the highest slot first";
  EXPECT_EQ(icons.front()->Quad()[0].Color.color, MapVehicleIcon::FirstPageColour);
  MapVehicleIcon* extra = MapVehicleIcon::Acquire();
  EXPECT_EQ(MapVehicleIcon::NumPages(), 2);
  EXPECT_EQ(extra->slot, 63);
  EXPECT_EQ(extra->Quad()[0].Color.color, MapVehicleIcon::LaterPageColour);
  // Slot 63 is the page's last cell: column 3, row 7.
  EXPECT_FLOAT_EQ(extra->Quad()[0].TCoords.X, 384.0f / 512);
  EXPECT_FLOAT_EQ(extra->Quad()[3].TCoords.Y, 1.0f);
  // The sizes act as half extents: x 100 ± 64 and y 50 ± 32.
  MapVehicleIcon::SetQuad(extra, 100.0f, 50.0f, 64.0f, 32.0f);
  EXPECT_EQ(extra->Quad()[0].Pos, irr::core::vector3df(36.0f, 18.0f, 0.0f));
  EXPECT_EQ(extra->Quad()[3].Pos, irr::core::vector3df(164.0f, 82.0f, 0.0f));
  // Shutdown drops every page, so the count is back to zero.
  MapVehicleIcon::Shutdown();
  EXPECT_EQ(MapVehicleIcon::NumPages(), 0);
}

TEST(MapVehicleIcon, ReleasingAWaitingIconKeepsItFromBeingRendered)
{
  MapVehicleIcon::Setup(nullptr, nullptr, "");
  MapVehicleIcon* icon = MapVehicleIcon::Acquire();
  EXPECT_TRUE(MapVehicleIcon::IsWaiting(icon));
  MapVehicleIcon::Release(icon);
  EXPECT_FALSE(MapVehicleIcon::IsWaiting(icon));
  EXPECT_FALSE(MapVehicleIcon::IsActive(icon));
  // The released icon is the one handed out by the next Acquire.
  EXPECT_EQ(MapVehicleIcon::Acquire(), icon) << "back on the free list";
  MapVehicleIcon::Shutdown();
}

TEST(MapSprites, ADamagedRectangleDrawsAgainTheSpritesThatReachIntoIt)
{
  // The null driver draws nothing but still counts primitives, which is all this test reads.
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
  ASSERT_NE(nullptr, device);
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  irr::video::SMaterial material = MapSprites::SpriteMaterial(irr::video::EMFN_MODULATE_1X);
  irr::video::ITexture* page = driver->addTexture(irr::core::dimension2du(4, 4), "page");
  // Left of the rectangle from 20 to 30: ending half a pixel before it (the rasteriser may reach
  // into it), ending a pixel before it (it may not); then one inside.
  const float lefts[3][2] = {{9.5f, 19.5f}, {9.0f, 19.0f}, {22.0f, 28.0f}};
  irr::video::S3DVertex quads[3][4];
  std::vector<MapSprites::Sprite> sprites;
  for (int i = 0; i < 3; ++i)
  {
    MapSprites::InitQuad(quads[i], 0, 0, 1, 1, 0xFFFFFFFFu);
    MapSprites::MoveQuad(quads[i], lefts[i][0], 22.0f, lefts[i][1], 28.0f);
    sprites.push_back({&material, page, quads[i]});
  }
  const auto drawn = [&](const PixelRect* clip) {
    driver->beginScene(false, false);
    MapSprites::DrawSprites(driver, sprites, clip);
    driver->endScene();
    // Each sprite is a quad of two triangles, so half the primitive count is the number of sprites
    // drawn.
    return driver->getPrimitiveCountDrawn(0) / 2;
  };
  const PixelRect damaged{20, 20, 30, 30};
  EXPECT_EQ(3u, drawn(nullptr));
  // The sprite ending at 19.5 is drawn again and the one ending at 19.0 is not; the one inside is
  // drawn, which gives 2.
  EXPECT_EQ(2u, drawn(&damaged));
  device->drop();
}
