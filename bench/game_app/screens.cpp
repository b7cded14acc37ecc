// Every in-game screen the game state made from the screens' registry, on the two-year and on the
// ten-year company of 30 vehicles (each with its fleet on the road), in the game state of a
// headless game with the real layouts:
// - switching to the screen up to its drawn frame (the game state's switch, one frame of the
//   application, the GUI drawn into the null renderer), from the screen before it;
// - for a screen with rows in a grid: the grid refilled from the screen's own bindings (where it
//   has them), and the rows the screen shows put into the grid by hand beside the GUI library's
//   multi-column list filled with the same texts;
// - on the two-year company, which runs first, the game's peak resident memory after visiting
//   every screen, and after a game hour at the fastest speed on the tour screen.
// A screen should open within 50 ms of CPU even on the ten-year company.
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/screens/screenhandler.h"
#include "game_gui/peerlist.h"
#include "playedfleet.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using BenchSupport::Company;
using BenchSupport::PlayedFleet;

/// The companies' parts of the benchmarks' names.
const char* CompanyName(Company company) { return company == Company::TenYears ? "TenYears" : "TwoYears"; }

/// Switches measured per screen: a switch to the tour screen runs the game, and these few keep
/// the fleet on the road for the benchmarks after it.
constexpr int Switches = 30;

/// The screen's class name, "Screen" + group + sub.
std::string ScreenName(const InGameScreen& screen)
{
  return "Screen" + std::to_string(screen.GetGroup()) + std::to_string(screen.GetSub());
}

/// The screen's grid; null for a screen without one.
CEGUI::GridView* Grid(const InGameScreen& screen)
{
  const auto& handler = static_cast<const ScreenHandler&>(screen);
  if (!UiUtil::WindowExists(handler.GetWindowPrefix() + "grid"))
    return nullptr;
  return static_cast<CEGUI::GridView*>(GetGridWindow(&handler));
}

void SwitchTo(benchmark::State& state, Company company, int ordinal)
{
  PlayedFleet* played = PlayedFleet::GetOnTheRoad(state, company);
  if (played == nullptr)
    return;
  const F::Array<F::Ptr<InGameScreen>>& screens = played->Game().Screens();
  const F::Ptr<InGameScreen> target = screens[ordinal];
  played->MeasureSwitches(state, target, screens[(ordinal + screens.Size() - 1) % screens.Size()]);
  if (const CEGUI::GridView* grid = Grid(*target))
    state.counters["rows"] = grid->getRowCount();
  state.counters["running tours"] = PlayedFleet::RunningTours();
}

/// The screen current, its grid and the texts of the grid's cells, row by row.
struct ShownRows
{
  ShownRows(PlayedFleet& played, int ordinal) : game(played.Game()), screen(game.Screens()[ordinal])
  {
    game.SwitchScreen(screen, -1, F::Ptr<F::RefCounted>());
    PlayedFleet::Frame();
    grid = Grid(*screen);
    for (unsigned r = 0; r < grid->getRowCount(); ++r)
    {
      texts.emplace_back(grid->getColumnCount());
      for (unsigned c = 0; c < grid->getColumnCount(); ++c)
        if (const CEGUI::ListboxItem* item = grid->getItemAtGridReference(CEGUI::GridRef(r, c)))
          texts.back()[c].AssignCeguiString(item->getText());
    }
  }
  /// The screen's own rows again: it fills them when it is switched to.
  ~ShownRows()
  {
    game.SwitchScreen(game.Screens()[(game.Screens().IndexOf(screen) + 1) % game.Screens().Size()], -1,
                      F::Ptr<F::RefCounted>());
    game.SwitchScreen(screen, -1, F::Ptr<F::RefCounted>());
  }

  GameState& game;
  F::Ptr<InGameScreen> screen;
  CEGUI::GridView* grid = nullptr;
  std::vector<std::vector<F::String>> texts;
};

/// The screen's shown rows; null, with the benchmark skipped, when its grid shows none (on a
/// company that has not had such rows).
std::unique_ptr<ShownRows> RowsShown(benchmark::State& state, Company company, int ordinal)
{
  PlayedFleet* played = PlayedFleet::Get(state, company);
  if (played == nullptr)
    return nullptr;
  auto shown = std::make_unique<ShownRows>(*played, ordinal);
  if (!shown->texts.empty())
    return shown;
  state.SkipWithError("the grid shows no rows");
  return nullptr;
}

void GridRefill(benchmark::State& state, Company company, int ordinal)
{
  const std::unique_ptr<ShownRows> rows = RowsShown(state, company, ordinal);
  if (!rows)
    return;
  const ShownRows& shown = *rows;
  for (auto _ : state)
  {
    shown.grid->Refresh();
    benchmark::DoNotOptimize(shown.grid->getRowCount());
  }
  state.counters["rows"] = static_cast<double>(shown.texts.size());
}

void GridFillByHand(benchmark::State& state, Company company, int ordinal)
{
  const std::unique_ptr<ShownRows> rows = RowsShown(state, company, ordinal);
  if (!rows)
    return;
  const ShownRows& shown = *rows;
  for (auto _ : state)
  {
    shown.grid->resetList();
    for (unsigned r = 0; r < shown.texts.size(); ++r)
    {
      const unsigned row = shown.grid->addRow(r);
      for (unsigned c = 0; c < shown.texts[r].size(); ++c)
        shown.grid->setItem(CEGUI::GridRef(row, c), UiUtil::CreateTextItem(shown.texts[r][c], 0, Alignment::Left));
    }
    benchmark::DoNotOptimize(shown.grid->getRowCount());
  }
  state.counters["rows"] = static_cast<double>(shown.texts.size());
}

void ListFillByHand(benchmark::State& state, Company company, int ordinal)
{
  const std::unique_ptr<ShownRows> rows = RowsShown(state, company, ordinal);
  if (!rows)
    return;
  const ShownRows& shown = *rows;
  auto* list = static_cast<CEGUI::MultiColumnList*>(
    CEGUI::WindowManager::getSingleton().createWindow(BenchSupport::PeerListType(), "bench_peer_list"));
  const CEGUI::Sizef size = shown.grid->getPixelSize();
  list->setSize(CEGUI::USize(cegui_absdim(size.d_width), cegui_absdim(size.d_height)));
  shown.grid->getParent()->addChild(list);
  for (unsigned c = 0; c < shown.grid->getColumnCount(); ++c)
    list->addColumn("c", c, CEGUI::UDim(1.0f / static_cast<float>(shown.grid->getColumnCount()), 0.0f));
  for (auto _ : state)
  {
    list->resetList();
    for (unsigned r = 0; r < shown.texts.size(); ++r)
    {
      const unsigned row = list->addRow(r);
      for (unsigned c = 0; c < shown.texts[r].size(); ++c)
        list->setItem(UiUtil::CreateTextItem(shown.texts[r][c], 0, Alignment::Left), c, row);
    }
    benchmark::DoNotOptimize(list->getRowCount());
  }
  CEGUI::WindowManager::getSingleton().destroyWindow(list);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  state.counters["rows"] = static_cast<double>(shown.texts.size());
}

void Memory(benchmark::State& state)
{
  state.counters["peak resident MB"] = BenchSupport::StatusMegabytes("VmHWM");
  state.counters["resident MB"] = BenchSupport::StatusMegabytes("VmRSS");
}

void MemoryAfterEveryScreen(benchmark::State& state)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  for (auto _ : state)
    for (const F::Ptr<InGameScreen>& screen : played->Game().Screens())
    {
      played->Game().SwitchScreen(screen, -1, F::Ptr<F::RefCounted>());
      PlayedFleet::Frame();
    }
  Memory(state);
}

void MemoryAfterAGameHourAtTheFastestSpeed(benchmark::State& state)
{
  PlayedFleet* played = PlayedFleet::Get(state);
  if (played == nullptr)
    return;
  Game::Manager& manager = *Game::Manager::Instance();
  for (auto _ : state)
  {
    played->RunTourScreen();
    const F::DateTime end = manager.Now() + F::TimeSpan(0, 1, 0, 0);
    while (manager.Now() < end && !manager.IsGameOver())
      PlayedFleet::Frame();
  }
  Memory(state);
  state.counters["running tours"] = PlayedFleet::RunningTours();
}

void NoPlayedGame(benchmark::State& state) { PlayedFleet::Get(state); }
} // namespace

int main(int argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  PlayedFleet& played = PlayedFleet::Shared();
  if (!played.Error().empty())
    benchmark::RegisterBenchmark("PlayedGame", NoPlayedGame);
  else
  {
    played.PutOnTheRoad();
    const F::Array<F::Ptr<InGameScreen>>& screens = played.Game().Screens();
    // The screens with rows to fill and those whose grid fills itself from a dataset, as the
    // two-year company shows them; a company has the same screens whatever it played.
    std::vector<int> withRows;
    std::vector<bool> fromDataset(screens.Size(), false);
    for (int i = 0; i < screens.Size(); ++i)
    {
      // A grid without rows has nothing to fill.
      if (Grid(*screens[i]) == nullptr || ShownRows(played, i).texts.empty())
        continue;
      withRows.push_back(i);
      fromDataset[i] = Grid(*screens[i])->GetDataset().IsValid();
    }
    std::vector<std::string> names;
    for (int i = 0; i < screens.Size(); ++i)
      names.push_back(ScreenName(*screens[i]));
    // The two-year company's benchmarks run first, while it is loaded; the ten-year one replaces
    // it once, for all of its own.
    for (Company company : {Company::TwoYears, Company::TenYears})
    {
      const std::string part = std::string("/") + CompanyName(company) + "/";
      for (int i = 0; i < screens.Size(); ++i)
        benchmark::RegisterBenchmark(("SwitchTo" + part + names[i]).c_str(), SwitchTo, company, i)
          ->Iterations(Switches)
          ->Unit(benchmark::kMillisecond);
      for (int i : withRows)
      {
        if (fromDataset[i])
          benchmark::RegisterBenchmark(("GridRefill" + part + names[i]).c_str(), GridRefill, company, i)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("GridFillByHand" + part + names[i]).c_str(), GridFillByHand, company, i)
          ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("ListFillByHand" + part + names[i]).c_str(), ListFillByHand, company, i)
          ->Unit(benchmark::kMicrosecond);
      }
      if (company != Company::TwoYears)
        continue;
      benchmark::RegisterBenchmark("MemoryAfterEveryScreen", MemoryAfterEveryScreen)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark("MemoryAfterAGameHourAtTheFastestSpeed", MemoryAfterAGameHourAtTheFastestSpeed)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
