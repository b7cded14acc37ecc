#pragma once
// RouteMap: the road network of the open game, built from the road drawing "map/map.svg".
//
// The drawing's point lists become paths between nodes: points closer than 8 pixels within one
// grid cell of 256 pixels merge into one node, a path is split wherever one of its inner points
// becomes a junction, and each city is bound to the node nearest its map position. A node that
// is an inner point of exactly one path is "interior" and cannot start or end a route. City
// nodes carry the city's id; every other node has bit 16 set. Kilometres follow from one scale
// calibrated on the road distance Berlin-Hamburg of 284 km.
//
// The route search is A* from the goal towards the start over the path ends. Its open list is
// ordered as a list scanned for the smallest f, where ties go to the node that entered the
// list first; a binary heap keyed by (f, order of entry) keeps exactly that choice.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"
#include "framework/util/string.h"
#include "game/map/maputil.h"
#include "game/map/routenode.h"

#include <cstdint>
#include <memory>
#include <vector>

class Route;
class RouteSegment;
struct RoadPointList;

class RouteMap
{
public:
  static constexpr int GridCells = 36;
  static constexpr int CellSize = 256;
  /// Coordinates 0 .. MapExtent - 1 lie inside the grid.
  static constexpr int MapExtent = GridCells * CellSize;
  /// Points closer than 8 pixels (squared distance below 64) merge.
  static constexpr float MergeDistanceSq = 64.0f;
  static constexpr int NonCityBit = 0x10000;
  static constexpr int MaxNodes = 0xFFFF;
  static constexpr float CalibrationKm = 284.0f;

  RouteMap();
  ~RouteMap();
  RouteMap(const RouteMap&) = delete;
  RouteMap& operator=(const RouteMap&) = delete;

  /// Builds the network from the drawing at the path, through the I/O device, and calibrates
  /// the scale; false after a warning or assertion when the file or the network is unusable.
  bool Load(const F::String& path, const CityDirectory& cities);
  /// The same from an unopened stream.
  bool Load(const F::Ptr<F::Io::Stream>& stream, const CityDirectory& cities);

  /// The node of an id; null for an empty slot (a city without a node).
  RouteNode* Node(int id) const;
  /// The number of node id slots: the nodes, and the empty slots of cities without a node.
  int NumNodes() const { return static_cast<int>(this->routeNodes.size()); }
  const std::vector<RoutePath*>& Paths() const { return this->paths; }
  /// The lowest city id whose node lies within the radius of the pixel; -1 when none.
  int CityAtPixel(float x, float y, float radius) const;

  /// The route from node to node: null without one, the empty route from a node to itself.
  F::Ptr<Route> FindNodeRoute(int fromId, int toId);
  /// The route between two positions, which may lie between nodes; null without one.
  F::Ptr<Route> FindRoute(const MapPosition& fromPos, const MapPosition& toPos);
  /// The map pixel of a position.
  RoutePoint PositionToPixel(const MapPosition& pos);

private:
  struct OpenEntry
  {
    float f;
    uint32_t order;
    RouteNode* node;
  };

  bool Build(std::vector<RoadPointList>& lists, const CityDirectory& cities);
  RouteNode* FindMergeNode(float x, float y, const RoutePath* current) const;
  RoutePath* NewPath(const F::String& name);
  void SplitPath(RoutePath* path, RouteNode* node);
  void BindCities(const CityDirectory& cities);
  bool Renumber();
  void Measure();
  bool Calibrate(const CityDirectory& cities);
  /// The node of an id without the assertion of Node (an id of the drawing's cities may have none).
  RouteNode* NodeOrNull(int id) const;
  /// The node of an id, with the error "index out of bounds" for an id beyond the list.
  RouteNode* SearchNode(int id) const;
  void PushOpen(RouteNode* node);
  /// The piece of road on which a position between nodes lies, and in t its fraction there; null
  /// when the position's nodes are not joined.
  F::Ptr<RouteSegment> SegmentBetweenNodes(const MapPosition& pos, float* t);

  std::vector<std::vector<RouteNode*>> grid;
  std::vector<RoutePath*> paths;
  std::vector<RouteNode*> routeNodes;
  std::vector<std::unique_ptr<RouteNode>> ownedNodes;
  std::vector<std::unique_ptr<RoutePath>> ownedPaths;
  std::vector<OpenEntry> openList;
  uint32_t searchNumber = 0;
  uint32_t openCount = 0;
};
