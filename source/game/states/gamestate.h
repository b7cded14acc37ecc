#pragma once
// GameState: the state "Game", in which a game is played. It starts a new game or loads a
// savegame on request, creates the in-game screens and switches between them, drives the game
// manager once per frame, keeps the information bar and the panel up to date, saves
// automatically and on the quick-save keys, shows the game-over dialog, and ends the game.
// The menus talk to it through requests that its next frame carries out.
#include "framework/core/ptr.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/gui/eventcollection.h"
#include "game/gui/uiutil.h"
#include "game/states/ingamescreen.h"
#include "game/states/screenhost.h"
#include "game/states/statehandler.h"

#include <cstdint>
#include <memory>

namespace Game
{
class Manager;
class Map;
} // namespace Game
class PanelMenuHandler;
class SaveHandle;

class GameState : public StateHandler, public ScreenHost
{
  F_DECLARE_CLASS(GameState);

public:
  static const F::String Name;
  enum SubState
  {
    Idle = 0,
    StartRequested = 1,
    Running = 2,
    EndRequested = 3,
    MenuRequested = 4,
    GameOver = 5,
    StartFailed = 6
  };

  GameState();
  ~GameState() override;

  void OnAttach() override;
  void OnDetach() override;
  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;
  F::String OnFrame() override;
  bool OnInput(const irr::SEvent& event) override;

  void RequestNewGame(const F::String& companyName, const F::String& playerName);
  void RequestLoadGame(const F::Ptr<SaveHandle>& savehandle);
  void RequestEndGame();
  void EndGame();
  /// The game manager exists and is open.
  static bool IsGameRunning();

  // ScreenHost
  void SwitchScreen(const F::Ptr<InGameScreen>& screen, int activationInt,
                    const F::Ptr<F::RefCounted>& activationObject) override;
  F::Ptr<InGameScreen> FindScreen(int group, int sub) const override;
  bool IsLeavingToMainMenu() const override { return this->subState == MenuRequested; }
  void ShowPanelAlert(bool on) override;

  const F::Array<F::Ptr<InGameScreen>>& Screens() const { return this->screens; }
  const F::Ptr<InGameScreen>& CurrentScreen() const { return this->currentScreen; }
  static CEGUI::Window* GetRootWindow();
  /// Puts the screens' layout roots under "screen_root" of the game layout, hidden.
  static void AttachScreenLayouts();

  SubState GetSubState() const { return this->subState; }
  void SetSubState(SubState value) { this->subState = value; }
  const F::Ptr<PanelMenuHandler>& GetPanelMenu() const { return this->panelMenu; }
  int AutosaveInterval() const { return this->autosaveInterval; }

  // Information bar, loading bar and game-over dialog (gamestatebars.cpp).
  void UpdateInfoBar();
  void ShowLoadingBar(bool show);
  void ShowGameOver();
  bool IsGameOverShown() const { return this->gameOverScreen != nullptr; }
  bool OnGameOverConfirmed(const CEGUI::EventArgs& args);
  /// The balance in whole euros with the German grouping: "12.345 €".
  static F::String InfoAccountText(float account);
  /// Whether the information bar shows the balance as money lost.
  static bool IsNegativeBalance(float account);

  /// Saves under "QuickSave", or with Shift over the newest savegame of this company when it is
  /// a user savegame; a failed save is told in a dialog.
  void QuickSave(bool replace);

private:
  bool StartGame();
  bool OnMenuButtonClicked(const CEGUI::EventArgs& args);
  void Autosave();
  /// Tells the player (and the log) that a save failed; nothing was replaced.
  static void ReportFailedSave(const F::String& name);
  /// Writes the line into the log once the frame that shows what it tells is drawn: the input
  /// read from then on reaches what was shown.
  void ReportWhenShown(const F::String& line);
  /// At the start of a frame's update: writes the lines whose frame has been drawn.
  void WriteShownReports();
  /// The frame's update as the state's OnFrame returns it.
  F::String RunFrame();

  EventCollection events;
  F::Ptr<Game::Map> map;
  F::Ptr<Game::Manager> gameManager;
  F::Array<F::Ptr<InGameScreen>> screens;
  F::Ptr<InGameScreen> currentScreen;
  F::Ptr<InGameScreen> previousScreen;
  F::Ptr<PanelMenuHandler> panelMenu;
  F::String requestedCompanyName;
  F::String requestedPlayerName;
  F::Ptr<SaveHandle> requestedSave;
  SubState subState = Idle;
  std::unique_ptr<UiUtil::DialogWin> gameOverScreen;
  bool gameOverImageset = false;
  F::DateTime lastInfoTime;
  F::String lastInfoText;
  float lastInfoAccount = 0.0f;
  int autosaveInterval = 0;
  F::TimeSpan lastAutosave;
  /// This state's updates so far, and whether one runs now.
  uint64_t frames = 0;
  bool inFrame = false;
  /// Lines waiting for their frame (the number of the update whose frame shows it).
  struct ShownReport
  {
    uint64_t frame = 0;
    F::String line;
  };
  F::Array<ShownReport> shownReports;
};
