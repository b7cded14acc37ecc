// The controls in the headless GUI of a headless game, each beside the GUI library's peer:
// - opening a combo box of 200 rows (filled, its drop list shown and drawn once): the game's
//   multi-column combo box against the library's combo box with the same texts in one column;
// - one diagram redraw of six series of 23 points (the curves built and the frame's triangles
//   handed to the engine's null driver): against the same triangles given to the GUI library's
//   geometry buffer.
#include "game/db/databinding.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/comboboxex.h"
#include "game/gui/diagramwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "headless/headlessgame.h"
#include "support/guienvironment.h"

#include <CEGUI/CEGUI.h>
#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr int Rows = 200;

/// The engine's null device for the diagram's draw calls.
class NullHost : public UiHost
{
public:
  NullHost() : device(irr::createDevice(irr::video::EDT_NULL)) {}
  ~NullHost() override { this->device->drop(); }
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->dialogs; }
  irr::IrrlichtDevice* GetDevice() const override { return this->device; }

private:
  irr::IrrlichtDevice* device;
  F::Ptr<DialogHandler> dialogs;
};

/// One headless game with 200 vehicles in its fleet, the GUI and the engine's null device.
struct Setup
{
  Setup()
  {
    game = std::make_unique<Headless::HeadlessGame>();
    game->NewGame();
    gui.SetUp();
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "bench_root");
    root->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(1280), cegui_absdim(800)));
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);
    fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
    const auto& values = fleet->Values();
    for (int r = 0; r < values->NumRows(); ++r)
      values->DeleteRow(r);
    for (int i = 0; i < Rows; ++i)
    {
      const int r = values->AddRow();
      values->SetInt(values->FindColumnIndex(Attr::Id), r, 1000 + i);
      values->SetString(values->FindColumnIndex(Attr::Registration), r, F::String::FromFormat("B-TX %04d", i));
      values->SetString(values->FindColumnIndex(Attr::VehicleType), r, i % 2 == 0 ? "Heavy" : "Trailer");
    }
  }

  std::unique_ptr<Headless::HeadlessGame> game;
  TestSupport::GuiEnvironment gui{false};
  NullHost host;
  CEGUI::Window* root = nullptr;
  F::Ptr<F::Db::Dataset> fleet;
};

Setup& Shared()
{
  static Setup setup;
  return setup;
}

CEGUI::Window* Create(const char* type, const char* name)
{
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(type, name);
  window->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(100), cegui_absdim(600), cegui_absdim(500)));
  Shared().root->addChild(window);
  return window;
}

void Destroy(CEGUI::Window* window)
{
  CEGUI::WindowManager::getSingleton().destroyWindow(window);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

/// Selects a row, opens the list and draws the frame, then (untimed) destroys the combo box.
template <class Combo>
void OpenAndDraw(benchmark::State& state, Combo* combo)
{
  combo->selectItemWithID(1100);
  combo->showDropList();
  CEGUI::System::getSingleton().renderAllGUIContexts();
  benchmark::DoNotOptimize(combo->getItemCount());
  state.PauseTiming();
  Destroy(combo);
  state.ResumeTiming();
}

void BM_MultiColumnCombobox_Open200(benchmark::State& state)
{
  Setup& setup = Shared();
  auto binding = [&setup](const F::Attr::AttrDefBase& attr) {
    return F::Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(attr), setup.fleet));
  };
  for (auto _ : state)
  {
    auto* combo = static_cast<CEGUI::MultiColumnCombobox*>(Create("TramixLook/MultiColumnCombobox", "bench_combo"));
    combo->AddColumn(binding(Attr::Registration), CEGUI::UDim(0.6f, 0), Alignment::Left, {}, {});
    combo->AddColumn(binding(Attr::VehicleType), CEGUI::UDim(0.4f, 0), Alignment::Left, {}, {});
    combo->SetDataset(setup.fleet);
    OpenAndDraw(state, combo);
  }
}
BENCHMARK(BM_MultiColumnCombobox_Open200)->Unit(benchmark::kMillisecond);

void BM_LibraryCombobox_Open200(benchmark::State& state)
{
  Setup& setup = Shared();
  F::Db::DataBinding registration(F::Attr::AttrId(Attr::Registration), setup.fleet);
  for (auto _ : state)
  {
    auto* combo = static_cast<CEGUI::ComboboxEx*>(Create("TramixLook/ComboboxEx", "bench_plain"));
    for (int r = 0; r < Rows; ++r)
      combo->addItem(UiUtil::CreateTextItem(registration.GetText(r), static_cast<unsigned>(1000 + r), Alignment::Left));
    OpenAndDraw(state, combo);
  }
}
BENCHMARK(BM_LibraryCombobox_Open200)->Unit(benchmark::kMillisecond);

void Fill(float (&values)[DiagramWindow::MaxSeries][DiagramWindow::MaxPoints])
{
  for (int s = 0; s < DiagramWindow::MaxSeries; ++s)
    for (int j = 0; j < DiagramWindow::MaxPoints; ++j)
      values[s][j] = 4.0f + 3.0f * s + 2.0f * std::sin(0.5f * j + s);
}

void BM_DiagramWindow_Redraw(benchmark::State& state)
{
  Shared();
  auto* diagram = static_cast<DiagramWindow*>(Create("TramixLook/DiagramWindow", "bench_diagram"));
  diagram->endInitialisation();
  diagram->seriesCount = DiagramWindow::MaxSeries;
  diagram->pointCount = DiagramWindow::MaxPoints;
  Fill(diagram->values);
  for (auto _ : state)
  {
    diagram->BuildCurves();
    diagram->RenderToTarget();
    benchmark::DoNotOptimize(diagram->IsDirty());
  }
  Destroy(diagram);
}
BENCHMARK(BM_DiagramWindow_Redraw)->Unit(benchmark::kMicrosecond);

/// The peer: the same curves as the GUI library's own triangles in a geometry buffer, drawn
/// into a texture target.
void BM_GeometryBuffer_Redraw(benchmark::State& state)
{
  Shared();
  auto* diagram = static_cast<DiagramWindow*>(Create("TramixLook/DiagramWindow", "bench_peer"));
  diagram->endInitialisation();
  diagram->seriesCount = DiagramWindow::MaxSeries;
  diagram->pointCount = DiagramWindow::MaxPoints;
  Fill(diagram->values);
  diagram->BuildCurves();
  CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
  CEGUI::GeometryBuffer& buffer = renderer->createGeometryBuffer();
  buffer.setClippingRegion(CEGUI::Rectf(0, 0, 1024, 1024));
  CEGUI::TextureTarget* target = DiagramWindow::SharedTarget();
  std::vector<CEGUI::Vertex> triangles;
  const int quads[2][3] = {{0, 1, 23}, {1, 24, 23}};
  for (auto _ : state)
  {
    diagram->BuildCurves();
    buffer.reset();
    triangles.clear();
    for (int s = 0; s < DiagramWindow::MaxSeries; ++s)
      for (int i = 0; i + 1 < DiagramWindow::MaxPoints; ++i)
        for (const auto& quad : quads)
          for (int corner : quad)
          {
            const irr::video::S3DVertex& v = diagram->Vertex(s, corner + i);
            CEGUI::Vertex out;
            out.position = CEGUI::Vector3f(v.Pos.X, v.Pos.Y, 0.0f);
            out.colour_val = CEGUI::Colour(v.Color.color);
            triangles.push_back(out);
          }
    buffer.appendGeometry(triangles.data(), static_cast<CEGUI::uint>(triangles.size()));
    target->clear();
    target->activate();
    target->draw(buffer);
    target->deactivate();
    benchmark::DoNotOptimize(buffer.getVertexCount());
  }
  renderer->destroyGeometryBuffer(buffer);
  Destroy(diagram);
}
BENCHMARK(BM_GeometryBuffer_Redraw)->Unit(benchmark::kMicrosecond);
} // namespace
