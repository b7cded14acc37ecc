// GameState: the per-frame order, the sub-states, the keys, starting and ending a game and
// switching screens. The bars and the game-over dialog are in gamestatebars.cpp.
#include "game/states/gamestate.h"

#include "framework/app/settings.h"
#include "framework/core/debug.h"
#include "framework/core/factory.h"
#include "framework/io/uri.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/map.h"
#include "game/gui/panelmenuhandler.h"
#include "game/gui/tutorialdialog.h"
#include "game/gui/uiscaler.h"
#include "game/localization/loca.h"
#include "game/savegame/savegamemanager.h"
#include "game/sound/musicmanager.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(GameState, "GameState", "GAMS", StateHandler);

const F::String GameState::Name("Game");

namespace
{
// Builds the class code from "SC" plus the group and sub digits: group 3, sub 1 gives "SC31". The
// 0–5 by 0–2 loops probe the factory with these codes, so only registered screens take part.
F::FourCC ScreenCode(int group, int sub)
{
  return F::FourCC::FromString(F::String::FromFormat("SC%d%d", group, sub));
}

void ShowCursor(bool show)
{
  CEGUI::MouseCursor& cursor = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor();
  if (show)
    cursor.show();
  else
    cursor.hide();
}

bool IsShiftHeld(const irr::SEvent& event) { return event.KeyInput.Shift; }
} // namespace

GameState::GameState() { this->name = Name; }

GameState::~GameState()
{
  this->gameOverScreen.reset();
  this->requestedSave.Clear();
  this->panelMenu.Clear();
  this->previousScreen.Clear();
  this->currentScreen.Clear();
  this->screens.Clear();
  this->gameManager.Clear();
  this->map.Clear();
}

// A game counts as running only while the manager singleton exists and reports itself open.
bool GameState::IsGameRunning() { return Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen(); }

void GameState::OnAttach()
{
  this->DeclareSoundBanks(StateHost::Instance()->DataFolder());
  this->DeclareResource("anim:uianimations");
  this->DeclareResource("layout:game");
  // The screens' imagesets come with the screens that draw pictures of their own; the layouts
  // exist for every registered screen.
  for (int g = 0; g <= 5; ++g)
    for (int s = 0; s <= 2; ++s)
      if (F::Factory::Instance()->ClassExists(ScreenCode(g, s)))
        this->DeclareResource(F::String::FromFormat("layout:screen%d%d", g, s));
  this->map = F::Ptr<Game::Map>(new Game::Map);
  const int interval = StateHost::Instance()->Settings().GetInt("game", "autosave_interval", 10);
  // An interval below 1 becomes 0, which turns autosaving off in Autosave; the default is 10.
  this->autosaveInterval = interval < 1 ? 0 : interval;
}

void GameState::OnDetach()
{
  if (IsGameRunning() && this->gameManager.IsValid())
    this->EndGame();
  if (this->map.IsValid() && this->map->IsOpen())
    this->map->Close();
  this->map.Clear();
  this->ReleaseResources();
}

// Each registered screen's root, such as "31_screen", is moved hidden under "screen_root" only
// while it has no parent. A later game's call therefore never adds it twice. Nothing happens
// without "screen_root".
void GameState::AttachScreenLayouts()
{
  if (!UiUtil::WindowExists("screen_root"))
    return;
  CEGUI::Window* parent = UiUtil::FindWindow("screen_root");
  for (int g = 0; g <= 5; ++g)
    for (int s = 0; s <= 2; ++s)
    {
      const F::String name = F::String::FromFormat("%d%d_screen", g, s);
      if (F::Factory::Instance()->ClassExists(ScreenCode(g, s)) && UiUtil::WindowExists(name))
      {
        CEGUI::Window* root = UiUtil::FindWindow(name);
        if (root->getParent() == nullptr)
        {
          root->setVisible(false);
          parent->addChild(root);
        }
      }
    }
}

void GameState::OnEnter(const F::String&)
{
  // On a return from the menus, the screen that OnLeave switched away from comes back, since that
  // switch to null left it in previousScreen. Otherwise a start is pending and the loading bar
  // shows.
  if (IsGameRunning() && this->gameManager.IsValid())
  {
    this->SwitchScreen(this->previousScreen, -1, F::Ptr<F::RefCounted>());
    GetRootWindow()->setVisible(true);
    ShowCursor(true);
  }
  else
    this->ShowLoadingBar(true);
  // A page left open for the menus comes back with the game (the screen's activation may have
  // opened it anew already).
  if (TutorialDialog* tutorial = TutorialDialog::GetInstance())
  {
    tutorial->Window()->setVisible(true);
    tutorial->Window()->setModalState(true);
  }
}

void GameState::OnLeave(const F::String&)
{
  // An open page waits, hidden, for the game's return: modal, it would shut the menus out.
  if (TutorialDialog* tutorial = TutorialDialog::GetInstance())
  {
    tutorial->Window()->setModalState(false);
    tutorial->Window()->setVisible(false);
  }
  ShowCursor(false);
  // Switching to null deactivates the current screen and keeps it in previousScreen for OnEnter.
  this->SwitchScreen(F::Ptr<InGameScreen>(), -1, F::Ptr<F::RefCounted>());
  // What was to be shown is no longer: the menus cover it.
  this->shownReports.Clear();
  if (UiUtil::WindowExists("ingame_root"))
    GetRootWindow()->setVisible(false);
  if (MusicManager::HasInstance())
    MusicManager::Instance()->Pause();
  // An ended or lost game has nothing to return to, so the state becomes Idle. A menu request goes
  // back to Running, so the game resumes on re-entry.
  if (this->subState == EndRequested || this->subState == GameOver)
    this->subState = Idle;
  else if (this->subState == MenuRequested)
    this->subState = Running;
}

F::String GameState::OnFrame()
{
  ++this->frames;
  // Runs before this frame's RunFrame, so it prints only reports whose frame number is already
  // past.
  this->WriteShownReports();
  this->inFrame = true;
  const F::String next = this->RunFrame();
  this->inFrame = false;
  return next;
}

void GameState::ReportWhenShown(const F::String& line)
{
  // What the input of a frame changes, that frame draws; what its update changes too, since the
  // update comes before the drawing. The input before an update counts for the update to come.
  ShownReport report;
  // Example: during frame 7 a report gets 7 and prints at the start of frame 8. Outside a frame,
  // with frames at 7, it gets 8 and prints at the start of frame 9.
  report.frame = this->inFrame ? this->frames : this->frames + 1;
  report.line = line;
  this->shownReports.Append(report);
}

void GameState::WriteShownReports()
{
  F::Array<ShownReport> waiting;
  for (const ShownReport& report : this->shownReports)
  {
    if (report.frame < this->frames)
      F::Printf("%s\n", report.line.AsCharPtr());
    else
      waiting.Append(report);
  }
  // Reports not yet due stay queued in their order; the printed ones are dropped.
  this->shownReports = waiting;
}

F::String GameState::RunFrame()
{
  // A non-empty return names the state to switch to; an empty one stays in this state.
  switch (this->subState)
  {
  case Running:
  {
    F_ASSERT_MSG(this->gameManager.IsValid(), "a running game has a game manager");
    this->gameManager->Update();
    this->UpdateInfoBar();
    if (this->currentScreen.IsValid())
      this->currentScreen->OnFrame();
    if (this->panelMenu.IsValid())
      this->panelMenu->Update(StateHost::Instance()->LastFrameTime().Milliseconds() / 1000.0);
    // Game over is checked after the frame's update. The game is paused unless it already is, and
    // this frame skips the autosave.
    if (this->gameManager->IsGameOver())
    {
      this->subState = GameOver;
      if (this->gameManager->GetSpeed() != Game::Manager::SpeedPaused)
        this->gameManager->Pause();
      this->ShowGameOver();
      return F::String();
    }
    this->Autosave();
    return F::String();
  }
  case MenuRequested:
    F_ASSERT(IsGameRunning());
    if (this->panelMenu.IsValid())
      this->panelMenu->Reset();
    return "MainMenu";
  case StartRequested:
    this->StartGame();
    this->ShowLoadingBar(false);
    // StartGame leaves StartFailed when no game opened. RunFrame then does nothing in that
    // sub-state while the requested main menu takes over.
    if (this->subState == StartFailed)
    {
      ShowCursor(false);
      StateHost::Instance()->RequestState("MainMenu");
    }
    else
      GetRootWindow()->setVisible(true);
    return F::String();
  case EndRequested:
    if (IsGameRunning())
      this->EndGame();
    // A new-game or load request made before the end turns the end into a restart on the next
    // frame.
    if (this->requestedSave.IsValid() || this->requestedCompanyName.IsValid())
    {
      this->subState = StartRequested;
      return F::String();
    }
    return "MainMenu";
  case Idle: return "MainMenu";
  case GameOver:
  case StartFailed: break;
  }
  return F::String();
}

void GameState::Autosave()
{
  if (this->autosaveInterval <= 0)
    return;
  // Minutes with the debug console open do not count.
  if (StateHost::Instance()->IsConsoleOpen())
  {
    // Moving the reference time forward by each console frame keeps that time out of the elapsed
    // span.
    this->lastAutosave = this->lastAutosave + StateHost::Instance()->LastFrameTime();
    return;
  }
  const F::TimeSpan elapsed = this->gameManager->PlayingTime() + -this->lastAutosave;
  // Integer division truncates, so with an interval of 10 a save waits until the quotient reaches
  // a full 10.
  if (elapsed.Ticks() / 600000000 < this->autosaveInterval)
    return;
  if (!SavegameManager::Instance()->Save(SavegameManager::AutoSaveName).IsValid())
    F::Warning("The automatic save failed; the game goes on and tries again after the next interval.\n");
  // Reset even after a failed save, so the retry comes a full interval later rather than on every
  // frame.
  this->lastAutosave = this->gameManager->PlayingTime();
}

bool GameState::OnInput(const irr::SEvent& event)
{
  // Outside Running, input is passed on unhandled.
  if (this->subState != Running)
    return false;
  if (event.EventType == irr::EET_KEY_INPUT_EVENT)
  {
    const irr::SEvent::SKeyInput& key = event.KeyInput;
    if (key.Key == irr::KEY_ESCAPE)
    {
      if (key.PressedDown)
        this->subState = MenuRequested;
      // Key releases are consumed too, so the current screen never sees half of an Escape press.
      return true;
    }
    if (key.Key == irr::KEY_TAB && key.Control)
    {
      if (key.PressedDown && !this->screens.IsEmpty())
      {
        const int count = this->screens.Size();
        const int d = key.Shift ? -1 : 1;
        const int i = this->screens.IndexOf(this->currentScreen);
        // Example: with 14 screens and the current one at index 0, Ctrl+Shift+Tab gives (0 + 14 -
        // 1) % 14 = 13, the last screen. Adding count keeps the operand non-negative. A current
        // screen not in the list switches nothing.
        if (i >= 0)
          this->SwitchScreen(this->screens[(i + count + d) % count], -1, F::Ptr<F::RefCounted>());
      }
      return true;
    }
    if (key.Key == irr::KEY_F5)
    {
      if (key.PressedDown)
        this->QuickSave(IsShiftHeld(event));
      return true;
    }
  }
  return this->currentScreen.IsValid() && this->currentScreen->OnInput(event);
}

void GameState::QuickSave(bool replace)
{
  F_ASSERT(IsGameRunning());
  SavegameManager* savegames = SavegameManager::Instance();
  F::Ptr<SaveHandle> saved;
  F::String name;
  if (replace)
  {
    // Only this company's own newest savegame is replaced; anything else is kept and the game is
    // saved as a new savegame.
    saved = savegames->SaveWithDefaultName(savegames->OwnLastHandle());
    name = "Shift+F5";
  }
  else
  {
    saved = savegames->Save(SavegameManager::QuickSaveName);
    name = SavegameManager::QuickSaveName;
  }
  if (!saved.IsValid())
    ReportFailedSave(name);
}

void GameState::ReportFailedSave(const F::String& name)
{
  F::Warning("Saving the game (%s) failed; no savegame was replaced.\n", name.AsCharPtr());
  UiUtil::ShowInfoDialog(F::String(), Loca::Instance()->GetString(&SaveGameFailed), CEGUI::Event::Subscriber());
}

// The start happens on the next frame through StartRequested. A new-game request drops any pending
// load request, and RequestLoadGame does the reverse.
void GameState::RequestNewGame(const F::String& companyName, const F::String& playerName)
{
  F_ASSERT(!companyName.IsEmpty() && !playerName.IsEmpty());
  this->requestedCompanyName = companyName;
  this->requestedPlayerName = playerName;
  this->requestedSave.Clear();
  this->subState = StartRequested;
}

void GameState::RequestLoadGame(const F::Ptr<SaveHandle>& savehandle)
{
  F_ASSERT(savehandle.IsValid());
  this->requestedCompanyName.Clear();
  this->requestedPlayerName.Clear();
  this->requestedSave = savehandle;
  this->subState = StartRequested;
}

void GameState::RequestEndGame()
{
  F_ASSERT(IsGameRunning());
  if (IsGameRunning())
    this->EndGame();
}

bool GameState::StartGame()
{
  F_ASSERT(!IsGameRunning());
  if (!this->map.IsValid())
    this->map = F::Ptr<Game::Map>(new Game::Map);
  this->gameManager = Game::Manager::Create();
  if (this->requestedSave.IsValid())
    this->gameManager->LoadGame(F::Io::URI(this->requestedSave->FilePath()), this->requestedSave->Name());
  else
  {
    F_ASSERT(this->requestedCompanyName.IsValid());
    F_ASSERT(this->requestedPlayerName.IsValid());
    // The start-of-game save is tried only when NewGame succeeded, and its failure only warns.
    if (this->gameManager->NewGame(this->requestedCompanyName, this->requestedPlayerName) &&
        !SavegameManager::Instance()->SaveWithDefaultName(F::Ptr<SaveHandle>()).IsValid())
      F::Warning("The new game could not be saved at its start.\n");
  }
  // Requests are cleared whether or not the start worked, so a failed start is not retried on the
  // next frame.
  this->requestedCompanyName.Clear();
  this->requestedPlayerName.Clear();
  this->requestedSave.Clear();
  // The map opened for the failed attempt is closed again, and the manager reference is dropped.
  if (!this->gameManager->IsOpen())
  {
    F::Warning("Failed creating or loading a game.\n");
    this->gameManager.Clear();
    if (this->map->IsOpen())
      this->map->Close();
    this->subState = StartFailed;
    return false;
  }
  this->AttachScreenLayouts();
  // Screens are created in group-then-sub order, so screens[0] has the lowest registered code and
  // Ctrl+Tab cycles in this order.
  for (int g = 0; g <= 5; ++g)
    for (int s = 0; s <= 2; ++s)
    {
      const F::FourCC code = ScreenCode(g, s);
      if (!F::Factory::Instance()->ClassExists(code))
        continue;
      F::Ptr<InGameScreen> screen(static_cast<InGameScreen*>(F::Factory::Instance()->Create(code)));
      screen->SetHost(this);
      const bool loaded = screen->Load();
      // Load's result is only asserted, and the screen is appended either way.
      F_ASSERT(loaded);
      this->screens.Append(screen);
    }
  this->panelMenu = PanelMenuHandler::Create();
  const UiUtil::Pixels size = UiUtil::GetScreenSize();
  this->panelMenu->Init(UiScaler::NearestAspectClass(static_cast<int>(size.x), static_cast<int>(size.y)) < 2);
  for (const F::Ptr<InGameScreen>& screen : this->screens)
  {
    F_ASSERT(screen->IsLoaded());
    screen->OnGameStart();
  }
  // The connection is kept in events, so EndGame's DisconnectAll drops it before the screens and
  // manager go.
  this->events.Add(UiUtil::FindWindow("panel_item_5_sub3")
                     ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                      CEGUI::Event::Subscriber(&GameState::OnMenuButtonClicked, this)));
  // Music from before the game is stopped through its release; the screens choose what plays next.
  if (MusicManager::HasInstance())
    MusicManager::Instance()->Stop();
  F_ASSERT_MSG(!this->screens.IsEmpty(), "at least one screen is registered");
  this->SwitchScreen(this->screens[0], -1, F::Ptr<F::RefCounted>());
  this->lastInfoTime = F::DateTime::MinValue;
  this->lastInfoText = F::String();
  this->lastInfoAccount = 1.17549435e-38f;
  this->lastAutosave = this->gameManager->PlayingTime();
  this->subState = Running;
  this->ReportWhenShown("Game running: its first screen is shown and takes input.");
  return true;
}

void GameState::EndGame()
{
  F_ASSERT(IsGameRunning());
  this->events.DisconnectAll();
  // The current screen is deactivated while it is still loaded, before every screen is unloaded.
  this->SwitchScreen(F::Ptr<InGameScreen>(), -1, F::Ptr<F::RefCounted>());
  for (const F::Ptr<InGameScreen>& screen : this->screens)
    screen->Unload();
  this->screens.Clear();
  this->previousScreen.Clear();
  this->shownReports.Clear();
  this->panelMenu.Clear();
  // An open game-over dialog is closed through its confirm handler before the manager ends the
  // game.
  if (this->gameOverScreen != nullptr)
    this->OnGameOverConfirmed(CEGUI::EventArgs());
  this->gameManager->EndGame();
  this->gameManager.Clear();
  if (this->map.IsValid() && this->map->IsOpen())
    this->map->Close();
  if (MusicManager::HasInstance())
    MusicManager::Instance()->Stop();
  // A page still open belongs to the game that ended; its OK would reach for that game.
  TutorialDialog::Destroy();
  this->subState = Idle;
}

void GameState::SwitchScreen(const F::Ptr<InGameScreen>& screen, int activationInt,
                             const F::Ptr<F::RefCounted>& activationObject)
{
  // The same screen, including null to null, is a no-op, so previousScreen keeps what it held.
  if (screen == this->currentScreen)
    return;
  const F::Ptr<InGameScreen> old = this->currentScreen;
  if (old.IsValid())
  {
    // The old screen is told which screen follows, and the new one which preceded. During
    // Activate, currentScreen already points to the new screen.
    old->Deactivate(screen);
    this->currentScreen.Clear();
  }
  if (screen.IsValid())
  {
    screen->SetActivation(activationInt, activationObject);
    this->currentScreen = screen;
    screen->Activate(old);
    this->ReportWhenShown(F::String::FromFormat("Screen %d%d shown.", screen->GetGroup(), screen->GetSub()));
  }
  // Set even when the new screen is null; OnEnter relies on this to return to the screen that was
  // left.
  this->previousScreen = old;
}

F::Ptr<InGameScreen> GameState::FindScreen(int group, int sub) const
{
  // A linear search; a screen not registered gives null.
  for (const F::Ptr<InGameScreen>& screen : this->screens)
    if (screen->GetGroup() == group && screen->GetSub() == sub)
      return screen;
  return F::Ptr<InGameScreen>();
}

void GameState::ShowPanelAlert(bool on)
{
  if (this->panelMenu.IsValid())
    this->panelMenu->ShowAlert(Game::MessagesPanelItem, on);
}

CEGUI::Window* GameState::GetRootWindow() { return UiUtil::FindWindow("ingame_root"); }

bool GameState::OnMenuButtonClicked(const CEGUI::EventArgs&)
{
  // Acts like Escape: the next RunFrame resets the panel menu and goes to the main menu.
  this->subState = MenuRequested;
  return true;
}
