// Fleet columns sorted by the coupled vehicle: a combination stays together, uncoupled
// vehicles of the other kind come first.
#include "game/db/gamecolumns.h"
#include "game/db/tramixcomparators.h"
#include "support/dbtestfixture.h"
#include "support/fakesimulation.h"

#include <gtest/gtest.h>

#include <algorithm>

using TestSupport::World;

namespace
{
class ConnectedVehicles : public TestSupport::DbTest
{
protected:
  void SetUp() override
  {
    World() = TestSupport::FakeWorld();
    fleet = factory->CreateDataset();
    fleet->Values()->AddColumn(Attr::Id);
    fleet->Values()->AddColumn(Attr::Name);
    const struct
    {
      int id;
      const char* name;
      Game::VehicleType::Code type;
      int connectionId;
    } vehicles[] = {
      {1, "Mercedes A", Game::VehicleType::Heavy, 4},   {2, "Volvo B", Game::VehicleType::Light, -1},
      {3, "DAF C", Game::VehicleType::Medium, 5},       {4, "Anhänger X", Game::VehicleType::Trailer, 1},
      {5, "Auflieger Y", Game::VehicleType::Semi, 3},   {6, "Anhänger Z", Game::VehicleType::Trailer, -1},
      {7, "Unbekannt", Game::VehicleType::Invalid, 2},
    };
    for (const auto& v : vehicles)
    {
      const int row = fleet->Values()->AddRow();
      fleet->Values()->SetInt(Attr::Id, row, v.id);
      fleet->Values()->SetString(Attr::Name, row, F::String::FromUtf8(v.name));
      World().vehicles[v.id].type = v.type;
      World().vehicles[v.id].connectionId = v.connectionId;
    }
  }

  std::vector<int> SortedIds(bool compareTrucks)
  {
    const F::Ptr<F::Db::DataComparator> byName(new F::Db::AttrComparator(fleet, Attr::Name));
    const F::Ptr<F::Db::DataComparator> comparator(new F::ConnectedVehicleComparator(fleet, byName, compareTrucks));
    std::vector<int> rows(static_cast<size_t>(fleet->Values()->NumRows()));
    for (size_t i = 0; i < rows.size(); ++i)
      rows[i] = static_cast<int>(i);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return comparator->Compare(a, b) < 0; });
    std::vector<int> ids;
    for (int row : rows)
      ids.push_back(fleet->Values()->GetInt(Attr::Id, row));
    return ids;
  }

  F::Ptr<F::Db::Dataset> fleet;
};
} // namespace

TEST_F(ConnectedVehicles, TruckColumnsSortTrailersWithTheirTruck)
{
  // Trailers stand for the truck pulling them; an uncoupled trailer has none and comes first.
  EXPECT_EQ(SortedIds(true), (std::vector<int>{6, 3, 5, 1, 4, 2, 7}));
}

TEST_F(ConnectedVehicles, TrailerColumnsSortTrucksWithTheirTrailer)
{
  // Trucks stand for their trailer; an uncoupled truck comes first; a vehicle of no known type
  // counts as a trailer and stands for itself.
  EXPECT_EQ(SortedIds(false), (std::vector<int>{2, 1, 4, 6, 3, 5, 7}));
}
