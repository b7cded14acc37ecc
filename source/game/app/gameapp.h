#pragma once
// GameApp: the program's application. It adds the language, the settings template, the
// archives and their password, the databases' encrypting file layer, the game's widgets, GUI
// defaults and resource types, the savegames, the dialog handler, the shell's keys and the
// registry of the game's states.
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"
#include "framework/util/uniqstring.h"
#include "game/app/ceguiapp.h"
#include "game/gameplay/gamehost.h"
#include "game/gui/uihost.h"
#include "game/states/statehandler.h"
#include "game/states/statehost.h"

#include <memory>

namespace F::Db
{
class DbFactory;
class SQLiteCryptVfs;
} // namespace F::Db
class DialogHandler;
class GameState;
class Loca;
class MusicManager;
class SavegameManager;

class GameApp : public CeguiApp, public UiHost, public StateHost, public Game::Host, public F::Singleton<GameApp>
{
public:
  using F::Singleton<GameApp>::Instance;
  using F::Singleton<GameApp>::HasInstance;
  GameApp();
  ~GameApp() override;

  void AddState(const F::Ptr<StateHandler>& handler);
  F::Ptr<StateHandler> GetState(const F::String& name) const override;
  /// The switch happens in the next update.
  void RequestState(const F::String& name) override { this->requestedState = name; }
  void SetNextState(const F::String& name);
  const F::String& CurrentState() const { return this->currentState; }
  /// The resources of every state: imagesets, then animations, layouts and sound banks.
  F::Array<F::Ptr<F::Resource::ResourceHandle>> GetPendingResources() const override;
  /// Makes "root" the sheet, rescales it, resolves its texts and binds the dialog handler.
  void OnResourcesLoaded() override;
  const F::Ptr<DialogHandler>& GetDialogHandler() const override;
  irr::IrrlichtDevice* GetDevice() const override { return CeguiApp::GetDevice(); }
  F::Threading::Barrier* GetRenderSync() override { return &CeguiApp::GetRenderSync(); }
  void AddRenderTarget(IRenderTargetWindow* window) override { CeguiApp::AddRenderTarget(window); }
  void RemoveRenderTarget(IRenderTargetWindow* window) override { CeguiApp::RemoveRenderTarget(window); }

  // StateHost
  F::String DataFolder() const override { return this->GetDataFolder(); }
  F::App::Settings& Settings() override { return this->GetSettings(); }
  bool WriteSettings() override;
  F::TimeSpan LastFrameTime() const override { return this->GetTimer().GetFrameTime(); }
  F::String ProductVersion() const override;
  F::Array<Resolution> DisplayModes() const override;
  Resolution GetDisplaySize() const override;
  void SetDisplaySize(Resolution size) override;
  bool IsConsoleOpen() const override;

  // Game::Host
  F::String DataPath() const override { return this->GetDataFolder(); }
  int64_t FrameTicks() const override { return this->GetTimer().GetLastUpdate(); }
  uint32_t TickCount() const override;
  F::DateTime WallClock() const override;
  bool GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const override;
  bool RunScript(const F::String& name) override { return CeguiApp::RunScript(name); }
  void ShowPanelAlert(int item) override;
  bool SwitchToScreen(int group, int subScreen, int argument) override;
  void AddDebugStat(const F::String& name, const F::String& format, bool left) override;
  void SetDebugStat(const F::String& name, const F::Variant& value) override;
  void RemoveDebugStat(const F::String& name) override;

  /// The screenshot file in the folder for a local time, with "-2", "-3" ... when a screenshot
  /// of the same second exists.
  static F::String ScreenshotFile(const F::String& folder, const F::String& timestamp);

  bool OnEvent(const irr::SEvent& event) override;

protected:
  virtual void RegisterStates();
  virtual void UnregisterStates();
  virtual void SwitchState();

  bool CreateProfileDirectories(const F::String& folder) override;
  F::Ptr<F::App::Settings> LoadSettings(const F::Io::URI& uri) override;
  void GetArchives(F::Array<F::String>& names, F::String* password) override;
  bool OnOpen() override;
  void OnClose() override;
  void OnUpdate() override;
  void OnRender() override;

private:
  void TakeScreenshot();
  GameState* GetGameState() const;
  /// Opens or closes the debug shell, pausing a running game while it is open.
  void ToggleDebugShell();

  F::Ptr<F::Db::DbFactory> dbFactory;
  std::unique_ptr<F::Db::SQLiteCryptVfs> cryptVfs;
  std::unique_ptr<Loca> loca;
  F::Ptr<SavegameManager> savegameManager;
  std::unique_ptr<MusicManager> musicManager;
  F::String requestedState;
  F::String currentState;
  F::String nextState;
  F::Dictionary<F::UniqString, F::Ptr<StateHandler>> states;
  F::Ptr<DialogHandler> dialogHandler;
  bool shellPausedGame = false;
};
