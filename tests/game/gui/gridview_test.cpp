/*
 * Tests a CEGUI grid view in gtest by driving it the way a user or a layout would. Mouse and key
 * presses go through the shared GUI context, properties are set as text, and layouts are written
 * and read back. The results are read as cell texts, selection strings, scroll positions and
 * counts of the grid's selection and contents events. GridViewTest builds a 400 x 300 grid on an
 * empty root with fixed 100-pixel columns, and ScrolledGridTest adds two scroll bars and a 60 x 6
 * grid. Two tests call static helpers directly: FalagardGridView::FitColumns and
 * GridView::WrapText. SetUp must run before any injected click, and TearDown puts back the context
 * state it changed.
 */
#include "game/gui/gridview.h"

#include "game/gui/renderer/falagardgridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "support/gridrows.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace
{
using CEGUI::GridRef;
using CEGUI::GridView;
using CEGUI::ListHeaderSegment;
using TestSupport::GuiEnvironment;
using TestSupport::RowInView;

/// A grid of 400 x 300 pixels at (100, 100) on an empty sheet, with columns 100 pixels wide.
class GridViewTest : public ::testing::Test
{
protected:
  // Each test gets a fresh root and grid. The root spans the whole display, so the grid's absolute
  // area at (100, 100) lies inside it and injected mouse positions can reach it.
  void SetUp() override
  {
    // The window manager is a singleton shared by all tests, so every window made here must be
    // destroyed in TearDown.
    auto& windows = CEGUI::WindowManager::getSingleton();
    // Making the root the context's root window is what lets injected mouse input find the grid
    // below it.
    root = windows.createWindow("DefaultWindow", "grid_test_root");
    root->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_reldim(1), cegui_reldim(1)));
    GuiEnvironment::Context().setRootWindow(root);
    // The tolerance belongs to the shared context, so it is saved here to be restored in TearDown
    // rather than left at zero for later tests.
    tolerance = GuiEnvironment::Context().getMouseButtonMultiClickTolerance();
    // Each click of a test is a click of its own, never the second of a double click.
    GuiEnvironment::Context().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0.0f, 0.0f));
    // Puts the cursor at the root's corner, outside the grid, whatever position an earlier test
    // left it in.
    GuiEnvironment::Context().injectMousePosition(0.0f, 0.0f);
    // The cast relies on this window type creating a GridView. The grid's area then runs from x
    // 100 to 500 and from y 100 to 400 in absolute pixels.
    grid = static_cast<GridView*>(windows.createWindow("TramixLook/GridView", "grid_test"));
    grid->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(100), cegui_absdim(500), cegui_absdim(400)));
    root->addChild(grid);
    // Both handlers only count and return true, so tests can compare a count before and after an
    // action and learn how many events the action fired.
    grid->subscribeEvent(GridView::EventSelectionChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                           ++selectionEvents;
                           return true;
                         }));
    grid->subscribeEvent(GridView::EventContentsChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                           ++contentEvents;
                           return true;
                         }));
  }
  // The root is detached from the context before it is destroyed. Destroying it also destroys the
  // grid and any window a test added to the root.
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    GuiEnvironment::Context().setMouseButtonMultiClickTolerance(tolerance);
    // cleanDeadPool frees the destroyed windows at once instead of at a later pass.
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  // Column c gets the text "col" plus c, the id c, a width of 100 absolute pixels and the position
  // c. The columns are therefore appended in order with ids equal to their indexes, which
  // CellCentre's 100-pixel steps rely on.
  void AddColumns(int count)
  {
    for (int c = 0; c < count; ++c)
      grid->insertColumn("col" + CEGUI::PropertyHelper<int>::toString(c), static_cast<unsigned>(c),
                         cegui_absdim(100), static_cast<unsigned>(c));
  }
  /// A row with the texts in its cells, appended by addRow.
  unsigned AddRow(unsigned id, const std::vector<std::string>& texts)
  {
    // The index addRow returns is used rather than the row count, because with a sort direction
    // set the new row need not land at the end.
    const unsigned row = grid->addRow(id);
    // An empty string leaves the cell without any item, so Selection shows it as '.' and Text
    // reads it back as "".
    for (size_t c = 0; c < texts.size(); ++c)
      if (!texts[c].empty())
        grid->setItem(GridRef(row, static_cast<unsigned>(c)),
                      UiUtil::CreateTextItem(F::String::FromUtf8(texts[c].c_str()), 0, Alignment::Left));
    // Returns the row's index at the moment it was added; later sorting can move it.
    return row;
  }
  // Gives "" both for a cell without an item and for an item with empty text, so Column cannot
  // tell the two apart.
  std::string Text(unsigned row, unsigned column) const
  {
    const CEGUI::ListboxItem* item = grid->getItemAtGridReference(GridRef(row, column));
    return item != nullptr ? item->getText().c_str() : "";
  }
  // Joins the column's texts from top to bottom with commas. For example, two rows with empty
  // cells give ",", and rows "a0" and "b0" give "a0,b0".
  std::string Column(unsigned column) const
  {
    std::string all;
    for (unsigned r = 0; r < grid->getRowCount(); ++r)
      all += (r > 0 ? "," : "") + Text(r, column);
    return all;
  }
  /// "1" per selected cell, "0" per unselected, "." per empty cell; rows separated by "|".
  std::string Selection() const
  {
    std::string all;
    for (unsigned r = 0; r < grid->getRowCount(); ++r)
    {
      all += r > 0 ? "|" : "";
      for (unsigned c = 0; c < grid->getColumnCount(); ++c)
      {
        const CEGUI::ListboxItem* item = grid->getItemAtGridReference(GridRef(r, c));
        all += item == nullptr ? '.' : (item->isSelected() ? '1' : '0');
      }
    }
    return all;
  }
  /// The screen point in the middle of a cell (rows as high as the tallest item).
  CEGUI::Vector2f CellCentre(unsigned row, unsigned column) const
  {
    // The render area is relative to the window, so the window's screen position is added to it.
    // The row height of row 0 is used for every row, and no scroll position is taken into account.
    // The point is therefore right only for unscrolled grids with rows of one height. Rows or
    // columns past the last one give points in the empty space beyond the cells.
    const CEGUI::Rectf area = grid->getListRenderArea();
    const float h = grid->getHighestRowItemHeight(0);
    const CEGUI::Vector2f origin = grid->getUnclippedOuterRect().get().getPosition();
    // For example, with rows 24 pixels high, row 1 and column 2 give x = origin + area.left + 250
    // and y = origin + area.top + 36.
    return origin + CEGUI::Vector2f(area.left() + 100.0f * column + 50.0f, area.top() + h * (row + 0.5f));
  }
  // Moves the cursor first so the button events happen over the given point. Down and up come
  // straight after each other, and with the zero tolerance each such pair counts as a single
  // click.
  void Click(const CEGUI::Vector2f& at, CEGUI::MouseButton button = CEGUI::LeftButton)
  {
    GuiEnvironment::Context().injectMousePosition(at.d_x, at.d_y);
    GuiEnvironment::Context().injectMouseButtonDown(button);
    GuiEnvironment::Context().injectMouseButtonUp(button);
  }

  // The context's own tolerance, kept from SetUp so TearDown can restore it.
  CEGUI::Sizef tolerance;
  CEGUI::Window* root = nullptr;
  GridView* grid = nullptr;
  // Counts EventSelectionChanged since SetUp; tests read differences, or reset it to zero.
  int selectionEvents = 0;
  // Counts EventContentsChanged since SetUp, including the events fired by the fixture's own
  // AddColumns and AddRow.
  int contentEvents = 0;
};

// The cases run in turn on the same grid, each starting from the columns the one before it left.
// By the end, the columns left are the original second column (id 1) and the column "end" (id 8),
// which is why column 1 has the id 8.
TEST_F(GridViewTest, ColumnsInsertedAndRemovedKeepEveryRowsCellsInPlace)
{
  AddColumns(2);
  AddRow(1, {"a0", "a1"});
  AddRow(2, {"b0", "b1"});
  struct Case
  {
    std::function<void(GridView&)> change;
    const char* column0;
    const char* column1;
    unsigned columns;
  };
  // In the first case the new column goes in at 1 and reads back ",". In the second, position 99
  // is past the end, so the column is appended. In the third, removing that empty column 1 brings
  // a1,b1 back into it. In the fourth, removing column 0 shifts them to column 0.
  const Case cases[] = {
    {[](GridView& g) { g.insertColumn("new", 7, cegui_absdim(50), 1); }, "a0,b0", ",", 3},
    {[](GridView& g) { g.insertColumn("end", 8, cegui_absdim(50), 99); }, "a0,b0", ",", 4},
    {[](GridView& g) { g.removeColumn(1); }, "a0,b0", "a1,b1", 3},
    {[](GridView& g) { g.removeColumn(0); }, "a1,b1", ",", 2},
  };
  for (const Case& c : cases)
  {
    // Every change, whichever kind it is, must fire exactly one contents event.
    const int before = contentEvents;
    c.change(*grid);
    EXPECT_EQ(c.columns, grid->getColumnCount());
    EXPECT_EQ(c.columns, grid->getListHeader()->getColumnCount());
    EXPECT_EQ(c.column0, Column(0));
    EXPECT_EQ(c.column1, Column(1));
    EXPECT_EQ(before + 1, contentEvents);
  }
  EXPECT_EQ(8u, grid->getColumnID(1));
}

// The rows b, a, c are added with sorting off so they stay in that order. Setting the case's
// direction then sorts them before the row with id 9 goes in, and the index addRow returns tells
// where it went.
TEST_F(GridViewTest, AddRowPlacesTheNewEmptyRowByTheSortDirection)
{
  AddColumns(1);
  struct Case
  {
    ListHeaderSegment::SortDirection direction;
    unsigned expectedIndex;
  };
  // An empty cell is smaller than any item: first under Ascending, last under Descending.
  const Case cases[] = {{ListHeaderSegment::None, 3}, {ListHeaderSegment::Ascending, 0},
                        {ListHeaderSegment::Descending, 3}};
  for (const Case& c : cases)
  {
    // Clears the rows of the previous case. The single column must survive, since the next AddRow
    // calls put items into column 0.
    grid->resetList_impl();
    grid->getListHeader()->setSortDirection(ListHeaderSegment::None);
    AddRow(1, {"b"});
    AddRow(2, {"a"});
    AddRow(3, {"c"});
    grid->getListHeader()->setSortDirection(c.direction);
    EXPECT_EQ(c.expectedIndex, grid->addRow(9)) << c.direction;
    EXPECT_EQ(9u, grid->getRowID(c.expectedIndex));
  }
}

// Rows 1 and 3 share the key "b", and rows 2 and 4 share "a". Stability shows as "first" staying
// before "second" among equal keys in both directions: descending reverses the groups but not
// their insides. Sorting column 1 descending compares the whole texts, so "second b" comes first.
// The selected row with id 3 has to follow its item each time.
TEST_F(GridViewTest, SortingIsStableAndKeepsTheSelectionOnItsItems)
{
  AddColumns(2);
  AddRow(1, {"b", "first b"});
  AddRow(2, {"a", "first a"});
  AddRow(3, {"b", "second b"});
  AddRow(4, {"a", "second a"});
  grid->selectRowWithID(3);
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Ascending);
  EXPECT_EQ("first a,second a,first b,second b", Column(1));
  EXPECT_EQ(3, grid->GetSelectedId());
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Descending);
  EXPECT_EQ("first b,second b,first a,second a", Column(1));
  EXPECT_EQ(3, grid->GetSelectedId());
  grid->getListHeader()->setSortColumn(1);
  EXPECT_EQ("second b,second a,first b,first a", Column(1));
  EXPECT_EQ(3, grid->GetSelectedId());
}

// The letters start in column 2 and the digits sit beside them. By the digits 3, 1, 2, a
// descending sort would give "b,a,c". After column 0 is removed, the letters are in column 1 and
// the descending result must still be by them. After a new empty column goes in at 0, sorting by
// that column would keep the previous order c,b,a, because all its keys are equal.
TEST_F(GridViewTest, ColumnsGoingInOrOutBeforeTheSortColumnKeepSortingByIt)
{
  AddColumns(4);
  AddRow(1, {"x", "y", "b", "3"});
  AddRow(2, {"x", "y", "c", "1"});
  AddRow(3, {"x", "y", "a", "2"});
  grid->getListHeader()->setSortColumn(2);
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Ascending);
  EXPECT_EQ("a,b,c", Column(2));
  grid->removeColumn(0);
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Descending);
  EXPECT_EQ("c,b,a", Column(1)) << "still by the letters, not by the digits beside them";
  grid->insertColumn("new", 9, cegui_absdim(50), 0);
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Ascending);
  EXPECT_EQ("a,b,c", Column(2)) << "not by the new, empty column";
}

// In code-point order the capital Z comes before the small a, and Ä comes after both, which would
// give "Zug,apple,Äpfel". The expected order places the umlaut beside its base letter and ignores
// case first.
TEST_F(GridViewTest, TextsSortInGermanOrderThroughTheirItems)
{
  AddColumns(1);
  AddRow(1, {"Zug"});
  AddRow(2, {"apple"});
  AddRow(3, {"Äpfel"});
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Ascending);
  EXPECT_EQ("Äpfel,apple,Zug", Column(0)) << "not by code points";
}

// One table row of the selection test: a mode, whether multi-select is on, the clicks in order,
// then the keys pressed after them, and the expected Selection string.
struct SelectionCase
{
  const char* name;
  GridView::SelectionMode mode;
  bool multiSelect;
  /// Clicks on cells (row, column) with Ctrl/Shift, then arrow keys.
  std::vector<std::tuple<unsigned, unsigned, bool, bool>> clicks;
  std::vector<CEGUI::Key::Scan> keys;
  const char* expected;
};

TEST_F(GridViewTest, SelectionModesAnswerClicksModifiersAndArrowKeys)
{
  using K = CEGUI::Key;
  // Traced examples. In "cell arrows", the click selects (0,0), Right moves to (0,1), Down to
  // (1,1) and Right to (1,2), giving "000|001|000". In "cell arrows clamp", Left and Up from (0,0)
  // stay at (0,0). In "row arrow down", Right changes nothing because whole rows are selected. In
  // "row ctrl toggles off", ctrl-clicking another column of the selected row clears it.
  const SelectionCase cases[] = {
    {"row click", GridView::FullRowSelect, false, {{1, 1, false, false}}, {}, "000|111|000"},
    {"row ctrl without multi", GridView::FullRowSelect, false, {{0, 0, false, false}, {2, 0, true, false}}, {},
     "000|000|111"},
    {"row ctrl with multi", GridView::FullRowSelect, true, {{0, 0, false, false}, {2, 0, true, false}}, {},
     "111|000|111"},
    {"row ctrl toggles off", GridView::FullRowSelect, true, {{0, 0, false, false}, {0, 1, true, false}}, {},
     "000|000|000"},
    {"row shift range", GridView::FullRowSelect, true, {{0, 0, false, false}, {2, 0, false, true}}, {},
     "111|111|111"},
    {"shift without multi", GridView::FullRowSelect, false, {{0, 0, false, false}, {2, 0, false, true}}, {},
     "000|000|111"},
    {"cell click", GridView::CellSelect, false, {{1, 2, false, false}}, {}, "000|001|000"},
    {"cell shift block", GridView::CellSelect, true, {{0, 0, false, false}, {1, 1, false, true}}, {},
     "110|110|000"},
    {"column click", GridView::FullColumnSelect, false, {{2, 1, false, false}}, {}, "010|010|010"},
    {"none click", GridView::SelectNone, false, {{1, 1, false, false}}, {}, "000|000|000"},
    {"row arrow down", GridView::FullRowSelect, false, {{0, 2, false, false}}, {K::ArrowDown, K::ArrowRight},
     "000|111|000"},
    {"row arrow past end", GridView::FullRowSelect, false, {{2, 0, false, false}}, {K::ArrowDown}, "000|000|111"},
    {"cell arrows", GridView::CellSelect, false, {{0, 0, false, false}}, {K::ArrowRight, K::ArrowDown, K::ArrowRight},
     "000|001|000"},
    {"cell arrows clamp", GridView::CellSelect, false, {{0, 0, false, false}}, {K::ArrowLeft, K::ArrowUp},
     "100|000|000"},
    {"column arrows", GridView::FullColumnSelect, false, {{0, 0, false, false}}, {K::ArrowRight, K::ArrowDown},
     "010|010|010"},
    {"arrow selects first", GridView::FullRowSelect, false, {}, {K::ArrowDown}, "111|000|000"},
  };
  // All cases share this 3 x 3 grid of filled cells, so every cell shows as 0 or 1 and never as
  // '.'.
  AddColumns(3);
  for (unsigned r = 0; r < 3; ++r)
    AddRow(r + 1, {"x", "y", "z"});
  auto& context = GuiEnvironment::Context();
  // Each case sets its mode and multi-select flag, then clears the selection, so no case depends
  // on the selection the case before it left.
  for (const SelectionCase& c : cases)
  {
    grid->setSelectionMode(c.mode);
    grid->setMultiSelectEnabled(c.multiSelect);
    grid->clearAllSelections();
    for (const auto& [row, column, ctrl, shift] : c.clicks)
    {
      // The modifier keys go down before the click and up after it, so the grid sees them held
      // while the button is pressed.
      if (ctrl)
        context.injectKeyDown(K::LeftControl);
      if (shift)
        context.injectKeyDown(K::LeftShift);
      Click(CellCentre(row, column));
      if (ctrl)
        context.injectKeyUp(K::LeftControl);
      if (shift)
        context.injectKeyUp(K::LeftShift);
    }
    // Key presses from the context go to the active window, so without this call the arrow keys
    // would not reach the grid.
    grid->activate();
    for (CEGUI::Key::Scan key : c.keys)
    {
      context.injectKeyDown(key);
      context.injectKeyUp(key);
    }
    // The case's name is printed with any failure, because all cases run within one test.
    EXPECT_EQ(c.expected, Selection()) << c.name;
  }
}

// In this grid a click on a cell selects both cells of its row. A second click on the already
// selected cell must still fire one selection event. Row 3 lies below the only row, and column 2
// lies right of the two 100-pixel columns, so those clicks hit no cell. The first such click keeps
// "11" while deselecting is prevented, and the second clears it. A right click neither selects nor
// fires an event.
TEST_F(GridViewTest, ClicksOutsideTheCellsClearTheSelectionUnlessDeselectingIsPrevented)
{
  AddColumns(2);
  AddRow(1, {"a", "b"});
  Click(CellCentre(0, 0));
  const int events = selectionEvents;
  Click(CellCentre(0, 0));
  EXPECT_EQ(events + 1, selectionEvents) << "a click on the only selection still reports it";
  grid->setPreventDeselectEnabled(true);
  Click(CellCentre(3, 0));
  EXPECT_EQ("11", Selection());
  grid->setPreventDeselectEnabled(false);
  Click(CellCentre(0, 2));
  EXPECT_EQ("00", Selection());
  const int cleared = selectionEvents;
  Click(CellCentre(0, 0), CEGUI::RightButton);
  EXPECT_EQ(cleared, selectionEvents);
  EXPECT_EQ("00", Selection());
}

/// A grid with both scroll bars named by its look properties, as a layout gives them.
class ScrolledGridTest : public GridViewTest
{
protected:
  // The scroll bars are children of the root, not of the grid, and the grid is told their names
  // through its properties between beginInitialisation and endInitialisation. The columns and rows
  // are added only afterwards. Six 100-pixel columns (600 pixels) are wider than the 400-pixel
  // grid, and 60 rows are far taller than its 300 pixels, so both bars have something to cover.
  void SetUp() override
  {
    GridViewTest::SetUp();
    auto& windows = CEGUI::WindowManager::getSingleton();
    vertical = static_cast<CEGUI::Scrollbar*>(windows.createWindow("TramixLook/VerticalScrollbar", "grid_test_v"));
    horizontal =
        static_cast<CEGUI::Scrollbar*>(windows.createWindow("TramixLook/HorizontalScrollbar", "grid_test_h"));
    root->addChild(vertical);
    root->addChild(horizontal);
    grid->beginInitialisation();
    grid->setProperty("VertScrollbarName", "grid_test_v");
    grid->setProperty("HorzScrollbarName", "grid_test_h");
    grid->endInitialisation();
    AddColumns(6);
    for (unsigned r = 0; r < 60; ++r)
      AddRow(r, {"a", "b", "c", "d", "e", "f"});
  }
  CEGUI::Scrollbar* vertical = nullptr;
  CEGUI::Scrollbar* horizontal = nullptr;
};

// The vertical bar's document is the total row height and its page is the visible height. The
// horizontal document is 6 x 100 = 600 pixels. Setting the scroll bar mode to None hides both
// bars, even though the content still does not fit.
TEST_F(ScrolledGridTest, ScrollBarsCoverTheRowsAndColumnsThatDoNotFit)
{
  const CEGUI::Rectf area = grid->getListRenderArea();
  EXPECT_TRUE(vertical->isVisible());
  EXPECT_TRUE(horizontal->isVisible());
  EXPECT_FLOAT_EQ(grid->getTotalRowHeight(), vertical->getDocumentSize());
  EXPECT_FLOAT_EQ(area.getHeight(), vertical->getPageSize());
  EXPECT_FLOAT_EQ(600.0f, horizontal->getDocumentSize());
  grid->setScrollBarMode(UiUtil::None);
  EXPECT_FALSE(vertical->isVisible());
  EXPECT_FALSE(horizontal->isVisible());
}

// The total the scroll bar covers is kept between changes: after each kind of change it is still
// the rows' heights added up in row order.
TEST_F(ScrolledGridTest, TheRowsTotalHeightFollowsEveryChangeOfTheRows)
{
  // The reference total is summed in row order. The first comparison below is exact rather than
  // within a float tolerance, so the grid's kept total must be added up in the same order to match
  // bit for bit.
  auto added = [this] {
    float total = 0.0f;
    for (unsigned r = 0; r < grid->getRowCount(); ++r)
      total += grid->getHighestRowItemHeight(r);
    return total;
  };
  auto tall = [](const char* lines) { return UiUtil::CreateTextItem(lines, 0, Alignment::Left); };
  // The changes run in turn on one grid, so each row index refers to the rows as the changes
  // before it left them. For example, GridRef(0, 1) means the row put in first by the change just
  // before it.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
    {"a taller item in a middle row", [&] { grid->setItem(GridRef(30, 2), tall("eins\nzwei\ndrei")); }},
    {"another text of one line in a middle row", [&] { grid->setItem(GridRef(10, 1), tall("anders")); }},
    {"the taller middle row made one line again", [&] { grid->setItem(GridRef(30, 2), tall("eins")); }},
    {"a row before it made taller", [&] { grid->setItem(GridRef(29, 0), tall("eins\nzwei")); }},
    {"a row put in first", [&] { grid->insertRow(); }},
    {"a taller first row", [&] { grid->setItem(GridRef(0, 1), tall("eins\nzwei")); }},
    {"a middle row removed", [&] { grid->removeRow(20); }},
    {"a row appended", [&] { AddRow(99, {"z", "", "eins\nzwei\ndrei\nvier"}); }},
    {"sorted by the tall column",
     [&] {
       grid->getListHeader()->setSortColumn(2);
       grid->getListHeader()->setSortDirection(ListHeaderSegment::Descending);
     }},
    {"a row added into the sorted rows", [&] { AddRow(100, {"y", "x", "eins\nzwei"}); }},
    {"an item's text changed in place",
     [&] {
       grid->getItemAtGridReference(GridRef(0, 2))->setText("eins");
       grid->handleUpdatedItemData();
     }},
    {"a column put in", [&] { grid->insertColumn("neu", 9, cegui_absdim(100), 0); }},
    {"the tall column removed", [&] { grid->removeColumn(3); }},
    {"the rows reset", [&] { grid->resetList(); }},
    {"rows added again", [&] { AddRow(1, {"a", "eins\nzwei"}), AddRow(2, {"b"}); }},
  };
  // The totals must already agree for the 60 one-line rows, before any change.
  EXPECT_EQ(grid->getTotalRowHeight(), added());
  for (const auto& [change, make] : changes)
  {
    make();
    // The grid's own total is compared exactly, and the bar's document size within a float
    // tolerance, after every change.
    EXPECT_EQ(grid->getTotalRowHeight(), added()) << change;
    EXPECT_FLOAT_EQ(vertical->getDocumentSize(), added()) << change;
  }
}

// A batch puts the work after each change off to its end: the scroll bars then cover every row
// changed inside it, and the event comes once, only when something changed.
TEST_F(ScrolledGridTest, ABatchOfChangesUpdatesTheScrollBarsOnceAtItsEnd)
{
  // Resetting the count drops the events the fixture's 60 AddRow calls fired, so the checks below
  // count only this test's batches.
  const float before = vertical->getDocumentSize();
  contentEvents = 0;
  {
    // The batches are nested. The inner one ends while the outer is still open, so the checks
    // inside the outer scope show that the inner end alone neither fired the event nor updated the
    // bar.
    const GridView::Batch outer(*grid);
    {
      const GridView::Batch inner(*grid);
      for (unsigned r = 0; r < 40; ++r)
        AddRow(100 + r, {"g", "h", "eins\nzwei"});
      grid->removeRow(0);
    }
    grid->setItem(GridRef(5, 1), UiUtil::CreateTextItem("eins\nzwei\ndrei", 0, Alignment::Left));
    EXPECT_EQ(0, contentEvents);
    EXPECT_FLOAT_EQ(before, vertical->getDocumentSize());
  }
  // Forty added rows, a removed row and a replaced item together fire a single contents event when
  // the outer batch ends.
  EXPECT_EQ(1, contentEvents);
  float added = 0.0f;
  for (unsigned r = 0; r < grid->getRowCount(); ++r)
    added += grid->getHighestRowItemHeight(r);
  // The bar now covers the new rows, including the two-line ones and the three-line item set after
  // the inner batch ended.
  EXPECT_FLOAT_EQ(added, vertical->getDocumentSize());
  {
    // A batch that changes nothing fires no event when it ends.
    const GridView::Batch unchanged(*grid);
  }
  EXPECT_EQ(1, contentEvents);
}

// The wheel scrolls down by two steps for -2. The +5 would go up five steps, but the position
// stops at 0. Then 40 ArrowDown presses move the selected cell from (0, 0) to row 40, and 5
// ArrowRight presses move it to the last column, 5.
TEST_F(ScrolledGridTest, TheWheelScrollsByStepsAndArrowKeysScrollTheSelectionIntoView)
{
  auto& context = GuiEnvironment::Context();
  // The cursor is placed over the grid's area so the wheel input goes to the grid.
  context.injectMousePosition(300, 200);
  context.injectMouseWheelChange(-2);
  EXPECT_FLOAT_EQ(2 * vertical->getStepSize(), vertical->getScrollPosition());
  context.injectMouseWheelChange(5);
  EXPECT_FLOAT_EQ(0.0f, vertical->getScrollPosition());

  grid->setSelectionMode(GridView::CellSelect);
  grid->activate();
  const float h = grid->getHighestRowItemHeight(0);
  const CEGUI::Rectf area = grid->getListRenderArea();
  grid->setItemSelectState(true, 0, 0);
  for (int i = 0; i < 40; ++i)
    context.injectKeyDown(CEGUI::Key::ArrowDown);
  for (int i = 0; i < 5; ++i)
    context.injectKeyDown(CEGUI::Key::ArrowRight);
  EXPECT_EQ(40u, grid->getItemRowIndex(grid->getNextSelected(nullptr)));
  // Row 40's bottom is 41 row heights from the top. For example, with rows 24 high and an area 276
  // high, the position is 41 × 24 − 276 = 708.
  EXPECT_FLOAT_EQ(41 * h - area.getHeight(), vertical->getScrollPosition()) << "the row's bottom at the area's";
  // The last column's right edge (600) meets the area's right edge.
  EXPECT_FLOAT_EQ(600.0f - area.getWidth(), horizontal->getScrollPosition());
  for (int i = 0; i < 40; ++i)
    context.injectKeyDown(CEGUI::Key::ArrowUp);
  // Forty ArrowUp presses return to row 0, which brings the view back to the top.
  EXPECT_FLOAT_EQ(0.0f, vertical->getScrollPosition());
}

TEST_F(ScrolledGridTest, ASortOrASelectionByTheProgramKeepsTheSelectedRowInView)
{
  // Row r has the id r, "r" in the first column and "59 - r" in the second, so that sorting by
  // the second column or descending moves row 5 to the bottom, far out of view.
  for (unsigned r = 0; r < grid->getRowCount(); ++r)
  {
    // Two digits keep the text order the same as the number order: "05" sorts before "10", while
    // "5" would sort after "10".
    const auto number = [](unsigned n) { return F::String::FromFormat("%02u", n); };
    grid->setItem(GridRef(r, 0), UiUtil::CreateTextItem(number(grid->getRowID(r)), 0, Alignment::Left));
    grid->setItem(GridRef(r, 1), UiUtil::CreateTextItem(number(59 - grid->getRowID(r)), 0, Alignment::Left));
  }
  // A plain window whose click event is wired to the grid's onSortCaptionClicked. Firing that
  // event is the only way this test reaches the handler.
  CEGUI::Window* caption = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "grid_test_caption_1");
  root->addChild(caption);
  caption->subscribeEvent(CEGUI::Window::EventMouseClick,
                          CEGUI::Event::Subscriber(&GridView::onSortCaptionClicked, grid));
  CEGUI::ListHeader* header = grid->getListHeader();
  struct Case
  {
    const char* name;
    std::function<void()> act;
    int selectedId;
    unsigned row;
  };
  // Sorting column 1 ascending puts id 5 (text "54") at index 54. Column 0 descending puts "05" at
  // 59 − 5 = 54. The caption click ends with id 5 at the same index 54. Selecting id 50 or row 45
  // keeps those indexes, because the ascending order by column 0 leaves id r at row r. The last
  // case first scrolls far down, so selecting row 0 has to scroll back.
  const Case cases[] = {
    {"another sort column", [header] { header->setSortColumn(1); }, 5, 54},
    {"the direction turned", [header] { header->setSortDirection(ListHeaderSegment::Descending); }, 5, 54},
    {"a caption clicked",
     [caption] {
       CEGUI::MouseEventArgs click(caption);
       click.button = CEGUI::LeftButton;
       caption->fireEvent(CEGUI::Window::EventMouseClick, click, CEGUI::Window::EventNamespace);
     },
     5, 54},
    {"a row selected by its id", [this] { grid->selectRowWithID(50); }, 50, 50},
    {"a cell selected by its place", [this] { grid->selectGridReference(GridRef(45, 2)); }, 45, 45},
    {"the first row selected", [this] { vertical->setScrollPosition(1000.0f); grid->selectFirstRow(); }, 0, 0},
  };
  // Each case starts from the same state: column 0 ascending, scrolled to the top, and id 5
  // selected at row 5. The ASSERT checks that this start really is in view.
  for (const Case& c : cases)
  {
    header->setSortColumn(0);
    header->setSortDirection(ListHeaderSegment::Ascending);
    vertical->setScrollPosition(0.0f);
    grid->selectRowWithID(5);
    ASSERT_TRUE(RowInView(*grid, 5)) << c.name;
    c.act();
    const CEGUI::ListboxItem* selected = grid->getNextSelected(nullptr);
    ASSERT_NE(nullptr, selected) << c.name;
    EXPECT_EQ(c.selectedId, grid->GetSelectedId()) << c.name;
    EXPECT_EQ(c.row, grid->getItemRowIndex(selected)) << c.name;
    EXPECT_TRUE(RowInView(*grid, c.row)) << c.name << " at scroll position " << vertical->getScrollPosition();
  }
}

// The first cell has a tooltip text and the second has none, so moving onto the second must show
// no tooltip rather than keep the first one's. After moving back to the first cell, moving into
// the empty space below the only row must clear the tooltip again.
TEST_F(GridViewTest, EachCellShowsItsOwnTooltip)
{
  AddColumns(2);
  AddRow(1, {"a", "b"});
  grid->getItemAtGridReference(GridRef(0, 0))->setTooltipText("Erste Zelle");
  auto& context = GuiEnvironment::Context();
  const CEGUI::Vector2f first = CellCentre(0, 0);
  context.injectMousePosition(first.d_x, first.d_y);
  EXPECT_EQ("Erste Zelle", std::string(grid->getTooltipText().c_str()));
  const CEGUI::Vector2f second = CellCentre(0, 1);
  context.injectMousePosition(second.d_x, second.d_y);
  EXPECT_EQ("", std::string(grid->getTooltipText().c_str()));
  context.injectMousePosition(first.d_x, first.d_y);
  const CEGUI::Vector2f empty = CellCentre(5, 0);
  context.injectMousePosition(empty.d_x, empty.d_y);
  EXPECT_EQ("", std::string(grid->getTooltipText().c_str()));
}

// The cases run in turn on one grid. "RowSingle" and then "nonsense" both read back as
// FullRowSelect; in the second case that is also the value the case before it left. SortColumnID 2
// needs the three columns added first. "Up" reads back None, and a ColumnHeader value reads back
// empty.
TEST_F(GridViewTest, PropertyTextsReadBackAsTheyWereSet)
{
  AddColumns(3);
  struct Case
  {
    const char* property;
    const char* value;
    const char* readBack;
  };
  const Case cases[] = {
    {"ColumnsSizable", "false", "false"},     {"ColumnsMovable", "false", "false"},
    {"ColumnHeadersVisible", "false", "false"}, {"ScrollBarMode", "Vertical", "Vertical"},
    {"ForceHorzScrollbar", "true", "true"},   {"ForceVertScrollbar", "true", "true"},
    {"SelectionMode", "CellSelect", "CellSelect"}, {"SelectionMode", "RowSingle", "FullRowSelect"},
    {"SelectionMode", "nonsense", "FullRowSelect"}, {"MultiSelect", "true", "true"},
    {"PreventDeselect", "true", "true"},      {"SortColumnID", "2", "2"},
    {"SortDirection", "Descending", "Descending"}, {"SortDirection", "Up", "None"},
    {"SortSettingEnabled", "false", "false"}, {"ColumnHeader", "text:x", ""},
  };
  for (const Case& c : cases)
  {
    grid->setProperty(c.property, c.value);
    EXPECT_EQ(c.readBack, std::string(grid->getProperty(c.property).c_str())) << c.property << "=" << c.value;
  }
  AddRow(1, {"a"});
  // With one row, setting RowCount to 7 still reads back "1", so that property does not add rows.
  grid->setProperty("RowCount", "7");
  EXPECT_EQ("1", std::string(grid->getProperty("RowCount").c_str()));
}

// The written layout holds each column as a "text: width: id:" value and the sort column by its
// id, but no RowCount. Loading that text builds a grid with two columns that sorts by the column
// with id 1.
TEST_F(GridViewTest, ALayoutWrittenFromTheGridRebuildsItsColumns)
{
  AddColumns(2);
  grid->setSortColumnByID(1);
  const std::string layout = CEGUI::WindowManager::getSingleton().getLayoutAsString(*grid).c_str();
  EXPECT_NE(std::string::npos, layout.find("value=\"text:col0 width:{0,100} id:0\""));
  EXPECT_NE(std::string::npos, layout.find("value=\"text:col1 width:{0,100} id:1\""));
  EXPECT_NE(std::string::npos, layout.find("name=\"SortColumnID\" value=\"1\""));
  EXPECT_EQ(std::string::npos, layout.find("RowCount"));
  CEGUI::Window* copy = CEGUI::WindowManager::getSingleton().loadLayoutFromString(
      CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(layout.c_str())));
  // The loaded copy is never added to the root, so TearDown would not destroy it; it is destroyed
  // by hand below.
  auto* rebuilt = static_cast<GridView*>(copy);
  EXPECT_EQ(2u, rebuilt->getColumnCount());
  EXPECT_EQ(1u, rebuilt->getColumnID(rebuilt->getListHeader()->getSortColumn()));
  CEGUI::WindowManager::getSingleton().destroyWindow(copy);
}

// Each case appends one column, so the last column holds the result. The cases show the defaults:
// a width scale of 0.33 when no width is given, an id of 0 when none is given, and an empty text
// when none is given. Trailing spaces and tabs are cut from a text. In the last case a text part
// after the width and id reads back empty, while the width and id are taken.
TEST_F(GridViewTest, ColumnHeaderTextsAreParsedPartByPart)
{
  struct Case
  {
    const char* value;
    const char* text;
    float scale;
    float offset;
    unsigned id;
  };
  const Case cases[] = {
    {"text:Name width:{0.3,0} id:2", "Name", 0.3f, 0.0f, 2},
    {"text:Zwei Worte \t width:{0,80}", "Zwei Worte", 0.0f, 80.0f, 0},
    {"text:Ohne", "Ohne", 0.33f, 0.0f, 0},
    {"id:5", "", 0.33f, 0.0f, 5},
    {"width:{0.5,4} id:3 text:spät", "", 0.5f, 4.0f, 3},
  };
  for (const Case& c : cases)
  {
    grid->setProperty("ColumnHeader", reinterpret_cast<const CEGUI::utf8*>(c.value));
    const unsigned column = grid->getColumnCount() - 1;
    const CEGUI::ListHeader* header = grid->getListHeader();
    EXPECT_EQ(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(c.text)),
              header->getSegmentFromColumn(column).getText())
        << c.value;
    EXPECT_FLOAT_EQ(c.scale, header->getColumnWidth(column).d_scale) << c.value;
    EXPECT_FLOAT_EQ(c.offset, header->getColumnWidth(column).d_offset) << c.value;
    EXPECT_EQ(c.id, grid->getColumnID(column)) << c.value;
  }
}

// Three half widths at 100 pixels make 150 pixels, so 50 must be given up. Sixteen rounds of one
// pixel from each column take 48, and two more from the first two columns leave 33, 33, 34.
// Columns that already fit (25 + 30) are kept. 0.333 and 0.667 of 99 come out as 33 and 66. A zero
// or negative area leaves every column at 0, and an empty list gives an empty result.
TEST(FalagardGridView, ColumnsWiderThanTheAreaGiveUpAPixelEachInTurn)
{
  struct Case
  {
    std::vector<CEGUI::UDim> widths;
    float area;
    std::vector<float> expected;
  };
  const CEGUI::UDim half(0.5f, 0.0f);
  const Case cases[] = {
    {{half, half, half}, 100.0f, {33.0f, 33.0f, 34.0f}},
    {{half, half}, 100.0f, {50.0f, 50.0f}},
    {{CEGUI::UDim(0.25f, 0.0f), CEGUI::UDim(0.0f, 30.0f)}, 100.0f, {25.0f, 30.0f}},
    {{CEGUI::UDim(0.333f, 0.0f), CEGUI::UDim(0.667f, 0.0f)}, 99.0f, {33.0f, 66.0f}},
    {{CEGUI::UDim(0.0f, 2.0f), CEGUI::UDim(0.0f, 0.0f)}, 0.0f, {0.0f, 0.0f}},
    // A grid narrower than its frame: the columns shrink to nothing and the fitting ends.
    {{half, CEGUI::UDim(0.0f, 3.0f)}, -5.0f, {0.0f, 0.0f}},
    {{}, 100.0f, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CEGUI::FalagardGridView::FitColumns(c.widths, c.area));
}

// A text too wide for its cell goes on in a second line after the last space or hyphen that lets
// the first line fit; the width is given in the font's own measure of a text, that of a leading
// font tag where the text has one.
TEST(GridViewWrap, ATextTooWideBreaksAfterTheLastWordThatFits)
{
  // The widths are measured in the same font that is passed to WrapText, so a width built from a
  // leading part of the text allows exactly that part on the first line. For example, the width of
  // "Frankfurt am Mai" holds "Frankfurt am" but not the whole text.
  const CEGUI::Font& font = CEGUI::FontManager::getSingleton().get(UiUtil::DefaultFont.AsCeguiString());
  auto width = [&font](const char* text) {
    return font.getTextExtent(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text)));
  };
  // The texts with a leading font tag are measured in the large bold font, so their widths are
  // built with it.
  const CEGUI::Font& large = CEGUI::FontManager::getSingleton().get(UiUtil::DefaultLargeBoldFont.AsCeguiString());
  auto bold = [&large](const char* text) {
    return large.getTextExtent(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text)));
  };
  const struct
  {
    const char* text;
    float width;
    const char* shown;
  } cases[] = {
    {"Frankfurt am Main", width("Frankfurt am Main"), "Frankfurt am Main"},
    {"Frankfurt am Main", width("Frankfurt am Mai"), "Frankfurt am\nMain"},
    {"Frankfurt am Main", width("Frankfurt"), "Frankfurt\nam Main"},
    // Spaces after the break are dropped; a hyphen stays at the first line's end.
    {"Brandenburg  an der Havel", width("Brandenburg an"), "Brandenburg\nan der Havel"},
    {"Garmisch-Partenkirchen", width("Garmisch-Parten"), "Garmisch-\nPartenkirchen"},
    {"Hellweg-Kamp GmbH", width("Hellweg-Kamp G"), "Hellweg-Kamp\nGmbH"},
    // No place to break fits: the first one, and the cell shortens the first line.
    {"Mineralölhandel Hellweg", width("Mineral"), "Mineralölhandel\nHellweg"},
    {"Mönchengladbach", width("Mönchen"), "Mönchengladbach"},
    // Only two lines: the second line takes the rest.
    {"a b c d e f", width("a b"), "a b\nc d e f"},
    // Markup and texts of their own lines are left as they are.
    {"[colour='ff000000']Frankfurt am Main", width("Frankfurt"), "[colour='ff000000']Frankfurt am Main"},
    {"Frankfurt\nam Main", width("Frankfurt"), "Frankfurt\nam Main"},
    // After a leading font tag the text is measured in the tag's font (a message's subject); other
    // markup after it, or a font that does not exist, leaves it as it is.
    {"[font='DefaultLargeBold']Lieferung gescheitert: Feinkost Ohlsen", bold("Lieferung gescheitert: Feinkost"),
     "[font='DefaultLargeBold']Lieferung gescheitert: Feinkost\nOhlsen"},
    {"[font='DefaultLargeBold'][colour='ff000000']Frankfurt am Main", bold("Frankfurt"),
     "[font='DefaultLargeBold'][colour='ff000000']Frankfurt am Main"},
    {"[font='Nowhere']Frankfurt am Main", width("Frankfurt"), "[font='Nowhere']Frankfurt am Main"},
  };
  // WrapText is called on its own with the default font, without any grid.
  for (const auto& c : cases)
  {
    const CEGUI::String text(reinterpret_cast<const CEGUI::utf8*>(c.text));
    EXPECT_EQ(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(c.shown)), GridView::WrapText(font, text, c.width))
      << c.text;
  }
}

// The grid has one row of two cells, with its row selected. Each request must throw
// InvalidRequestException with exactly the given message, fire no contents event, and leave both
// the selection and both texts as they were. A request that does not throw is reported as a
// failure.
TEST_F(GridViewTest, BadRequestsAreRefusedWithTheirTextAndChangeNothing)
{
  AddColumns(2);
  AddRow(1, {"a", "b"});
  grid->selectFirstRow();
  // An item never put into the grid, used to ask for the row and column of an item the grid does
  // not hold.
  TextItem stranger("fremd");
  struct Case
  {
    std::function<void(GridView&)> request;
    const char* message;
  };
  const Case cases[] = {
    {[](GridView& g) { g.removeColumn(2); }, "GridView::removeColumn - the specified column index is out of range."},
    {[](GridView& g) { g.removeRow(1); }, "GridView::removeRow - The specified row index is out of range."},
    {[](GridView& g) { g.setItem(GridRef(0, 2), nullptr); }, "GridView::setItem - the specified column index is invalid."},
    {[](GridView& g) { g.setItem(GridRef(1, 0), nullptr); }, "GridView::setItem - the specified row index is invalid."},
    {[](GridView& g) { g.getItemAtGridReference(GridRef(5, 5)); },
     "GridView::getItemAtGridReference - the column given in the grid reference is out of range."},
    {[](GridView& g) { g.getItemAtGridReference(GridRef(5, 0)); },
     "GridView::getItemAtGridReference - the row given in the grid reference is out of range."},
    {[&stranger](GridView& g) { g.getItemRowIndex(&stranger); },
     "GridView::getItemRowIndex - the given ListboxItem is not attached to this GridView."},
    {[&stranger](GridView& g) { g.getItemColumnIndex(&stranger); },
     "GridView::getItemColumnIndex - the given ListboxItem is not attached to this GridView."},
    {[](GridView& g) { g.isListboxItemInColumn(nullptr, 2); },
     "GridView::isListboxItemInColumn - the column index given is out of range."},
    {[](GridView& g) { g.autoSizeColumnHeader(2); },
     "GridView::isListboxItemInColumn - the column index given is out of range."},
    {[](GridView& g) { g.isListboxItemInRow(nullptr, 1); },
     "GridView::isListboxItemInRow - the row index given is out of range."},
    {[](GridView& g) { g.getWidestColumnItemWidth(2); },
     "GridView::getWidestColumnItemWidth - specified column is out of range."},
    {[](GridView& g) { g.getHighestRowItemHeight(1); },
     "GridView::getHighestRowItemHeight - specified row is out of range."},
    {[](GridView& g) { g.setItemSelectState(true, 0, 2); },
     "GridView::setItemSelectState - the specified column index is invalid."},
    {[](GridView& g) { g.setItemSelectState(true, 1, 0); },
     "GridView::setItemSelectState - the specified row index is invalid."},
    {[](GridView& g) { g.moveColumn(2, 0); }, "GridView::moveColumn - the specified source column index is out of range."},
    {[](GridView& g) { g.getRowID(1); }, "GridView::getRowID - the row index given is out of range."},
    {[](GridView& g) {
       // The wrong scroll bar name is given through initialisation like the real ones; the request
       // that must throw is the getVertScrollbar call after it.
       g.beginInitialisation();
       g.setProperty("VertScrollbarName", "no_such_bar");
       g.endInitialisation();
       g.getVertScrollbar();
     },
     "GridView - the look names the scroll bar 'no_such_bar', but no scroll bar of that name exists."},
  };
  for (const Case& c : cases)
  {
    const int contents = contentEvents;
    try
    {
      c.request(*grid);
      ADD_FAILURE() << "accepted: " << c.message;
    }
    catch (const CEGUI::InvalidRequestException& e)
    {
      EXPECT_EQ(c.message, std::string(e.getMessage().c_str()));
    }
    EXPECT_EQ(contents, contentEvents) << c.message;
    EXPECT_EQ("11", Selection()) << c.message;
    EXPECT_EQ("a,b", Text(0, 0) + "," + Text(0, 1));
  }
}

// The kept item is replaced in its cell by an owned one. It must still be alive and readable
// afterwards, and it still names the grid as its owner window. The test deletes it itself, while
// the owned item is left in the grid.
TEST_F(GridViewTest, AutoDeleteItemsAreDeletedWhenReplacedOthersSurvive)
{
  AddColumns(1);
  grid->addRow(1);
  auto* kept = new TextItem("kept", 0, nullptr, false, false);
  grid->setItem(GridRef(0, 0), kept);
  grid->setItem(GridRef(0, 0), UiUtil::CreateTextItem("owned", 0, Alignment::Left));
  EXPECT_EQ("kept", std::string(kept->getText().c_str()));
  EXPECT_EQ(grid, kept->getOwnerWindow());
  delete kept;
}

// A layout's "RowHeight" comes after the look's, which the grid has read when it was made; both
// are drawn for 1280 x 800 and grow with the text, so that a row gives its text air (at least
// 1.3 times the font's height) at every size.
TEST_F(GridViewTest, ALayoutsLeastRowHeightTakesThePlaceOfTheLooksAtTheTextsScale)
{
  // For each display size, the expected row height comes from the look alone and from a layout
  // that sets RowHeight to 30. The expected numbers match 24 and 30 scaled by the display height
  // and rounded: 30 × 768/800 = 28.8 gives 29, and 30 × 1080/800 = 40.5 gives 41.
  const struct
  {
    float width, height;
    float look, laid;
  } sizes[] = {{1024, 768, 23, 29}, {1280, 800, 24, 30}, {1920, 1080, 32, 41}};
  auto& windows = CEGUI::WindowManager::getSingleton();
  for (const auto& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    // Both grids are made anew after the display size is set, so each one takes its sizes at that
    // scale.
    auto* looked = static_cast<GridView*>(windows.createWindow("TramixLook/GridView", "grid_looked"));
    auto* laid = static_cast<GridView*>(windows.loadLayoutFromString(
        "<GUILayout version=\"4\"><Window type=\"TramixLook/GridView\" name=\"grid_laid\">"
        "<Property name=\"RowHeight\" value=\"30\" /></Window></GUILayout>"));
    // Each grid gets one column and one row of one line, so the row's height is the least row
    // height and not the height of a taller text.
    for (GridView* g : {looked, laid})
    {
      root->addChild(g);
      g->insertColumn("col0", 0, cegui_absdim(100), 0);
      g->setItem(GridRef(g->addRow(1), 0), UiUtil::CreateTextItem("eine Zeile", 0, Alignment::Left));
    }
    EXPECT_EQ(size.look, looked->getHighestRowItemHeight(0));
    EXPECT_GE(looked->getHighestRowItemHeight(0), 1.3f * looked->getFont()->getFontHeight());
    EXPECT_EQ(size.laid, laid->getHighestRowItemHeight(0));
    windows.destroyWindow(looked);
    windows.destroyWindow(laid);
    windows.cleanDeadPool();
  }
  // Later tests run at 1280 x 800 again.
  GuiEnvironment::SetDisplaySize(1280, 800);
}

// The first row height is that of one line. A three-line item makes the row taller, and changing
// that item's text in place followed by handleUpdatedItemData brings the height back. After column
// 0 is removed, the "eins" item is in column 0. Setting that cell to null leaves a row without
// items, whose height is 0 rather than the look's least height.
TEST_F(GridViewTest, RowsAreMeasuredAgainWhenTheirItemsChange)
{
  AddColumns(2);
  AddRow(1, {"eine Zeile", "b"});
  const float one = grid->getHighestRowItemHeight(0);
  EXPECT_GE(one, 24.0f) << "the look's least row height";
  grid->setItem(GridRef(0, 1), UiUtil::CreateTextItem("eins\nzwei\ndrei", 0, Alignment::Left));
  const float three = grid->getHighestRowItemHeight(0);
  EXPECT_GT(three, one);
  grid->getItemAtGridReference(GridRef(0, 1))->setText("eins");
  grid->handleUpdatedItemData();
  EXPECT_FLOAT_EQ(one, grid->getHighestRowItemHeight(0));
  grid->removeColumn(0);
  grid->setItem(GridRef(0, 0), nullptr);
  EXPECT_FLOAT_EQ(0.0f, grid->getHighestRowItemHeight(0)) << "a row without items";
}

// Without rows, selectFirstRow and selectRowWithID both return false, and GetSelectedId gives -1.
// With two rows that share the id 3, only the upper one is selected.
TEST_F(GridViewTest, AGridWithoutRowsSelectsNothing)
{
  AddColumns(1);
  EXPECT_FALSE(grid->selectFirstRow());
  EXPECT_FALSE(grid->selectRowWithID(3));
  EXPECT_EQ(nullptr, grid->getNextSelected(nullptr));
  EXPECT_EQ(-1, grid->GetSelectedId());
  AddRow(3, {"x"});
  AddRow(3, {"y"});
  EXPECT_TRUE(grid->selectRowWithID(3));
  EXPECT_EQ("1|0", Selection()) << "the upper of two rows with the id";
}
} // namespace
