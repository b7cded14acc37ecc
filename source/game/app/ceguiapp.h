#pragma once
// CeguiApp: the windowed GUI application under the game. It owns the single-instance guard, the
// profile folder, the settings, the log file and banner, the display-mode choice, the engine
// device with its OpenGL driver, the GUI system and its logger, the mounted archives, the
// resource manager and the render barrier, and runs the per-frame hooks and the frame drawing.
#include "framework/app/application.h"
#include "framework/app/settings.h"
#include "framework/audio/audiodevice.h"
#include "framework/core/icallable.h"
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/resource/resourcemanager.h"
#include "framework/threading/barrier.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/app/damagerenderer.h"
#include "game/app/framecheck.h"
#include "game/app/frametimes.h"
#include "game/app/posix/platform.h"
#include "game/app/posix/subbufferpresenter.h"
#include "game/app/util.h"
#include "game/gui/rendertargetwindow.h"
#include "game/gui/uihost.h"

#include <chrono>
#include <irrlicht.h>
#include <memory>

namespace CEGUI
{
class IrrlichtRenderer;
class Logger;
} // namespace CEGUI
class DebugShell;
class UiScaler;

class CeguiApp : public F::App::Application, public irr::IEventReceiver, public F::Singleton<CeguiApp>
{
public:
  using F::Singleton<CeguiApp>::Instance;
  using F::Singleton<CeguiApp>::HasInstance;
  /// The id of the single-instance guard.
  static const char* const InstanceId;
  /// The class name of the game's window, by which a second start finds it.
  static const char* const WindowClass;

  CeguiApp();
  ~CeguiApp() override;

  /// Runs the application under the crash guard: 1 after a crash, else the run's exit code.
  int Run() override;

  /// Only before the open sequence.
  void SetSettingsFile(const F::String& name);
  F::App::Settings& GetSettings();
  /// Writes the settings to the profile's settings file. False when writing fails, and (with a
  /// warning) when that file existed but could not be read at start: it stays as it was.
  bool SaveSettings();
  const F::String& GetProfile() const { return this->profile; }
  const F::String& GetDataFolder() const { return this->dataFolder; }
  irr::IrrlichtDevice* GetDevice() const { return this->device; }
  irr::video::IVideoDriver* GetDriver() const { return this->driver; }
  CEGUI::IrrlichtRenderer* GetRenderer() const { return this->renderer; }
  UiScaler* GetUiScaler() const { return this->uiScaler.get(); }
  F::Threading::Barrier& GetRenderSync() { return this->renderSync; }

  void AddRenderTarget(IRenderTargetWindow* window);
  void RemoveRenderTarget(IRenderTargetWindow* window);

  /// Runs profile "Scripts/" + name + ".script" in the debug shell; false without a shell,
  /// with [console] run_scripts off, or when the script cannot be read.
  bool RunScript(const F::String& name);

  DisplayMode ReadDisplaySize() const;
  void WriteDisplaySize(DisplayMode size);

  bool OnEvent(const irr::SEvent& event) override;
  /// "irr[" + level + "] " + text with its trailing white space cut, and one line feed.
  static F::String FormatEngineLogLine(const char* text, int level);
  void LogEvent(const char* text, int level);

  /// Writes the next drawn frame, read from the back buffer, to the PNG file at the path.
  void RequestScreenshot(const F::String& path);

  /// A frame that shows nothing new is not drawn: the window keeps the last one. It is drawn
  /// after input (the pointer moves with it), when the GUI changed, while a render target or the
  /// debug shell has something new, for a screenshot, and at least this often.
  static constexpr std::chrono::milliseconds LongestUndrawn{1000};
  /// Frames actually drawn since the start.
  long long GetDrawnFrames() const { return this->drawnFrames; }

  /// Irrlicht 1.8 packs the UTF-8 bytes of X11 key characters into one wchar_t: the code point.
  static wchar_t DecodeKeyChar(wchar_t packed);

protected:
  virtual bool CreateProfileDirectories(const F::String& folder);
  virtual F::Ptr<F::App::Settings> LoadSettings(const F::Io::URI& uri);
  /// The settings := LoadSettings of the profile's settings file.
  void ReadSettings();
  /// For LoadSettings: the profile's settings file exists but cannot be read, so this run must
  /// not write over it.
  void KeepSettingsFile();
  /// Makes sure the folder exists and can be written; when not, the reason and what to do are
  /// kept for the start's error report.
  bool MakeProfileFolder(const F::String& dir);
  /// "'path' cannot be written (problem). ..." with what the player can do about it.
  static F::String ProfileAdvice(const F::String& path, const char* problem);
  virtual void GetArchives(F::Array<F::String>& names, F::String* password);
  virtual void InitResourceGroups();
  virtual void InitDefaultResourceGroups();

  bool OnOpen() override;
  void OnClose() override;
  void OnProcessInput() override;
  void OnUpdate() override;
  void OnRender() override;

  bool MountArchives();
  /// Gives the window the icon of a picture file; a missing picture leaves the window as it is.
  void SetWindowIcon(const F::String& file);
  /// Passes the event to the GUI, with the Linux fixes of the key character and the pointer.
  bool InjectEvent(const irr::SEvent& event);
  void RenderFrame();
  /// The next frame is drawn whatever else changed.
  void WantFrame() { this->frameWanted = true; }
  /// Whether this frame shows anything the last drawn one did not.
  bool FrameNeeded() const;

  bool HasGuiSheet() const;
  void InvalidateSheet();

private:
  class DrawAction : public F::ICallable
  {
  public:
    explicit DrawAction(CeguiApp* app) : app(app) {}
    void Call() override
    {
      if (this->app != nullptr)
        this->app->RenderFrame();
    }

  private:
    CeguiApp* app;
  };

  /// Draws the recorded GUI over the engine's scene, or only where it changed over the frame
  /// before, which the back buffer still holds. True when only the damage was drawn.
  bool DrawGui(const DamageRegion& damage, bool keepsFrame);
  /// The engine's scene and the recorded GUI over the whole window, cleared first when the back
  /// buffer keeps the frame before.
  void DrawWhole(bool keepsFrame);
  /// With [game] framecheck on: the frame just drawn in parts drawn again whole, the two
  /// pictures compared. False when they differ.
  bool CheckFrame(const DamageRegion& damage);
  /// Shows the frame: swapped whole, or the drawn rectangles copied into the window.
  void Present(const DamageRegion& damage, bool partial);
  void TakeScreenshot();

  // The steps of the open sequence, in their order.
  /// Another game runs: its window comes to the front, and a warning says so.
  void ShowRunningInstance() const;
  /// The profile folder, its lock and the settings read from it; false when another game holds
  /// the profile.
  bool OpenProfile();
  /// The log file in the profile, unless [game] log is off.
  void OpenLogFile();
  /// The frame times file in the profile's log folder, when [game] frametimes is on.
  void OpenFrameTimes();
  /// The log's first lines: version, machine, system and the settings.
  void LogBanner() const;
  /// The engine's log level of the [game] irrlog setting; warnings when it names none.
  static irr::ELOG_LEVEL EngineLogLevel(const F::String& setting);
  /// The window's size: the configured or chosen display mode, or a window of the configured size
  /// on a display without modes (which also clears `fullscreen`). A chosen mode is saved. A
  /// configured size beyond the display and its largest mode is cut to them first.
  DisplayMode ChooseWindowSize(bool& fullscreen);
  /// The engine device with its OpenGL window; false, with an error, when it cannot be made.
  bool CreateDevice(DisplayMode size, bool fullscreen, bool vsync, irr::ELOG_LEVEL logLevel);
  /// The driver's settings and the GUI system on the engine's renderer, with its resource groups.
  void StartGui();
  void CreateDebugShell();

  Platform::InstanceGuard guard;
  std::unique_ptr<Platform::FileLock> profileLock;
  F::String profile;
  F::String profileProblem;
  bool keepSettingsFile = false;
  F::String dataFolder;
  F::String settingsFile;
  F::Ptr<F::App::Settings> settings;
  F::Ptr<F::Resource::ResourceManager> resourceManager;
  F::Ptr<F::Audio::AudioDevice> audioDevice;
  irr::IrrlichtDevice* device = nullptr;
  irr::video::IVideoDriver* driver = nullptr;
  irr::scene::ISceneManager* sceneManager = nullptr;
  DamageRenderer* renderer = nullptr;
  /// Shows frames drawn only where they changed, on the software renderers.
  Platform::SubBufferPresenter presenter;
  irr::core::dimension2du keptSize;
  std::chrono::steady_clock::time_point lastWholePresent;
  /// What the render-target windows drew anew in the frame being drawn, and their buffers that
  /// nothing shows through.
  std::vector<CEGUI::Rectf> changedAreas;
  std::vector<const CEGUI::GeometryBuffer*> opaqueBuffers;
  CEGUI::Logger* guiLogger = nullptr;
  bool deviceRunning = false;
  irr::core::dimension2du screenSize;
  DrawAction drawAction;
  F::Threading::Barrier renderSync;
  std::unique_ptr<UiScaler> uiScaler;
  std::unique_ptr<DebugShell> debugShell;
  F::Array<IRenderTargetWindow*> renderTargets;
  F::String screenshotPath;
  bool firstFrameLogged = false;
  bool frameWanted = true;
  std::chrono::steady_clock::time_point lastFrameDrawn;
  long long drawnFrames = 0;
  FrameTimes frameTimes;
  /// Compares each frame drawn in parts with it drawn whole, when [game] framecheck is on.
  std::unique_ptr<FrameCheck> frameCheck;
};
