#pragma once
// A fixture for the simulation's tests: a new headless game on the data build, paused at its
// start (Monday 2013-05-06 08:00), with helpers that read the tables the tests check.
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "headless/headlessgame.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{
class HeadlessTest : public ::testing::Test
{
public:
  void SetUp() override
  {
    if (Headless::BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
    game = std::make_unique<Headless::HeadlessGame>(options);
    ASSERT_TRUE(game->NewGame());
  }

  void TearDown() override
  {
    if (pushed)
      Manager().PopTime();
  }

  /// The game time from here on, for code that reads the current time.
  void SetNow(F::DateTime now)
  {
    if (pushed)
      Manager().PopTime();
    Manager().PushTime(now);
    pushed = true;
  }

  Game::Manager& Manager() { return game->Manager(); }
  Game::Company& Company() { return game->Manager().GetCompany(); }
  static F::DateTime At(int year, int month, int day, int hour, int minute = 0, int second = 0)
  {
    return F::DateTime(year, month, day, hour, minute, second);
  }
  F::Io::URI Uri(const std::string& name) const { return F::Io::URI(F::String::FromUtf8((folder / name).c_str())); }

  /// One row of the CashTransfers table.
  struct Transfer
  {
    int id;
    std::string kind;
    F::DateTime date;
    float amount;
  };
  static std::vector<Transfer> Transfers()
  {
    std::vector<Transfer> rows;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::CashTransfers)->Values();
    for (int row : DataUtil::LiveRows(values))
      rows.push_back({values->GetInt(Attr::Id, row), values->GetString(Attr::StringId, row).AsCharPtr(),
                      values->GetDateTime(Attr::Date, row), values->GetFloat(Attr::Amount, row)});
    return rows;
  }
  static std::vector<Transfer> TransfersOf(const std::string& kind)
  {
    std::vector<Transfer> rows;
    for (const Transfer& t : Transfers())
    {
      if (t.kind == kind)
        rows.push_back(t);
    }
    return rows;
  }
  /// The ids of the live rows of a game table, in table order.
  static std::vector<int> LiveIds(TableId table)
  {
    std::vector<int> ids;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
    for (int row : DataUtil::LiveRows(values))
      ids.push_back(values->GetInt(Attr::Id, row));
    return ids;
  }
  /// Deletes every row of a game table: for tests of a mechanism that start from an empty
  /// table rather than from the new company's fleet, staff or market.
  static void DeleteAllRows(TableId table)
  {
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(table);
    for (int row : DataUtil::LiveRows(data->Values()))
      data->Values()->DeleteRow(row);
    data->CommitChanges();
  }
  /// Appends a row to a game table, filled by the function; returns its id.
  static int AddRow(TableId table, const std::function<void(const TableRow&)>& fill)
  {
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(table);
    fill(TableRow(data->Values(), data->Values()->AddRow()));
    data->CommitChanges();
    return data->Values()->GetInt(Attr::Id, data->Values()->NumRows() - 1);
  }

  /// Whether SetNow has moved the game time.
  bool pushed = false;
  Headless::Options options;
  std::unique_ptr<Headless::HeadlessGame> game;
  TempFolder folder;
};
} // namespace TestSupport
