#pragma once
// The shipped road network as the data build makes it: "map/map.svg" with the city table that
// the constant database is filled from (gen/cities.tsv), for the map tests and the benchmark.
#include "maptestutil.h"

#include <fstream>
#include <sstream>

namespace MapTest
{
/// The cities of a city table in tab-separated form (Id, Name, CountryCode, PosX, PosY, ...).
inline bool ReadCityTable(const std::string& path, Cities& cities)
{
  std::ifstream file(path);
  std::string line;
  if (!std::getline(file, line))
    return false;
  while (std::getline(file, line))
  {
    std::istringstream fields(line);
    std::string id, name, country, x, y;
    if (!std::getline(fields, id, '\t') || !std::getline(fields, name, '\t') || !std::getline(fields, country, '\t') ||
        !std::getline(fields, x, '\t') || !std::getline(fields, y, '\t'))
      return false;
    if (std::stoi(id) != static_cast<int>(cities.cities.size()) + 1)
      return false;
    cities.cities.push_back(City{name, std::stof(x), std::stof(y)});
  }
  return !cities.cities.empty();
}

inline std::string ReadFile(const std::string& path)
{
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

/// Loads the shipped network; false when the data build's files are missing or unusable.
inline bool LoadShippedMap(RouteMap& map, Cities& cities, const std::string& svgPath, const std::string& tablePath)
{
  const std::string svg = ReadFile(svgPath);
  return !svg.empty() && ReadCityTable(tablePath, cities) && map.Load(Stream(svg), cities);
}
} // namespace MapTest
