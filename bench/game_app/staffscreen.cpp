// The staff screen in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years: switching to it up to its first drawn frame, beside switching
// to the accepted jobs on the same game; and its photos for 60 employees, each selected in turn
// after a fresh activation (the photos released), up to the frame that shows it.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/staff.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "playedfleet.h"

namespace
{
using BenchSupport::PlayedFleet;

constexpr int Employees = 60;

/// Switches from the statistics screen to the screen and draws its first frame.
void SwitchTo(benchmark::State& state, int group, int sub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  played->MeasureSwitches(state, played->Screen(group, sub), played->Screen(4, 1));
  state.counters["motor vehicles"] = played->MotorVehicles();
  state.counters["employees"] = TramixDb::Instance()->Data(TableId::StaffHired)->Values()->NumRows();
}

void SwitchToTheStaffScreen(benchmark::State& state) { SwitchTo(state, 3, 0); }
void SwitchToTheAcceptedJobs(benchmark::State& state) { SwitchTo(state, 1, 1); }

/// Hires the applicants, in turn and each as often as it takes, until the company has the
/// employees (photos repeat in a company this size anyway: there are fewer photos than people).
void HireUpTo(int employees)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Attr::AttributeTable> offers = db->Data(TableId::StaffOffer)->Values();
  const int attempts = employees * offers->NumRows();
  for (int row = 0; row < attempts && db->Data(TableId::StaffHired)->Values()->NumRows() < employees; ++row)
  {
    if (!offers->IsRowDeleted(row % offers->NumRows()))
      Game::Staff::CreateFromApplicant(TableRow(offers, row % offers->NumRows()), 1500);
  }
}

void StaffPhotosOfSixtyEmployees(benchmark::State& state)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  HireUpTo(Employees);
  const F::Ptr<InGameScreen> staff = played->Screen(3, 0);
  const F::Ptr<InGameScreen> other = played->Screen(4, 1);
  auto* grid = static_cast<CEGUI::GridView*>(UiUtil::FindWindow("30_grid"));
  CEGUI::Window* photo = UiUtil::FindWindow("30_staff_img");
  int shown = 0;
  int64_t frames = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    played->Game().SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    played->Game().SwitchScreen(staff, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    shown = 0;
    for (unsigned row = 0; row < grid->getRowCount() && shown < Employees; ++row)
    {
      grid->clearAllSelections();
      grid->setItemSelectState(true, row, 0);
      frames += PlayedFleet::FramesUntilShown(*photo);
      shown += photo->getProperty("Image").empty() ? 0 : 1;
    }
  }
  state.counters["photos shown"] = shown;
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(SwitchToTheStaffScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheAcceptedJobs)->Unit(benchmark::kMillisecond);
BENCHMARK(StaffPhotosOfSixtyEmployees)->Unit(benchmark::kMillisecond);
