// The window test's media, each drawn in a real window by the engine and the GUI and written to a
// PNG file: a camera clip in a video window about one second in (decoded on the window's thread,
// drawn through the render barrier as in the game), a staff photo loaded through the image
// loader on a thread pool, and a tutorial page over the game's sheet.
//   mediashow <clip.ogg> <video.png> <photo.jpg> <image.png> <tutorial.png>
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "framework/threading/barrier.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/imageloader.h"
#include "game/gui/tutorialdialog.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <irrlicht.h>
#include <memory>
#include <thread>
#include <vector>

namespace
{
constexpr int64_t FrameTicks = VideoFade::TicksPerSecond / 25;
std::atomic<int64_t> now{0};
int64_t FrameClock() { return now.load(); }

/// The application around the windows: the engine device, the render barrier and the frame.
class ShowHost : public UiHost, public F::ICallable
{
public:
  explicit ShowHost(irr::IrrlichtDevice* device) : device(device), barrier(this) {}
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->handler; }
  irr::IrrlichtDevice* GetDevice() const override { return this->device; }
  F::Threading::Barrier* GetRenderSync() override { return &this->barrier; }
  void AddRenderTarget(IRenderTargetWindow* window) override { this->targets.push_back(window); }
  void RemoveRenderTarget(IRenderTargetWindow* window) override
  {
    this->targets.erase(std::remove(this->targets.begin(), this->targets.end(), window), this->targets.end());
  }
  void Call() override
  {
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    driver->beginScene(true, true, irr::video::SColor(255, 0xDC, 0xD8, 0xCF));
    for (IRenderTargetWindow* target : this->targets)
      target->RenderToTarget();
    CEGUI::System::getSingleton().renderAllGUIContexts();
    if (this->picture != nullptr)
      this->written = TestSupport::WriteBackBuffer(driver, this->picture);
    this->picture = nullptr;
    driver->endScene();
  }
  /// Draws frames of 40 ms; the last one is written to the picture.
  bool Frames(int count, const char* path)
  {
    this->written = false;
    for (int i = 0; i < count && this->device->run(); ++i)
    {
      now += FrameTicks;
      CEGUI::System::getSingleton().injectTimePulse(0.04f);
      CEGUI::System::getSingleton().getDefaultGUIContext().injectTimePulse(0.04f);
      this->picture = i == count - 1 ? path : nullptr;
      this->barrier.Enter();
    }
    return this->written;
  }

  irr::IrrlichtDevice* device;
  F::Threading::Barrier barrier;
  std::vector<IRenderTargetWindow*> targets;
  F::Ptr<DialogHandler> handler;
  const char* picture = nullptr;
  bool written = false;
};

class NoGame : public TutorialDialog::Game
{
public:
  int GetTutorialFlags() const override { return 1; }
  void SetTutorialFlags(int) override {}
  int GetSpeed() const override { return 0; }
  void SetSpeed(int) override {}
};

/// A panel with a white bold caption on its title strip.
CEGUI::Window* Panel(CEGUI::Window* root, const char* name, const char* caption, float x, float y, float w, float h)
{
  CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* frame = windows.createWindow("TramixLook/Panel", name);
  frame->setArea(CEGUI::UDim(0, x), CEGUI::UDim(0, y), CEGUI::UDim(0, w), CEGUI::UDim(0, h));
  root->addChild(frame);
  CEGUI::Window* label = windows.createWindow("TramixLook/Label", CEGUI::String(name) + "_caption");
  label->setText(reinterpret_cast<const CEGUI::utf8*>(caption));
  label->setArea(CEGUI::UDim(0, 12), CEGUI::UDim(0, 2), CEGUI::UDim(1, -24), CEGUI::UDim(0, 24));
  label->setProperty("NormalTextColour", "FFFFFFFF");
  label->setFont("DefaultBold");
  frame->addChild(label);
  return frame;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 6)
  {
    std::fprintf(stderr, "usage: mediashow <clip.ogg> <video.png> <photo.jpg> <image.png> <tutorial.png>\n");
    return 2;
  }
  const std::string data = Headless::BuiltData();
  F::Ptr<F::Io::IoDevice> io(new F::Io::IoDevice);
  io->Open();
  F::Ptr<F::Db::DbFactory> factory = F::Db::DbFactory::Create();
  auto loca = std::make_unique<Loca>("de", F::String::FromUtf8(data.c_str()));
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_OPENGL, irr::core::dimension2du(1280, 800), 24);
  if (device == nullptr)
    return 1;
  device->setWindowCaption(L"Der Tramix 5 - Medien");
  CEGUI::Exception::setStdErrEnabled(false);
  CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
  UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((data + "gui/").c_str()));
  UiUtil::SetDefaultResourceGroups();
  UiUtil::RegisterWidgets();
  CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((data + "gui/fonts/fonts.xml").c_str())));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont("Default");
  CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::VideoWindow::SetClock(&FrameClock);
  now = 1000 * VideoFade::TicksPerSecond;
  bool ok = true;
  {
    ShowHost host(device);
    CEGUI::Window* root = windows.createWindow("DefaultWindow", "root");
    context.setRootWindow(root);

    // The camera, about one second into the clip, the switch-on long over.
    CEGUI::Window* camera = Panel(root, "camera_frame", "Kamera: Autobahn A 7", 352, 130, 576, 480);
    auto* video = static_cast<CEGUI::VideoWindow*>(windows.createWindow(CEGUI::VideoWindow::WidgetTypeName, "camera"));
    video->setArea(CEGUI::UDim(0, 12), CEGUI::UDim(0, 40), CEGUI::UDim(1, -24), CEGUI::UDim(1, -52));
    camera->addChild(video);
    video->setEnabled(false);
    video->setEnabled(true);
    video->PlayNow(F::String::FromUtf8(argv[1]), 0.4f);
    ok = host.Frames(27, argv[2]) && ok;
    std::printf("mediashow: %d decoded pictures shown in the video window\n", video->GetShownFrames());
    root->destroyChild(camera);

    // A staff photo, asked for once per frame until it is ready, as the staff screen does.
    F::Ptr<F::Threading::ThreadPool> pool(new F::Threading::ThreadPool);
    {
      ImageLoader loader(pool);
      CEGUI::Window* staff = Panel(root, "staff_frame", u8"Personal: Bewerbung", 470, 170, 340, 420);
      CEGUI::Window* photo = windows.createWindow("TramixLook/Picture", "staff_photo");
      photo->setArea(CEGUI::UDim(0, 20), CEGUI::UDim(0, 44), CEGUI::UDim(1, -40), CEGUI::UDim(1, -64));
      staff->addChild(photo);
      const F::String file = F::String::FromUtf8(argv[3]);
      ImageLoader::Handle handle = loader.Get(file);
      for (int frame = 0; frame < 5000 && handle.state == ImageLoader::Loading; ++frame)
      {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        handle = loader.Get(file);
      }
      if (handle.state == ImageLoader::Ready)
        photo->setProperty("Image", handle.image->getName());
      std::printf("mediashow: the photo is %s (state %d)\n", handle.state == ImageLoader::Ready ? "ready" : "not ready",
                  static_cast<int>(handle.state));
      ok = host.Frames(3, argv[4]) && handle.state == ImageLoader::Ready && ok;
      root->destroyChild(staff);
    }
    pool->Shutdown();

    // The tutorial page of the vehicles screen over the game's sheet.
    CEGUI::Window* sheet = windows.loadLayoutFromFile("game.layout");
    root->addChild(sheet);
    NoGame game;
    ok = TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00) && ok;
    ok = host.Frames(3, argv[5]) && ok;
    TutorialDialog::Destroy();

    context.setRootWindow(nullptr);
    windows.destroyWindow(root);
    windows.cleanDeadPool();
  }
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  loca.reset();
  factory.Clear();
  io->Close();
  return ok ? 0 : 1;
}
