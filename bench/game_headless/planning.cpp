// The dispatch screen's work on the shipped map and data: every open job offer planned against
// the planning slot of every truck of a 30-truck company, each truck with its driver bound.
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/staff.h"
#include "game/localization/stringid.h"
#include "game/gameplay/vehicle.h"
#include "newgame.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int NumTrucks = 30;
/// The shipped Medium truck for general cargo (10 t).
constexpr int TruckTypeId = 7;

/// The dealer's offer of a new truck of the type.
int NewTruckOffer()
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::VehiclesOffer)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetInt(Attr::TypeId, row) == TruckTypeId &&
        values->GetFloat(Attr::Mileage, row) == 0.0f)
      return values->GetInt(Attr::Id, row);
  }
  return -1;
}

/// The planning slots of 30 new trucks bought, and their drivers hired and bound, as a player
/// does it on the screens.
std::vector<int> TruckSlots(Game::Manager& manager)
{
  manager.QueueCashTransfer(5.0e6f, AccPrivateRetransfer);
  const F::DateTime now = manager.Now();
  const F::Ptr<F::Db::Dataset> applicants = manager.GetGenerator()->AddApplicants(2 * NumTrucks, now);
  const F::DateTime start = manager.EarliestStart(now);
  std::vector<int> slots;
  for (int i = 0; applicants.IsValid() && i < applicants->Values()->NumRows() && slots.size() < NumTrucks; ++i)
  {
    const int truckId = manager.Operations().BuyVehicle(NewTruckOffer(), false, false).id;
    const int staffId = manager.Operations().HireStaff(applicants->Values()->GetInt(Attr::Id, i), 3500).id;
    if (truckId < 0 || staffId < 0)
      continue;
    Game::Vehicle truck(truckId);
    if (truck.BindDriverFrom(0, staffId, std::max(start, Game::Staff(staffId).HiredSince())))
      slots.push_back(truck.LastInstanceId());
  }
  return slots;
}

std::vector<int> OpenOffers()
{
  std::vector<int> ids;
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetInt(Attr::JobState, row) == Game::JobState::Open)
      ids.push_back(values->GetInt(Attr::Id, row));
  }
  return ids;
}

/// One PlanWithJob per iteration, walking through every (offer, truck) pair.
void PlanWithJobPerCall(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> game = BenchSupport::NewGame(state);
  if (!game)
    return;
  const std::vector<int> slots = TruckSlots(game->Manager());
  const std::vector<int> offers = OpenOffers();
  state.counters["trucks"] = static_cast<double>(slots.size());
  if (offers.empty() || slots.empty())
  {
    state.SkipWithError("no open offers");
    return;
  }
  size_t pair = 0;
  int64_t fitting = 0;
  for (auto _ : state)
  {
    const Game::Instance slot(slots[pair % slots.size()]);
    const int offer = offers[(pair / slots.size()) % offers.size()];
    F::TimeSpan lateness;
    float costs = 0.0f;
    fitting += slot.PlanWithJob(offer, nullptr, nullptr, &lateness, nullptr, &costs) ? 1 : 0;
    ++pair;
  }
  state.counters["offers"] = static_cast<double>(offers.size());
  state.counters["fitting"] = static_cast<double>(fitting) / static_cast<double>(state.iterations());
}
BENCHMARK(PlanWithJobPerCall)->Unit(benchmark::kMicrosecond);

/// The whole dispatch screen per iteration: every open offer against every truck.
void DispatchScreen(benchmark::State& state)
{
  const std::unique_ptr<Headless::HeadlessGame> game = BenchSupport::NewGame(state);
  if (!game)
    return;
  const std::vector<int> slots = TruckSlots(game->Manager());
  const std::vector<int> offers = OpenOffers();
  int64_t calls = 0;
  for (auto _ : state)
  {
    for (int offer : offers)
    {
      for (int slotId : slots)
      {
        const Game::Instance slot(slotId);
        F::TimeSpan lateness;
        float costs = 0.0f;
        benchmark::DoNotOptimize(slot.PlanWithJob(offer, nullptr, nullptr, &lateness, nullptr, &costs));
        ++calls;
      }
    }
  }
  state.counters["offers"] = static_cast<double>(offers.size());
  state.counters["per call"] =
    benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DispatchScreen)->Unit(benchmark::kMillisecond);
} // namespace
