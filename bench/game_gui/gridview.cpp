// The game's grid side by side with the GUI library's own multi-column list, both with their
// scroll bars, in the headless GUI, at 50, 500 and 5,000 rows of 8 text columns: filling the rows
// by hand, sorting them by one column, refilling them from a dataset (the list from the same
// bindings) and replacing one cell of the middle row. "per row" is the CPU time divided by the
// rows: it stays flat where a step grows in proportion to its rows. The list measures every row
// after each cell it is given, so its fills grow with the square of the rows: 500 rows take it
// seconds, and 5,000 would take minutes a fill, which its sort and update need as well; so the
// list stops at 500 rows.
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

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int Columns = 8;

/// A dataset of the game's current jobs holding `rows` rows of 8 texts, and the texts of its
/// cells read once, as a screen would fill a list by hand.
struct Rows
{
  F::Ptr<F::Db::Dataset> dataset;
  std::vector<std::vector<CEGUI::String>> texts;
};

/// One headless game (the database, texts and I/O the GUI and the datasets need) and the GUI.
struct Setup
{
  Setup()
  {
    game = std::make_unique<Headless::HeadlessGame>();
    game->NewGame();
    gui.SetUp();
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "bench_root");
    CEGUI::System::getSingleton().getDefaultGUIContext().setRootWindow(root);
    attrs = {&Attr::Id,        &Attr::CargoDesc,       &Attr::CargoType, &Attr::Unit, &Attr::PickupCountry,
             &Attr::DeliveryCountry, &Attr::RoutePos, &Attr::PickupDateFrom};
  }

  /// The rows of one size, made the first time: row i's texts name row (i * 7919) mod `count`,
  /// so that sorting moves every row.
  const Rows& Of(int count)
  {
    Rows& rows = sizes[count];
    if (rows.dataset.IsValid())
      return rows;
    rows.dataset = TramixDb::Instance()->CreateDataset(TableId::JobsCurrent);
    rows.dataset->PerformQuery();
    const auto& values = rows.dataset->Values();
    for (int r = 0; r < values->NumRows(); ++r)
      values->DeleteRow(r);
    for (int i = 0; i < count; ++i)
    {
      const int r = values->AddRow();
      values->SetInt(values->FindColumnIndex(Attr::Id), r, i + 1);
      for (int c = 1; c < Columns; ++c)
      {
        const int column = values->FindColumnIndex(*attrs[c]);
        if (values->ColumnAttrType(column) == F::Attr::StringType)
          values->SetString(column, r, F::String::FromFormat("Zeile %04d Spalte %d", (i * 7919) % count, c));
      }
    }
    rows.texts.assign(count, std::vector<CEGUI::String>(Columns));
    for (int c = 0; c < Columns; ++c)
    {
      F::Db::DataBinding binding(F::Attr::AttrId(*attrs[c]), rows.dataset);
      int row = 0;
      for (int r = 0; r < values->NumRows(); ++r)
        if (!values->IsRowDeleted(r))
          rows.texts[row++][c] = binding.GetText(r).AsCeguiString();
    }
    return rows;
  }

  std::unique_ptr<Headless::HeadlessGame> game;
  TestSupport::GuiEnvironment gui{false};
  CEGUI::Window* root = nullptr;
  std::vector<const F::Attr::AttrDefBase*> attrs;
  std::map<int, Rows> sizes;
};

Setup& Shared()
{
  static Setup setup;
  return setup;
}

/// The benchmark's rows, its first argument.
const Rows& RowsOf(const benchmark::State& state) { return Shared().Of(static_cast<int>(state.range(0))); }

/// The CPU time per row of the benchmark.
void PerRow(benchmark::State& state)
{
  state.counters["per row"] =
      benchmark::Counter(static_cast<double>(state.range(0)), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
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

void DestroyGrid()
{
  for (const char* name : {"bench_grid", "bench_grid_v", "bench_grid_h"})
    CEGUI::WindowManager::getSingleton().destroyWindow(Shared().root->getChild(name));
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

void DestroyList()
{
  CEGUI::WindowManager::getSingleton().destroyWindow(Shared().root->getChild("bench_list"));
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

TextItem* Item(const CEGUI::String& text)
{
  F::String t;
  t.AssignCeguiString(text);
  return UiUtil::CreateTextItem(t, 0, Alignment::Left);
}

void FillGrid(CEGUI::GridView* grid, const Rows& rows)
{
  // As a screen fills a grid by hand: the scroll bars follow once, at the end.
  const CEGUI::GridView::Batch batch(*grid);
  for (unsigned r = 0; r < rows.texts.size(); ++r)
  {
    const unsigned row = grid->addRow(r);
    for (unsigned c = 0; c < Columns; ++c)
      grid->setItem(CEGUI::GridRef(row, c), Item(rows.texts[r][c]));
  }
}

void FillList(CEGUI::MultiColumnList* list, const Rows& rows)
{
  for (unsigned r = 0; r < rows.texts.size(); ++r)
  {
    const unsigned row = list->addRow(r);
    for (unsigned c = 0; c < Columns; ++c)
      list->setItem(Item(rows.texts[r][c]), c, row);
  }
}

/// The sizes every benchmark runs at.
void Sizes(benchmark::internal::Benchmark* b) { b->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond); }
/// The sizes the list runs at.
void ListSizes(benchmark::internal::Benchmark* b) { b->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond); }

void BM_GridView_Fill(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  for (auto _ : state)
  {
    CEGUI::GridView* grid = NewGrid();
    FillGrid(grid, rows);
    benchmark::DoNotOptimize(grid->getRowCount());
    state.PauseTiming();
    DestroyGrid();
    state.ResumeTiming();
  }
  PerRow(state);
}
BENCHMARK(BM_GridView_Fill)->Apply(Sizes);

void BM_MultiColumnList_Fill(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  for (auto _ : state)
  {
    CEGUI::MultiColumnList* list = NewList();
    FillList(list, rows);
    benchmark::DoNotOptimize(list->getRowCount());
    state.PauseTiming();
    DestroyList();
    state.ResumeTiming();
  }
  PerRow(state);
}
BENCHMARK(BM_MultiColumnList_Fill)->Apply(ListSizes);

void BM_GridView_Sort(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::GridView* grid = NewGrid();
  FillGrid(grid, rows);
  for (auto _ : state)
  {
    grid->getListHeader()->setSortColumn(1);
    grid->getListHeader()->setSortDirection(CEGUI::ListHeaderSegment::Ascending);
    state.PauseTiming();
    grid->getListHeader()->setSortDirection(CEGUI::ListHeaderSegment::None);
    grid->getListHeader()->setSortColumn(0);
    state.ResumeTiming();
  }
  DestroyGrid();
  PerRow(state);
}
BENCHMARK(BM_GridView_Sort)->Apply(Sizes);

void BM_MultiColumnList_Sort(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::MultiColumnList* list = NewList();
  FillList(list, rows);
  for (auto _ : state)
  {
    list->setSortColumn(1);
    list->setSortDirection(CEGUI::ListHeaderSegment::Ascending);
    state.PauseTiming();
    list->setSortDirection(CEGUI::ListHeaderSegment::None);
    list->setSortColumn(0);
    state.ResumeTiming();
  }
  DestroyList();
  PerRow(state);
}
BENCHMARK(BM_MultiColumnList_Sort)->Apply(ListSizes);

void BM_GridView_RefillFromDataset(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::GridView* grid = NewGrid();
  for (const F::Attr::AttrDefBase* attr : Shared().attrs)
    grid->AddColumn(F::Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(*attr), rows.dataset)),
                    CEGUI::UDim(0.125f, 0.0f), Alignment::Left, F::Ptr<F::Db::DataComparator>(),
                    F::Ptr<F::Db::DataBinding>());
  grid->SetDataset(rows.dataset);
  for (auto _ : state)
  {
    grid->Refresh();
    benchmark::DoNotOptimize(grid->getRowCount());
  }
  DestroyGrid();
  PerRow(state);
}
BENCHMARK(BM_GridView_RefillFromDataset)->Apply(Sizes);

/// The list refilled from the same bindings as the grid: reset, then every row and cell.
void BM_MultiColumnList_RefillFromDataset(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::MultiColumnList* list = NewList();
  std::vector<F::Ptr<F::Db::DataBinding>> bindings;
  for (const F::Attr::AttrDefBase* attr : Shared().attrs)
    bindings.emplace_back(new F::Db::DataBinding(F::Attr::AttrId(*attr), rows.dataset));
  const auto& values = rows.dataset->Values();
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
  DestroyList();
  PerRow(state);
}
BENCHMARK(BM_MultiColumnList_RefillFromDataset)->Apply(ListSizes);

/// One cell of the middle row given a new text, as a screen updates a changed row in place.
void BM_GridView_UpdateRow(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::GridView* grid = NewGrid();
  FillGrid(grid, rows);
  const unsigned middle = grid->getRowCount() / 2;
  for (auto _ : state)
    grid->setItem(CEGUI::GridRef(middle, 1), Item(rows.texts[middle][1]));
  DestroyGrid();
}
BENCHMARK(BM_GridView_UpdateRow)->Apply(Sizes);

void BM_MultiColumnList_UpdateRow(benchmark::State& state)
{
  const Rows& rows = RowsOf(state);
  CEGUI::MultiColumnList* list = NewList();
  FillList(list, rows);
  const unsigned middle = list->getRowCount() / 2;
  for (auto _ : state)
    list->setItem(Item(rows.texts[middle][1]), 1, middle);
  DestroyList();
}
BENCHMARK(BM_MultiColumnList_UpdateRow)->Apply(ListSizes);
} // namespace
