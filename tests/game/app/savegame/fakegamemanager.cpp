// A stand-in game manager for the savegame tests, saving the open TramixDb as the real one does.
#include "game/app/savegame/fakegamemanager.h"

#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"

namespace TestSupport
{
// A function-local static, so there is one FakeGame per test process, made on the first call;
// tests change its fields directly.
FakeGame& TheFakeGame()
{
  static FakeGame game;
  return game;
}
} // namespace TestSupport

namespace Game
{
// Always returns the same manager, whatever HasInstance reports from the fake's `exists` flag.
Manager* Manager::Instance()
{
  static Manager manager;
  return &manager;
}

bool Manager::HasInstance()
{
  return TestSupport::TheFakeGame().exists;
}

bool Manager::IsOpen() const
{
  // Open only when the fake says so and a TramixDb exists and is open.
  return TestSupport::TheFakeGame().open && TramixDb::HasInstance() && TramixDb::Instance()->IsOpen();
}

TableRow Manager::GlobalsRow() const
{
  if (!this->IsOpen())
    return TableRow();
  return TableRow(TramixDb::Instance()->Data(TableId::Globals)->Values(), 0);
}

bool Manager::Save(const F::Io::URI& uri)
{
  if (!this->IsOpen())
    return false;
  {
    // The globals are written inside this transaction's scope, which ends before SaveToFile. For
    // example, 90.5 s played stores 90, because the ticks are divided by TicksPerSecond and the
    // fraction is dropped.
    TramixDb::Transaction transaction;
    const TableRow globals = this->GlobalsRow();
    globals.SetDateTime(Attr::GameTime, this->Now());
    globals.SetInt(Attr::SecondsPlayed, static_cast<int>(this->PlayingTime().Ticks() / F::TimeSpan::TicksPerSecond));
  }
  // Counted before SaveToFile runs, so a save that fails to write still counts.
  ++TestSupport::TheFakeGame().saves;
  return TramixDb::Instance()->SaveToFile(uri);
}

F::TimeSpan Manager::PlayingTime() const
{
  return TestSupport::TheFakeGame().played;
}

F::DateTime Manager::Now() const
{
  return TestSupport::TheFakeGame().now;
}
} // namespace Game
