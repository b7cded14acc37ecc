// Game::Tour: routes with their metres, the current place, and the queries on it.
#include "game/gameplay/tour.h"

#include "game/gameplay/map.h"

#include <cmath>

F_IMPLEMENT_CLASS(Game::Tour, "Tour", "TOUR", F::RefCounted);

namespace Game
{
// A new tour starts with an empty outline. AddRoute appends every segment to it, so the outline
// holds the whole way as one route.
Tour::Tour(RouteMap* routeMap) : routeMap(routeMap), outline(Route::Create()) {}

RouteMap* Tour::Network() const
{
  if (this->routeMap != nullptr)
    return this->routeMap;
  // With no network given, the tour falls back to the routes of the open map. The result is null
  // when no map is open, so callers must check it.
  return Map::HasInstance() && Map::Instance()->IsOpen() ? Map::Instance()->Routes() : nullptr;
}

void Tour::Reset()
{
  this->routes.Clear();
  this->routeIndex = 0;
  this->t = 0.0f;
  this->totalMetres = 0;
  this->metres = 0;
  // Reset creates a new outline rather than clearing the old one, so an Outline pointer taken
  // earlier still holds the old segments.
  this->outline = Route::Create();
  this->flags = 0;
  this->position = MapPosition();
  this->place = MapPosition();
  this->roadName = F::String();
  this->nextCityId = -1;
}

void Tour::AddRoute(const F::Ptr<Route>& route)
{
  // Route lengths are rounded to whole metres; 1.2346 km gives floor(1234.6 + 0.5) = 1235. A route
  // shorter than half a metre rounds to 0 and counts as EmptyRouteMetres.
  int routeMetres = static_cast<int>(std::floor(route->LengthKm() * 1000.0f + 0.5f));
  if (routeMetres == 0)
    routeMetres = EmptyRouteMetres;
  this->routes.Append(Entry{route, routeMetres});
  this->totalMetres += routeMetres;
  // The tour is moved to the start of the first route only while the stored position has no node1.
  // SetPosition also clears every cache flag.
  if (this->position.node1 == -1)
    this->SetPosition(0, 0.0f);
  for (const F::Ptr<RouteSegment>& segment : route->Segments())
    this->outline->Append(segment);
  this->outline->SetDirty();
}

int Tour::CurrentRouteMetres() const
{
  if (this->routeIndex >= this->routes.Size())
    return 0;
  // Metres driven on the current route: t rounded to thousandths, times the route's length in km.
  // For a 2000 m route at t 0.4567, this is 457 × 2.0 = 914.
  return static_cast<int>(static_cast<float>(this->routes[this->routeIndex].metres) * 0.001f *
                          std::floor(this->t * 1000.0f + 0.5f));
}

void Tour::SetPosition(int index, float fraction)
{
  F_ASSERT_MSG(index <= this->routes.Size(), "the route index lies within the tour");
  F_ASSERT_MSG(fraction >= 0.0f && fraction <= 1.0f, "the fraction of a route lies in 0..1");
  // A fraction of 1 moves to the start of the next route. Past the last route, it becomes the end
  // of the tour.
  if (fraction >= 1.0f)
  {
    ++index;
    fraction = 0.0f;
  }
  if (index >= 0 && index < this->routes.Size())
  {
    this->routeIndex = index;
    this->t = fraction;
    int before = 0;
    for (int i = 0; i < index; ++i)
      before += this->routes[i].metres;
    this->metres = before + this->CurrentRouteMetres();
  }
  else
  {
    // Any index outside the routes, including a negative one, puts the tour at the end: routeIndex
    // equals the number of routes and metres equals the total.
    this->routeIndex = this->routes.Size();
    this->t = 0.0f;
    this->metres = this->totalMetres;
  }
  this->flags = 0;
}

void Tour::SetKm(float km)
{
  F_ASSERT_MSG(km >= 0.0f, "a map tour's kilometres are not negative");
  int m = static_cast<int>(std::floor(km * 1000.0f + 0.5f));
  // An unchanged metre count returns early and keeps the caches valid.
  if (m == this->metres)
    return;
  if (m <= 0)
  {
    this->routeIndex = 0;
    this->t = 0.0f;
    this->metres = 0;
  }
  else if (m < this->totalMetres)
  {
    this->metres = m;
    int index = 0;
    // Subtracts whole routes until the rest lies inside one. The m < totalMetres check ensures the
    // loop stops on an existing route. For routes of 3000 and 5000 m, SetKm(4.2) leaves 1200 m on
    // route 1, so t = 0.24.
    while (m >= this->routes[index].metres)
      m -= this->routes[index++].metres;
    this->routeIndex = index;
    this->t = (static_cast<float>(m) * 0.001f) / (static_cast<float>(this->routes[index].metres) * 0.001f);
  }
  else
  {
    this->routeIndex = this->routes.Size();
    this->t = 0.0f;
    this->metres = this->totalMetres;
  }
  this->flags = 0;
}

void Tour::StandAt(const MapPosition& pos)
{
  this->place = pos;
  this->position = pos;
  // The given place becomes the cached position, and the other caches are dropped. CurrentPosition
  // returns this place until SetPosition or SetKm clears the flags.
  this->flags = CachedPosition;
}

bool Tour::QueryPlace(int& index, float& fraction) const
{
  const int count = this->routes.Size();
  if (count == 0)
    return false;
  index = this->routeIndex;
  fraction = this->t;
  // Clamps the stored place: before the first route reads as its start, and past the last route
  // reads as its end.
  if (index < 0)
  {
    index = 0;
    fraction = 0.0f;
  }
  else if (index >= count)
  {
    index = count - 1;
    fraction = 1.0f;
  }
  // Routes without segments have no position. The search tries the next non-empty route from its
  // start, then the previous one from its end. For example, with route 2 empty, route 3 gives (3,
  // 0).
  if (!this->routes[index].route->IsEmpty())
    return true;
  for (int i = index + 1; i < count; ++i)
    if (!this->routes[i].route->IsEmpty())
    {
      index = i;
      fraction = 0.0f;
      return true;
    }
  for (int i = index - 1; i >= 0; --i)
    if (!this->routes[i].route->IsEmpty())
    {
      index = i;
      fraction = 1.0f;
      return true;
    }
  return false;
}

MapPosition Tour::CurrentPosition() const
{
  if ((this->flags & CachedPosition) != 0)
    return this->position;
  int index = 0;
  float fraction = 0.0f;
  // A tour without routes reports the StandAt place, which is not cached.
  if (this->routes.IsEmpty())
    return this->place;
  MapPosition pos = this->place;
  if (this->QueryPlace(index, fraction))
  {
    pos = this->routes[index].route->PositionAt(fraction);
    F_ASSERT_MSG(pos.IsValid(), "a map tour's position is a map position");
  }
  // Cached even when QueryPlace fails, in which case the StandAt place is what gets cached.
  this->position = pos;
  this->flags |= CachedPosition;
  return pos;
}

RoutePoint Tour::CurrentPixel() const
{
  int index = 0;
  float fraction = 0.0f;
  if (this->QueryPlace(index, fraction))
    return this->routes[index].route->PointAt(fraction);
  RouteMap* network = this->Network();
  // The pixel fallback applies only to a tour without routes that stands at a cached, valid
  // position on an available network.
  if (this->routes.IsEmpty() && (this->flags & CachedPosition) != 0 && this->position.IsValid() && network != nullptr)
    return network->PositionToPixel(this->position);
  return RoutePoint{};
}

const F::String& Tour::RoadName() const
{
  if ((this->flags & CachedRoadName) != 0)
    return this->roadName;
  F::String name;
  int index = 0;
  float fraction = 0.0f;
  if (!this->routes.IsEmpty())
  {
    if (this->QueryPlace(index, fraction))
    {
      const F::Ptr<RouteSegment> segment = this->routes[index].route->SegmentAt(fraction);
      if (segment.IsValid())
        name = segment->RoadName();
    }
  }
  else if (this->position.IsValid() && this->position.IsCity())
    name = this->position.ToString();
  else if (this->position.IsValid() && this->position.node2 != -1 && this->Network() != nullptr)
  {
    // For a position between two nodes, the road name comes from the network route joining them,
    // at the position's t.
    const F::Ptr<Route> road = this->Network()->FindNodeRoute(this->position.node1, this->position.node2);
    const F::Ptr<RouteSegment> segment = road.IsValid() ? road->SegmentAt(this->position.t) : F::Ptr<RouteSegment>();
    if (segment.IsValid())
      name = segment->RoadName();
  }
  // An empty name is cached too, so a failed lookup is not repeated until the tour moves.
  this->roadName = name;
  this->flags |= CachedRoadName;
  return this->roadName;
}

int Tour::NextCityId() const
{
  if ((this->flags & CachedNextCity) != 0)
    return this->nextCityId;
  int found = -1;
  int index = 0;
  float fraction = 0.0f;
  if (this->QueryPlace(index, fraction))
  {
    const Route& route = *this->routes[index].route;
    const RouteSegment& first = *route.Segments().Front();
    // The node search starts at the distance into the route that matches the fraction. That
    // distance is offset by the first segment's starting t along its path and capped by
    // Length(true).
    float dist = first.t * first.PathLength() + fraction * route.Length(false);
    dist = std::fmin(dist, route.Length(true));
    // The first node without NonCityBit counts as a city. Later routes are searched from their
    // start.
    for (Route::NodeIterator it(route, dist); it.IsValid() && found == -1; it.Next())
      if ((it.Node()->id & RouteMap::NonCityBit) == 0)
        found = it.Node()->id;
    for (int i = index + 1; i < this->routes.Size() && found == -1; ++i)
      for (Route::NodeIterator it(*this->routes[i].route); it.IsValid() && found == -1; it.Next())
        if ((it.Node()->id & RouteMap::NonCityBit) == 0)
          found = it.Node()->id;
  }
  // -1 is cached when no city lies ahead.
  this->nextCityId = found;
  this->flags |= CachedNextCity;
  return found;
}

F::String Tour::NextCityName() const
{
  const int id = this->NextCityId();
  const CityDirectory* cities = CityDirectory::Current();
  // An id of -1, or no city directory, gives an empty name.
  if (id == -1 || cities == nullptr)
    return F::String();
  return cities->CityName(id);
}

void Tour::SetColour(uint32_t argb)
{
  for (Entry& entry : this->routes)
    entry.route->SetColour(argb);
}

void Tour::SetWidth(float width)
{
  for (Entry& entry : this->routes)
    entry.route->SetWidth(width);
}

void Tour::Draw(RouteMeshSink& sink) const
{
  for (int i = 0; i < this->routes.Size(); ++i)
  {
    // Routes before the current one are drawn with progress 1, the current one with t, and later
    // ones with 0. At the tour's end every route gets 1.
    const float progress = i < this->routeIndex ? 1.0f : (i == this->routeIndex ? this->t : 0.0f);
    this->routes[i].route->Draw(sink, progress);
  }
}
} // namespace Game
