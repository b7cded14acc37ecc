#pragma once
// Game::Tour: the way of a running tour as one route per leg between two stops, with lengths in
// whole metres and a current place on it, set by kilometres driven or by route and fraction. It
// answers where the vehicle is, on which road it drives and which city it reaches next. A
// running tour owns its tour; a map view only shows it (Game::MapTour), so tours run without one.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/map/maputil.h"
#include "game/map/route.h"
#include "game/map/routemap.h"

namespace Game
{
class Tour : public F::RefCounted
{
  F_DECLARE_CLASS(Tour);

public:
  /// Bits of the valid caches.
  enum CacheFlag
  {
    CachedPosition = 1,
    CachedRoadName = 4,
    CachedNextCity = 8
  };
  /// A route counts as at least this long, so that a leg between equal places still takes time.
  static constexpr int EmptyRouteMetres = 5000;

  /// A tour on the given network (the open game map's when null).
  explicit Tour(RouteMap* routeMap = nullptr);
  static F::Ptr<Tour> Create(RouteMap* routeMap = nullptr) { return F::Ptr<Tour>(new Tour(routeMap)); }

  /// No routes, at the start, no cached place.
  void Reset();
  void AddRoute(const F::Ptr<Route>& route);
  /// The place by kilometres driven from the start of the first route.
  void SetKm(float km);
  /// The place by route index and fraction; t 1 is the start of the next route.
  void SetPosition(int routeIndex, float t);
  /// For a tour without routes, or with routes that all lie within one town (stops in one place,
  /// driven as a stretch through the town): the place where it stands.
  void StandAt(const MapPosition& pos);

  MapPosition CurrentPosition() const;
  RoutePoint CurrentPixel() const;
  const F::String& RoadName() const;
  int NextCityId() const;
  F::String NextCityName() const;
  int CurrentRouteMetres() const;

  void SetColour(uint32_t argb);
  void SetWidth(float width);
  /// Draws the way still ahead: routes behind in full progress, the current one from t.
  void Draw(RouteMeshSink& sink) const;

  int NumRoutes() const { return this->routes.Size(); }
  int RouteIndex() const { return this->routeIndex; }
  float T() const { return this->t; }
  int Metres() const { return this->metres; }
  int TotalMetres() const { return this->totalMetres; }
  int RouteMetres(int index) const { return this->routes[index].metres; }
  int CacheFlags() const { return this->flags; }
  const F::Ptr<Route>& Outline() const { return this->outline; }

private:
  struct Entry
  {
    F::Ptr<Route> route;
    int metres = 0;
  };
  /// The route and fraction that the queries use, passing over routes without segments; false
  /// when no route has one.
  bool QueryPlace(int& index, float& fraction) const;
  RouteMap* Network() const;

  RouteMap* routeMap;
  F::Array<Entry> routes;
  F::Ptr<Route> outline;
  int routeIndex = 0;
  float t = 0.0f;
  int totalMetres = 0;
  int metres = 0;
  /// The queries' caches (CacheFlag bits and what they hold), filled when first asked.
  mutable int flags = 0;
  mutable MapPosition position;
  /// The place given to StandAt: the position while no route of the tour has a segment.
  MapPosition place;
  mutable F::String roadName;
  mutable int nextCityId = -1;
};
} // namespace Game
