#pragma once
// A fixture for the game database's tests: the game's database files and a TramixDb reading the
// constant database of the data build.
#include "game/db/gamecolumns.h"
#include "game/db/gamefilestest.h"
#include "game/db/tramixdb.h"

#include <vector>

namespace TestSupport
{
class GameDbTest : public GameFilesTest
{
protected:
  GameDbTest()
  {
    db = TramixDb::Create();
    db->SetDataFolder(F::String::FromUtf8(BuiltData().c_str()));
  }
  ~GameDbTest() override
  {
    if (db->IsOpen())
      db->Close();
    db.Clear();
  }

  bool OpenTemplate() { return db->Open(TemplateCopy("game.db")); }

  /// The "Id" of every row of the dataset, in row order.
  static std::vector<int> RowIds(const F::Ptr<F::Db::Dataset>& dataset)
  {
    std::vector<int> ids;
    for (int row = 0; row < dataset->Values()->NumRows(); ++row)
      ids.push_back(dataset->Values()->GetInt(Attr::Id, row));
    return ids;
  }

  F::Ptr<TramixDb> db;
};
} // namespace TestSupport
