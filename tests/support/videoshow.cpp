// The window test's video window: a camera clip (the truck on the motorway) played in a video
// window of the game's look, through its decoding thread and the render barrier as in the game,
// drawn in a real window and written to the PNG file named after the clip on the command line about one second
// into the clip.
#include "framework/io/iodevice.h"
#include "framework/threading/barrier.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <atomic>
#include <cstdio>
#include <irrlicht.h>
#include <vector>

namespace
{
constexpr int64_t FrameTicks = VideoFade::TicksPerSecond / 25;
std::atomic<int64_t> now{0};
int64_t FrameClock() { return now.load(); }

/// The application around the window: the engine device, the render barrier and the frame.
class ShowHost : public UiHost, public F::ICallable
{
public:
  ShowHost(irr::IrrlichtDevice* device, const char* picture) : device(device), picture(picture), barrier(this) {}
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
    if (this->takePicture)
      this->written = TestSupport::WriteBackBuffer(driver, this->picture);
    driver->endScene();
  }

  irr::IrrlichtDevice* device;
  const char* picture;
  F::Threading::Barrier barrier;
  std::vector<IRenderTargetWindow*> targets;
  F::Ptr<DialogHandler> handler;
  bool takePicture = false;
  bool written = false;
};
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: videoshow <clip.ogg> <picture.png>\n");
    return 2;
  }
  const std::string data = Headless::BuiltData();
  F::Ptr<F::Io::IoDevice> io(new F::Io::IoDevice);
  io->Open();
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_OPENGL, irr::core::dimension2du(1280, 800), 24);
  if (device == nullptr)
    return 1;
  device->setWindowCaption(L"Der Tramix 5 - Video");
  CEGUI::Exception::setStdErrEnabled(false);
  CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
  UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((data + "gui/").c_str()));
  UiUtil::SetDefaultResourceGroups();
  UiUtil::RegisterWidgets();
  CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((data + "gui/fonts/fonts.xml").c_str())));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont("Default");

  CEGUI::VideoWindow::SetClock(&FrameClock);
  now = 1000 * VideoFade::TicksPerSecond;
  int frames = 0;
  {
    ShowHost host(device, argv[2]);
    CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
    CEGUI::Window* root = windows.createWindow("DefaultWindow", "root");
    context.setRootWindow(root);
    // The camera in a framed panel, as the tour screen shows it.
    CEGUI::Window* frame = windows.createWindow("TramixLook/Panel", "camera_frame");
    frame->setArea(CEGUI::UDim(0, 352), CEGUI::UDim(0, 130), CEGUI::UDim(0, 576), CEGUI::UDim(0, 480));
    root->addChild(frame);
    CEGUI::Window* caption = windows.createWindow("TramixLook/Label", "camera_caption");
    caption->setText("Kamera: Autobahn A 7");
    caption->setArea(CEGUI::UDim(0, 12), CEGUI::UDim(0, 2), CEGUI::UDim(1, -24), CEGUI::UDim(0, 24));
    caption->setProperty("NormalTextColour", "FFFFFFFF");
    caption->setFont("DefaultBold");
    frame->addChild(caption);
    auto* video = static_cast<CEGUI::VideoWindow*>(windows.createWindow(CEGUI::VideoWindow::WidgetTypeName, "camera"));
    video->setArea(CEGUI::UDim(0, 12), CEGUI::UDim(0, 40), CEGUI::UDim(1, -24), CEGUI::UDim(1, -52));
    frame->addChild(video);
    video->setEnabled(false);
    video->setEnabled(true);
    video->PlayNow(F::String::FromUtf8(argv[1]), 0.4f);
    // About one second of the clip: 25 frames of 40 ms, the switch-on long over.
    for (; frames < 27 && device->run(); ++frames)
    {
      now += FrameTicks;
      CEGUI::System::getSingleton().injectTimePulse(0.04f);
      context.injectTimePulse(0.04f);
      host.takePicture = frames == 26;
      host.barrier.Enter();
    }
    std::printf("videoshow: %d frames drawn, %d decoded pictures shown, %s\n", frames, video->GetShownFrames(),
                host.written ? argv[2] : "no picture");
    context.setRootWindow(nullptr);
    windows.destroyWindow(root);
    windows.cleanDeadPool();
    if (!host.written || video == nullptr)
      return 1;
  }
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  io->Close();
  return 0;
}
