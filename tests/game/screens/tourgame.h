#pragma once
// The tour and dispatch screens' tests: a new game started through the game state (the shell's
// environment comes from the game state's tests in the same program), jobs made as the console's
// "job.add" makes them and accepted onto a truck's tour, and frames of the running game.
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/multicolumncombobox.h"
#include "game/screens/screenhandler.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace TestSupport
{
class TourGame : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Tour", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    // One frame of 100 ms is close to a game hour at the fastest speed.
    Manager()->GlobalsRow().SetInt(Attr::SpeedVeryFast, Game::Manager::MaxSpeedFactor);
    BindDrivers();
  }
  void TearDown() override
  {
    while (host.dialogs->GetMode() != DialogHandler::None)
      CloseDialog();
    EndGameAndRemoveSavegames();
  }

  static Game::Manager* Manager() { return Game::Manager::Instance(); }
  F::Ptr<InGameScreen> Screen(int group, int sub) const { return game->FindScreen(group, sub); }
  void SwitchTo(int group, int sub, int number = -1, const F::Ptr<F::RefCounted>& object = F::Ptr<F::RefCounted>())
  {
    game->SwitchScreen(this->Screen(group, sub), number, object);
  }

  /// Each employee drives a truck of their own from the earliest start on.
  static void BindDrivers()
  {
    TramixDb* db = TramixDb::Instance();
    const F::Ptr<F::Attr::AttributeTable> staff = db->Data(TableId::StaffHired)->Values();
    const F::Ptr<F::Attr::AttributeTable> fleet = db->Data(TableId::VehiclesFleet)->Values();
    for (int row = 0, member = 0; row < fleet->NumRows() && member < staff->NumRows(); ++row)
    {
      Game::Vehicle vehicle(fleet->GetInt(Attr::Id, row));
      if (!vehicle.IsTruck())
        continue;
      const int staffId = staff->GetInt(Attr::Id, member++);
      const F::DateTime since = std::max(Manager()->EarliestStart(Manager()->Now()), Game::Staff(staffId).HiredSince());
      EXPECT_TRUE(vehicle.BindDriverFrom(0, staffId, since));
    }
  }
  /// A job from Kiel to Hannover, as "job.add" makes it.
  static int AddJob(const char* from = "Kiel", const char* to = "Hannover", float amount = 0.5f)
  {
    Game::Map* map = Game::Map::Instance();
    const TableRow row = Manager()->GetGenerator()->CreateJob(
      -1, "Maschinenteile", amount, map->CityByName(from), map->CityByName(to), 1500.0f, Manager()->Now(),
      Game::Cargo(Game::CargoType::FromString("General"), Game::CargoUnit::FromString("t"), false, false),
      F::DateTimeRange(F::DateTime::MinValue, F::DateTime::MaxValue),
      F::DateTimeRange(F::DateTime::MinValue, F::DateTime::MaxValue));
    return row.GetInt(Attr::Id);
  }
  /// Accepts the job onto the planning slot of the truck with drivers of that number (0 the
  /// first); the tour's instance id, -1 when it did not take it.
  static int AcceptOnTruck(int jobId, int truck = 0)
  {
    const F::Ptr<F::Attr::AttributeTable> rows = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
    for (int row = 0; row < rows->NumRows(); ++row)
    {
      const Game::Vehicle vehicle(rows->GetInt(Attr::Id, row));
      if (!vehicle.IsTruck() || vehicle.DriverBindings().IsEmpty() || truck-- > 0)
        continue;
      return Game::Instance::AcceptJob(jobId, vehicle.LastInstanceId()) ? Game::Job(jobId).InstanceId() : -1;
    }
    return -1;
  }
  /// Frames until a tour runs (at most two game weeks); the game time runs as the game lets it.
  void RunUntilATourRuns()
  {
    for (int i = 0; i < 400 && Manager()->ActiveInstanceIds().IsEmpty(); ++i)
      host.Frame();
  }

  ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
};

inline irr::SEvent Key(irr::EKEY_CODE key, bool down = true)
{
  irr::SEvent event{};
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = key;
  event.KeyInput.PressedDown = down;
  return event;
}

/// Picks the item at the index of a combo box and accepts it, as a click in its list does.
inline void AcceptItem(CEGUI::Combobox* box, int index)
{
  box->clearAllSelections();
  box->setItemSelectState(static_cast<size_t>(index), true);
  CEGUI::WindowEventArgs args(box);
  box->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
}
inline void AcceptItem(CEGUI::MultiColumnComboboxBase* box, int index)
{
  box->selectItemAtIndex(static_cast<unsigned>(index));
  CEGUI::WindowEventArgs args(box);
  box->fireEvent(CEGUI::MultiColumnComboboxBase::EventListSelectionAccepted, args,
                 CEGUI::MultiColumnComboboxBase::EventNamespace);
}
} // namespace TestSupport
