// The grid bound to the job offers of a headless game: its own program, since the game brings
// the I/O device, database factory and localisation that the GUI then uses.
#include "game/db/databinding.h"
#include "game/db/datacomparator.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/gridview.h"
#include "headless/headlessgame.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace
{
using CEGUI::GridRef;
using CEGUI::GridView;
using CEGUI::ListHeaderSegment;
using TestSupport::GuiEnvironment;

// One game shared by every test in this program: the environment creates it before any test and
// resets it after all of them, and a test below advances it further.
std::unique_ptr<Headless::HeadlessGame> game;

class GameGuiEnvironment : public ::testing::Environment
{
public:
  void SetUp() override
  {
    // A new game must start, then runs two days before the GUI is set up; the fixture later
    // requires more than five job offers.
    game = std::make_unique<Headless::HeadlessGame>();
    ASSERT_TRUE(game->NewGame());
    game->RunAtFactor(35999);
    game->AdvanceDays(2);
    gui.SetUp();
  }
  void TearDown() override
  {
    // Teardown runs in reverse order: the GUI goes first, then the game it was set up on.
    gui.TearDown();
    game.reset();
  }

private:
  GuiEnvironment gui{false};
};
// gtest takes ownership of the registered environment and calls SetUp before the first test.
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GameGuiEnvironment);

class BoundGridTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.createWindow("DefaultWindow", "bound_root");
    GuiEnvironment::Context().setRootWindow(root);
    // The multi-click tolerance is set to zero before the tests click the same caption several
    // times in a row.
    GuiEnvironment::Context().setMouseButtonMultiClickTolerance(CEGUI::Sizef(0.0f, 0.0f));
    grid = static_cast<GridView*>(windows.createWindow("TramixLook/GridView", "offers_grid"));
    grid->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(40), cegui_absdim(800), cegui_absdim(600)));
    root->addChild(grid);
    // Three caption windows sit above the grid, at x = 0, 100 and 200, each 90 wide and spanning y
    // 10..30. Their names end in the column number, which the grid reads when a caption is
    // clicked.
    for (int c = 0; c < 3; ++c)
    {
      CEGUI::Window* caption =
          windows.createWindow("TramixLook/GridCaption", "offers_grid_caption_" + CEGUI::PropertyHelper<int>::toString(c));
      caption->setArea(CEGUI::URect(cegui_absdim(100.0f * c), cegui_absdim(10), cegui_absdim(100.0f * c + 90.0f),
                                    cegui_absdim(30)));
      root->addChild(caption);
      // A click on any caption is routed to the grid's onSortCaptionClicked, with the caption as
      // the event's window.
      caption->subscribeEvent(CEGUI::Window::EventMouseClick,
                              CEGUI::Event::Subscriber(&GridView::onSortCaptionClicked, grid));
    }
    grid->subscribeEvent(GridView::EventContentsChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                           ++contentEvents;
                           return true;
                         }));
    grid->subscribeEvent(GridView::EventSelectionChanged, CEGUI::Event::Subscriber([this](const CEGUI::EventArgs&) {
                           ++selectionEvents;
                           return true;
                         }));
    // Fills the offers dataset with the game's current jobs. The ASSERT in SetUp ends the test
    // before its body runs when there are five or fewer live offers.
    TramixDb::Instance()->QueryJobs(-1, "", "", false, offers);
    ASSERT_GT(LiveIds().size(), 5u) << "the game offers jobs";
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  /// Cargo, payment (sorted by value) and Id, bound as the screens bind them.
  void Bind()
  {
    grid->RemoveAllColumns();
    auto binding = [this](const F::Attr::AttrDefBase& attr) {
      return F::Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(attr), offers));
    };
    auto comparator = [this](const F::Attr::AttrDefBase& attr) {
      return F::Ptr<F::Db::DataComparator>(new F::Db::AttrComparator(offers, F::Attr::AttrId(attr)));
    };
    // The cargo column takes 0.4 of the width and is sortable; its last argument binds the cargo
    // type, which the first test finds as the cell's tooltip.
    grid->AddColumn(binding(Attr::CargoDesc), CEGUI::UDim(0.4f, 0), Alignment::Left, comparator(Attr::CargoDesc),
                    binding(Attr::CargoType));
    grid->AddColumn(binding(Attr::Payment), CEGUI::UDim(0.3f, 0), Alignment::Right, comparator(Attr::Payment),
                    F::Ptr<F::Db::DataBinding>());
    // The Id column is passed an empty comparator, unlike the other two columns.
    grid->AddColumn(binding(Attr::Id), CEGUI::UDim(0.3f, 0), Alignment::Centered, F::Ptr<F::Db::DataComparator>(),
                    F::Ptr<F::Db::DataBinding>());
    // The dataset is set only after all three columns exist.
    grid->SetDataset(offers);
  }
  /// The Ids of the live rows, in table order.
  std::vector<unsigned> LiveIds() const
  {
    std::vector<unsigned> ids;
    const auto& values = offers->Values();
    // Rows marked deleted are skipped, so the list matches what the grid is expected to show.
    for (int r = 0; r < values->NumRows(); ++r)
      if (!values->IsRowDeleted(r))
        ids.push_back(static_cast<unsigned>(values->GetInt(Attr::Id, r)));
    return ids;
  }
  std::vector<unsigned> GridIds() const
  {
    std::vector<unsigned> ids;
    for (unsigned r = 0; r < grid->getRowCount(); ++r)
      ids.push_back(grid->getRowID(r));
    return ids;
  }
  float Payment(unsigned row) const
  {
    // Parses the text of column 1 as a float, so the sort checks compare payments by number rather
    // than as strings.
    return CEGUI::PropertyHelper<float>::fromString(grid->getItemAtGridReference(GridRef(row, 1))->getText());
  }
  void ClickCaption(int column)
  {
    CEGUI::Window* caption = root->getChild("offers_grid_caption_" + CEGUI::PropertyHelper<int>::toString(column));
    const CEGUI::Rectf rect = caption->getUnclippedOuterRect().get();
    // Clicks the caption's centre through injected mouse input, so the click reaches the caption
    // by the GUI's own hit testing.
    const CEGUI::Vector2f at((rect.left() + rect.right()) / 2, (rect.top() + rect.bottom()) / 2);
    GuiEnvironment::Context().injectMousePosition(at.d_x, at.d_y);
    GuiEnvironment::Context().injectMouseButtonClick(CEGUI::LeftButton);
  }
  /// The screens' refresh: keep the selected row, the sort column and direction.
  void RefreshKeepingSelection()
  {
    // Selection, sort column and direction are read before Refresh, because Refresh clears the
    // selection and the direction, as the tests below show.
    const int selected = grid->GetSelectedId();
    const unsigned sortColumn = grid->getListHeader()->getSortColumn();
    const ListHeaderSegment::SortDirection direction = grid->getSortDirection();
    grid->Refresh();
    if (grid->getListHeader()->getSortColumn() != sortColumn)
      grid->getListHeader()->setSortColumn(sortColumn);
    if (grid->getSortDirection() != direction)
      grid->getListHeader()->setSortDirection(direction);
    // A negative id means nothing was selected. Nothing selected, or an id no longer in the grid,
    // selects the first row instead.
    if (selected < 0 || !grid->selectRowWithID(static_cast<unsigned>(selected)))
      grid->selectFirstRow();
  }

  CEGUI::Window* root = nullptr;
  GridView* grid = nullptr;
  F::Ptr<F::Db::Dataset> offers;
  int contentEvents = 0;
  int selectionEvents = 0;
};

TEST_F(BoundGridTest, EveryLiveOfferIsOneRowWithItsIdCellsAndTooltips)
{
  Bind();
  // With no sort applied, the grid keeps the table's order.
  EXPECT_EQ(LiveIds(), GridIds());
  EXPECT_EQ(3, grid->NumColumns());
  const auto& values = offers->Values();
  const CEGUI::ListboxItem* cargo = grid->getItemAtGridReference(GridRef(0, 0));
  F::String desc = values->GetString(Attr::CargoDesc, 0);
  EXPECT_EQ(desc.AsCeguiString(), cargo->getText());
  EXPECT_EQ(values->GetString(Attr::CargoType, 0).AsCeguiString(), cargo->getTooltipText());
  EXPECT_EQ(CEGUI::PropertyHelper<unsigned>::toString(GridIds()[0]), grid->getItemAtGridReference(GridRef(0, 2))->getText());
  // The payment cell takes the column's Right alignment.
  EXPECT_EQ(Alignment::Right, static_cast<const TextItem*>(grid->getItemAtGridReference(GridRef(0, 1)))->GetAlignment());
}

TEST_F(BoundGridTest, CaptionClicksSortAscendingThenFlipAndShowTheArrow)
{
  Bind();
  struct Case
  {
    int caption;
    unsigned sortColumn;
    ListHeaderSegment::SortDirection direction;
  };
  // Clicks on column 1 go Ascending, Descending, Ascending. Switching to column 0 starts at
  // Ascending again, and returning to column 1 starts at Ascending rather than resuming its
  // earlier direction.
  const Case cases[] = {{1, 1, ListHeaderSegment::Ascending},
                        {1, 1, ListHeaderSegment::Descending},
                        {1, 1, ListHeaderSegment::Ascending},
                        {0, 0, ListHeaderSegment::Ascending},
                        {0, 0, ListHeaderSegment::Descending},
                        {1, 1, ListHeaderSegment::Ascending}};
  for (const Case& c : cases)
  {
    ClickCaption(c.caption);
    EXPECT_EQ(c.sortColumn, grid->getListHeader()->getSortColumn());
    EXPECT_EQ(c.direction, grid->getSortDirection());
  }
  // The last click left payment ascending, so each row's numeric payment is at least that of the
  // row above it.
  for (unsigned r = 1; r < grid->getRowCount(); ++r)
    EXPECT_LE(Payment(r - 1), Payment(r)) << "by the payment's value, not its text";
  // Only the active caption shows the up arrow; the other caption's SortImage is empty.
  EXPECT_EQ("TramixLook/SortUp", std::string(root->getChild("offers_grid_caption_1")->getProperty("SortImage").c_str()));
  EXPECT_EQ("", std::string(root->getChild("offers_grid_caption_0")->getProperty("SortImage").c_str()));
}

TEST_F(BoundGridTest, CaptionsWithoutAColumnNumberAreIgnored)
{
  Bind();
  // Four names that onSortCaptionClicked must reject: no number, a number followed by a letter,
  // column 3 when only 0..2 exist, and a name without the caption prefix.
  for (const char* name : {"offers_grid_caption_", "offers_grid_caption_1x", "offers_grid_caption_3", "nocaption"})
  {
    CEGUI::WindowEventArgs args(CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", name));
    // Each rejected click still returns true and leaves the grid unsorted.
    EXPECT_TRUE(grid->onSortCaptionClicked(args));
    EXPECT_EQ(ListHeaderSegment::None, grid->getSortDirection()) << name;
    CEGUI::WindowManager::getSingleton().destroyWindow(args.window);
  }
}

TEST_F(BoundGridTest, RefillLeavesTheOrderOfTheSortDirectionAndClearsIt)
{
  Bind();
  const std::vector<unsigned> tableOrder = LiveIds();
  // A refill orders its rows by the direction left set before it: Ascending gives the table order
  // reversed, Descending gives the table order, and the direction reads None afterwards.
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Ascending);
  grid->Refresh();
  std::vector<unsigned> reversed(tableOrder.rbegin(), tableOrder.rend());
  EXPECT_EQ(reversed, GridIds());
  EXPECT_EQ(ListHeaderSegment::None, grid->getSortDirection());
  grid->getListHeader()->setSortDirection(ListHeaderSegment::Descending);
  grid->Refresh();
  EXPECT_EQ(tableOrder, GridIds());
}

TEST_F(BoundGridTest, RebindingTheSameDatasetDoesNothingRefreshRefills)
{
  Bind();
  grid->selectFirstRow();
  // Setting the dataset the grid already holds fires no content event and keeps the selection.
  const int contents = contentEvents;
  grid->SetDataset(offers);
  EXPECT_EQ(contents, contentEvents);
  EXPECT_EQ(static_cast<int>(GridIds()[0]), grid->GetSelectedId());
  const int selections = selectionEvents;
  grid->Refresh();
  EXPECT_EQ(contents + 1, contentEvents);
  // Refresh fires one content event and one selection event, and leaves nothing selected (-1).
  EXPECT_EQ(selections + 1, selectionEvents) << "the selection went with the old items";
  EXPECT_EQ(-1, grid->GetSelectedId());
  // In CellSelect mode, selecting the first row still yields no id.
  grid->setSelectionMode(GridView::CellSelect);
  grid->selectFirstRow();
  EXPECT_EQ(-1, grid->GetSelectedId()) << "bound items carry no id of their own";
  // Removing the columns also empties the rows and drops the dataset.
  grid->RemoveAllColumns();
  EXPECT_EQ(0u, grid->getRowCount());
  EXPECT_EQ(0u, grid->getColumnCount());
  EXPECT_FALSE(grid->GetDataset().IsValid());
}

TEST_F(BoundGridTest, RowsThatVanishedBetweenTwoFramesAreNeverTouched)
{
  Bind();
  ClickCaption(1);
  const std::vector<unsigned> before = LiveIds();
  // The selected id is that of the second live row, which is table row 1 when no earlier row is
  // deleted, the row deleted next.
  grid->selectRowWithID(before[1]);
  // The game deletes rows under the grid (a job taken, an offer expired).
  offers->Values()->DeleteRow(1);
  offers->Values()->DeleteRow(3);
  RefreshKeepingSelection();
  const std::vector<unsigned> after = LiveIds();
  std::vector<unsigned> shown = GridIds();
  // The grid is sorted by payment, so the ids are compared as sorted lists, not in order.
  std::sort(shown.begin(), shown.end());
  std::vector<unsigned> expected = after;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, shown);
  EXPECT_EQ(static_cast<int>(grid->getRowID(0)), grid->GetSelectedId()) << "the selected row went: the first row";
}

TEST_F(BoundGridTest, ARowWithANegativeIdIsLeftOut)
{
  Bind();
  const auto& values = offers->Values();
  const int negative = values->GetInt(Attr::Id, 2);
  // Row 2 gets id -5, so the refreshed grid shows one row fewer than there are live rows; the
  // saved id is written back afterwards.
  values->SetInt(values->FindColumnIndex(Attr::Id), 2, -5);
  grid->Refresh();
  EXPECT_EQ(LiveIds().size() - 1, grid->getRowCount());
  values->SetInt(values->FindColumnIndex(Attr::Id), 2, negative);
}

TEST_F(BoundGridTest, RefreshAfterTheGameMovesOnKeepsSortAndSelectionWhereTheRowStays)
{
  Bind();
  ClickCaption(1);
  // The second click on the same caption turns payment to Descending.
  ClickCaption(1);
  // Keeps the id of the middle row, for example row 10 of 20.
  const unsigned kept = GridIds()[GridIds().size() / 2];
  grid->selectRowWithID(kept);
  const std::vector<unsigned> before = LiveIds();
  game->AdvanceDays(5);
  // After five more game days the dataset is queried again, then refreshed the way the screens
  // refresh.
  TramixDb::Instance()->QueryJobs(-1, "", "", false, offers);
  RefreshKeepingSelection();
  const std::vector<unsigned> live = LiveIds();
  EXPECT_NE(std::set<unsigned>(before.begin(), before.end()), std::set<unsigned>(live.begin(), live.end()))
      << "new offers came, old ones went";
  std::vector<unsigned> shown = GridIds();
  EXPECT_EQ(std::set<unsigned>(live.begin(), live.end()), std::set<unsigned>(shown.begin(), shown.end()));
  EXPECT_EQ(ListHeaderSegment::Descending, grid->getSortDirection());
  for (unsigned r = 1; r < grid->getRowCount(); ++r)
    EXPECT_GE(Payment(r - 1), Payment(r));
  const bool stillOffered = std::find(live.begin(), live.end(), kept) != live.end();
  // The kept row stays selected if its offer is still live; otherwise the first row is selected.
  EXPECT_EQ(stillOffered ? static_cast<int>(kept) : static_cast<int>(grid->getRowID(0)), grid->GetSelectedId());
}
} // namespace

// A grid of long names breaks a cargo too wide for its cell after the last word that fits and
// shows the rest in a second line, its row as high as the two lines; a cargo that fits, or is one
// word, keeps its one line. A grid that does not wrap shows every cargo as it is bound.
TEST_F(BoundGridTest, AGridOfLongNamesShowsATextTooWideForItsCellInTwoLines)
{
  // The grid is narrowed to 300 pixels so that some cargo names overflow their cell.
  grid->setWidth(cegui_absdim(300));
  grid->setProperty("WrapLongTexts", "true");
  Bind();
  const auto* renderer = dynamic_cast<const CEGUI::GridViewWindowRenderer*>(grid->getWindowRenderer());
  ASSERT_NE(renderer, nullptr);
  // The renderer's text width for column 0 is the limit each shown line must fit.
  const float cell = renderer->getCellTextWidths().at(0);
  const CEGUI::Font& font = *grid->getFont();
  const auto& values = offers->Values();
  std::map<unsigned, CEGUI::String> descs;
  // Cargo names are looked up by row id rather than by row position.
  for (int r = 0; r < values->NumRows(); ++r)
    descs[static_cast<unsigned>(values->GetInt(Attr::Id, r))] = values->GetString(Attr::CargoDesc, r).AsCeguiString();
  int wrapped = 0;
  int whole = 0;
  for (unsigned row = 0; row < grid->getRowCount(); ++row)
  {
    const CEGUI::String desc = descs.at(grid->getRowID(row));
    const CEGUI::String shown = grid->getItemAtGridReference(GridRef(row, 0))->getText();
    const size_t lineBreak = shown.find('\n');
    // One word ("Unterhaltungselektronik") has no place to break.
    if (font.getTextExtent(desc) <= cell + 0.5f || desc.find_first_of(" -") == CEGUI::String::npos)
    {
      ++whole;
      EXPECT_EQ(desc, shown);
      continue;
    }
    ++wrapped;
    ASSERT_NE(lineBreak, CEGUI::String::npos) << desc;
    const CEGUI::String first = shown.substr(0, lineBreak);
    const CEGUI::String second = shown.substr(lineBreak + 1);
    // The first line fits within the cell, allowing half a pixel of slack.
    EXPECT_LE(font.getTextExtent(first), cell + 0.5f) << desc;
    // Rejoining the two lines gives back the bound name: a break after "-" joins with nothing, a
    // break at a space joins with one space.
    EXPECT_EQ(desc, first + (first[first.length() - 1] == '-' ? "" : " ") + second);
    // Whole pixels, so that the rows add up exactly.
    EXPECT_EQ(std::ceil(2.0f * font.getLineSpacing()), grid->getHighestRowItemHeight(row)) << desc;
  }
  // Both outcomes must occur at least once, or the test proves nothing about wrapping.
  EXPECT_GT(wrapped, 0);
  EXPECT_GT(whole, 0);
  // With wrapping off, a refresh rebinds every cargo without a line break.
  grid->setProperty("WrapLongTexts", "false");
  grid->Refresh();
  for (unsigned row = 0; row < grid->getRowCount(); ++row)
    EXPECT_EQ(grid->getItemAtGridReference(GridRef(row, 0))->getText().find('\n'), CEGUI::String::npos);
}
