#pragma once
// ScreenHandler: the base of every in-game screen. It finds the screen's windows by the naming
// convention ("<group><sub>_..."), keeps the screen's panel item and tab buttons, collects the
// screen's GUI event connections (cut together on unload), applies the arrow-key focus rule,
// asks for the screen's music and shows its tutorial page. The game state creates, loads,
// activates, deactivates and unloads the screens and is their host, through which they switch
// to one another; the screens fill the virtual operations.
#include "framework/core/ptr.h"
#include "framework/core/rtti.h"
#include "framework/resource/resourcehandle.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"
#include "framework/util/uniqstring.h"
#include "game/gui/eventcollection.h"
#include "game/states/ingamescreen.h"

namespace CEGUI
{
class EventArgs;
class Window;
} // namespace CEGUI

/// The date for which the screens show free payload and occupancy.
extern F::DateTime ScreenReferenceDate;

class ScreenHandler : public InGameScreen
{
  F_DECLARE_CLASS(ScreenHandler);

public:
  int GetGroup() const override;
  int GetSub() const override;
  /// "<group><sub>_".
  F::String GetWindowPrefix() const;
  /// "screen<group><sub>".
  static F::String MakeResourceName(int group, int sub);
  F::String GetResourceName() const { return MakeResourceName(this->GetGroup(), this->GetSub()); }
  /// The screen's ordinal among the registered screen classes, or -1.
  int GetScreenIndex() const;
  /// The ordinal of the class code among the registered screen classes, or -1.
  static int ScreenIndexOf(int group, int sub);

  bool IsLoaded() const override { return this->loaded; }
  bool IsActive() const override { return this->active; }
  void SetHost(ScreenHost* screenHost) override { this->host = screenHost; }
  bool Load() override;
  void Unload() override;
  void SetActivation(int number, const F::Ptr<F::RefCounted>& object) override;
  void Activate(const F::Ptr<InGameScreen>& previous) override;
  void Deactivate(const F::Ptr<InGameScreen>& next) override;

  void ConnectTabButtons();
  void SelectTab(int buttonIndex);
  int NumTabButtons() const { return this->numTabButtons; }
  int CurrentTab() const { return this->currentTab; }
  int ActivationInt() const { return this->activationInt; }
  const F::Ptr<F::RefCounted>& ActivationObject() const { return this->activationObject; }
  CEGUI::Window* RootWindow() const { return this->rootWindow; }
  CEGUI::Window* PanelItemWindow() const { return this->panelItemWindow; }
  /// Switches to the screen of that group and sub with the activation values through the game
  /// state that created this one; false when there is no such screen.
  bool SwitchToScreen(int group, int sub, int activationInt, const F::Ptr<F::RefCounted>& activationObject);
  /// The player is leaving the running game for the menu.
  bool IsLeavingToMainMenu() const;
  /// Starts or stops the alert of the panel's messages item.
  void ShowPanelAlert(bool on);
  /// The screen's event connections, for helpers that subscribe on its behalf.
  EventCollection& Events() { return this->events; }

  // The slots a screen fills; the base does what a screen without its own needs.
  virtual const F::String& GetTitle() const;
  bool OnInput(const irr::SEvent& event) override;
  virtual bool OnLoad() { return true; }
  bool OnGameStart() override { return true; }
  virtual void OnUnload() {}
  virtual void OnActivate(const F::Ptr<ScreenHandler>& /*previous*/) {}
  virtual void OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/) {}
  void OnFrame() override {}
  virtual bool IsTabEnabled(int /*tab*/) { return true; }
  virtual F::UniqString GetMusicCue() const { return F::UniqString("ingame"); }

protected:
  ScreenHandler() = default;
  ~ScreenHandler() override;

  bool OnPanelItemClicked(const CEGUI::EventArgs& args);
  bool OnTabButtonClicked(const CEGUI::EventArgs& args);

  CEGUI::Window* focusWindow = nullptr;
  EventCollection events;

private:
  ScreenHost* host = nullptr;
  bool loaded = false;
  bool active = false;
  CEGUI::Window* rootWindow = nullptr;
  CEGUI::Window* panelItemWindow = nullptr;
  int numTabButtons = 0;
  int currentTab = -1;
  int activationInt = -1;
  F::Ptr<F::RefCounted> activationObject;
};
