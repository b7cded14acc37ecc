#pragma once
// Game::Map: the one object through which game code asks geographic questions. It reads the
// Regions, Countries and Cities tables of the open game when it opens, builds the road network
// from "map/map.svg" in the data folder, measures road distances with a cache of city pairs and
// ranks the stop orders of a tour. It also keeps the map view on which running tours are shown.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/map/mapdistances.h"
#include "game/map/maputil.h"
#include "game/map/route.h"
#include "game/map/routemap.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game
{
class MapTour;
class Tour;

/// What the map needs of the map view that shows the running tours.
class MapView
{
public:
  virtual ~MapView() = default;
  /// The view's map tour of the instance, or null.
  virtual F::Ptr<MapTour> FindTour(int instanceId) const = 0;
  virtual void AddTour(const F::Ptr<MapTour>& tour) = 0;
  virtual F::Ptr<MapTour> SelectedTour() const = 0;
  /// Selects a tour; null clears the selection.
  virtual void SelectTour(const F::Ptr<MapTour>& tour) = 0;
  virtual void RemoveTour(const F::Ptr<MapTour>& tour) = 0;
  virtual void RemoveAllTours() = 0;
};

class Map : public F::RefCounted, public F::Singleton<Map>, public CityDirectory
{
  F_DECLARE_CLASS(Map);

public:
  Map();
  ~Map() override;

  /// Reads the tables of the open game and loads "map/map.svg" under the data folder (ending
  /// in "/"); false when the road network cannot be loaded.
  bool Open(const F::String& dataFolder);
  void Close();
  bool IsOpen() const { return this->open; }

  int NumCities() const override;
  F::String CityName(int cityId) const override;
  RoutePoint CityPosition(int cityId) const override;
  int CityByName(const F::String& name) const override;
  F::String CityCountryCode(int cityId) const;
  int CityDisplayPriority(int cityId) const;
  F::String CityCountryName(int cityId) const;
  F::String CountryName(const F::String& countryCode) const;
  /// The country codes of the region in Countries row order.
  F::Array<F::String> CountryCodesOfRegion(const F::String& regionCode) const;
  F::Array<int> CityIdsOfCountry(int countryId) const;

  /// Road kilometres between node ids, and between positions.
  float Distance(int id1, int id2);
  float PositionDistance(const MapPosition& fromPos, const MapPosition& toPos);
  F::Ptr<Route> FindNodeRoute(int fromId, int toId);
  F::Ptr<Route> FindRoute(const MapPosition& fromPos, const MapPosition& toPos);
  int NumStopOrders(const StopList& stops) const { return MapDistances::NumStopOrders(stops); }
  StopList OrderStops(const MapPosition& fromPos, const MapPosition& endPos, const StopList& jobStops, int rank);
  /// The road network while the map is open.
  RouteMap* Routes() const { return this->routeMap.get(); }

  /// The view that shows the running tours; it drops the tours of a view set before.
  void SetView(MapView* view);
  MapView* View() const { return this->view; }
  /// The tour that the view shows for the instance; null without a view or such a tour.
  F::Ptr<Tour> TourOfInstance(int instanceId) const;
  /// Shows a running tour's own tour on the view, labelled with its vehicle's registration.
  void ShowTour(int instanceId, const F::Ptr<Tour>& tour, const F::String& label);
  /// Takes the instance's tour off the view (clearing the selection first); false without one.
  bool RemoveTourOfInstance(int instanceId);

private:
  /// The Cities row of a city id; -1 after the fatal error "Invalid city id".
  int CityRow(int cityId) const;
  static F::Array<F::String> RegionLookup(const F::String& regionCode);

  bool open = false;
  std::map<std::u16string, int> regionCodeMap;
  std::map<std::u16string, int> countryCodeMap;
  std::map<std::u16string, int> countryNameMap;
  std::map<int, F::Array<int>> countryCities;
  std::vector<int> cityRows;
  MapDistances distances;
  std::unique_ptr<RouteMap> routeMap;
  MapView* view = nullptr;
};
} // namespace Game
