#pragma once
// The company that the tests' headless player plays for two years with 30 vehicles
// (tests/playedgame), made once and kept in the build folder for the benchmarks that load it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace BenchSupport
{
/// The savegame's path in the build folder; empty when it could not be made.
inline std::string TwoYearSavegame(const std::string& build)
{
  const std::string path = build + "/bench-data/Zwei Jahre 30 Fahrzeuge.sav";
  if (std::filesystem::exists(path))
    return path;
  std::filesystem::create_directories(build + "/bench-data");
  const std::string command = "'" + build + "/tests/playedgame' 730 30 '" + path + "' >/dev/null";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path))
    return std::string();
  return path;
}
} // namespace BenchSupport
