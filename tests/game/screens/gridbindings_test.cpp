// The screens' grid bindings on a running game: caption sorting, the composite comparators'
// orders, every binder's columns, widths and empty dataset, and the selection of every sortable
// grid of the screens through its sorts.
#include "game/screens/gridbindings.h"

#include "framework/db/valuetable.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/db/germancollation.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/types.h"
#include "game/gui/gridview.h"
#include "game/gui/multicolumncombobox.h"
#include "game/localization/stringid.h"
#include "game/screens/screenhandler.h"
#include "jobscreenfixture.h"
#include "support/gameshell.h"
#include "support/gridrows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <string>
#include <tuple>
#include <vector>

using TestSupport::GameShell;

namespace
{
using Binder = std::function<F::Ptr<F::Db::Dataset>(ScreenHandler*, CEGUI::IDataConnection*)>;

class GridBindingsTest : public ::testing::Test
{
protected:
  // Starts a new game from the main menu and runs one frame so that the request takes effect;
  // every test needs the running sub-state, because Screen() looks up a screen of the running
  // game.
  void SetUp() override
  {
    TestSupport::ShellHost& host = GameShell::Host();
    host.Switch("MainMenu");
    GameState* game = host.State<GameState>("Game");
    game->RequestNewGame("Spedition Raster", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
  }
  // Destroys every window that Make created and then empties CEGUI's dead pool, so they are freed
  // now rather than at a later pass; the game is then ended and its savegames removed, so the next
  // SetUp starts from a fresh game.
  void TearDown() override
  {
    for (CEGUI::Window* window : windows)
      CEGUI::WindowManager::getSingleton().destroyWindow(window);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    TestSupport::EndGameAndRemoveSavegames();
  }

  // The static_cast does no check, so the screen found at group 4, sub 0 must really be a
  // ScreenHandler.
  ScreenHandler* Screen() const
  {
    return static_cast<ScreenHandler*>(GameShell::Host().State<GameState>("Game")->FindScreen(4, 0).Get());
  }
  // Each created window is recorded for TearDown; the cast is unchecked, so T must match the
  // window type that the look creates.
  template <class T>
  T* Make(const char* type, const std::string& name)
  {
    windows.push_back(CEGUI::WindowManager::getSingleton().createWindow(type, name));
    return static_cast<T*>(windows.back());
  }
  CEGUI::GridView* Grid(const std::string& name) { return Make<CEGUI::GridView>("TramixLook/GridView", name); }
  // Creates only the listed caption windows, named "<grid>_caption_<column>", so a test can leave
  // gaps, such as {0, 2} with column 1 missing.
  void Captions(const std::string& grid, std::initializer_list<int> columns)
  {
    for (int c : columns)
      Make<CEGUI::Window>("DefaultWindow", grid + "_caption_" + std::to_string(c));
  }

  /// Row indexes of the dataset sorted stably by the comparator.
  static std::vector<int> Sorted(const F::Ptr<F::Db::Dataset>& data, const F::Ptr<F::Db::DataComparator>& comparator)
  {
    // The stable sort keeps rows that compare equal in their insertion order, so the result is
    // deterministic even where the comparator returns 0.
    std::vector<int> rows(static_cast<size_t>(data->Values()->NumRows()));
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) { return comparator->Compare(a, b) < 0; });
    return rows;
  }

  // Every window created through Make, in creation order; TearDown destroys them all.
  std::vector<CEGUI::Window*> windows;
};

// Sort handlers are hooked per existing caption, and only when sorting is enabled: "bind_gap" has
// captions 0 and 2 and gets 2 hooks, while "bind_unsorted" has all three captions but gets none.
TEST_F(GridBindingsTest, CaptionsOfASortableGridSortAndTheMissingOnesAreSkipped)
{
  ScreenHandler* screen = Screen();
  const struct
  {
    const char* name;
    std::initializer_list<int> captions;
    bool sorting;
    int hooked;
  } cases[] = {
    {"bind_all", {0, 1, 2}, true, 3},
    {"bind_gap", {0, 2}, true, 2},
    {"bind_none", {}, true, 0},
    {"bind_unsorted", {0, 1, 2}, false, 0},
  };
  for (const auto& c : cases)
  {
    CEGUI::GridView* grid = Grid(c.name);
    grid->setProperty("SortingEnabled", c.sorting ? "true" : "false");
    Captions(c.name, c.captions);
    // Events pile up on the one screen across the cases, so each case counts only what its own
    // binding adds.
    const int before = screen->Events().Size();
    BindCashTransferGrid(screen, grid);
    EXPECT_EQ(c.hooked, screen->Events().Size() - before) << c.name;
    EXPECT_EQ(c.sorting, SetupGridView(grid, screen)) << c.name;
  }
}

// Binds the same grid three times; if a rebinding left more than one handler toggling the
// direction, the first click after it would no longer give Ascending.
TEST_F(GridBindingsTest, ACaptionClickSortsByItsColumnAlsoAfterTheGridIsBoundAgain)
{
  ScreenHandler* screen = Screen();
  CEGUI::GridView* grid = Grid("bind_again");
  Captions("bind_again", {0, 2});
  CEGUI::Window* caption = UiUtil::FindWindow("bind_again_caption_2");
  auto click = [&] {
    CEGUI::MouseEventArgs args(caption);
    args.button = CEGUI::LeftButton;
    caption->fireEvent(CEGUI::Window::EventMouseClick, args);
    return grid->getSortDirection();
  };
  for (int binding = 0; binding < 3; ++binding)
  {
    BindCashTransferGrid(screen, grid);
    // The first click on a column other than the current sort column sorts it ascending and makes
    // it the sort column; further clicks then toggle Descending and Ascending.
    EXPECT_EQ(CEGUI::ListHeaderSegment::Ascending, click()) << binding;
    EXPECT_EQ(2u, grid->getListHeader()->getSortColumn()) << binding;
    EXPECT_EQ(CEGUI::ListHeaderSegment::Descending, click()) << binding;
    EXPECT_EQ(CEGUI::ListHeaderSegment::Ascending, click()) << binding;
    // Back to another column, so that the next binding's first click changes the column.
    grid->getListHeader()->setSortColumn(0);
  }
}

// A job slot's one-line box keeps a gap between its cells: its icon and dates take room from the
// names (the slots' layout test measures what these shares show).
TEST_F(GridBindingsTest, AJobSlotGivesTheIconAndTheDatesMoreOfItsRowThanTheGrid)
{
  ScreenHandler* screen = Screen();
  auto* slot = Make<CEGUI::MultiColumnCombobox>("TramixLook/MultiColumnCombobox", "bind_job_slot");
  const F::Ptr<F::Db::Dataset> data = BindJobGrid(screen, slot, false);
  ASSERT_TRUE(data.IsValid());
  // Compared with the grid's widths in the next test, column 1 gets 0.036 instead of 0.026, the
  // two date columns get 0.13 instead of 0.1275 and the last two get 0.14 and 0.11; the name
  // columns give up that room (0.23 instead of 0.2425, 0.224 instead of 0.252), and the total
  // stays 1.0.
  const std::vector<float> widths{0.23f, 0.036f, 0.224f, 0.13f, 0.13f, 0.14f, 0.11f};
  ASSERT_EQ(static_cast<int>(widths.size()), slot->NumColumns());
  float sum = 0.0f;
  for (size_t i = 0; i < widths.size(); ++i)
  {
    EXPECT_NEAR(widths[i], slot->Column(static_cast<int>(i)).width.d_scale, 1e-5f) << "column " << i;
    sum += slot->Column(static_cast<int>(i)).width.d_scale;
  }
  EXPECT_NEAR(1.0f, sum, 1e-5f);
}

// A combobox gets no caption handlers even though caption windows named after it exist, and
// SetupGridView reports it as not sortable.
TEST_F(GridBindingsTest, ComboBoxesGetNoCaptionSorting)
{
  ScreenHandler* screen = Screen();
  auto* combo = Make<CEGUI::MultiColumnCombobox>("TramixLook/MultiColumnCombobox", "bind_combo");
  Captions("bind_combo", {0, 1});
  const int before = screen->Events().Size();
  const F::Ptr<F::Db::Dataset> data = BindFleetCombo0(screen, combo);
  EXPECT_TRUE(data.IsValid());
  EXPECT_EQ(3, combo->NumColumns());
  EXPECT_FALSE(SetupGridView(combo, screen));
  EXPECT_EQ(before, screen->Events().Size());
}

TEST_F(GridBindingsTest, EveryBinderGivesItsColumnsWidthsAndAnEmptyDataset)
{
  ScreenHandler* screen = Screen();
  // For each binder, the widths list its columns from left to right as shares of the header;
  // "jobs_status" (BindJobGrid with true) has one more leading column than "jobs" and takes that
  // column's room from the columns after it.
  const struct
  {
    const char* name;
    Binder bind;
    TableId table;
    std::vector<float> widths;
  } cases[] = {
    {"offers", BindVehicleOfferGrid, TableId::VehiclesOffer, {0.3f, 0.25f, 0.15f, 0.2f, 0.1f}},
    {"fleet0", BindFleetCombo0, TableId::VehiclesFleet, {0.18f, 0.57f, 0.25f}},
    {"fleet1", BindFleetCombo1, TableId::VehiclesFleet, {0.75f, 0.25f}},
    {"fleet", BindFleetGrid, TableId::VehiclesFleet, {0.085f, 0.27f, 0.12f, 0.045f, 0.36f, 0.12f}},
    {"drivers", BindDriverCombo, TableId::StaffHired, {0.5f, 0.5f}},
    {"jobs", [](ScreenHandler* s, CEGUI::IDataConnection* c) { return BindJobGrid(s, c, false); }, TableId::JobsCurrent,
     {0.2425f, 0.026f, 0.252f, 0.1275f, 0.1275f, 0.1205f, 0.104f}},
    {"jobs_status", [](ScreenHandler* s, CEGUI::IDataConnection* c) { return BindJobGrid(s, c, true); },
     TableId::JobsCurrent, {0.0215f, 0.2312f, 0.026f, 0.2418f, 0.1275f, 0.1275f, 0.1205f, 0.104f}},
    {"vehicles", BindVehicleListGrid, TableId::VehiclesFleet, {0.2f, 0.6f, 0.2f}},
    {"instances", BindInstanceGrid, TableId::Instance, {0.2f, 0.62f, 0.18f}},
    {"applicants", BindApplicantGrid, TableId::StaffOffer, {0.3f, 0.5f, 0.2f}},
    {"staff", BindStaffGrid, TableId::StaffHired, {0.23f, 0.37f, 0.08f, 0.14f, 0.18f}},
    {"transfers", BindCashTransferGrid, TableId::CashTransfers, {0.16f, 0.63f, 0.21f}},
    {"messages", BindMessageGrid, TableId::Messages, {0.055f, 0.79f, 0.155f}},
  };
  for (const auto& c : cases)
  {
    CEGUI::GridView* grid = Grid(std::string("bind_") + c.name);
    const F::Ptr<F::Db::Dataset> data = c.bind(screen, grid);
    ASSERT_TRUE(data.IsValid()) << c.name;
    EXPECT_EQ(c.table.Name(), data->GetTable()->Name()) << c.name;
    // The binder must attach the very dataset it returns to the grid, not a copy.
    EXPECT_EQ(data.Get(), grid->GetDataset().Get()) << c.name;
    // Binding only sets up the dataset; no query has run yet, so the dataset and the grid are both
    // empty.
    EXPECT_EQ(0, data->GetQueryCount()) << c.name;
    EXPECT_EQ(0, data->Values()->NumRows()) << c.name;
    EXPECT_EQ(0u, grid->getRowCount()) << c.name;
    ASSERT_EQ(static_cast<int>(c.widths.size()), grid->NumColumns()) << c.name;
    float sum = 0.0f;
    for (size_t i = 0; i < c.widths.size(); ++i)
    {
      const CEGUI::UDim width = grid->getListHeader()->getColumnWidth(static_cast<unsigned>(i));
      EXPECT_NEAR(c.widths[i], width.d_scale, 1e-5f) << c.name << " column " << i;
      // Widths are pure scale with no pixel offset, so the columns follow the grid's width.
      EXPECT_EQ(0.0f, width.d_offset) << c.name << " column " << i;
      sum += width.d_scale;
    }
    EXPECT_NEAR(1.0f, sum, 1e-5f) << c.name;
    // Binding again replaces the columns rather than adding to them.
    c.bind(screen, grid);
    EXPECT_EQ(static_cast<int>(c.widths.size()), grid->NumColumns()) << c.name;
  }
}

TEST_F(GridBindingsTest, VehiclesSortByModelTypeThenNameAndByCargoUnitAndPayload)
{
  // One fleet row per vehicle model, in reverse, and one whose model does not exist.
  const F::Ptr<F::Db::Dataset> models = TramixDb::Instance()->Data(TableId::Vehicles);
  // Creates an unqueried fleet dataset that the test fills by hand with one model id per row.
  const F::Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->CreateDataset(TableId::VehiclesFleet);
  fleet->AddAllColumns();
  F::Db::ValueTable& rows = *fleet->Values();
  // Inserting the models in reverse makes the comparator reorder the rows instead of finding them
  // already in order.
  for (int m = models->Values()->NumRows() - 1; m >= 0; --m)
    rows.SetInt(Attr::TypeId, rows.AddRow(), models->Values()->GetInt(Attr::Id, m));
  const int unknown = rows.AddRow();
  // A type id assumed absent from the models table; the comparators must put such a row before all
  // the others.
  rows.SetInt(Attr::TypeId, unknown, 999999);
  ASSERT_GT(rows.NumRows(), 10);
  // Maps a fleet row to its model's row through the type id; text then reads a string attribute of
  // that model.
  auto model = [&](int row) { return DataUtil::FindRowIndexById(rows.GetInt(Attr::TypeId, row), models->Values()); };
  auto text = [&](int row, const F::Attr::AttrDefBase& attr) { return models->Values()->GetString(attr, model(row)); };

  const std::vector<int> byType = Sorted(fleet, MakeVehicleTypeComparator(fleet));
  EXPECT_EQ(unknown, byType.front()) << "a row without its model comes first";
  // Starts at 2 so that the unknown row at index 0 is skipped, since it has no model to look up.
  for (size_t i = 2; i < byType.size(); ++i)
  {
    const int a = byType[i - 1];
    const int b = byType[i];
    // Vehicle types compare by their position in Game::Names::VehicleTypes, and names within one
    // type by German collation.
    const int typeA = Game::Names::IndexOf(Game::Names::VehicleTypes, text(a, Attr::VehicleType));
    const int typeB = Game::Names::IndexOf(Game::Names::VehicleTypes, text(b, Attr::VehicleType));
    ASSERT_LE(typeA, typeB) << text(a, Attr::Name).AsCharPtr() << " / " << text(b, Attr::Name).AsCharPtr();
    if (typeA == typeB)
    {
      EXPECT_LE(F::Db::CompareGerman(text(a, Attr::Name), text(b, Attr::Name)), 0);
    }
  }
  // Pins both ends of the type order: the first known row is "Light" and the last is "Semi".
  EXPECT_EQ("Light", std::string(text(byType[1], Attr::VehicleType).AsCharPtr()));
  EXPECT_EQ("Semi", std::string(text(byType.back(), Attr::VehicleType).AsCharPtr()));

  const std::vector<int> byPayload = Sorted(fleet, MakePayloadComparator(fleet));
  EXPECT_EQ(unknown, byPayload.front());
  // The tuple compares lexicographically: cargo type index first, then unit index, then payload.
  auto key = [&](int row) {
    return std::make_tuple(Game::Names::IndexOf(Game::Names::CargoTypes, text(row, Attr::CargoType)),
                           Game::Names::IndexOf(Game::Names::CargoUnits, text(row, Attr::Unit)),
                           models->Values()->GetFloat(Attr::Payload, model(row)));
  };
  for (size_t i = 2; i < byPayload.size(); ++i)
    ASSERT_LE(key(byPayload[i - 1]), key(byPayload[i])) << i;
  // The first and last known rows must differ in cargo type, so the order checked above spans more
  // than one cargo type group.
  EXPECT_LT(std::get<0>(key(byPayload[1])), std::get<0>(key(byPayload.back())));
}

// The expected order requires, for example, that within General/"t" 5.0 comes before 10.0; that at
// 10.0 a non-perishable hazardous job comes before a perishable one, so perishable is compared
// before hazardous; and that "Äpfel" comes before "Birnen", which holds only if Ä sorts with A
// rather than after B, as in byte order.
TEST_F(GridBindingsTest, JobsSortByCargoTypeUnitAmountPerishableHazardousThenDescription)
{
  const struct
  {
    const char* type;
    const char* unit;
    float amount;
    bool perishable;
    bool hazardous;
    const char* desc;
  } jobs[] = {
    // In the order expected; filled in backwards.
    {"Gefahrgut", "t", 1.0f, false, false, "unbekannte Art"},
    {"General", "", 9.0f, false, false, "unbekannte Einheit"},
    {"General", "t", 5.0f, true, true, "kleiner"},
    {"General", "t", 10.0f, false, true, "gefährlich"},
    {"General", "t", 10.0f, true, false, "verderblich"},
    {"General", "t", 10.0f, true, true, "Äpfel"},
    {"General", "t", 10.0f, true, true, "Birnen"},
    {"General", "bulk", 1.0f, false, false, "Schüttgut"},
    {"Container", "20'", 2.0f, false, false, "klein"},
    {"Container", "40'", 1.0f, false, false, "groß"},
    {"Liquids", "l", 30.0f, false, false, "Milch"},
    {"Heavy", "bulk", 1.0f, false, false, "Turbine"},
  };
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->CreateDataset(TableId::JobsCurrent);
  data->AddAllColumns();
  F::Db::ValueTable& rows = *data->Values();
  const int n = static_cast<int>(std::size(jobs));
  // Filling in reverse makes the comparator reverse the whole list to match jobs[].
  for (int i = n - 1; i >= 0; --i)
  {
    const int r = rows.AddRow();
    rows.SetString(Attr::CargoType, r, jobs[i].type);
    rows.SetString(Attr::Unit, r, jobs[i].unit);
    rows.SetFloat(Attr::Amount, r, jobs[i].amount);
    rows.SetBool(Attr::Perishable, r, jobs[i].perishable);
    rows.SetBool(Attr::Hazardous, r, jobs[i].hazardous);
    // FromUtf8 keeps the umlauts of the descriptions intact for the collation.
    rows.SetString(Attr::CargoDesc, r, F::String::FromUtf8(jobs[i].desc));
  }
  std::vector<std::string> sorted;
  for (int row : Sorted(data, MakeCargoComparator(data)))
    sorted.push_back(rows.GetString(Attr::CargoDesc, row).AsCharPtr());
  std::vector<std::string> expected;
  for (const auto& job : jobs)
    expected.push_back(job.desc);
  EXPECT_EQ(expected, sorted);
}

TEST_F(GridBindingsTest, AnUncoupledTrailerShowsNoTruckInTheFleetGrid)
{
  F::Ptr<F::Db::Dataset> offers;
  // BuyVehicle returns the id -1 when the purchase fails; the first trailer on offer is bought.
  TramixDb::Instance()->QueryVehiclesOffer(Game::VehicleType::Trailer, offers);
  ASSERT_GT(offers->Values()->NumRows(), 0);
  const int trailer = Game::Manager::Instance()->Operations().BuyVehicle(offers->Values()->GetInt(Attr::Id, 0), false, false).id;
  ASSERT_NE(-1, trailer);

  CEGUI::GridView* grid = Grid("bind_fleet_trailer");
  // The bound fleet dataset is queried for trailers only after binding, and Refresh rebuilds the
  // grid's rows from it.
  F::Ptr<F::Db::Dataset> fleet = BindFleetGrid(Screen(), grid);
  TramixDb::Instance()->QueryVehiclesFleet(Game::VehicleType::Trailer, 0, fleet);
  grid->Refresh();
  // Starts as getRowCount() to mean "not found"; the loop keeps the last row whose row ID is the
  // trailer's id.
  unsigned row = grid->getRowCount();
  for (unsigned r = 0; r < grid->getRowCount(); ++r)
    if (grid->getRowID(r) == static_cast<unsigned>(trailer))
      row = r;
  ASSERT_LT(row, grid->getRowCount());
  auto cell = [&](unsigned column) {
    F::String text;
    text.AssignCeguiString(grid->getItemAtGridReference(CEGUI::GridRef(row, column))->getText());
    return text;
  };
  // Cells 0 and 2 stay empty and cell 1 shows the NoTruck text for a trailer that has no truck
  // coupled.
  EXPECT_EQ(StringId::Text(&NoTruck), cell(1));
  EXPECT_TRUE(cell(0).IsEmpty());
  EXPECT_TRUE(cell(2).IsEmpty());
  EXPECT_EQ(F::String("+"), cell(3));
  EXPECT_FALSE(cell(4).IsEmpty());
  EXPECT_FALSE(cell(5).IsEmpty());
}
} // namespace

namespace
{
// Runs on the job screen fixture, which provides the game, AddGeneralJob and Show.
class SortableGridsTest : public TestSupport::JobScreenTest
{
};

TEST_F(SortableGridsTest, EverySortableGridKeepsItsSelectedRowSelectedAndInViewThroughEachSort)
{
  // Jobs taken on without a tour give the accepted jobs' list rows to sort.
  for (int i = 0; i < 3; ++i)
  {
    // AddGeneralJob returns -1 on failure; the three jobs get the payments 1000, 1500 and 2000.
    const int job = AddGeneralJob("payment=" + std::to_string(1000 + 500 * i), 6 + i);
    ASSERT_NE(-1, job);
    Game::Job(job).Accept();
  }
  std::vector<std::string> sortable;
  // Scans groups 0–5 and subs 0–2. A grid counts as sortable only when its screen exists and it
  // has a caption window for column 0, so a grid without captions is skipped.
  for (int group = 0; group <= 5; ++group)
    for (int sub = 0; sub <= 2; ++sub)
    {
      const std::string name = std::to_string(group) + std::to_string(sub) + "_grid";
      const auto window = [&name](const std::string& suffix) { return F::String::FromUtf8((name + suffix).c_str()); };
      if (!game->FindScreen(group, sub).IsValid() || !UiUtil::WindowExists(window("_caption_0")))
        continue;
      sortable.push_back(name);
      Show(group, sub);
      auto* grid = static_cast<CEGUI::GridView*>(UiUtil::FindWindow(window("")));
      // At least two rows are needed so that a sort can move the selected row.
      ASSERT_GE(grid->getRowCount(), 2u) << name;
      // Room for one row and a half: a sort that moves the selected row takes it out of view.
      const CEGUI::USize size = grid->getSize();
      const float rowHeight = grid->getHighestRowItemHeight(0);
      // The frame is the part of the grid's pixel height outside its list area; for example, a
      // frame of 20 px and rows of 16 px give a height of 20 + 24 = 44 px.
      const float frame = grid->getPixelSize().d_height - grid->getListRenderArea().getHeight();
      grid->setHeight(cegui_absdim(frame + 1.5f * rowHeight));
      grid->selectFirstRow();
      // The id of the first row, which every sort must keep selected.
      const int chosen = grid->GetSelectedId();
      for (int column = 0; column < grid->NumColumns(); ++column)
      {
        CEGUI::Window* caption = UiUtil::FindWindow(window("_caption_" + std::to_string(column)));
        // Two clicks per caption sort the column one way and then the other, and the selection and
        // view are checked after each.
        for (int click = 0; click < 2; ++click)
        {
          CEGUI::MouseEventArgs args(caption);
          args.button = CEGUI::LeftButton;
          // Passing the window event namespace makes the click also reach subscribers on CEGUI's
          // global event set, not only those on the caption.
          caption->fireEvent(CEGUI::Window::EventMouseClick, args, CEGUI::Window::EventNamespace);
          const CEGUI::ListboxItem* selected = grid->getNextSelected(nullptr);
          ASSERT_NE(nullptr, selected) << name << " column " << column;
          EXPECT_EQ(chosen, grid->GetSelectedId()) << name << " column " << column;
          EXPECT_TRUE(TestSupport::RowInView(*grid, grid->getItemRowIndex(selected)))
            << name << " column " << column << ", click " << click << ": row " << grid->getItemRowIndex(selected);
        }
      }
      grid->setSize(size);
    }
  // Exactly these six grids are found sortable, in scan order.
  EXPECT_EQ((std::vector<std::string>{"10_grid", "11_grid", "20_grid", "22_grid", "30_grid", "31_grid"}), sortable);
  Show(0, 0);
}
} // namespace
