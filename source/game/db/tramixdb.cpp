// TramixDb: opening, checking, row lookup, transactions and savegame writing of the game database.
#include "game/db/tramixdb.h"

#include "framework/core/debug.h"
#include "framework/db/command.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/io/iodevice.h"
#include "game/db/gamecolumns.h"

#include <string>

// Keeps the running game's database in memory. Open loads the file into an exclusive in-memory
// database, attaches the constant database, verifies the file, makes a dataset for each loaded
// table and reads them all. Close drops every dataset and index. Lookups by id go through
// per-table id indexes that are renewed lazily when a dataset was re-read or lost rows. Writers
// nest transactions through a depth counter, and only the outermost level touches the database.
// CommitChanges pushes modified datasets back before SaveToFile copies the in-memory database to
// disk.
F_IMPLEMENT_CLASS(TramixDb, "TramixDb", "T5DB", F::RefCounted);

F::String TramixDb::dataFolder;
// Null until SetRegionLookup installs a function.
TramixDb::RegionLookup TramixDb::regionLookup = nullptr;

namespace
{
const F::String* TableNames()
{
  // One entry more than Count: index Count holds the empty name that TableId gives None, so Name()
  // never reads past the array.
  static const F::String names[TableId::Count + 1] = {
    "Globals",          "Company",         "Countries",     "Regions",        "Cities",
    "Clients",          "ClientCategories", "Vehicles",     "Vehicles_Offer", "Vehicles_Fleet",
    "Staff_Offer",      "Staff_Hired",     "Cargo",         "CargoCategories", "PeopleNames",
    "PeopleNames_Used", "Jobs_Current",    "Jobs_Done",     "Instance",       "Installments",
    "Statistic",        "CashTransfers",   "Messages",      "Rewards",        "Rewards_State",
    "",
  };
  return names;
}

// Pairs a table number with the game columns VerifyTable expects; Id is checked separately as the
// primary column.
struct TableSchema
{
  int table;
  std::initializer_list<F::Attr::AttrId> columns;
};

// The columns besides "Id" that every game file must hold, table by table in checking order.
const TableSchema schema[] = {
  {TableId::Globals,
   {Attr::VersionInfo, Attr::SaveIndex, Attr::SecondsPlayed, Attr::GameTime, Attr::GameTimeStart, Attr::SpeedNormal,
    Attr::SpeedFast, Attr::SpeedVeryFast, Attr::Yield, Attr::ClientCategoryIdList, Attr::TutorialFlags}},
  {TableId::Company,
   {Attr::Name, Attr::PlayerName, Attr::Account, Attr::PrivateAccount, Attr::CreditLine, Attr::InterestAccount,
    Attr::InterestOverdraft, Attr::InterestCredit, Attr::InterestPrivate, Attr::OpenRevenues, Attr::PrivateDrawing,
    Attr::VehicleCondition, Attr::MaintenanceInterval}},
  {TableId::Countries, {Attr::Name, Attr::CountryCode, Attr::RegionCode}},
  {TableId::Regions, {Attr::Name, Attr::RegionCode}},
  {TableId::Cities, {Attr::Name, Attr::CountryCode, Attr::PosX, Attr::PosY, Attr::DisplayPriority}},
  {TableId::Clients,
   {Attr::Name, Attr::CategoryId, Attr::CountryCode, Attr::PickupCityIdList, Attr::DeliveryCityIdList,
    Attr::CargoCategoryIdList, Attr::PaymentMorale}},
  {TableId::ClientCategories,
   {Attr::MinGeneral, Attr::MaxGeneral, Attr::MinContainer, Attr::MaxContainer, Attr::MinLiquids, Attr::MaxLiquids,
    Attr::MinPayment, Attr::MaxPayment, Attr::MinJobs, Attr::MaxJobs, Attr::LiquidsAmount, Attr::HeavyAmount,
    Attr::ContainerChance, Attr::MinStaff, Attr::MaxStaff}},
  {TableId::Vehicles,
   {Attr::Name, Attr::VehicleType, Attr::CargoType, Attr::Payload, Attr::Unit, Attr::Perishable, Attr::Price,
    Attr::ConsumptionMin, Attr::ConsumptionMax, Attr::FixedRatePerKm, Attr::Probability}},
  {TableId::VehiclesOffer,
   {Attr::VehicleType, Attr::TypeId, Attr::Price, Attr::Mileage, Attr::Condition, Attr::Availability,
    Attr::ExpiryDate}},
  {TableId::VehiclesFleet,
   {Attr::VehicleType, Attr::TypeId, Attr::Registration, Attr::Mileage, Attr::Condition, Attr::NextService,
    Attr::ServiceCondition, Attr::ServiceUntil, Attr::ConditionAfterService, Attr::MileageService,
    Attr::VehicleInsurance, Attr::InsurancePerYear, Attr::ConnectionId, Attr::DriverBindingList,
    Attr::InstanceIdList, Attr::VehicleState, Attr::NotAvailableUntil, Attr::PurchaseDate}},
  {TableId::StaffOffer,
   {Attr::Name, Attr::FirstName, Attr::Gender, Attr::BirthDate, Attr::YearsOfExperience, Attr::Loyalty,
    Attr::ImageId, Attr::Professional, Attr::TrainingHazardous, Attr::TrainingSafety, Attr::TrainingEfficient,
    Attr::TrainingDamagePrevention, Attr::TrainingCargoSafety, Attr::ExpiryDate}},
  {TableId::StaffHired,
   {Attr::Name, Attr::FirstName, Attr::Gender, Attr::BirthDate, Attr::YearsOfExperience, Attr::Salary,
    Attr::Loyalty, Attr::ImageId, Attr::Professional, Attr::TrainingHazardous, Attr::TrainingSafety,
    Attr::TrainingEfficient, Attr::TrainingDamagePrevention, Attr::TrainingCargoSafety, Attr::HiredSince,
    Attr::HiredUntil, Attr::VacationDate1, Attr::VacationDate2, Attr::SickFrom, Attr::SickUntil,
    Attr::SicknessHandled, Attr::TrainingDate, Attr::TrainingType, Attr::VehicleBindingList,
    Attr::DrivingHoursDay, Attr::DrivingHoursWeek, Attr::DayStart, Attr::NotAvailableUntil}},
  {TableId::Cargo,
   {Attr::CargoType, Attr::CargoDesc, Attr::CategoryId, Attr::Container, Attr::Perishable, Attr::Hazardous,
    Attr::Value}},
  {TableId::PeopleNames, {Attr::Name, Attr::FirstNameFemale, Attr::FirstNameMale}},
  {TableId::JobsCurrent,
   {Attr::JobState, Attr::TypeId, Attr::JobType, Attr::ClientId, Attr::CargoDesc, Attr::CargoType, Attr::Amount,
    Attr::Unit, Attr::Perishable, Attr::Hazardous, Attr::PickupCityId, Attr::PickupCountry, Attr::PickupDateFrom,
    Attr::PickupDateUntil, Attr::DeliveryCityId, Attr::DeliveryCountry, Attr::DeliveryDateFrom,
    Attr::DeliveryDateUntil, Attr::Payment, Attr::InstanceId, Attr::RoutePos, Attr::ExpiryDate}},
  {TableId::JobsDone,
   {Attr::JobState, Attr::TypeId, Attr::Date, Attr::ClientId, Attr::CargoDesc, Attr::CargoType, Attr::Amount,
    Attr::Unit, Attr::Perishable, Attr::Hazardous, Attr::PickupCityId, Attr::DeliveryCityId,
    Attr::DeliveryDateUntil, Attr::Payment, Attr::PaymentActual}},
  {TableId::Instance,
   {Attr::TourState, Attr::VehicleId, Attr::JobIdList, Attr::DriverBinding, Attr::DateFrom, Attr::DateUntil,
    Attr::DateFinished, Attr::EndRoutePos, Attr::RoutePos, Attr::Route, Attr::NextId, Attr::PrevId,
    Attr::DriverAssignment, Attr::DriverAssignmentMax, Attr::CurrentDriver, Attr::KmDriven, Attr::WaitUntil,
    Attr::NextState, Attr::NextDuration, Attr::LastInterruptCheck, Attr::InterruptCount, Attr::KmDrivenPayed,
    Attr::PayedCosts, Attr::CargoSecured, Attr::HandledJobIdList, Attr::TourInfo, Attr::Debug}},
  {TableId::Installments, {Attr::VehicleId, Attr::TypeId, Attr::StartDate, Attr::Period, Attr::Figure}},
  {TableId::Statistic,
   {Attr::TypeId, Attr::Date, Attr::Account, Attr::PrivateAccount, Attr::CreditLine, Attr::JobRevenues,
    Attr::VehicleDisposal, Attr::InsurancePayment, Attr::PrivateRetransfer, Attr::InterestAccount, Attr::WageCosts,
    Attr::InsuranceCosts, Attr::InstallmentCosts, Attr::PrivateDrawing, Attr::Overhead, Attr::FuelCosts,
    Attr::VehiclePurchase, Attr::MaintenanceCosts, Attr::BonusPayment, Attr::ExtraExtinctions,
    Attr::InterestOverdraft, Attr::TotalJobs, Attr::CargoJobs, Attr::LiquidJobs, Attr::ContainerJobs,
    Attr::HeavyJobs, Attr::TotalVehicles, Attr::CargoVehicles, Attr::LiquidVehicles, Attr::ContainerVehicles,
    Attr::SemiVehicles, Attr::TrailerVehicles, Attr::WorkDays, Attr::SickDays, Attr::FreeDays, Attr::VacationDays,
    Attr::InoccupiedDays, Attr::PrivateExpenses, Attr::InterestPrivate}},
  {TableId::CashTransfers, {Attr::Date, Attr::Amount, Attr::StringId, Attr::ValueList}},
  {TableId::Messages,
   {Attr::Date, Attr::TypeId, Attr::ValueList, Attr::Read, Attr::Urgent, Attr::Unique, Attr::ReplyState,
    Attr::ExpiryDate}},
  {TableId::Rewards,
   {Attr::TypeId, Attr::Name, Attr::UnlockId, Attr::Value, Attr::PurchaseFactor, Attr::SellingFactor,
    Attr::IncomeChange, Attr::Yield, Attr::ClientCategoryIdList, Attr::Desc, Attr::Subject, Attr::Message}},
  {TableId::RewardsState, {Attr::TypeId, Attr::Flag, Attr::Date}},
};

/// The storage class a column of the attribute's type holds, and its declared types in a STRICT
/// table that keep every cell in that class.
struct ColumnClass
{
  const char* storage;
  const char* declared;
};

// Maps an attribute type to the lowercase class name that SQLite's typeof() reports and to its
// declared types as a quoted list. Every type not named here falls to blob.
ColumnClass StorageClass(const F::Attr::AttrId& id)
{
  switch (id.AttrType())
  {
  case F::Attr::IntType:
  case F::Attr::BoolType:
    return {"integer", "'INT','INTEGER'"};
  case F::Attr::FloatType:
    return {"real", "'REAL'"};
  case F::Attr::DateTimeType:
  case F::Attr::StringType:
    return {"text", "'TEXT'"};
  default:
    return {"blob", "'BLOB'"};
  }
}

/// Whether a cell of the table may hold a class other than its column's: the table is not
/// STRICT, or a game column is declared in another class.
bool IsLoose(const F::Db::Table& table)
{
  // A table that does not keep declared types can store any class in any cell, so it always counts
  // as loose.
  if (!table.KeepsDeclaredTypes())
    return true;
  for (int c = 0; c < table.NumColumns(); ++c)
  {
    // The declared type is wrapped in quotes so it must match a whole list item. Example: "'INT'"
    // is found in "'INT','INTEGER'", but a declared "IN" gives "'IN'", which is not found.
    const std::string declared = std::string("'") + table.DeclaredType(c).AsCharPtr() + "'";
    if (std::string(StorageClass(table.ColumnId(c)).declared).find(declared) == std::string::npos)
      return true;
  }
  return false;
}

/// The game's database and the attached constant one, where a game table may stand.
const char* const GameDatabases[] = {"main", "const"};

/// The count that a query returns under the name of an integer column ("Id"), which the result
/// table keeps; -1 when the query fails.
int CountOf(const F::Ptr<F::Db::Database>& db, const F::String& sql)
{
  F::Ptr<F::Db::ValueTable> result = F::Db::DbFactory::Instance()->CreateValueTable();
  F::Ptr<F::Db::Command> cmd = F::Db::DbFactory::Instance()->CreateCommand();
  // A failed compile or execute, a result that is not exactly one row, or a missing Id column all
  // give -1, which callers must tell apart from a real count.
  if (!cmd->Compile(db, sql, result) || !cmd->Execute() || result->NumRows() != 1 || !result->HasColumn(Attr::Id))
    return -1;
  return result->GetInt(Attr::Id, 0);
}

void ReleaseDatabase(F::Ptr<F::Db::Database>& db)
{
  if (db->IsOpen())
    db->Close();
  // Clearing the pointer is what makes TramixDb::IsOpen false, since IsOpen tests only the
  // pointer.
  db.Clear();
}
} // namespace

// Example: TableId(3) is Regions, named "Regions". TableId(25), which equals Count, and
// TableId(-1) both become None and take the empty name at index Count.
TableId::TableId(int number) :
  number(number >= 0 && number < Count ? number : None),
  name(&TableNames()[number >= 0 && number < Count ? number : Count])
{
}

// Reaches the object through the singleton, so a TramixDb must exist and be open; BeginTransaction
// asserts the latter.
TramixDb::Transaction::Transaction(bool commit) : commit(commit)
{
  TramixDb::Instance()->BeginTransaction();
}

TramixDb::Transaction::~Transaction()
{
  TramixDb* db = TramixDb::Instance();
  // Only the outermost scope commits. CommitChanges raises the depth to 2 and back, so the dataset
  // writes land inside the database transaction this scope opened, and EndTransaction below then
  // closes it. An inner scope's commit flag has no effect; its changes wait for the outermost
  // scope.
  if (this->commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}

TramixDb::TramixDb()
{
  Register(this);
}

TramixDb::~TramixDb()
{
  // Close asserts that no transaction is open, so the object must not be destroyed inside a
  // Transaction scope.
  if (this->IsOpen())
    this->Close();
  Unregister();
}

TramixDb* TramixDb::Create()
{
  return new TramixDb;
}

bool TramixDb::Open(const F::Io::URI& uri)
{
  F_ASSERT(!this->IsOpen());
  F::Ptr<F::Db::Database> db = F::Db::DbFactory::Instance()->CreateDatabase();
  db->SetURI(uri);
  db->SetAccessMode(F::Db::Database::ReadWriteCreate);
  // All game changes stay in this in-memory database and reach disk only through SaveToFile.
  db->SetInMemory(true);
  db->SetExclusive(true);
  db->Open();
  if (!db->IsOpen())
  {
    F::WarningWide(u"Failed opening db. Error: %s [%s]", db->GetError().AsWideCharPtr(),
                   uri.AsString().AsWideCharPtr());
    // The member database has not been touched yet, so clearing the local pointer leaves the
    // object closed.
    db.Clear();
    return false;
  }
  // The constant database is attached before verification, because the per-table checks look for
  // game tables in both "main" and "const".
  if (!AttachConstant(db))
  {
    F::WarningWide(u"Failed to attach constant database.");
    ReleaseDatabase(db);
    return false;
  }
  if (!VerifyGameFile(db, true))
  {
    F::WarningWide(u"Database failed to verify. [%s]", db->GetURI().AsString().AsWideCharPtr());
    ReleaseDatabase(db);
    return false;
  }
  // The member is set before the datasets are made, because CreateDataset returns null while
  // IsOpen is false.
  this->database = db;
  for (int n = 0; n < TableId::Count; ++n)
  {
    // A table whose bit is set in unloadedTables gets no dataset, so Data, Requery and the row
    // lookups give nothing for it.
    if (!HasBit(this->unloadedTables, n))
      this->datasets[n] = this->CreateDataset(n);
  }
  // Every dataset is read inside one transaction; the id indexes are not built here but at the
  // first lookup.
  this->RequeryAll();
  return true;
}

void TramixDb::Close()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->transactionCount == 0);
  for (int n = 0; n < TableId::Count; ++n)
  {
    this->datasets[n].Clear();
    this->idIndexes[n].Clear();
    // Resetting the counters with the indexes makes the next open index its datasets from scratch.
    this->indexedQueryCounts[n] = 0;
    this->indexedRowCounts[n] = 0;
  }
  ReleaseDatabase(this->database);
}

F::Ptr<F::Db::Dataset> TramixDb::Data(TableId table) const
{
  // None must be rejected: its number, 26, lies past the datasets array.
  if (!this->IsOpen() || table == TableId::None)
    return F::Ptr<F::Db::Dataset>();
  return this->datasets[table.Number()];
}

F::Ptr<F::Db::Dataset> TramixDb::CreateDataset(TableId table) const
{
  if (!this->IsOpen() || table == TableId::None)
    return F::Ptr<F::Db::Dataset>();
  // The assert holds because VerifyGameFile accepts a file only when all 25 tables exist: 23
  // through the schema and the two checked on their own.
  F::Ptr<F::Db::Table> found = this->database->FindTable(table.Name());
  F_ASSERT_MSG(found.IsValid(), "an open game database has every game table");
  return found->CreateDataset();
}

int TramixDb::FindRowIndex(TableId table, int id, F::Ptr<F::Db::Dataset>& dataset) const
{
  if (!this->IsOpen() || table == TableId::None)
    return -1;
  const int n = table.Number();
  dataset = this->datasets[n];
  if (!dataset.IsValid())
    return -1;
  // A table in indexedTables trusts its index for every row, new ones included. The index may
  // still name a deleted row; FindTableRow's callers check for that through IsLiveRow.
  if (HasBit(this->indexedTables, n))
    return this->IdIndex(n).ValueOrDefault(id, -1);
  const F::Ptr<F::Db::ValueTable>& values = dataset->Values();
  const int idColumn = values->FindColumnIndex(Attr::Id);
  if (idColumn == -1)
    return -1;
  // The first live row with the id, as a search in row order finds it, without searching: the
  // rows read from the database carry unique ids, and appended rows stand after them.
  const int indexed = this->IdIndex(n).ValueOrDefault(id, -1);
  if (indexed != -1 && !values->IsRowDeleted(indexed) && values->GetInt(idColumn, indexed) == id)
    return indexed;
  // Only rows past the indexed ones are scanned, because the index of a searched table stops at
  // the first new row. Example: 100 read rows and 3 appended rows give a scan of rows 100 to 102.
  for (int row = this->indexedRowCounts[n]; row < values->NumRows(); ++row)
  {
    if (!values->IsRowDeleted(row) && values->GetInt(idColumn, row) == id)
      return row;
  }
  return -1;
}

DatasetRow TramixDb::FindRow(TableId table, int id) const
{
  F::Ptr<F::Db::Dataset> dataset;
  const int row = this->FindRowIndex(table, id, dataset);
  if (row == -1)
    return DatasetRow();
  return DatasetRow(dataset, row);
}

DatasetRow TramixDb::GetRow(TableId table, int id) const
{
  DatasetRow found = this->FindRow(table, id);
  const F::Ptr<F::Db::Dataset>& dataset = found.GetDataset();
  // Only the dataset and the bounds are checked, so, unlike GetTableRow, a deleted row passes.
  if (!dataset.IsValid() || found.RowIndex() < 0 || found.RowIndex() >= dataset->Values()->NumRows())
    F::ErrorWide(u"no row with id=%d in table=%s", id, table.Name().AsWideCharPtr());
  return found;
}

TableRow TramixDb::FindTableRow(TableId table, int id) const
{
  F::Ptr<F::Db::Dataset> dataset;
  const int row = this->FindRowIndex(table, id, dataset);
  if (row == -1 || !dataset.IsValid())
    return TableRow();
  return TableRow(dataset->Values(), row);
}

namespace
{
bool IsLiveRow(const TableRow& row)
{
  const F::Ptr<F::Attr::AttributeTable>& values = row.Values();
  // A live row lies inside its table and is not deleted. GetTableRow demands this and HasRow
  // reports it.
  return values.IsValid() && row.RowIndex() >= 0 && row.RowIndex() < values->NumRows() &&
         !values->IsRowDeleted(row.RowIndex());
}
} // namespace

TableRow TramixDb::GetTableRow(TableId table, int id) const
{
  TableRow found = this->FindTableRow(table, id);
  if (!IsLiveRow(found))
    F::ErrorWide(u"no row with id=%d in table=%s", id, table.Name().AsWideCharPtr());
  return found;
}

bool TramixDb::HasRow(TableId table, int id) const
{
  return IsLiveRow(this->FindTableRow(table, id));
}

int TramixDb::BeginTransaction()
{
  F_ASSERT(this->IsOpen());
  // Post-increment: only the step from 0 to 1 opens the database transaction; deeper calls only
  // count.
  if (this->transactionCount++ == 0)
    this->database->BeginTransaction();
  return this->transactionCount;
}

int TramixDb::EndTransaction()
{
  F_ASSERT(this->transactionCount > 0);
  // Only the step from 1 to 0 ends the database transaction.
  if (this->transactionCount-- == 1)
    this->database->EndTransaction();
  return this->transactionCount;
}

bool TramixDb::HasChanges() const
{
  for (const F::Ptr<F::Db::Dataset>& dataset : this->datasets)
  {
    // Unloaded tables have null datasets and are skipped.
    if (dataset.IsValid() && dataset->Values()->IsModified())
      return true;
  }
  return false;
}

void TramixDb::CommitChanges()
{
  // With nothing modified, no transaction is opened at all.
  if (!this->HasChanges())
    return;
  // This level of its own keeps all dataset commits in one database transaction when the call
  // comes from outside any Transaction; inside one, the commits join the caller's transaction.
  this->BeginTransaction();
  for (int n = 0; n < TableId::Count; ++n)
  {
    const F::Ptr<F::Db::Dataset>& dataset = this->datasets[n];
    if (!dataset.IsValid() || !dataset->Values()->IsModified())
      continue;
    dataset->CommitChanges();
  }
  this->EndTransaction();
}

bool TramixDb::Requery(TableId table)
{
  F::Ptr<F::Db::Dataset> dataset = this->Data(table);
  if (!dataset.IsValid())
    return false;
  // IdIndex renews this table's index at the next lookup after the re-read.
  dataset->PerformQuery();
  return true;
}

const F::Dictionary<int, int>& TramixDb::IdIndex(int table) const
{
  const F::Ptr<F::Db::Dataset>& dataset = this->datasets[table];
  F::Dictionary<int, int>& index = this->idIndexes[table];
  const F::Ptr<F::Db::ValueTable>& values = dataset->Values();
  // The index is kept only while the dataset has not been re-read and still has at least as many
  // rows as the index was built from.
  if (this->indexedQueryCounts[table] == dataset->GetQueryCount() && this->indexedRowCounts[table] <= values->NumRows())
    return index;
  const int idColumn = values->FindColumnIndex(Attr::Id);
  if (idColumn == -1)
    F::Error("index out of bounds");
  // Rows appended and not yet written have no id of their own: a table searched in row order
  // looks at them apart.
  const bool searched = !HasBit(this->indexedTables, table);
  // The index is brought up to date in place rather than built anew: a commit that appends or
  // removes a few rows leaves most ids at their rows, and overwriting an entry allocates
  // nothing, where a new index would allocate a node for every row of the table.
  int row = 0;
  // For a searched table the loop stops at the first new row; for an indexed table it covers every
  // row. Set overwrites, so when an id repeats, the index keeps the later row.
  for (; row < values->NumRows() && !(searched && values->IsRowNew(row)); ++row)
    index.Set(values->GetInt(idColumn, row), row);
  // Every id of the rows now names its row; what else the index holds names a row gone.
  for (auto it = index.begin(); it != index.end();)
  {
    // The bound test comes first so that no row past the indexed ones is read. Example: ids 5, 7,
    // 9 sit at rows 0 to 2, and a re-read leaves 5, 9. The loop sets 5→0 and 9→1 with row = 2, and
    // the old entry 7→2 is erased because 2 >= row.
    if (it.Value() >= row || values->GetInt(idColumn, it.Value()) != it.Key())
      it = index.Erase(it);
    else
      ++it;
  }
  this->indexedQueryCounts[table] = dataset->GetQueryCount();
  this->indexedRowCounts[table] = row;
  return index;
}

void TramixDb::RequeryAll()
{
  // All reads run inside one transaction. For tables without a dataset, Requery returns false and
  // they are passed over.
  this->BeginTransaction();
  for (int n = 0; n < TableId::Count; ++n)
    this->Requery(n);
  this->EndTransaction();
}

bool TramixDb::SaveToFile(const F::Io::URI& uri)
{
  // Dataset changes exist only in the datasets until they are committed, so they are written into
  // the database before it is copied.
  this->CommitChanges();
  // Files that an interrupted earlier save left beside the target are deleted before the copy.
  RemoveLeftovers(uri);
  // The database layer writes the new file beside the old one and replaces it only once it is
  // complete and reads back, so a save that fails or is cut short never costs the previous
  // savegame.
  if (!this->database->CopyInMemoryDatabaseToFile(uri))
  {
    F::WarningWide(u"SaveToFile(%s): Database::CopyInMemoryDatabaseToFile failed with error: %s",
                   uri.AsString().AsWideCharPtr(), this->database->GetError().AsWideCharPtr());
    return false;
  }
  return true;
}

void TramixDb::RemoveLeftovers(const F::Io::URI& uri)
{
  F::Io::IoDevice* device = F::Io::IoDevice::Instance();
  // Example: for "save.db" the candidates are "save.db.part", "save.db.part-journal",
  // "save.db.part.tmp" and "save.db.tmp"; only those that exist are deleted.
  for (const char* suffix : LeftoverSuffixes)
  {
    F::Io::URI leftover(uri);
    leftover.SetLocalPath(uri.LocalPath() + F::String(suffix));
    if (device->FileExists(leftover))
      device->DeleteFile(leftover);
  }
}

bool TramixDb::AttachConstant(const F::Ptr<F::Db::Database>& db)
{
  // The path is a plain concatenation, so it relies on dataFolder ending in "/". The file is
  // attached read-only under the name "const".
  const F::Io::URI constUri(dataFolder + F::String("db/const.db"));
  return db->AttachDatabase(constUri, F::String("const"), F::Db::Database::ReadOnly, true);
}

bool TramixDb::VerifyGameFile(const F::Ptr<F::Db::Database>& db, bool report)
{
  // A schema failure does not stop the two table checks below, but it leaves ok false, which skips
  // the per-table loop entirely.
  bool ok = VerifySchema(db, report);
  // The check leaves out these two tables, but a dataset is made on each of them.
  for (int n : {TableId::CargoCategories, TableId::PeopleNamesUsed})
  {
    if (!db->HasTable(TableId(n).Name()))
    {
      if (report)
        F::Warning("Table `%s` missing.", TableId(n).Name().AsCharPtr());
      ok = false;
    }
  }
  // Only tables whose declarations allow a cell of another class are read row by row. An
  // insert of the game's columns gives any other column, and a game column that is NULL, the
  // column's default, so a NOT NULL column needs one. A name found in both databases counts
  // for both.
  for (int n = 0; n < TableId::Count && ok; ++n)
  {
    const F::String& name = TableId(n).Name();
    bool loose = false;
    bool unwritable = false;
    for (const char* dbName : GameDatabases)
    {
      const F::Ptr<F::Db::Table> table = db->FindTable(name, F::String(dbName));
      // Both databases are searched. A table that is loose in either one makes the row check run,
      // and a required column in either one fails it.
      loose = loose || (table.IsValid() && IsLoose(*table));
      unwritable = unwritable || (table.IsValid() && table->HasRequiredColumn());
    }
    // Because the loop condition tests ok, it stops at the first failing table, so only that table
    // is reported.
    if (loose && !HasCellTypes(db, name))
    {
      if (report)
        F::Warning("Table `%s` holds a value of the wrong type.", name.AsCharPtr());
      ok = false;
    }
    else if (unwritable)
    {
      if (report)
        F::Warning("Table `%s` has a column that needs a value the game does not write.", name.AsCharPtr());
      ok = false;
    }
  }
  if (!ok)
    return false;
  // FindTable is not checked: execution reaches this line only when VerifySchema found Globals.
  F::Ptr<F::Db::Dataset> globals = db->FindTable(TableId(TableId::Globals).Name())->CreateDataset();
  // Only VersionInfo is added, so the query reads no other Globals column.
  globals->AddColumn(Attr::VersionInfo);
  globals->PerformQuery();
  const F::Ptr<F::Db::ValueTable>& values = globals->Values();
  if (values->NumRows() != 1)
  {
    if (report)
      F::Warning("Table `Globals` must hold exactly one row.");
    return false;
  }
  if (values->GetInt(Attr::VersionInfo, 0) != SavegameVersion)
  {
    if (report)
      F::Warning("The file is of version %d; the game reads version %d.", values->GetInt(Attr::VersionInfo, 0),
                 SavegameVersion);
    return false;
  }
  // The game has one company: a new game's file has none yet, a savegame its one.
  if (CountOf(db, F::String("SELECT count(*) AS Id FROM main.") + TableId(TableId::Company).Name()) > 1)
  {
    if (report)
      F::Warning("Table `Company` holds more than one row.");
    return false;
  }
  return true;
}

bool TramixDb::VerifyTable(const F::Ptr<F::Db::Database>& db, TableId table, const F::Attr::AttrId* columns,
                           int count, bool report)
{
  const char* name = table.Name().AsCharPtr();
  F::Ptr<F::Db::Table> found = db->FindTable(table.Name());
  if (!found.IsValid())
  {
    if (report)
      F::Warning("Table `%s` missing.", name);
    return false;
  }
  // The primary column must be Id, because every lookup by id in TramixDb reads that attribute.
  if (!found->HasPrimaryColumn() || found->GetPrimaryColumnAttrId() != F::Attr::AttrId(Attr::Id))
  {
    if (report)
      F::Warning("Table `%s` missing or invalid primary column.", name);
    return false;
  }
  F::Ptr<F::Db::Dataset> dataset = found->CreateDataset();
  // The dataset is never queried; only its columns are compared with the expected list.
  dataset->AddAllColumns();
  const F::Ptr<F::Db::ValueTable>& values = dataset->Values();
  // Problems are counted rather than returned at once, so with report every missing and every
  // unexpected column gets its own warning.
  int problems = 0;
  for (int i = 0; i < count; ++i)
  {
    if (!values->HasColumn(columns[i]))
    {
      if (report)
        F::Warning("Table `%s` missing column `%s`.", name, columns[i].GetName().AsCharPtr());
      ++problems;
    }
  }
  for (int c = 0; c < values->NumColumns(); ++c)
  {
    const F::Attr::AttrId& id = values->ColumnId(c);
    // Besides the listed columns, only Id is allowed; any other column fails the table.
    bool expected = id == F::Attr::AttrId(Attr::Id);
    for (int i = 0; i < count && !expected; ++i)
      expected = columns[i] == id;
    if (!expected)
    {
      if (report)
        F::Warning("Table `%s` unexpected column `%s`.", name, id.GetName().AsCharPtr());
      ++problems;
    }
  }
  return problems == 0;
}

bool TramixDb::HasCellTypes(const F::Ptr<F::Db::Database>& db, const F::String& tableName)
{
  F::Ptr<F::Db::Table> table = db->FindTable(tableName);
  if (!table.IsValid())
    return false;
  F::String test;
  for (int c = 0; c < table->NumColumns(); ++c)
  {
    const F::Attr::AttrId& id = table->ColumnId(c);
    if (!test.IsEmpty())
      test.Append(" OR ");
    // Example: columns Id (integer) and Name (string) give typeof(Id) NOT IN ('null','integer') OR
    // typeof(Name) NOT IN ('null','text'), with each name quoted.
    test.Append(F::String("typeof(") + F::Db::SQLiteDatabase::QuoteIdentifier(id.GetName()) +
                F::String(") NOT IN ('null','") + F::String(StorageClass(id).storage) + F::String("')"));
  }
  // A table with no columns has no cell that could hold the wrong class.
  if (test.IsEmpty())
    return true;
  // A failing query gives -1, which is not 0, so the table fails.
  return CountOf(db, F::String("SELECT count(*) AS Id FROM ") + F::Db::SQLiteDatabase::QuoteIdentifier(tableName) +
                       F::String(" WHERE ") + test) == 0;
}

bool TramixDb::VerifySchema(const F::Ptr<F::Db::Database>& db, bool report)
{
  bool ok = true;
  for (const TableSchema& entry : schema)
  {
    const F::Attr::AttrId* columns = entry.columns.begin();
    // VerifyTable stands before && ok so that every table is still checked and reported after the
    // first failure.
    ok = VerifyTable(db, entry.table, columns, static_cast<int>(entry.columns.size()), report) && ok;
  }
  return ok;
}
