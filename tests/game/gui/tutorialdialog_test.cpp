// The tutorial pages with a stand-in for the running game's flags and speed.
#include "game/gui/tutorialdialog.h"

#include "game/localization/stringid.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>

using TestSupport::GuiEnvironment;

namespace
{
// Flags and speed are kept in public fields, so a test can preset them before Show and read what
// the dialog wrote back. The defaults, no flags and speed 1, are those of a new game.
class FakeGame : public TutorialDialog::Game
{
public:
  int GetTutorialFlags() const override { return this->flags; }
  void SetTutorialFlags(int value) override { this->flags = value; }
  int GetSpeed() const override { return this->speed; }
  void SetSpeed(int value) override { this->speed = value; }

  int flags = 0;
  int speed = 1;
};

class TutorialDialogTest : public ::testing::Test
{
protected:
  TutorialDialogTest()
  {
    // The dialog's windows are found by name in this layout, so it must be the root before any
    // Show.
    root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
  }
  ~TutorialDialogTest() override
  {
    // The dialog is destroyed before its root window. cleanDeadPool then frees the destroyed
    // windows at once instead of leaving them for later.
    TutorialDialog::Destroy();
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  // This ticks or unticks the show-again box, then fires the OK button's click event as a user's
  // click would.
  static void Ok(bool ticked = true)
  {
    static_cast<CEGUI::ToggleButton*>(UiUtil::FindWindow("tutorial_dialog_check"))->setSelected(ticked);
    CEGUI::Window* button = UiUtil::FindWindow("tutorial_dialog_button_ok");
    CEGUI::WindowEventArgs args(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
  }
  static CEGUI::String Caption() { return UiUtil::FindWindow("tutorial_dialog_caption")->getText(); }

  CEGUI::Window* root = nullptr;
  FakeGame game;
};

/// The vehicles screen's bit, once the strings have given the ids their numbers.
int ScreenBit() { return TutorialScreen00.id - TutorialFirst.id; }
} // namespace

TEST_F(TutorialDialogTest, ANewGameShowsTheIntroductionThenTheScreensPageOnce)
{
  ASSERT_GT(ScreenBit(), 0);
  // Show returns true when it displays a page and pauses the game at PauseSpeed. A new game first
  // gets the introduction at index 0.
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  EXPECT_EQ(game.speed, TutorialDialog::PauseSpeed);
  EXPECT_EQ(TutorialDialog::GetInstance()->GetIndex(), 0);
  EXPECT_EQ(Caption(), StringId::Text(&TutorialSubjectFirst).AsCeguiString());
  EXPECT_TRUE(TutorialDialog::GetInstance()->IsShowChecked());
  Ok();
  ASSERT_NE(TutorialDialog::GetInstance(), nullptr);
  EXPECT_EQ(TutorialDialog::GetInstance()->GetIndex(), ScreenBit());
  EXPECT_EQ(Caption(), StringId::Text(&TutorialSubjectScreen00).AsCeguiString());
  Ok();
  EXPECT_EQ(TutorialDialog::GetInstance(), nullptr);
  // Each page shown and confirmed sets its bit: bit 0 for the introduction and bit ScreenBit for
  // the screens page.
  EXPECT_EQ(game.flags, 1 | (1 << ScreenBit()));
  EXPECT_EQ(game.speed, 1);
  // Both pages are now flagged, so Show displays nothing and returns false.
  EXPECT_FALSE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  EXPECT_EQ(TutorialDialog::GetInstance(), nullptr);
}

TEST_F(TutorialDialogTest, UntickingSwitchesEveryPageOffForTheGame)
{
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  Ok(false);
  EXPECT_EQ(TutorialDialog::GetInstance(), nullptr);
  // Unticking writes -1, every bit set, so every page counts as seen and no later Show displays
  // anything.
  EXPECT_EQ(game.flags, -1);
  EXPECT_EQ(game.speed, 1);
  EXPECT_FALSE(TutorialDialog::Show(game, &TutorialSubjectScreen01, &TutorialScreen01));
}

// A dialog replaced by another hands on the speed it paused the game at: the game must run at
// that speed again once the last page is closed, and when the replacement shows nothing.
TEST_F(TutorialDialogTest, AReplacedDialogHandsOnTheSpeedItPaused)
{
  game.speed = 2;
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  // The second Show replaces the first dialog while the game is already paused. It still restores
  // 2, the speed the first dialog found, once its pages are closed.
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen01, &TutorialScreen01));
  Ok();
  Ok();
  EXPECT_EQ(TutorialDialog::GetInstance(), nullptr);
  EXPECT_EQ(game.speed, 2);

  game.flags = 1 | (1 << ScreenBit());
  game.speed = 0;
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen01, &TutorialScreen01));
  // The screens page is already flagged, so this Show displays nothing. The speed is expected to
  // be the 0 the game had before the previous Show.
  EXPECT_FALSE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  EXPECT_EQ(game.speed, 0);
}
