#pragma once
// The game shell without a window, for the states' and screens' tests: a headless game's
// services (without its manager: the game state makes its own), CEGUI's NullRenderer with the
// game's skin and layouts, the resource manager with the GUI resource types, the sound device
// on its loopback output with the game's sound project, a savegame folder of its own, and a
// state host that runs the states as the game application does. One per test program.
#include "framework/app/settings.h"
#include "framework/audio/audiodevice.h"
#include "framework/io/iodevice.h"
#include "framework/resource/resourcemanager.h"
#include "framework/threading/threadpool.h"
#include "framework/util/dictionary.h"
#include "game/db/tramixdb.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "game/res/soundbankresource.h"
#include "game/savegame/savegamemanager.h"
#include "game/sound/musicmanager.h"
#include "game/states/gamestate.h"
#include "game/states/statehandler.h"
#include "game/states/statehost.h"
#include "headless/headlessgame.h"
#include "support/guienvironment.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{
class ShellHost : public StateHost, public UiHost
{
public:
  // StateHost
  void RequestState(const F::String& name) override { this->requested = name; }
  F::Ptr<StateHandler> GetState(const F::String& name) const override
  {
    return this->states.ValueOrDefault(F::UniqString(name.AsCharPtr()), F::Ptr<StateHandler>());
  }
  F::Array<F::Ptr<F::Resource::ResourceHandle>> GetPendingResources() const override
  {
    F::Array<F::Ptr<F::Resource::ResourceHandle>> all;
    for (auto it = this->states.begin(); it != this->states.end(); ++it)
      for (const F::Ptr<F::Resource::ResourceHandle>& resource : it.Value()->Resources())
        all.Append(resource);
    return all;
  }
  void OnResourcesLoaded() override
  {
    CEGUI::Window* root = UiUtil::FindWindow("root");
    GuiEnvironment::Context().setRootWindow(root);
    GameState::AttachScreenLayouts();
    if (!this->dialogs.IsValid())
    {
      this->dialogs = DialogHandler::Create();
      this->dialogs->Attach(UiUtil::FindWindow("dialog_root"));
    }
  }
  F::String DataFolder() const override { return F::String::FromUtf8(TRAMIX_BUILT_DATA); }
  F::App::Settings& Settings() override { return *this->settings; }
  bool WriteSettings() override
  {
    ++this->settingsWrites;
    return this->writeSucceeds;
  }
  F::TimeSpan LastFrameTime() const override { return this->frameTime; }
  F::String ProductVersion() const override { return "5.0.0.1"; }
  F::Array<Resolution> DisplayModes() const override { return this->modes; }
  Resolution GetDisplaySize() const override
  {
    return Resolution{this->settings->GetInt("display", "width", 0), this->settings->GetInt("display", "height", 0)};
  }
  void SetDisplaySize(Resolution size) override
  {
    this->settings->SetInt("display", "width", size.width);
    this->settings->SetInt("display", "height", size.height);
  }
  bool IsConsoleOpen() const override { return this->consoleOpen; }

  // UiHost
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->dialogs; }
  irr::IrrlichtDevice* GetDevice() const override { return nullptr; }

  void Add(StateHandler* state)
  {
    F::Ptr<StateHandler> handler(state);
    this->states.Set(F::UniqString(state->Name().AsCharPtr()), handler);
    handler->OnAttach();
  }
  /// Switches as the application does: the current state leaves, the next one enters.
  void Switch(const F::String& next)
  {
    if (this->current.IsValid())
      this->GetState(this->current)->OnLeave(next);
    const F::String previous = this->current;
    this->current = next;
    if (next.IsValid() && next != "Exit")
      this->GetState(next)->OnEnter(previous);
  }
  /// One update of the application: the frame timer moves on, the sound output plays the
  /// frame's time and the sound device is pumped, the current state's frame runs, and a requested
  /// or returned state is switched to.
  void Frame()
  {
    this->game->Host().frameTicks += this->frameTime.Ticks();
    this->PlaySound();
    F::String next = this->GetState(this->current)->OnFrame();
    if (this->requested.IsValid())
    {
      next = this->requested;
      this->requested.Clear();
    }
    if (next.IsValid() && next != this->current)
      this->Switch(next);
  }
  /// The loopback output plays only what is rendered: rendered as a sound card plays, the sounds
  /// a test starts end and leave the device, as they do in the game, rather than piling up on
  /// the one device of the program until no sound finds a voice.
  void PlaySound()
  {
    F::Audio::AudioDevice* audio = F::Audio::AudioDevice::Instance();
    const auto frames = static_cast<int>(this->frameTime.Ticks() * F::Audio::AudioEngine::LoopbackRate /
                                         F::TimeSpan::TicksPerSecond);
    this->samples.resize(2 * static_cast<size_t>(frames));
    audio->GetEngine().RenderSamples(this->samples.data(), frames);
    audio->Update();
  }
  template <class T>
  T* State(const char* name) const
  {
    return static_cast<T*>(this->GetState(name).Get());
  }

  Headless::HeadlessGame* game = nullptr;
  F::Dictionary<F::UniqString, F::Ptr<StateHandler>> states;
  F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
  F::Ptr<DialogHandler> dialogs;
  F::String current;
  F::String requested;
  F::TimeSpan frameTime = F::TimeSpan::FromMilliseconds(100);
  F::Array<Resolution> modes;
  bool consoleOpen = false;
  bool writeSucceeds = true;
  int settingsWrites = 0;
  std::vector<float> samples;
};

/// Answers the dialog that shows: OK, or No to a question.
inline void CloseDialog()
{
  const F::Ptr<DialogHandler>& dialogs = UiHost::Instance()->GetDialogHandler();
  if (!dialogs.IsValid() || dialogs->GetMode() == DialogHandler::None)
    return;
  CEGUI::Window* button =
    UiUtil::FindWindow(dialogs->GetMode() == DialogHandler::Info ? "info_button_ok" : "info_button_no");
  CEGUI::WindowEventArgs args(button);
  button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

/// Ends a running game, leaves the states and removes the savegames, so that the next test
/// starts from none.
void EndGameAndRemoveSavegames();

/// What the program's tests share and may change, as it stood once the shell was set up: put
/// back before each test, so that the tests pass in any order in one process (a failed test,
/// too, may leave a dialog open, a game running or the mouse over a window).
class ShellState
{
public:
  /// Notes the state the shell was set up in.
  explicit ShellState(ShellHost& host)
    : hostSettings(Values(*host.settings)), modes(host.modes), frameTime(host.frameTime),
      gameSettings(host.game->Host().settings), tickCount(host.game->Host().tickCount),
      wallClock(host.game->Host().wallClock), mouse(GuiEnvironment::Context().getMouseCursor().getPosition())
  {}

  /// The sound categories' volumes from the settings, as the application sets them at its start
  /// (the options' bars change them as they move).
  static void SetVolumes(ShellHost& host)
  {
    auto volume = [&host](const char* key) { return host.settings->GetFloat("audio", key, 1.0f); };
    F::Audio::AudioDevice* audio = F::Audio::AudioDevice::Instance();
    audio->SetCategoryVolume("Global", volume("volume_master"));
    audio->SetCategoryVolume("Music", volume("volume_music"));
    audio->SetCategoryVolume("Effects", volume("volume_effects"));
  }

  /// Closes the dialog without an answer, ends the game, and puts back the host's settings and
  /// flags, the headless game's clock and settings, the sound volumes, the GUI's mouse, input
  /// capture and tooltip, and the map's clock.
  void Restore(ShellHost& host) const
  {
    if (host.dialogs.IsValid())
      host.dialogs->Close();
    EndGameAndRemoveSavegames();
    host.requested.Clear();
    host.settings->Clear();
    for (const Value& value : hostSettings)
      host.settings->SetValue(value.section, value.key, value.value);
    host.modes = modes;
    host.frameTime = frameTime;
    host.consoleOpen = false;
    host.writeSucceeds = true;
    host.settingsWrites = 0;
    Headless::HeadlessHost& game = host.game->Host();
    game.settings = gameSettings;
    game.tickCount = tickCount;
    game.wallClock = wallClock;
    game.scripts.clear();
    game.panelAlerts.clear();
    game.screenSwitches.clear();
    SetVolumes(host);
    MusicManager::Instance()->Stop();
    MapWindow::SetTimeSource(nullptr);
    CEGUI::GUIContext& context = GuiEnvironment::Context();
    if (CEGUI::Window* capture = context.getInputCaptureWindow())
      capture->releaseInput();
    context.setDefaultTooltipType("");
    context.injectMousePosition(mouse.d_x, mouse.d_y);
  }

private:
  struct Value
  {
    F::String section;
    F::String key;
    F::String value;
  };
  static std::vector<Value> Values(const F::App::Settings& settings)
  {
    std::vector<Value> values;
    for (const F::String& section : settings.GetSectionNames())
      for (const F::String& key : settings.GetKeys(section))
        values.push_back(Value{section, key, settings.GetValue(section, key, F::String())});
    return values;
  }

  std::vector<Value> hostSettings;
  F::Array<StateHost::Resolution> modes;
  F::TimeSpan frameTime;
  std::map<std::string, bool> gameSettings;
  uint32_t tickCount;
  F::DateTime wallClock;
  CEGUI::Vector2f mouse;
};

/// Set up once per program with the states the program registers; before each test it puts back
/// the state it was set up in.
class GameShell : public ::testing::Environment
{
public:
  using StateMaker = std::function<void(ShellHost&)>;
  explicit GameShell(StateMaker makeStates) : makeStates(std::move(makeStates)) {}

  static ShellHost& Host() { return *host; }
  static TempFolder& Folder() { return *folder; }

  void SetUp() override
  {
    Headless::Options options;
    options.createManager = false;
    game = std::make_unique<Headless::HeadlessGame>(options);
    // The tests that want the tutorial's pages turn them on again.
    game->Host().settings["game/disable_tutorial"] = true;
    gui.SetUp();
    // As the application gives its IO device a pool, for the pictures that load in the background.
    pool = new F::Threading::ThreadPool;
    F::Io::IoDevice::Instance()->SetThreadPool(pool);
    folder = std::make_unique<TempFolder>();
    std::filesystem::create_directories(*folder / "Savegames");
    resources = F::Resource::ResourceManager::Create();
    resources->Open();
    resources->RegisterResourceType(AnimationResource::RTTI, "anim");
    resources->RegisterResourceType(ImagesetResource::RTTI, "imageset");
    resources->RegisterResourceType(LayoutResource::RTTI, "layout");
    resources->RegisterResourceType(SoundBankResource::RTTI, "sound");
    audio = F::Audio::AudioDevice::Create();
    audio->SetGlobalSettingsUri(F::Io::URI(F::String::FromUtf8(TRAMIX_BUILT_DATA) + "audio/tramix5.xgs"));
    audio->SetOutput(F::Audio::AudioEngine::Output::Loopback);
    audio->Open();
    music = std::make_unique<MusicManager>();
    TramixDb::SetDataFolder(F::String::FromUtf8(TRAMIX_BUILT_DATA));
    savegames = SavegameManager::Create();
    savegames->SetSavegameDir(F::String::FromUtf8((*folder / "Savegames/").c_str()));
    savegames->Open();
    host = std::make_unique<ShellHost>();
    host->game = game.get();
    host->settings->SetInt("game", "autosave_interval", 10);
    makeStates(*host);
    for (const F::Ptr<F::Resource::ResourceHandle>& resource : host->GetPendingResources())
      if (!resource->IsLoaded())
        resource->Load();
    host->OnResourcesLoaded();
    ShellState::SetVolumes(*host);
    state = std::make_unique<ShellState>(*host);
    // The test program owns the listener; appended once, should the shell be set up again.
    if (!listening)
    {
      ::testing::UnitTest::GetInstance()->listeners().Append(new Restorer);
      listening = true;
    }
  }

  void TearDown() override
  {
    state.reset();
    if (host->current.IsValid())
      host->Switch(F::String());
    for (auto it = host->states.begin(); it != host->states.end(); ++it)
      it.Value()->OnDetach();
    host->states.Clear();
    host->dialogs.Clear();
    host.reset();
    savegames->Close();
    savegames.Clear();
    music.reset();
    resources->Close();
    resources.Clear();
    audio->Close();
    audio.Clear();
    folder.reset();
    F::Io::IoDevice::Instance()->SetThreadPool(F::Ptr<F::Threading::ThreadPool>());
    pool->Shutdown();
    pool.Clear();
    gui.TearDown();
    game.reset();
  }

private:
  /// Runs before each test, ahead of its fixture.
  class Restorer : public ::testing::EmptyTestEventListener
  {
    void OnTestStart(const ::testing::TestInfo&) override
    {
      if (state)
        state->Restore(*host);
    }
  };

  StateMaker makeStates;
  GuiEnvironment gui{false};
  std::unique_ptr<Headless::HeadlessGame> game;
  F::Ptr<F::Resource::ResourceManager> resources;
  F::Ptr<F::Audio::AudioDevice> audio;
  F::Ptr<F::Threading::ThreadPool> pool;
  std::unique_ptr<MusicManager> music;
  F::Ptr<SavegameManager> savegames;
  static inline std::unique_ptr<ShellHost> host;
  static inline std::unique_ptr<TempFolder> folder;
  static inline std::unique_ptr<ShellState> state;
  static inline bool listening = false;
};

inline void EndGameAndRemoveSavegames()
{
  ShellHost& host = GameShell::Host();
  if (GameState::IsGameRunning())
    host.State<GameState>("Game")->EndGame();
  host.Switch(F::String());
  for (const auto& entry : std::filesystem::directory_iterator(GameShell::Folder() / "Savegames"))
    std::filesystem::remove(entry.path());
  SavegameManager::Instance()->Refresh();
}
} // namespace TestSupport
