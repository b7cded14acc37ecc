// Saving and loading a game of about 5,000 rows, each beside SQLite's own way of doing the same
// work on the same data: saving against the online backup of the in-memory database to a file,
// loading against opening the plain file and reading every row of every table.
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/sqlite/sqlitedatabase.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "game/db/tramixdb.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
// Rows of a game some years in: finished jobs, statistics, messages and money transfers.
const char* const GameRows =
  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
  "INSERT INTO Jobs_Done (Id, JobState, TypeId, Date, ClientId, CargoDesc, CargoType, Amount, Unit, PickupCityId,"
  " DeliveryCityId, DeliveryDateUntil, Payment, PaymentActual) SELECT i, 3, i % 7, '2011-03-04T10:00:00', i % 40,"
  " 'Stückgut ' || i, 'general', 12.5, 't', i % 90, (i * 7) % 90, '2011-03-06T18:00:00', 1234.5, 1200.25 FROM n;"
  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
  "INSERT INTO Statistic (Id, TypeId, Date, Account, JobRevenues, FuelCosts, TotalJobs) SELECT i, i % 3,"
  " '2011-01-01T00:00:00', 150000.75 + i, 2300.5, 780.25, i % 30 FROM n;"
  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 800) "
  "INSERT INTO Messages (Id, Date, TypeId, ValueList, Read, ExpiryDate) SELECT i, '2011-05-01T08:00:00', i % 12,"
  " 'job=' || i || ';city=Hamburg;', i % 2, '2011-06-01T08:00:00' FROM n;"
  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 700) "
  "INSERT INTO CashTransfers (Id, Date, Amount, StringId, ValueList) SELECT i, '2011-05-02T09:00:00', -250.5,"
  " 'cash_fuel', 'vehicle=' || (i % 20) || ';' FROM n;"
  "INSERT INTO Company (Id, Name) VALUES (1, 'Müller Transporte');";

/// The game database opened on a game of about 5,000 rows, a savegame of it, and the same
/// database as a plain file for SQLite's side.
class Setting
{
public:
  Setting()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "tramix-bench-XXXXXX").string();
    // mkdtemp replaces the trailing XXXXXX of the pattern in place, which is why it gets a pointer
    // into the string; each run then works in a new folder that the destructor removes.
    folder = mkdtemp(&pattern[0]);
    device->Open();
    factory = F::Db::DbFactory::Create();
    // The encrypting VFS becomes the factory's default before any game database is opened, so the
    // game's own open and save below go through it.
    vfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", "bench key", 9);
    factory->SetDefaultVfs(vfs.get());
    const std::string game = folder + "/game.db";
    std::filesystem::copy_file(std::string(TRAMIX_BUILT_DATA) + "db/template.db", game);
    sqlite3* raw = nullptr;
    // The rows are written through plain SQLite with the "unix" VFS named explicitly, so the
    // copied template is filled as an ordinary SQLite file, whatever default the factory holds.
    sqlite3_open_v2(game.c_str(), &raw, SQLITE_OPEN_READWRITE, "unix");
    // GameRows holds several statements, and sqlite3_exec runs them all in turn; any error aborts,
    // so no benchmark runs on a partly filled game.
    if (sqlite3_exec(raw, GameRows, nullptr, nullptr, nullptr) != SQLITE_OK)
      std::abort();
    sqlite3_close(raw);

    TramixDb::SetDataFolder(F::String::FromUtf8(TRAMIX_BUILT_DATA));
    tramixDb = TramixDb::Create();
    // game.sav is the savegame LoadGame opens, so the save must succeed here.
    if (!tramixDb->Open(Uri("game.db")) || !tramixDb->SaveToFile(Uri("game.sav")))
      std::abort();
    // The backup reads the game's open database, so it must come after Open; plain.db is what
    // LoadSQLiteReadingEveryTable reads.
    BackUp(Path("plain.db"));
  }
  // Teardown runs in the reverse order of the constructor: the game is closed before the factory
  // and VFS it was opened with are released, and the I/O device is closed before the folder is
  // removed.
  ~Setting()
  {
    tramixDb->Close();
    tramixDb.Clear();
    factory.Clear();
    vfs.reset();
    device->Close();
    std::filesystem::remove_all(folder);
  }

  std::string Path(const char* name) const { return folder + "/" + name; }
  F::Io::URI Uri(const char* name) const { return F::Io::URI(F::String::FromUtf8(Path(name).c_str())); }
  TramixDb& Game() const { return *tramixDb; }

  /// SQLite's online backup of the running game's in-memory database into a new plain file.
  void BackUp(const std::string& path) const
  {
    // The raw sqlite3 handle of the database the game has open, reached by casting its database to
    // the SQLite implementation.
    sqlite3* source = static_cast<F::Db::SQLiteDatabase*>(tramixDb->GetDatabase().Get())->GetHandle();
    sqlite3* target = nullptr;
    sqlite3_open_v2(path.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "unix");
    // Stepping with -1 copies every page in one call, so the only good result is SQLITE_DONE;
    // anything else aborts.
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (backup == nullptr || sqlite3_backup_step(backup, -1) != SQLITE_DONE)
      std::abort();
    sqlite3_backup_finish(backup);
    sqlite3_close(target);
  }

private:
  std::string folder;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  F::Ptr<F::Db::DbFactory> factory;
  std::unique_ptr<F::Db::SQLiteCryptVfs> vfs;
  F::Ptr<TramixDb> tramixDb;
};

// A function-local static, so the setting is built on the first benchmark's call, before its timed
// loop, shared by all four benchmarks and destroyed at exit.
Setting& TheSetting()
{
  static Setting setting;
  return setting;
}

void SaveGame(benchmark::State& state)
{
  Setting& setting = TheSetting();
  const F::Io::URI target = setting.Uri("saved.sav");
  for (auto _ : state)
  {
    if (!setting.Game().SaveToFile(target))
      state.SkipWithError("the save failed");
  }
}
BENCHMARK(SaveGame)->Unit(benchmark::kMillisecond);

void SaveSQLiteBackup(benchmark::State& state)
{
  Setting& setting = TheSetting();
  const std::string target = setting.Path("backup.db");
  for (auto _ : state)
  {
    state.PauseTiming();
    // The previous round's file is removed outside the timing, so each timed backup writes a new
    // file as the constructor's did.
    std::filesystem::remove(target);
    state.ResumeTiming();
    setting.BackUp(target);
  }
}
BENCHMARK(SaveSQLiteBackup)->Unit(benchmark::kMillisecond);

void LoadGame(benchmark::State& state)
{
  Setting& setting = TheSetting();
  const F::Io::URI savegame = setting.Uri("game.sav");
  TramixDb& game = setting.Game();
  for (auto _ : state)
  {
    // Ending the previous game is not part of loading the next.
    state.PauseTiming();
    // Closing is untimed, so each timed Open starts from a closed game; after the last round the
    // shared game stays open on game.sav.
    game.Close();
    state.ResumeTiming();
    if (!game.Open(savegame))
      state.SkipWithError("the load failed");
  }
}
BENCHMARK(LoadGame)->Unit(benchmark::kMillisecond);

void LoadSQLiteReadingEveryTable(benchmark::State& state)
{
  const std::string path = TheSetting().Path("plain.db");
  for (auto _ : state)
  {
    sqlite3* db = nullptr;
    // Read-only, through the same "unix" VFS that wrote the file, so SQLite reads its own plain
    // format.
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, "unix");
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type='table'", -1, &tables, nullptr);
    // Summing text byte counts and integer values makes every cell be read; for example 'Stückgut
    // 1' adds 11 bytes (the ü takes two), and Amount 12.5 adds 12 as an integer.
    int64_t cells = 0;
    while (sqlite3_step(tables) == SQLITE_ROW)
    {
      // The table name is quoted so that it is always read as an identifier.
      const std::string sql = std::string("SELECT * FROM \"") +
                              reinterpret_cast<const char*>(sqlite3_column_text(tables, 0)) + "\"";
      sqlite3_stmt* rows = nullptr;
      sqlite3_prepare_v2(db, sql.c_str(), -1, &rows, nullptr);
      while (sqlite3_step(rows) == SQLITE_ROW)
      {
        for (int c = 0; c < sqlite3_column_count(rows); ++c)
        {
          if (sqlite3_column_type(rows, c) == SQLITE_TEXT)
            cells += sqlite3_column_bytes(rows, c);
          else
            cells += sqlite3_column_int64(rows, c);
        }
      }
      sqlite3_finalize(rows);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    // DoNotOptimize keeps the sum, so the reads that produce it cannot be dropped.
    benchmark::DoNotOptimize(cells);
  }
}
BENCHMARK(LoadSQLiteReadingEveryTable)->Unit(benchmark::kMillisecond);
} // namespace
