// The rewards gallery on a new game: the cells in rows of three, the buy and sell captions, and a
// purchase that turns the locked cell into the bought one and selects it again.
#include "game/screens/screen51.h"

#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/reward.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

using TestSupport::GameShell;

namespace
{
// Hands CEGUI text over as UTF-8 through c_str, so the expectations can compare it with
// std::string values and string literals.
std::string Utf8(const CEGUI::String& text) { return text.c_str(); }

// Fires the click event straight at the named button, so the screen's click handlers run within
// this call with no mouse input and no frame; a dialog they open is already up when Click returns.
void Click(const char* name)
{
  CEGUI::Window* button = UiUtil::FindWindow(name);
  CEGUI::WindowEventArgs args(button);
  button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

class Screen51Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Main menu first, then the new game, then the game state and one frame; only after that frame
    // is the game asserted running.
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Galerie", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    // The handler is looked up by its code 5/1 before it is shown; the switch below shows this
    // same object.
    screen = static_cast<class Screen51*>(game->FindScreen(5, 1).Get());
    // Set before the screen is shown, so the first selection is judged at 30000, which covers the
    // 25000 the purchase test pays for the horse.
    Game::Manager::Instance()->GetCompany().SetPrivateAccount(30000.0f);
    game->SwitchScreen(game->FindScreen(5, 1), -1, F::Ptr<F::RefCounted>());
    // GetGridWindow builds the grid's name from the screen's prefix, so this is the gallery's grid
    // once the screen is up.
    grid = static_cast<CEGUI::GridView*>(GetGridWindow(screen));
    FillGallery();
  }
  void TearDown() override
  {
    // A failed test can leave the question or info dialog open, so it is closed before the game
    // ends and its savegames are removed.
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }
  /// Frames until every reward has its cell; the pictures load on the pool's threads.
  void FillGallery()
  {
    // Rows hold three cells. 13 rewards give (13 + 2) / 3 = 5 rows, and the last reward sits at
    // column (13 - 1) % 3 = 0 of row 4. The gallery counts as full once that cell exists.
    const unsigned rewards = static_cast<unsigned>(Game::Manager::Instance()->GetRewardManager()->RewardIds().Size());
    RunUntil([&] {
      const unsigned rows = grid->getRowCount();
      return rows == (rewards + 2) / 3 && grid->getItemAtGridReference(CEGUI::GridRef(rows - 1, (rewards - 1) % 3)) != nullptr;
    });
  }
  template <class Condition>
  void RunUntil(Condition done)
  {
    // Runs up to 20000 frames, with a yield after each so the pool's threads can finish pictures.
    // FAIL() returns only from this helper, and the caller's own expectations then report the
    // state that was reached.
    for (int frame = 0; frame < 20000; ++frame)
    {
      host.Frame();
      if (done())
        return;
      std::this_thread::yield();
    }
    FAIL() << "the gallery did not reach its state";
  }
  // An absent cell and a cell with empty text both read as an empty string; where the two must
  // differ, the tests ask the grid for the item itself.
  std::string Cell(unsigned row, unsigned column) const
  {
    const CEGUI::ListboxItem* item = grid->getItemAtGridReference(CEGUI::GridRef(row, column));
    return item ? Utf8(item->getText()) : std::string();
  }

  // Both are taken from the shell when the fixture is built, before SetUp runs.
  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  class Screen51* screen = nullptr;
  CEGUI::GridView* grid = nullptr;
};

TEST_F(Screen51Test, TheGalleryFillsRowsOfThreeAndSelectsTheFirstReward)
{
  // Thirteen rewards: four full rows and the first cell of the fifth.
  EXPECT_EQ(5u, grid->getRowCount());
  EXPECT_NE("", Cell(4, 0));
  EXPECT_EQ(nullptr, grid->getItemAtGridReference(CEGUI::GridRef(4, 1)));
  EXPECT_FALSE(grid->isDisabled());
  // Activation selects the first reward, whose id is 1.
  EXPECT_EQ(1, screen->SelectedRewardId());
  // The locked caption comes from the localization and is searched for inside the cell and detail
  // texts, which carry more than the caption.
  const std::string locked = Loca::Instance()->GetString(&RewardLocked).AsCharPtr();
  EXPECT_NE(std::string::npos, Cell(0, 0).find(locked));
  const std::string detail = Utf8(GetContentWindow(screen)->getText());
  EXPECT_NE(std::string::npos, detail.find("Mitgliedschaft im Unternehmerverband"));
  EXPECT_NE(std::string::npos, detail.find(locked)) << "the detail says the reward is not yet had: " << detail;
  EXPECT_EQ("", Utf8(GetContentWindow(screen)->getTooltipText())) << "a locked reward has no description tooltip";
}

TEST_F(Screen51Test, TheButtonsCaptionFollowsWhatTheRewardAllows)
{
  const struct
  {
    unsigned row, column;
    float privateAccount;
    const char* caption;
    bool enabled;
  } cases[] = {
    {0, 2, 30000.0f, "Kaufen", true},  // the horse, affordable
    {0, 2, 20000.0f, "Kaufen", false}, // the horse, too dear: the caption stays, the button not
    {0, 1, 30000.0f, "", false},       // a business change is never bought
  };
  // Each case sets the account, then selects again. Clearing first makes the second case's
  // selection of the horse a new one, so caption and button are judged again at 20000. For
  // example, 30000 covers the horse's 25000 and 20000 does not.
  for (const auto& c : cases)
  {
    Game::Manager::Instance()->GetCompany().SetPrivateAccount(c.privateAccount);
    grid->clearAllSelections();
    grid->selectGridReference(CEGUI::GridRef(c.row, c.column));
    EXPECT_EQ(c.caption, Utf8(GetCaptionAcceptWindow(screen)->getText())) << c.row << c.column << c.privateAccount;
    EXPECT_EQ(c.enabled, !GetAcceptBtnWindow(screen)->isDisabled()) << c.row << c.column << c.privateAccount;
  }
}

TEST_F(Screen51Test, BuyingUnlocksTheRewardRebuildsItsCellAndSellingBooksTheSale)
{
  Game::Manager* manager = Game::Manager::Instance();
  grid->selectGridReference(CEGUI::GridRef(0, 2));
  // Row 0, column 2 holds reward 3, the horse.
  ASSERT_EQ(3, screen->SelectedRewardId());
  Click("51_accept_btn");
  ASSERT_EQ(DialogHandler::Question, host.dialogs->GetMode());
  // The question names the price in German notation, 25.000.
  EXPECT_NE(std::string::npos, Utf8(UiUtil::FindWindow("info_caption_text")->getText()).find("25.000"));
  Click("info_button_yes");
  // This object reports locked again after the sale below, so it reads the manager's present state
  // at each call rather than at construction.
  const Game::Reward horse(*manager->GetRewardManager(), 3);
  ASSERT_TRUE(horse.Unlocked());
  // 30000 − 25000 leaves 5000 on the private account.
  EXPECT_FLOAT_EQ(5000.0f, manager->GetCompany().PrivateAccount());
  // Formatted before the wait, because the rebuilt cell shows the unlock date in this format.
  const std::string date = Loca::Instance()->FormatDate(horse.UnlockDate(), 0).AsCharPtr();
  // The gallery is rebuilt cell by cell as the pictures of the new states arrive.
  RunUntil([&] { return Cell(0, 2).find(date) != std::string::npos; });
  EXPECT_NE(std::string::npos, Cell(0, 2).find(date)) << Cell(0, 2);
  EXPECT_EQ(3, screen->SelectedRewardId()) << "the bought reward is selected again";
  EXPECT_EQ("Verkaufen", Utf8(GetCaptionAcceptWindow(screen)->getText()));
  EXPECT_NE("", Utf8(GetContentWindow(screen)->getTooltipText()));

  Click("51_accept_btn");
  // The sale offers 10.000, less than the 25.000 paid.
  EXPECT_NE(std::string::npos, Utf8(UiUtil::FindWindow("info_caption_text")->getText()).find("10.000"));
  Click("info_button_yes");
  EXPECT_FALSE(horse.Unlocked());
  const std::string locked = Loca::Instance()->GetString(&RewardLocked).AsCharPtr();
  // Waits until the rebuilt cell shows the locked caption again.
  RunUntil([&] { return Cell(0, 2).find(locked) != std::string::npos; });
  EXPECT_EQ(3, screen->SelectedRewardId());
  EXPECT_EQ("Kaufen", Utf8(GetCaptionAcceptWindow(screen)->getText()));
}

TEST_F(Screen51Test, ATradeTheRewardNoLongerAllowsIsToldAndChangesNothing)
{
  const struct
  {
    const char* what;
    unsigned row, column;
    // Whether the private account runs short before the click (else between question and answer).
    bool beforeTheClick;
    Game::Refusal refusal;
  } cases[] = {
    {"the horse, too dear at the click", 0, 2, true, Game::Refusal::FundsShort},
    {"the horse, too dear at the answer", 0, 2, false, Game::Refusal::FundsShort},
    {"a business change", 0, 1, true, Game::Refusal::RewardNotForSale},
  };
  Game::Company& company = Game::Manager::Instance()->GetCompany();
  for (const auto& c : cases)
  {
    // Each case starts from 30000, because the case before leaves 1000.
    company.SetPrivateAccount(30000.0f);
    grid->clearAllSelections();
    grid->selectGridReference(CEGUI::GridRef(c.row, c.column));
    // Taken before the click, so the check after the refusal is made on the reward that was
    // traded.
    const int id = screen->SelectedRewardId();
    // Lowering the account after the selection leaves the button as it was judged at 30000, so the
    // click reaches the trade's own check. The business change, whose button is disabled, is
    // reached the same way, because firing the event does not look at the button's state.
    if (c.beforeTheClick)
      company.SetPrivateAccount(1000.0f);
    Click("51_accept_btn");
    if (!c.beforeTheClick)
    {
      ASSERT_EQ(DialogHandler::Question, host.dialogs->GetMode()) << c.what;
      // Here the question was asked at 30000 and the funds drop before the answer, so the refusal
      // comes from the check made on the answer.
      company.SetPrivateAccount(1000.0f);
      Click("info_button_yes");
    }
    // In every case the question gives way to an info dialog that carries the refusal's text.
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.what;
    EXPECT_EQ(Loca::Instance()->GetString(&Game::RefusalText(c.refusal)).AsCharPtr(),
              Utf8(UiUtil::FindWindow("info_caption_text")->getText()))
      << c.what;
    // Closed before the next case, which must open its own dialog.
    TestSupport::CloseDialog();
    EXPECT_FALSE(Game::Reward(*Game::Manager::Instance()->GetRewardManager(), id).Unlocked()) << c.what;
    // The 1000 remain, so nothing was charged.
    EXPECT_FLOAT_EQ(1000.0f, company.PrivateAccount()) << c.what;
  }
}
} // namespace
