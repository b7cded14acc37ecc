// Building the road network from the drawing, binding the cities, the scale, and the route
// search between nodes and between map positions.
#include "game/map/routemap.h"

#include "framework/io/expat/xmlreader.h"
#include "framework/io/iodevice.h"
#include "game/map/mapscale.h"
#include "game/map/roadsvg.h"
#include "game/map/route.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace
{
float Distance(const RouteNode* a, float x, float y)
{
  // The straight pixel distance from the node to (x, y).
  const float dx = a->x - x;
  const float dy = a->y - y;
  return std::sqrt(dx * dx + dy * dy);
}

bool InsideMap(const RoutePoint& p)
{
  // The range is half open, from 0 up to but not including MapExtent, which keeps CellOf's
  // truncated coordinates non-negative.
  return p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(RouteMap::MapExtent) &&
         p.y < static_cast<float>(RouteMap::MapExtent);
}

int CellOf(float x, float y)
{
  // Row-major cells: a point at (2.5·CellSize, CellSize) lands in column 2, row 1, which is cell 2
  // + GridCells.
  return static_cast<int>(x) / RouteMap::CellSize + static_cast<int>(y) / RouteMap::CellSize * RouteMap::GridCells;
}

bool ListsPath(const RouteNode* node, const RoutePath* path)
{
  return std::find(node->paths.begin(), node->paths.end(), path) != node->paths.end();
}

/// The end of the path opposite the node.
RouteNode* OtherEnd(const RoutePath* path, const RouteNode* node)
{
  // For a path that starts and ends at the same node this returns the node itself, which
  // FindNodeRoute skips.
  return path->First() == node ? path->Last() : path->First();
}

/// The open list's order: the smallest f first, then the node that entered the list first.
struct OpenAfter
{
  template<class Entry>
  bool operator()(const Entry& a, const Entry& b) const
  {
    // The std heap functions put the greatest element by the comparator first. This "after" order
    // therefore puts the smallest f at the top, and on equal f the lower order, so ties are broken
    // the same way each time.
    return a.f > b.f || (a.f == b.f && a.order > b.order);
  }
};
} // namespace

// One node list per cell, GridCells × GridCells cells.
RouteMap::RouteMap() : grid(GridCells * GridCells) {}

RouteMap::~RouteMap() = default;

bool RouteMap::Load(const F::String& path, const CityDirectory& cities)
{
  F::Ptr<F::Io::Stream> stream = F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(path));
  return this->Load(stream, cities);
}

bool RouteMap::Load(const F::Ptr<F::Io::Stream>& stream, const CityDirectory& cities)
{
  // A second Load on the same map would append to the existing network.
  F_ASSERT(this->paths.empty());
  F::Ptr<F::Xml::XmlReader> reader(new F::Xml::XmlReader);
  bool open = false;
  if (stream.IsValid())
  {
    // Only a stream that is not yet open is given read access here.
    if (!stream->IsOpen())
      stream->SetAccessMode(F::Io::Stream::ReadAccess);
    reader->SetStream(stream);
    open = reader->Open();
  }
  F_ASSERT_MSG(open, "the road network's file opens");
  if (!open)
    return false;
  std::vector<RoadPointList> lists;
  RoadSvg::Read(*reader, lists);
  reader->Close();
  return this->Build(lists, cities);
}

RoutePath* RouteMap::NewPath(const F::String& name)
{
  // The unique_ptr keeps each path at a stable address while ownedPaths grows; paths holds the
  // same pointers in creation order.
  this->ownedPaths.push_back(std::make_unique<RoutePath>());
  RoutePath* path = this->ownedPaths.back().get();
  path->name = name;
  this->paths.push_back(path);
  return path;
}

RouteNode* RouteMap::FindMergeNode(float x, float y, const RoutePath* current) const
{
  // Only the point's own cell is searched, so a node just across a cell border is never merged.
  // The first node in the cell's insertion order wins, not the nearest, and nodes already on the
  // current path are skipped.
  for (RouteNode* node : this->grid[CellOf(x, y)])
  {
    const float dx = node->x - x;
    const float dy = node->y - y;
    if (dx * dx + dy * dy < MergeDistanceSq && !ListsPath(node, current))
      return node;
  }
  return nullptr;
}

void RouteMap::SplitPath(RoutePath* path, RouteNode* node)
{
  // The tail beyond the node moves, in reverse, to a new path that ends at the node.
  RoutePath* tail = this->NewPath(path->name);
  // Splitting A B C D at B leaves A B and gives the tail D C B. Each moved node's path list swaps
  // the old path for the tail.
  while (path->Last() != node)
  {
    PathNode entry = path->nodes.back();
    path->nodes.pop_back();
    tail->nodes.push_back(entry);
    std::vector<RoutePath*>& listed = entry.node->paths;
    listed.erase(std::find(listed.begin(), listed.end(), path));
    listed.push_back(tail);
  }
  // The zero gaps are filled in later by Measure.
  tail->nodes.push_back(PathNode{node, 0.0f, 0.0f});
  // The node is now an end of both paths.
  node->interior = 0;
  node->paths.push_back(tail);
}

bool RouteMap::Build(std::vector<RoadPointList>& lists, const CityDirectory& cities)
{
  // Equal names share one interned F::String.
  std::unordered_map<std::string, F::String> names;
  for (RoadPointList& list : lists)
  {
    // Points outside the grid have no cell: they are left out of their list.
    std::vector<RoutePoint> inside;
    for (const RoutePoint& point : list.points)
    {
      if (InsideMap(point))
        inside.push_back(point);
      else
        F::WarningWide(u"road %s: point (%.1f, %.1f) outside the map left out\n", list.id.AsWideCharPtr(),
                       static_cast<double>(point.x), static_cast<double>(point.y));
    }
    if (inside.empty())
      continue;
    F::String name = RoadSvg::RoadName(list.id);
    auto interned = names.emplace(name.AsCharPtr(), name);
    name = interned.first->second;

    RoutePath* current = this->NewPath(name);
    const int count = static_cast<int>(inside.size());
    for (int j = 0; j < count; ++j)
    {
      const float x = inside[j].x;
      const float y = inside[j].y;
      RouteNode* node = this->FindMergeNode(x, y, current);
      if (node != nullptr)
      {
        // A node met in the middle of its only path is split there first, so every merged node is
        // a path end.
        if (node->interior == 1)
          this->SplitPath(node->paths[0], node);
        node->paths.push_back(current);
        current->nodes.push_back(PathNode{node, 0.0f, 0.0f});
        // A merge at an inner point of the current list ends the current path there and starts a
        // new one at the same node, so junctions always lie at path ends.
        if (j > 0 && j < count - 1)
        {
          current = this->NewPath(name);
          node->paths.push_back(current);
          current->nodes.push_back(PathNode{node, 0.0f, 0.0f});
        }
      }
      else
      {
        this->ownedNodes.push_back(std::make_unique<RouteNode>());
        node = this->ownedNodes.back().get();
        node->x = x;
        node->y = y;
        // Only a new node in the middle of its list is interior, and a later list may still split
        // there.
        node->interior = (j > 0 && j < count - 1) ? 1 : 0;
        node->paths.push_back(current);
        this->routeNodes.push_back(node);
        this->grid[CellOf(x, y)].push_back(node);
        current->nodes.push_back(PathNode{node, 0.0f, 0.0f});
      }
    }
  }
  // The caller's lists are consumed.
  lists.clear();
  this->BindCities(cities);
  // Renumber must come first, since Calibrate searches a route by city ids through routeNodes, and
  // that route needs the lengths from Measure.
  if (!this->Renumber())
    return false;
  for (size_t i = 0; i < this->paths.size(); ++i)
    this->paths[i]->index = static_cast<int>(i);
  this->Measure();
  return this->Calibrate(cities);
}

void RouteMap::BindCities(const CityDirectory& cities)
{
  const int numCities = cities.NumCities();
  // City ids run from 1 to NumCities. Each takes the nearest node in its cell within the merge
  // distance, and the node's id becomes the city id.
  for (int i = 1; i <= numCities; ++i)
  {
    const RoutePoint pos = cities.CityPosition(i);
    RouteNode* best = nullptr;
    if (InsideMap(pos))
    {
      float bestSq = MergeDistanceSq;
      for (RouteNode* node : this->grid[CellOf(pos.x, pos.y)])
      {
        const float dx = node->x - pos.x;
        const float dy = node->y - pos.y;
        const float sq = dx * dx + dy * dy;
        if (sq < bestSq)
        {
          bestSq = sq;
          best = node;
        }
      }
    }
    if (best == nullptr)
    {
      F::WarningWide(u"no node for: %s\n", cities.CityName(i).AsWideCharPtr());
      continue;
    }
    // The later city takes the node; the earlier one can no longer be routed to.
    if (best->id > 0)
      F::WarningWide(u"cities %s and %s share one road node; %s has no node\n",
                     cities.CityName(best->id).AsWideCharPtr(), cities.CityName(i).AsWideCharPtr(),
                     cities.CityName(best->id).AsWideCharPtr());
    best->id = i;
  }
}

bool RouteMap::Renumber()
{
  // Nodes of no city are numbered after the largest bound city id; the slots of city ids
  // without a node stay empty, so the list may hold more slots than nodes.
  int largestCity = 0;
  int others = 0;
  for (const RouteNode* node : this->routeNodes)
  {
    if (node->id > 0)
      largestCity = std::max(largestCity, node->id);
    else
      ++others;
  }
  // Cities with ids 1 and 3 and two other nodes give 3 + 2 = 5 slots. The others become 4 and 5
  // with NonCityBit, and slot 1, for city 2, stays null.
  const int slots = largestCity + others;
  if (slots > MaxNodes)
  {
    F::Warning("road network: %d node ids needed, more than the %d that ids allow\n", slots, MaxNodes);
    return false;
  }
  std::vector<RouteNode*> numbered(static_cast<size_t>(slots), nullptr);
  int next = largestCity;
  for (RouteNode* node : this->routeNodes)
  {
    if (node->id <= 0)
      node->id = ++next | NonCityBit;
    // The slot index is the id's low 16 bits minus one, whether or not NonCityBit is set.
    numbered[(node->id & 0xFFFF) - 1] = node;
  }
  // From here routeNodes is indexed by id and may hold null slots.
  this->routeNodes.swap(numbered);
  return true;
}

void RouteMap::Measure()
{
  for (RoutePath* path : this->paths)
  {
    path->length = 0.0f;
    std::vector<PathNode>& entries = path->nodes;
    entries.front().distPrev = 0.0f;
    entries.back().distNext = 0.0f;
    // The gap between entries i − 1 and i is stored on both. Points (0, 0), (3, 4), (3, 10) give
    // gaps 5 and 6 and a length of 11.
    for (size_t i = 1; i < entries.size(); ++i)
    {
      const float d = Distance(entries[i].node, entries[i - 1].node->x, entries[i - 1].node->y);
      entries[i].distPrev = d;
      entries[i - 1].distNext = d;
      path->length += d;
    }
  }
}

bool RouteMap::Calibrate(const CityDirectory& cities)
{
  // The travelled pixel length of the route between these two cities is paired with CalibrationKm.
  // A missing route makes Build, and so Load, fail.
  const int berlin = cities.CityByName("Berlin");
  const int hamburg = cities.CityByName("Hamburg");
  F::Ptr<Route> route;
  if (this->NodeOrNull(berlin) != nullptr && this->NodeOrNull(hamburg) != nullptr)
    route = this->FindNodeRoute(berlin, hamburg);
  const float length = route.IsValid() ? route->Length(false) : 0.0f;
  if (!(length > 0.0f))
  {
    F::Warning("road network: no route between Berlin and Hamburg to set the scale\n");
    return false;
  }
  MapScale::Calibrate(CalibrationKm, length);
  return true;
}

RouteNode* RouteMap::Node(int id) const
{
  // The assertion checks only the upper bound; NodeOrNull handles every other case.
  F_ASSERT_MSG((id & 0xFFFF) - 1 < static_cast<int>(this->routeNodes.size()), "a node id names a node of the road network");
  return this->NodeOrNull(id);
}

RouteNode* RouteMap::NodeOrNull(int id) const
{
  const int index = (id & 0xFFFF) - 1;
  if (index < 0 || index >= static_cast<int>(this->routeNodes.size()))
    return nullptr;
  // The slot of a city without a node may hold a node of no city: that is not the city's.
  RouteNode* node = this->routeNodes[index];
  return node != nullptr && node->id == id ? node : nullptr;
}

RouteNode* RouteMap::SearchNode(int id) const
{
  // Does the same as NodeOrNull, but reports an out-of-range id as an error.
  const int index = (id & 0xFFFF) - 1;
  if (index < 0 || index >= static_cast<int>(this->routeNodes.size()))
  {
    F::Error("index out of bounds");
    return nullptr;
  }
  RouteNode* node = this->routeNodes[index];
  return node != nullptr && node->id == id ? node : nullptr;
}

int RouteMap::CityAtPixel(float x, float y, float radius) const
{
  // Returns the first city node in slot order within the radius, not the nearest, or −1 when there
  // is none.
  const float radiusSq = radius * radius;
  for (RouteNode* node : this->routeNodes)
  {
    if (node == nullptr || (node->id & NonCityBit) != 0)
      continue;
    const float dx = node->x - x;
    const float dy = node->y - y;
    if (dx * dx + dy * dy <= radiusSq)
      return node->id;
  }
  return -1;
}

void RouteMap::PushOpen(RouteNode* node)
{
  // The entry copies f and order at push time. A lowered f is handled by pushing the node again;
  // FindNodeRoute then skips the older copy as stale.
  this->openList.push_back(OpenEntry{node->f, node->openOrder, node});
  std::push_heap(this->openList.begin(), this->openList.end(), OpenAfter());
}

F::Ptr<Route> RouteMap::FindNodeRoute(int fromId, int toId)
{
  RouteNode* from = this->SearchNode(fromId);
  RouteNode* to = this->SearchNode(toId);
  // Interior nodes lie inside a path and are no path's end, so the search has no edge to start or
  // finish at them.
  if (from == nullptr || to == nullptr || from->interior == 1 || to->interior == 1)
    return F::Ptr<Route>();
  F::Ptr<Route> route = Route::Create();
  // The same node on both sides gives a valid, empty route.
  if (from == to)
    return route;

  // A new search number stands for clearing every node's closed flag and the open list.
  const uint32_t search = ++this->searchNumber;
  this->openList.clear();
  this->openCount = 0;
  // The search runs from to towards from, so the via links, followed from from, lead forwards to
  // to in travel order.
  to->g = 0.0f;
  to->f = 0.0f;
  to->openSearch = search;
  to->openOrder = this->openCount++;
  this->PushOpen(to);
  bool found = false;
  while (!this->openList.empty())
  {
    std::pop_heap(this->openList.begin(), this->openList.end(), OpenAfter());
    const OpenEntry entry = this->openList.back();
    this->openList.pop_back();
    RouteNode* node = entry.node;
    // Entries left behind by a lowered f are stale.
    if (node->closedSearch == search || entry.f != node->f)
      continue;
    if (node == from)
    {
      found = true;
      break;
    }
    // Each path the node lists is an edge to that path's other end, weighted by the path's pixel
    // length.
    for (RoutePath* path : node->paths)
    {
      RouteNode* neighbour = OtherEnd(path, node);
      // A path from a node back to itself never shortens a way.
      if (neighbour == node || neighbour->closedSearch == search)
        continue;
      const float tentative = node->g + path->length;
      const bool inOpen = neighbour->openSearch == search;
      // A node already open keeps its g unless the new way is strictly shorter.
      if (inOpen && !(tentative < neighbour->g))
        continue;
      neighbour->g = tentative;
      neighbour->via = path;
      // A path's length is a sum of straight gaps, so it is never shorter than the straight
      // distance between its ends. The heuristic distance to from therefore never overestimates
      // the remaining cost.
      neighbour->f = tentative + Distance(neighbour, from->x, from->y);
      if (!inOpen)
      {
        neighbour->openSearch = search;
        neighbour->openOrder = this->openCount++;
      }
      this->PushOpen(neighbour);
    }
    // A node is closed only after its edges are expanded.
    node->closedSearch = search;
  }
  if (!found)
    return F::Ptr<Route>();

  RouteNode* node = from;
  // Each via path is one step towards to. It is forward when it starts at the current node, and
  // the step count caps the walk at the number of node slots.
  for (size_t steps = 0; node != to && steps <= this->routeNodes.size(); ++steps)
  {
    RoutePath* path = node->via;
    const bool forward = path->First() == node;
    route->Append(F::Ptr<RouteSegment>(new RouteSegment(path, forward)));
    node = forward ? path->Last() : path->First();
  }
  return route;
}

F::Ptr<RouteSegment> RouteMap::SegmentBetweenNodes(const MapPosition& pos, float* t)
{
  F::Ptr<RouteSegment> segment;
  // The route between a position's two nodes, and the segment at its fraction, with the local
  // fraction written to t. The result is null when either lookup fails.
  F::Ptr<Route> nodeRoute = this->FindNodeRoute(pos.node1, pos.node2);
  if (nodeRoute.IsValid())
    segment = nodeRoute->SegmentAt(pos.t, t);
  F_ASSERT(segment.IsValid());
  return segment;
}

F::Ptr<Route> RouteMap::FindRoute(const MapPosition& fromPos, const MapPosition& toPos)
{
  F_ASSERT(fromPos.IsValid() && toPos.IsValid());
  if (!fromPos.IsValid() || !toPos.IsValid())
    return F::Ptr<Route>();
  // Equal positions give a valid, empty route.
  if (fromPos == toPos)
    return Route::Create();
  int r = fromPos.NodeId();
  int d = toPos.NodeId();
  if (r != -1 && d != -1)
    return this->FindNodeRoute(r, d);

  F::Ptr<RouteSegment> fromSegment, toSegment;
  float p = 0.0f, q = 0.0f;
  if (r == -1)
  {
    fromSegment = this->SegmentBetweenNodes(fromPos, &p);
    if (!fromSegment.IsValid())
      return F::Ptr<Route>();
    // r becomes the start node of the piece holding the position, and p is the fraction along that
    // piece's path in its direction.
    r = fromSegment->StartNode()->id;
  }
  if (d == -1)
  {
    toSegment = this->SegmentBetweenNodes(toPos, &q);
    if (!toSegment.IsValid())
      return F::Ptr<Route>();
    d = toSegment->StartNode()->id;
  }

  if (fromSegment.IsValid() && toSegment.IsValid() && fromSegment->path == toSegment->path)
  {
    // Both positions lie on one path, so one trimmed segment is enough. p 0.2 and q 0.7 give t 0.2
    // .. t2 0.7; p 0.7 and q 0.2 reverse the segment and give t 0.3 .. t2 0.8.
    if (fromSegment->forward != toSegment->forward)
      q = 1.0f - q;
    F::Ptr<Route> single = Route::Create();
    if (q > p)
    {
      // SetStart comes first, because SetEnd only accepts values above the new t.
      fromSegment->SetStart(p);
      fromSegment->SetEnd(q);
    }
    else
    {
      fromSegment->forward = !fromSegment->forward;
      fromSegment->SetStart(1.0f - p);
      fromSegment->SetEnd(1.0f - q);
    }
    single->Append(fromSegment);
    return single;
  }

  F::Ptr<Route> c = this->FindNodeRoute(r, d);
  if (!c.IsValid())
    return c;
  if (fromSegment.IsValid())
  {
    const F::Ptr<RouteSegment> first = c->IsEmpty() ? F::Ptr<RouteSegment>() : c->Segments().Front();
    // When c already starts along the position's path, its first segment is trimmed instead of
    // adding a piece.
    if (first.IsValid() && first->path == fromSegment->path)
    {
      if (first->forward != fromSegment->forward)
        p = 1.0f - p;
      first->SetStart(p);
    }
    else
    {
      // The piece runs from the position back to the node where c starts.
      if (fromSegment->StartNode()->id == r)
      {
        fromSegment->forward = !fromSegment->forward;
        // A fraction p from one end of a path is 1 − p from the other, so the flip keeps the same
        // point.
        p = 1.0f - p;
      }
      fromSegment->SetStart(p);
      c->Prepend(fromSegment);
    }
  }
  if (toSegment.IsValid())
  {
    const int last = c->Segments().Size() - 1;
    // The piece just prepended is not treated as c's last segment.
    const F::Ptr<RouteSegment> lastSegment =
      (c->IsEmpty() || (fromSegment.IsValid() && last == 0 && c->Segments()[0] == fromSegment))
        ? F::Ptr<RouteSegment>()
        : c->Segments()[last];
    if (lastSegment.IsValid() && lastSegment->path == toSegment->path)
    {
      if (lastSegment->forward != toSegment->forward)
        q = 1.0f - q;
      lastSegment->SetEnd(q);
    }
    else
    {
      // The piece must start at d, where c ends, and is flipped otherwise.
      if (toSegment->StartNode()->id != d)
      {
        toSegment->forward = !toSegment->forward;
        q = 1.0f - q;
      }
      toSegment->SetEnd(q);
      c->Append(toSegment);
    }
  }
  // The t and t2 of segments were changed in place, which Append and Prepend do not always cover.
  c->SetDirty();
  return c;
}

RoutePoint RouteMap::PositionToPixel(const MapPosition& pos)
{
  F_ASSERT(pos.IsValid());
  RoutePoint pixel;
  if (!pos.IsValid())
    return pixel;
  // At t 1 the position is node2; at t 0, or when both nodes match, it is node1. Other fractions
  // are placed along the route between the two nodes.
  const int nodeId = (pos.t == 1.0f) ? pos.node2 : pos.node1;
  if (pos.t == 0.0f || pos.t == 1.0f || pos.node1 == pos.node2)
  {
    const RouteNode* node = this->Node(nodeId);
    if (node != nullptr)
      pixel = RoutePoint{node->x, node->y};
    return pixel;
  }
  F::Ptr<Route> route = this->FindNodeRoute(pos.node1, pos.node2);
  if (route.IsValid() && !route->IsEmpty())
    pixel = route->PointAt(pos.t);
  return pixel;
}
