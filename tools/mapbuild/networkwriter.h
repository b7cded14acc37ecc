// Writes the road network the game loads ("map/map.svg") and the city rows that the constant
// database is built from, both from one geometry source so that they always agree.
#pragma once

#include <string>

#include "geosource.h"

namespace MapBuild {

class NetworkWriter {
public:
    explicit NetworkWriter(const GeoSource& source) : source(source) {}

    /// The drawing: one "ROADS" group with one path per section, then the cities for viewers.
    bool WriteSvg(const std::string& path, std::string& error) const;
    /// Id, Name, CountryCode, PosX, PosY, DisplayPriority; ids 1..N in row order.
    bool WriteCities(const std::string& path, std::string& error) const;

private:
    const GeoSource& source;
};

}  // namespace MapBuild
