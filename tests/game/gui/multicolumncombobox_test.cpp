// The multi-column combo box bound to a game's fleet: its rows and columns from the bindings,
// selection by id and by row, and the drop list opened and closed with the mouse and the keys.
#include "game/gui/multicolumncombobox.h"

#include "game/db/databinding.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"
#include "support/recordedgeometry.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace
{
using CEGUI::MultiColumnCombobox;
using TestSupport::GuiEnvironment;

// Five vehicles with ids 11 to 15 in insertion order; the last registration has a non-ASCII letter
// so the UTF-8 path into CEGUI strings is checked by the first test.
const char* const Fleet =
  "INSERT INTO Vehicles_Fleet (Id, VehicleType, TypeId, Registration, ConnectionId) VALUES"
  " (11, 'Heavy', 13, 'B-TX 101', -1), (12, 'Light', 2, 'B-TX 102', -1), (13, 'Medium', 7, 'HH-TX 3', -1),"
  " (14, 'Trailer', 9, 'M-AN 4', -1), (15, 'Semi', 14, 'K-ÖL 5', -1);";

class BoundComboTest : public ::testing::Test
{
protected:
  // Each test gets a fresh copy of the template database in its own temp folder, so rows inserted
  // here never reach the shared template.
  void SetUp() override
  {
    const std::string built = TRAMIX_BUILT_DATA;
    std::filesystem::copy_file(built + "db/template.db", folder / "game.db");
    // The fleet rows are written with raw SQLite and the file is closed before TramixDb opens it,
    // so the dataset loads them on open.
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open((folder / "game.db").c_str(), &file), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(file, Fleet, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
    db = TramixDb::Create();
    db->SetDataFolder(F::String::FromUtf8(built.c_str()));
    ASSERT_TRUE(db->Open(F::Io::URI(F::String::FromUtf8((folder / "game.db").c_str()))));
    // The same dataset object is bound to the columns and set on the combo; the tests compare
    // against it to check that rebinding it does not refill.
    fleet = db->Data(TableId::VehiclesFleet);

    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.createWindow("DefaultWindow", "mcc_root");
    // The root spans 1280 by 800, so a point such as (1000, 700) is inside the GUI but outside the
    // combo's 100 to 500 by 100 to 400 area.
    root->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(1280), cegui_absdim(800)));
    GuiEnvironment::Context().setRootWindow(root);
    combo = static_cast<MultiColumnCombobox*>(windows.createWindow("TramixLook/MultiColumnCombobox", "fleet_combo"));
    combo->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(100), cegui_absdim(500), cegui_absdim(400)));
    root->addChild(combo);
    // Each subscription records the event's name string, which lets tests compare the exact order
    // of list and drop-list notifications.
    for (const CEGUI::String* event : {&MultiColumnCombobox::EventListContentsChanged,
                                       &MultiColumnCombobox::EventListSelectionAccepted,
                                       &MultiColumnCombobox::EventDropListDisplayed,
                                       &MultiColumnCombobox::EventDropListRemoved})
      combo->subscribeEvent(*event, CEGUI::Event::Subscriber([this, event](const CEGUI::EventArgs&) {
                              events.push_back(event->c_str());
                              return true;
                            }));
  }
  void TearDown() override
  {
    // The root is detached from the context before it is destroyed, so the context never holds a
    // destroyed window.
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    // Destroyed windows are only queued; cleaning the dead pool frees them now rather than later.
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    // The dataset is released before the database that produced it is closed.
    fleet.Clear();
    if (db.IsValid() && db->IsOpen())
      db->Close();
    db.Clear();
  }
  // Wraps one attribute of the fleet dataset; used both for cell text and for the tooltip source.
  F::Ptr<F::Db::DataBinding> Binding(const F::Attr::AttrDefBase& attr)
  {
    return F::Ptr<F::Db::DataBinding>(new F::Db::DataBinding(F::Attr::AttrId(attr), fleet));
  }
  /// Registration and type, as the dispatch screen binds its vehicles; the type is the tooltip.
  void Bind()
  {
    // Columns are cleared first, so calling Bind twice does not stack a second set of columns.
    combo->RemoveAllColumns();
    combo->AddColumn(Binding(Attr::Registration), CEGUI::UDim(0.6f, 0), Alignment::Left, {}, {});
    // The second column takes 0.4 of the row less 8 pixels, is right-aligned, and takes its
    // tooltip from the vehicle type.
    combo->AddColumn(Binding(Attr::VehicleType), CEGUI::UDim(0.4f, -8), Alignment::Right, {}, Binding(Attr::VehicleType));
    combo->SetDataset(fleet);
  }
  std::vector<int> Ids() const
  {
    std::vector<int> ids;
    // Collects row ids in list order; the tests expect the dataset's order, 11 to 15.
    for (int i = 0; i < combo->getItemCount(); ++i)
      ids.push_back(static_cast<int>(combo->getListboxItemFromIndex(static_cast<size_t>(i))->getID()));
    return ids;
  }
  void Key(CEGUI::Key::Scan key)
  {
    GuiEnvironment::Context().injectKeyDown(key);
    GuiEnvironment::Context().injectKeyUp(key);
  }
  void ClickOn(CEGUI::Window* window, CEGUI::MouseButton button = CEGUI::LeftButton)
  {
    // The click lands 5 pixels inside the window's top-left corner, using the unclipped rectangle
    // so it does not depend on parent clipping.
    const CEGUI::Rectf rect = window->getUnclippedOuterRect().get();
    GuiEnvironment::Context().injectMousePosition(rect.left() + 5, rect.top() + 5);
    GuiEnvironment::Context().injectMouseButtonDown(button);
    GuiEnvironment::Context().injectMouseButtonUp(button);
  }
  TestSupport::TempFolder folder;
  F::Ptr<TramixDb> db;
  F::Ptr<F::Db::Dataset> fleet;
  CEGUI::Window* root = nullptr;
  MultiColumnCombobox* combo = nullptr;
  std::vector<std::string> events;
};

TEST_F(BoundComboTest, EveryLiveRowBecomesARowWithOneCellPerColumn)
{
  Bind();
  ASSERT_EQ((std::vector<int>{11, 12, 13, 14, 15}), Ids());
  ASSERT_EQ(2, combo->NumColumns());
  auto* row = static_cast<MultiColumnCombobox::RowItem*>(combo->getListboxItemFromIndex(4));
  ASSERT_EQ(2, row->CellCount());
  EXPECT_EQ(F::String::FromUtf8(u8"K-ÖL 5").AsCeguiString(), row->Cell(0).getText());
  EXPECT_EQ(CEGUI::String("Semi"), row->Cell(1).getText());
  EXPECT_EQ(Alignment::Right, row->Cell(1).GetAlignment());
  EXPECT_EQ(CEGUI::String("Semi"), row->getTooltipText()) << "the last column with a tooltip";
  // A row is exactly as wide as its cells side by side, with nothing added between them.
  EXPECT_EQ(row->Cell(0).getPixelSize().d_width + row->Cell(1).getPixelSize().d_width, row->getPixelSize().d_width);
  EXPECT_GT(row->getPixelSize().d_height, 10.0f) << "measured in the list's font";
  EXPECT_GT(row->getPixelSize().d_width, 50.0f);

  events.clear();
  // Setting the already bound dataset fires no event, while Refresh rebuilds and does; the list
  // keeps all 5 rows either way.
  combo->SetDataset(fleet);
  EXPECT_TRUE(events.empty()) << "the bound dataset again does not refill";
  combo->Refresh();
  EXPECT_FALSE(events.empty());
  EXPECT_EQ(5, combo->getItemCount());
  combo->RemoveAllColumns();
  // Removing the columns also drops the dataset, not just the rows.
  EXPECT_EQ(0, combo->getItemCount()) << "without columns the list is empty";
  EXPECT_FALSE(combo->GetDataset().IsValid());
}

TEST_F(BoundComboTest, ColumnsTakeTheirShareOfTheRowWidthRoundedHalfAwayFromZero)
{
  struct Case
  {
    CEGUI::UDim width;
    float row;
    float pixels;
  };
  // Worked values: 0.5 of 101 is 50.5, which rounds to 51; 0.4 of 400 minus 8 is 152; 0.25 of 10
  // plus 2 is 4.5, which rounds to 5; an absolute 90 ignores the row width.
  const Case cases[] = {
    {CEGUI::UDim(0.5f, 0), 101, 51}, {CEGUI::UDim(0.5f, 0), 100, 50}, {CEGUI::UDim(0.4f, -8), 400, 152},
    {CEGUI::UDim(0, 90), 400, 90},   {CEGUI::UDim(0.25f, 2), 10, 5},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.pixels, MultiColumnCombobox::RowItem::ColumnWidth(c.width, c.row)) << c.width.d_scale << " " << c.row;
}

// A cell's text too wide for its column ends before the gap to the next one, where the next
// cell's text begins: "Bis 07.01." and "590,00 €" never run into each other.
TEST_F(BoundComboTest, ACellsTextStaysOffTheNextColumn)
{
  Bind();
  auto* row = static_cast<MultiColumnCombobox::RowItem*>(combo->getListboxItemFromIndex(4));
  const float first = row->Cell(0).getPixelSize().d_width;
  // The first column 0.6 of the row: a few pixels narrower than its text.
  const float rowWidth = (first - 4.0f) / 0.6f;
  const float columnEnd = 20.0f + MultiColumnCombobox::RowItem::ColumnWidth(CEGUI::UDim(0.6f, 0), rowWidth);
  TestSupport::RecordedGeometry drawn;
  // The row is drawn at x = 20, so column positions are offset by 20; the recorded geometry gives
  // every drawn x coordinate.
  row->draw(drawn, CEGUI::Rectf(20.0f, 10.0f, 20.0f + rowWidth, 40.0f), 1.0f, nullptr);
  ASSERT_FALSE(drawn.Xs().empty());
  for (float x : drawn.Xs())
    EXPECT_FALSE(x > columnEnd - MultiColumnCombobox::RowItem::CellGap + 0.5f && x < columnEnd) << x;
}

TEST_F(BoundComboTest, SelectionByIdAndByRowShowsTheRowInTheItemBox)
{
  Bind();
  struct Case
  {
    const char* how;
    int value;
    bool found;
    int selectedId;
  };
  // Each case starts with id 12 selected; a failed id lookup, for 99 or for -1 before the
  // placeholder exists, leaves nothing selected, so the id reads -1.
  const Case cases[] = {
    {"id", 13, true, 13}, {"id", 99, false, -1}, {"id", -1, false, -1}, {"row", 0, true, 11},
    {"row", 4, true, 15}, {"id", 11, true, 11},  {"first", 0, true, 11},
  };
  for (const Case& c : cases)
  {
    combo->selectItemWithID(12);
    const std::string how = c.how;
    bool found = true;
    if (how == "id")
      found = combo->selectItemWithID(c.value);
    else if (how == "row")
    {
      combo->clearAllSelections();
      // Selecting by row returns nothing, so found stays true for these cases.
      combo->selectItemAtIndex(static_cast<unsigned>(c.value));
    }
    else
      found = combo->selectFirstItem();
    EXPECT_EQ(c.found, found) << how << " " << c.value;
    EXPECT_EQ(c.selectedId, combo->GetSelectedId()) << how << " " << c.value;
    if (c.found)
    {
      // Any successful selection is mirrored into the item box.
      EXPECT_EQ(combo->getSelectedItem(), combo->getItembox()->getItem());
    }
  }
  combo->selectItemWithID(12);
  // Index 5 is one past the five rows and throws.
  EXPECT_THROW(combo->selectItemAtIndex(5), CEGUI::InvalidRequestException);
  EXPECT_EQ(12, combo->GetSelectedId()) << "the list's own rejection changes nothing";
  // The placeholder's id is -1 cast to unsigned, which GetSelectedId reads back as -1.
  combo->insertItemAtFront(UiUtil::CreatePlaceholderItem("keine Auswahl", static_cast<unsigned>(-1), Alignment::Centered));
  EXPECT_TRUE(combo->selectFirstItem());
  EXPECT_EQ(-1, combo->GetSelectedId()) << "the placeholder stands for no choice";
}

TEST_F(BoundComboTest, TheListOpensOnTheShownRowMovesWithTheKeysAndReturnAcceptsIt)
{
  Bind();
  ASSERT_TRUE(combo->selectItemWithID(12));
  events.clear();
  CEGUI::Window* list = combo->getDropList();
  // A right button click on the item box leaves the list closed; only the left button opens it.
  ClickOn(combo->getItembox(), CEGUI::RightButton);
  EXPECT_FALSE(list->isVisible()) << "a right click does nothing";
  ClickOn(combo->getPushButton());
  ASSERT_TRUE(list->isVisible());
  EXPECT_TRUE(combo->getPushButton()->isPushed());
  // Opening selects the row shown in the item box, here 12, so the arrow keys move from it: down,
  // down, up ends on 13.
  EXPECT_EQ(12, combo->GetSelectedId()) << "the shown row is selected in the list";
  Key(CEGUI::Key::ArrowDown);
  Key(CEGUI::Key::ArrowDown);
  Key(CEGUI::Key::ArrowUp);
  EXPECT_EQ(13, combo->GetSelectedId());
  // Until Return, the item box still shows 12; arrow keys only move the list selection.
  EXPECT_EQ(12u, combo->getItembox()->getItem()->getID()) << "moving does not yet choose";
  Key(CEGUI::Key::Return);
  EXPECT_FALSE(list->isVisible());
  EXPECT_FALSE(combo->getPushButton()->isPushed());
  EXPECT_EQ(13u, combo->getItembox()->getItem()->getID());
  // Activating the item box ends the list's capture before the choice is announced.
  EXPECT_EQ((std::vector<std::string>{"DropListDisplayed", "DropListRemoved", "ListSelectionAccepted"}), events);

  events.clear();
  // A left click on the item box opens the list just as the push button does.
  ClickOn(combo->getItembox());
  ASSERT_TRUE(list->isVisible());
  Key(CEGUI::Key::ArrowDown);
  // Escape after a move does not accept the moved row.
  Key(CEGUI::Key::Escape);
  GuiEnvironment::Context().injectMousePosition(1000, 700);
  GuiEnvironment::Context().injectMouseButtonDown(CEGUI::LeftButton);
  GuiEnvironment::Context().injectMouseButtonUp(CEGUI::LeftButton);
  // The list closes on the click outside it, and Removed is the only event after Displayed, with
  // no acceptance.
  EXPECT_FALSE(list->isVisible()) << "a click elsewhere closes the list";
  EXPECT_EQ(13u, combo->getItembox()->getItem()->getID()) << "without acceptance the choice stays";
  EXPECT_EQ((std::vector<std::string>{"DropListDisplayed", "DropListRemoved"}), events);
}
} // namespace
