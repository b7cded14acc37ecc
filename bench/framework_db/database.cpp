// Benchmarks of the database stack's hot paths: a query into a value table, a commit of changed
// rows and the lookup of a row by id.
#include "framework/attr/attrdefbase.h"
#include "framework/db/database.h"
#include "framework/db/dataset.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/io/iodevice.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace
{
// Named after the Jobs table's columns. Id is used below for the filter and the column lookup,
// Count for the values changed in commits.
const F::Attr::AttrDefBase Id("Id", F::FourCC("bdb0"), 0, F::Variant(0));
const F::Attr::AttrDefBase Name("Name", F::FourCC("bdb1"), 1, F::Variant(F::String()));
const F::Attr::AttrDefBase Amount("Amount", F::FourCC("bdb2"), 1, F::Variant(0.0f));
const F::Attr::AttrDefBase Date("Date", F::FourCC("bdb3"), 1, F::Variant(F::DateTime()));
const F::Attr::AttrDefBase Count("Count", F::FourCC("bdb4"), 1, F::Variant(0));

// Has to match the 1000 that bounds the recursive insert in the fixture's SQL.
constexpr int NumRows = 1000;

/// An in-memory copy of a table of NumRows rows, as the game holds its tables.
class Fixture
{
public:
  Fixture()
  {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern must be a writable buffer
    // ending in those six characters. Each fixture gets a fresh folder of its own.
    std::string pattern = (std::filesystem::temp_directory_path() / "tramix-bench-XXXXXX").string();
    folder = mkdtemp(&pattern[0]);
    const std::string path = folder + "/bench.db";
    device->Open();
    factory = F::Db::DbFactory::Create();
    sqlite3* raw = nullptr;
    // The file is created and filled directly through SQLite, before the framework's database
    // opens it. The last argument names the VFS.
    sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
    // The recursive query yields i = 1 to 1000. Row i has Id i, Name 'Job i', Amount i * 0.5 and
    // Count i; for example, row 4 has 'Job 4', 2.0 and 4.
    sqlite3_exec(raw, "CREATE TABLE Jobs (Id INTEGER PRIMARY KEY, Name TEXT, Amount REAL, Date TEXT, Count INTEGER);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                      "INSERT INTO Jobs SELECT i, 'Job ' || i, i * 0.5, '2012-06-30T14:05:00', i FROM n;",
                 nullptr, nullptr, nullptr);
    // Closed before the framework opens the same file.
    sqlite3_close(raw);

    db = factory->CreateDatabase();
    db->SetURI(F::Io::URI(F::String::FromUtf8(path.c_str())));
    // Set before Open, so the table is held in memory once it is opened.
    db->SetInMemory(true);
    db->Open();
    table = db->FindTable(F::String("Jobs"));
  }
  ~Fixture()
  {
    // Teardown runs in reverse: the table reference is released, the database closed and released,
    // then the factory and the device. The folder is removed last.
    table.Clear();
    db->Close();
    db.Clear();
    factory.Clear();
    device->Close();
    std::filesystem::remove_all(folder);
  }

  // Returns a dataset already queried with every column, ready for its value table to be read or
  // changed.
  F::Ptr<F::Db::Dataset> AllJobs() const
  {
    F::Ptr<F::Db::Dataset> dataset = table->CreateDataset();
    dataset->AddAllColumns();
    dataset->PerformQuery();
    return dataset;
  }

  std::string folder;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  F::Ptr<F::Db::DbFactory> factory;
  F::Ptr<F::Db::Database> db;
  F::Ptr<F::Db::Table> table;
};

void QueryIntoValueTable(benchmark::State& state)
{
  Fixture fixture;
  F::Ptr<F::Db::Dataset> dataset = fixture.table->CreateDataset();
  dataset->AddAllColumns();
  for (auto _ : state)
  {
    // The same dataset is re-queried each iteration, so each iteration reads all 1000 rows again.
    dataset->PerformQuery();
    benchmark::DoNotOptimize(dataset->Values()->NumRows());
  }
  state.SetItemsProcessed(state.iterations() * NumRows);
}
BENCHMARK(QueryIntoValueTable)->Unit(benchmark::kMicrosecond);

void CommitChangedRows(benchmark::State& state)
{
  Fixture fixture;
  F::Ptr<F::Db::Dataset> dataset = fixture.AllJobs();
  const int changed = static_cast<int>(state.range(0));
  int round = 0;
  for (auto _ : state)
  {
    ++round;
    for (int r = 0; r < changed; ++r)
      dataset->Values()->SetInt(Count, r * (NumRows / changed), round);
    dataset->CommitChanges();
  }
  state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(CommitChangedRows)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void LookupByIdQuery(benchmark::State& state)
{
  Fixture fixture;
  F::Ptr<F::Db::Dataset> dataset = fixture.table->CreateDataset();
  dataset->AddAllColumns();
  int id = 0;
  for (auto _ : state)
  {
    // Cycles id through 1 to NumRows: from 0 it gives 1, and after 1000 it wraps back to 1.
    id = id % NumRows + 1;
    // Cleared first, so the query filters by the current id alone.
    dataset->Filter()->Clear();
    dataset->Filter()->AddEqualCheck(F::Attr::Attribute(Id, id));
    dataset->PerformQuery();
    // Column 0 of row 0, the single row matching the filter.
    benchmark::DoNotOptimize(dataset->Values()->GetInt(0, 0));
  }
}
BENCHMARK(LookupByIdQuery)->Unit(benchmark::kMicrosecond);

void LookupByIdInValueTable(benchmark::State& state)
{
  Fixture fixture;
  F::Ptr<F::Db::Dataset> dataset = fixture.AllJobs();
  const F::Ptr<F::Db::ValueTable>& values = dataset->Values();
  const int idColumn = values->FindColumnIndex(Id);
  int id = 0;
  for (auto _ : state)
  {
    // Jumps around the table: from 0 it gives 14, then 14 * 7 + 13 = 111, plus 1 is 112. Every id
    // stays in 1 to 1000.
    id = (id * 7 + 13) % NumRows + 1;
    int found = -1;
    // A linear scan that stops at the first match. It sets the cost of searching the held values
    // against the filtered query above.
    for (int r = 0; r < values->NumRows() && found < 0; ++r)
    {
      if (values->GetInt(idColumn, r) == id)
        found = r;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(LookupByIdInValueTable);
} // namespace
