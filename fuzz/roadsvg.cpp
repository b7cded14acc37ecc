// Fuzz target of the road-network loader: any document read as the road drawing and built into
// the network with Berlin and Hamburg as cities, and the input also as path data and as a
// polyline's points text.
#include "framework/io/memorystream.h"
#include "fuzzconsole.h"
#include "game/map/roadsvg.h"
#include "game/map/routemap.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
class TwoCities : public CityDirectory
{
public:
  int NumCities() const override { return 2; }
  F::String CityName(int cityId) const override { return cityId == 1 ? "Berlin" : "Hamburg"; }
  RoutePoint CityPosition(int cityId) const override
  {
    return cityId == 1 ? RoutePoint{5975.8f, 3017.1f} : RoutePoint{4139.8f, 2125.4f};
  }
  int CityByName(const F::String& name) const override
  {
    return name == "Berlin" ? 1 : (name == "Hamburg" ? 2 : -1);
  }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<RoadPointList> lists;
  RoadSvg::ParsePathData("A_1", text.c_str(), lists);
  RoadSvg::ParsePoints("A_1", text.c_str());

  F::Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  if (size > 0)
    stream->Write(data, static_cast<int>(size));
  stream->SeekToBegin();
  RouteMap map;
  TwoCities cities;
  map.Load(F::Ptr<F::Io::Stream>(stream), cities);
  return 0;
}
