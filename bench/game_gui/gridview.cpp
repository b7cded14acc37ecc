// The game's grid side by side with the GUI library's own multi-column list, both with their
// scroll bars, in the headless GUI: filling 1,000 rows of 8 text columns by hand, sorting them
// by one column, and (for the grid) refilling them from a dataset, against the list filled from
// the same bindings.
#include "game/db/databinding.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "headless/headlessgame.h"
#include "peerlist.h"
#include "support/guienvironment.h"

#include <CEGUI/CEGUI.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int Rows = 1000;
constexpr int Columns = 8;

/// One headless game (the database, texts and I/O the GUI and the dataset need) and the GUI.
struct Setup
{
  Setup()
  {
    game = std::make_unique<Headless::HeadlessGame>();
    game->NewGame();
    gui.SetUp();
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "bench_root");
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);

    // 1,000 rows of 8 texts in a dataset of the game's current jobs.
    dataset = TramixDb::Instance()->CreateDataset(TableId::JobsCurrent);
    dataset->PerformQuery();
    const auto& values = dataset->Values();
    const F::Attr::AttrDefBase* texts[Columns - 1] = {&Attr::CargoDesc,     &Attr::CargoType, &Attr::Unit,
                                                      &Attr::PickupCountry, &Attr::DeliveryCountry,
                                                      &Attr::RoutePos,      &Attr::PickupDateFrom};
    attrs.push_back(&Attr::Id);
    for (const F::Attr::AttrDefBase* attr : texts)
      attrs.push_back(attr);
    for (int r = 0; r < values->NumRows(); ++r)
      values->DeleteRow(r);
    for (int i = 0; i < Rows; ++i)
    {
      const int r = values->AddRow();
      values->SetInt(values->FindColumnIndex(Attr::Id), r, i + 1);
      for (int c = 0; c < Columns - 1; ++c)
      {
        const int column = values->FindColumnIndex(*texts[c]);
        if (values->ColumnAttrType(column) == F::Attr::StringType)
          values->SetString(column, r, F::String::FromFormat("Zeile %04d Spalte %d", (i * 7919) % Rows, c));
      }
    }
  }

  std::unique_ptr<Headless::HeadlessGame> game;
  TestSupport::GuiEnvironment gui{false};
  CEGUI::Window* root = nullptr;
  F::Ptr<F::Db::Dataset> dataset;
  std::vector<const F::Attr::AttrDefBase*> attrs;
};

Setup& Shared()
{
  static Setup setup;
  return setup;
}

/// The texts of the dataset's cells, read once, as a screen would fill a list by hand.
const std::vector<std::vector<CEGUI::String>>& Texts()
{
  static const std::vector<std::vector<CEGUI::String>> texts = [] {
    std::vector<std::vector<CEGUI::String>> all(Rows, std::vector<CEGUI::String>(Columns));
    for (int c = 0; c < Columns; ++c)
    {
      F::Db::DataBinding binding(F::Attr::AttrId(*Shared().attrs[c]), Shared().dataset);
      int row = 0;
      for (int r = 0; r < Shared().dataset->Values()->NumRows(); ++r)
        if (!Shared().dataset->Values()->IsRowDeleted(r))
          all[row++][c] = binding.GetText(r).AsCeguiString();
    }
    return all;
  }();
  return texts;
}

CEGUI::GridView* NewGrid()
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  auto* grid = static_cast<CEGUI::GridView*>(windows.createWindow("TramixLook/GridView", "bench_grid"));
  grid->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(800), cegui_absdim(600)));
  Shared().root->addChild(grid);
  for (const char* name : {"bench_grid_v", "bench_grid_h"})
    Shared().root->addChild(windows.createWindow(name[11] == 'v' ? "TramixLook/VerticalScrollbar"
                                                                 : "TramixLook/HorizontalScrollbar",
                                                 name));
  grid->beginInitialisation();
  grid->setProperty("VertScrollbarName", "bench_grid_v");
  grid->setProperty("HorzScrollbarName", "bench_grid_h");
  grid->endInitialisation();
  for (unsigned c = 0; c < Columns; ++c)
    grid->insertColumn("c", c, CEGUI::UDim(0.125f, 0.0f), c);
  return grid;
}

CEGUI::MultiColumnList* NewList()
{
  auto* list = static_cast<CEGUI::MultiColumnList*>(
      CEGUI::WindowManager::getSingleton().createWindow(BenchSupport::PeerListType(), "bench_list"));
  list->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(800), cegui_absdim(600)));
  Shared().root->addChild(list);
  for (unsigned c = 0; c < Columns; ++c)
    list->addColumn("c", c, CEGUI::UDim(0.125f, 0.0f));
  return list;
}

void Destroy(std::initializer_list<const char*> names)
{
  for (const char* name : names)
    CEGUI::WindowManager::getSingleton().destroyWindow(Shared().root->getChild(name));
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

TextItem* Item(const CEGUI::String& text)
{
  F::String t;
  t.AssignCeguiString(text);
  return UiUtil::CreateTextItem(t, 0, Alignment::Left);
}

void FillGrid(CEGUI::GridView* grid)
{
  const auto& texts = Texts();
  for (unsigned r = 0; r < Rows; ++r)
  {
    const unsigned row = grid->addRow(r);
    for (unsigned c = 0; c < Columns; ++c)
      grid->setItem(CEGUI::GridRef(row, c), Item(texts[r][c]));
  }
}

void FillList(CEGUI::MultiColumnList* list)
{
  const auto& texts = Texts();
  for (unsigned r = 0; r < Rows; ++r)
  {
    const unsigned row = list->addRow(r);
    for (unsigned c = 0; c < Columns; ++c)
      list->setItem(Item(texts[r][c]), c, row);
  }
}

void BM_GridView_Fill(benchmark::State& state)
{
  Shared();
  for (auto _ : state)
  {
    CEGUI::GridView* grid = NewGrid();
    FillGrid(grid);
    benchmark::DoNotOptimize(grid->getRowCount());
    state.PauseTiming();
    Destroy({"bench_grid", "bench_grid_v", "bench_grid_h"});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_GridView_Fill)->Unit(benchmark::kMillisecond);

void BM_MultiColumnList_Fill(benchmark::State& state)
{
  Shared();
  for (auto _ : state)
  {
    CEGUI::MultiColumnList* list = NewList();
    FillList(list);
    benchmark::DoNotOptimize(list->getRowCount());
    state.PauseTiming();
    Destroy({"bench_list"});
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MultiColumnList_Fill)->Unit(benchmark::kMillisecond);

void BM_GridView_Sort(benchmark::State& state)
{
  Shared();
  CEGUI::GridView* grid = NewGrid();
  FillGrid(grid);
  for (auto _ : state)
  {
    grid->getListHeader()->setSortColumn(1);
    grid->getListHeader()->setSortDirection(CEGUI::ListHeaderSegment::Ascending);
    state.PauseTiming();
    grid->getListHeader()->setSortDirection(CEGUI::ListHeaderSegment::None);
    grid->getListHeader()->setSortColumn(0);
    state.ResumeTiming();
  }
  Destroy({"bench_grid", "bench_grid_v", "bench_grid_h"});
}
BENCHMARK(BM_GridView_Sort)->Unit(benchmark::kMillisecond);

void BM_MultiColumnList_Sort(benchmark::State& state)
{
  Shared();
  CEGUI::MultiColumnList* list = NewList();
  FillList(list);
  for (auto _ : state)
  {
    list->setSortColumn(1);
    list->setSortDirection(CEGUI::ListHeaderSegment::Ascending);
    state.PauseTiming();
    list->setSortDirection(CEGUI::ListHeaderSegment::None);
    list->setSortColumn(0);
    state.ResumeTiming();
  }
  Destroy({"bench_list"});
}
BENCHMARK(BM_MultiColumnList_Sort)->Unit(benchmark::kMillisecond);

void BM_GridView_RefillFromDataset(benchmark::State& state)
{
  Shared();
  CEGUI::GridView* grid = NewGrid();
  for (const F::Attr::AttrDefBase* attr : Shared().attrs)
    grid->AddColumn(F::Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(*attr), Shared().dataset)),
                    CEGUI::UDim(0.125f, 0.0f), Alignment::Left, F::Ptr<F::Db::DataComparator>(),
                    F::Ptr<F::Db::DataBinding>());
  grid->SetDataset(Shared().dataset);
  for (auto _ : state)
  {
    grid->Refresh();
    benchmark::DoNotOptimize(grid->getRowCount());
  }
  Destroy({"bench_grid", "bench_grid_v", "bench_grid_h"});
}
BENCHMARK(BM_GridView_RefillFromDataset)->Unit(benchmark::kMillisecond);

/// The list refilled from the same bindings as the grid: reset, then every row and cell.
void BM_MultiColumnList_RefillFromDataset(benchmark::State& state)
{
  Shared();
  CEGUI::MultiColumnList* list = NewList();
  std::vector<F::Ptr<F::Db::DataBinding>> bindings;
  for (const F::Attr::AttrDefBase* attr : Shared().attrs)
    bindings.emplace_back(new F::Db::DataBinding(F::Attr::AttrId(*attr), Shared().dataset));
  const auto& values = Shared().dataset->Values();
  for (auto _ : state)
  {
    list->resetList();
    for (int r = 0; r < values->NumRows(); ++r)
    {
      if (values->IsRowDeleted(r))
        continue;
      const unsigned row = list->addRow(static_cast<unsigned>(values->GetInt(Attr::Id, r)));
      for (unsigned c = 0; c < Columns; ++c)
        list->setItem(UiUtil::CreateTextItem(bindings[c]->GetText(r), 0, Alignment::Left), c, row);
    }
    benchmark::DoNotOptimize(list->getRowCount());
  }
  Destroy({"bench_list"});
}
BENCHMARK(BM_MultiColumnList_RefillFromDataset)->Unit(benchmark::kMillisecond);
} // namespace
