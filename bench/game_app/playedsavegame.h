#pragma once
// The companies that the tests' headless player plays with 30 vehicles (tests/playedgame), for two
// and for ten years, each made once and kept in the build folder for the benchmarks that load
// them. The ten-year one takes the player about 17 minutes, which is why it is kept and why the
// test suite never asks for it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace BenchSupport
{
/// A played company's savegame in the build folder, made when it is missing; empty when it could
/// not be made.
inline std::string PlayedSavegame(const std::string& build, const std::string& name, int days)
{
  const std::string path = build + "/bench-data/" + name + ".sav";
  if (std::filesystem::exists(path))
    return path;
  std::filesystem::create_directories(build + "/bench-data");
  const std::string command =
      "'" + build + "/tests/playedgame' " + std::to_string(days) + " 30 '" + path + "' >/dev/null";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path))
    return std::string();
  return path;
}

inline std::string TwoYearSavegame(const std::string& build)
{
  return PlayedSavegame(build, "Zwei Jahre 30 Fahrzeuge", 2 * 365);
}

inline std::string TenYearSavegame(const std::string& build)
{
  return PlayedSavegame(build, "Zehn Jahre 30 Fahrzeuge", 10 * 365);
}
} // namespace BenchSupport
