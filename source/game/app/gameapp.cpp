/*
 * Runs the game on top of the GUI application base. OnOpen opens the settings, the encrypting
 * database layer, localization, audio volumes, resource types, GUI look and savegames; OnClose and
 * the destructor take them down. Play is driven by named state handlers kept in a map:
 * RegisterStates adds and attaches them, OnUpdate takes the next name from the current one each
 * frame, and SwitchState leaves the old state and enters the new one. OnEvent routes input to the
 * shortcuts, the debug shell, the current state and finally the GUI. The rest answers the states'
 * host interface.
 */
#include "game/app/gameapp.h"

#include "framework/core/debug.h"
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "framework/resource/resourcemanager.h"
#include "framework/time/datetime.h"
#include "game/app/util.h"
#include "game/db/tramixdb.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/gamemanager.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/panelmenuhandler.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"
#include "game/localization/loca.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "game/res/soundbankresource.h"
#include "game/savegame/savegamemanager.h"
#include "game/screens/screenregistry.h"
#include "game/sound/musicmanager.h"
#include "game/states/gamestate.h"
#include "game/states/loadingstate.h"
#include "game/states/menu/loadsavestate.h"
#include "game/states/menu/mainmenustate.h"
#include "game/states/menu/newgamestate.h"
#include "game/states/menu/optionsmenustate.h"
#include "game/states/splashstate.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>

#include <chrono>

// Registers this object with F::Singleton, through which GameApp::Instance reaches it, as the
// dialog shortcuts do.
GameApp::GameApp() { F::Singleton<GameApp>::Register(this); }

// The factory is cleared before the file layer because it holds that layer only as a raw pointer.
GameApp::~GameApp()
{
  F::Singleton<GameApp>::Unregister();
  this->dialogHandler.Clear();
  this->states.Clear();
  this->savegameManager.Clear();
  this->loca.reset();
  this->dbFactory.Clear();
  this->cryptVfs.reset();
}

const F::Ptr<DialogHandler>& GameApp::GetDialogHandler() const { return this->dialogHandler; }

// && stops at the first failure, so if the base profile cannot be made, neither the Config nor the
// Savegames folder is tried.
bool GameApp::CreateProfileDirectories(const F::String& folder)
{
  return CeguiApp::CreateProfileDirectories(folder) && this->MakeProfileFolder(folder + "Config/") &&
         this->MakeProfileFolder(folder + "Savegames/");
}

F::Ptr<F::App::Settings> GameApp::LoadSettings(const F::Io::URI& uri)
{
  // A settings file that exists but cannot be read is left as it is for this run: nothing the
  // player had is lost.
  if (F::Io::IoDevice::Instance()->FileExists(uri))
  {
    F::Ptr<F::App::Settings> settings = CeguiApp::LoadSettings(uri);
    if (settings.IsValid())
      return settings;
    F::Warning("The settings file '%s' cannot be read: the game starts with the default settings and leaves the "
               "file as it is.",
               uri.LocalPath().AsCharPtr());
    this->KeepSettingsFile();
  }
  // Whether or not a file existed, the defaults come from the template at
  // data/profile/Config/settings.ini; if even that cannot be read, empty settings from
  // Settings::Create let the game start.
  F::Ptr<F::App::Settings> settings = CeguiApp::LoadSettings(F::Io::URI("data/profile/Config/settings.ini"));
  if (settings.IsValid())
    return settings;
  F::Warning("Settings template could not be read!");
  return F::App::Settings::Create();
}

// Replaces whatever names the array held with the four archives, in this order. The unmasked
// password is written only when a non-null pointer is passed.
void GameApp::GetArchives(F::Array<F::String>& names, F::String* password)
{
  names.Clear();
  for (const char* name : {"audio.fca", "map.fca", "ui.fca", "base.fca"})
    names.Append(name);
  if (password != nullptr)
    *password = UnmaskKey(GameKeys::MaskedArchivePassword, GameKeys::KeyMask);
}

bool GameApp::OnOpen()
{
  // The program stays in the "C" locale, whose '.' the settings and the GUI library's files rely
  // on; the window's key events are read with a UTF-8 character type (see
  // CeguiApp::OnProcessInput).
  this->SetName("Der Tramix 5");
  this->SetSettingsFile(F::String("Config/") + "settings.ini");
  if (!CeguiApp::OnOpen())
    return false;
  // The window's icon, drawn by the data build.
  this->SetWindowIcon(this->GetDataFolder() + "gui/imagesets/TramixIcon.png");
  // The databases open through the encrypting file layer with the game's key.
  F_ASSERT(!F::Db::DbFactory::HasInstance());
  this->dbFactory = F::Db::DbFactory::Create();
  const F::String key = UnmaskKey(GameKeys::MaskedDatabaseKey, GameKeys::KeyMask);
  // The layer, registered under the name "fcfs", is owned by cryptVfs while the factory keeps only
  // its pointer, so it must outlive the factory.
  this->cryptVfs = std::make_unique<F::Db::SQLiteCryptVfs>("fcfs", key.AsCharPtr(), key.Length());
  this->dbFactory->SetDefaultVfs(this->cryptVfs.get());
  // The localization is made for the language "de" from the data folder; ShowYesNoDialog reads its
  // button captions from it.
  this->loca = std::make_unique<Loca>("de", this->GetDataFolder());
  UiUtil::RegisterWidgets();
  // The screens' map windows draw with the engine and read the map's files from the data folder.
  MapWindow::SetEngine(this->GetDevice(), this->GetDataFolder());
  // Before "init", so that scripts may use every command.
  if (DebugShell::HasInstance())
    TramixCommands::RegisterConsoleCommands(*DebugShell::Instance(), this->GetSettings());
  this->RunScript("init");
  // The sound categories' volumes, within 0 to 1 since the settings were read.
  auto volume = [this](const char* key) { return this->GetSettings().GetFloat("audio", key, 1.0f); };
  F::Audio::AudioDevice* audio = F::Audio::AudioDevice::Instance();
  audio->SetCategoryVolume("Global", volume("volume_master"));
  audio->SetCategoryVolume("Music", volume("volume_music"));
  audio->SetCategoryVolume("Effects", volume("volume_effects"));
  this->musicManager = std::make_unique<MusicManager>();
  // The GUI resource types, by the extension of their files.
  F::Resource::ResourceManager* resources = F::Resource::ResourceManager::Instance();
  resources->RegisterResourceType(AnimationResource::RTTI, "anim");
  resources->RegisterResourceType(ImagesetResource::RTTI, "imageset");
  resources->RegisterResourceType(LayoutResource::RTTI, "layout");
  resources->RegisterResourceType(SoundBankResource::RTTI, "sound");
  // The skin, the fonts and the pointer and tooltip of our look.
  CEGUI::SchemeManager::getSingleton().createFromFile((UiUtil::LookPrefix + ".scheme").AsCeguiString(), "");
  UiUtil::LoadFontDefinitions(F::Io::URI(this->GetDataFolder() + "gui/fonts/fonts.xml"));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont(UiUtil::DefaultFont.AsCeguiString());
  context.getMouseCursor().setDefaultImage((UiUtil::LookPrefix + "/MouseArrow").AsCeguiString());
  context.setDefaultTooltipType((UiUtil::LookPrefix + "/Tooltip").AsCeguiString());
  // The savegames' listing checks each savegame against the constant database, before any game runs.
  TramixDb::SetDataFolder(this->GetDataFolder());
  // The savegame directory must be set before Open, and the assertion expects Open to succeed.
  this->savegameManager = SavegameManager::Create();
  this->savegameManager->SetSavegameDir(this->GetProfile() + "Savegames/");
  this->savegameManager->Open();
  F_ASSERT(this->savegameManager->IsOpen());
  this->RegisterStates();
  return true;
}

void GameApp::OnClose()
{
  // The shutdown script runs first, while every service it might use is still open.
  this->RunScript("shutdown");
  this->dialogHandler.Clear();
  // The GUI system may already be gone, so the root window is only unset while it exists.
  if (CEGUI::System::getSingletonPtr() != nullptr)
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(nullptr);
  this->UnregisterStates();
  this->musicManager.reset();
  // The manager is not valid when OnOpen stopped before creating it.
  if (this->savegameManager.IsValid())
  {
    this->savegameManager->Close();
    this->savegameManager.Clear();
  }
  this->loca.reset();
  this->dbFactory.Clear();
  this->cryptVfs.reset();
  CEGUI::VideoWindow::JoinRetiredThread();
  CeguiApp::OnClose();
}

// ScreenRegistry::Link runs after the loading state is added and before the game state is created.
// The first state requested is Splash, or Loading with [game] skipsplash on; if the requested name
// has no state, Loading is requested instead.
void GameApp::RegisterStates()
{
  this->AddState(F::Ptr<StateHandler>(new SplashState));
  this->AddState(F::Ptr<StateHandler>(new LoadingState));
  ScreenRegistry::Link();
  this->AddState(F::Ptr<StateHandler>(new GameState));
  this->AddState(F::Ptr<StateHandler>(new MainMenuState));
  this->AddState(F::Ptr<StateHandler>(new NewGameState));
  this->AddState(F::Ptr<StateHandler>(new LoadSaveState));
  this->AddState(F::Ptr<StateHandler>(new OptionsMenuState));
  this->RequestState(this->GetSettings().GetBool("game", "skipsplash", false) ? "Loading" : "Splash");
  if (!this->GetState(this->requestedState).IsValid())
    this->RequestState("Loading");
}

void GameApp::UnregisterStates()
{
  // With all three names cleared, neither OnUpdate nor SwitchState finds a state to use while the
  // states detach.
  this->requestedState.Clear();
  this->currentState.Clear();
  this->nextState.Clear();
  for (auto it = this->states.begin(); it != this->states.end(); ++it)
    it.Value()->OnDetach();
  this->states.Clear();
}

// The state is stored under its name, and OnAttach runs once it is in the map.
void GameApp::AddState(const F::Ptr<StateHandler>& handler)
{
  F_ASSERT(handler.IsValid());
  F_ASSERT(handler->Name().IsValid());
  this->states.Set(F::UniqString(handler->Name().AsCharPtr()), handler);
  handler->OnAttach();
}

F::Ptr<StateHandler> GameApp::GetState(const F::String& name) const
{
  // A name with no state gives an invalid pointer.
  return this->states.ValueOrDefault(F::UniqString(name.AsCharPtr()), F::Ptr<StateHandler>());
}

void GameApp::SetNextState(const F::String& name)
{
  this->nextState = name;
  this->SwitchState();
}

// Leaves the current state with the name it goes to, then enters the next with the name it came
// from. An empty name leaves no state current; "Exit" is not a state but asks the application to
// quit; a name with no state becomes current and nothing is entered.
void GameApp::SwitchState()
{
  if (this->currentState.IsValid())
  {
    F::Ptr<StateHandler> current = this->GetState(this->currentState);
    F_ASSERT(current.IsValid());
    current->OnLeave(this->nextState);
  }
  // Copied before currentState is overwritten, as OnEnter needs it.
  const F::String previous = this->currentState;
  this->currentState = this->nextState;
  if (this->currentState.IsEmpty())
    return;
  if (this->currentState == "Exit")
  {
    this->SetQuitRequested();
    return;
  }
  F::Ptr<StateHandler> next = this->GetState(this->currentState);
  if (next.IsValid())
  {
    F::Printf("State '%s' entered.\n", this->currentState.AsCharPtr());
    next->OnEnter(previous);
  }
}

// Each frame the current state runs and names the state it wants next; a request made through
// RequestState overrides that.
void GameApp::OnUpdate()
{
  CeguiApp::OnUpdate();
  F::String next;
  if (this->currentState.IsValid())
  {
    F::Ptr<StateHandler> current = this->GetState(this->currentState);
    F_ASSERT(current.IsValid());
    next = current->OnFrame();
  }
  // A quit requested anywhere becomes a switch to "Exit", which SwitchState turns into a quit
  // request after the current state has been left.
  if (this->IsQuitRequested())
    this->requestedState = "Exit";
  if (this->requestedState.IsValid())
  {
    next = this->requestedState;
    this->requestedState.Clear();
  }
  // Only a valid name that differs from the current one switches, so a state that returns its own
  // name or an empty string stays current.
  if (next.IsValid() && next != this->currentState)
    this->SetNextState(next);
}

// The resources are ordered by type first (imagesets, animations, layouts, then sound banks) and
// within a type by the states' order in the map; a resource that two states list appears twice.
F::Array<F::Ptr<F::Resource::ResourceHandle>> GameApp::GetPendingResources() const
{
  const F::Rtti* const order[] = {&ImagesetResource::RTTI, &AnimationResource::RTTI, &LayoutResource::RTTI,
                                  &SoundBankResource::RTTI};
  F::Array<F::Ptr<F::Resource::ResourceHandle>> pending;
  for (const F::Rtti* rtti : order)
    for (auto it = this->states.begin(); it != this->states.end(); ++it)
      for (const F::Ptr<F::Resource::ResourceHandle>& resource : it.Value()->Resources())
        if (resource->GetRtti() == rtti)
          pending.Append(resource);
  return pending;
}

void GameApp::OnResourcesLoaded()
{
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  CEGUI::Window* root = UiUtil::FindWindow("root");
  // The root window is set only when it changed.
  if (context.getRootWindow() != root)
    context.setRootWindow(root);
  GameState::AttachScreenLayouts();
  this->GetUiScaler()->Rescale(root);
  UiUtil::ResolveStringIds();
  // The dialog handler is created and attached to "dialog_root" only the first time, so a later
  // call keeps the one already made.
  if (!this->dialogHandler.IsValid())
  {
    this->dialogHandler = DialogHandler::Create();
    this->dialogHandler->Attach(UiUtil::FindWindow("dialog_root"));
  }
}

// If base.png exists, base-2.png, base-3.png and so on are tried until a name is free.
F::String GameApp::ScreenshotFile(const F::String& folder, const F::String& timestamp)
{
  const F::String base = folder + "screenshot" + timestamp;
  F::String file = base + ".png";
  // Two screenshots of one second must not overwrite each other.
  for (int n = 2; F::Io::IoDevice::Instance()->FileExists(file); ++n)
    file = base + F::String::FromFormat("-%d", n) + ".png";
  return file;
}

void GameApp::TakeScreenshot()
{
  F::Io::IoDevice* io = F::Io::IoDevice::Instance();
  const F::String folder = this->GetProfile() + "Screenshots/";
  // When the folder is missing and cannot be made, no screenshot is requested and nothing is
  // reported.
  if (!io->DirectoryExists(folder) && !io->CreateDirectory(folder))
    return;
  // The timestamp runs from year to second, so names sort by time and only shots taken within one
  // second share a base.
  this->RequestScreenshot(ScreenshotFile(folder, F::DateTime::Now().ToString("%Y%m%d%H%M%S")));
}

bool GameApp::OnEvent(const irr::SEvent& event)
{
  // Engine log text goes to the application's log, is consumed, and asks for no frame.
  if (event.EventType == irr::EET_LOG_TEXT_EVENT)
  {
    this->LogEvent(event.LogEvent.Text, event.LogEvent.Level);
    return true;
  }
  // Input shows: the pointer moves, a key opens the shell, a state takes it.
  this->WantFrame();
  if (event.EventType == irr::EET_KEY_INPUT_EVENT)
  {
    // Both press and release of the shell key are consumed, so neither reaches the shell or the
    // GUI; only the press toggles, and only when a shell exists.
    if (event.KeyInput.Char == 0x60 || event.KeyInput.Key == irr::KEY_OEM_5)
    {
      if (event.KeyInput.PressedDown && DebugShell::HasInstance())
        this->ToggleDebugShell();
      return true;
    }
    // X11 reports PrintScreen as KEY_PRINT. One picture per press.
    if (event.KeyInput.Key == irr::KEY_SNAPSHOT || event.KeyInput.Key == irr::KEY_PRINT)
    {
      if (event.KeyInput.PressedDown)
        this->TakeScreenshot();
      return true;
    }
  }
  // The shell sees every other event first when it exists; the state gets input only when no
  // dialog is open (no handler yet, or its mode None); whatever is left goes to the GUI.
  if (DebugShell::HasInstance() && DebugShell::Instance()->HandleInput(event))
    return true;
  if (this->currentState.IsValid() && (!this->dialogHandler.IsValid() || this->dialogHandler->GetMode() == DialogHandler::None))
  {
    F::Ptr<StateHandler> current = this->GetState(this->currentState);
    if (current.IsValid() && current->OnInput(event))
      return true;
  }
  return this->InjectEvent(event);
}

void GameApp::ToggleDebugShell()
{
  DebugShell* shell = DebugShell::Instance();
  // shellPausedGame records whether opening the shell paused a running game. Example: a game
  // running at any speed is paused on opening, so the flag is true and closing resumes it; a game
  // already paused leaves the flag false, so closing leaves it paused.
  const bool open = !shell->IsVisible();
  // A game paused by the shell runs on when it closes; one the player paused stays paused.
  if (Game::Manager::HasInstance())
  {
    Game::Manager* manager = Game::Manager::Instance();
    if (open)
    {
      this->shellPausedGame = manager->GetSpeed() != Game::Manager::SpeedPaused;
      if (this->shellPausedGame)
        manager->Pause();
    }
    else if (this->shellPausedGame)
      manager->Resume();
  }
  shell->SetVisible(open);
  CEGUI::GUIContext& gui = CEGUI::System::getSingleton().getDefaultGUIContext();
  // Marked dirty so the GUI is drawn again now that the shell is shown or hidden.
  gui.markAsDirty();
  // The blocker keeps the GUI from taking input while the shell is open.
  if (UiUtil::WindowExists("null"))
  {
    CEGUI::Window* blocker = UiUtil::FindWindow("null");
    blocker->setVisible(open);
    gui.setModalWindow(open ? blocker : nullptr);
  }
}

void GameApp::OnRender()
{
  // With quit requested, the root window is unset before the base class draws, so the last frame
  // draws no windows of the game.
  if (this->IsQuitRequested() && CEGUI::System::getSingletonPtr() != nullptr)
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(nullptr);
  CeguiApp::OnRender();
}

GameState* GameApp::GetGameState() const
{
  F::Ptr<StateHandler> state = this->GetState(GameState::Name);
  // The static_cast relies on the state named GameState::Name being the GameState added in
  // RegisterStates.
  return state.IsValid() ? static_cast<GameState*>(state.Get()) : nullptr;
}

bool GameApp::SwitchToScreen(int group, int subScreen, int argument)
{
  GameState* game = this->GetGameState();
  // False when there is no game state or when it refuses the switch; an empty reference goes as
  // the extra argument.
  return game != nullptr && game->SwitchToScreen(group, subScreen, argument, F::Ptr<F::RefCounted>());
}

void GameApp::ShowPanelAlert(int item)
{
  GameState* game = this->GetGameState();
  if (game != nullptr && game->GetPanelMenu().IsValid())
    game->GetPanelMenu()->ShowAlert(item, true);
}

bool GameApp::WriteSettings() { return this->SaveSettings(); }

F::String GameApp::ProductVersion() const { return GetProductVersion(); }

bool GameApp::IsConsoleOpen() const { return DebugShell::HasInstance() && DebugShell::Instance()->IsVisible(); }

uint32_t GameApp::TickCount() const
{
  // Milliseconds of the monotonic clock cut to 32 bits, so the value wraps about every 49.7 days;
  // differences taken in uint32_t stay right across the wrap.
  return static_cast<uint32_t>(
    std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

F::DateTime GameApp::WallClock() const { return F::DateTime::Now(); }

bool GameApp::GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const
{
  // GetSettings is not const, hence the const_cast.
  return const_cast<GameApp*>(this)->GetSettings().GetBool(section, key, defaultValue);
}

void GameApp::AddDebugStat(const F::String& name, const F::String& format, bool left)
{
  // Without a debug shell the stats are dropped.
  if (DebugShell::HasInstance())
    DebugShell::Instance()->AddStat(name, format, left);
}

void GameApp::SetDebugStat(const F::String& name, const F::Variant& value)
{
  if (DebugShell::HasInstance())
    DebugShell::Instance()->SetStat(name, value);
}

void GameApp::RemoveDebugStat(const F::String& name)
{
  if (DebugShell::HasInstance())
    DebugShell::Instance()->RemoveStat(name);
}

F::Array<StateHost::Resolution> GameApp::DisplayModes() const
{
  // Each display mode becomes the host interface's Resolution, in the order GetDisplayModes gives.
  F::Array<Resolution> modes;
  for (const DisplayMode& mode : GetDisplayModes())
    modes.Append(Resolution{mode.width, mode.height});
  return modes;
}

StateHost::Resolution GameApp::GetDisplaySize() const
{
  const DisplayMode size = this->ReadDisplaySize();
  return Resolution{size.width, size.height};
}

void GameApp::SetDisplaySize(Resolution size) { this->WriteDisplaySize(DisplayMode{size.width, size.height}); }
