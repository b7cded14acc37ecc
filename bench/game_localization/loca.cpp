// Cost per call of the texts the interface asks for most: a text by string id and by name, a
// German date and a money amount. The strings database is one made here with a row per id.
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "game/localization/loca.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace
{
const char* const Names[] = {
#define F_STRING_ID(n) #n,
#include "game/localization/stringidlist.h"
#undef F_STRING_ID
};

/// The I/O device, the database factory and a Loca over a strings database in a temporary folder.
class Texts
{
public:
  Texts()
  {
    // The factory sets up SQLite's memory functions, which must come before any other use.
    device->Open();
    factory = F::Db::DbFactory::Create();
    std::string pattern = (std::filesystem::temp_directory_path() / "tramix-bench-XXXXXX").string();
    folder = mkdtemp(&pattern[0]);
    std::filesystem::create_directories(folder + "/db");
    sqlite3* db = nullptr;
    sqlite3_open((folder + "/db/strings.db").c_str(), &db);
    sqlite3_exec(db, "BEGIN; CREATE TABLE StringsDE (Id INTEGER PRIMARY KEY, Name TEXT, Text TEXT);", nullptr, nullptr,
                 nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO StringsDE VALUES (?, ?, ?);", -1, &insert, nullptr);
    int row = 0;
    for (const char* name : Names)
    {
      const std::string text = std::string(name) + " – Text mit Umlauten: äöü";
      sqlite3_bind_int(insert, 1, row++);
      sqlite3_bind_text(insert, 2, name, -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(insert, 3, std::string(name) == "EuroSymbol" ? "€" : text.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_step(insert);
      sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    loca = std::make_unique<Loca>(F::String("de"), F::String::FromUtf8((folder + "/").c_str()));
  }
  ~Texts()
  {
    loca.reset();
    factory.Clear();
    device->Close();
    std::filesystem::remove_all(folder);
  }

private:
  std::string folder;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  F::Ptr<F::Db::DbFactory> factory;
  std::unique_ptr<Loca> loca;
};

Texts& Shared()
{
  static Texts texts;
  return texts;
}
} // namespace

static void BM_TextById(benchmark::State& state)
{
  Shared();
  for (auto _ : state)
    benchmark::DoNotOptimize(&StringId::Text(&MsgAccountClosed));
}
BENCHMARK(BM_TextById);

static void BM_TextByName(benchmark::State& state)
{
  Shared();
  for (auto _ : state)
    benchmark::DoNotOptimize(&StringId::Text(StringId::FromName("MsgAccountClosed")));
}
BENCHMARK(BM_TextByName);

static void BM_FormatDate(benchmark::State& state)
{
  Shared();
  const F::DateTime date(2012, 1, 5, 14, 7, 0);
  const int style = static_cast<int>(state.range(0));
  for (auto _ : state)
    benchmark::DoNotOptimize(Loca::FormatDate(style, date));
}
BENCHMARK(BM_FormatDate)->Arg(0)->Arg(5)->Arg(9);

static void BM_FormatCurrency(benchmark::State& state)
{
  Shared();
  float amount = 12345.67f;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(Loca::Instance()->FormatCurrency(amount));
    amount = -amount;
  }
}
BENCHMARK(BM_FormatCurrency);
