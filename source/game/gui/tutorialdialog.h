#pragma once
// TutorialDialog: the page that explains a screen the first time the player opens it in a game,
// after an introduction page before the very first one. The game remembers the pages seen in its
// TutorialFlags (bit i: page i seen; -1: tutorials off), so the record travels with the
// savegame. The game is paused while a page is open.
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>
#include <utility>
#include <vector>

class StringId;

class TutorialDialog : public UiUtil::DialogWin
{
public:
  /// The game speed of the pause.
  static constexpr int PauseSpeed = 4;

  /// What the dialog needs of the running game.
  class Game
  {
  public:
    virtual ~Game() = default;
    virtual int GetTutorialFlags() const = 0;
    virtual void SetTutorialFlags(int flags) = 0;
    virtual int GetSpeed() const = 0;
    virtual void SetSpeed(int speed) = 0;
  };

  /// The page of a screen: (subject, text).
  using Page = std::pair<const StringId*, const StringId*>;

  /// Shows the introduction page (when not seen yet) and the screen's page (when not seen yet)
  /// of the running game; true when a dialog is now open. An open dialog is replaced.
  static bool Show(const StringId* subject, const StringId* text);
  /// The same for the game given, which must outlive the dialog.
  static bool Show(Game& game, const StringId* subject, const StringId* text);
  /// Closes an open dialog without touching the game speed (the end of a game).
  static void Destroy();
  static TutorialDialog* GetInstance() { return instance; }

  ~TutorialDialog() override;
  bool IsShowChecked() const;
  /// The bit of the page shown.
  int GetIndex() const { return this->index; }

private:
  TutorialDialog(Game& game, const Page& first, std::vector<Page> remaining, int savedSpeed);
  /// The page's bit: its text's row after the introduction's; -1 when that is not 0..31.
  static int BitIndex(const StringId* text);
  void ShowPage(const Page& page, std::vector<Page> remaining);
  bool OnOk(const CEGUI::EventArgs& args);

  static TutorialDialog* instance;

  Game& game;
  int index = -1;
  int savedSpeed = PauseSpeed;
  std::vector<Page> pages;
};
