#pragma once
// Small road drawings for the map tests: a city table of their own, and loading a drawing's
// text into a RouteMap without files.
#include "framework/io/memorystream.h"
#include "game/map/maputil.h"
#include "game/map/routemap.h"

#include <string>
#include <vector>

namespace MapTest
{
struct City
{
  std::string name;
  float x;
  float y;
};

/// Cities with ids 1 .. n in the given order.
class Cities : public CityDirectory
{
public:
  Cities() = default;
  Cities(std::initializer_list<City> list) : cities(list) {}

  int NumCities() const override { return static_cast<int>(this->cities.size()); }
  F::String CityName(int cityId) const override { return F::String::FromUtf8(this->cities[cityId - 1].name.c_str()); }
  RoutePoint CityPosition(int cityId) const override
  {
    return RoutePoint{this->cities[cityId - 1].x, this->cities[cityId - 1].y};
  }
  int CityByName(const F::String& name) const override
  {
    for (size_t i = 0; i < this->cities.size(); ++i)
      if (F::String::FromUtf8(this->cities[i].name.c_str()) == name)
        return static_cast<int>(i) + 1;
    return -1;
  }

  std::vector<City> cities;
};

/// A drawing whose ROADS group holds the given elements.
inline std::string Svg(const std::string& roads)
{
  return "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">\n<g id=\"ROADS\">\n" + roads +
         "</g>\n</svg>\n";
}

inline F::Ptr<F::Io::Stream> Stream(const std::string& text)
{
  F::Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  stream->Write(text.data(), static_cast<int>(text.size()));
  stream->SeekToBegin();
  return F::Ptr<F::Io::Stream>(stream);
}

/// Loads the drawing text; the result of RouteMap::Load.
inline bool Load(RouteMap& map, const std::string& svg, const CityDirectory& cities)
{
  return map.Load(Stream(svg), cities);
}
} // namespace MapTest
