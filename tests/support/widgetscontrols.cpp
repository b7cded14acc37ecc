// The window test's controls and diagrams, drawn in a real window by the engine and the GUI and
// written to the three PNG files named on the command line:
// - a multi-column combo box open on the fleet of a headless game, a plain combo box, captioned
//   buttons in their normal and hover states, a calendar of May 2013 with two marked days, and a
//   button of any shape whose hit mask is read back from its drawn surface: clicked in its
//   transparent and opaque corners, it proves the read-back's orientation;
// - a diagram of four series (one rising, one falling, so the orientation shows) with a legend;
// - the same diagram in a company's first week: three series of one point each.
// The game is played before the window opens; the GUI's input is injected through its context.
#include "framework/core/ptr.h"
#include "game/db/databinding.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/alphahitbutton.h"
#include "game/gui/calendar.h"
#include "game/gui/comboboxex.h"
#include "game/gui/diagramwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
using F::Ptr;

/// The application's part for the GUI toolkit: the engine device and the list of windows that
/// draw into render targets before the GUI.
class WindowHost : public UiHost
{
public:
  explicit WindowHost(irr::IrrlichtDevice* device) : device(device) {}
  const Ptr<DialogHandler>& GetDialogHandler() const override { return this->dialogs; }
  irr::IrrlichtDevice* GetDevice() const override { return this->device; }
  void AddRenderTarget(IRenderTargetWindow* window) override { this->targets.push_back(window); }
  void RemoveRenderTarget(IRenderTargetWindow* window) override
  {
    this->targets.erase(std::remove(this->targets.begin(), this->targets.end(), window), this->targets.end());
  }
  void RenderTargets() const
  {
    for (IRenderTargetWindow* target : this->targets)
      target->RenderToTarget();
  }

private:
  irr::IrrlichtDevice* device;
  Ptr<DialogHandler> dialogs;
  std::vector<IRenderTargetWindow*> targets;
};

CEGUI::Window* LoadLayout(const char* path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return CEGUI::WindowManager::getSingleton().loadLayoutFromString(
      CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.str().c_str())));
}

/// A 64 x 64 picture opaque only below its diagonal from the top left to the bottom right: its
/// bottom-left corner is solid, its top-right corner clear, and any flip of the read-back moves
/// the solid corner.
void DefineHitMask()
{
  constexpr int side = 64;
  std::vector<unsigned char> texels(side * side * 4, 0);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
    {
      unsigned char* t = &texels[static_cast<size_t>((y * side + x) * 4)];
      if (y > x)
      {
        t[0] = 0xF2;
        t[1] = 0xA9;
        t[2] = 0x00;
        t[3] = 0xFF;
      }
    }
  CEGUI::Texture& texture = CEGUI::System::getSingleton().getRenderer()->createTexture("hitmask", CEGUI::Sizef(side, side));
  texture.loadFromMemory(texels.data(), CEGUI::Sizef(side, side), CEGUI::Texture::PF_RGBA);
  auto& image = static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", "hitmask/shape"));
  image.setTexture(&texture);
  image.setArea(CEGUI::Rectf(0, 0, side, side));
  image.setAutoScaled(CEGUI::ASM_Disabled);
}

void Bind(CEGUI::MultiColumnCombobox* combo, const Ptr<F::Db::Dataset>& fleet)
{
  auto binding = [&fleet](const F::Attr::AttrDefBase& attr) {
    return Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(attr), fleet));
  };
  combo->RemoveAllColumns();
  combo->AddColumn(binding(Attr::Registration), CEGUI::UDim(0.45f, 0), Alignment::Left, {}, {});
  combo->AddColumn(binding(Attr::VehicleType), CEGUI::UDim(0.3f, 0), Alignment::Left, {}, {});
  combo->AddColumn(binding(Attr::Id), CEGUI::UDim(0.25f, -12), Alignment::Right, {}, {});
  combo->SetDataset(fleet);
}

class Frames
{
public:
  Frames(irr::IrrlichtDevice* device, const WindowHost& host) : device(device), host(host) {}
  /// Draws frames; the last one is written to the file when one is named.
  bool Draw(int count, const char* path = nullptr)
  {
    bool written = path == nullptr;
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    for (int frame = 0; frame < count && this->device->run(); ++frame)
    {
      CEGUI::System::getSingleton().injectTimePulse(0.1f);
      CEGUI::System::getSingleton().getDefaultGUIContext().injectTimePulse(0.1f);
      driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
      this->host.RenderTargets();
      CEGUI::System::getSingleton().renderAllGUIContexts();
      if (path != nullptr && frame == count - 1)
        written = TestSupport::WriteBackBuffer(driver, path);
      driver->endScene();
    }
    return written;
  }

private:
  irr::IrrlichtDevice* device;
  const WindowHost& host;
};
} // namespace

int main(int argc, char** argv)
{
  if (argc != 6)
  {
    std::fprintf(stderr, "usage: widgetscontrols <controls.layout> <diagram.layout> <controls.png> <diagram.png> "
                         "<first-week.png>\n");
    return 2;
  }
  Headless::HeadlessPlayer::Policy policy;
  policy.keepAfloat = true;
  Headless::LongRun run(7, policy);
  if (!run.Started())
    return 1;
  run.PlayDays(120);
  const std::string data = Headless::BuiltData();

  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_OPENGL, irr::core::dimension2du(1280, 800), 24);
  if (device == nullptr)
    return 1;
  device->setWindowCaption(L"Der Tramix 5 - Bedienelemente");
  WindowHost host(device);
  CEGUI::Exception::setStdErrEnabled(false);
  CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
  UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((data + "gui/").c_str()));
  UiUtil::SetDefaultResourceGroups();
  UiUtil::RegisterWidgets();
  CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((data + "gui/fonts/fonts.xml").c_str())));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont("Default");
  context.setDefaultTooltipType("TramixLook/Tooltip");
  context.getMouseCursor().setDefaultImage("TramixLook/MouseArrow");
  UiUtil::GetColormap();
  DefineHitMask();
  Frames frames(device, host);
  int faults = 0;

  // ---- the controls
  CEGUI::Window* controls = LoadLayout(argv[1]);
  context.setRootWindow(controls);
  CEGUI::EventArgs scaled;
  CEGUI::GlobalEventSet::getSingleton().fireEvent("ScalingFinished", scaled, "UiScaler");
  auto* calendar = static_cast<Calendar*>(controls->getChild("plan"));
  calendar->SetMonth(F::DateTime(2013, 4, 29));
  calendar->SetDateImage(F::DateTime(2013, 5, 8), 0, "colormap", "green");
  calendar->SetDateImage(F::DateTime(2013, 5, 9), 0, "colormap", "green");
  calendar->SetDateImage(F::DateTime(2013, 5, 23), 0, "colormap", "yellow");
  calendar->SelectDate(F::DateTime(2013, 5, 15));

  auto* clients = static_cast<CEGUI::ComboboxEx*>(controls->getChild("client_combo"));
  const char* const names[] = {u8"Spedition Köhler", u8"Müller Frischdienst", u8"Großhandel Weiß", u8"Brauerei Sächsische Schweiz"};
  for (unsigned i = 0; i < 4; ++i)
    clients->addItem(UiUtil::CreateTextItem(F::String::FromUtf8(names[i]), 10 + i, Alignment::Left));
  clients->selectItemWithID(11);

  auto* fleetCombo = static_cast<CEGUI::MultiColumnCombobox*>(controls->getChild("fleet_combo"));
  Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  Bind(fleetCombo, fleet);
  std::printf("widgetscontrols: %d vehicles in the combo box\n", fleetCombo->getItemCount());
  if (fleetCombo->getItemCount() < 2)
    ++faults;
  fleetCombo->selectItemAtIndex(1);

  frames.Draw(3);

  // The shaped button's copy of its drawn surface: solid below the diagonal only.
  auto* shape = static_cast<CEGUI::AlphaHitButton*>(controls->getChild("shape_btn"));
  const CEGUI::Rectf shapeRect = shape->getUnclippedOuterRect().get();
  struct Probe
  {
    const char* where;
    float x, y;
  };
  const Probe probes[] = {{"bottom left", 4, 60}, {"top right", 60, 4}, {"top left", 4, 1},
                          {"bottom right", 60, 62}, {"inside near the top", 20, 40}, {"outside near the foot", 40, 20}};
  // The copy must be kept (a refused copy hits the whole rectangle) and solid exactly below the
  // diagonal: upside down or mirrored, other corners would be hit.
  const bool copied = !shape->Pixels().empty();
  std::printf("widgetscontrols: the shaped button's read-back was %s\n", copied ? "kept" : "refused");
  if (!copied)
    ++faults;
  for (const Probe& p : probes)
  {
    const bool hit = shape->isHit(CEGUI::Vector2f(shapeRect.left() + p.x, shapeRect.top() + p.y));
    const bool expected = p.y > p.x;
    std::printf("widgetscontrols: shaped button %s (%g, %g): %s\n", p.where, p.x, p.y, hit ? "hit" : "clear");
    if (hit != expected)
      ++faults;
  }
  // The list open, and one captioned button hovered: the open list holds the mouse, so the
  // picture takes the mouse from it (without closing it) and rests it on the button.
  fleetCombo->showDropList();
  context.setInputCaptureWindow(nullptr);
  CEGUI::Window* later = controls->getChild("decline_btn");
  const CEGUI::Rectf laterRect = later->getUnclippedOuterRect().get();
  context.injectMousePosition(laterRect.left() + 150, laterRect.top() + 20);
  if (!frames.Draw(4, argv[3]))
    ++faults;

  // ---- the diagram: one series rising, one falling, two across
  CEGUI::Window* diagramSheet = LoadLayout(argv[2]);
  context.setRootWindow(diagramSheet);
  context.injectMousePosition(1200, 760);
  auto* chart = static_cast<DiagramWindow*>(diagramSheet->getChild("stats_chart"));
  chart->SetClock([] { return F::DateTime(2013, 5, 6, 8, 0, 0); });
  chart->seriesCount = 4;
  chart->pointCount = 23;
  for (int j = 0; j < 23; ++j)
  {
    chart->values[0][j] = 2.0f + 0.8f * j;
    chart->values[1][j] = 20.0f - 0.8f * j;
    chart->values[2][j] = 8.0f + 3.0f * std::sin(j * 0.6f);
    chart->values[3][j] = (j % 5) * 1.5f;
  }
  chart->BuildCurves();
  if (!frames.Draw(4, argv[4]))
    ++faults;
  // The first week: a point at zero, one at 5 and one at 15.
  chart->seriesCount = 3;
  chart->pointCount = 1;
  chart->values[0][0] = 0.0f;
  chart->values[1][0] = 5.0f;
  chart->values[2][0] = 15.0f;
  chart->BuildCurves();
  if (!frames.Draw(4, argv[5]))
    ++faults;

  context.setRootWindow(nullptr);
  CEGUI::WindowManager::getSingleton().destroyWindow(controls);
  CEGUI::WindowManager::getSingleton().destroyWindow(diagramSheet);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  std::printf("widgetscontrols: %s\n", faults == 0 ? "done" : "FAILED");
  return faults == 0 ? 0 : 1;
}
