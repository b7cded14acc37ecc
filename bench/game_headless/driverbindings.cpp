// The driver-binding queries on a 30-truck company with 60 employees: the staff screen's list of
// the employees assignable to a truck's driver slot (a binding check per employee), the
// drivers free for a tour (the planning asks it per candidate departure) and the vehicle's
// occupancy list.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"
#include "newgame.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int NumTrucks = 30;
/// The shipped Medium truck for general cargo (10 t).
constexpr int TruckTypeId = 7;

/// 30 trucks bought and 60 employees hired as a player does it; every truck gets a pair of
/// drivers, so that each employee is bound somewhere.
std::vector<int> Company(Game::Manager& manager)
{
  manager.QueueCashTransfer(5.0e6f, AccPrivateRetransfer);
  const F::DateTime now = manager.Now();
  const F::Ptr<F::Db::Dataset> applicants = manager.GetGenerator()->AddApplicants(3 * NumTrucks, now);
  const F::DateTime start = manager.EarliestStart(now);
  std::vector<int> staff;
  for (int i = 0; applicants.IsValid() && i < applicants->Values()->NumRows() && staff.size() < 2 * NumTrucks; ++i)
  {
    const int staffId = manager.Operations().HireStaff(applicants->Values()->GetInt(Attr::Id, i), 3500).id;
    if (staffId >= 0)
      staff.push_back(staffId);
  }
  std::vector<int> trucks;
  for (size_t i = 0; i + 1 < staff.size() && trucks.size() < NumTrucks; i += 2)
  {
    const int truckId = manager.Operations().BuyVehicle(BenchSupport::NewVehicleOffer(TruckTypeId), false, false).id;
    if (truckId < 0)
      continue;
    Game::Vehicle truck(truckId);
    const F::DateTime since = std::max(start, Game::Staff(staff[i]).HiredSince());
    if (truck.BindDriverFrom(0, staff[i], since) && truck.BindDriverFrom(1, staff[i + 1], since))
      trucks.push_back(truckId);
  }
  return trucks;
}

/// The company's trucks; none, with the benchmark skipped, when no truck got its drivers.
std::vector<int> CompanyOrSkip(benchmark::State& state, Game::Manager& manager)
{
  std::vector<int> trucks = Company(manager);
  if (trucks.empty())
    state.SkipWithError("no truck with drivers");
  return trucks;
}

void BM_AssignableDriversOfASlot(benchmark::State& state)
{
  auto game = BenchSupport::NewGame(state);
  if (!game)
    return;
  const std::vector<int> trucks = CompanyOrSkip(state, game->Manager());
  if (trucks.empty())
    return;
  const F::DateTime date = game->Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  size_t next = 0;
  for (auto _ : state)
  {
    bool canStayEmpty = false;
    F::Ptr<F::Db::Dataset> out;
    Game::PlanningQueries::QueryAssignableDrivers(trucks[next], 1, date, &canStayEmpty, out);
    benchmark::DoNotOptimize(out);
    next = (next + 1) % trucks.size();
  }
}
BENCHMARK(BM_AssignableDriversOfASlot)->Unit(benchmark::kMillisecond);

void BM_AvailableDriverBindings(benchmark::State& state)
{
  auto game = BenchSupport::NewGame(state);
  if (!game)
    return;
  const std::vector<int> trucks = CompanyOrSkip(state, game->Manager());
  if (trucks.empty())
    return;
  const F::DateTime from = game->Manager().Now() + F::TimeSpan(1, 0, 0, 0);
  const F::DateTimeRange range(from, from + F::TimeSpan(2, 0, 0, 0));
  size_t next = 0;
  for (auto _ : state)
  {
    const Game::Vehicle truck(trucks[next]);
    benchmark::DoNotOptimize(truck.AvailableDriverBindings(range, -1));
    next = (next + 1) % trucks.size();
  }
}
BENCHMARK(BM_AvailableDriverBindings)->Unit(benchmark::kMicrosecond);
} // namespace
