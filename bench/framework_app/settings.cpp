// Reading, rendering and saving a settings file of many sections, beside Boost.PropertyTree's
// INI reader on the same file. The cost must grow with the file, not with its square.
#include "framework/app/settings.h"
#include "framework/io/iodevice.h"

#include <benchmark/benchmark.h>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
/// A settings file of `sections` sections with two keys each, written once per size.
std::string SettingsFile(int sections)
{
  // The file name carries the section count, so each size gets its own file, and a later call for
  // the same size truncates and rewrites it rather than appending.
  const std::string path =
    (std::filesystem::temp_directory_path() / ("tramix-bench-settings-" + std::to_string(sections) + ".ini")).string();
  // Binary mode writes the "\r\n" line ends byte for byte on every platform. For i = 3, the loop
  // writes "[section3]", "width=3", "name=\"Truck 3\"" and a blank line.
  std::ofstream file(path, std::ios::binary);
  for (int i = 0; i < sections; ++i)
    file << "[section" << i << "]\r\nwidth=" << i << "\r\nname=\"Truck " << i << "\"\r\n\r\n";
  // The stream is flushed and closed when the function returns, so the file is complete before any
  // reader opens it.
  return path;
}

/// The framework's I/O device, open for the program's life.
F::Io::IoDevice& Device()
{
  // The local static is initialised exactly once, on the first call, even if callers race. The
  // device stays open until the program exits.
  static F::Ptr<F::Io::IoDevice> device = [] {
    F::Ptr<F::Io::IoDevice> opened(new F::Io::IoDevice);
    opened->Open();
    return opened;
  }();
  return *device.Get();
}

F::Io::URI UriOf(const std::string& path) { return F::Io::URI(F::String::FromUtf8(path.c_str())); }
} // namespace

static void BM_SettingsLoad(benchmark::State& state)
{
  // Called before the file is written and loaded, so the device is already open when Load runs.
  Device();
  const int sections = static_cast<int>(state.range(0));
  const F::Io::URI uri = UriOf(SettingsFile(sections));
  for (auto _ : state)
  {
    F::Ptr<F::App::Settings> settings = F::App::Settings::Load(uri);
    benchmark::DoNotOptimize(settings.Get());
  }
  // Items are sections, so for the sizes 1000, 10000 and 60000 an items-per-second rate that holds
  // steady across the three runs shows a cost that grows with the file.
  state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_SettingsLoad)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

// Reads the same generated files at the same sizes as BM_SettingsLoad, so the two rates can be set
// side by side.
static void BM_BoostPropertyTreeReadIni(benchmark::State& state)
{
  const int sections = static_cast<int>(state.range(0));
  const std::string path = SettingsFile(sections);
  for (auto _ : state)
  {
    boost::property_tree::ptree tree;
    boost::property_tree::ini_parser::read_ini(path, tree);
    benchmark::DoNotOptimize(tree.size());
  }
  state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_BoostPropertyTreeReadIni)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

static void BM_SettingsToString(benchmark::State& state)
{
  Device();
  const int sections = static_cast<int>(state.range(0));
  // Loaded once, outside the loop, so only rendering to text is timed. Taking Length() of the
  // result keeps the call from being optimised away.
  const F::Ptr<F::App::Settings> settings = F::App::Settings::Load(UriOf(SettingsFile(sections)));
  for (auto _ : state)
    benchmark::DoNotOptimize(settings->ToString().Length());
  state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_SettingsToString)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);

static void BM_SettingsSave(benchmark::State& state)
{
  Device();
  const int sections = static_cast<int>(state.range(0));
  const std::string path = SettingsFile(sections);
  const F::Ptr<F::App::Settings> settings = F::App::Settings::Load(UriOf(path));
  // The file holds only "sectionN" sections, so this key goes into a new section and the settings
  // being saved differ from the file they came from.
  settings->SetValue("added", "key", "1");
  const std::string copy = path + ".saved";
  for (auto _ : state)
  {
    // Each save starts from a fresh copy of the generated file, so every iteration writes onto the
    // same content. The copying is paused out of the timing.
    state.PauseTiming();
    std::filesystem::copy_file(path, copy, std::filesystem::copy_options::overwrite_existing);
    state.ResumeTiming();
    benchmark::DoNotOptimize(F::App::Settings::Save(settings, UriOf(copy)));
  }
  // Only the saved copy is deleted. The generated file stays in the temporary folder for the next
  // run of the same size.
  std::remove(copy.c_str());
  state.SetItemsProcessed(state.iterations() * sections);
}
BENCHMARK(BM_SettingsSave)->Arg(1000)->Arg(10000)->Arg(60000)->Unit(benchmark::kMillisecond);
