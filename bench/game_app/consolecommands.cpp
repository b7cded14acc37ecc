// The console's "instance" listing of every tour of a 30-truck company played by the headless
// player, and beside it the id listing of the same tours, which reads only the table.
#include "framework/app/settings.h"
#include "game/debug/commands.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/debug/debugshell.h"
#include "headless/longrun.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace
{
// Days the headless player plays before the tours are listed.
constexpr int Days = 20;

struct Setup
{
  std::unique_ptr<Headless::LongRun> run;
  std::unique_ptr<DebugShell> shell;
  F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
  F::String everyTour;
};

Setup* Company(benchmark::State& state)
{
  // Built once per process and shared by both captures. tried makes sure a failed setup is not
  // attempted again.
  static std::unique_ptr<Setup> setup;
  static bool tried = false;
  if (!tried)
  {
    tried = true;
    // Without built data there is no setup, and every call skips the benchmark with the error
    // below.
    if (!Headless::BuiltData().empty())
    {
      // The CEGUI system runs on a null renderer at 1280 x 800, the same size as the rectangle the
      // shell is given.
      CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
      renderer.setDisplaySize(CEGUI::Sizef(1280.0f, 800.0f));
      CEGUI::System::create(renderer);
      setup = std::make_unique<Setup>();
      Headless::HeadlessPlayer::Policy policy;
      policy.fleetTarget = 30;
      policy.keepAfloat = true;
      setup->run = std::make_unique<Headless::LongRun>(1, policy);
      // Dropped if the run did not start, so both benchmarks skip.
      if (!setup->run->Started())
        setup.reset();
      else
      {
        setup->run->PlayDays(Days);
        setup->shell = std::make_unique<DebugShell>(CEGUI::Rectf(0.0f, 0.0f, 1280.0f, 800.0f), &renderer, 20, 200, 0);
        TramixCommands::RegisterConsoleCommands(*setup->shell, *setup->settings);
        const F::Ptr<F::Attr::AttributeTable> tours = TramixDb::Instance()->Data(TableId::Instance)->Values();
        F::Array<int> ids;
        for (int row = 0; row < tours->NumRows(); ++row)
        {
          // Deleted rows are left out, so the command names only the table's live tours.
          if (!tours->IsRowDeleted(row))
            ids.Append(tours->GetInt(Attr::Id, row));
        }
        // The command is "instance" followed by every collected id, joined with blanks.
        setup->everyTour = "instance " + TramixCommands::JoinInts(ids, " ");
      }
    }
  }
  // Also reached on every later call after a failed first attempt, since setup stays empty.
  if (!setup)
    state.SkipWithError("no played company: the data build is switched off");
  return setup.get();
}

/// Runs the line; without one, the listing of every tour.
void Listing(benchmark::State& state, const char* line)
{
  Setup* setup = Company(state);
  if (setup == nullptr)
    return;
  // A null line selects the prepared listing of every tour.
  const F::String command = line != nullptr ? F::String(line) : setup->everyTour;
  for (auto _ : state)
  {
    // Cleared each iteration, so output from earlier executions does not pile up in the shell.
    setup->shell->ClearLines();
    setup->shell->Execute(command);
  }
}

// "instance" alone against the command that names every tour's id.
BENCHMARK_CAPTURE(Listing, InstanceIds, "instance");
BENCHMARK_CAPTURE(Listing, EveryInstance, nullptr);
} // namespace
