// LoadSaveState: the grid of savegames and the load, save and delete steps.
#include "game/states/menu/loadsavestate.h"

#include "framework/core/debug.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/savegame/savegamemanager.h"
#include "game/states/gamestate.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>

F_IMPLEMENT_CLASS(LoadSaveState, "LoadSaveState", "LSST", SubMenuStateHandler);

const F::String LoadSaveState::Name("LoadSave");

namespace
{
// Returns the localized string by reference.
const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

// A text shorter than the prefix can never match.
bool StartsWith(const F::String& text, const char* prefix)
{
  const F::String start(prefix);
  return text.Length() >= start.Length() && text.Substring(0, start.Length()) == start;
}
} // namespace

LoadSaveState::LoadSaveState()
{
  this->name = Name;
  // Every window this state looks up is named from this main name, for example
  // "menu_loadsave_grid".
  this->SetMainWindowName("menu_loadsave");
}

LoadSaveState::~LoadSaveState() { this->pendingLoad.Clear(); }

CEGUI::GridView* LoadSaveState::Grid() const
{
  // The cast relies on the layout's "_grid" window being a GridView.
  return static_cast<CEGUI::GridView*>(UiUtil::FindWindow(this->MainWindowName() + "_grid"));
}

void LoadSaveState::OnEnter(const F::String& previous)
{
  SubMenuStateHandler::OnEnter(previous);
  const F::String& main = this->MainWindowName();
  CEGUI::GridView* grid = this->Grid();
  grid->setSelectionMode(CEGUI::GridView::FullRowSelect);
  grid->setColumnHeadersVisible(false);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&LoadSaveState::UpdateButtons, this)));
  const bool load = this->mode == LoadGame;
  UiUtil::FindWindow(main + "_caption")->setText(Text(load ? MainMenuLoad : MainMenuSave).AsCeguiString());
  // A subscriber owns its functor, so each subscription gets one of its own.
  auto action = [this, load] {
    return load ? CEGUI::Event::Subscriber(&LoadSaveState::OnLoad, this)
                : CEGUI::Event::Subscriber(&LoadSaveState::OnSave, this);
  };
  this->events.Add(UiUtil::FindWindow(main + (load ? "_button_load" : "_button_save"))
                     ->subscribeEvent(CEGUI::PushButton::EventClicked, action()));
  this->events.Add(grid->subscribeEvent(CEGUI::Window::EventMouseDoubleClick, action()));
  UiUtil::FindWindow(main + "_load")->setVisible(load);
  UiUtil::FindWindow(main + "_save")->setVisible(!load);
  this->events.Add(UiUtil::FindWindow(main + "_button_delete")
                     ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                      CEGUI::Event::Subscriber(&LoadSaveState::OnDelete, this)));
  // Refreshed before filling, so the grid shows the savegames as they stand now.
  SavegameManager::Instance()->Refresh();
  this->FillGrid(false);
}

F::Ptr<SaveHandle> LoadSaveState::GetSelectedHandle() const
{
  // Row ids are indices into the manager's handles. The "new savegame" row (-1) and the rows for
  // unreadable files (ids past the end) give an empty handle.
  const int id = this->Grid()->GetSelectedId();
  const F::Array<F::Ptr<SaveHandle>>& handles = SavegameManager::Instance()->Handles();
  return id >= 0 && id < handles.Size() ? handles[id] : F::Ptr<SaveHandle>();
}

void LoadSaveState::FillGrid(bool keepSelection)
{
  CEGUI::GridView* grid = this->Grid();
  // The selection is read before the reset clears it, so the refill can restore it.
  const int selectedId = grid->GetSelectedId();
  const CEGUI::ListboxItem* selected = grid->getNextSelected(nullptr);
  const int selectedRow = selected != nullptr ? static_cast<int>(grid->getItemRowIndex(selected)) : -1;
  // Rows and columns are rebuilt each time; the three widths add up to the whole grid (0.1 + 0.02
  // + 0.88).
  grid->resetList_impl();
  while (grid->getColumnCount() > 0)
    grid->removeColumn(0);
  grid->insertColumn("INDEX", 0, CEGUI::UDim(0.1f, 0), 0);
  grid->insertColumn("SPACER", 1, CEGUI::UDim(0.02f, 0), 1);
  grid->insertColumn("NAME", 2, CEGUI::UDim(0.88f, 0), 2);
  auto addRow = [grid](int id, const F::String& index, TextItem* name) {
    const unsigned row = grid->addRow(static_cast<unsigned>(id));
    grid->setItem(CEGUI::GridRef(row, 0), UiUtil::CreateTextItem(index, static_cast<unsigned>(-1), Alignment::Right));
    grid->setItem(CEGUI::GridRef(row, 1), UiUtil::CreateTextItem(F::String(), static_cast<unsigned>(-1), Alignment::Left));
    grid->setItem(CEGUI::GridRef(row, 2), name);
  };
  SavegameManager* savegames = SavegameManager::Instance();
  // Offered only in save mode and only while a slot is free. Its id of -1 selects no handle, so
  // saving it creates a new savegame.
  if (this->mode == SaveGame && savegames->HasFreeSlot())
    addRow(-1, F::String(), UiUtil::CreateTextItem(Text(LoadSaveNew), static_cast<unsigned>(-1), Alignment::Left));
  const F::Array<F::Ptr<SaveHandle>>& handles = savegames->Handles();
  F::Array<int> positions;
  F::Array<F::Ptr<SaveHandle>> shown;
  // Walks the handles backwards, so the grid lists them in reverse order. `positions` keeps each
  // handle's own index as its row id. In save mode only user savegames are listed.
  for (int i = handles.Size() - 1; i >= 0; --i)
  {
    if (this->mode == LoadGame || SavegameManager::IsUserSave(handles[i]->Name()))
    {
      positions.Append(i);
      shown.Append(handles[i]);
    }
  }
  // One label per shown handle, in the same order as `shown`.
  const F::Array<F::String> labels = SavegameManager::DistinctLabels(shown);
  for (int k = 0; k < shown.Size(); ++k)
  {
    const F::String& name = shown[k]->Name();
    F::String index;
    // The index column names autosaves and quicksaves; any other savegame shows its number padded
    // to three digits, so 7 reads "007".
    if (StartsWith(name, SavegameManager::AutoSaveName))
      index = Text(LoadSaveAuto);
    else if (StartsWith(name, SavegameManager::QuickSaveName))
      index = Text(LoadSaveQuick);
    else
      index = F::String::FromFormat("%03d", shown[k]->SaveIndex());
    // The label holds the company's name as the player typed it: shown as it stands, never
    // read as markup.
    addRow(positions[k], index, UiUtil::CreatePlainTextItem(labels[k], static_cast<unsigned>(-1), Alignment::Left));
  }
  // The files that hold no loadable savegame are named below the savegames, greyed, under row
  // ids past the handles', so that selecting one selects no savegame to load or delete.
  if (this->mode == LoadGame)
  {
    const F::Array<F::String>& unreadable = savegames->UnreadableFiles();
    for (int j = 0; j < unreadable.Size(); ++j)
    {
      const F::String text = F::String(Text(LoadSaveUnreadable)).Replace("${file}", unreadable[j]);
      TextItem* item = UiUtil::CreatePlainTextItem(text, static_cast<unsigned>(-1), Alignment::Left);
      item->setTextColours(UiUtil::PlaceholderColour);
      // With 5 handles, the first unreadable file gets id 5, which GetSelectedHandle turns into no
      // handle.
      addRow(handles.Size() + j, F::String(), item);
    }
  }
  grid->handleUpdatedItemData();
  const int rows = static_cast<int>(grid->getRowCount());
  // An empty grid still updates the buttons, which then disables load and delete.
  if (rows == 0)
  {
    this->UpdateButtons(CEGUI::WindowEventArgs(grid));
    return;
  }
  // Selects the row with the remembered id first. Failing that, it selects the row above the old
  // one: old row 3 gives row 2, and old row 0 or no selection gives row 0. If even that row is
  // gone, it selects the first row.
  if (keepSelection && grid->selectRowWithID(static_cast<unsigned>(selectedId)))
    return;
  if (keepSelection && selectedRow - 1 < rows)
    grid->selectGridReference(CEGUI::GridRef(static_cast<unsigned>(std::max(selectedRow - 1, 0)), 0));
  else
    grid->selectFirstRow();
  this->UpdateButtons(CEGUI::WindowEventArgs(grid));
}

bool LoadSaveState::UpdateButtons(const CEGUI::EventArgs&)
{
  const F::Ptr<SaveHandle> h = this->GetSelectedHandle();
  const F::String& main = this->MainWindowName();
  UiUtil::FindWindow(main + "_button_load")->setEnabled(h.IsValid() && this->mode == LoadGame);
  // Save stays enabled with no handle selected, because saving then creates a new savegame.
  UiUtil::FindWindow(main + "_button_save")->setEnabled(this->mode == SaveGame);
  UiUtil::FindWindow(main + "_button_delete")->setEnabled(h.IsValid());
  return true;
}

bool LoadSaveState::OnLoad(const CEGUI::EventArgs&)
{
  F_ASSERT(this->GetMode() == LoadGame);
  const F::Ptr<SaveHandle> h = this->GetSelectedHandle();
  if (!h.IsValid())
    return true;
  // With a game running, the player confirms first. The confirmation reads the selection again at
  // the moment it is given.
  if (IsGameRunning())
    UiUtil::ShowYesNoDialog(F::String(), Text(LoadGameQuitCurrent),
                            CEGUI::Event::Subscriber(&LoadSaveState::OnLoadConfirmed, this), CEGUI::Event::Subscriber());
  else
    this->pendingLoad = h;
  return true;
}

bool LoadSaveState::OnLoadConfirmed(const CEGUI::EventArgs&)
{
  F_ASSERT(this->GetMode() == LoadGame);
  this->pendingLoad = this->GetSelectedHandle();
  return true;
}

F::String LoadSaveState::OnFrame()
{
  SubMenuStateHandler::OnFrame();
  // Ends any running game before asking for the load, then switches to the game state. The handle
  // is cleared so the request is made only once.
  if (this->pendingLoad.IsValid())
  {
    GameState* gameState = GetGameState();
    if (IsGameRunning())
      gameState->RequestEndGame();
    gameState->RequestLoadGame(this->pendingLoad);
    StateHost::Instance()->RequestState(GameState::Name);
    this->pendingLoad.Clear();
  }
  return F::String();
}

bool LoadSaveState::OnSave(const CEGUI::EventArgs&)
{
  F_ASSERT(this->GetMode() == SaveGame);
  const F::Ptr<SaveHandle> h = this->GetSelectedHandle();
  // Replacing a savegame asks first; the new-savegame row saves without asking.
  if (h.IsValid())
    UiUtil::ShowYesNoDialog(F::String(), Text(SaveGameOverwrite),
                            CEGUI::Event::Subscriber(&LoadSaveState::OnSaveConfirmed, this), CEGUI::Event::Subscriber());
  else
    this->Save(F::Ptr<SaveHandle>());
  return true;
}

bool LoadSaveState::OnSaveConfirmed(const CEGUI::EventArgs&)
{
  F_ASSERT(this->GetMode() == SaveGame);
  const F::Ptr<SaveHandle> handle = this->GetSelectedHandle();
  F_ASSERT(handle.IsValid());
  this->Save(handle);
  return true;
}

void LoadSaveState::Save(const F::Ptr<SaveHandle>& replaced)
{
  // An empty handle back means the save failed. Either way the grid is refilled and the first row
  // selected.
  if (!SavegameManager::Instance()->SaveWithDefaultName(replaced).IsValid())
  {
    F::Warning("Saving the game from the menu failed; no savegame was replaced.\n");
    UiUtil::ShowInfoDialog(F::String(), Text(SaveGameFailed), CEGUI::Event::Subscriber());
  }
  this->FillGrid(false);
}

bool LoadSaveState::OnDelete(const CEGUI::EventArgs&)
{
  // Asks only when a savegame is selected, so the unreadable and new rows do nothing.
  if (this->GetSelectedHandle().IsValid())
    UiUtil::ShowYesNoDialog(F::String(), Text(DeleteSaveGame),
                            CEGUI::Event::Subscriber(&LoadSaveState::OnDeleteConfirmed, this), CEGUI::Event::Subscriber());
  return true;
}

bool LoadSaveState::OnDeleteConfirmed(const CEGUI::EventArgs&)
{
  // The selection is read again when the player confirms, and the refill keeps the selected
  // position.
  const F::Ptr<SaveHandle> h = this->GetSelectedHandle();
  if (h.IsValid())
    SavegameManager::Instance()->Delete(h);
  this->FillGrid(true);
  return true;
}

bool LoadSaveState::OnInput(const irr::SEvent& event)
{
  if (event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown)
  {
    if (event.KeyInput.Key == irr::KEY_DELETE)
    {
      // The Delete key takes the same path as the delete button, with the menu root as the sender.
      this->OnDelete(CEGUI::WindowEventArgs(UiUtil::FindWindow("menu_root")));
      return true;
    }
    if (event.KeyInput.Key == irr::KEY_UP || event.KeyInput.Key == irr::KEY_DOWN)
    {
      // Up and Down activate the grid so that it moves its selection; returning false lets the key
      // go on to the grid.
      if (!this->Grid()->isActive())
        this->Grid()->activate();
      return false;
    }
  }
  return SubMenuStateHandler::OnInput(event);
}
