// The dispatch screen's work on the shipped map and data: every open job offer planned against
// the planning slot of every truck of a 30-truck company, each truck with its driver bound.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/vehicle.h"
#include "newgame.h"

#include <vector>

namespace
{
constexpr int NumTrucks = 30;
/// The shipped Medium truck for general cargo (10 t).
constexpr int TruckTypeId = 7;

int AddRow(TableId table, void (*fill)(const TableRow&, F::DateTime), F::DateTime now)
{
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(table);
  fill(TableRow(data->Values(), data->Values()->AddRow()), now);
  data->CommitChanges();
  TramixDb::Instance()->Requery(table);
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
  return values->GetInt(Attr::Id, values->NumRows() - 1);
}

void FillOffer(const TableRow& row, F::DateTime)
{
  const TableRow type = TramixDb::Instance()->GetTableRow(TableId::Vehicles, TruckTypeId);
  row.SetString(Attr::VehicleType, type.GetString(Attr::VehicleType));
  row.SetInt(Attr::TypeId, TruckTypeId);
  row.SetFloat(Attr::Price, type.GetFloat(Attr::Price));
  row.SetFloat(Attr::Mileage, 0.0f);
  row.SetInt(Attr::Condition, 0);
  row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
}

void FillDriver(const TableRow& row, F::DateTime now)
{
  row.SetString(Attr::Name, "Muster");
  row.SetString(Attr::FirstName, "Max");
  row.SetDateTime(Attr::BirthDate, F::DateTime(1980, 3, 15));
  row.SetInt(Attr::Salary, 1500);
  row.SetDateTime(Attr::HiredSince, now.Date());
  row.SetDateTime(Attr::HiredUntil, F::DateTime(2045, 3, 1));
  row.SetDateTime(Attr::VacationDate1, F::DateTime::MinValue);
  row.SetDateTime(Attr::VacationDate2, F::DateTime::MinValue);
  row.SetDateTime(Attr::SickFrom, F::DateTime::MaxValue);
  row.SetDateTime(Attr::SickUntil, F::DateTime::MinValue);
  row.SetDateTime(Attr::TrainingDate, F::DateTime::MinValue);
  row.SetInt(Attr::TrainingType, -1);
  row.SetDateTime(Attr::NotAvailableUntil, F::DateTime::MinValue);
  row.SetDateTime(Attr::DayStart, now);
  row.SetString(Attr::VehicleBindingList, F::String());
}

/// The planning slots of 30 new trucks, each with a driver bound from now on.
std::vector<int> TruckSlots(F::DateTime now)
{
  std::vector<int> slots;
  for (int i = 0; i < NumTrucks; ++i)
  {
    const int offerId = AddRow(TableId::VehiclesOffer, FillOffer, now);
    Game::Vehicle truck = Game::Vehicle::CreateFromOffer(
      TramixDb::Instance()->GetTableRow(TableId::VehiclesOffer, offerId), "B-TX 1", 0);
    truck.BindDriverFrom(0, AddRow(TableId::StaffHired, FillDriver, now), now);
    slots.push_back(truck.LastInstanceId());
  }
  return slots;
}

std::vector<int> OpenOffers()
{
  std::vector<int> ids;
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
  for (int row = 0; row < values->NumRows(); ++row)
  {
    if (!values->IsRowDeleted(row) && values->GetInt(Attr::JobState, row) == Game::JobState::Open)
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
  const std::vector<int> slots = TruckSlots(game->Manager().Now());
  const std::vector<int> offers = OpenOffers();
  if (offers.empty())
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
  const std::vector<int> slots = TruckSlots(game->Manager().Now());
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
