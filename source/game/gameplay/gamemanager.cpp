// Game::Manager: the running game's singleton and its save.
#include "game/gameplay/gamemanager.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"

F_IMPLEMENT_CLASS(Game::Manager, "Manager", "TGMG", F::RefCounted);

namespace Game
{
Manager::Manager()
{
  Register(this);
}

Manager::~Manager()
{
  F_ASSERT(!this->IsOpen());
  Unregister();
}

Manager* Manager::Create()
{
  return new Manager;
}

TableRow Manager::GlobalsRow() const
{
  if (!TramixDb::HasInstance() || !TramixDb::Instance()->IsOpen())
    return TableRow();
  return TableRow(TramixDb::Instance()->Data(TableId::Globals)->Values(), 0);
}

bool Manager::Save(const F::Io::URI& uri)
{
  if (!this->db.IsValid() || !this->db->IsOpen())
    return false;
  if (this->open)
  {
    const TableRow globals = this->GlobalsRow();
    globals.SetDateTime(Attr::GameTime, this->now);
    // Whole seconds, truncated: 59.9 seconds of play are stored as 59.
    globals.SetInt(Attr::SecondsPlayed, static_cast<int>(this->playtime.Ticks() / F::TimeSpan::TicksPerSecond));
  }
  return this->db->SaveToFile(uri);
}
} // namespace Game
