// The applicants on a new game: the mark a refusal sets and a second one takes away, the hire
// dialog with the first working day, the details text, offers that cannot be made, and a hire
// while the applicant's photo is still loading.
#include "game/screens/screen31.h"

#include "framework/db/dataset.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/staff.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using TestSupport::GameShell;
using Applicants = class Screen31;

namespace
{
// CEGUI's c_str yields the string's UTF-8 bytes, so the result can be compared with the test's
// UTF-8 literals.
std::string Utf8(const CEGUI::String& text) { return text.c_str(); }

// The localized text of a string id, as the dialogs and details show it.
std::string Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCharPtr(); }

F::Ptr<F::Db::Dataset> Table(TableId table) { return TramixDb::Instance()->Data(table); }

// Collects the Id column of every live row in row order; the hire test relies on this order when
// it takes the newest hire as the last id.
std::vector<int> Ids(TableId table)
{
  std::vector<int> ids;
  const F::Ptr<F::Attr::AttributeTable> values = Table(table)->Values();
  for (int row : DataUtil::LiveRows(values))
    ids.push_back(values->GetInt(Attr::Id, row));
  return ids;
}

// Returns row indices rather than ids, so callers can index the third row only because SetUp
// asserts at least three applicants.
std::vector<int> RowsOf(const F::Ptr<F::Attr::AttributeTable>& values)
{
  std::vector<int> rows;
  for (int row : DataUtil::LiveRows(values))
    rows.push_back(row);
  return rows;
}

// False once the offer row is gone, whether the applicant was hired or struck after a refusal.
bool IsApplicant(int id) { return TramixDb::Instance()->HasRow(TableId::StaffOffer, id); }

// Fires the push button's click event on the named window directly, without any mouse input, so
// the screen's handler runs as for a click.
void Click(const char* name)
{
  CEGUI::Window* button = UiUtil::FindWindow(name);
  CEGUI::WindowEventArgs args(button);
  button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

// The caption of the info dialog that an offer or a failed hire opens.
std::string DialogText() { return Utf8(UiUtil::FindWindow("info_caption_text")->getText()); }

class Screen31Test : public ::testing::Test
{
protected:
  // A new game is requested from the main menu and needs one frame in the game state to reach
  // Running.
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Bewerbung", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    // A large account keeps the funds check from refusing the offers; the too-poor case lowers it
    // on its own.
    Game::Manager::Instance()->GetCompany().SetAccount(100000.0f);
    // Only looks the applicants screen up; Open is what shows it and fills the grid.
    screen = static_cast<Applicants*>(game->FindScreen(3, 1).Get());
    grid = static_cast<CEGUI::GridView*>(GetGridWindow(screen));
    applicants = Ids(TableId::StaffOffer);
    ASSERT_GE(applicants.size(), 3u);
  }
  void TearDown() override
  {
    TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }
  // Switching to the screen from another one enters it anew, which refills the grid from the offer
  // table.
  void Open() { game->SwitchScreen(game->FindScreen(3, 1), -1, F::Ptr<F::RefCounted>()); }
  // Leaving for screen (5, 0) is what strikes the marked applicants, as the refusal test checks
  // right after it.
  void Leave() { game->SwitchScreen(game->FindScreen(5, 0), -1, F::Ptr<F::RefCounted>()); }
  // Expects the applicant to be in the grid; the caller must close the info dialog the offer
  // opens.
  void Offer(int applicant, int salary)
  {
    // Selected again, the applicant would be shown again, with the photo if it arrived meanwhile.
    if (grid->GetSelectedId() != applicant)
    {
      ASSERT_TRUE(grid->selectRowWithID(static_cast<unsigned>(applicant)));
    }
    auto* salaries = static_cast<CEGUI::Combobox*>(GetSalaryWindow(screen));
    // Each salary item carries its amount as its id, so 3500 selects the item whose id is 3500;
    // with no match the current selection stays.
    for (size_t i = 0; i < salaries->getItemCount(); ++i)
      if (salaries->getListboxItemFromIndex(i)->getID() == static_cast<unsigned>(salary))
        salaries->setItemSelectState(i, true);
    Click("31_accept_btn");
    // Refused or accepted, every offer ends in an info dialog.
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  }
  // The photo is the Image property of the staff image window, empty while the picture has not
  // arrived.
  std::string Photo() const { return Utf8(GetStaffImgWindow(screen)->getProperty("Image")); }
  /// Frames until the condition holds; the photos load on the pool's threads.
  template <class Condition>
  bool RunUntil(Condition done)
  {
    // Bounded by 20000 frames so that a photo that never arrives fails the test instead of hanging
    // it.
    for (int frame = 0; frame < 20000; ++frame)
    {
      host.Frame();
      if (done())
        return true;
      // Gives the pool's loading threads a chance to run between frames.
      std::this_thread::yield();
    }
    return false;
  }

  // The shell host and its game state are shared by all tests; each test starts a new game on
  // them.
  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  Applicants* screen = nullptr;
  CEGUI::GridView* grid = nullptr;
  std::vector<int> applicants;
};

// Each case uses its own applicant, applicants[c]: an odd count of refusals leaves the mark set (1
// and 3), an even count clears it again (2).
TEST_F(Screen31Test, ARefusalMarksTheApplicantForRemovalAndTheNextOneTakesTheMarkAway)
{
  // 500 is below what any applicant accepts.
  const struct
  {
    int refusals;
    bool marked;
  } cases[] = {{1, true}, {2, false}, {3, true}};
  for (size_t c = 0; c < std::size(cases); ++c)
  {
    const int applicant = applicants[c];
    // Opened for each case, so every case starts with an empty set of declined ids.
    Open();
    for (int n = 0; n < cases[c].refusals; ++n)
    {
      Offer(applicant, 500);
      EXPECT_EQ(Text(StaffOfferDeclined), DialogText());
      TestSupport::CloseDialog();
      EXPECT_EQ(applicant, grid->GetSelectedId()) << "the applicant stays selected after the refusal";
    }
    EXPECT_EQ(cases[c].marked, screen->DeclinedIds().Contains(applicant)) << cases[c].refusals;
    // After leaving, a marked applicant is gone from the offers and an unmarked one stays; either
    // way the set is emptied.
    Leave();
    EXPECT_EQ(!cases[c].marked, IsApplicant(applicant)) << cases[c].refusals;
    EXPECT_TRUE(screen->DeclinedIds().IsEmpty());
  }
}

// The refusals are the player's to keep: a way out through the menu strikes the marked applicant
// too, so that no save, load or end of the game from there forgets them.
TEST_F(Screen31Test, AnApplicantWhoRefusedIsStruckWhenThePlayerLeavesForTheMenu)
{
  // The first applicant refuses once, so he is marked before the Escape key leaves for the menu.
  const int applicant = applicants[0];
  Open();
  Offer(applicant, 500);
  TestSupport::CloseDialog();
  ASSERT_TRUE(screen->DeclinedIds().Contains(applicant));
  // Value-initialised so every field but the ones set next is zero.
  irr::SEvent escape{};
  escape.EventType = irr::EET_KEY_INPUT_EVENT;
  escape.KeyInput.Key = irr::KEY_ESCAPE;
  escape.KeyInput.PressedDown = true;
  // Escape goes through the game state's input, which returns true when it takes the key; the
  // frame after it completes the switch to the main menu.
  ASSERT_TRUE(game->OnInput(escape));
  host.Frame();
  ASSERT_EQ(F::String("MainMenu"), host.current);
  EXPECT_FALSE(IsApplicant(applicant));
  EXPECT_TRUE(screen->DeclinedIds().IsEmpty());
  host.Switch("Game");
  // Back in the game, the same screen object is current again and its grid matches the shortened
  // offer table.
  ASSERT_EQ(screen, game->CurrentScreen().Get());
  EXPECT_EQ(Ids(TableId::StaffOffer).size(), grid->getRowCount());
  EXPECT_FALSE(grid->selectRowWithID(static_cast<unsigned>(applicant))) << "the list shows him no more";
}

TEST_F(Screen31Test, AHireNamesTheFirstWorkingDayAndTheListMovesOn)
{
  Open();
  const int applicant = applicants[1];
  const std::vector<int> before = Ids(TableId::StaffHired);
  // 3500 is a salary the second applicant accepts, unlike the 500 of the refusal tests.
  Offer(applicant, 3500);
  const std::vector<int> after = Ids(TableId::StaffHired);
  ASSERT_EQ(before.size() + 1, after.size());
  // The newest hire is the last live row of the hired staff.
  const Game::Staff employee(after.back());
  // Format 5 is the date style of the acceptance message.
  const std::string date = Loca::Instance()->FormatDate(employee.HiredSince(), 5).AsCharPtr();
  EXPECT_EQ("Gratulation! Ihr Angebot wurde angenommen. Der erste Arbeitstag ist der " + date + ".", DialogText());
  EXPECT_EQ(3500, employee.Salary());
  EXPECT_FALSE(IsApplicant(applicant));
  TestSupport::CloseDialog();
  // The hired applicant's row leaves the grid when the dialog closes, so it holds one row fewer
  // than at the start.
  EXPECT_EQ(static_cast<unsigned>(applicants.size() - 1), grid->getRowCount());
  EXPECT_EQ(Ids(TableId::StaffOffer).size(), grid->getRowCount());
  EXPECT_NE(-1, grid->GetSelectedId()) << "the first applicant is selected in his place";
  EXPECT_NE(applicant, grid->GetSelectedId());
}

// With the salary list open, the arrow keys step through the salaries: the applicants' list
// behind it keeps its applicant and the salary list stays open until Return takes its choice.
TEST_F(Screen31Test, TheArrowKeysStepThroughTheOpenSalaryListNotTheApplicants)
{
  Open();
  ASSERT_TRUE(grid->selectRowWithID(static_cast<unsigned>(applicants[1])));
  auto* salaries = static_cast<CEGUI::Combobox*>(GetSalaryWindow(screen));
  // The salary list is opened before any key so that the keys reach the open list.
  salaries->showDropList();
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  for (const unsigned salary : {2500u, 3000u})
  {
    irr::SEvent down{};
    down.EventType = irr::EET_KEY_INPUT_EVENT;
    down.KeyInput.Key = irr::KEY_DOWN;
    down.KeyInput.PressedDown = true;
    // False means the screen leaves the key to CEGUI instead of moving the applicants' grid.
    EXPECT_FALSE(screen->OnInput(down));
    // Each Down steps one item through the open list: first to 2500, then to 3000.
    context.injectKeyDown(CEGUI::Key::ArrowDown);
    ASSERT_TRUE(salaries->isDropDownListVisible()) << salary;
    EXPECT_EQ(salary, salaries->getDropList()->getFirstSelectedItem()->getID());
  }
  // Return accepts the highlighted item and closes the list.
  context.injectKeyDown(CEGUI::Key::Return);
  EXPECT_FALSE(salaries->isDropDownListVisible());
  EXPECT_EQ(3000u, salaries->getSelectedItem()->getID());
  EXPECT_EQ(applicants[1], grid->GetSelectedId());
}

TEST_F(Screen31Test, TheDetailsListTheTrainingsTheYearsInTheJobAndTheAnnotations)
{
  const std::string bold = "[font='DefaultLargeBold']";
  const std::string large = "[font='DefaultLarge']";
  // Builds the expected details text: three bold headings, each followed by its lines in the large
  // font, with a blank line between blocks; the annotations always read Keine.
  const auto details = [&](const std::string& trainings, int years) {
    return bold + "Weiterbildungen\n" + large + trainings + "\n \n" + bold + "Berufserfahrung\n" + large +
           "Jahre im Beruf: " + std::to_string(years) + "\n \n" + bold + "Bemerkungen\n" + large + "Keine";
  };
  const struct
  {
    bool professional;
    std::vector<bool> trainings;
    int years;
    std::string expected;
  } cases[] = {
    {false, {false, false, false, false, false}, 0, details("Keine", 0)},
    {true, {false, true, false, false, false}, 7, details("Berufskraftfahrer-Qualifikation\nFahrsicherheitstraining", 7)},
    {false, {true, false, false, false, true}, 23, details("Gefahrgutschein (ADR)\nLadungssicherung", 23)},
  };
  // In the same order as each case's trainings vector, so index 1 is the safety training and index
  // 4 the cargo safety.
  const F::Attr::AttrDefBase* columns[] = {&Attr::TrainingHazardous, &Attr::TrainingSafety, &Attr::TrainingEfficient,
                                          &Attr::TrainingDamagePrevention, &Attr::TrainingCargoSafety};
  const F::DateTime now = Game::Manager::Instance()->Now();
  const F::Ptr<F::Db::Dataset> offers = Table(TableId::StaffOffer);
  const F::Ptr<F::Attr::AttributeTable> values = offers->Values();
  for (size_t c = 0; c < std::size(cases); ++c)
  {
    const int row = RowsOf(values)[c];
    values->SetBool(Attr::Professional, row, cases[c].professional);
    for (int t = 0; t < 5; ++t)
      values->SetBool(*columns[t], row, cases[c].trainings[static_cast<size_t>(t)]);
    // Experience counted from the birth date: the years in the job are the full years of age.
    values->SetDateTime(Attr::BirthDate, row, now + F::TimeSpan(-(cases[c].years * 365 + cases[c].years / 4 + 60), 0, 0, 0));
    // Zeroed so that only the birth date can produce the years shown.
    values->SetFloat(Attr::YearsOfExperience, row, 0.0f);
  }
  // Committed before Open so that the screen reads the changed rows.
  offers->CommitChanges();
  Open();
  for (size_t c = 0; c < std::size(cases); ++c)
  {
    const int row = RowsOf(values)[c];
    const int id = values->GetInt(Attr::Id, row);
    // Selecting the row is what refreshes the details and the birth date windows.
    grid->selectRowWithID(static_cast<unsigned>(id));
    ASSERT_EQ(id, grid->GetSelectedId());
    EXPECT_EQ(cases[c].expected, Utf8(GetScreenWindow(screen, "details")->getText())) << c;
    EXPECT_EQ(Loca::Instance()->FormatDate(values->GetDateTime(Attr::BirthDate, row), 0).AsCharPtr(),
              Utf8(GetBirthdateWindow(screen)->getText()));
  }
}

// The interview shows the chosen applicant's names and birth date, and a dash for each while
// no one applies.
TEST_F(Screen31Test, WithoutAnApplicantTheInterviewShowsADashForEachValue)
{
  Open();
  const int chosen = grid->GetSelectedId();
  ASSERT_GE(chosen, 0);
  const DatasetRow row = TramixDb::Instance()->FindRow(TableId::StaffOffer, chosen);
  // This local name hides the fixture's applicants list for the rest of the test.
  F::Ptr<F::Db::Dataset> applicants = row.GetDataset();
  const Game::Staff applicant(applicants, row.RowIndex());
  EXPECT_EQ(applicant.Name().AsCharPtr(), Utf8(GetLastnameWindow(screen)->getText()));
  EXPECT_EQ(applicant.FirstName().AsCharPtr(), Utf8(GetFirstnameWindow(screen)->getText()));
  EXPECT_EQ(Loca::Instance()->FormatDate(applicant.BirthDate(), 0).AsCharPtr(), Utf8(GetBirthdateWindow(screen)->getText()));
  Leave();
  {
    // The deletions are made in one transaction while the screen is not shown.
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> offers = Table(TableId::StaffOffer);
    // The indices are collected before the first deletion, so the loop does not walk the table it
    // changes.
    for (int row : RowsOf(offers->Values()))
      offers->Values()->DeleteRow(row);
    offers->CommitChanges();
  }
  Open();
  ASSERT_EQ(0u, grid->getRowCount());
  for (const CEGUI::Window* value : {GetLastnameWindow(screen), GetFirstnameWindow(screen), GetBirthdateWindow(screen)})
    EXPECT_EQ(u8"\u2013", Utf8(value->getText())) << value->getName();
}

TEST_F(Screen31Test, AnOfferThatCannotBeMadeIsExplainedAndChangesNothing)
{
  const struct
  {
    const char* name;
    bool applicantGone;
    float account;
    std::string message;
    bool buttonEnabled;
  } cases[] = {
    {"gone", true, 100000.0f, Text(StaffApplicantGone), true},
    {"too poor", false, -1000000.0f, Text(Game::RefusalText(Game::Refusal::FundsShort)), false},
  };
  for (const auto& c : cases)
  {
    Game::Company& company = Game::Manager::Instance()->GetCompany();
    company.SetAccount(c.account);
    Open();
    const int applicant = grid->GetSelectedId();
    ASSERT_NE(-1, applicant);
    EXPECT_EQ(c.buttonEnabled, !GetAcceptBtnWindow(screen)->isDisabled()) << c.name;
    if (c.applicantGone)
    {
      // The row is deleted after the screen has shown the applicant, and the requery makes the
      // table forget it before the click.
      DatasetRow row = TramixDb::Instance()->FindRow(TableId::StaffOffer, applicant);
      DataUtil::DeleteRow(row);
      TramixDb::Instance()->Requery(TableId::StaffOffer);
    }
    const size_t staff = Ids(TableId::StaffHired).size();
    Click("31_accept_btn");
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.name;
    EXPECT_EQ(c.message, DialogText()) << c.name;
    // A failed offer hires no one, books nothing, marks no one and leaves the grid matching the
    // offer table.
    EXPECT_EQ(staff, Ids(TableId::StaffHired).size()) << c.name;
    EXPECT_FLOAT_EQ(c.account, company.Account()) << c.name;
    EXPECT_TRUE(screen->DeclinedIds().IsEmpty()) << c.name;
    TestSupport::CloseDialog();
    EXPECT_EQ(Ids(TableId::StaffOffer).size(), grid->getRowCount()) << c.name;
    Leave();
  }
}

TEST_F(Screen31Test, AHireWhileThePhotoStillLoadsLeavesTheFramesRunning)
{
  // No frame between showing the applicant and the hire: the photo is still empty, and the
  // grid keeps the hired applicant's id until the dialog closes.
  Open();
  const int applicant = grid->GetSelectedId();
  // No frame has run since Open, so the photo has not arrived yet.
  ASSERT_EQ("", Photo());
  Offer(applicant, 3500);
  ASSERT_FALSE(IsApplicant(applicant));
  ASSERT_EQ(applicant, grid->GetSelectedId());
  for (int frame = 0; frame < 10; ++frame)
    host.Frame();
  // Ten frames show no photo for the hired applicant while the dialog is open.
  EXPECT_EQ("", Photo());
  TestSupport::CloseDialog();
  // Closing the dialog selects the next applicant, whose photo must arrive by frames alone.
  const int next = grid->GetSelectedId();
  ASSERT_NE(-1, next);
  EXPECT_TRUE(RunUntil([&] { return !Photo().empty(); })) << "the next applicant's photo arrives without a new selection";
}
} // namespace
