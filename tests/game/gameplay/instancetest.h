#pragma once
// A fixture for the planned tours' tests: a new headless game (Monday 2013-05-06 08:00, the
// headquarters in Berlin) in which the tests buy trucks, bind drivers they hire and offer jobs
// between the map's cities.
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicletest.h"
#include "support/jobrow.h"

#include <string>
#include <vector>

namespace TestSupport
{
class InstanceTest : public VehicleTest
{
public:
  using Binding = TimedIdList<Id2>::Binding;
  using JobIds = IdList<Game::Const::MaxNumJobs>;

  static int City(const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); }

  /// A truck with drivers bound from today without end: one, or two when second is set.
  Game::Vehicle TruckWithDrivers(bool second = false, int typeId = Truck)
  {
    Game::Vehicle truck = Buy(typeId);
    const int first = Hire();
    EXPECT_TRUE(truck.BindDriverFrom(0, first, Day(0, 8)));
    if (second)
    {
      EXPECT_TRUE(truck.BindDriverFrom(1, Hire(), Day(0, 8)));
    }
    return truck;
  }

  /// A job taken on by the player, between two cities, with its windows.
  static int AddJob(const char* from, const char* to, const F::DateTimeRange& pickup,
                    const F::DateTimeRange& delivery, bool hazardous = false)
  {
    JobRow job;
    job.pickupCityId = City(from);
    job.deliveryCityId = City(to);
    job.pickup = pickup;
    job.delivery = delivery;
    const int id = job.Add();
    if (hazardous)
    {
      TramixDb::Transaction transaction;
      Game::Job(id).Row().SetBool(Attr::Hazardous, true);
    }
    return id;
  }

  static JobIds Jobs(std::initializer_list<int> ids)
  {
    std::vector<int> list(ids);
    JobIds jobs;
    jobs.Assign(list.data(), static_cast<int>(list.size()));
    return jobs;
  }

  static Game::Instance Slot(const Game::Vehicle& vehicle) { return Game::Instance(vehicle.LastInstanceId()); }

  static std::vector<int> Chain(const Game::Vehicle& vehicle)
  {
    const F::Array<int> ids = vehicle.InstanceIdList();
    return std::vector<int>(ids.begin(), ids.end());
  }

  /// The chain's invariants: each id once, the last one the only unscheduled tour.
  static void ExpectValidChain(const Game::Vehicle& vehicle)
  {
    const std::vector<int> chain = Chain(vehicle);
    ASSERT_FALSE(chain.empty());
    for (size_t i = 0; i < chain.size(); ++i)
    {
      EXPECT_EQ(std::count(chain.begin(), chain.end(), chain[i]), 1) << chain[i];
      EXPECT_EQ(Game::Instance(chain[i]).IsScheduled(), i + 1 < chain.size()) << "tour " << chain[i];
    }
  }

  static std::string Text(F::DateTime date) { return date.ToString("%a %Y-%m-%d %H:%M").AsCharPtr(); }

};
} // namespace TestSupport
