// The accepted jobs screen on a new game: the tours offered for a job and its moves between
// them, loaded jobs, the cancel rules and the selection after a cancel, the jump to the
// dispatch and back, jobs that end while they are selected, and the names of a chosen job's
// cities on the map.
#include "game/screens/screen11.h"

#include "game/db/tramixdb.h"
#include "game/gameplay/instance.h"
#include "jobscreenfixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <map>

namespace
{
// The string id of the screen's title has the class's name and hides it.
using AcceptedScreen = class Screen11;

class Screen11Test : public TestSupport::JobScreenTest
{
protected:
  /// A general job taken on without a tour.
  int AcceptedJob(const std::string& extra = "")
  {
    const int id = AddGeneralJob(extra);
    Game::Job(id).Accept();
    return id;
  }
  /// The accepted jobs, activated anew (from the fleet) so that the list is read again.
  AcceptedScreen* Open()
  {
    Show(2, 0);
    return static_cast<AcceptedScreen*>(Show(1, 1));
  }
  static int DoneRows()
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsDone)->Values();
    int count = 0;
    for (int row = 0; row < values->NumRows(); ++row)
      count += values->IsRowDeleted(row) ? 0 : 1;
    return count;
  }
  void SetState(int jobId, int state)
  {
    Run("table.set Jobs_Current " + std::to_string(jobId) + " JobState " + std::to_string(state));
    ASSERT_EQ(state, JobState(jobId));
  }
  /// The tour that the first truck with a driver plans next.
  static int TruckTour()
  {
    for (int vehicleId : Ids(TableId::VehiclesFleet))
    {
      const Game::Vehicle vehicle(vehicleId);
      if (vehicle.IsTruck() && !vehicle.DriverBindings().IsEmpty())
        return vehicle.LastInstanceId();
    }
    return -1;
  }
};

TEST_F(Screen11Test, WithoutAcceptedJobsEverythingIsEmptyAndDisabled)
{
  AcceptedScreen* screen = Open();
  ASSERT_EQ(0u, Grid(screen)->getRowCount());
  EXPECT_EQ(std::vector<int>{-1}, ItemIds(screen));
  EXPECT_TRUE(Box(screen)->isDisabled());
  for (CEGUI::Window* button : {GetCancelBtnWindow(screen), GetVehicleBtnWindow(screen), GetRouteBtnWindow(screen)})
    EXPECT_TRUE(button->isDisabled()) << button->getName();
  for (int i = 0; i < 4; ++i)
    EXPECT_FALSE(GetRouteWindow(screen, i)->isVisible()) << i;
}

TEST_F(Screen11Test, AJobMovesIntoATourAndOutOfItAgain)
{
  const int job = AcceptedJob();
  AcceptedScreen* screen = Open();
  SelectJob(screen, job);
  // In no tour: "no vehicle" first and chosen, the stations without dates, no jumps.
  std::vector<int> items = ItemIds(screen);
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(-1, items[0]);
  EXPECT_EQ(-1, Box(screen)->GetSelectedId());
  EXPECT_FALSE(Box(screen)->isDisabled());
  EXPECT_TRUE(GetVehicleBtnWindow(screen)->isDisabled());
  EXPECT_TRUE(GetRouteBtnWindow(screen)->isDisabled());
  EXPECT_FALSE(GetCancelBtnWindow(screen)->isDisabled());
  EXPECT_EQ("Kiel", GetRouteWindow(screen, 0)->getText());
  EXPECT_EQ("Hannover", GetRouteWindow(screen, 1)->getText());
  // Choosing a tour assigns the job to it and selects the job again.
  ChooseItem(screen, 1);
  const int tour = items[1];
  EXPECT_EQ(tour, Game::Job(job).InstanceId());
  EXPECT_EQ(Game::JobState::Assigned, JobState(job));
  EXPECT_EQ(job, Grid(screen)->GetSelectedId());
  EXPECT_EQ(tour, Box(screen)->GetSelectedId());
  EXPECT_FALSE(GetVehicleBtnWindow(screen)->isDisabled());
  EXPECT_FALSE(GetRouteBtnWindow(screen)->isDisabled());
  EXPECT_TRUE(GetRouteWindow(screen, 0)->isVisible());
  // "No vehicle" takes it out of every tour.
  ASSERT_EQ(-1, ItemIds(screen)[0]);
  ChooseItem(screen, 0);
  EXPECT_EQ(-1, Game::Job(job).InstanceId());
  EXPECT_EQ(Game::JobState::Scheduled, JobState(job));
  // A planned tour that loses its last job goes.
  EXPECT_TRUE(!TramixDb::Instance()->HasRow(TableId::Instance, tour) || !Game::Instance(tour).JobIds().Contains(job));
}

TEST_F(Screen11Test, LoadedJobsStayOnTheirTourAndCannotBeCancelled)
{
  const int job = AcceptedJob();
  AcceptedScreen* screen = Open();
  SelectJob(screen, job);
  ChooseItem(screen, 1);
  const int tour = Game::Job(job).InstanceId();
  ASSERT_NE(-1, tour);
  const int done = DoneRows();
  const struct
  {
    int state;
    bool boxEnabled;
    bool noVehicleEntry;
  } cases[] = {{Game::JobState::Loaded, false, false}, {Game::JobState::LoadedTransfer, true, false}};
  for (const auto& c : cases)
  {
    SetState(job, c.state);
    Open();
    SelectJob(screen, job);
    EXPECT_EQ(c.boxEnabled, !Box(screen)->isDisabled()) << c.state;
    const std::vector<int> items = ItemIds(screen);
    EXPECT_EQ(c.noVehicleEntry, std::find(items.begin(), items.end(), -1) != items.end()) << c.state;
    EXPECT_EQ(tour, Box(screen)->GetSelectedId()) << c.state;
    EXPECT_TRUE(GetCancelBtnWindow(screen)->isDisabled()) << c.state;
    // A cancel that reaches the screen anyway leaves the job on its tour, not ended.
    Click(GetCancelBtnWindow(screen));
    if (DialogShown())
      TestSupport::CloseDialog();
    ASSERT_TRUE(IsCurrent(job)) << c.state;
    EXPECT_EQ(c.state, JobState(job));
    EXPECT_EQ(tour, Game::Job(job).InstanceId()) << c.state;
    EXPECT_TRUE(Game::Instance(tour).JobIds().Contains(job)) << c.state;
    EXPECT_EQ(done, DoneRows()) << c.state;
    EXPECT_EQ(job, Grid(screen)->GetSelectedId()) << c.state;
  }
  EXPECT_EQ(Game::Manager::Instance()->Operations().CancelJob(job), Game::Refusal::JobLoaded)
    << "the game refuses it too";
}

TEST_F(Screen11Test, CancellingEndsTheJobAndSelectsTheRowBefore)
{
  for (int i = 0; i < 4; ++i)
    AcceptedJob();
  AcceptedScreen* screen = Open();
  const struct
  {
    unsigned row;
    unsigned selectedBefore;
  } cases[] = {{2, 1}, {0, 0}};
  for (const auto& c : cases)
  {
    const std::vector<int> before = RowIds(screen);
    Grid(screen)->selectGridReference(CEGUI::GridRef(c.row, 0));
    const int done = DoneRows();
    Click(GetCancelBtnWindow(screen));
    EXPECT_FALSE(IsCurrent(before[c.row])) << c.row;
    EXPECT_EQ(done + 1, DoneRows()) << c.row;
    EXPECT_FALSE(Listed(screen, before[c.row])) << c.row;
    EXPECT_EQ(static_cast<int>(Grid(screen)->getRowID(c.selectedBefore)), Grid(screen)->GetSelectedId()) << c.row;
    EXPECT_FALSE(DialogShown());
  }
}

TEST_F(Screen11Test, AJobThatEndsWhileSelectedIsNotBookedTwice)
{
  const struct
  {
    const char* name;
    void (*act)(Screen11Test& test, const ScreenHandler* screen);
  } cases[] = {
    {"cancel", [](Screen11Test& t, const ScreenHandler* s) { t.Click(GetCancelBtnWindow(s)); }},
    {"move", [](Screen11Test& t, const ScreenHandler* s) { t.ChooseItem(s, 1); }},
  };
  for (const auto& c : cases)
  {
    const int job = AcceptedJob();
    const int other = AcceptedJob();
    AcceptedScreen* screen = Open();
    SelectJob(screen, job);
    ASSERT_GE(ItemIds(screen).size(), 2u);
    Game::Instance::CancelJob(job);
    const int done = DoneRows();
    c.act(*this, screen);
    ASSERT_TRUE(DialogShown()) << c.name;
    EXPECT_EQ(Reason(Game::Refusal::JobGone), Told()) << c.name;
    TestSupport::CloseDialog();
    EXPECT_EQ(done, DoneRows()) << c.name;
    EXPECT_FALSE(Listed(screen, job)) << c.name;
    EXPECT_TRUE(Listed(screen, other)) << c.name;
  }
}

TEST_F(Screen11Test, TheDispatchJumpRemembersTheJobOtherScreensDoNot)
{
  const int first = AcceptedJob();
  const int job = AcceptedJob();
  AcceptedScreen* screen = Open();
  SelectJob(screen, job);
  ChooseItem(screen, 1);
  const int tour = Game::Job(job).InstanceId();
  ASSERT_NE(-1, tour);
  Click(GetRouteBtnWindow(screen));
  ScreenHandler* dispatch = static_cast<ScreenHandler*>(game->CurrentScreen().Get());
  EXPECT_EQ(0, dispatch->GetGroup());
  EXPECT_EQ(1, dispatch->GetSub());
  EXPECT_EQ(tour, dispatch->ActivationInt());
  EXPECT_EQ(screen, dispatch->ActivationObject().Get());
  EXPECT_EQ(job, screen->ReturnJobId());
  // The dispatch's way back passes the tour; the remembered job is selected.
  ASSERT_TRUE(game->SwitchToScreen(1, 1, tour, F::Ptr<F::RefCounted>(dispatch)));
  EXPECT_EQ(job, Grid(screen)->GetSelectedId());
  // From elsewhere a number is not a job to select: the first row is.
  Show(2, 0);
  EXPECT_EQ(-1, screen->ReturnJobId());
  ASSERT_TRUE(game->SwitchToScreen(1, 1, job, F::Ptr<F::RefCounted>()));
  EXPECT_EQ(static_cast<int>(Grid(screen)->getRowID(0)), Grid(screen)->GetSelectedId());
  EXPECT_TRUE(Listed(screen, first));
}
// Two jobs of one tour show the tour's route. Whichever the player chooses, or clicks again, names
// its own pickup and delivery, here Braunschweig beside Magdeburg, whose name comes first for the
// other job.
TEST_F(Screen11Test, EachJobOfATourNamesItsPickupAndDeliveryOnTheMap)
{
  const int first = AddGeneralJob("pickupcity=Magdeburg;deliverycity=Ansbach");
  const int second = AddGeneralJob("pickupcity=Braunschweig;deliverycity=Nordhausen");
  ASSERT_TRUE(Game::Instance::AcceptJob(first, TruckTour()));
  ASSERT_TRUE(Game::Instance::AcceptJob(second, Game::Job(first).InstanceId()));
  AcceptedScreen* screen = Open();
  std::map<int, std::vector<std::string>> named;
  for (const int job : {first, second, second, first})
  {
    ClickJob(screen, job);
    const std::vector<std::string> names = MapNames(screen);
    for (const int city : {Game::Job(job).PickupCityId(), Game::Job(job).DeliveryCityId()})
      EXPECT_TRUE(Names(names, city)) << "job " << job << " shows " << Joined(names);
    if (named.count(job) > 0)
    {
      EXPECT_EQ(named[job], names) << "job " << job << " chosen again";
    }
    named[job] = names;
  }
}
} // namespace
