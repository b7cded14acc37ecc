#pragma once
// MainMenuState: the hub of the program. Up to eight entries, chosen by whether a game runs and
// whether a savegame exists, centred in the menu; the version caption; the questions before
// ending a running game or quitting. It declares the GUI and sound resources of the menus.
#include "framework/util/array.h"
#include "game/states/menu/menustatehandler.h"

class MainMenuState : public MenuStateHandler
{
  F_DECLARE_CLASS(MainMenuState);

public:
  static const F::String Name;
  enum Entry
  {
    NewGame = 0,
    LoadGame = 1,
    SaveGame = 2,
    Continue = 3,
    Options = 4,
    ReturnToGame = 5,
    ExitGame = 6,
    ExitProgram = 7
  };

  MainMenuState();

  void OnAttach() override;
  void OnDetach() override;
  void OnEnter(const F::String& previous) override;
  F::String OnFrame() override;

  /// The entries in their order for a running game and an existing savegame.
  static F::Array<int> EntriesFor(bool running, bool saved);
  void BuildEntries();
  /// "v<major>.<minor, two digits>" of a four-part version; empty for any other text.
  static F::String VersionCaption(const F::String& version);

private:
  bool OnEscape(const CEGUI::EventArgs& args) override;
  bool OnNewGame(const CEGUI::EventArgs& args);
  bool OnLoadGame(const CEGUI::EventArgs& args);
  bool OnSaveGame(const CEGUI::EventArgs& args);
  bool OnContinue(const CEGUI::EventArgs& args);
  bool OnOptions(const CEGUI::EventArgs& args);
  bool OnReturnToGame(const CEGUI::EventArgs& args);
  bool OnExitGame(const CEGUI::EventArgs& args);
  bool OnExitGameConfirmed(const CEGUI::EventArgs& args);
  bool OnExit(const CEGUI::EventArgs& args);
  bool OnExitConfirmed(const CEGUI::EventArgs& args);

  bool versionPending = false;
  bool endGameRequested = false;
};
