// Game::Map on the game's tables and the shipped road network: cities, countries and regions,
// distances and stop orders, and the running tours that a map view shows.
#include "game/gameplay/map.h"

#include "game/gameplay/gamemaptest.h"
#include "game/gameplay/maptour.h"
#include "game/gameplay/tour.h"
#include "support/fakeconsole.h"

#include <algorithm>

namespace
{
using GameMap = TestSupport::GameMapTest;

/// A map view that keeps its tours in a list.
class ListView : public Game::MapView
{
public:
  // Searches the stored tours one by one and returns an empty pointer when none has the instance
  // id.
  F::Ptr<Game::MapTour> FindTour(int instanceId) const override
  {
    for (const F::Ptr<Game::MapTour>& t : this->tours)
      if (t->InstanceId() == instanceId)
        return t;
    return F::Ptr<Game::MapTour>();
  }
  void AddTour(const F::Ptr<Game::MapTour>& tour) override { this->tours.push_back(tour); }
  F::Ptr<Game::MapTour> SelectedTour() const override { return this->selected; }
  void SelectTour(const F::Ptr<Game::MapTour>& tour) override { this->selected = tour; }
  void RemoveTour(const F::Ptr<Game::MapTour>& tour) override
  {
    // The tour must be in the list, because the iterator that std::find returns is erased
    // directly.
    this->tours.erase(std::find(this->tours.begin(), this->tours.end(), tour));
  }
  void RemoveAllTours() override { this->tours.clear(); }

  std::vector<F::Ptr<Game::MapTour>> tours;
  F::Ptr<Game::MapTour> selected;
};

TEST_F(GameMap, ReadsCitiesCountriesAndRegions)
{
  // Lookup by name returns a positive id, and -1 for an unknown name.
  const int berlin = map->CityByName("Berlin");
  ASSERT_GT(berlin, 0);
  EXPECT_EQ(map->CityName(berlin), F::String("Berlin"));
  EXPECT_EQ(map->CityCountryCode(berlin), F::String("D"));
  EXPECT_EQ(map->CityCountryName(berlin), F::String("Deutschland"));
  EXPECT_EQ(map->CityDisplayPriority(berlin), 1);
  EXPECT_EQ(map->CityByName("Nirgendwo"), -1);
  // The region code yields three country codes, whose first and last are checked in that order.
  const F::Array<F::String> alps = map->CountryCodesOfRegion("AL");
  ASSERT_EQ(alps.Size(), 3);
  EXPECT_EQ(alps[0], F::String("A"));
  EXPECT_EQ(alps[2], F::String("I"));
  const F::Array<int> germany = map->CityIdsOfCountry(1);
  EXPECT_EQ(germany[0], berlin);
  EXPECT_TRUE(map->CityIdsOfCountry(99).IsEmpty());
  EXPECT_EQ(MapPosition(berlin).ToString(), F::String("Berlin"));
}

TEST_F(GameMap, DistancesOnTheShippedNetwork)
{
  const int berlin = map->CityByName("Berlin");
  const int hamburg = map->CityByName("Hamburg");
  // Distance is symmetric and is zero from a city to itself.
  EXPECT_FLOAT_EQ(map->Distance(berlin, hamburg), 284.0f);
  EXPECT_FLOAT_EQ(map->Distance(hamburg, berlin), 284.0f);
  EXPECT_FLOAT_EQ(map->Distance(berlin, berlin), 0.0f);
  // Every city id from 1 through NumCities must have a node in the route network.
  for (int id = 1; id <= map->NumCities(); ++id)
    EXPECT_NE(map->Routes()->Node(id), nullptr) << map->CityName(id).AsCharPtr();
  EXPECT_FLOAT_EQ(map->PositionDistance(MapPosition(berlin), MapPosition(hamburg)), 284.0f);
}

TEST_F(GameMap, OrdersTheStopsOfTwoJobsShortestFirst)
{
  const int berlin = map->CityByName("Berlin");
  const int hamburg = map->CityByName("Hamburg");
  const int muenchen = map->CityByName(F::String::FromUtf8("München"));
  const int potsdam = map->CityByName("Potsdam");
  StopList jobs;
  jobs.Add(MapPosition(muenchen), StopType::Pickup, 1);
  jobs.Add(MapPosition(hamburg), StopType::Delivery, 1);
  jobs.Add(MapPosition(potsdam), StopType::Pickup, 2);
  jobs.Add(MapPosition(berlin), StopType::Delivery, 2);
  // Two jobs give four stops, and each pickup must come before its delivery. That leaves 4!/(2·2)
  // = 6 orders.
  EXPECT_EQ(map->NumStopOrders(jobs), 6);
  // From Berlin: Potsdam and back first, then München to Hamburg.
  const StopList order = map->OrderStops(MapPosition(berlin), MapPosition(), jobs, 0);
  ASSERT_EQ(order.Size(), 5);
  EXPECT_EQ(order[1].pos, MapPosition(potsdam));
  EXPECT_EQ(order[2].pos, MapPosition(berlin));
  EXPECT_EQ(order[3].pos, MapPosition(muenchen));
  EXPECT_EQ(order[4].pos, MapPosition(hamburg));
}

TEST_F(GameMap, RunningToursAreShownOnTheViewAndDroppedWithIt)
{
  F::Ptr<Game::Tour> tour = Game::Tour::Create();
  EXPECT_FALSE(map->TourOfInstance(7).IsValid());
  // Showing a tour before any view is attached must not fail. Repeated calls for instance 7 then
  // leave just one tour in the view.
  map->ShowTour(7, tour, "B-TX 1");
  ListView view;
  map->SetView(&view);
  map->ShowTour(7, tour, "B-TX 1");
  map->ShowTour(7, tour, "B-TX 1");
  ASSERT_EQ(view.tours.size(), 1u);
  EXPECT_EQ(view.tours[0]->Label(), F::String("B-TX 1"));
  EXPECT_EQ(map->TourOfInstance(7), tour);
  view.SelectTour(view.tours[0]);
  // Removing the selected tour also clears the selection, and a second removal of the same tour
  // reports false.
  EXPECT_TRUE(map->RemoveTourOfInstance(7));
  EXPECT_FALSE(view.SelectedTour().IsValid());
  EXPECT_FALSE(map->RemoveTourOfInstance(7));
  map->ShowTour(8, tour, "B-TX 2");
  // Closing the map empties the view and detaches it.
  map->Close();
  EXPECT_TRUE(view.tours.empty());
  EXPECT_EQ(map->View(), nullptr);
}

TEST_F(GameMap, UnknownIdsAndCodesAreReported)
{
  // FakeConsole captures console output, so each of the three bad lookups below must log exactly
  // one line, in order.
  TestSupport::FakeConsole console;
  EXPECT_EQ(map->CityName(100000), F::String());
  EXPECT_EQ(map->CountryName("XX"), F::String());
  EXPECT_TRUE(map->CountryCodesOfRegion("XX").IsEmpty());
  ASSERT_EQ(console.seen.size(), 3u);
  EXPECT_NE(console.seen[0].find("Invalid city id"), std::string::npos);
  EXPECT_NE(console.seen[1].find("Invalid country code"), std::string::npos);
  EXPECT_NE(console.seen[2].find("Invalid region code"), std::string::npos);
}
} // namespace
