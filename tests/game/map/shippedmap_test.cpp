// The shipped road network: it loads, binds every city, connects every pair, is calibrated to
// Berlin-Hamburg 284 km, and its route search gives exactly the routes of the plain search with
// a linear open list for every ordered pair of cities.
#include "shippedmap.h"

#include "game/map/route.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace
{
// Loads the shipped network once for the whole suite into static members, which every test only
// reads. The load result is kept so each test can report a failed load instead of working on a
// half-filled map.
class ShippedMapTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
#ifdef TRAMIX_MAP_SVG
    map = new RouteMap;
    cities = new MapTest::Cities;
    loaded = MapTest::LoadShippedMap(*map, *cities, TRAMIX_MAP_SVG, TRAMIX_MAP_CITIES);
#endif
  }
  // Frees the shared map and city table and resets the pointers to null, which is the state SetUp
  // checks for.
  static void TearDownTestSuite()
  {
    delete map;
    delete cities;
    map = nullptr;
    cities = nullptr;
  }
  // A null map means the data build's paths were not compiled in, so the test is skipped rather
  // than failed.
  void SetUp() override
  {
    if (map == nullptr)
      GTEST_SKIP() << "the data build is switched off";
    ASSERT_TRUE(loaded);
  }

  static RouteMap* map;
  static MapTest::Cities* cities;
  static bool loaded;
};

RouteMap* ShippedMapTest::map = nullptr;
MapTest::Cities* ShippedMapTest::cities = nullptr;
bool ShippedMapTest::loaded = false;

/// The route search as a plain list scanned for the smallest f, ties to the front; the route
/// as (path index, forward) pairs, or {-1} when there is none.
class LinearSearch
{
public:
  // Keeps one State per node, indexed by the low 16 bits of the node id minus one. This assumes
  // those bits run from 1 to NumNodes.
  explicit LinearSearch(const RouteMap& map) : map(map), state(static_cast<size_t>(map.NumNodes())) {}

  std::vector<std::pair<int, bool>> Find(int fromId, int toId)
  {
    RouteNode* from = this->map.Node(fromId);
    RouteNode* to = this->map.Node(toId);
    // Nodes whose interior flag is 1 are refused as either end, the same {-1, false} answer as
    // when no route exists.
    if (from == nullptr || to == nullptr || from->interior == 1 || to->interior == 1)
      return {{-1, false}};
    if (from == to)
      return {};
    for (State& s : this->state)
      s = State{};
    // The search runs backwards: it starts at the destination and stops when the start node is
    // taken off the open list. As a result, the via pointers lead from the start towards the
    // destination.
    std::vector<RouteNode*> open{to};
    At(to).inOpen = true;
    bool found = false;
    while (!open.empty())
    {
      // A strict < keeps the earliest of equal f values, which is the tie rule the map's own
      // search must match.
      size_t best = 0;
      for (size_t i = 1; i < open.size(); ++i)
        if (At(open[i]).f < At(open[best]).f)
          best = i;
      RouteNode* node = open[best];
      open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
      At(node).inOpen = false;
      if (node == from)
      {
        found = true;
        break;
      }
      for (RoutePath* path : node->paths)
      {
        RouteNode* neighbour = path->First() == node ? path->Last() : path->First();
        State& n = At(neighbour);
        // Closed nodes are never reopened, even when a shorter way to them turns up later.
        if (n.closed)
          continue;
        const float tentative = At(node).g + path->length;
        // An open neighbour is only updated on a strictly shorter g; on an equal g it keeps its
        // first via path.
        if (n.inOpen && !(tentative < n.g))
          continue;
        n.g = tentative;
        n.via = path;
        const float dx = neighbour->x - from->x;
        const float dy = neighbour->y - from->y;
        // The heuristic is the straight-line distance to the start node, which is this search's
        // goal.
        n.f = tentative + std::sqrt(dx * dx + dy * dy);
        if (!n.inOpen)
        {
          open.push_back(neighbour);
          n.inOpen = true;
        }
      }
      At(node).closed = true;
    }
    if (!found)
      return {{-1, false}};
    std::vector<std::pair<int, bool>> route;
    // Walks from the start to the destination along the via paths. A path counts as forward when
    // the node being left is its First end.
    for (RouteNode* node = from; node != to;)
    {
      RoutePath* path = At(node).via;
      const bool forward = path->First() == node;
      route.emplace_back(path->index, forward);
      node = forward ? path->Last() : path->First();
    }
    return route;
  }

private:
  struct State
  {
    bool closed = false;
    bool inOpen = false;
    float f = 0.0f;
    float g = 0.0f;
    RoutePath* via = nullptr;
  };
  State& At(const RouteNode* node) { return this->state[(node->id & 0xFFFF) - 1]; }

  const RouteMap& map;
  std::vector<State> state;
};

// Gives the same {-1, false} marker for a missing route as LinearSearch does, so a pair that both
// searches fail on compares equal.
std::vector<std::pair<int, bool>> Steps(const F::Ptr<Route>& route)
{
  if (!route.IsValid())
    return {{-1, false}};
  std::vector<std::pair<int, bool>> steps;
  for (const F::Ptr<RouteSegment>& s : route->Segments())
    steps.emplace_back(s->path->index, s->forward);
  return steps;
}

TEST_F(ShippedMapTest, EveryCityIsBoundToARoadEndOrJunction)
{
  // City ids run from 1 to NumCities, and each must map to a node whose interior flag is 0.
  for (int id = 1; id <= cities->NumCities(); ++id)
  {
    const RouteNode* node = map->Node(id);
    ASSERT_NE(node, nullptr) << cities->cities[id - 1].name;
    EXPECT_EQ(node->interior, 0) << cities->cities[id - 1].name;
  }
}

TEST_F(ShippedMapTest, BerlinHamburgIs284Km)
{
  const int berlin = cities->CityByName("Berlin");
  const int hamburg = cities->CityByName("Hamburg");
  // Both directions must give the calibrated 284 km.
  EXPECT_FLOAT_EQ(map->FindNodeRoute(berlin, hamburg)->LengthKm(), 284.0f);
  EXPECT_FLOAT_EQ(map->FindNodeRoute(hamburg, berlin)->LengthKm(), 284.0f);
}

TEST_F(ShippedMapTest, EveryPairIsConnectedWithTheRoutesOfTheLinearOpenList)
{
  LinearSearch reference(*map);
  const int n = cities->NumCities();
  int differing = 0;
  // All n * n ordered pairs are tried, including each city with itself, for which LinearSearch
  // gives an empty step list.
  for (int from = 1; from <= n; ++from)
    for (int to = 1; to <= n; ++to)
    {
      const F::Ptr<Route> route = map->FindNodeRoute(from, to);
      ASSERT_TRUE(route.IsValid()) << cities->cities[from - 1].name << " - " << cities->cities[to - 1].name;
      // Only the first five differing pairs are named, but every one is counted.
      if (Steps(route) != reference.Find(from, to) && ++differing <= 5)
        ADD_FAILURE() << "route differs: " << cities->cities[from - 1].name << " - " << cities->cities[to - 1].name;
    }
  EXPECT_EQ(differing, 0);
}
} // namespace
