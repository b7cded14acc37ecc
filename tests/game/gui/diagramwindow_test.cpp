// The diagram: curve geometry, the draw-order rotation on an injected clock, impossible series,
// and the texture target shared by all diagram windows.
#include "game/gui/diagramwindow.h"

#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

class DiagramTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "diagram_root");
    GuiEnvironment::Context().setRootWindow(root);
    diagram = Create("chart");
    diagram->SetClock([this] { return now; });
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  /// A diagram as a layout builds it.
  DiagramWindow* Create(const char* name)
  {
    auto* window = static_cast<DiagramWindow*>(CEGUI::WindowManager::getSingleton().createWindow("TramixLook/DiagramWindow", name));
    window->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(900), cegui_absdim(520)));
    root->addChild(window);
    window->endInitialisation();
    return window;
  }
  void Destroy(DiagramWindow* window)
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  void Fill(int series, std::vector<float> points)
  {
    diagram->seriesCount = series;
    diagram->pointCount = static_cast<int>(points.size());
    for (int s = 0; s < series; ++s)
      for (size_t j = 0; j < points.size(); ++j)
        diagram->values[s][j] = points[j];
    diagram->BuildCurves();
  }
  const irr::core::vector3df& Upper(int s, int j) const { return diagram->Vertex(s, j).Pos; }
  const irr::core::vector3df& Lower(int s, int j) const { return diagram->Vertex(s, 23 + j).Pos; }
  CEGUI::Window* root = nullptr;
  DiagramWindow* diagram = nullptr;
  F::DateTime now = F::DateTime(2013, 5, 6, 8, 0, 0);
};

TEST_F(DiagramTest, CurvesAreSixPixelsThickAboveTheZeroLineWithVerticalEnds)
{
  Fill(2, {0.0f, 1.0f});
  // Value 0 lies at 505 (not 508), value 1 at 485; the ends are cut vertically.
  for (int s = 0; s < 2; ++s)
  {
    EXPECT_FLOAT_EQ(82.0f, Upper(s, 0).X);
    EXPECT_FLOAT_EQ(82.0f, Lower(s, 0).X);
    EXPECT_FLOAT_EQ(118.375f, Upper(s, 1).X);
    EXPECT_FLOAT_EQ(118.375f, Lower(s, 1).X);
    EXPECT_FLOAT_EQ(505.0f, (Upper(s, 0).Y + Lower(s, 0).Y) / 2);
    EXPECT_FLOAT_EQ(485.0f, (Upper(s, 1).Y + Lower(s, 1).Y) / 2);
    EXPECT_LT(Upper(s, 0).Y, Lower(s, 0).Y) << "the upper edge lies above";
  }
  // Perpendicular to the segment the curve is 6 pixels thick: the vertical cut is longer.
  const float dx = 36.375f;
  const float dy = -20.0f;
  const float cut = Lower(0, 0).Y - Upper(0, 0).Y;
  EXPECT_NEAR(6.0f, cut * dx / std::sqrt(dx * dx + dy * dy), 1e-4f);

  struct Case
  {
    std::vector<float> values;
    int point;
    float upperY, lowerY;
  };
  const Case cases[] = {
    {{2.0f, 2.0f, 2.0f}, 1, 459.0f, 465.0f},   // flat: 3 above and below 462
    // Zero lies on 505, but the direction is measured to 508: a slight tilt.
    {{0.0f, 0.0f, 0.0f}, 1, 502.01015f, 507.98985f},
  };
  for (const Case& c : cases)
  {
    Fill(1, c.values);
    EXPECT_NEAR(c.upperY, Upper(0, c.point).Y, 1e-3f) << c.values.size();
    EXPECT_NEAR(c.lowerY, Lower(0, c.point).Y, 1e-3f) << c.values.size();
  }
}

// A company's first week has one point per series: each is a marker the player sees, a square of
// twice the curves' thickness centred on the point, its foot no lower than the zero line.
TEST_F(DiagramTest, ASinglePointIsAMarkerCentredOnIt)
{
  struct Case
  {
    float value;
    float top, bottom;
  };
  const Case cases[] = {
    {10.0f, 272.0f, 284.0f}, // y = 508 - 230
    {1.0f, 479.0f, 491.0f},
    {0.0f, 496.0f, 508.0f},  // would reach below the zero line
    {-4.0f, 496.0f, 508.0f},
  };
  for (const Case& c : cases)
  {
    Fill(2, {c.value});
    for (int s = 0; s < 2; ++s)
    {
      EXPECT_FLOAT_EQ(76.0f, Upper(s, 0).X) << c.value;
      EXPECT_FLOAT_EQ(88.0f, Upper(s, 1).X) << c.value;
      EXPECT_FLOAT_EQ(76.0f, Lower(s, 0).X) << c.value;
      EXPECT_FLOAT_EQ(88.0f, Lower(s, 1).X) << c.value;
      EXPECT_FLOAT_EQ(c.top, Upper(s, 0).Y) << c.value;
      EXPECT_FLOAT_EQ(c.top, Upper(s, 1).Y) << c.value;
      EXPECT_FLOAT_EQ(c.bottom, Lower(s, 0).Y) << c.value;
      EXPECT_FLOAT_EQ(c.bottom, Lower(s, 1).Y) << c.value;
      EXPECT_TRUE(diagram->SeriesDrawn(s));
    }
    EXPECT_EQ(1, diagram->BuiltPoints());
  }
}

TEST_F(DiagramTest, TheSeriesOnTopChangesEveryTwoSecondsAndWrapsAtTheMinute)
{
  now = F::DateTime(2013, 5, 6, 8, 0, 0);
  EXPECT_FALSE(diagram->WantsFrame()) << "nothing built yet";
  Fill(4, {1.0f, 2.0f});
  EXPECT_TRUE(diagram->IsDirty());
  EXPECT_TRUE(diagram->WantsFrame()) << "new curves are drawn in the next frame";
  struct Case
  {
    int second;
    int rotation;
    int onTop;
  };
  const Case cases[] = {
    {0, 0, 0}, {1, 0, 0}, {2, 1, 3}, {4, 2, 2}, {6, 3, 1}, {8, 0, 0}, {57, 0, 0}, {58, 1, 3},
    {60, 0, 0}, // 08:01:00, slot 0 after slot 29
  };
  for (const Case& c : cases)
  {
    now = F::DateTime(2013, 5, 6, 8, c.second / 60, c.second % 60);
    diagram->Update();
    EXPECT_EQ(c.rotation, diagram->Rotation()) << c.second;
    EXPECT_EQ(c.onTop, diagram->SeriesDrawnAt(3)) << c.second;
  }
  diagram->setVisible(false);
  now = F::DateTime(2013, 5, 6, 8, 1, 2);
  diagram->Update();
  EXPECT_EQ(0, diagram->Rotation()) << "a hidden diagram keeps its order";
  EXPECT_FALSE(diagram->WantsFrame()) << "and asks for no frames";
}

TEST_F(DiagramTest, ImpossibleSeriesDrawNothingOfWhatCannotBeShown)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case
  {
    int series;
    int points;
    float bad;
    int builtSeries;
    std::vector<bool> drawn;
  };
  const Case cases[] = {
    {7, 5, 1.0f, 0, {false, false, false, false, false, false}},  // more series than the diagram has
    {3, 24, 1.0f, 0, {false, false, false, false, false, false}}, // more points than it has
    {0, 5, 1.0f, 0, {false, false, false, false, false, false}},  // no series: no rotation by zero
    {-1, 5, 1.0f, 0, {false, false, false, false, false, false}},
    {3, 0, 1.0f, 3, {false, false, false, false, false, false}},  // empty series
    {3, 5, nan, 3, {true, false, true, false, false, false}},     // series 1 holds the bad value
    {3, 5, inf, 3, {true, false, true, false, false, false}},
    {3, 5, -inf, 3, {true, false, true, false, false, false}},
    {3, 5, 1e30f, 3, {true, true, true, false, false, false}},    // huge but finite: drawn, off the chart
  };
  for (const Case& c : cases)
  {
    for (auto& series : diagram->values)
      for (float& v : series)
        v = 1.0f;
    diagram->values[1][2] = c.bad;
    diagram->seriesCount = c.series;
    diagram->pointCount = c.points;
    diagram->BuildCurves();
    EXPECT_EQ(c.builtSeries, diagram->BuiltSeries()) << c.series << "x" << c.points;
    for (int s = 0; s < DiagramWindow::MaxSeries; ++s)
      EXPECT_EQ(c.drawn[static_cast<size_t>(s)], diagram->SeriesDrawn(s)) << c.series << "x" << c.points << " #" << s;
    for (int s = 0; s < DiagramWindow::MaxSeries; ++s)
      for (int v = 0; v < 46; ++v)
        EXPECT_TRUE(std::isfinite(diagram->Vertex(s, v).Pos.X) && std::isfinite(diagram->Vertex(s, v).Pos.Y));
    diagram->Update();
    diagram->RenderToTarget();
  }
}

TEST_F(DiagramTest, AllDiagramsShareOneTargetUntilTheLastIsGone)
{
  const CEGUI::TextureTarget* target = DiagramWindow::SharedTarget();
  ASSERT_NE(nullptr, target);
  EXPECT_EQ(CEGUI::Sizef(1024, 1024), target->getArea().getSize());
  EXPECT_EQ(CEGUI::Sizef(900, 520), CEGUI::PropertyHelper<CEGUI::Image*>::fromString(diagram->getProperty("Image"))
                                        ->getRenderedSize());
  DiagramWindow* second = Create("second");
  EXPECT_EQ(target, DiagramWindow::SharedTarget());
  // The first ends before the second: a newer window must not take an image name still in use.
  Destroy(diagram);
  DiagramWindow* third = Create("third");
  EXPECT_NE(second->getProperty("Image"), third->getProperty("Image"));
  EXPECT_EQ(target, DiagramWindow::SharedTarget());
  EXPECT_TRUE(CEGUI::ImageManager::getSingleton().isDefined(second->getProperty("Image")));
  Destroy(second);
  Destroy(third);
  EXPECT_EQ(0, DiagramWindow::InstanceCount());
  EXPECT_EQ(nullptr, DiagramWindow::SharedTarget());
  diagram = Create("again");
  EXPECT_NE(nullptr, DiagramWindow::SharedTarget()) << "a new diagram starts afresh";
}
} // namespace
