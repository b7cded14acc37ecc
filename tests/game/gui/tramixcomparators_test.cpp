// Fleet columns sorted by the coupled vehicle: a combination stays together, uncoupled
// vehicles of the other kind come first; type names sorted in their type's order.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/types.h"
#include "game/gui/tramixcomparators.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{
// Types of the constant database: 2 a van (Light), 7 a truck (Medium), 13 a tractor (Heavy), 9
// a trailer, 14 a semi-trailer; 0 names no type.
const char* const Fleet =
  "INSERT INTO Vehicles_Fleet (Id, VehicleType, TypeId, Registration, ConnectionId) VALUES"
  " (1, 'Heavy', 13, 'Mercedes A', 4), (2, 'Light', 2, 'Volvo B', -1), (3, 'Medium', 7, 'DAF C', 5),"
  " (4, 'Trailer', 9, 'Anhänger X', 1), (5, 'Semi', 14, 'Auflieger Y', 3), (6, 'Trailer', 9, 'Anhänger Z', -1),"
  " (7, '', 0, 'Unbekannt', 2);";

/// A game database opened on a copy of the data build's template with the fleet above, through
/// the I/O device and database factory of the GUI program's environment.
class ConnectedVehicles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    const std::string built = TRAMIX_BUILT_DATA;
    std::filesystem::copy_file(built + "db/template.db", folder / "game.db");
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "game.db").c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, Fleet, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
    db = TramixDb::Create();
    db->SetDataFolder(F::String::FromUtf8(built.c_str()));
    ASSERT_TRUE(db->Open(F::Io::URI(F::String::FromUtf8((folder / "game.db").c_str()))));
    fleet = db->Data(TableId::VehiclesFleet);
  }
  void TearDown() override
  {
    fleet.Clear();
    if (db.IsValid() && db->IsOpen())
      db->Close();
    db.Clear();
  }

  std::vector<int> SortedIds(bool compareTrucks)
  {
    const F::Ptr<F::Db::DataComparator> byName(new F::Db::AttrComparator(fleet, Attr::Registration));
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

  TestSupport::TempFolder folder;
  F::Ptr<TramixDb> db;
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

namespace
{
/// The texts sorted by a GameTypeComparator<T> over a string column of new job rows.
template <class T>
std::vector<std::string> SortedTypes(const F::Ptr<TramixDb>& db, const F::Attr::AttrDefBase& column,
                                     const std::vector<const char*>& texts)
{
  const F::Ptr<F::Db::Dataset> jobs = db->CreateDataset(TableId::JobsCurrent);
  jobs->AddAllColumns();
  for (const char* text : texts)
    jobs->Values()->SetString(column, jobs->Values()->AddRow(), F::String::FromUtf8(text));
  const F::Ptr<F::Db::DataComparator> comparator(new F::GameTypeComparator<T>(jobs, column));
  std::vector<int> rows(texts.size());
  for (size_t i = 0; i < rows.size(); ++i)
    rows[i] = static_cast<int>(i);
  std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return comparator->Compare(a, b) < 0; });
  std::vector<std::string> sorted;
  for (int row : rows)
    sorted.push_back(jobs->Values()->GetString(column, row).AsCharPtr());
  return sorted;
}
} // namespace

TEST_F(ConnectedVehicles, TypeNamesSortInTheirTypesOrderAndUnknownNamesFirst)
{
  // Unknown texts (also those differing only in case) keep their order among themselves.
  EXPECT_EQ(SortedTypes<Game::VehicleType>(db, Attr::CargoDesc, {"Semi", "Trailer", "light", "Heavy", "Medium", "Light", "", "Lkw"}),
            (std::vector<std::string>{"light", "", "Lkw", "Light", "Medium", "Heavy", "Trailer", "Semi"}));
  EXPECT_EQ(SortedTypes<Game::CargoType>(db, Attr::CargoType, {"Heavy", "Liquids", "Container", "General", "Gefahrgut"}),
            (std::vector<std::string>{"Gefahrgut", "General", "Container", "Liquids", "Heavy"}));
  EXPECT_EQ(SortedTypes<Game::CargoUnit>(db, Attr::Unit, {"bulk", "40'", "20'", "l", "t", "kg", "t"}),
            (std::vector<std::string>{"kg", "t", "t", "l", "20'", "40'", "bulk"}));
}
