#pragma once
// A fixture for the running tours' tests: a new headless game (Monday 2013-05-06 08:00) in which
// a truck with its drivers carries one job from Berlin to Hamburg and back on a tour made by
// hand, as the planning stores it, with helpers that run the game minute by minute.
#include "framework/util/array.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicletest.h"
#include "support/jobrow.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{
/// What the hand-made tour is like.
struct RunningTourSetup
{
  int numDrivers = 1;
  int driverAssignment = 0;
  int typeId = VehicleTest::Truck;
  int condition = 0;
  int insurance = 0;
  /// The departure, from the game's start.
  F::TimeSpan departIn = F::TimeSpan(0, 0, 30, 0);
};

class RunningTourTest : public VehicleTest
{
public:
  using TourSetup = RunningTourSetup;

  /// The tour's truck, drivers and job.
  struct MadeTour
  {
    int id = -1;
    Game::Vehicle vehicle = Game::Vehicle(-1);
    std::vector<int> drivers;
    int jobId = -1;
  };

  void SetUp() override
  {
    VehicleTest::SetUp();
    if (IsSkipped())
      return;
    berlin = Game::Map::Instance()->CityByName("Berlin");
    hamburg = Game::Map::Instance()->CityByName("Hamburg");
    ASSERT_GT(berlin, 0);
    ASSERT_GT(hamburg, 0);
  }

  /// Buys the truck, hires and binds its drivers and plans the tour with its job.
  MadeTour MakeTour(const TourSetup& setup = TourSetup{})
  {
    MadeTour made;
    made.vehicle = Buy(setup.typeId, setup.condition, 0.0f, setup.insurance);
    for (int i = 0; i < setup.numDrivers; ++i)
    {
      made.drivers.push_back(Hire());
      EXPECT_TRUE(made.vehicle.BindDriverFrom(i, made.drivers.back(), Now()));
    }
    JobRow job;
    job.pickupCityId = berlin;
    job.deliveryCityId = hamburg;
    job.pickup = F::DateTimeRange(Now(), Now() + F::TimeSpan(2, 0, 0, 0));
    job.delivery = F::DateTimeRange(Now(), Now() + F::TimeSpan(3, 0, 0, 0));
    made.jobId = job.Add();

    const F::DateTime departure = Now() + setup.departIn;
    made.id = PlanTour(made.vehicle, F::DateTimeRange(departure, departure + F::TimeSpan(2, 0, 0, 0)),
                       made.drivers.empty() ? -1 : made.drivers[0], setup.numDrivers > 1 ? made.drivers[1] : -1);
    Game::Job(made.jobId).AssignToInstance(made.id);
    StopList route;
    route.Add(MapPosition(berlin), StopType::Start, -1);
    route.Add(MapPosition(berlin), StopType::Pickup, made.jobId);
    route.Add(MapPosition(hamburg), StopType::Delivery, made.jobId);
    route.Add(MapPosition(berlin), StopType::End, -1);
    TramixDb::Transaction transaction;
    const TableRow row = TourRow(made.id);
    row.SetString(Attr::JobIdList, F::String::FromFormat("%d", made.jobId));
    row.SetString(Attr::Route, route.Encode());
    row.SetString(Attr::RoutePos, MapPosition(berlin).Encode());
    row.SetString(Attr::EndRoutePos, MapPosition(hamburg).Encode());
    row.SetInt(Attr::DriverAssignment, setup.driverAssignment);
    row.SetInt(Attr::NextState, -1);
    return made;
  }

  static TableRow TourRow(int id) { return TramixDb::Instance()->GetTableRow(TableId::Instance, id); }
  static bool TourExists(int id) { return TramixDb::Instance()->HasRow(TableId::Instance, id); }
  static int TourState(int id) { return TourRow(id).GetInt(Attr::TourState); }

  /// Runs minute by minute (one game minute a frame) until the condition holds, at most the
  /// given game time; false when it never held.
  bool RunUntil(const std::function<bool()>& condition, F::TimeSpan limit = F::TimeSpan(3, 0, 0, 0))
  {
    game->RunAtFactor(600);
    const F::DateTime end = Now() + limit;
    while (Now() < end)
    {
      game->Frame();
      if (condition())
        return true;
    }
    return false;
  }

  /// Runs until the tour is on the road outside every city zone.
  bool RunToOpenRoad(int id)
  {
    return RunUntil([&] {
      const Game::ActiveInstance::Data* data = Manager().GetActiveInstanceData(id);
      return data != nullptr && data->stepper.State() == Game::TourState::Active &&
             !data->stepper.NextStop(nullptr, nullptr) && data->stepper.DistanceDriven() > 20000;
    });
  }

  /// Runs until the crew, whose time runs out while it unloads, rests at the delivery stop it
  /// has just left (the job delivered); the crew may drive on again after its rest.
  bool RunToRestAfterDelivery(int id)
  {
    if (!RunUntil([&] { return TourState(id) == Game::TourState::Unload; }))
      return false;
    SetDebug(id, 2);
    const bool resting = RunUntil([&] { return TourState(id) == Game::TourState::Paused; });
    SetDebug(id, 0);
    return resting;
  }

  /// Sets the debug column of a tour, as the console command does.
  static void SetDebug(int id, int mode)
  {
    TramixDb::Transaction transaction;
    TourRow(id).SetInt(Attr::Debug, mode);
  }

  /// The parameters of the newest message of the kind; empty when there is none.
  static DataUtil::Params LastMessage(int kind)
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    for (int row = values->NumRows() - 1; row >= 0; --row)
    {
      if (!values->IsRowDeleted(row) && values->GetInt(Attr::TypeId, row) == kind)
        return DataUtil::DecodeParams(values->GetString(Attr::ValueList, row));
    }
    return DataUtil::Params();
  }
  static std::string Param(const DataUtil::Params& params, const char* key)
  {
    return params.ValueOrDefault(F::String(key), F::String()).AsCharPtr();
  }

  int berlin = -1;
  int hamburg = -1;
};
} // namespace TestSupport
