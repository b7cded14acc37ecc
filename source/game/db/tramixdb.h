#pragma once
// TramixDb: the running game's in-memory database, its table datasets, id indexes,
// nested transactions, queries and savegame writing.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/db/database.h"
#include "framework/db/dataset.h"
#include "framework/io/uri.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/dictionary.h"
#include "game/db/tablerow.h"

#include <cstdint>

/// One of the 25 game tables, by number; numbers outside 0..24 give None.
class TableId
{
public:
  enum Value
  {
    Globals = 0,
    Company,
    Countries,
    Regions,
    Cities,
    Clients,
    ClientCategories,
    Vehicles,
    VehiclesOffer,
    VehiclesFleet,
    StaffOffer,
    StaffHired,
    Cargo,
    CargoCategories,
    PeopleNames,
    PeopleNamesUsed,
    JobsCurrent,
    JobsDone,
    Instance,
    Installments,
    Statistic,
    CashTransfers,
    Messages,
    Rewards,
    RewardsState,
    Count,
    None = 26,
  };

  TableId(int number);
  int Number() const { return this->number; }
  /// The table's name in the database; empty for None.
  const F::String& Name() const { return *this->name; }
  bool operator==(const TableId& other) const { return this->number == other.number; }
  bool operator!=(const TableId& other) const { return this->number != other.number; }

private:
  int number;
  const F::String* name;
};

class TramixDb : public F::RefCounted, public F::Singleton<TramixDb>
{
  F_DECLARE_CLASS(TramixDb);

public:
  /// The commit-and-end pattern of every writer of game data as a scope.
  class Transaction
  {
  public:
    explicit Transaction(bool commit = true);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    bool commit;
  };

  TramixDb();
  ~TramixDb() override;
  static TramixDb* Create();

  /// The application's data folder, ending in "/"; the constant database is "db/const.db" in it.
  /// The game shell owns the folder and hands it over before the first Open.
  /// The savegame listing checks files against the constant database too, also while no game
  /// database object exists, so the folder is kept for the whole program.
  static void SetDataFolder(const F::String& folder) { dataFolder = folder; }
  static const F::String& DataFolder() { return dataFolder; }
  /// Attaches an in-memory copy of the constant database of the data folder as "const".
  static bool AttachConstant(const F::Ptr<F::Db::Database>& db);
  /// The one check of a game file, shared by loading, saving and the savegame listing: the
  /// schema of every table (the constant database attached as "const"), the storage class of
  /// every cell, no column that an insert could leave without a value, exactly one "Globals"
  /// row and the savegame version. `report` gives a warning for each problem.
  static bool VerifyGameFile(const F::Ptr<F::Db::Database>& db, bool report);
  /// What a save leaves beside the file while it runs ("<file>.tmp"), and what older saves left
  /// (a part file, its SQLite journal and its container's temporary file).
  static constexpr const char* LeftoverSuffixes[] = {".part", ".part-journal", ".part.tmp", ".tmp"};
  /// Removes what an interrupted save of the file at the URI may have left beside it.
  static void RemoveLeftovers(const F::Io::URI& uri);
  /// The only "VersionInfo" a game file may carry.
  static constexpr int SavegameVersion = 1085;

  /// Copies the game file into memory, attaches the constant database as "const" and checks
  /// the schema. False (with warnings) leaves the object closed.
  bool Open(const F::Io::URI& uri);
  void Close();
  bool IsOpen() const { return this->database.IsValid(); }
  const F::Ptr<F::Db::Database>& GetDatabase() const { return this->database; }

  /// The table's dataset; null for None, for unloaded tables and while closed.
  F::Ptr<F::Db::Dataset> Data(TableId table) const;
  /// A new, unqueried dataset on the table; null while closed or for None.
  F::Ptr<F::Db::Dataset> CreateDataset(TableId table) const;

  /// The row index of the id in the table's dataset, or -1; sets `dataset` unless the table is
  /// None or the database closed.
  int FindRowIndex(TableId table, int id, F::Ptr<F::Db::Dataset>& dataset) const;
  DatasetRow FindRow(TableId table, int id) const;
  /// As FindRow; a missing row is a fatal error.
  DatasetRow GetRow(TableId table, int id) const;
  TableRow FindTableRow(TableId table, int id) const;
  /// As FindTableRow; a missing or deleted row is a fatal error.
  TableRow GetTableRow(TableId table, int id) const;
  bool HasRow(TableId table, int id) const;

  /// Returns the new depth; the outermost level begins the database transaction.
  int BeginTransaction();
  /// Returns the new depth; the outermost level commits. There is no rollback.
  int EndTransaction();
  int TransactionDepth() const { return this->transactionCount; }
  bool HasChanges() const;
  /// Writes the changes of every modified dataset; the tables that gained or lost rows are re-read.
  void CommitChanges();
  /// Reloads one table; false for a table without dataset.
  bool Requery(TableId table);
  void RequeryAll();
  /// Writes the whole main database as a new file beside the target and only once that is
  /// complete, synced and read back replaces the file at the URI, so that a failed or
  /// interrupted save leaves the previous file intact.
  bool SaveToFile(const F::Io::URI& uri);

  static bool VerifySchema(const F::Ptr<F::Db::Database>& db, bool report = true);
  /// Whether every cell of the table holds its column's storage class (or NULL): reading a
  /// cell of another class is fatal, and a foreign file may hold anything. False for a table
  /// that is missing.
  static bool HasCellTypes(const F::Ptr<F::Db::Database>& db, const F::String& tableName);
  static bool VerifyTable(const F::Ptr<F::Db::Database>& db, TableId table, const F::Attr::AttrId* columns, int count,
                          bool report = true);

  /// Appends the tokens of a vehicle type code (-1 none, 0-4 one type, 6-8 groups) to the
  /// dataset's filter; any other code is a fatal error.
  static void PrepareVehicleFilter(int code, const F::Ptr<F::Db::Dataset>& dataset);
  F::Ptr<F::Db::Dataset> QueryVehiclesOffer(int code, F::Ptr<F::Db::Dataset>& out) const;
  /// @param coupling 0 all, 1 coupled, 2 uncoupled, 3 uncoupled or motor vehicles
  F::Ptr<F::Db::Dataset> QueryVehiclesFleet(int code, int coupling, F::Ptr<F::Db::Dataset>& out) const;
  F::Ptr<F::Db::Dataset> QueryJob(int jobId, F::Ptr<F::Db::Dataset>& out) const;
  F::Ptr<F::Db::Dataset> QueryInstance(int instanceId, F::Ptr<F::Db::Dataset>& out) const;
  /// @param cargoType -1 any, else a cargo type number
  /// @param pickupRegion, deliveryRegion region codes; empty means any
  /// @param taken true: jobs taken on (state >= 1); false: open offers (state 0)
  F::Ptr<F::Db::Dataset> QueryJobs(int cargoType, const F::String& pickupRegion, const F::String& deliveryRegion,
                                   bool taken, F::Ptr<F::Db::Dataset>& out) const;
  F::Ptr<F::Db::Dataset> QueryJobsByState(int cargoType, const F::String& pickupRegion,
                                          const F::String& deliveryRegion, F::Ptr<F::Db::Dataset>& out) const;
  F::Ptr<F::Db::Dataset> QueryJobsFromState(const F::String& pickupRegion, const F::String& deliveryRegion,
                                            F::Ptr<F::Db::Dataset>& out) const;
  F::Ptr<F::Db::Dataset> QueryInstallments(F::Ptr<F::Db::Dataset>& out) const;
  /// Rows of one type from `from` (MinValue: no bounds) for `span` (0 or less: no upper bound).
  F::Ptr<F::Db::Dataset> QueryStatistic(int typeId, F::DateTime from, F::TimeSpan span,
                                        F::Ptr<F::Db::Dataset>& out) const;

  /// The country codes of a region in the map's order; the game manager installs its map's
  /// answer while a game runs.
  using RegionLookup = F::Array<F::String> (*)(const F::String& regionCode);
  static void SetRegionLookup(RegionLookup lookup) { regionLookup = lookup; }

  /// `out`, made on the table when null, after asserting that it is on that table.
  F::Ptr<F::Db::Dataset> QueryDataset(TableId table, F::Ptr<F::Db::Dataset>& out) const;

private:
  /// The row of the id (filter `Id` = id; the sort order is left as it is).
  F::Ptr<F::Db::Dataset> QueryById(TableId table, int id, F::Ptr<F::Db::Dataset>& out) const;
  void AddRegionBlock(const F::Attr::AttrId& column, const F::String& region, const F::Ptr<F::Db::Dataset>& ds) const;
  F::Array<F::String> CountryCodesOfRegion(const F::String& region) const;
  /// The id index of a table that has a dataset, renewed when the dataset was re-read or lost
  /// rows; for a table without an id index of its own it holds the rows read from the database.
  const F::Dictionary<int, int>& IdIndex(int table) const;
  static bool HasBit(uint64_t mask, int table) { return (mask >> table) & 1u; }

  static RegionLookup regionLookup;

  F::Ptr<F::Db::Database> database;
  F::Ptr<F::Db::Dataset> datasets[TableId::Count];
  /// The row of each id in a table, the query count of the rows it was built from and how many
  /// leading rows it holds: every re-read of a table's dataset, by whoever, renews its index at
  /// the next lookup. A table without an id index of its own keeps one to find its rows quickly.
  mutable F::Dictionary<int, int> idIndexes[TableId::Count];
  mutable int indexedQueryCounts[TableId::Count] = {};
  mutable int indexedRowCounts[TableId::Count] = {};
  uint64_t unloadedTables = 0x100000;
  uint64_t indexedTables = 0x50ab0;
  int transactionCount = 0;
  static F::String dataFolder;
};
