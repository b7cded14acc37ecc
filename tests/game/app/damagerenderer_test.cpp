#include "game/app/damagerenderer.h"

#include "support/pixelrect.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>
#include <irrlicht.h>

#include <memory>
#include <vector>

namespace
{
/// The renderer on the engine's null driver: buffers are recorded and compared, nothing is drawn.
/// The renderer moves geometry half a pixel up and left for OpenGL's texel centres, so a quad from
/// 10 to 20 damages the pixels 8 to 21 (rounded outwards and widened by one).
class DamageRendererTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (CEGUI::Logger::getSingletonPtr() == nullptr)
      this->logger = std::make_unique<CEGUI::DefaultLogger>();
    this->device = irr::createDevice(irr::video::EDT_NULL, irr::core::dimension2du(200, 100));
    ASSERT_NE(nullptr, this->device);
    this->renderer = std::make_unique<DamageRenderer>(*this->device);
  }
  void TearDown() override
  {
    this->renderer.reset();
    if (this->device != nullptr)
      this->device->drop();
  }

  /// A buffer with one quad, clipped to the window.
  CEGUI::GeometryBuffer& Quad(float left, float top, float right, float bottom)
  {
    CEGUI::GeometryBuffer& buffer = this->renderer->createGeometryBuffer();
    buffer.setClippingRegion(CEGUI::Rectf(0, 0, 200, 100));
    SetQuad(buffer, left, top, right, bottom);
    return buffer;
  }
  static void SetQuad(CEGUI::GeometryBuffer& buffer, float left, float top, float right, float bottom)
  {
    buffer.reset();
    CEGUI::Vertex v[6];
    const float x[6] = {left, right, left, right, right, left}, y[6] = {top, top, bottom, top, bottom, bottom};
    for (int i = 0; i < 6; ++i)
      v[i].position = CEGUI::Vector3f(x[i], y[i], 0.0f);
    buffer.appendGeometry(v, 6);
  }

  /// Records a frame that draws the buffers in this order; its damage.
  std::vector<PixelRect> Frame(const std::vector<CEGUI::GeometryBuffer*>& drawn)
  {
    const DamageRegion& damage = this->renderer->Record([&] {
      for (CEGUI::GeometryBuffer* buffer : drawn)
        buffer->draw();
    });
    return damage.Rects();
  }

  static const std::vector<PixelRect> Whole;
  static const std::vector<PixelRect> None;
  std::unique_ptr<CEGUI::DefaultLogger> logger;
  irr::IrrlichtDevice* device = nullptr;
  std::unique_ptr<DamageRenderer> renderer;
};

const std::vector<PixelRect> DamageRendererTest::Whole{{0, 0, 200, 100}};
const std::vector<PixelRect> DamageRendererTest::None{};

TEST_F(DamageRendererTest, AnUnchangedFrameHasNoDamageAChangedBufferDamagesItsAreaBeforeAndAfter)
{
  CEGUI::GeometryBuffer& back = this->Quad(0, 0, 200, 100);
  CEGUI::GeometryBuffer& icon = this->Quad(10, 10, 20, 20);
  CEGUI::GeometryBuffer& label = this->Quad(150, 80, 190, 90);
  EXPECT_EQ(Whole, this->Frame({&back, &icon, &label})); // nothing kept from before
  EXPECT_EQ(None, this->Frame({&back, &icon, &label}));

  icon.setTranslation(CEGUI::Vector3f(30, 0, 0)); // moved
  EXPECT_EQ((std::vector<PixelRect>{{8, 8, 21, 21}, {38, 8, 51, 21}}), this->Frame({&back, &icon, &label}));
  EXPECT_EQ(None, this->Frame({&back, &icon, &label}));

  SetQuad(label, 150, 80, 160, 90); // new geometry, smaller
  EXPECT_EQ((std::vector<PixelRect>{{148, 78, 191, 91}}), this->Frame({&back, &icon, &label}));

  label.setClippingRegion(CEGUI::Rectf(150, 80, 155, 85)); // clipped to a corner
  EXPECT_EQ((std::vector<PixelRect>{{148, 78, 161, 91}}), this->Frame({&back, &icon, &label}));
  SetQuad(label, 100, 50, 160, 90); // only the clipped part shows
  EXPECT_EQ((std::vector<PixelRect>{{149, 79, 156, 86}}), this->Frame({&back, &icon, &label}));
}

TEST_F(DamageRendererTest, AreasAWindowDrewIntoItsTextureAreAddedToTheDamage)
{
  CEGUI::GeometryBuffer& back = this->Quad(0, 0, 200, 100);
  CEGUI::GeometryBuffer& map = this->Quad(20, 10, 180, 90);
  this->Frame({&back, &map});
  const auto frame = [&](const std::vector<CEGUI::Rectf>& changed) {
    return this->renderer->Record([&] { back.draw(), map.draw(); }, changed).Rects();
  };
  EXPECT_EQ(None, frame({}));
  EXPECT_EQ((std::vector<PixelRect>{{29, 19, 41, 31}, {99, 49, 111, 56}}),
            frame({{30, 20, 40, 30}, {100, 50, 110, 55}}));
  EXPECT_EQ(None, frame({})) << "nothing of it is kept for the next frame";
  map.setTranslation(CEGUI::Vector3f(1, 0, 0));
  EXPECT_EQ((std::vector<PixelRect>{{18, 8, 182, 91}}), frame({{30, 20, 40, 30}})) << "inside a moved buffer's damage";
}

TEST_F(DamageRendererTest, BuffersThatComeGoOrAreDestroyedDamageTheirArea)
{
  CEGUI::GeometryBuffer& back = this->Quad(0, 0, 200, 100);
  CEGUI::GeometryBuffer& icon = this->Quad(10, 10, 20, 20);
  CEGUI::GeometryBuffer& tip = this->Quad(100, 40, 120, 50);
  this->Frame({&back, &icon});
  EXPECT_EQ((std::vector<PixelRect>{{98, 38, 121, 51}}), this->Frame({&back, &icon, &tip})); // shown
  EXPECT_EQ((std::vector<PixelRect>{{8, 8, 21, 21}}), this->Frame({&back, &tip}));          // hidden
  this->renderer->destroyGeometryBuffer(tip);
  EXPECT_EQ((std::vector<PixelRect>{{98, 38, 121, 51}}), this->Frame({&back})); // destroyed
  EXPECT_EQ(None, this->Frame({&back}));
}

// Where a playing clip, opaque, covers a damaged rectangle, only it and what lies over it are drawn
// there again; the rest of the rectangle is cleared and drawn whole. The clip's area, 19.5 to 119.5
// across after the half pixel, surely colours the pixels 21 to 118.
TEST_F(DamageRendererTest, WhereAnOpaqueBufferCoversTheDamageOnlyItAndWhatLiesOverItAreDrawn)
{
  using Pass = DamageRenderer::Pass;
  CEGUI::GeometryBuffer& back = this->Quad(0, 0, 200, 100);
  CEGUI::GeometryBuffer& clip = this->Quad(20, 20, 120, 80);
  CEGUI::GeometryBuffer& label = this->Quad(100, 30, 140, 40);
  const auto record = [&](const std::vector<const CEGUI::GeometryBuffer*>& opaque) {
    this->renderer->Record([&] { back.draw(), clip.draw(), label.draw(); }, {}, opaque);
  };
  record({&clip});
  const struct
  {
    const char* what;
    PixelRect rect;
    std::vector<Pass> passes;
  } cases[] = {
    {"inside the clip", {30, 50, 60, 70}, {{{30, 50, 60, 70}, 1, false}}},
    {"under the label too", {90, 25, 110, 45}, {{{90, 25, 110, 45}, 1, false}}},
    {"over the clip's left edge", {10, 50, 60, 70}, {{{10, 50, 21, 70}, 0, true}, {{21, 50, 60, 70}, 1, false}}},
    {"around the clip's corner",
     {110, 10, 130, 30},
     {{{110, 10, 130, 21}, 0, true}, {{118, 21, 130, 30}, 0, true}, {{110, 21, 118, 30}, 1, false}}},
    {"beside it", {150, 50, 190, 70}, {{{150, 50, 190, 70}, 0, true}}},
  };
  for (const auto& c : cases)
  {
    const std::vector<Pass> passes = this->renderer->Passes(c.rect);
    ASSERT_EQ(c.passes.size(), passes.size()) << c.what;
    for (std::size_t i = 0; i < passes.size(); ++i)
    {
      EXPECT_EQ(c.passes[i].rect, passes[i].rect) << c.what << ", pass " << i;
      EXPECT_EQ(c.passes[i].first, passes[i].first) << c.what << ", pass " << i;
      EXPECT_EQ(c.passes[i].clear, passes[i].clear) << c.what << ", pass " << i;
    }
  }
  record({});
  const std::vector<Pass> whole{{{30, 50, 60, 70}, 0, true}};
  EXPECT_TRUE(whole == this->renderer->Passes({30, 50, 60, 70})) << "a frame that names no buffer opaque";
}

TEST_F(DamageRendererTest, WhatCannotBeBoundedDamagesTheWholeWindow)
{
  CEGUI::GeometryBuffer& back = this->Quad(0, 0, 200, 100);
  CEGUI::GeometryBuffer& a = this->Quad(10, 10, 50, 50);
  CEGUI::GeometryBuffer& b = this->Quad(30, 30, 70, 70);
  this->Frame({&back, &a, &b});
  EXPECT_EQ(Whole, this->Frame({&back, &b, &a})) << "the order of two buffers changed";
  EXPECT_EQ(None, this->Frame({&back, &b, &a}));
  EXPECT_EQ(Whole, this->Frame({&back, &b, &a, &b})) << "a buffer drawn twice";
  this->Frame({&back, &b, &a});

  a.setRotation(CEGUI::Quaternion::eulerAnglesDegrees(0, 0, 30));
  EXPECT_EQ(Whole, this->Frame({&back, &b, &a})) << "a rotated buffer";
  EXPECT_EQ(None, this->Frame({&back, &b, &a})) << "unchanged, it damages nothing";
  a.setRotation(CEGUI::Quaternion::IDENTITY);
  this->Frame({&back, &b, &a});

  // Changed while the frame is recorded but after it was drawn: drawn as it is now, which is not
  // what was recorded.
  const DamageRegion& damage = this->renderer->Record([&] {
    back.draw();
    b.draw();
    a.draw();
    b.setTranslation(CEGUI::Vector3f(1, 0, 0));
  });
  EXPECT_TRUE(damage.IsWhole());

  this->renderer->ForgetFrame();
  EXPECT_EQ(Whole, this->Frame({&back, &b, &a})) << "the window's picture was not kept";
}
} // namespace
