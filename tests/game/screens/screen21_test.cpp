// The occupancy calendar on a new game: the reference date of the chosen day, which days let the
// job slots change, a tour and a servicing in the calendar's colours, and the changes the game
// refuses under the player's hands.
#include "game/screens/screen21.h"

#include "game/gameplay/instance.h"
#include "game/gameplay/staff.h"
#include "game/gui/calendar.h"
#include "game/gui/comboboxex.h"
#include "game/localization/loca.h"
#include "jobscreenfixture.h"

#include <gtest/gtest.h>

namespace
{
// The string id of the screen's title has the class's name and hides it.
using CalendarScreen = class Screen21;

class Screen21Test : public TestSupport::JobScreenTest
{
protected:
  void SetUp() override
  {
    JobScreenTest::SetUp();
    // The game's GUI start makes the colour images that the calendar paints with; the shell
    // has no such start.
    UiUtil::GetColormap();
  }
  CalendarScreen* Open()
  {
    Show(1, 1);
    return static_cast<CalendarScreen*>(Show(2, 1));
  }
  static Calendar* Days(const ScreenHandler* screen) { return static_cast<Calendar*>(GetCalendarWindow(screen)); }
  static CEGUI::MultiColumnCombobox* JobBox(const ScreenHandler* screen, int slot)
  {
    return static_cast<CEGUI::MultiColumnCombobox*>(GetJobWindow(screen, slot));
  }
  /// The player clicks the day's cell.
  static void SelectDay(const ScreenHandler* screen, F::DateTime day)
  {
    int row = 0;
    int col = 0;
    ASSERT_TRUE(Days(screen)->DateToCell(day, row, col)) << day.ToDefaultString().AsCharPtr();
    Days(screen)->SelectCell(row, col);
  }
  static F::DateTime ShownDay(const ScreenHandler* screen, int index)
  {
    return Days(screen)->StartDate() + F::TimeSpan(index, 0, 0, 0);
  }
  /// The first shown working day after the first on which the vehicle can be serviced; none
  /// (the empty date) where no such day is shown.
  static F::DateTime FirstServiceDay(const ScreenHandler* screen, int vehicle)
  {
    for (int i = 1; i < 35; ++i)
      if (!Game::IsSunday(ShownDay(screen, i)) && Game::Vehicle(vehicle).CanScheduleServiceOn(ShownDay(screen, i)))
        return ShownDay(screen, i);
    return F::DateTime();
  }
  /// The layer-0 image of the day's cell, "imageset/image", empty for none.
  static std::string DayColour(const ScreenHandler* screen, F::DateTime day)
  {
    int row = 0;
    int col = 0;
    if (!Days(screen)->DateToCell(day, row, col))
      return "not shown";
    F::String imageset;
    F::String image;
    Days(screen)->GetCellImage(row, col, imageset, image);
    return std::string(imageset.AsCharPtr()) + "/" + image.AsCharPtr();
  }
  static std::string ItemText(CEGUI::MultiColumnCombobox* box, int index)
  {
    return box->getListboxItemFromIndex(static_cast<size_t>(index))->getText().c_str();
  }
  static std::string Placeholder(const StringId& id)
  {
    return Loca::Instance()->GetString(&id).AsCharPtr();
  }
  /// The player picks the item of a drop list and the list accepts it.
  static void Choose(CEGUI::Window* window, int index)
  {
    if (auto* multi = dynamic_cast<CEGUI::MultiColumnCombobox*>(window))
    {
      multi->clearAllSelections();
      multi->selectItemAtIndex(static_cast<unsigned>(index));
      CEGUI::WindowEventArgs args(multi);
      multi->fireEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted, args,
                       CEGUI::MultiColumnCombobox::EventNamespace);
      return;
    }
    auto* combo = static_cast<CEGUI::ComboboxEx*>(window);
    combo->clearAllSelections();
    combo->setItemSelectState(static_cast<size_t>(index), true);
    CEGUI::WindowEventArgs args(combo);
    combo->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
  }
  void PressYes() { Click(UiUtil::FindWindow("info_button_yes")); }
  /// A general job taken on without a tour, the selected truck's tour takes it on the first shown
  /// day through the free slot.
  int PlanJobOnFirstDay(CalendarScreen* screen)
  {
    const int job = AddGeneralJob();
    Game::Job(job).Accept();
    Open();
    SelectDay(screen, ShownDay(screen, 0));
    CEGUI::MultiColumnCombobox* box = JobBox(screen, 0);
    for (int i = 0; i < box->getItemCount(); ++i)
      if (static_cast<int>(box->getListboxItemFromIndex(static_cast<size_t>(i))->getID()) == job)
        Choose(box, i);
    return job;
  }
};

TEST_F(Screen21Test, TheChosenDaySetsTheReferenceDate)
{
  CalendarScreen* screen = Open();
  Game::Manager* manager = Game::Manager::Instance();
  const F::DateTime earliest = manager->EarliestStart(manager->Now());
  // The calendar begins with the day of the earliest start, its first cell chosen.
  EXPECT_EQ(earliest.Date(), Days(screen)->StartDate());
  EXPECT_EQ(earliest, ScreenReferenceDate);
  const struct
  {
    int row;
    int col;
  } cases[] = {{0, 1}, {0, 6}, {2, 3}, {4, 6}, {0, 0}};
  for (const auto& c : cases)
  {
    Days(screen)->SelectCell(c.row, c.col);
    const int index = c.row * 7 + c.col;
    // The first day starts at the earliest start from now, every later day at its midnight.
    const F::DateTime expected = index == 0 ? earliest : ShownDay(screen, index);
    EXPECT_EQ(expected, ScreenReferenceDate) << c.row << "," << c.col;
  }
}

// The condition beside its label: the chosen vehicle's, and a dash once the company has none.
TEST_F(Screen21Test, TheConditionShowsADashWithoutAVehicle)
{
  CalendarScreen* screen = Open();
  const auto condition = [screen] { return std::string(GetConditionWindow(screen)->getText().c_str()); };
  EXPECT_NE("", condition());
  EXPECT_NE(u8"\u2013", condition());
  for (int vehicle : Ids(TableId::VehiclesFleet))
  {
    if (!TramixDb::Instance()->HasRow(TableId::VehiclesFleet, vehicle))
      continue;
    ASSERT_EQ(Game::Refusal::None, Game::Manager::Instance()->Operations().SellVehicle(vehicle)) << vehicle;
  }
  Open();
  EXPECT_EQ(u8"\u2013", condition());
}

TEST_F(Screen21Test, TheLegendShowsEachKindOfDayInTheColourAndIconOfItsDays)
{
  CalendarScreen* screen = Open();
  const struct
  {
    const StringId* text;
    const char* colour;
    const char* icon;
  } keys[] = {{&TipTourActive, "colormap/blue", "buttons/icon_tour"},
              {&TipTourScheduled, "colormap/blue", "buttons/icon_scheduled"},
              {&TipVehicleService, "colormap/yellow", "buttons/icon_service"},
              {&TipVehicleNA, "colormap/dark_yellow", "buttons/icon_service"},
              {&TipStaffVacation, "colormap/red", "buttons/icon_vacation"},
              {&TipStaffSick, "colormap/green", "buttons/icon_sick"},
              {&TipStaffTraining, "colormap/yellow", "buttons/icon_notavail"},
              {&TipStaffNA, "colormap/gray", "buttons/icon_notavail"}};
  for (int i = 0; i < 8; ++i)
  {
    const CEGUI::Window* key = GetScreenWindow(screen, "key", i);
    EXPECT_EQ(Loca::Instance()->GetString(keys[i].text).AsCeguiString(), key->getText()) << i;
    EXPECT_EQ(CEGUI::String(keys[i].colour), key->getProperty("KeyColour")) << i;
    EXPECT_EQ(CEGUI::String(keys[i].icon), key->getProperty("KeyIcon")) << i;
  }
}

TEST_F(Screen21Test, JobSlotsChangeOnlyOnUsableDays)
{
  CalendarScreen* screen = Open();
  const int vehicle = Grid(screen)->GetSelectedId();
  ASSERT_NE(-1, vehicle);
  const int job = PlanJobOnFirstDay(screen);
  const int tour = Game::Job(job).InstanceId();
  ASSERT_NE(-1, tour);
  const F::DateTimeRange schedule = Game::Instance(tour).ScheduledTime();
  ASSERT_FALSE(schedule.IsEmpty());
  // A servicing on a later free weekday.
  F::DateTime serviceDay;
  for (int i = 1; i < 35 && serviceDay == F::DateTime(); ++i)
  {
    const F::DateTime day = ShownDay(screen, i);
    if (!Game::IsSunday(day) && day >= schedule.until.RoundUpToDay() && Game::Vehicle(vehicle).CanScheduleServiceOn(day))
      serviceDay = day;
  }
  ASSERT_NE(F::DateTime(), serviceDay);
  Game::Vehicle serviced(vehicle);
  ASSERT_TRUE(serviced.ScheduleService(serviced.Condition(), serviceDay));
  Open();
  // A Sunday and a weekday on which nothing occupies the truck or its drivers.
  F::DateTime sunday;
  F::DateTime freeDay;
  for (int i = 1; i < 35; ++i)
  {
    const F::DateTime day = ShownDay(screen, i);
    if (screen->Occupancies().FindAt(day).kind != Game::Occupancy::None)
      continue;
    if (Game::IsSunday(day) && sunday == F::DateTime())
      sunday = day;
    if (!Game::IsSunday(day) && freeDay == F::DateTime())
      freeDay = day;
  }
  ASSERT_NE(F::DateTime(), sunday);
  ASSERT_NE(F::DateTime(), freeDay);
  const struct
  {
    const char* name;
    F::DateTime day;
    bool usable;
    const char* colour;
  } cases[] = {
    {"tour", schedule.since.Date(), true, "colormap/blue"},
    {"servicing", serviceDay, false, "colormap/yellow"},
    {"sunday", sunday, false, "colormap/gray"},
    {"free weekday", freeDay, true, ""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    SelectDay(screen, c.day);
    EXPECT_EQ(c.usable, CalendarScreen::IsDayUsable(vehicle, ScreenReferenceDate));
    const std::string colour = DayColour(screen, c.day);
    if (*c.colour != '\0')
      EXPECT_EQ(c.colour, colour);
    else
      EXPECT_TRUE(colour == "/" || colour == "buttons/gray_30") << colour;
    CEGUI::MultiColumnCombobox* box = JobBox(screen, 0);
    ASSERT_GT(box->getItemCount(), 0);
    if (!c.usable)
    {
      EXPECT_TRUE(box->isDisabled());
      EXPECT_EQ(1, box->getItemCount());
      EXPECT_NE(std::string::npos, ItemText(box, 0).find(Placeholder(AssignmentNotPossible)));
    }
    else if (c.day == schedule.since.Date())
    {
      // The tour's job with the entry that takes it off again.
      EXPECT_EQ(job, static_cast<int>(box->getListboxItemFromIndex(0)->getID()));
      EXPECT_FALSE(box->isDisabled());
      EXPECT_NE(std::string::npos, ItemText(box, 1).find(Placeholder(RescheduleJob)));
    }
  }
  // Taking the job off the tour frees the slot again.
  SelectDay(screen, schedule.since.Date());
  Choose(JobBox(screen, 0), 1);
  EXPECT_EQ(-1, Game::Job(job).InstanceId());
  EXPECT_EQ(-1, static_cast<int>(JobBox(screen, 0)->getSelectedItem()->getID()));
}

// The day of a tour shows its stations under their heading; a day without a tour says so there.
TEST_F(Screen21Test, ADayWithoutATourSaysSoWhereTheStationsStand)
{
  CalendarScreen* screen = Open();
  const int tour = Game::Job(PlanJobOnFirstDay(screen)).InstanceId();
  ASSERT_NE(-1, tour);
  F::DateTime freeDay;
  for (int i = 1; i < 35 && freeDay == F::DateTime(); ++i)
    if (screen->Occupancies().FindAt(ShownDay(screen, i)).kind == Game::Occupancy::None)
      freeDay = ShownDay(screen, i);
  ASSERT_NE(F::DateTime(), freeDay);
  const struct
  {
    const char* name;
    F::DateTime day;
    bool tour;
  } cases[] = {{"tour", Game::Instance(tour).ScheduledTime().since.Date(), true}, {"free day", freeDay, false}};
  for (const auto& c : cases)
  {
    SelectDay(screen, c.day);
    EXPECT_EQ(c.tour, GetRouteWindow(screen, 0)->isVisible()) << c.name;
    EXPECT_EQ(!c.tour, GetScreenWindow(screen, "tour_hint")->isVisible()) << c.name;
    EXPECT_EQ(c.tour, !GetRouteBtnWindow(screen)->isDisabled()) << c.name;
  }
}

TEST_F(Screen21Test, AServicingIsPlannedAfterTheQuestion)
{
  CalendarScreen* screen = Open();
  const int vehicle = Grid(screen)->GetSelectedId();
  const F::DateTime day = FirstServiceDay(screen, vehicle);
  ASSERT_NE(F::DateTime(), day);
  SelectDay(screen, day);
  auto* service = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(screen));
  ASSERT_FALSE(service->isDisabled());
  ASSERT_GE(service->getItemCount(), 2u);
  // "No servicing" first, then keeping the condition.
  const int wanted = static_cast<int>(service->getListboxItemFromIndex(1)->getID());
  Choose(service, 1);
  ASSERT_TRUE(DialogShown());
  PressYes();
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(day, Game::Vehicle(vehicle).NextServiceDate().ToWholeDays().since);
  EXPECT_EQ(wanted, Game::Vehicle(vehicle).ServiceCondition());
  EXPECT_EQ("colormap/yellow", DayColour(screen, day));
  // The same choice again asks nothing.
  Choose(service, static_cast<int>(service->getItemIndex(service->getSelectedItem())));
  EXPECT_FALSE(DialogShown());
}

TEST_F(Screen21Test, AServicingTheOperationsRefuseIsToldNotAskedAndTheDayOffersNone)
{
  CalendarScreen* screen = Open();
  const int vehicle = Grid(screen)->GetSelectedId();
  const F::DateTime day = FirstServiceDay(screen, vehicle);
  ASSERT_NE(F::DateTime(), day);
  SelectDay(screen, day);
  auto* service = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(screen));
  ASSERT_FALSE(service->isDisabled()) << "the day has a free slot";
  const F::DateTime planned = Game::Vehicle(vehicle).NextServiceDate().since;
  // The vehicle is beyond repair while the choice is open.
  {
    TramixDb::Transaction transaction;
    Game::Vehicle(vehicle).Row().SetInt(Attr::Condition, Game::Condition::Irreparable);
  }
  Choose(service, 1);
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Reason(Game::Refusal::VehicleWrecked), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(planned, Game::Vehicle(vehicle).NextServiceDate().since);
  EXPECT_TRUE(service->isDisabled()) << "the day is shown anew";
}

TEST_F(Screen21Test, RefusedChangesAreExplainedAndChangeNothing)
{
  CalendarScreen* screen = Open();
  const int vehicle = Grid(screen)->GetSelectedId();
  const F::DateTime day = FirstServiceDay(screen, vehicle);
  SelectDay(screen, day);
  auto* driver = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, 0));
  const int bound = Game::Vehicle(vehicle).DriverBindings().At(day).Id(0);
  int other = -1;
  int index = -1;
  for (int i = 0; i < driver->getItemCount() && other == -1; ++i)
  {
    const int id = static_cast<int>(driver->getListboxItemFromIndex(static_cast<size_t>(i))->getID());
    if (id >= 0 && id != bound)
    {
      other = id;
      index = i;
    }
  }
  ASSERT_NE(-1, other) << "no other driver offered";
  // The driver's vacation begins on that day while the list is open.
  Game::Staff(other).SetVacationDate(0, day);
  Choose(driver, index);
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Reason(Game::Refusal::DriverRefused), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(bound, Game::Vehicle(vehicle).DriverBindings().At(day).Id(0));
  EXPECT_EQ(bound, driver->GetSelectedId());

  // A job that ended after the list was made is not planned.
  const int job = AddGeneralJob();
  Game::Job(job).Accept();
  Open();
  SelectDay(screen, ShownDay(screen, 0));
  CEGUI::MultiColumnCombobox* box = JobBox(screen, 0);
  int jobIndex = -1;
  for (int i = 0; i < box->getItemCount(); ++i)
    if (static_cast<int>(box->getListboxItemFromIndex(static_cast<size_t>(i))->getID()) == job)
      jobIndex = i;
  ASSERT_NE(-1, jobIndex);
  Game::Instance::CancelJob(job);
  Choose(box, jobIndex);
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Reason(Game::Refusal::JobGone), Told());
  TestSupport::CloseDialog();
  EXPECT_FALSE(IsCurrent(job) && Game::Job(job).InstanceId() != -1);
}

TEST_F(Screen21Test, ATourFromAnotherScreenSelectsItsVehicleAndDay)
{
  CalendarScreen* screen = Open();
  const int job = PlanJobOnFirstDay(screen);
  const int tour = Game::Job(job).InstanceId();
  ASSERT_NE(-1, tour);
  const int vehicle = Game::Instance(tour).VehicleId();
  Show(1, 1);
  ASSERT_TRUE(game->SwitchToScreen(2, 1, tour, F::Ptr<F::RefCounted>()));
  EXPECT_EQ(vehicle, Grid(screen)->GetSelectedId());
  const F::DateTime first = std::max(Game::Instance(tour).DateFrom(), Days(screen)->StartDate());
  int row = -1;
  int col = -1;
  ASSERT_TRUE(Days(screen)->DateToCell(first, row, col));
  EXPECT_EQ(row, Days(screen)->selectedRow);
  EXPECT_EQ(col, Days(screen)->selectedColumn);
  EXPECT_FALSE(GetRouteBtnWindow(screen)->isDisabled());
  // A tour that is gone leaves the first vehicle and day.
  Show(1, 1);
  ASSERT_TRUE(game->SwitchToScreen(2, 1, 99999, F::Ptr<F::RefCounted>()));
  EXPECT_EQ(0, Days(screen)->selectedRow * 7 + Days(screen)->selectedColumn);
}
} // namespace
