#pragma once
// RoadSvg: reads the point lists of the road drawing's group "ROADS" ("map/map.svg"). The path
// data and point texts are outside input: every read stays inside its text, and a malformed
// part ends that text's points, keeping those read before it.
#include "framework/util/string.h"
#include "game/map/maputil.h"

#include <vector>

namespace F::Xml
{
class XmlReader;
}

/// One point list of the drawing with the raw id of its element.
struct RoadPointList
{
  F::String id;
  std::vector<RoutePoint> points;
};

class RoadSvg
{
public:
  /// Reads the document of an open reader: the lists of the "path" elements, then those of the
  /// "polyline" and the "line" elements of the ROADS group, each in document order.
  static void Read(F::Xml::XmlReader& reader, std::vector<RoadPointList>& lists);
  /// The point lists of path data: one per subpath of two or more points.
  static void ParsePathData(const F::String& id, const char* d, std::vector<RoadPointList>& out);
  /// The one point list of a polyline's points text "x,y x,y".
  static RoadPointList ParsePoints(const F::String& id, const char* text);
  /// The road name of an element id: cut before '#', trimmed, '_' as a blank.
  static F::String RoadName(const F::String& id);
};
