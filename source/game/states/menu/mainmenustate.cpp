// MainMenuState: the entries, their layout and their handlers.
#include "game/states/menu/mainmenustate.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/res/imagesetresource.h"
#include "game/savegame/savegamemanager.h"
#include "game/states/gamestate.h"
#include "game/states/menu/loadsavestate.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

#include <cstdlib>

// Builds the main menu's entries on every enter: EntriesFor picks entry values from whether a game
// runs and whether a savegame exists, and BuildEntries maps each value through a table to its text
// and click handler. BuildEntries centres the chosen buttons and hides the rest of the eight
// slots. Most handlers only request another state; load and save first set the mode of the
// registered LoadSaveState. Ending a running game is asked in a dialog whose confirmation only
// sets a flag that OnFrame acts on. OnAttach marks the version caption to be written on the next
// OnEnter.
F_IMPLEMENT_CLASS(MainMenuState, "MainMenuState", "MMST", MenuStateHandler);

const F::String MainMenuState::Name("MainMenu");

namespace
{
struct EntryRecord
{
  const StringId* text;
  bool (MainMenuState::*handler)(const CEGUI::EventArgs&);
};

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

// Sets the mode before requesting the state, so the state's OnEnter already sees it; the cast
// assumes the state registered as LoadSaveState::Name is a LoadSaveState.
void OpenLoadSave(LoadSaveState::Mode mode)
{
  F::Ptr<StateHandler> loadSaveState = StateHost::Instance()->GetState(LoadSaveState::Name);
  F_ASSERT(loadSaveState.IsValid());
  static_cast<LoadSaveState*>(loadSaveState.Get())->SetMode(mode);
  StateHost::Instance()->RequestState(LoadSaveState::Name);
}
} // namespace

MainMenuState::MainMenuState()
{
  this->name = Name;
  this->SetMainWindowName("menu_main");
}

void MainMenuState::OnAttach()
{
  this->DeclareSoundBanks(StateHost::Instance()->DataFolder());
  F::Ptr<F::Resource::ResourceHandle> background = this->DeclareResource("imageset:background");
  if (!background->IsLoaded())
    static_cast<ImagesetResource*>(background.Get())->SetImageFile("static/background.jpg");
  this->DeclareResource("anim:uianimations");
  this->DeclareResource("layout:game");
  // The caption is written on the next OnEnter and then skipped until the next attach.
  this->versionPending = true;
}

void MainMenuState::OnDetach()
{
  this->ReleaseResources();
}

F::String MainMenuState::VersionCaption(const F::String& version)
{
  const F::Array<F::String> parts = version.Split(".", false);
  if (parts.Size() != 4)
    return F::String();
  return F::String::FromFormat("v%d.%02d", std::atoi(parts[0].AsCharPtr()), std::atoi(parts[1].AsCharPtr()));
}

void MainMenuState::OnEnter(const F::String& previous)
{
  MenuStateHandler::OnEnter(previous);
  if (this->versionPending)
  {
    const F::String caption = VersionCaption(StateHost::Instance()->ProductVersion());
    F_ASSERT_MSG(caption.IsValid(), "the product version has four parts");
    UiUtil::FindWindow("version_caption")->setText(caption.AsCeguiString());
    this->versionPending = false;
  }
  this->BuildEntries();
}

F::Array<int> MainMenuState::EntriesFor(bool running, bool saved)
{
  // Example: with no game and a savegame the list is Continue, NewGame, LoadGame, Options,
  // ExitProgram; with a running game it is LoadGame, SaveGame, Options, ExitGame, ExitProgram,
  // ReturnToGame.
  F::Array<int> entries;
  if (!running)
  {
    if (saved)
      entries.Append(Continue);
    entries.Append(NewGame);
  }
  entries.Append(LoadGame);
  if (running)
    entries.Append(SaveGame);
  entries.Append(Options);
  if (running)
    entries.Append(ExitGame);
  entries.Append(ExitProgram);
  if (running)
    entries.Append(ReturnToGame);
  return entries;
}

void MainMenuState::BuildEntries()
{
  // Rows are indexed by the Entry values, so each row must stay at its enum's position.
  static const EntryRecord table[8] = {
    {&MainMenuNew, &MainMenuState::OnNewGame},
    {&MainMenuLoad, &MainMenuState::OnLoadGame},
    {&MainMenuSave, &MainMenuState::OnSaveGame},
    {&MainMenuContinue, &MainMenuState::OnContinue},
    {&MainMenuOpts, &MainMenuState::OnOptions},
    {&MainMenuReturnToGame, &MainMenuState::OnReturnToGame},
    {&MainMenuExitGame, &MainMenuState::OnExitGame},
    {&MainMenuExit, &MainMenuState::OnExit},
  };
  // Drops the last build's subscriptions; without this, each re-enter would connect every button's
  // handler again.
  this->events.DisconnectAll();
  const F::Array<int> entries = EntriesFor(IsGameRunning(), HasSavegame());
  CEGUI::Window* first = UiUtil::FindWindow("menu_0");
  const CEGUI::Sizef slot = first->getPixelSize();
  const CEGUI::Sizef parent = first->getParent()->getPixelSize();
  // Slot size as a fraction of the parent, taken from menu_0's pixel size; a parent of zero size
  // gives 0.
  const float rw = parent.d_width > 0.0f ? slot.d_width / parent.d_width : 0.0f;
  const float rh = parent.d_height > 0.0f ? slot.d_height / parent.d_height : 0.0f;
  const int n = entries.Size();
  const float x = (1.0f - rw) * 0.5f;
  const float gap = rh * 0.125f;
  const float step = rh + gap;
  // Centres n entries and n-1 gaps. Example: with rh 0.1, gap 0.0125 and n 5, the height is 0.5 +
  // 0.05 = 0.55, so y starts at 0.225 and steps by 0.1125.
  float y = (1.0f - (gap * (n - 1) + rh * n)) * 0.5f;
  for (int i = 0; i < 8; ++i)
  {
    CEGUI::Window* window = UiUtil::FindWindow(F::String::FromFormat("menu_%d", i));
    if (i >= n)
    {
      window->setVisible(false);
      continue;
    }
    const EntryRecord& entry = table[entries[i]];
    window->setText(Loca::Instance()->GetString(entry.text).AsCeguiString());
    window->setArea(CEGUI::URect(CEGUI::UDim(x, 0), CEGUI::UDim(y, 0), CEGUI::UDim(x + rw, 0), CEGUI::UDim(y + rh, 0)));
    window->setVisible(true);
    this->events.Add(window->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(entry.handler, this)));
    y += step;
  }
}

F::String MainMenuState::OnFrame()
{
  MenuStateHandler::OnFrame();
  // The confirmation only sets the flag; here the end of the game is requested and OnEnter runs
  // again in place, which rebuilds the entries.
  if (this->endGameRequested)
  {
    GetGameState()->RequestEndGame();
    this->OnEnter(Name);
    this->endGameRequested = false;
  }
  return F::String();
}

bool MainMenuState::OnEscape(const CEGUI::EventArgs& args)
{
  this->OnExit(args);
  return true;
}

bool MainMenuState::OnNewGame(const CEGUI::EventArgs&)
{
  StateHost::Instance()->RequestState("NewGame");
  return true;
}

bool MainMenuState::OnLoadGame(const CEGUI::EventArgs&)
{
  OpenLoadSave(LoadSaveState::LoadGame);
  return true;
}

bool MainMenuState::OnSaveGame(const CEGUI::EventArgs&)
{
  OpenLoadSave(LoadSaveState::SaveGame);
  return true;
}

bool MainMenuState::OnContinue(const CEGUI::EventArgs&)
{
  // Continue is listed only when a last savegame exists, which this assertion relies on.
  F::Ptr<SaveHandle> savehandle = SavegameManager::Instance()->LastHandle();
  F_ASSERT(savehandle.IsValid());
  GetGameState()->RequestLoadGame(savehandle);
  StateHost::Instance()->RequestState(GameState::Name);
  return true;
}

bool MainMenuState::OnOptions(const CEGUI::EventArgs&)
{
  StateHost::Instance()->RequestState("OptionsMenu");
  return true;
}

bool MainMenuState::OnReturnToGame(const CEGUI::EventArgs&)
{
  StateHost::Instance()->RequestState(GameState::Name);
  return true;
}

bool MainMenuState::OnExitGame(const CEGUI::EventArgs&)
{
  UiUtil::ShowYesNoDialog(F::String(), Text(ExitCurrentGame) + " " + Text(NonSavedDataWillBeDiscarded),
                          CEGUI::Event::Subscriber(&MainMenuState::OnExitGameConfirmed, this), CEGUI::Event::Subscriber());
  return true;
}

bool MainMenuState::OnExitGameConfirmed(const CEGUI::EventArgs&)
{
  this->endGameRequested = true;
  return true;
}

bool MainMenuState::OnExit(const CEGUI::EventArgs&)
{
  F::String text = Text(Exit);
  // The note on unsaved data is added only while a game runs.
  if (IsGameRunning())
    text = text + " " + Text(NonSavedDataWillBeDiscarded);
  UiUtil::ShowYesNoDialog(F::String(), text, CEGUI::Event::Subscriber(&MainMenuState::OnExitConfirmed, this),
                          CEGUI::Event::Subscriber());
  return true;
}

bool MainMenuState::OnExitConfirmed(const CEGUI::EventArgs&)
{
  StateHost::Instance()->RequestState("Exit");
  return true;
}
