// Screen41, the statistics: the value axis's steps and bases, its guard against values it cannot
// show, the week axis across a year change, and the five diagrams of a game with some weeks of
// history, run by the game state over a headless game.
#include "game/screens/screen41.h"

#include "framework/core/factory.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/statistic.h"
#include "game/gui/diagramwindow.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

using TestSupport::GameShell;

namespace
{
// The class shares its name with the string id of its title.
using StatisticsScreen = class Screen41;

CEGUI::String Large(int value)
{
  return (UiUtil::FontTag("DefaultLarge") + F::String::FromFormat("%d", value)).AsCeguiString();
}

TEST(Screen41Axis, StepsAndBasesCentreTheDataAndStartAtZeroWithoutNegatives)
{
  const struct
  {
    float min, max, unit;
    int step, base;
  } cases[] = {
    {0.0f, 0.0f, 1000.0f, 1, 0},            // all zero: labels 0 .. 20 thousand
    {2000.0f, 40000.0f, 1000.0f, 3, 0},     // 38 / 3 < 18 <= 38 / 2; base -15 raised to 0
    {-30000.0f, 10000.0f, 1000.0f, 3, -42}, // a negative account: negative thousands
    {0.0f, 17.0f, 1.0f, 1, 0},
    {0.0f, 18.0f, 1.0f, 2, 0},              // 18 / 1 is not below 18
    {100.0f, 110.0f, 1.0f, 1, 94},          // ten counts centred: 94 .. 114
    {-5.0f, -1.0f, 1.0f, 1, -14},
  };
  for (const auto& c : cases)
  {
    const StatisticsScreen::Axis axis = StatisticsScreen::ComputeAxis(c.min, c.max, c.unit);
    EXPECT_EQ(c.step, axis.step) << c.min << " .. " << c.max;
    EXPECT_EQ(c.base, axis.base) << c.min << " .. " << c.max;
    // The data lie within the labels.
    EXPECT_LE(static_cast<double>(axis.base) * c.unit, c.min);
    EXPECT_GE((axis.base + 20.0 * axis.step) * c.unit, c.max);
  }
}

TEST(Screen41Axis, ValuesItCannotShowGiveABoundedAxisAtOnce)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float huge = std::numeric_limits<float>::max();
  const struct
  {
    float min, max;
  } cases[] = {{nan, nan}, {0.0f, nan}, {0.0f, inf}, {-inf, inf}, {0.0f, huge}, {-huge, huge}, {-huge, 0.0f}};
  for (const auto& c : cases)
  {
    const StatisticsScreen::Axis axis = StatisticsScreen::ComputeAxis(c.min, c.max, 1000.0f);
    EXPECT_GE(axis.step, 1) << c.min << " .. " << c.max;
    // Every label is a whole number that an int holds.
    const double top = axis.base + 20.0 * axis.step;
    EXPECT_LE(top, std::numeric_limits<int>::max()) << c.min << " .. " << c.max;
    EXPECT_GE(static_cast<double>(axis.base), std::numeric_limits<int>::min()) << c.min << " .. " << c.max;
  }
}

TEST(Screen41Axis, TheLastWeekFollowsTheStatisticsWeekNumbers)
{
  const struct
  {
    int year, lastWeek;
  } cases[] = {{2013, 53}, {2015, 53}, {2016, 52}, {2017, 52}};
  for (const auto& c : cases)
    EXPECT_EQ(c.lastWeek, StatisticsScreen::LastWeekOfYear(c.year)) << c.year;
}

class Screen41Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Statistik", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    screen = static_cast<StatisticsScreen*>(game->Screens()[10].Get());
    ASSERT_EQ(F::String("Screen41"), screen->GetRtti()->GetName());
  }
  void TearDown() override
  {
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }

  /// Game days at the fastest speed, as the headless player runs them.
  void PlayDays(int days)
  {
    Game::Manager* manager = Game::Manager::Instance();
    {
      TramixDb::Transaction transaction;
      manager->GlobalsRow().SetInt(Attr::SpeedVeryFast, 35999);
    }
    manager->SetSpeed(Game::Manager::SpeedVeryFast);
    const F::DateTime target = manager->Now() + F::TimeSpan(days, 0, 0, 0);
    while (manager->Now() < target)
    {
      host.game->Host().frameTicks += F::TimeSpan::FromMilliseconds(100).Ticks();
      manager->Update();
    }
  }

  void Show() { game->SwitchScreen(game->Screens()[10], -1, F::Ptr<F::RefCounted>()); }
  void ClickTab(int tab)
  {
    CEGUI::Window* button = UiUtil::FindWindow(F::String::FromFormat("41_tab_btn_%d", tab));
    CEGUI::WindowEventArgs click(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  }
  DiagramWindow* Chart() const { return static_cast<DiagramWindow*>(GetDiagramWindow(screen)); }
  static CEGUI::String Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCeguiString(); }

  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  StatisticsScreen* screen = nullptr;
};

TEST_F(Screen41Test, TheWeekAxisShowsTheNewYearUnderItsFirstWeek)
{
  // 2013 ends with week 53 in the statistics' numbering: 50, 51, 52, 53, then 1 of 2014.
  screen->SetWeekAxis(2013, 50);
  EXPECT_EQ(Large(2013), screen->GetYearWindow(1)->getText());
  const int expected[] = {50, 51, 52, 53, 1, 2, 3};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(Large(expected[i]), screen->GetXValueWindow(i)->getText()) << i;
  EXPECT_EQ(Large(19), screen->GetXValueWindow(22)->getText());
  CEGUI::Window* year2 = screen->GetYearWindow(2);
  EXPECT_TRUE(year2->isVisible());
  EXPECT_EQ(Large(2014), year2->getText());
  EXPECT_EQ(screen->GetXValueWindow(4)->getXPosition(), year2->getXPosition());
  // A change after the last label: 30 .. 52 of 2016, no second year.
  screen->SetWeekAxis(2016, 30);
  EXPECT_EQ(Large(52), screen->GetXValueWindow(22)->getText());
  EXPECT_FALSE(year2->isVisible());
  // The change under the last label but one.
  screen->SetWeekAxis(2016, 32);
  EXPECT_EQ(Large(52), screen->GetXValueWindow(20)->getText());
  EXPECT_EQ(Large(1), screen->GetXValueWindow(21)->getText());
  EXPECT_TRUE(year2->isVisible());
}

// The chart draws for 904 x 520 and is shown at whatever size the screen area gives it; the
// labels around it stay at its lines at every screen size: each week under its point, the values
// left of the value axis beside their lines, the axis caption right of the plot and inside the
// screen.
TEST_F(Screen41Test, TheLabelsStayAtTheChartsLinesAtEverySize)
{
  const CEGUI::Sizef sizes[] = {{1024, 768}, {1920, 1080}, {1280, 800}};
  for (const CEGUI::Sizef& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.d_width << "x" << size.d_height);
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(size);
    ASSERT_TRUE(screen->OnLoad());
    auto rect = [](const CEGUI::Window* w) { return w->getUnclippedOuterRect().get(); };
    const CEGUI::Rectf chart = rect(Chart());
    const float kx = chart.getWidth() / 904.0f;
    const float ky = chart.getHeight() / 520.0f;
    for (int i = 0; i < 23; ++i)
    {
      const CEGUI::Rectf week = rect(screen->GetXValueWindow(i));
      EXPECT_NEAR(chart.left() + (82.0f + 36.375f * static_cast<float>(i)) * kx, (week.left() + week.right()) / 2, 1.0f)
        << "week " << i;
      EXPECT_GE(week.top(), chart.top() + 509.0f * ky - 1.0f) << "week " << i;
    }
    for (int i = 0; i < 21; ++i)
    {
      const CEGUI::Rectf value = rect(screen->GetYValueWindow(i));
      EXPECT_LE(value.right(), chart.left() + 82.0f * kx) << "value " << i;
      // Its text, bottom-aligned, stands just below its line 23 steps of the chart apart.
      EXPECT_NEAR(chart.top() + (508.0f - 23.0f * static_cast<float>(i)) * ky, value.bottom() - 10.0f * ky,
                  4.0f * ky + 1.0f)
        << "value " << i;
    }
    const CEGUI::Rectf caption = rect(screen->GetXAxisWindow());
    EXPECT_GE(caption.left(), chart.left() + 883.0f * kx);
    EXPECT_LE(caption.right(), rect(screen->GetXAxisWindow()->getParent()).right() + 0.5f);
    EXPECT_NEAR(rect(screen->GetXValueWindow(4)).left(), rect(screen->GetYearWindow(1)).left() + 4 * 36.375f * kx, 1.0f);
  }
}

// The plot reaches across the chart to the room its week caption needs at the right, whose text
// shows whole; the legend below spans the plot. The chart takes the shape the UI scaler gives the
// screen area at 1024 x 768, 1280 x 800 and 1920 x 1080 (wider than the text grows at 16:9).
TEST_F(Screen41Test, ThePlotReachesTheChartsRightSideButForItsCaption)
{
  const struct
  {
    float width, height, scaleX, scaleY;
  } sizes[] = {{1024, 768, 0.9477f, 0.9477f}, {1920, 1080, 1.5339f, 1.35f}, {1280, 800, 1, 1}};
  CEGUI::Window* area = Chart()->getParent();
  const CEGUI::URect drawn = area->getArea();
  CEGUI::Window* caption = screen->GetXAxisWindow();
  caption->setText(Text(StatsAxisXCompany));
  auto rect = [](const CEGUI::Window* w) { return w->getUnclippedOuterRect().get(); };
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(CEGUI::Sizef(size.width, size.height));
    area->setArea(CEGUI::URect(cegui_absdim(16 * size.scaleX), cegui_absdim(78 * size.scaleY),
                               cegui_absdim(1028 * size.scaleX), cegui_absdim(644 * size.scaleY)));
    ASSERT_TRUE(screen->OnLoad());
    // The look lays the plot's deep blue from 64 to 902 of the 904 the diagram draws for.
    const CEGUI::Rectf chart = rect(Chart());
    const float plotLeft = chart.left() + chart.getWidth() * 64.0f / 904.0f;
    const float plotRight = chart.left() + chart.getWidth() * 902.0f / 904.0f;
    const float text = caption->getFont()->getTextExtent(caption->getText());
    const float scale = size.height / 800.0f;
    EXPECT_GE(rect(caption).getWidth(), text) << "the caption shows whole";
    EXPECT_GE(rect(caption).left(), plotRight);
    EXPECT_LE(rect(area).right() - plotRight, text + 40.0f * scale) << "no more room than the caption needs";
    if (size.width == 1280)
      for (int n = 1; n <= 6; ++n)
      {
        const CEGUI::Rectf legend = rect(screen->GetColortextWindow(n));
        EXPECT_GE(legend.left(), plotLeft - 1.0f) << "legend " << n;
        EXPECT_LE(legend.right(), plotRight + 1.0f) << "legend " << n;
      }
  }
  area->setArea(drawn);
  ASSERT_TRUE(screen->OnLoad());
}

TEST_F(Screen41Test, TheMoneyAxisWritesThousandsFromTheBase)
{
  int base = -1;
  EXPECT_EQ(3, screen->SetMoneyAxis(2000.0f, 40000.0f, base));
  EXPECT_EQ(0, base);
  for (int i = 0; i <= 20; ++i)
    EXPECT_EQ(Large(3 * i), screen->GetYValueWindow(i)->getText()) << i;
  EXPECT_EQ(1, screen->SetCountAxis(100.0f, 110.0f, base));
  EXPECT_EQ(94, base);
  EXPECT_EQ(Large(114), screen->GetYValueWindow(20)->getText());
}

TEST_F(Screen41Test, EachTabDrawsItsSeriesWithinTheLabelsAndItsLegend)
{
  PlayDays(10 * 7);
  Show();
  ASSERT_TRUE(screen->IsActive());
  const int rows = screen->StatisticRows()->NumRows();
  EXPECT_GE(rows, 10);
  EXPECT_LE(rows, 23);
  const struct
  {
    int tab;
    int series;
    std::vector<int> boxes;
    const StringId* yCaption;
    const StringId* firstLegend;
  } cases[] = {
    {0, 5, {3, 4, 5}, &StatsAxisYCompany, &StatsCompanyAccount},
    {1, 5, {3, 4, 5}, &StatsAxisYJobs, &StatsJobsTotal},
    {2, 6, {4, 5, 6}, &StatsAxisYVehicles, &StatsVehiclesTotal},
    {3, 4, {4, 5}, &StatsAxisYStaff, &StatsStaffWork},
    {4, 3, {2, 4}, &StatsAxisYPrivate, &StatsPrivateAccount},
  };
  for (const auto& c : cases)
  {
    if (c.tab != screen->CurrentTab())
      ClickTab(c.tab);
    ASSERT_EQ(c.tab, screen->CurrentTab());
    DiagramWindow* chart = Chart();
    EXPECT_EQ(c.series, chart->BuiltSeries()) << "tab " << c.tab;
    EXPECT_EQ(rows, chart->BuiltPoints()) << "tab " << c.tab;
    // Scaled to label steps above the lowest label, the data lie within the 20 steps.
    for (int k = 0; k < c.series; ++k)
      for (int j = 0; j < rows; ++j)
      {
        EXPECT_GE(chart->values[k][j], -1e-3f) << "tab " << c.tab << " series " << k << " point " << j;
        EXPECT_LE(chart->values[k][j], 20.001f) << "tab " << c.tab << " series " << k << " point " << j;
      }
    for (int n = 1; n <= 6; ++n)
    {
      const bool shown = std::find(c.boxes.begin(), c.boxes.end(), n) != c.boxes.end();
      EXPECT_EQ(shown, screen->GetColorWindow(n)->isVisible()) << "tab " << c.tab << " box " << n;
    }
    // Series 0 is at place 1, series 1 at place 4; a place without a series is empty.
    EXPECT_EQ(Text(*c.firstLegend), screen->GetColortextWindow(1)->getText());
    const int places[] = {1, 4, 2, 5, 3, 6};
    for (int k = c.series; k < 6; ++k)
      EXPECT_EQ("", screen->GetColortextWindow(places[k])->getText()) << "tab " << c.tab << " place " << places[k];
    EXPECT_EQ(Text(*c.yCaption), screen->GetYAxisWindow()->getText());
    EXPECT_EQ(Text(StatsAxisXCompany), screen->GetXAxisWindow()->getText());
  }
  // The first week label is the first row's week.
  const Game::Statistic& week = Game::Manager::Instance()->GetCompany().CurrentStatistic(Game::Statistic::Week);
  EXPECT_EQ(Large(week.FirstRowWeek()), screen->GetXValueWindow(0)->getText());
  EXPECT_EQ(Large(week.FirstRowYear()), screen->GetYearWindow(1)->getText());
  game->SwitchScreen(game->Screens()[0], -1, F::Ptr<F::RefCounted>());
  EXPECT_FALSE(screen->StatisticRows().IsValid()) << "leaving the screen drops the rows";
}

TEST_F(Screen41Test, ValuesThatAreNotFiniteLeaveTheirSeriesOutAndTheAxisToTheOthers)
{
  PlayDays(3 * 7);
  // A savegame may hold infinite amounts (the database keeps them); opposite ones summed into a
  // series give a value that is not a number.
  const float inf = std::numeric_limits<float>::infinity();
  {
    // The first of the weeks the diagrams show.
    const F::DateTime current = Game::Manager::Instance()->GetCompany().CurrentStatistic(Game::Statistic::Week).Date();
    const F::TimeSpan span(Game::Statistic::SeriesWeeks * 7, 0, 0, 0);
    F::Ptr<F::Db::Dataset> rows;
    TramixDb::Instance()->QueryStatistic(Game::Statistic::Week, current + (-span), span, rows);
    ASSERT_GT(rows->Values()->NumRows(), 0);
    TramixDb::Transaction transaction;
    Game::Statistic week(rows, 0);
    week.SetFloat(F::Attr::AttrId(Attr::JobRevenues), inf);
    week.SetFloat(F::Attr::AttrId(Attr::VehicleDisposal), -inf);
    week.SetFloat(F::Attr::AttrId(Attr::WageCosts), inf);
    week.Commit();
  }
  Show();
  ASSERT_EQ(0, screen->CurrentTab());
  DiagramWindow* chart = Chart();
  EXPECT_EQ(5, chart->BuiltSeries());
  EXPECT_TRUE(chart->SeriesDrawn(0)) << "the account";
  EXPECT_FALSE(chart->SeriesDrawn(1)) << "the revenues, not a number";
  EXPECT_FALSE(chart->SeriesDrawn(2)) << "the staff costs, infinite";
  const std::string tag = UiUtil::FontTag("DefaultLarge").AsCharPtr();
  const int top = std::stoi(std::string(screen->GetYValueWindow(20)->getText().c_str()).substr(tag.size()));
  EXPECT_LT(top, 1000) << "the axis is that of the finite values, in thousands";
}
} // namespace
