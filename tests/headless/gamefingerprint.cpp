// The fingerprint of an open game.
#include "headless/gamefingerprint.h"

#include "framework/attr/attributetable.h"
#include "framework/db/dataset.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"

#include <cstdio>
#include <functional>

namespace Headless
{
// Hashes each game table in TableId order, then the transfer queue, then the game time, each under
// its own name. A changed row text, row count or row order changes that part.
GameFingerprint GameFingerprint::Take(Game::Manager& manager)
{
  GameFingerprint fingerprint;
  for (int n = 0; n < TableId::Count; ++n)
  {
    F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(n);
    if (!data.IsValid())
    {
      // A table the game does not keep in memory (the statistics) is read from the database.
      data = TramixDb::Instance()->CreateDataset(n);
      data->PerformQuery();
    }
    fingerprint.Add(TableId(n).Name().AsCharPtr(), Rows(data->Values()));
  }
  std::vector<std::string> queue;
  for (const Game::CashTransfer& transfer : manager.QueuedCashTransfers())
  {
    char text[96];
    // %a prints the amount in hexadecimal floating point, which keeps every bit. snprintf
    // truncates at 96 bytes instead of overflowing.
    std::snprintf(text, sizeof text, "%d|%s|%a", transfer.id, transfer.date.ToDefaultString().AsCharPtr(),
                  static_cast<double>(transfer.amount));
    queue.emplace_back(text);
  }
  fingerprint.Add("the queue of waiting transfers", queue);
  fingerprint.Add("the game time", {manager.Now().ToDefaultString().AsCharPtr()});
  return fingerprint;
}

std::vector<std::string> GameFingerprint::Rows(const F::Ptr<F::Attr::AttributeTable>& values)
{
  std::vector<std::string> rows;
  for (int row : DataUtil::LiveRows(values))
  {
    std::string text;
    for (int col = 0; col < values->NumColumns(); ++col)
    {
      switch (values->ColumnAttrType(col))
      {
      case F::Attr::IntType:
        text += std::to_string(values->GetInt(col, row));
        break;
      case F::Attr::BoolType:
        text += values->GetBool(col, row) ? "1" : "0";
        break;
      case F::Attr::FloatType:
      {
        // Exact: the savegame keeps every bit of a float.
        char number[32];
        std::snprintf(number, sizeof number, "%a", static_cast<double>(values->GetFloat(col, row)));
        text += number;
        break;
      }
      case F::Attr::DateTimeType:
        text += values->GetDateTime(col, row).ToDefaultString().AsCharPtr();
        break;
      case F::Attr::StringType:
        text += values->GetString(col, row).AsCharPtr();
        break;
      default:
        // The game's columns hold none of the other types.
        break;
      }
      // The separator follows every cell, including an unhandled type's empty one, so cells cannot
      // run together: "1","23" and "12","3" hash differently.
      text += "|";
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

std::vector<std::string> GameFingerprint::Differences(const GameFingerprint& other) const
{
  std::vector<std::string> names;
  for (const auto& [name, part] : this->parts)
  {
    const auto found = other.parts.find(name);
    // A part differs when its row count or hash differs. Names present on only one side are listed
    // too, with this side's differences first.
    if (found == other.parts.end() || !(found->second == part))
      names.push_back(name);
  }
  for (const auto& [name, part] : other.parts)
  {
    if (this->parts.count(name) == 0)
      names.push_back(name);
  }
  return names;
}

void GameFingerprint::Add(const std::string& name, const std::vector<std::string>& rows)
{
  // operator[] creates a missing part with zero count and hash. Adding again under an existing
  // name replaces the count but keeps folding onto the stored hash.
  Part& part = this->parts[name];
  part.rows = rows.size();
  for (const std::string& row : rows)
    part.hash = part.hash * 1099511628211ull ^ std::hash<std::string>{}(row);
}
} // namespace Headless
