// The calendar: its square centred cells, months with caption and headers, selection by click
// and by date, and its image layers.
#include "game/gui/calendar.h"

#include "game/gui/uiscaler.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

// The cast picks CEGUI::String's UTF-8 constructor, so expected captions such as "Februar / März"
// are decoded into characters before they are compared with the label's text.
CEGUI::String Utf8(const char* text) { return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text)); }

// The expected values fit cell = min(width / 7, height / 5) + 1 and a grid of 7 * (cell - 1) + 1
// by 5 * (cell - 1) + 1 pixels. For example, 400 x 250 gives cell 51 and a 351 x 251 grid, which
// is centred at round((400 - 351) / 2) = 25 across and at 0 down.
TEST(Calendar, CellsAreSquareCentredAndShareTheirBorders)
{
  // One layout case: the calendar's size, then the expected cell edge and grid offset in pixels
  // relative to the calendar.
  struct Case
  {
    float width, height;
    float cell, left, top;
  };
  const Case cases[] = {
    {350, 250, 51, 0, 0},   // a grid of 351 x 251: one pixel beyond, the offset raised from -1 to 0
    {400, 250, 51, 25, 0},  // round(24.5) is 25
    {350, 400, 51, 0, 75},  // tall: centred vertically
    {700, 500, 101, 0, 0},
  };
  for (const Case& c : cases)
  {
    const Calendar::Geometry g = Calendar::LayoutFor(c.width, c.height);
    EXPECT_EQ(c.cell, g.cell) << c.width << "x" << c.height;
    EXPECT_EQ(c.left, g.left) << c.width << "x" << c.height;
    EXPECT_EQ(c.top, g.top) << c.width << "x" << c.height;
    // Neighbouring cells overlap by one pixel, so every step between columns is cell - 1 pixels,
    // which is where the 7 * (cell - 1) + 1 grid width comes from.
    EXPECT_EQ(g.CellArea(0, 1).left(), g.CellArea(0, 0).right() - 1) << "neighbours share a border line";
  }
}

// Builds a root holding the calendar "plan" and sibling labels named plan_month_year and
// plan_day_0 to plan_day_6. The tests read the month caption and the weekday headers back from
// these labels after SetMonth.
class CalendarTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.createWindow("DefaultWindow", "calendar_root");
    GuiEnvironment::Context().setRootWindow(root);
    // Clicks of the test follow at once: never a double click.
    GuiEnvironment::Context().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0.0f, 0.0f));
    calendar = static_cast<Calendar*>(windows.createWindow("TramixLook/Calendar", "plan"));
    root->addChild(calendar);
    CEGUI::Window* caption = windows.createWindow("TramixLook/Label", "plan_month_year");
    root->addChild(caption);
    for (int c = 0; c < Calendar::NumCols; ++c)
      root->addChild(windows.createWindow("TramixLook/Label", "plan_day_" + CEGUI::PropertyHelper<int>::toString(c)));
    // Each handler appends to `events` in firing order, so a test can check both which events
    // fired and their sequence, e.g. {"date", "selection"}.
    calendar->subscribeEvent(Calendar::EventDateChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                               events.push_back("date");
                               return true;
                             }));
    calendar->subscribeEvent(Calendar::EventSelectionChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                               events.push_back("selection");
                               return true;
                             }));
    // Every test starts at 400 x 250, where cells are 51 pixels wide and the grid begins 25 pixels
    // from the calendar's left edge.
    Resize(400, 250);
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    // cleanDeadPool deletes the windows that destroyWindow only queued, so no window from this
    // test lingers into the next.
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  /// The calendar at (100, 50) in that size, laid out as after the UI scaler's pass.
  void Resize(float width, float height)
  {
    calendar->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(50), cegui_absdim(100 + width),
                                   cegui_absdim(50 + height)));
    CEGUI::EventArgs args;
    // The layout test expects the cells to be placed after this global scaling event, so Resize
    // fires it on every call instead of relying on setArea alone.
    CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, args, UiScaler::EventNamespace);
  }
  CEGUI::String Text(const char* name) const { return root->getChild(name)->getText(); }
  // A cell's day number is read from its "Caption" property, not from its window text.
  CEGUI::String Day(int row, int col) const { return calendar->Cell(row, col)->getProperty("Caption"); }
  // Coordinates are relative to the calendar's corner at (100, 50). Down and up follow at once,
  // and the zero multi-click tolerance set in SetUp keeps repeated clicks single.
  void Click(float x, float y)
  {
    GuiEnvironment::Context().injectMousePosition(100 + x, 50 + y);
    GuiEnvironment::Context().injectMouseButtonDown(CEGUI::LeftButton);
    GuiEnvironment::Context().injectMouseButtonUp(CEGUI::LeftButton);
  }
  CEGUI::Window* root = nullptr;
  Calendar* calendar = nullptr;
  std::vector<std::string> events;
};

TEST_F(CalendarTest, TheScalersPassLaysOutTheCellsAndTheSelector)
{
  // At 400 x 250 the first cell spans 100 + 25 = 125 to 125 + 51 = 176, and row 0 sits at the top
  // edge, 50.
  const CEGUI::Rectf first = calendar->Cell(0, 0)->getUnclippedOuterRect().get();
  EXPECT_EQ(CEGUI::Rectf(125, 50, 176, 101), first);
  // Cell (4, 6) starts 6 * 50 and 4 * 50 pixels past the first, at (425, 250), because neighbours
  // share a border.
  EXPECT_EQ(CEGUI::Rectf(425, 250, 476, 301), calendar->Cell(4, 6)->getUnclippedOuterRect().get());
  // Before any selection the selector covers cell (0, 0).
  EXPECT_EQ(first, calendar->Selector()->getUnclippedOuterRect().get());
  Resize(350, 250);
  EXPECT_EQ(CEGUI::Rectf(100, 50, 151, 101), calendar->Cell(0, 0)->getUnclippedOuterRect().get())
      << "the same cells, placed again";
  // The cells plus the one selector: relaying out after the second Resize moves the existing
  // children instead of adding new ones.
  EXPECT_EQ(static_cast<size_t>(Calendar::NumRows * Calendar::NumCols + 1), calendar->getChildCount());
}

// The layout spreads the weekdays over sevenths of the calendar's width; the square cells leave
// a wide calendar's grid narrower (the occupancy plan's calendar at 1024 x 768, 1280 x 800 and
// 1920 x 1080). Each layout brings each weekday over its own column.
TEST_F(CalendarTest, EachWeekdayStandsOverItsColumnAtEverySize)
{
  const CEGUI::Sizef sizes[] = {{394, 284}, {416, 300}, {638, 405}};
  for (const CEGUI::Sizef& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.d_width << "x" << size.d_height);
    for (int c = 0; c < Calendar::NumCols; ++c)
    {
      // Headers are placed on equal sevenths of the width, as the layout file does, on the line
      // from y 26 to 50. The calendar must then move each header over its square cell.
      const float seventh = size.d_width / Calendar::NumCols;
      root->getChild("plan_day_" + CEGUI::PropertyHelper<int>::toString(c))
          ->setArea(CEGUI::URect(cegui_absdim(100 + c * seventh), cegui_absdim(26), cegui_absdim(100 + (c + 1) * seventh),
                                 cegui_absdim(50)));
    }
    Resize(size.d_width, size.d_height);
    const float left = calendar->Cell(0, 0)->getUnclippedOuterRect().get().left();
    const float right = calendar->Cell(0, Calendar::NumCols - 1)->getUnclippedOuterRect().get().right();
    for (int c = 0; c < Calendar::NumCols; ++c)
    {
      const CEGUI::Rectf cell = calendar->Cell(0, c)->getUnclippedOuterRect().get();
      const CEGUI::Rectf header =
          root->getChild("plan_day_" + CEGUI::PropertyHelper<int>::toString(c))->getUnclippedOuterRect().get();
      // Each header's centre must lie within half a pixel of its column's centre, and the header
      // must stay within the grid's left and right edges.
      EXPECT_NEAR((cell.left() + cell.right()) / 2, (header.left() + header.right()) / 2, 0.5f) << "column " << c;
      EXPECT_GE(header.left(), left - 0.5f) << "column " << c;
      EXPECT_LE(header.right(), right + 0.5f) << "column " << c;
      EXPECT_EQ(26.0f, header.top()) << "the weekdays keep their line";
    }
  }
}

TEST_F(CalendarTest, AMonthShowsItsCaptionHeadersAndDaysFromTheGivenDay)
{
  struct Case
  {
    F::DateTime date;
    const char* caption;
    const char* firstHeader;
    const char* lastHeader;
    const char* firstDay;
    const char* lastDay;
  };
  const Case cases[] = {
    {F::DateTime(2013, 5, 1), "Mai / Juni 2013", "Mi", "Di", "1", "4"},
    {F::DateTime(2013, 5, 6, 14, 30, 0), "Mai / Juni 2013", "Mo", "So", "6", "9"},
    // A leap year's February: the 29th, then March.
    {F::DateTime(2012, 2, 1), u8"Februar / März 2012", "Mi", "Di", "1", "6"},
    {F::DateTime(2013, 2, 1), u8"Februar / März 2013", "Fr", "Do", "1", "7"},
    // Across a year's end each month names its own year.
    {F::DateTime(2012, 12, 15), "Dezember 2012 / Januar 2013", "Sa", "Fr", "15", "18"},
  };
  for (const Case& c : cases)
  {
    // SelectCell(3, 3) moves the selection away from (0, 0), and events are cleared again
    // afterwards, so only the events fired by SetMonth are compared.
    events.clear();
    calendar->SelectCell(3, 3);
    events.clear();
    calendar->SetMonth(c.date);
    const std::string at = c.caption;
    EXPECT_EQ(Utf8(c.caption), Text("plan_month_year")) << at;
    EXPECT_EQ(CEGUI::String(c.firstHeader), Text("plan_day_0")) << at;
    EXPECT_EQ(CEGUI::String(c.lastHeader), Text("plan_day_6")) << at;
    EXPECT_EQ(CEGUI::String(c.firstDay), Day(0, 0)) << at;
    EXPECT_EQ(CEGUI::String(c.lastDay), Day(4, 6)) << at;
    // The time of day is dropped from the start date, as the 14:30 case shows. Headers follow the
    // weekday of the start: 6 May 2013 is a Monday, so the first header is "Mo" and the last is
    // "So".
    EXPECT_EQ(c.date.TruncateToDay(), calendar->startDate) << at;
    EXPECT_EQ(0, calendar->selectedRow);
    EXPECT_EQ(0, calendar->selectedColumn);
    // SetMonth fires the date event first, then the selection event, because it resets the
    // selection to (0, 0).
    EXPECT_EQ((std::vector<std::string>{"date", "selection"}), events) << at;
  }
  calendar->SetMonth(F::DateTime(2012, 2, 1));
  // Cell (4, 0) is the 29th day after 1 Feb 2012, which is the leap day; cell (4, 1) is 1 March.
  EXPECT_EQ(CEGUI::String("29"), Day(4, 0));
  EXPECT_EQ(CEGUI::String("1"), Day(4, 1));
}

TEST_F(CalendarTest, AMonthBeyondTheLastTheCalendarCanShowShowsTheLastOne)
{
  // The start is clamped to Calendar::LastStart. The expectations place the five weeks from there
  // in November and December 9999, with the last cell showing "30".
  calendar->SetMonth(F::DateTime(9999, 12, 20));
  EXPECT_EQ(Calendar::LastStart, calendar->startDate);
  EXPECT_EQ(Utf8("November / Dezember 9999"), Text("plan_month_year"));
  EXPECT_EQ(CEGUI::String("30"), Day(4, 6));
}

TEST_F(CalendarTest, AClickSelectsTheLaidOutCellUnderTheMouseAgainAndAgain)
{
  calendar->SetMonth(F::DateTime(2013, 5, 6));
  struct Case
  {
    float x, y;
    int row, col;
  };
  // 400 x 250: cells of 51 pixels from x 25. By equal seventh parts of the window, x 120 would
  // be column 2 and x 10 column 0, though neither is drawn there.
  const Case cases[] = {
    {120, 10, 0, 1}, {26, 249, 4, 0}, {375, 100, 2, 6}, {200, 150, 3, 3}, {200, 150, 3, 3},
  };
  for (const Case& c : cases)
  {
    events.clear();
    Click(c.x, c.y);
    EXPECT_EQ(c.row, calendar->selectedRow) << c.x << "," << c.y;
    EXPECT_EQ(c.col, calendar->selectedColumn) << c.x << "," << c.y;
    // The repeated (200, 150) case clicks the already selected cell and still expects exactly one
    // selection event.
    EXPECT_EQ(std::vector<std::string>{"selection"}, events) << "every click, also on the selected cell";
    EXPECT_EQ(calendar->Cell(c.row, c.col)->getUnclippedOuterRect().get(),
              calendar->Selector()->getUnclippedOuterRect().get());
  }
  events.clear();
  // The grid covers x 25 to 376, so x 10 and x 390 miss it. Neither click fires an event or
  // changes the selection.
  Click(10, 100);
  Click(390, 100);
  EXPECT_TRUE(events.empty()) << "beside the grid nothing is selected";
  EXPECT_EQ(3, calendar->selectedRow);
}

TEST_F(CalendarTest, DatesOutsideTheShownDaysAreRefusedWithoutTouchingTheCells)
{
  calendar->SetMonth(F::DateTime(2013, 5, 6, 14, 30, 0));
  // The range is 35 days and ends at the start of 10 June, which is itself excluded, as the
  // refused SelectDate below shows.
  EXPECT_TRUE(calendar->ShownRange() == F::DateTimeRange(F::DateTime(2013, 5, 6), F::DateTime(2013, 6, 10)));
  // 20 May is 14 days after 6 May, so it lands in row 2, column 0. The 23:59 time does not push it
  // into the next day.
  EXPECT_TRUE(calendar->SelectDate(F::DateTime(2013, 5, 20, 23, 59, 0)));
  EXPECT_EQ(2, calendar->selectedRow);
  EXPECT_EQ(0, calendar->selectedColumn);
  // Refused dates return false and leave the row 2 selection in place.
  EXPECT_FALSE(calendar->SelectDate(F::DateTime(2013, 6, 10)));
  EXPECT_FALSE(calendar->SelectDate(F::DateTime(2013, 5, 5)));
  EXPECT_EQ(2, calendar->selectedRow);
  EXPECT_FALSE(calendar->SetDateImage(F::DateTime(2013, 6, 10), 0, "TramixLook", "Solid"));
  EXPECT_FALSE(calendar->HasDateImage(F::DateTime(2013, 6, 10)));
}

TEST_F(CalendarTest, OnlyTheFirstImageLayerIsReadBack)
{
  calendar->SetMonth(F::DateTime(2013, 5, 6));
  // 8 May is two days after the start, so layer 0 of cell (0, 2) gets the image.
  ASSERT_TRUE(calendar->SetDateImage(F::DateTime(2013, 5, 8), 0, "TramixLook", "Solid"));
  calendar->SetCellImage(1, 1, 1, "TramixLook", "Shade");
  F::String imageset;
  F::String image;
  calendar->GetCellImage(0, 2, imageset, image);
  EXPECT_EQ(std::string("TramixLook"), imageset.AsCharPtr());
  EXPECT_EQ(std::string("Solid"), image.AsCharPtr());
  EXPECT_TRUE(calendar->HasDateImage(F::DateTime(2013, 5, 8)));
  calendar->GetCellImage(1, 1, imageset, image);
  EXPECT_TRUE(imageset.IsEmpty());
  EXPECT_TRUE(image.IsEmpty());
  EXPECT_FALSE(calendar->HasCellImage(1, 1)) << "layer 1 is never read back";
  calendar->ClearImages();
  EXPECT_FALSE(calendar->HasCellImage(0, 2));
  // The cell's Layer2Image property is expected to be empty after ClearImages, even though layer 1
  // was set on this cell.
  EXPECT_TRUE(calendar->Cell(1, 1)->getProperty(Calendar::Layer2Image).empty());
}

TEST_F(CalendarTest, ADestroyedCalendarIsNotLaidOutAgain)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  auto* other = static_cast<Calendar*>(windows.createWindow("TramixLook/Calendar", "gone"));
  root->addChild(other);
  // "gone" is freed before Resize fires the global scaling event. The test expects that event to
  // reach only the live calendar, which it still moves to x 100.
  windows.destroyWindow(other);
  windows.cleanDeadPool();
  Resize(350, 250);
  EXPECT_EQ(CEGUI::Rectf(100, 50, 151, 101), calendar->Cell(0, 0)->getUnclippedOuterRect().get());
}
} // namespace
