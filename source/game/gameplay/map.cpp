// Game::Map: the tables of cities, countries and regions, the road network, distances and stop
// orders, and the running tours on the map view.
#include "game/gameplay/map.h"

#include "framework/attr/attributetable.h"
#include "framework/db/dataset.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/maptour.h"
#include "game/gameplay/tour.h"

F_IMPLEMENT_CLASS(Game::Map, "Map", "TMAP", F::RefCounted);

namespace Game
{
namespace
{
// Gives the open game's values table for the id. It gives null when there is no database, the
// database is closed or the dataset is missing. Callers count rows through NumRows, so a null
// table reads as zero rows.
F::Ptr<F::Attr::AttributeTable> Table(TableId table)
{
  if (!TramixDb::HasInstance() || !TramixDb::Instance()->IsOpen())
    return F::Ptr<F::Attr::AttributeTable>();
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(table);
  return data.IsValid() ? F::Ptr<F::Attr::AttributeTable>(data->Values()) : F::Ptr<F::Attr::AttributeTable>();
}

// Counting a null table as zero rows keeps every loop in Open empty, rather than failing, while no
// game is open.
int NumRows(const F::Ptr<F::Attr::AttributeTable>& table)
{
  return table.IsValid() ? table->NumRows() : 0;
}

// The lookup maps are keyed by the text's wide characters, so two codes match exactly when their
// characters do.
std::u16string Key(const F::String& text)
{
  return std::u16string(text.AsWideCharPtr());
}
} // namespace

// Registers this map as the instance that RegionLookup reaches through Instance().
Map::Map()
{
  Register(this);
}

Map::~Map()
{
  // Close asserts that the map is open, so the destructor calls it only when needed.
  if (this->open)
    this->Close();
  Unregister();
}

bool Map::Open(const F::String& dataFolder)
{
  F_ASSERT(!this->IsOpen());
  const F::Ptr<F::Attr::AttributeTable> regions = Table(TableId::Regions);
  // Each region code maps to its Regions row index.
  for (int r = 0; r < NumRows(regions); ++r)
    this->regionCodeMap[Key(regions->GetString(Attr::RegionCode, r))] = r;
  const F::Ptr<F::Attr::AttributeTable> countries = Table(TableId::Countries);
  const F::Ptr<F::Attr::AttributeTable> cities = Table(TableId::Cities);
  // For each country, its code and its name both map to the Countries row. The ids of the cities
  // that carry its code are gathered under the country's Id column, not under its row, which scans
  // all cities once per country.
  for (int r = 0; r < NumRows(countries); ++r)
  {
    const F::String& code = countries->GetString(Attr::CountryCode, r);
    this->countryCodeMap[Key(code)] = r;
    this->countryNameMap[Key(countries->GetString(Attr::Name, r))] = r;
    F::Array<int> ids;
    for (int c = 0; c < NumRows(cities); ++c)
      if (cities->GetString(Attr::CountryCode, c) == code)
        ids.Append(cities->GetInt(Attr::Id, c));
    this->countryCities[countries->GetInt(Attr::Id, r)] = ids;
  }
  // cityRows is indexed by city id and holds the city's Cities row, or -1 for an id with no row.
  // For example, ids 3 and 7 in rows 0 and 1 give size 8, with cityRows[3] = 0, cityRows[7] = 1
  // and every other slot -1. Ids of 0 or less are skipped.
  this->cityRows.clear();
  for (int c = 0; c < NumRows(cities); ++c)
  {
    const int id = cities->GetInt(Attr::Id, c);
    if (id <= 0)
      continue;
    if (static_cast<size_t>(id) >= this->cityRows.size())
      this->cityRows.resize(static_cast<size_t>(id) + 1, -1);
    this->cityRows[static_cast<size_t>(id)] = c;
  }

  // The network reads the cities through this map, so it counts as open from here.
  this->open = true;
  // The map becomes the current city directory and the region lookup before the route map loads,
  // because loading reads the cities through this object.
  CityDirectory::SetCurrent(this);
  TramixDb::SetRegionLookup(&Map::RegionLookup);
  this->routeMap = std::make_unique<RouteMap>();
  F::String path = dataFolder;
  path.Append("map/map.svg");
  if (!this->routeMap->Load(path, *this))
  {
    // Close undoes the registrations above; it works here only because open was already set to
    // true.
    this->Close();
    return false;
  }
  // The distances get the road network only after it has loaded.
  this->distances.SetRouteMap(this->routeMap.get());
  return true;
}

void Map::Close()
{
  F_ASSERT(this->IsOpen());
  if (this->view != nullptr)
    this->view->RemoveAllTours();
  this->view = nullptr;
  // The distances are unhooked before the route map is freed, so they never hold a pointer to a
  // destroyed network.
  this->distances.SetRouteMap(nullptr);
  this->routeMap.reset();
  this->countryCodeMap.clear();
  this->countryNameMap.clear();
  this->countryCities.clear();
  this->cityRows.clear();
  // The current directory is cleared only if it still points at this map.
  if (CityDirectory::Current() == this)
    CityDirectory::SetCurrent(nullptr);
  TramixDb::SetRegionLookup(nullptr);
  this->open = false;
}

int Map::NumCities() const
{
  // Counts every Cities row, including ids of 0 or less that cityRows skips. It does not require
  // the map to be open.
  return NumRows(Table(TableId::Cities));
}

int Map::CityRow(int cityId) const
{
  F_ASSERT(this->IsOpen());
  // An id is known when it is positive, within cityRows and not a gap. Otherwise the assert fires
  // and -1 comes back, which the City* accessors turn into an empty or zero value.
  const bool known = cityId > 0 && static_cast<size_t>(cityId) < this->cityRows.size() &&
                     this->cityRows[static_cast<size_t>(cityId)] >= 0;
  F_ASSERT_MSG(known, "Invalid city id");
  return known ? this->cityRows[static_cast<size_t>(cityId)] : -1;
}

F::String Map::CityName(int cityId) const
{
  const int row = this->CityRow(cityId);
  return row >= 0 ? Table(TableId::Cities)->GetString(Attr::Name, row) : F::String();
}

RoutePoint Map::CityPosition(int cityId) const
{
  const int row = this->CityRow(cityId);
  if (row < 0)
    return RoutePoint{};
  const F::Ptr<F::Attr::AttributeTable> cities = Table(TableId::Cities);
  return RoutePoint{cities->GetFloat(Attr::PosX, row), cities->GetFloat(Attr::PosY, row)};
}

F::String Map::CityCountryCode(int cityId) const
{
  const int row = this->CityRow(cityId);
  return row >= 0 ? Table(TableId::Cities)->GetString(Attr::CountryCode, row) : F::String();
}

int Map::CityDisplayPriority(int cityId) const
{
  const int row = this->CityRow(cityId);
  return row >= 0 ? Table(TableId::Cities)->GetInt(Attr::DisplayPriority, row) : 0;
}

F::String Map::CityCountryName(int cityId) const
{
  // An unknown city gives an empty code, which then also fails the country lookup.
  return this->CountryName(this->CityCountryCode(cityId));
}

F::String Map::CountryName(const F::String& countryCode) const
{
  F_ASSERT(this->IsOpen());
  // The stored value is the Countries row itself, so it is used directly as the row index.
  const auto found = this->countryCodeMap.find(Key(countryCode));
  const int index = found != this->countryCodeMap.end() ? found->second : -1;
  F_ASSERT_MSG(index != -1, "Invalid country code");
  return index != -1 ? Table(TableId::Countries)->GetString(Attr::Name, index) : F::String();
}

int Map::CityByName(const F::String& name) const
{
  F_ASSERT(this->IsOpen());
  const F::Ptr<F::Attr::AttributeTable> cities = Table(TableId::Cities);
  // A linear scan that gives the first city whose name matches, or -1.
  for (int c = 0; c < NumRows(cities); ++c)
    if (cities->GetString(Attr::Name, c) == name)
      return cities->GetInt(Attr::Id, c);
  return -1;
}

F::Array<F::String> Map::CountryCodesOfRegion(const F::String& regionCode) const
{
  const bool known = this->regionCodeMap.count(Key(regionCode)) > 0;
  F_ASSERT_MSG(known, "Invalid region code");
  F::Array<F::String> codes;
  const F::Ptr<F::Attr::AttributeTable> countries = Table(TableId::Countries);
  // The known flag stops the scan, so an unknown region yields an empty array after the assert.
  for (int r = 0; known && r < NumRows(countries); ++r)
    if (countries->GetString(Attr::RegionCode, r) == regionCode)
      codes.Append(countries->GetString(Attr::CountryCode, r));
  return codes;
}

F::Array<F::String> Map::RegionLookup(const F::String& regionCode)
{
  // Static so that it can be handed to the database as a plain function; it gives an empty array
  // while no map instance exists.
  return HasInstance() ? Instance()->CountryCodesOfRegion(regionCode) : F::Array<F::String>();
}

F::Array<int> Map::CityIdsOfCountry(int countryId) const
{
  const auto found = this->countryCities.find(countryId);
  // Gives a copy of the stored ids, or an empty array for a country id that was never read.
  return found != this->countryCities.end() ? found->second : F::Array<int>();
}

float Map::Distance(int id1, int id2)
{
  return this->distances.Distance(id1, id2);
}

float Map::PositionDistance(const MapPosition& fromPos, const MapPosition& toPos)
{
  return this->distances.PositionDistance(fromPos, toPos);
}

F::Ptr<Route> Map::FindNodeRoute(int fromId, int toId)
{
  // The route queries give null when there is no road network, that is, before Open or after a
  // failed load or Close.
  return this->routeMap ? this->routeMap->FindNodeRoute(fromId, toId) : F::Ptr<Route>();
}

F::Ptr<Route> Map::FindRoute(const MapPosition& fromPos, const MapPosition& toPos)
{
  return this->routeMap ? this->routeMap->FindRoute(fromPos, toPos) : F::Ptr<Route>();
}

StopList Map::OrderStops(const MapPosition& fromPos, const MapPosition& endPos, const StopList& jobStops, int rank)
{
  return this->distances.OrderStops(fromPos, endPos, jobStops, rank);
}

void Map::SetView(MapView* newView)
{
  // Passing the view that is already set keeps its tours; any other view first clears the old one.
  if (this->view != nullptr && this->view != newView)
    this->view->RemoveAllTours();
  this->view = newView;
}

F::Ptr<Tour> Map::TourOfInstance(int instanceId) const
{
  const F::Ptr<MapTour> shown = this->view != nullptr ? this->view->FindTour(instanceId) : F::Ptr<MapTour>();
  return shown.IsValid() ? shown->GetTour() : F::Ptr<Tour>();
}

void Map::ShowTour(int instanceId, const F::Ptr<Tour>& tour, const F::String& label)
{
  // A tour already shown for the instance is left as it is, so neither duplicates nor label
  // changes happen.
  if (this->view == nullptr || this->view->FindTour(instanceId).IsValid())
    return;
  this->view->AddTour(MapTour::CreateForInstance(instanceId, tour, label));
}

bool Map::RemoveTourOfInstance(int instanceId)
{
  if (this->view == nullptr)
    return false;
  const F::Ptr<MapTour> shown = this->view->FindTour(instanceId);
  if (!shown.IsValid())
    return false;
  // The selection is cleared first so that the view never keeps a removed tour selected.
  if (this->view->SelectedTour() == shown)
    this->view->SelectTour(F::Ptr<MapTour>());
  this->view->RemoveTour(shown);
  return true;
}
} // namespace Game
