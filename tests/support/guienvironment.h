#pragma once
// The headless GUI of a test program: CEGUI's NullRenderer at 1280 x 800, the game's widgets,
// skin and fonts from the data build's stage folder, and an open framework I/O device. One GUI
// system exists per process, so it is set up once for the whole program.
#include "framework/core/ptr.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/io/iodevice.h"
#include "framework/util/string.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "support/guierrorlog.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace TestSupport
{
class GuiEnvironment : public ::testing::Environment
{
public:
  /// The stage folder's "gui/" folder of the data build.
  static std::string GuiFolder() { return std::string(TRAMIX_BUILT_DATA) + "gui/"; }

  static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }

  /// The GUI library's errors logged so far in this program.
  static GuiErrorLog& ErrorLog() { return static_cast<GuiErrorLog&>(CEGUI::Logger::getSingleton()); }

  /// Resizes the display, as the engine's screen of that size would be.
  static void SetDisplaySize(float width, float height)
  {
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(CEGUI::Sizef(width, height));
  }

  /// Without services, the program's own (a headless game's) I/O device, database factory and
  /// localisation serve the GUI.
  explicit GuiEnvironment(bool ownServices = true) : ownServices(ownServices) {}

  void SetUp() override
  {
    if (ownServices)
    {
      device = new F::Io::IoDevice;
      device->Open();
      // The shipped texts, from the stage folder's plain strings database.
      factory = F::Db::DbFactory::Create();
      loca = std::make_unique<Loca>("de", F::String::FromUtf8(TRAMIX_BUILT_DATA));
    }
    logger = new GuiErrorLog;
    CEGUI::Exception::setStdErrEnabled(false);
    renderer = &CEGUI::NullRenderer::create();
    renderer->setDisplaySize(CEGUI::Sizef(1280.0f, 800.0f));
    CEGUI::System::create(*renderer);
    UiUtil::SetResourceGroupDirectories(F::String::FromUtf8(GuiFolder().c_str()));
    UiUtil::SetDefaultResourceGroups();
    UiUtil::RegisterWidgets();
    CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
    UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((GuiFolder() + "fonts/fonts.xml").c_str())));
    Context().setDefaultFont("Default");
  }

  void TearDown() override
  {
    CEGUI::System::destroy();
    CEGUI::NullRenderer::destroy(*renderer);
    delete logger;
    if (!ownServices)
      return;
    loca.reset();
    factory.Clear();
    device->Close();
    device.Clear();
  }

private:
  bool ownServices;
  F::Ptr<F::Io::IoDevice> device;
  F::Ptr<F::Db::DbFactory> factory;
  std::unique_ptr<Loca> loca;
  GuiErrorLog* logger = nullptr;
  CEGUI::NullRenderer* renderer = nullptr;
};
} // namespace TestSupport
