// The applicants screen on a company of 30 vehicles played for two years: switching to it up to
// its first drawn frame, and up to the frame that shows the selected applicant's photo (loaded
// by the image loader's workers); beside it the messages screen, another grid over a table with
// a text beside it, switched to the same way.
#include "game/gui/uiutil.h"
#include "playedfleet.h"

#include <benchmark/benchmark.h>

#include <CEGUI/CEGUI.h>

namespace
{
using BenchSupport::PlayedFleet;

/// Switches from the screen `from` to the screen `to` ({group, sub}) up to its drawn frame.
void SwitchTo(benchmark::State& state, int toGroup, int toSub, int fromGroup, int fromSub)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  played->MeasureSwitches(state, played->Screen(toGroup, toSub), played->Screen(fromGroup, fromSub));
  state.counters["motor vehicles"] = played->MotorVehicles();
}

void SwitchToTheApplicantsScreen(benchmark::State& state) { SwitchTo(state, 3, 1, 5, 0); }
void SwitchToTheMessagesScreen(benchmark::State& state) { SwitchTo(state, 5, 0, 3, 1); }

void SwitchToTheApplicantsScreenUntilThePhotoShows(benchmark::State& state)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  const F::Ptr<InGameScreen> applicants = played->Screen(3, 1);
  const F::Ptr<InGameScreen> messages = played->Screen(5, 0);
  int64_t frames = 0;
  for (auto _ : state)
  {
    state.PauseTiming();
    played->Game().SwitchScreen(messages, -1, F::Ptr<F::RefCounted>());
    state.ResumeTiming();
    played->Game().SwitchScreen(applicants, -1, F::Ptr<F::RefCounted>());
    PlayedFleet::Frame();
    frames += 1 + PlayedFleet::FramesUntilShown(*UiUtil::FindWindow("31_staff_img"));
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
} // namespace

BENCHMARK(SwitchToTheApplicantsScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheApplicantsScreenUntilThePhotoShows)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToTheMessagesScreen)->Unit(benchmark::kMillisecond);
