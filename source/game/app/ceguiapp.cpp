/*
 * Runs the game's application over the engine device and the GUI library. OnOpen makes the whole
 * setup in a fixed order: instance guard, profile folder and lock, settings, log, archives, engine
 * device, GUI, debug shell, audio and resources. Each frame, OnProcessInput pumps the window
 * events and time pulses, and RenderFrame draws only when FrameNeeded sees a change. When the
 * presenter is open, only the damaged rectangles are redrawn and shown. Engine events come in
 * through OnEvent, which sends log text to the console and all other events to the GUI. OnClose
 * takes everything down again in an order that keeps the GUI library's renderer and logger alive
 * as long as it uses them.
 */
#include "game/app/ceguiapp.h"

#include "framework/core/debug.h"
#include "framework/core/factory.h"
#include "framework/core/system.h"
#include "framework/core/systeminfo.h"
#include "framework/io/console.h"
#include "framework/io/iodevice.h"
#include "framework/io/logfileconsolehandler.h"
#include "framework/io/path.h"
#include "framework/io/textreader.h"
#include "framework/io/zip/zipfilesystem.h"
#include "framework/time/datetime.h"
#include "game/app/ceguilogger.h"
#include "game/app/irrfilesystem.h"
#include "game/app/settingslimits.h"
#include "game/debug/debugconsolehandler.h"
#include "game/debug/debugshell.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <GL/gl.h>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

namespace
{
// The program's start, for the log line of the first drawn frame.
const auto programStart = std::chrono::steady_clock::now();

const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The GUI library ends the start with an exception when a file it needs cannot be read; when an
// archive was damaged, the player learns which one and what to do.
F::String DamageNote()
{
  // Without an I/O device there are no mounted archives to name; the empty string makes the error
  // line end with no note.
  if (!F::Io::IoDevice::HasInstance())
    return F::String();
  const F::Ptr<F::Io::ZipFileSystem> zips = F::Io::ZipFileSystem::Of(*F::Io::IoDevice::Instance());
  const F::String damage = zips.IsValid() ? zips->DescribeUnreadableEntry() : F::String();
  // An empty description is passed on unchanged. Otherwise a leading space separates the note from
  // "Caught an exception." in the error line.
  return damage.IsEmpty() ? damage : F::String(" ") + damage + " Install the game again.";
}

} // namespace

// Key of the single-instance guard. The window class below is also the name by which a second
// start finds this game's window and raises it.
const char* const CeguiApp::InstanceId = "9B17F8C4-EF83-46AB-8F2B-8402373AA9FE";
const char* const CeguiApp::WindowClass = "F::MainWindow";

// The app registers itself as the CeguiApp singleton, and the draw action given to renderSync is
// bound to this app.
CeguiApp::CeguiApp() : guard(InstanceId), drawAction(this), renderSync(&drawAction) { F::Singleton<CeguiApp>::Register(this); }

CeguiApp::~CeguiApp()
{
  // By destruction time only one thread may remain in renderSync. The owned pointers are released
  // after the singleton is unregistered.
  F_ASSERT(this->renderSync.GetNumThreads() == 1);
  F::Singleton<CeguiApp>::Unregister();
  this->renderTargets.Clear();
  this->resourceManager.Clear();
  this->audioDevice.Clear();
  this->settings.Clear();
  this->profile.Clear();
  this->dataFolder.Clear();
  this->settingsFile.Clear();
}

int CeguiApp::Run()
{
  // The qualified call to Application::Run bypasses this override, so the guarded lambda does not
  // call itself again. The app travels through the untyped argument, and any std::exception thrown
  // out of the run loop becomes exit code 1 after its message and the damage note are printed.
  return Platform::RunGuarded(
    [](void* app) {
      // The GUI library reports broken data files (a damaged archive entry, a bad layout) by
      // throwing: the player sees its message, not a silent abort.
      try
      {
        return static_cast<CeguiApp*>(app)->Application::Run();
      }
      catch (const std::exception& exception)
      {
        F::Printf("%s\n", exception.what());
        F::Error("Caught an exception.%s", DamageNote().AsCharPtr());
        return 1;
      }
    },
    this);
}

void CeguiApp::SetSettingsFile(const F::String& name)
{
  // OpenProfile and SaveSettings build the settings path from this name, so it has to be set
  // before the application opens.
  F_ASSERT(!this->IsOpen());
  this->settingsFile = name;
}

F::App::Settings& CeguiApp::GetSettings()
{
  F_ASSERT(this->settings.IsValid());
  return *this->settings.Get();
}

bool CeguiApp::CreateProfileDirectories(const F::String& folder)
{
  // The folder must end with '/', since "Logs/" is appended directly: ".../My Games/Name/" gives
  // ".../My Games/Name/Logs/". Logs is only tried if the profile folder itself succeeded.
  return this->MakeProfileFolder(folder) && this->MakeProfileFolder(folder + "Logs/");
}

bool CeguiApp::MakeProfileFolder(const F::String& dir)
{
  F::Io::IoDevice* io = F::Io::IoDevice::Instance();
  const bool exists = io->DirectoryExists(dir);
  // An existing folder, or one just made, is only checked for rights (false). When creation fails,
  // the platform is asked again with true; an empty answer becomes "it cannot be created". Either
  // failure leaves its advice in profileProblem for the caller's error line.
  if (exists || io->CreateDirectory(dir))
  {
    // Only rights are asked for here: a full disk leaves the game playable up to the next save,
    // which says so itself.
    const std::string problem = Platform::FolderProblem(dir.AsCharPtr(), false);
    if (problem.empty())
      return true;
    this->profileProblem = ProfileAdvice(dir, problem.c_str());
    return false;
  }
  const std::string problem = Platform::FolderProblem(dir.AsCharPtr(), true);
  this->profileProblem = ProfileAdvice(dir, problem.empty() ? "it cannot be created" : problem.c_str());
  return false;
}

F::String CeguiApp::ProfileAdvice(const F::String& path, const char* problem)
{
  return F::String::FromFormat("'%s' cannot be written (%s). Give your user the right to write there, or free space "
                               "on its disk, and start the game again.",
                               path.AsCharPtr(), problem);
}

F::Ptr<F::App::Settings> CeguiApp::LoadSettings(const F::Io::URI& uri) { return F::App::Settings::Load(uri); }

void CeguiApp::ReadSettings()
{
  // Each read clears the keep flag, so a flag set for an earlier file does not block saving this
  // one.
  this->keepSettingsFile = false;
  this->settings = this->LoadSettings(F::Io::URI(this->profile + this->settingsFile));
}

void CeguiApp::KeepSettingsFile() { this->keepSettingsFile = true; }

bool CeguiApp::SaveSettings()
{
  F_ASSERT(this->settings.IsValid());
  const F::Io::URI uri(this->profile + this->settingsFile);
  // After KeepSettingsFile, a save is refused with a warning and returns false, so a file that
  // could not be read is never overwritten by defaults.
  if (this->keepSettingsFile)
  {
    F::Warning("The settings are not saved: '%s' could not be read at start and stays as it is.",
               uri.LocalPath().AsCharPtr());
    return false;
  }
  return F::App::Settings::Save(this->settings, uri);
}

void CeguiApp::GetArchives(F::Array<F::String>& names, F::String* password)
{
  // This implementation gives no archive names and an empty password, so MountArchives then mounts
  // nothing and succeeds.
  names.Clear();
  if (password != nullptr)
    password->Clear();
}

bool CeguiApp::MountArchives()
{
  F::Array<F::String> names;
  F::String password;
  this->GetArchives(names, &password);
  F::Io::IoDevice* io = F::Io::IoDevice::Instance();
  F::Ptr<F::Io::ZipFileSystem> zips = F::Io::ZipFileSystem::Of(*io);
  F_ASSERT(zips.IsValid());
  // Names are relative to dataFolder. The first archive that fails to mount stops the loop and
  // returns false; archives mounted before it stay mounted. The password is set on each archive
  // right after its own mount.
  for (const F::String& name : names)
  {
    const F::Io::URI uri(this->dataFolder + name);
    if (!zips->Mount(uri))
    {
      F::Printf("Cannot mount the archive '%s'.\n", uri.LocalPath().AsCharPtr());
      return false;
    }
    if (password.IsValid())
      zips->FindArchive(uri)->SetPassword(password);
  }
  return true;
}

void CeguiApp::InitResourceGroups() { UiUtil::SetResourceGroupDirectories(this->dataFolder + "gui/"); }

void CeguiApp::InitDefaultResourceGroups() { UiUtil::SetDefaultResourceGroups(); }

void CeguiApp::SetWindowIcon(const F::String& file)
{
  irr::video::IImage* image = this->driver->createImageFromFile(file.AsCharPtr());
  if (image == nullptr)
    return;
  const irr::core::dimension2du size = image->getDimension();
  // Builds a row-major buffer of Width × Height 32-bit colours read pixel by pixel. The image is
  // dropped before the platform call, which only needs the copied pixels. A file that cannot be
  // read leaves the icon unchanged.
  std::vector<uint32_t> pixels(static_cast<size_t>(size.Width) * size.Height);
  for (irr::u32 y = 0; y < size.Height; ++y)
    for (irr::u32 x = 0; x < size.Width; ++x)
      pixels[y * size.Width + x] = image->getPixel(x, y).color;
  image->drop();
  const irr::video::SExposedVideoData& exposed = this->driver->getExposedVideoData();
  Platform::SetWindowIcon(exposed.OpenGLLinux.X11Display, static_cast<unsigned long>(exposed.OpenGLLinux.X11Window),
                          static_cast<int>(size.Width), static_cast<int>(size.Height), pixels.data());
}

DisplayMode CeguiApp::ReadDisplaySize() const
{
  // Zero stands for "not set": ChooseWindowSize treats any size under 800x600, zero included, as
  // no configured size.
  return DisplayMode{this->settings->GetInt("display", "width", 0), this->settings->GetInt("display", "height", 0)};
}

void CeguiApp::WriteDisplaySize(DisplayMode size)
{
  this->settings->SetInt("display", "width", size.width);
  this->settings->SetInt("display", "height", size.height);
}

bool CeguiApp::OnOpen()
{
  // A second instance touches nothing of the first one's profile and ends with exit code 0.
  if (this->guard.AlreadyRunning())
  {
    // Ends the start before the profile, log or settings are touched; returning false with a quit
    // request is what gives the exit code 0 noted above.
    this->ShowRunningInstance();
    this->SetQuitRequested();
    return false;
  }
  // OpenProfile returns false only when another running game holds the profile's lock; its other
  // failures are reported through F::Error.
  if (!this->OpenProfile())
    return false;
  // Opened before the banner so that the banner and the settings dump land in the log file too.
  this->OpenLogFile();
  this->LogBanner();
  // After the banner, whose settings show the file as the player wrote it; before any reader.
  SettingsLimits::Apply(*this->settings);
  this->OpenFrameTimes();
  if (this->settings->GetBool("game", "framecheck", false))
    this->frameCheck = std::make_unique<FrameCheck>();
  // Linux paths keep their forward slashes.
  this->dataFolder = F::Io::Path::Canonicalize(this->settings->GetValue("game", "datapath", "data"), u'/') + "/";
  const irr::ELOG_LEVEL engineLogLevel = EngineLogLevel(this->settings->GetValue("game", "irrlog", ""));
  // Made before the GUI system, so that it becomes the library's logger.
  this->guiLogger = CreateCeguiLogger(this->settings->GetValue("game", "ceguilog", ""));
  // GUI exceptions are not echoed to stderr by the library; Run's handler prints their message
  // once.
  CEGUI::Exception::setStdErrEnabled(false);
  this->SetMaxFps(this->settings->GetInt("game", "fpsmax", 120));
  if (!this->MountArchives())
  {
    F::Error("Failed mounting archives.");
    return false;
  }
  // The default is fullscreen. ChooseWindowSize may clear the flag through its reference when the
  // display lists no modes.
  bool fullscreen = this->settings->GetBool("display", "fullscreen", true);
  const DisplayMode size = this->ChooseWindowSize(fullscreen);
  if (!this->CreateDevice(size, fullscreen, this->settings->GetBool("display", "vsync", false), engineLogLevel))
    return false;
  // StartGui sets driver, sceneManager and screenSize, which the UI scaler and the debug shell
  // right after it read.
  this->StartGui();
  this->uiScaler = std::make_unique<UiScaler>(static_cast<int>(this->screenSize.Width),
                                              static_cast<int>(this->screenSize.Height));
  if (this->settings->GetBool("console", "enabled", false))
    this->CreateDebugShell();
  const F::String& name = this->GetName();
  // Each code point of the name becomes one wchar_t of the window caption.
  const std::wstring caption(name.CodePoints(), name.CodePoints() + name.Length());
  this->device->setWindowCaption(caption.c_str());
  // Without a sound device the game runs silent.
  this->audioDevice = F::Audio::AudioDevice::Create();
  // The data folder here is the one taken from the settings in OnOpen, not the "data/" default of
  // OpenProfile.
  this->audioDevice->SetGlobalSettingsUri(F::Io::URI(this->dataFolder + "audio/tramix5.xgs"));
  this->audioDevice->Open();
  F_ASSERT(this->audioDevice->IsOpen());
  this->resourceManager = F::Resource::ResourceManager::Create();
  this->resourceManager->Open();
  F_ASSERT(this->resourceManager->IsOpen());
  F_ASSERT(UiUtil::GetColormap() != nullptr);
  return true;
}

bool CeguiApp::OpenProfile()
{
  F::Io::IoDevice* io = F::Io::IoDevice::Instance();
  // For a game named "Name" the profile is "<documents>/My Games/Name/", with the trailing slash
  // that every later profile path relies on.
  this->profile = io->GetDocumentsDirectory() + "/My Games/" + this->GetName() + "/";
  if (!this->CreateProfileDirectories(this->profile))
    F::Error("Failed creating profile directory. %s", this->profileProblem.AsCharPtr());
  // The profile belongs to one running game, whatever runtime folder the single-instance guard
  // sees: a second one on it ends as quietly as that guard's does.
  const F::String lockFile = this->profile + ".lock";
  // The lock file lies inside the profile, so it only works once the folder above exists.
  this->profileLock = std::make_unique<Platform::FileLock>(lockFile.AsCharPtr());
  if (this->profileLock->HeldElsewhere())
  {
    this->ShowRunningInstance();
    this->SetQuitRequested();
    return false;
  }
  if (!this->profileLock->Held())
    F::Error("Failed creating profile directory. %s",
             ProfileAdvice(lockFile, this->profileLock->Problem().c_str()).AsCharPtr());
  // A default for the time until OnOpen replaces it with the canonicalized "game/datapath"
  // setting.
  this->dataFolder = "data/";
  this->ReadSettings();
  if (!this->settings.IsValid())
    F::Error("Failed reading settings.");
  return true;
}

void CeguiApp::ShowRunningInstance() const
{
  // A start that shows nothing looks like one that failed: the player is led to the game that
  // runs, and a terminal says why no second one opens.
  const bool raised = Platform::RaiseWindowOfClass(WindowClass);
  F::Warning("%s is already running%s.", this->GetName().AsCharPtr(),
             raised ? "; its window is brought to the front" : "");
}

void CeguiApp::OpenLogFile()
{
  // The log file is on unless "game/log" is false. It lives in the Logs folder made by
  // CreateProfileDirectories, under the fixed name game.txt.
  if (!this->settings->GetBool("game", "log", true))
    return;
  F::Ptr<F::Io::LogFileConsoleHandler> log = F::Io::LogFileConsoleHandler::Create();
  log->SetUri(F::Io::URI(this->profile + "Logs/" + "game.txt"));
  F::Io::Console::Instance()->AttachHandler(log);
}

void CeguiApp::OpenFrameTimes()
{
  // Off by default; the frame times go to Logs/frametimes.txt and are written by RenderFrame after
  // each presented frame.
  if (this->settings->GetBool("game", "frametimes", false))
    this->frameTimes.Open(F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(this->profile + "Logs/frametimes.txt")));
}

void CeguiApp::LogBanner() const
{
  const F::System::Info& info = F::System::QueryInfo();
  const Platform::MemoryStatus memory = Platform::GetMemoryStatus();
  F::String os = GetOsDescription();
  F::Printf("+++ Log opened at %s +++\n", F::DateTime::Now().ToString("%Y-%m-%dT%H:%M:%S").AsCharPtr());
  F::Printf("Version: %s\n", GetProductVersion().AsCharPtr());
  F::Printf("Platform: %s / CPU: %s / Cores: %d / Page Size: %d\n", F::System::PlatformName(info.platform).AsCharPtr(),
            F::System::CpuName(info.processor).AsCharPtr(), info.processorCount, info.pageSize);
  // Byte counts are shifted by 20 to give MB: 8589934592 bytes >> 20 = 8192.
  F::Printf("Physical: %d MB / PageFile: %d MB / Virtual: %d MB\n", static_cast<int>(memory.physical >> 20),
            static_cast<int>(memory.pageFile >> 20), static_cast<int>(memory.virtualSpace >> 20));
  F::Printf("OS: %s\n", os.IsEmpty() ? "unknown" : os.AsCharPtr());
  // The settings are printed before SettingsLimits::Apply changes them, so the log shows the file
  // as the player wrote it.
  F::Printf("--- %s ---\n%s--- settings end ---\n", this->settingsFile.AsCharPtr(),
            this->settings->ToString().AsCharPtr());
}

irr::ELOG_LEVEL CeguiApp::EngineLogLevel(const F::String& setting)
{
  // An unknown or empty setting, and "warning" itself, give the warning level.
  if (setting == "info")
    return irr::ELL_INFORMATION;
  if (setting == "error")
    return irr::ELL_ERROR;
  if (setting == "none")
    return irr::ELL_NONE;
  return irr::ELL_WARNING;
}

DisplayMode CeguiApp::ChooseWindowSize(bool& fullscreen)
{
  const F::Array<DisplayMode> modes = GetDisplayModes();
  DisplayMode desktop;
  Platform::DesktopSize(desktop.width, desktop.height);
  // No window larger than the display: the desktop's size, or a larger listed mode that a
  // fullscreen start may switch to.
  DisplayMode largest = desktop;
  if (!modes.IsEmpty())
    largest = DisplayMode{std::max(desktop.width, modes.Back().width), std::max(desktop.height, modes.Back().height)};
  SettingsLimits::FitToDisplay(*this->settings, largest);
  DisplayMode size = this->ReadDisplaySize();
  // Any size under 800x600, 0x0 included, counts as no configured size and is left to the choice
  // below.
  if (size.width < 800 || size.height < 600)
    size = DisplayMode{0, 0};
  // A display without a mode list (a virtual X server) runs in a window of the configured size.
  if (modes.IsEmpty())
  {
    fullscreen = false;
    // With no configured size, the window takes the UI's reference resolution.
    if (size.width == 0)
      size = DisplayMode{UiUtil::RefResolution.width, UiUtil::RefResolution.height};
    return size;
  }
  bool chosen = false;
  size = ChooseDisplayMode(modes, size, this->settings->GetBool("display", "force_size", false), desktop, chosen);
  // A size the chooser had to pick is written back and saved at once. SaveSettings refuses while
  // the file is being kept, which only gives the warning here.
  if (chosen)
  {
    this->WriteDisplaySize(size);
    if (!this->SaveSettings())
      F::Warning("Failed writing settings file.");
  }
  return size;
}

bool CeguiApp::CreateDevice(DisplayMode size, bool fullscreen, bool vsync, irr::ELOG_LEVEL logLevel)
{
  F::Printf("Device creation params:\n");
  F::Printf("\tWindowSize\t\t\t\t: %dx%d\n", size.width, size.height);
  F::Printf("\tFullscreen\t\t\t\t: %s\n", YesNo(fullscreen));
  F::Printf("\tStencilbuffer\t\t\t: %s\n", YesNo(true));
  F::Printf("\tVsync\t\t\t\t\t: %s\n", YesNo(vsync));
  // These values match the parameters printed above. EventReceiver makes OnEvent receive every
  // engine event, log text included.
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_OPENGL;
  params.WindowSize = irr::core::dimension2du(static_cast<irr::u32>(size.width), static_cast<irr::u32>(size.height));
  params.Bits = 32;
  params.Fullscreen = fullscreen;
  params.Stencilbuffer = true;
  params.Vsync = vsync;
  params.AntiAlias = 0;
  params.EventReceiver = this;
  params.LoggingLevel = logLevel;
  this->device = irr::createDeviceEx(params);
  if (this->device == nullptr)
  {
    F::Error("failed creating device!");
    return false;
  }
  const irr::video::SExposedVideoData& exposed = this->device->getVideoDriver()->getExposedVideoData();
  // The class name set here is what ShowRunningInstance in a second start looks for.
  Platform::SetWindowClass(exposed.OpenGLLinux.X11Display, static_cast<unsigned long>(exposed.OpenGLLinux.X11Window),
                           WindowClass);
  // The engine reads the framework's files (data folder and mounted archives) through this.
  irr::io::IFileSystem* engineFiles = this->device->getFileSystem();
  // The archive is given the engine's own file system and added to it, so the engine can read the
  // data folder and mounted archives.
  engineFiles->addFileArchive(new F::IrrFileSystem(engineFiles));
  return true;
}

void CeguiApp::StartGui()
{
  this->driver = this->device->getVideoDriver();
  this->sceneManager = this->device->getSceneManager();
  this->screenSize = this->driver->getScreenSize();
  F::Printf("Renderer Information:\n%s", GetRendererReport(this->driver).AsCharPtr());
  // The GUI draws its own pointer, so the system cursor is hidden.
  this->device->getCursorControl()->setVisible(false);
  this->driver->setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
  this->driver->setTextureCreationFlag(irr::video::ETCF_ALWAYS_16_BIT, false);
  this->driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
  this->driver->setTextureCreationFlag(irr::video::ETCF_OPTIMIZED_FOR_QUALITY, true);
  // The renderer's GUI system has to exist before the presenter and the resource groups are set
  // up. An open presenter switches RenderFrame to partial frames.
  this->renderer = &DamageRenderer::BootstrapSystem(*this->device);
  if (this->presenter.Open())
    F::Printf("Frames are drawn only where they change.\n");
  this->InitResourceGroups();
  this->InitDefaultResourceGroups();
}

void CeguiApp::CreateDebugShell()
{
  // Over the whole display, on the application's frame clock and key decoding.
  this->debugShell = std::make_unique<DebugShell>(
    CEGUI::Rectf(0.0f, 0.0f, static_cast<float>(this->screenSize.Width), static_cast<float>(this->screenSize.Height)),
    this->renderer, this->settings->GetInt("console", "rows", 20), this->settings->GetInt("console", "linebuffer", 40),
    this->settings->GetInt("console", "history", 0), [this] { return this->GetTimer().GetTime(); },
    &CeguiApp::DecodeKeyChar);
  this->debugShell->SetFontName("Mono");
  this->debugShell->AddStat("version", "v%s", true);
  // The version stat is set once here, while the fps stat is updated every frame by
  // OnProcessInput.
  this->debugShell->SetStat("version", F::Variant(ShortVersion(GetProductVersion())));
  this->debugShell->AddStat("fps", "%d FPS", false);
  this->debugShell->SetStatsVisible(this->settings->GetBool("console", "stats", false));
  if (this->settings->GetBool("console", "logging", false))
  {
    // The handler is made through the factory by its class FourCC and then attached to the console
    // next to the log file handler.
    F::Ptr<F::Io::ConsoleHandler> handler(
      static_cast<F::Io::ConsoleHandler*>(F::Factory::Instance()->Create(F::Io::DebugConsoleHandler::RTTI.GetFourCC())));
    F::Io::Console::Instance()->AttachHandler(handler);
  }
}

void CeguiApp::OnClose()
{
  // The frame-check report is printed before frameCheck is released, so it still reaches the log.
  this->frameTimes.Close();
  if (this->frameCheck != nullptr)
    for (const std::string& line : this->frameCheck->Report())
      F::Printf("%s\n", line.c_str());
  this->frameCheck.reset();
  this->renderTargets.Clear();
  this->debugShell.reset();
  // The resource manager, the audio device, the engine device and the renderer are each checked
  // first, since OnOpen may have stopped before creating them.
  if (this->resourceManager.IsValid())
  {
    this->resourceManager->Close();
    this->resourceManager.Clear();
  }
  if (this->audioDevice.IsValid())
  {
    this->audioDevice->Close();
    this->audioDevice.Clear();
  }
  this->uiScaler.reset();
  // The device is closed before the GUI system goes, and dropped only after that system is
  // destroyed.
  if (this->device != nullptr)
    this->device->closeDevice();
  if (this->renderer != nullptr)
    CEGUI::IrrlichtRenderer::destroySystem();
  this->renderer = nullptr;
  if (this->device != nullptr)
  {
    // Let the window system see the closed window before the device goes.
    this->device->run();
    this->device->drop();
  }
  this->device = nullptr;
  this->driver = nullptr;
  this->sceneManager = nullptr;
  // The logger is deleted only after the GUI system is destroyed, since the library logs through
  // it until then.
  delete this->guiLogger;
  this->guiLogger = nullptr;
  this->settings.Clear();
  // The profile lock is released last, so a new start can only take the profile once this one has
  // let go of everything in it.
  this->profileLock.reset();
}

void CeguiApp::OnProcessInput()
{
  // The engine turns X11 key events into text by the character type of the locale: with a UTF-8
  // one, umlauts and the euro sign arrive as UTF-8 bytes (decoded by DecodeKeyChar). Only while
  // events are read, since the GUI library refuses to parse its files in any locale but "C".
  const bool utf8 = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  // A false result means the window was closed and the device stopped; the quit request follows
  // below.
  this->deviceRunning = this->device->run();
  if (utf8)
    std::setlocale(LC_CTYPE, "C");
  if (this->deviceRunning)
  {
    // Frame time ticks are counted in 100 ns steps: 166667 ticks give 0.0166667 s, and the fps
    // stat (int)(1 / 0.0166667 + 0.5) = 60. A zero frame time shows 0 instead of dividing by zero.
    const double seconds = static_cast<double>(this->GetTimer().GetFrameTime().Ticks()) / 10000000.0;
    CEGUI::System::getSingleton().injectTimePulse(static_cast<float>(seconds));
    CEGUI::System::getSingleton().getDefaultGUIContext().injectTimePulse(static_cast<float>(seconds));
    if (this->debugShell != nullptr)
      this->debugShell->SetStat("fps", F::Variant(seconds > 0.0 ? static_cast<int>(1.0 / seconds + 0.5) : 0));
  }
  else
    this->SetQuitRequested();
}

void CeguiApp::OnUpdate()
{
  if (this->audioDevice.IsValid())
    this->audioDevice->Update();
}

bool CeguiApp::HasGuiSheet() const
{
  // Checks the renderer first, because before StartGui, or after OnClose, there is no GUI system
  // singleton to ask.
  return this->renderer != nullptr && CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow() != nullptr;
}

void CeguiApp::InvalidateSheet()
{
  CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow()->invalidate(true);
}

void CeguiApp::OnRender()
{
  if (this->HasGuiSheet())
  {
    // After a driver reset, the sheet is invalidated, the renderer forgets its recorded frame and
    // the sheet stays hidden for this frame; the next frame shows it again.
    const bool reset = this->driver->checkDriverReset();
    CEGUI::Window* sheet = CEGUI::System::getSingleton().getDefaultGUIContext().getRootWindow();
    if (reset)
    {
      sheet->invalidate(true);
      this->renderer->ForgetFrame();
    }
    sheet->setVisible(!reset);
  }
  this->renderSync.Enter();
}

bool CeguiApp::FrameNeeded() const
{
  // LongestUndrawn bounds how long the picture may go undrawn even when nothing reports a change.
  // Any node in the engine's scene makes every frame needed.
  if (this->frameWanted || std::chrono::steady_clock::now() - this->lastFrameDrawn >= LongestUndrawn)
    return true;
  if (CEGUI::System::getSingleton().getDefaultGUIContext().isDirty())
    return true;
  if (this->debugShell != nullptr && (this->debugShell->IsVisible() || this->debugShell->IsStatsVisible()))
    return true;
  if (!this->sceneManager->getRootSceneNode()->getChildren().empty())
    return true;
  // Each registered render target can ask for a frame on its own.
  for (const IRenderTargetWindow* target : this->renderTargets)
    if (target->WantsFrame())
      return true;
  return false;
}

void CeguiApp::RenderFrame()
{
  // The window is drawn whether or not it has the focus: without a window manager (a virtual
  // X server) it never has it.
  if (!this->deviceRunning)
    return;
  // The software renderers pay for every pixel of every frame; an unchanged picture stays up.
  if (!this->FrameNeeded())
    return;
  // With the presenter open the back buffer is never swapped: it keeps the frame before, and only
  // what changed is cleared and drawn again.
  const bool keepsFrame = this->presenter.IsOpen();
  // Without the presenter, the back and depth buffers are cleared as usual. If beginScene fails,
  // nothing of this frame is recorded and frameWanted stays set, so the next call tries again.
  if (!this->driver->beginScene(!keepsFrame, !keepsFrame, irr::video::SColor(0), irr::video::SExposedVideoData(),
                                nullptr))
    return;
  this->frameWanted = false;
  this->lastFrameDrawn = std::chrono::steady_clock::now();
  ++this->drawnFrames;
  // The damage inputs start empty each frame and are filled only by the targets drawn below.
  this->changedAreas.clear();
  this->opaqueBuffers.clear();
  for (IRenderTargetWindow* target : F::Array<IRenderTargetWindow*>(this->renderTargets))
  {
    target->RenderToTarget();
    target->AddChangedAreas(this->changedAreas);
    if (const CEGUI::GeometryBuffer* opaque = target->OpaqueBuffer())
      this->opaqueBuffers.push_back(opaque);
  }
  // Record runs the GUI drawing and returns its damage region, which both the drawing and the
  // presenting of this frame use.
  const DamageRegion& damage =
    this->renderer->Record([] { CEGUI::System::getSingleton().renderAllGUIContexts(); }, this->changedAreas,
                           this->opaqueBuffers);
  const bool partial = this->DrawGui(damage, keepsFrame);
  // The front buffer of a double-buffered window reads back black on some drivers: the
  // picture is taken from the back buffer before it is shown.
  if (this->screenshotPath.IsValid())
    this->TakeScreenshot();
  this->Present(damage, partial);
  if (this->frameTimes.IsOpen())
    this->frameTimes.Tick(FrameTimes::MonotonicMicroseconds(), FrameTimes::CpuMicroseconds());
  // Logged once per run, measured from programStart, the moment the program began.
  if (!this->firstFrameLogged)
  {
    this->firstFrameLogged = true;
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    F::Printf("First frame drawn %lld ms after start.\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  }
}

bool CeguiApp::DrawGui(const DamageRegion& damage, bool keepsFrame)
{
  const irr::core::dimension2du size = this->driver->getScreenSize();
  // A new size gave the window a new back buffer; the engine's scene is drawn whole.
  const bool partial = keepsFrame && !damage.IsWhole() && size == this->keptSize &&
                       this->sceneManager->getRootSceneNode()->getChildren().empty();
  this->keptSize = size;
  if (!partial)
  {
    this->DrawWhole(keepsFrame);
    return false;
  }
  // Each damaged rectangle is redrawn from the recorded GUI, given the window height.
  for (const PixelRect& rect : damage.Rects())
    this->renderer->Redraw(rect, static_cast<int>(size.Height));
  // Where the frame drawn whole differs, the back buffer now holds it: it is shown whole.
  return this->frameCheck == nullptr || this->CheckFrame(damage);
}

void CeguiApp::DrawWhole(bool keepsFrame)
{
  // The window is cleared by hand only when beginScene did not clear it. The recorded GUI is then
  // replayed over the engine's scene.
  if (keepsFrame)
    DamageRenderer::ClearWindow();
  this->sceneManager->drawAll();
  this->renderer->Replay();
}

bool CeguiApp::CheckFrame(const DamageRegion& damage)
{
  const int width = static_cast<int>(this->keptSize.Width), height = static_cast<int>(this->keptSize.Height);
  // Reads the partially drawn picture, draws the whole frame over it and reads it again. Comparing
  // the two decides whether only the rectangles may be shown; any note from the comparison is
  // printed.
  FrameCheck::ReadWindow(width, height, this->frameCheck->Parts());
  this->DrawWhole(true);
  FrameCheck::ReadWindow(width, height, this->frameCheck->Whole());
  std::string note;
  const bool same = this->frameCheck->Compare(width, height, damage, note);
  if (!note.empty())
    F::Printf("%s\n", note.c_str());
  return same;
}

void CeguiApp::Present(const DamageRegion& damage, bool partial)
{
  if (!this->presenter.IsOpen())
  {
    // Without the presenter, endScene shows the whole frame. If it fails, the sheet is invalidated
    // so that the next frame draws the GUI again in full.
    if (!this->driver->endScene() && this->HasGuiSheet())
      this->InvalidateSheet();
    return;
  }
  const int width = static_cast<int>(this->keptSize.Width), height = static_cast<int>(this->keptSize.Height);
  // Now and then the whole frame, in case the window system lost some of the window's picture.
  const auto now = std::chrono::steady_clock::now();
  // A frame that was not drawn partially, or one where LongestUndrawn has passed since the last
  // whole present, is shown over the whole window.
  if (!partial || now - this->lastWholePresent >= LongestUndrawn)
  {
    this->presenter.Present(PixelRect{0, 0, width, height}, height);
    this->lastWholePresent = now;
    return;
  }
  for (const PixelRect& rect : damage.Rects())
    this->presenter.Present(rect, height);
}

void CeguiApp::RequestScreenshot(const F::String& path)
{
  // WantFrame makes sure a frame is drawn even when nothing changed; RenderFrame takes the shot
  // from its back buffer.
  this->screenshotPath = path;
  this->WantFrame();
}

void CeguiApp::TakeScreenshot()
{
  const F::String path = this->screenshotPath;
  // The request is cleared first, so each request gives at most one attempt, even when it fails.
  this->screenshotPath.Clear();
  const irr::core::dimension2du size = this->driver->getScreenSize();
  irr::video::IImage* image = this->driver->createImage(irr::video::ECF_A8R8G8B8, size);
  if (image == nullptr)
    return;
  std::vector<uint8_t> rows(static_cast<size_t>(size.Width) * size.Height * 4);
  glReadBuffer(GL_BACK);
  // Pack alignment 1 keeps the rows tightly packed at Width × 4 bytes, as `rows` and rowBytes
  // assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(size.Width), static_cast<GLsizei>(size.Height), GL_BGRA,
               GL_UNSIGNED_BYTE, rows.data());
  // OpenGL's rows run bottom-up; the picture is opaque whatever the alpha of the buffer.
  auto* pixels = static_cast<uint8_t*>(image->lock());
  const size_t rowBytes = static_cast<size_t>(size.Width) * 4;
  for (irr::u32 y = 0; y < size.Height; ++y)
  {
    uint8_t* to = pixels + y * image->getPitch();
    // Image row y takes OpenGL row Height − 1 − y: with a height of 600, row 0 comes from row 599.
    // The destination goes by the image's pitch, which can differ from rowBytes.
    std::memcpy(to, rows.data() + (size.Height - 1 - y) * rowBytes, rowBytes);
    // Starting at index 3 and stepping by 4 touches only the alpha byte of each BGRA pixel.
    for (size_t x = 3; x < rowBytes; x += 4)
      to[x] = 0xff;
  }
  image->unlock();
  irr::io::IWriteFile* file = F::IrrFileSystem::OpenWrite(path.AsCharPtr(), false);
  const bool written = file != nullptr && this->driver->writeImageToFile(image, file);
  if (file != nullptr)
    file->drop();
  image->drop();
  if (!written)
    F::Warning("Failed to take screenshot.");
  else
    F::Printf("Screenshot '%s' taken.\n", path.AsCharPtr());
}

void CeguiApp::AddRenderTarget(IRenderTargetWindow* window) { this->renderTargets.Append(window); }

void CeguiApp::RemoveRenderTarget(IRenderTargetWindow* window) { this->renderTargets.Remove(window); }

bool CeguiApp::RunScript(const F::String& name)
{
  // Scripts run only with the debug shell open and "console/run_scripts" set. A script that cannot
  // be opened also returns false; otherwise the result is the shell's.
  if (this->debugShell == nullptr || !this->settings->GetBool("console", "run_scripts", false))
    return false;
  F::Ptr<F::Io::TextReader> reader(new F::Io::TextReader);
  reader->SetStream(F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(this->profile + "Scripts/" + name + ".script")));
  if (!reader->Open())
    return false;
  const F::String text = reader->ReadAll();
  reader->Close();
  return this->debugShell->ExecuteScript(text);
}

F::String CeguiApp::FormatEngineLogLine(const char* text, int level)
{
  // The engine's levels: debug, information, warning, error.
  const char* name = "unknown";
  // Debug and information both show as "info"; any level not listed shows as "unknown".
  if (level == irr::ELL_DEBUG || level == irr::ELL_INFORMATION)
    name = "info";
  else if (level == irr::ELL_WARNING)
    name = "warning";
  else if (level == irr::ELL_ERROR)
    name = "error";
  F::String line("irr[");
  line.Append(name);
  line.Append("] ");
  line.Append(F::String::FromUtf8(text));
  // Trailing whitespace is trimmed and then one newline added: "Loaded x\n" at the warning level
  // gives "irr[warning] Loaded x\n".
  line.TrimRight(" \t\n\r\f\v");
  line.Append("\n");
  return line;
}

void CeguiApp::LogEvent(const char* text, int level) { F::Io::Console::Instance()->Print(FormatEngineLogLine(text, level)); }

wchar_t CeguiApp::DecodeKeyChar(wchar_t packed)
{
  // The packed value carries the UTF-8 bytes of one character, the first byte lowest. ASCII comes
  // back unchanged.
  const uint32_t v = static_cast<uint32_t>(packed);
  if (v < 0x80)
    return packed;
  const uint8_t b[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                        static_cast<uint8_t>(v >> 24)};
  if ((b[0] & 0xE0) == 0xC0 && (b[1] & 0xC0) == 0x80 && b[2] == 0 && b[3] == 0)
    return static_cast<wchar_t>(((b[0] & 0x1F) << 6) | (b[1] & 0x3F));
  // For the euro sign, the bytes E2 82 AC are packed as 0x00AC82E2: 0x2 << 12 | 0x02 << 6 | 0x2C =
  // 0x20AC. For 'ä', C3 A4 is packed as 0xA4C3, and the two-byte case gives 0x03 << 6 | 0x24 =
  // 0xE4.
  if ((b[0] & 0xF0) == 0xE0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80 && b[3] == 0)
    return static_cast<wchar_t>(((b[0] & 0x0F) << 12) | ((b[1] & 0x3F) << 6) | (b[2] & 0x3F));
  if ((b[0] & 0xF8) == 0xF0 && (b[1] & 0xC0) == 0x80 && (b[2] & 0xC0) == 0x80 && (b[3] & 0xC0) == 0x80)
    return static_cast<wchar_t>(((b[0] & 0x07) << 18) | ((b[1] & 0x3F) << 12) | ((b[2] & 0x3F) << 6) | (b[3] & 0x3F));
  // A single Latin-1 byte.
  return packed;
}

bool CeguiApp::InjectEvent(const irr::SEvent& event)
{
  // Before the GUI exists, or after it is gone, events are not consumed.
  if (this->renderer == nullptr)
    return false;
  if (event.EventType == irr::EET_MOUSE_INPUT_EVENT && event.MouseInput.Event != irr::EMIE_MOUSE_MOVED)
    // The GUI's event pusher ignores the position of button events.
    CEGUI::System::getSingleton().getDefaultGUIContext().injectMousePosition(static_cast<float>(event.MouseInput.X),
                                                                            static_cast<float>(event.MouseInput.Y));
  if (event.EventType == irr::EET_KEY_INPUT_EVENT)
  {
    irr::SEvent key = event;
    // A copy is changed, so the engine's event stays as it came; the decoded character is the one
    // the GUI receives.
    key.KeyInput.Char = DecodeKeyChar(event.KeyInput.Char);
    // A key the engine finds no symbol for arrives as the raw key code 8, which is not Backspace.
    if (key.KeyInput.Key == irr::KEY_BACK && key.KeyInput.Char != 8)
      key.KeyInput.Key = irr::EKEY_CODE(0);
    return this->renderer->injectEvent(key);
  }
  return this->renderer->injectEvent(event);
}

bool CeguiApp::OnEvent(const irr::SEvent& event)
{
  if (event.EventType == irr::EET_LOG_TEXT_EVENT)
  {
    // Log text is printed to the console and consumed; it does not ask for a frame.
    this->LogEvent(event.LogEvent.Text, event.LogEvent.Level);
    return true;
  }
  // Every other event asks for a frame, since it may change what the GUI shows.
  this->WantFrame();
  return this->InjectEvent(event);
}
