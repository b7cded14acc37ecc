// The shipped road network: loading it, a route between every ordered pair of cities (total,
// median and 99th percentile per query), and cold and warm distance lookups. The same all-pairs
// queries run on the same graph through the Boost Graph Library's A* in the same program, and
// the game's search reports its median time as a ratio to the library's.
#include "game/map/mapdistances.h"
#include "game/map/route.h"
#include "game/map/shippedmap.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace
{
// The map loaded once for all benchmarks. The SVG text is kept so that BM_LoadShippedMap can
// reload it from memory, and ok records whether the shipped load succeeded.
struct Shipped
{
  Shipped()
  {
    this->svg = MapTest::ReadFile(TRAMIX_MAP_SVG);
    this->ok = MapTest::LoadShippedMap(this->map, this->cities, TRAMIX_MAP_SVG, TRAMIX_MAP_CITIES);
    // distances keeps a pointer to map, so a Shipped must stay where it was built; the
    // function-local static in Map() keeps it there.
    this->distances.SetRouteMap(&this->map);
  }
  std::string svg;
  MapTest::Cities cities;
  RouteMap map;
  MapDistances distances;
  bool ok = false;
};

Shipped& Map()
{
  // Built on the first call, so the load lands in whichever benchmark runs first, before its timed
  // loop.
  static Shipped shipped;
  return shipped;
}

// Median of the Boost run. BM_AllPairsBoostAStar is registered before BM_AllPairsRoutes, so it is
// set by the time the game's run reports. If the peer was skipped it stays 0 and no ratio is
// reported.
double peerMedian = 0.0;

/// Times one query per ordered pair of distinct cities and reports the figures.
template<class Query>
void AllPairs(benchmark::State& state, Query query, bool isPeer)
{
  Shipped& shipped = Map();
  if (!shipped.ok)
  {
    state.SkipWithError("the shipped map did not load");
    return;
  }
  const int n = shipped.cities.NumCities();
  std::vector<double> micros;
  // Each iteration adds n*(n-1) timings and clears the ones before, so only the last iteration's
  // queries are reported. For example, 40 cities give 1560.
  micros.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
  for (auto _ : state)
  {
    micros.clear();
    // City ids run from 1 to n.
    for (int from = 1; from <= n; ++from)
      for (int to = 1; to <= n; ++to)
      {
        if (from == to)
          continue;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(query(from, to));
        const auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
      }
  }
  std::sort(micros.begin(), micros.end());
  // With 1560 timings the median is element 780 and the 99th percentile is element 1560*99/100 =
  // 1544.
  const double median = micros[micros.size() / 2];
  state.counters["queries"] = static_cast<double>(micros.size());
  state.counters["median_us"] = median;
  state.counters["p99_us"] = micros[micros.size() * 99 / 100];
  if (isPeer)
    peerMedian = median;
  else if (peerMedian > 0.0)
    state.counters["median_vs_boost"] = median / peerMedian;
}

void BM_LoadShippedMap(benchmark::State& state)
{
  Shipped& shipped = Map();
  for (auto _ : state)
  {
    RouteMap map;
    // A fresh map per iteration, read from the kept text, so file reading is not timed.
    benchmark::DoNotOptimize(map.Load(MapTest::Stream(shipped.svg), shipped.cities));
  }
  state.counters["nodes"] = shipped.map.NumNodes();
  state.counters["paths"] = static_cast<double>(shipped.map.Paths().size());
}

/// The library's graph of the same network: one vertex per node, one edge per path.
struct BoostGraph
{
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
                                      boost::property<boost::edge_weight_t, float>>;
  using Vertex = Graph::vertex_descriptor;
  // Thrown by StopAtGoal to leave astar_search once the goal is reached; the search has no other
  // way to stop early.
  struct Found
  {
  };
  struct Heuristic : boost::astar_heuristic<Graph, float>
  {
    // Keeps a reference to points, which must outlive the heuristic, and a copy of the goal's
    // point.
    Heuristic(const std::vector<RoutePoint>& points, Vertex goal) : points(points), goal(points[goal]) {}
    float operator()(Vertex v) const
    {
      const float dx = this->points[v].x - this->goal.x;
      const float dy = this->points[v].y - this->goal.y;
      // Straight-line distance from the vertex's point to the goal's point, in the node
      // coordinates.
      return std::sqrt(dx * dx + dy * dy);
    }
    const std::vector<RoutePoint>& points;
    RoutePoint goal;
  };
  struct StopAtGoal : boost::default_astar_visitor
  {
    explicit StopAtGoal(Vertex goal) : goal(goal) {}
    void examine_vertex(Vertex v, const Graph&)
    {
      // Stops when the goal is taken from the queue; by then its predecessor chain is set.
      if (v == this->goal)
        throw Found();
    }
    Vertex goal;
  };

  explicit BoostGraph(const RouteMap& map) : graph(static_cast<size_t>(map.NumNodes()))
  {
    this->points.resize(boost::num_vertices(this->graph));
    for (const RoutePath* path : map.Paths())
    {
      // The low 16 bits of a node id, less one, give the zero-based vertex. For example, low bits
      // 5 give vertex 4.
      const int a = (path->First()->id & 0xFFFF) - 1;
      const int b = (path->Last()->id & 0xFFFF) - 1;
      boost::add_edge(a, b, path->length, this->graph);
      // A node that no path touches keeps a default point.
      this->points[a] = RoutePoint{path->First()->x, path->First()->y};
      this->points[b] = RoutePoint{path->Last()->x, path->Last()->y};
    }
    // Sized once and reused by every query, so Route does not allocate per call.
    this->predecessors.resize(boost::num_vertices(this->graph));
    this->distances.resize(boost::num_vertices(this->graph));
  }

  /// The number of edges of the route, or -1 without one.
  int Route(int fromId, int toId)
  {
    // City ids are used as node ids, shifted to zero-based vertices.
    const Vertex from = static_cast<Vertex>(fromId - 1);
    const Vertex goal = static_cast<Vertex>(toId - 1);
    try
    {
      boost::astar_search(this->graph, from, Heuristic(this->points, goal),
                          boost::predecessor_map(this->predecessors.data())
                            .distance_map(this->distances.data())
                            .visitor(StopAtGoal(goal)));
    }
    catch (const Found&)
    {
      int edges = 0;
      // Counts edges back along predecessors. For from→x→goal this gives 2.
      for (Vertex v = goal; v != from; v = this->predecessors[v])
        ++edges;
      return edges;
    }
    return -1;
  }

  Graph graph;
  std::vector<RoutePoint> points;
  std::vector<Vertex> predecessors;
  std::vector<float> distances;
};

void BM_AllPairsBoostAStar(benchmark::State& state)
{
  // The graph is built outside the timed loop.
  BoostGraph peer(Map().map);
  AllPairs(state, [&](int from, int to) { return peer.Route(from, to); }, true);
}

void BM_AllPairsRoutes(benchmark::State& state)
{
  RouteMap& map = Map().map;
  AllPairs(state, [&](int from, int to) { return map.FindNodeRoute(from, to)->Segments().Size(); }, false);
}

void BM_DistanceCold(benchmark::State& state)
{
  Shipped& shipped = Map();
  const int n = shipped.cities.NumCities();
  int from = 1, to = 2;
  for (auto _ : state)
  {
    // Cleared each iteration, so every lookup computes its distance.
    shipped.distances.ClearCache();
    benchmark::DoNotOptimize(shipped.distances.Distance(from, to));
    // to cycles through 1..n, and from advances when to wraps to 1. With n=3 the pairs are (1,2),
    // (1,3), (2,1), (2,2), (2,3), (3,1) and so on.
    to = to % n + 1;
    from = to == 1 ? from % n + 1 : from;
  }
}

void BM_DistanceWarm(benchmark::State& state)
{
  Shipped& shipped = Map();
  const int n = shipped.cities.NumCities();
  // Fills the cache for all n*n pairs before timing, so the timed lookups are cache hits.
  for (int from = 1; from <= n; ++from)
    for (int to = 1; to <= n; ++to)
      shipped.distances.Distance(from, to);
  int from = 1, to = 2;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(shipped.distances.Distance(from, to));
    to = to % n + 1;
    from = to == 1 ? from % n + 1 : from;
  }
}
} // namespace

BENCHMARK(BM_LoadShippedMap)->Unit(benchmark::kMillisecond);
// One iteration is a whole all-pairs run, so three are enough. This line comes before
// BM_AllPairsRoutes so that peerMedian is set first.
BENCHMARK(BM_AllPairsBoostAStar)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_AllPairsRoutes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DistanceCold);
BENCHMARK(BM_DistanceWarm);
