#pragma once
// MapDistances: road distances in kilometres between nodes and map positions, with the cache of
// city-to-city distances that lives as long as the game map; and the ranking of the visiting
// orders of a tour's pickups and deliveries by the length of the way.
#include "game/map/maputil.h"

#include <unordered_map>
#include <vector>

class RouteMap;

class MapDistances
{
public:
  /// A tour carries at most two jobs.
  static constexpr int MaxNumJobs = 2;

  /// The network the distances are measured on; null while the map is closed.
  void SetRouteMap(RouteMap* map) { this->routeMap = map; }

  /// Kilometres between two node ids; 0 for equal ids or -1. City pairs are cached under
  /// hi | (lo << 16); distances to other nodes are measured anew.
  float Distance(int id1, int id2);
  /// Kilometres between two positions; 0 when either is invalid.
  float PositionDistance(const MapPosition& fromPos, const MapPosition& toPos);
  /// The number of cached city pairs.
  int NumCached() const { return static_cast<int>(this->cache.size()); }
  void ClearCache() { this->cache.clear(); }

  /// The number of visiting orders in which every job's pickup comes before its delivery: 0 for
  /// an empty list or a pickup without its delivery.
  static int NumStopOrders(const StopList& stops);
  /// Start at fromPos, the job stops in the rank-th shortest order (0 the shortest, ties in the
  /// lexicographic order of the sorted job ids), then End at endPos when it is valid. Empty when
  /// the rank is not below the number of orders.
  StopList OrderStops(const MapPosition& fromPos, const MapPosition& endPos, const StopList& jobStops, int rank);

private:
  /// A distance measured within one OrderStops call, keyed by the pair of positions.
  struct PairDistance
  {
    MapPosition a;
    MapPosition b;
    float km;
  };
  float CallDistance(const MapPosition& a, const MapPosition& b, std::vector<PairDistance>& callCache);
  float RouteKm(int fromId, int toId);

  RouteMap* routeMap = nullptr;
  std::unordered_map<uint32_t, float> cache;
};
