// Screen01, the dispatch screen, on a headless game with the real layouts: the tour box and job
// slots in each case, the way back to the calling screen, taking a job out and adding one, the
// races in which the simulation refuses a change the screen offered, and where a delivery shows late.
#include "game/screens/screen01.h"

#include "game/gameplay/refusal.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/screens/tourgame.h"
#include "support/deliverycases.h"

#include <gtest/gtest.h>

namespace
{
using TestSupport::AcceptItem;
// The title's string id shares the class's name and hides it.
using DispatchScreen = class Screen01;

class Screen01Test : public TestSupport::TourGame
{
protected:
  DispatchScreen* Dispatch() const { return static_cast<DispatchScreen*>(this->Screen(0, 1).Get()); }
  CEGUI::MultiColumnCombobox* Box(const char* part, int index = -1) const
  {
    return static_cast<CEGUI::MultiColumnCombobox*>(GetScreenWindow(this->Dispatch(), part, index));
  }
  /// The texts of a box's items, "|" between them.
  static std::string Items(CEGUI::MultiColumnCombobox* box)
  {
    std::string text;
    for (int i = 0; i < box->getItemCount(); ++i)
    {
      const CEGUI::ListboxItem* item = box->getListboxItemFromIndex(static_cast<size_t>(i));
      text += (i > 0 ? "|" : "") + std::string(static_cast<int>(item->getID()) == -1 ? item->getText().c_str() : "job");
    }
    return text;
  }
  static std::string Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCharPtr(); }
  /// A placeholder item's text.
  static std::string Held(const StringId& id) { return "- " + Text(id) + " -"; }
  static std::string Shown(const CEGUI::Window* window) { return window->getText().c_str(); }
  /// A value beside its label while there is none yet.
  static constexpr const char* Dash = u8"\u2013";
  /// The text of the dialog that shows.
  static std::string Told() { return Shown(UiUtil::FindWindow("info_caption_text")); }
  /// Opens the dispatch screen on the tour, from the tour screen, as its route button does.
  void OpenOn(int instanceId) { SwitchTo(0, 1, instanceId, this->Screen(0, 0)); }
};

// Without a tour there is nothing to choose, and every value beside its label is a dash.
TEST_F(Screen01Test, WithoutATourUnderWayEverythingIsEmpty)
{
  SwitchTo(0, 1);
  EXPECT_EQ(Held(NoVehicleOnTour), Items(Box("vehicle")));
  EXPECT_TRUE(Box("vehicle")->isDisabled());
  EXPECT_EQ(-1, Dispatch()->SelectedInstanceId());
  for (int slot = 0; slot < 2; ++slot)
  {
    EXPECT_EQ("", Items(Box("job", slot)));
    EXPECT_TRUE(Box("job", slot)->isDisabled());
  }
  for (const CEGUI::Window* value : {GetDriverWindow(Dispatch(), 0), GetDriverWindow(Dispatch(), 1),
                                     GetShippingcostWindow(Dispatch()), GetGainWindow(Dispatch())})
    EXPECT_EQ(Dash, Shown(value)) << value->getName();
  EXPECT_FALSE(GetRouteWindow(Dispatch(), 0)->isVisible());
  EXPECT_FALSE(GetAcceptBtnWindow(Dispatch())->isVisible()) << "opened from the panel: no way back";
}

// The tour's details stand beside the map; without a tour the map takes their place, and gives
// it back while a tour is shown.
TEST_F(Screen01Test, WithoutATourTheMapTakesThePlaceOfItsDetails)
{
  const int tour = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, tour);
  const CEGUI::Window* details = GetScreenWindow(Dispatch(), "details");
  const auto mapEnd = [this] { return GetMapWindow(Dispatch())->getArea().d_max.d_x; };
  for (const bool shown : {false, true, false})
  {
    // From the panel no tour is under way; from the tour screen its tour is shown.
    SwitchTo(0, 0);
    if (shown)
      OpenOn(tour);
    else
      SwitchTo(0, 1);
    ASSERT_EQ(shown ? tour : -1, Dispatch()->SelectedInstanceId());
    EXPECT_EQ(shown, details->isVisible());
    EXPECT_EQ(shown ? details->getArea().d_min.d_x : details->getArea().d_max.d_x, mapEnd()) << shown;
  }
}

TEST_F(Screen01Test, TheSlotsOfAPlannedTourOpenedFromAnotherScreen)
{
  const int job = AddJob();
  const int tour = AcceptOnTruck(job);
  ASSERT_NE(-1, tour);
  const int candidate = AddJob("Kiel", "Hamburg", 0.2f);
  // A job taken on without a tour.
  Game::Job(candidate).Accept();
  OpenOn(tour);
  // The one tour, shown at once; the box has nothing else to offer.
  EXPECT_EQ(1, Box("vehicle")->getItemCount());
  EXPECT_EQ(tour, Dispatch()->SelectedInstanceId());
  EXPECT_TRUE(Box("vehicle")->isDisabled());
  EXPECT_TRUE(GetAcceptBtnWindow(Dispatch())->isVisible());
  EXPECT_EQ(Text(BackToScreen00), Shown(GetCaptionAcceptWindow(Dispatch())));
  // Slot 0: the tour's job, then the entry that takes it out; slot 1: the candidates after the
  // placeholder.
  EXPECT_EQ("job|" + Held(RescheduleJob), Items(Box("job", 0)));
  EXPECT_FALSE(Box("job", 0)->isDisabled());
  const std::string second = Items(Box("job", 1));
  EXPECT_EQ(0u, second.find(Held(NoJobScheduled) + "|job")) << second;
  EXPECT_FALSE(Box("job", 1)->isDisabled());
  // The tour's driver and its figures; a dash for the co-driver it has not.
  const int driver = Game::Instance(tour).Drivers(false).Id(0);
  ASSERT_GE(driver, 0);
  EXPECT_EQ(Game::Staff(driver).FullName(true).AsCharPtr(), Shown(GetDriverWindow(Dispatch(), 0)));
  EXPECT_EQ(Dash, Shown(GetDriverWindow(Dispatch(), 1)));
  for (const CEGUI::Window* value : {GetShippingcostWindow(Dispatch()), GetGainWindow(Dispatch())})
    EXPECT_NE(std::string::npos, Shown(value).find(u8"\u00a0€")) << value->getName() << ": " << Shown(value);
  // Start, pickup, delivery, end: four station rows.
  for (int row = 0; row < DispatchScreen::NumStationRows; ++row)
    EXPECT_EQ(row < 4, GetRouteWindow(Dispatch(), row)->isVisible()) << row;
  EXPECT_EQ(Text(Departure), Shown(GetCaptionRouteWindow(Dispatch(), 0)));
  EXPECT_EQ(Text(PickupCaption) + "1", Shown(GetCaptionRouteWindow(Dispatch(), 1)));
  // Adding the candidate fills slot 1.
  AcceptItem(Box("job", 1), 1);
  EXPECT_EQ(2, Game::Instance(tour).NumJobs());
  EXPECT_EQ("job|" + Held(RescheduleJob), Items(Box("job", 1)));
  // Back to the caller with the tour.
  CEGUI::WindowEventArgs click(GetAcceptBtnWindow(Dispatch()));
  GetAcceptBtnWindow(Dispatch())->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(Screen(0, 0), game->CurrentScreen());
}

// The way back names each screen that opens the dispatch in the case German needs after "zu".
TEST_F(Screen01Test, TheWayBackNamesTheCallingScreen)
{
  const int tour = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, tour);
  const struct
  {
    int group, sub;
    const char* caption;
  } cases[] = {
    {0, 0, "Zurück zu den\nFahrzeugen unterwegs"},
    {1, 1, "Zurück zu den\nangenommenen Aufträgen"},
    {2, 1, "Zurück zum\nBelegungsplan"},
  };
  for (const auto& c : cases)
  {
    SwitchTo(c.group, c.sub);
    SwitchTo(0, 1, tour, this->Screen(c.group, c.sub));
    EXPECT_EQ(c.caption, Shown(GetCaptionAcceptWindow(Dispatch()))) << c.group << c.sub;
  }
}

TEST_F(Screen01Test, TakingOutTheOnlyJobSelectsTheVehiclesPlanningSlot)
{
  const int job = AddJob();
  const int tour = AcceptOnTruck(job);
  ASSERT_NE(-1, tour);
  const int vehicle = Game::Instance(tour).VehicleId();
  OpenOn(tour);
  AcceptItem(Box("job", 0), 1);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tour)) << "a planned tour without jobs goes";
  EXPECT_EQ(Game::JobState::Scheduled, Game::Job(job).State());
  EXPECT_EQ(Game::Vehicle(vehicle).LastInstanceId(), Dispatch()->ActivationInt());
  EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode());
}

TEST_F(Screen01Test, ALoadedJobCannotBeTakenOutAndTheRaceIsTold)
{
  const int job = AddJob();
  const int tour = AcceptOnTruck(job);
  ASSERT_NE(-1, tour);
  OpenOn(tour);
  ASSERT_EQ("job|" + Held(RescheduleJob), Items(Box("job", 0)));
  // The tour starts and loads while the screen still offers to take the job out.
  Manager()->SetSpeed(Game::Manager::SpeedVeryFast);
  for (int i = 0; i < 400 && Game::Job(job).State() != Game::JobState::Loaded; ++i)
    host.Frame();
  ASSERT_EQ(Game::JobState::Loaded, Game::Job(job).State());
  Manager()->Pause();
  AcceptItem(Box("job", 0), 1);
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(DispatchJobLoaded), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(1, Game::Instance(tour).NumJobs()) << "nothing was taken out";
  // Refilled: the loaded job's slot offers nothing and is disabled.
  EXPECT_EQ("job", Items(Box("job", 0)));
  EXPECT_TRUE(Box("job", 0)->isDisabled());
}

TEST_F(Screen01Test, AJobTheTourCanNoLongerTakeIsRefusedAndTold)
{
  const int tour = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, tour);
  const int candidate = AddJob("Kiel", "Hamburg", 0.2f);
  Game::Job(candidate).Accept();
  OpenOn(tour);
  ASSERT_EQ(0u, Items(Box("job", 1)).find(Held(NoJobScheduled) + "|job"));
  // Meanwhile the candidate's delivery window has passed: no plan fits it any more.
  Game::Job(candidate).Row().SetDateTime(Attr::DeliveryDateUntil, Manager()->Now() + F::TimeSpan(-1, 0, 0, 0));
  Game::Job(candidate).Row().SetDateTime(Attr::DeliveryDateFrom, Manager()->Now() + F::TimeSpan(-2, 0, 0, 0));
  AcceptItem(Box("job", 1), 1);
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(Game::RefusalText(Game::Refusal::TourRefused)), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(1, Game::Instance(tour).NumJobs());
}

TEST_F(Screen01Test, ATourPlannedAnewWhileTheClockStandsShowsItsNewWayOnTheMap)
{
  const int tour = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, tour);
  const int candidate = AddJob("Kiel", "Hamburg", 0.2f);
  Game::Job(candidate).Accept();
  Manager()->SetSpeed(Game::Manager::SpeedVeryFast);
  RunUntilATourRuns();
  ASSERT_NE(nullptr, Manager()->GetActiveInstanceData(tour));
  OpenOn(tour);
  ASSERT_EQ(0u, Items(Box("job", 1)).find(Held(NoJobScheduled) + "|job"));
  AcceptItem(Box("job", 1), 1);
  ASSERT_EQ(2, Game::Instance(tour).NumJobs());
  // The map shows the way the tour now has, not the one it set off with.
  EXPECT_EQ(Game::Instance(tour).Route().Size() - 1,
            Game::ActiveInstance(tour, false).GetData()->tour->NumRoutes());
}

TEST_F(Screen01Test, ATourGoneWhileShownFallsBackToTheToursUnderWay)
{
  const int job = AddJob();
  const int tour = AcceptOnTruck(job);
  ASSERT_NE(-1, tour);
  OpenOn(tour);
  // A driver falls ill, the tour is planned anew and loses its job: the planned tour is gone.
  Game::Instance(tour).RemoveJob(job);
  ASSERT_FALSE(TramixDb::Instance()->HasRow(TableId::Instance, tour));
  AcceptItem(static_cast<CEGUI::Combobox*>(GetAssignmentWindow(Dispatch())), 1);
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(DispatchTourChanged), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(Held(NoVehicleOnTour), Items(Box("vehicle")));
}

// The client judges a delivery when its unloading ends. The job's slot and its station show it
// late where the client will pay it as late, and on time where it will pay in full.
TEST_F(Screen01Test, ADeliveryIsShownLateWhereItsUnloadingEndsAfterItsWindow)
{
  const F::DateTime monday = Manager()->Now().Date();
  ASSERT_EQ(1, monday.DayOfWeek());
  // Each case carries the fixture's cargo from Kiel to Hannover on a tour of its own.
  for (const TestSupport::DeliveryCase& c : TestSupport::DeliveryCases)
  {
    SCOPED_TRACE(c.what);
    const F::DateTime pickup = c.Pickup(monday);
    const int job = AddJob();
    const TableRow row = Game::Job(job).Row();
    row.SetDateTime(Attr::PickupDateFrom, pickup);
    row.SetDateTime(Attr::PickupDateUntil, pickup + F::TimeSpan(0, 1, 0, 0));
    row.SetDateTime(Attr::DeliveryDateFrom, pickup);
    row.SetDateTime(Attr::DeliveryDateUntil, pickup + F::TimeSpan(3, 0, 0, 0));
    const int tour = AcceptOnTruck(job);
    ASSERT_NE(-1, tour);
    StopList stops;
    const F::Array<F::DateTime> arrivals = Game::Instance(tour).EstimateStationDates(&stops);
    const int delivery = stops.Find(StopType::Delivery, job);
    ASSERT_EQ(2, delivery) << "after the start and the pickup";
    ASSERT_EQ(c.afterHours, !Game::IsWorkingTime(arrivals[delivery]));
    row.SetDateTime(Attr::DeliveryDateUntil, c.WindowEnd(arrivals[delivery]));

    SwitchTo(0, 0);
    OpenOn(tour);
    ASSERT_EQ(tour, Dispatch()->SelectedInstanceId());
    const bool late = c.outcome != Game::JobState::Delivered;
    const std::string note = Text(LateDelivery);
    const std::string slot = Box("job", 0)->getListboxItemFromIndex(0)->getTooltipText().c_str();
    EXPECT_EQ(late, slot == note) << "the slot: " << slot;
    const std::string station = GetRouteWindow(Dispatch(), delivery)->getTooltipText().c_str();
    EXPECT_EQ(late, station.find(note) != std::string::npos) << "the station: " << station;
    // The station still shows the arrival.
    EXPECT_EQ(Loca::FormatWeekdayDate(arrivals[delivery]).AsCharPtr(), Shown(GetRouteWindow(Dispatch(), delivery)));
  }
}
} // namespace

TEST_F(Screen01Test, TheDrivingOrderIsOfferedWhileTheOperationsAllowItAndARefusedChoiceChangesNothing)
{
  const int tour = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, tour);
  OpenOn(tour);
  auto* order = static_cast<CEGUI::Combobox*>(GetAssignmentWindow(Dispatch()));
  EXPECT_FALSE(order->isDisabled()) << "a planned tour's order may change";
  const int before = Game::Instance(tour).DriverAssignment();
  // The truck is beyond repair while the choice is open.
  {
    TramixDb::Transaction transaction;
    Game::Vehicle(Game::Instance(tour).VehicleId()).Row().SetInt(Attr::Condition, Game::Condition::Irreparable);
  }
  AcceptItem(order, 3);
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(Game::RefusalText(Game::Refusal::TourRefused)), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(before, Game::Instance(tour).DriverAssignment());
  EXPECT_TRUE(order->isDisabled());
}
