// The game's data mappings over the rows a grid refills from, in a company played for two years
// by the headless player: GetString per row over the job offers, the fleet and the cash
// transfers. The plain one-to-one mapping of a text column measures the same rows beside them,
// the floor a grid column costs.
#include "framework/attr/attributetable.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/tramixmappings.h"
#include "headless/longrun.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace
{
constexpr int Days = 730;

/// The played game, made once for every benchmark of the program.
Headless::LongRun* Game(benchmark::State& state)
{
  static std::unique_ptr<Headless::LongRun> run;
  static bool tried = false;
  if (!tried)
  {
    tried = true;
    if (!Headless::BuiltData().empty())
    {
      // The inline icons take their size from the GUI's default font.
      CEGUI::System::create(CEGUI::NullRenderer::create());
      Headless::HeadlessPlayer::Policy policy;
      policy.fleetTarget = 10;
      policy.keepAfloat = true;
      run = std::make_unique<Headless::LongRun>(1, policy);
      if (run->Started())
        run->PlayDays(Days);
      else
        run.reset();
    }
  }
  if (!run)
    state.SkipWithError("no played game: the data build is switched off");
  return run.get();
}

using MakeMapping = std::function<F::Ptr<F::Db::DataMapping>(const F::Ptr<F::Db::Dataset>&)>;

/// GetString of every live row of the table per iteration; the counter is per row.
void PerRow(benchmark::State& state, TableId table, const MakeMapping& make)
{
  if (Game(state) == nullptr)
    return;
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(table);
  const F::Ptr<F::Db::DataMapping> mapping = make(data);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  int64_t rows = 0;
  for (auto _ : state)
  {
    for (int row = 0; row < values->NumRows(); ++row)
    {
      if (values->IsRowDeleted(row))
        continue;
      benchmark::DoNotOptimize(mapping->GetString(row));
      ++rows;
    }
  }
  state.counters["rows"] = static_cast<double>(values->NumRows());
  state.SetItemsProcessed(rows);
}

template<class M>
MakeMapping Simple()
{
  return [](const F::Ptr<F::Db::Dataset>& data) { return F::Ptr<F::Db::DataMapping>(new M(data)); };
}

MakeMapping Column(const F::Attr::AttrId& column)
{
  return [column](const F::Ptr<F::Db::Dataset>& data) {
    return F::Ptr<F::Db::DataMapping>(new F::Db::OneToOneDataMapping(column, data));
  };
}

// Job offers and current jobs.
BENCHMARK_CAPTURE(PerRow, JobsPlainColumn, TableId::JobsCurrent, Column(Attr::CargoDesc));
BENCHMARK_CAPTURE(PerRow, JobsCargoDesc, TableId::JobsCurrent, Simple<F::CargoDescMapping>());
BENCHMARK_CAPTURE(PerRow, JobsCargoIcon, TableId::JobsCurrent, Simple<F::CargoIconMapping>());
BENCHMARK_CAPTURE(PerRow, JobsCargoWords, TableId::JobsCurrent, Simple<F::CargoIconMappingEx>());
BENCHMARK_CAPTURE(PerRow, JobsStatusIcon, TableId::JobsCurrent, Simple<F::JobStatusIconMapping>());
BENCHMARK_CAPTURE(PerRow, JobsStatusSentence, TableId::JobsCurrent, Simple<F::JobStatusIconMappingEx>());
BENCHMARK_CAPTURE(PerRow, JobsPickup, TableId::JobsCurrent, Simple<F::JobPickupMapping>());
BENCHMARK_CAPTURE(PerRow, JobsFines, TableId::JobsCurrent, Simple<F::JobFineMapping>());
BENCHMARK_CAPTURE(PerRow, JobsWindow, TableId::JobsCurrent, [](const F::Ptr<F::Db::Dataset>& data) {
  return F::Ptr<F::Db::DataMapping>(new F::TimeSpanDataMappingEx(Attr::PickupDateFrom, Attr::PickupDateUntil, data));
});
// The fleet.
BENCHMARK_CAPTURE(PerRow, FleetPlainColumn, TableId::VehiclesFleet, Column(Attr::Registration));
BENCHMARK_CAPTURE(PerRow, FleetPayload, TableId::VehiclesFleet, Simple<F::PayloadMapping>());
BENCHMARK_CAPTURE(PerRow, FleetDesc, TableId::VehiclesFleet, Simple<F::VehicleDescMapping>());
BENCHMARK_CAPTURE(PerRow, FleetCondition, TableId::VehiclesFleet, Simple<F::VehicleConditionMapping>());
BENCHMARK_CAPTURE(PerRow, FleetFreePayload, TableId::VehiclesFleet, Simple<F::VehicleFreePayloadMapping>());
BENCHMARK_CAPTURE(PerRow, FleetTrailerName, TableId::VehiclesFleet, [](const F::Ptr<F::Db::Dataset>& data) {
  return F::Ptr<F::Db::DataMapping>(new F::ConnectedVehicleMapping(data, Attr::Name, false));
});
BENCHMARK_CAPTURE(PerRow, FleetTrailerPayload, TableId::VehiclesFleet, [](const F::Ptr<F::Db::Dataset>& data) {
  return F::Ptr<F::Db::DataMapping>(new F::ConnectedVehiclePayloadMapping(data, false));
});
// Staff and tours.
BENCHMARK_CAPTURE(PerRow, StaffFullName, TableId::StaffHired, Simple<F::FullNameMapping>());
BENCHMARK_CAPTURE(PerRow, StaffQualification, TableId::StaffHired, Simple<F::DriverQualificationMapping>());
BENCHMARK_CAPTURE(PerRow, StaffQualificationLines, TableId::StaffHired, Simple<F::DriverQualificationMappingEx>());
BENCHMARK_CAPTURE(PerRow, ToursPayload, TableId::Instance, [](const F::Ptr<F::Db::Dataset>& data) {
  return F::Ptr<F::Db::DataMapping>(new F::InstancePayloadMapping(data, TramixDb::Instance()->Data(TableId::VehiclesFleet)));
});
BENCHMARK_CAPTURE(PerRow, ToursVehicles, TableId::Instance, [](const F::Ptr<F::Db::Dataset>& data) {
  return F::Ptr<F::Db::DataMapping>(new F::InstanceVehicleDescMapping(data, TramixDb::Instance()->Data(TableId::VehiclesFleet)));
});
// Messages and cash transfers.
BENCHMARK_CAPTURE(PerRow, MessagesSubject, TableId::Messages, Simple<F::MessageSubjectMapping>());
BENCHMARK_CAPTURE(PerRow, MessagesIcon, TableId::Messages, Simple<F::MessageIconMapping>());
BENCHMARK_CAPTURE(PerRow, MessagesDate, TableId::Messages, Simple<F::MessageDateMapping>());
BENCHMARK_CAPTURE(PerRow, TransfersPlainColumn, TableId::CashTransfers, Column(Attr::StringId));
BENCHMARK_CAPTURE(PerRow, TransfersSentence, TableId::CashTransfers, Simple<F::TransferDescMapping>());
} // namespace
