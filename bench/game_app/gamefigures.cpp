// The game's own figures as a player's machine sees them: the whole game as a process under a
// virtual X server (Xvfb, Mesa's llvmpipe), each benchmark a new process with a fresh profile
// whose settings are the shipped template's with the frame times on ([game] frametimes, the
// game's own record of each frame's length and of the CPU time of all its threads):
// - TourScreenAtFastestSpeed: the company that the tests' headless player played for two years
//   with 30 vehicles, continued from the main menu, on the tour screen at the fastest speed for a
//   minute (the environment's TRAMIX_FIGURES_SECONDS shortens it): frames a second, the median
//   and worst frame length and CPU time a frame, resident memory at the end (VmRSS, VmHWM) and
//   the cores the process took (/proc/<pid>/stat);
// - MachineStalls: the machine alone, without the game, for as long as the tour screen: a
//   thread on every core working 5 ms and resting 11 ms, as a software renderer's threads do at
//   60 frames a second; the longest time one of them did not run while it worked, and how many
//   such stalls passed 16 ms. A frame waits for its slowest thread: on a virtual machine whose
//   host takes CPUs away for a while, this is the floor under the game's worst frame;
// - IdleMainMenu, IdleStatement: the cores the game takes over ten seconds where nothing moves:
//   the main menu, and the monthly statement of the loaded game (its clock stands off the tour
//   screen), with the frames a second it draws meanwhile;
// - ClipScreens: in one run of the loaded game, the cores over ten seconds with the mouse still on
//   the staff and finances screens, where nothing moves, and on the fleet and dealer screens,
//   where a vehicle clip plays (the first vehicle's and the first offer's): what a playing clip
//   costs over a still screen ("clip_over_still", the dearer clip screen over the dearer still one).
// Start to main menu and loading to the first frame are bench_window's StartToMainMenu and
// bench_menus's LoadTwoYearGame; bench/gamefigures.sh runs all of them and sets them against the
// game's goals.
#include "gameprocess.h"
#include "playedsavegame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
const std::string Build = TRAMIX_BUILD_DIR;

/// The seconds on the tour screen: a minute unless the environment asks for fewer.
int TourSeconds()
{
  const char* text = std::getenv("TRAMIX_FIGURES_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}
constexpr int IdleSeconds = 10;

int64_t MonotonicMicroseconds()
{
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
    .count();
}

/// The CPU seconds of all the process's threads so far; negative when it cannot be read.
double CpuSeconds(pid_t pid)
{
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the program's name, which may hold blanks, in brackets; utime and stime
  // are the 14th and 15th of the line.
  const size_t end = text.rfind(')');
  if (end == std::string::npos)
    return -1.0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  long long utime = -1;
  long long stime = -1;
  for (int index = 3; fields >> field && index <= 15; ++index)
    if (index == 14)
      utime = std::atoll(field.c_str());
    else if (index == 15)
      stime = std::atoll(field.c_str());
  if (utime < 0 || stime < 0)
    return -1.0;
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A line's number in kB from /proc/<pid>/status ("VmRSS:   123456 kB"); -1 when missing.
double StatusKilobytes(pid_t pid, const std::string& key)
{
  std::ifstream file("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(file, line);)
    if (line.rfind(key + ":", 0) == 0)
      return std::atof(line.c_str() + key.size() + 1);
  return -1.0;
}

/// The game's frames that began and ended between the two moments of the monotonic clock.
struct Frames
{
  std::vector<double> lengthMs;
  std::vector<double> cpuMs;
};

Frames ReadFrames(const std::string& file, int64_t from, int64_t to)
{
  Frames frames;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);)
  {
    std::istringstream fields(line);
    long long start = 0;
    long long length = 0;
    long long cpu = 0;
    if (line.empty() || line[0] == '#' || !(fields >> start >> length >> cpu))
      continue;
    if (start >= from && start + length <= to)
    {
      frames.lengthMs.push_back(static_cast<double>(length) / 1000.0);
      frames.cpuMs.push_back(static_cast<double>(cpu) / 1000.0);
    }
  }
  return frames;
}

double Median(std::vector<double> values)
{
  if (values.empty())
    return 0.0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
  return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

/// The game started with the figures' settings (and the two-year company among its savegames
/// when asked) and led past the splash to its main menu, the mouse away from the entries.
bool ToMainMenu(benchmark::State& state, BenchSupport::GameProcess& game, bool withSavegame)
{
  if (!game.WriteSettings({{"frametimes", "true"}}))
  {
    state.SkipWithError("no settings template with the frame times in the build folder");
    return false;
  }
  if (withSavegame)
  {
    static const std::string savegame = BenchSupport::TwoYearSavegame(Build);
    if (savegame.empty())
    {
      state.SkipWithError("the two-year game could not be played and saved");
      return false;
    }
    std::filesystem::create_directories(game.Profile() + "Savegames");
    std::filesystem::copy_file(savegame,
                               game.Profile() + "Savegames/" + std::filesystem::path(savegame).filename().string());
  }
  game.Start();
  if (!game.WaitForLine("State 'MainMenu' entered.", "space"))
  {
    state.SkipWithError("no main menu");
    return false;
  }
  game.Xdo("mousemove --window %1 1000 700");
  return true;
}

/// The two-year company continued with the main menu's first entry ("Weiterspielen").
bool ContinueTwoYearGame(benchmark::State& state, BenchSupport::GameProcess& game)
{
  if (!ToMainMenu(state, game, true))
    return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (!game.Click(640, 310) || !game.WaitForLine("State 'Game' entered."))
  {
    state.SkipWithError("the savegame did not load");
    return false;
  }
  // The screens' first frames drawn before anything is measured.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  return true;
}

/// Measures the game for that many seconds: the cores it took, and its frames meanwhile.
void Measure(benchmark::State& state, const BenchSupport::GameProcess& game, int seconds)
{
  const int64_t from = MonotonicMicroseconds();
  const double cpuBefore = CpuSeconds(game.Pid());
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double cpuAfter = CpuSeconds(game.Pid());
  const int64_t to = MonotonicMicroseconds();
  const double wall = static_cast<double>(to - from) / 1e6;
  if (cpuBefore < 0.0 || cpuAfter < 0.0)
  {
    state.SkipWithError("the game ended while it was measured");
    return;
  }
  const Frames frames = ReadFrames(game.Profile() + "Logs/frametimes.txt", from, to);
  state.counters["cores"] = (cpuAfter - cpuBefore) / wall;
  state.counters["fps"] = static_cast<double>(frames.lengthMs.size()) / wall;
  state.counters["frame_ms_median"] = Median(frames.lengthMs);
  state.counters["frame_ms_worst"] = Worst(frames.lengthMs);
  state.counters["frames_over_33ms"] =
    static_cast<double>(std::count_if(frames.lengthMs.begin(), frames.lengthMs.end(), [](double ms) { return ms > 33.0; }));
  state.counters["cpu_ms_median"] = Median(frames.cpuMs);
  state.counters["cpu_ms_worst"] = Worst(frames.cpuMs);
  state.SetIterationTime(wall);
}

void TourScreenAtFastestSpeed(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!ContinueTwoYearGame(state, game))
      break;
    // The fastest of the tour screen's three speed buttons; the mouse then off the screens.
    game.Click(158, 760);
    game.Xdo("mousemove --window %1 60 725");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Measure(state, game, TourSeconds());
    state.counters["VmRSS_MB"] = StatusKilobytes(game.Pid(), "VmRSS") / 1024.0;
    state.counters["VmHWM_MB"] = StatusKilobytes(game.Pid(), "VmHWM") / 1024.0;
  }
}
BENCHMARK(TourScreenAtFastestSpeed)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void MachineStalls(benchmark::State& state)
{
  using Clock = std::chrono::steady_clock;
  using Ms = std::chrono::duration<double, std::milli>;
  for (auto _ : state)
  {
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    const Clock::time_point end = Clock::now() + std::chrono::seconds(TourSeconds());
    std::vector<double> worst(threads, 0.0);
    std::vector<int> over(threads, 0);
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i)
      workers.emplace_back([&worst, &over, end, i] {
        while (Clock::now() < end)
        {
          const Clock::time_point start = Clock::now();
          for (Clock::time_point last = start; last - start < std::chrono::milliseconds(5);)
          {
            const Clock::time_point now = Clock::now();
            const double gap = Ms(now - last).count();
            worst[i] = std::max(worst[i], gap);
            over[i] += gap > 16.0 ? 1 : 0;
            last = now;
          }
          std::this_thread::sleep_for(std::chrono::milliseconds(11));
        }
      });
    for (std::thread& worker : workers)
      worker.join();
    state.counters["stall_ms_worst"] = Worst(worst);
    state.counters["stalls_over_16ms"] = static_cast<double>(std::accumulate(over.begin(), over.end(), 0));
    state.SetIterationTime(TourSeconds());
  }
}
BENCHMARK(MachineStalls)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void IdleMainMenu(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!ToMainMenu(state, game, false))
      break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Measure(state, game, IdleSeconds);
  }
}
BENCHMARK(IdleMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void IdleStatement(benchmark::State& state)
{
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!ContinueTwoYearGame(state, game))
      break;
    // The panel's "Finanzen" opens on the statement.
    game.Click(105, 515);
    game.Xdo("mousemove --window %1 1275 795");
    std::this_thread::sleep_for(std::chrono::seconds(1));
    Measure(state, game, IdleSeconds);
  }
}
BENCHMARK(IdleStatement)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void ClipScreens(benchmark::State& state)
{
  // The screens' buttons in the panel at 1280 x 800.
  const struct
  {
    const char* name;
    int y;
  } screens[] = {{"staff", 415}, {"finances", 515}, {"fleet", 281}, {"dealer", 349}};
  for (auto _ : state)
  {
    BenchSupport::GameProcess game(Build);
    if (!ContinueTwoYearGame(state, game))
      break;
    for (const auto& screen : screens)
    {
      game.Click(105, screen.y);
      game.Xdo("mousemove --window %1 1275 795");
      std::this_thread::sleep_for(std::chrono::seconds(2));
      Measure(state, game, IdleSeconds);
      if (state.error_occurred())
        return;
      state.counters[std::string("cores_") + screen.name] = state.counters["cores"];
      state.counters[std::string("fps_") + screen.name] = state.counters["fps"];
    }
    for (const char* name : {"cores", "fps", "frame_ms_median", "frame_ms_worst", "frames_over_33ms", "cpu_ms_median",
                             "cpu_ms_worst"})
      state.counters.erase(name);
    auto& counters = state.counters;
    counters["clip_over_still"] = std::max(counters["cores_fleet"], counters["cores_dealer"]) -
                                  std::max(counters["cores_staff"], counters["cores_finances"]);
  }
}
BENCHMARK(ClipScreens)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
} // namespace
