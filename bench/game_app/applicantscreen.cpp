// The applicants screen on a company of 30 vehicles played for two years: switching to it up to
// its first drawn frame, and up to the frame that shows the selected applicant's photo (loaded
// by the image loader's workers); beside it the messages screen, another grid over a table with
// a text beside it, switched to the same way.
#include "game/gui/uiutil.h"
#include "playedcompanyshell.h"

#include <benchmark/benchmark.h>

#include <CEGUI/CEGUI.h>

namespace
{
using Bench::PlayedCompany;

void SwitchToTheApplicantsScreen(benchmark::State& state) { PlayedCompany::MeasureSwitch(state, 5, 0, 3, 1); }
void SwitchToTheMessagesScreen(benchmark::State& state) { PlayedCompany::MeasureSwitch(state, 3, 1, 5, 0); }

void SwitchToTheApplicantsScreenUntilThePhotoShows(benchmark::State& state)
{
  PlayedCompany* played = PlayedCompany::Get(state);
  if (played == nullptr)
    return;
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  const F::Ptr<InGameScreen> applicants = played->game->FindScreen(3, 1);
  const F::Ptr<InGameScreen> messages = played->game->FindScreen(5, 0);
  int64_t frames = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    played->game->SwitchScreen(messages, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    played->game->SwitchScreen(applicants, -1, F::Ptr<F::RefCounted>());
    const CEGUI::Window* photo = UiUtil::FindWindow("31_staff_img");
    // A photo that never loads ends the wait after a bound, not the program.
    for (int frame = 0; frame < 100000; ++frame)
    {
      host.Frame();
      ++frames;
      if (!photo->getProperty("Image").empty())
        break;
    }
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(SwitchToTheApplicantsScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheApplicantsScreenUntilThePhotoShows)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheMessagesScreen)->Unit(benchmark::kMillisecond);
