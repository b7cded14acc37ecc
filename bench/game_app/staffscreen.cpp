// The staff screen in the game state of a headless game with the real layouts, on a company of 30
// vehicles played for two years: switching to it up to its first drawn frame, beside switching
// to the accepted jobs on the same game; and its photos for 60 employees, each selected in turn
// after a fresh activation (the photos released), up to the frame that shows it.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/staff.h"
#include "game/gui/gridview.h"
#include "game/screens/screenregistry.h"
#include "playedsetting.h"

#include <thread>

namespace
{
using BenchSupport::Played;
using BenchSupport::Setting;

constexpr int Employees = 60;

/// Switches from the statistics screen to the screen and draws its first frame.
void SwitchTo(benchmark::State& state, int group, int sub)
{
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  BenchSupport::MeasureSwitch(state, *played, played->game->FindScreen(group, sub), played->game->FindScreen(4, 1));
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
  Setting* played = Played(state);
  if (played == nullptr)
    return;
  HireUpTo(Employees);
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  const F::Ptr<InGameScreen> staff = played->game->FindScreen(3, 0);
  const F::Ptr<InGameScreen> other = played->game->FindScreen(4, 1);
  auto* grid = static_cast<CEGUI::GridView*>(UiUtil::FindWindow("30_grid"));
  CEGUI::Window* photo = UiUtil::FindWindow("30_staff_img");
  int shown = 0;
  int64_t frames = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    played->game->SwitchScreen(other, -1, F::Ptr<F::RefCounted>());
    played->game->SwitchScreen(staff, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    shown = 0;
    for (unsigned row = 0; row < grid->getRowCount() && shown < Employees; ++row)
    {
      grid->clearAllSelections();
      grid->setItemSelectState(true, row, 0);
      for (int frame = 0; frame < 100000 && photo->getProperty("Image").empty(); ++frame)
      {
        host.Frame();
        ++frames;
        std::this_thread::yield();
      }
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
