// ScreenHandler and the screens' registry: ordinals, window names, the lifecycle, tabs and the
// panel item.
#include "game/screens/screenhandler.h"

#include "framework/core/factory.h"
#include "game/gui/renderer/falagardselectablebutton.h"
#include "game/gui/tutorialdialog.h"
#include "game/localization/stringid.h"
#include "game/states/gamestate.h"
#include "game/states/screenhost.h"
#include "game/screens/screenregistry.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>

namespace
{
TEST(ScreenRegistry, IndexSuffixAndWindowIndexReadTheNamesNumbers)
{
  const struct
  {
    int index;
    const char* suffix;
  } suffixes[] = {{-1, ""}, {-5, ""}, {0, "_0"}, {12, "_12"}};
  for (const auto& c : suffixes)
    EXPECT_EQ(F::String(c.suffix), IndexSuffix(c.index)) << c.index;
  auto& windows = CEGUI::WindowManager::getSingleton();
  const struct
  {
    const char* name;
    int index;
  } names[] = {{"22_driver_1", 1}, {"22_grid", -1}, {"speed_btn", -1}, {"nounderscore", -1}, {"x_-3", -3}, {"x_", -1}, {"x_1a", -1}};
  for (const auto& c : names)
  {
    // Each window is made and destroyed in turn, so no two of these names exist at once.
    CEGUI::Window* window = windows.createWindow("DefaultWindow", c.name);
    EXPECT_EQ(c.index, GetWindowIndex(window)) << c.name;
    windows.destroyWindow(window);
  }
}

TEST(ScreenRegistry, TheScreensOrdinalsFollowTheirCodes)
{
  const struct
  {
    int group, sub, ordinal;
  } cases[] = {{0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {2, 2, 6}, {3, 0, 7}, {4, 1, 10}, {5, 1, 12}, {5, 2, -1}, {6, 0, -1}};
  for (const auto& c : cases)
    EXPECT_EQ(c.ordinal, ScreenHandler::ScreenIndexOf(c.group, c.sub)) << c.group << c.sub;
  // The resource name joins "screen" with the group and sub digits.
  EXPECT_EQ(F::String("screen22"), ScreenHandler::MakeResourceName(2, 2));
}

// The finances screen of a running game, driven past the game state: the handler's own lifecycle.
class ScreenHandlerTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TestSupport::ShellHost& host = TestSupport::GameShell::Host();
    game = host.State<GameState>("Game");
    host.Switch("MainMenu");
    // Each test starts a new game, so the screen starts in the state the game gives it; the
    // handler is then taken by its code 4/0.
    game->RequestNewGame("Spedition Rahmen", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_TRUE(GameState::IsGameRunning());
    screen = F::Ptr<ScreenHandler>(static_cast<ScreenHandler*>(game->FindScreen(4, 0).Get()));
  }
  void TearDown() override
  {
    // The panel item test hands the screen a host that dies with that test, so the game is made
    // its host again before anything else. The screen is then deactivated, reloaded if unloaded,
    // and the extra tab button is removed.
    screen->SetHost(game);
    if (screen->IsActive())
      screen->Deactivate(F::Ptr<InGameScreen>());
    if (!screen->IsLoaded())
      screen->Load();
    if (UiUtil::WindowExists("40_tab_btn_4"))
      CEGUI::WindowManager::getSingleton().destroyWindow(UiUtil::FindWindow("40_tab_btn_4"));
    TestSupport::EndGameAndRemoveSavegames();
  }
  GameState* game = nullptr;
  F::Ptr<ScreenHandler> screen;
};

// Reads the selectable-button renderer's chosen look, which the tests check separately from the
// disabled flag.
bool Selected(const CEGUI::Window* button) { return CEGUI::FalagardSelectableButton::IsSelected(button); }

TEST_F(ScreenHandlerTest, LoadActivateDeactivateAndTheTabs)
{
  EXPECT_EQ(4, screen->GetGroup());
  EXPECT_EQ(0, screen->GetSub());
  EXPECT_EQ(F::String("40_"), screen->GetWindowPrefix());
  // Code 4/0 has ordinal 9 in the order that the registry test shows.
  EXPECT_EQ(9, screen->GetScreenIndex());
  // The game loaded it; loaded again with a gap after its three tab buttons, the fourth is not counted.
  ASSERT_TRUE(screen->IsLoaded());
  // Unload drops the root window; Load builds it again from the layout.
  screen->Unload();
  EXPECT_FALSE(screen->IsLoaded());
  EXPECT_EQ(nullptr, screen->RootWindow());
  // 40_tab_btn_4 is added with no 40_tab_btn_3 before it, so the count of tab buttons stops at 3.
  UiUtil::FindWindow("40_screen")->addChild(
    CEGUI::WindowManager::getSingleton().createWindow("TramixLook/Button", "40_tab_btn_4"));
  ASSERT_TRUE(screen->Load());
  EXPECT_EQ(3, screen->NumTabButtons());
  // No tab is current until the first activation.
  EXPECT_EQ(-1, screen->CurrentTab());
  EXPECT_FALSE(screen->RootWindow()->isVisible());
  EXPECT_EQ("panel_item_4_sub1", screen->PanelItemWindow()->getName());
  // The number given here is what ActivationInt reports until Deactivate sets it back to -1.
  screen->SetActivation(4, F::Ptr<F::RefCounted>());
  screen->Activate(F::Ptr<InGameScreen>());
  EXPECT_TRUE(screen->IsActive());
  EXPECT_TRUE(screen->RootWindow()->isVisible());
  // The shown screen's panel item is disabled, and so is the current tab's button.
  EXPECT_TRUE(screen->PanelItemWindow()->isDisabled());
  EXPECT_TRUE(Selected(screen->PanelItemWindow())) << "the shown screen's panel item looks chosen, not faded";
  EXPECT_EQ(0, screen->CurrentTab()) << "the first activation selects tab 0";
  EXPECT_TRUE(UiUtil::FindWindow("40_tab_btn_0")->isDisabled());
  EXPECT_TRUE(Selected(UiUtil::FindWindow("40_tab_btn_0")));
  EXPECT_FALSE(Selected(UiUtil::FindWindow("40_tab_btn_1")));
  // A click on another tab selects it.
  CEGUI::WindowEventArgs click(UiUtil::FindWindow("40_tab_btn_2"));
  // The click is fired on the tab button the same way Click does it in the gallery tests.
  UiUtil::FindWindow("40_tab_btn_2")->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(2, screen->CurrentTab());
  EXPECT_FALSE(UiUtil::FindWindow("40_tab_btn_0")->isDisabled());
  EXPECT_FALSE(Selected(UiUtil::FindWindow("40_tab_btn_0")));
  EXPECT_TRUE(UiUtil::FindWindow("40_tab_btn_2")->isDisabled());
  EXPECT_TRUE(Selected(UiUtil::FindWindow("40_tab_btn_2")));
  // Deactivate hides the root, enables the panel item again and drops its chosen look.
  screen->Deactivate(F::Ptr<InGameScreen>());
  EXPECT_EQ(-1, screen->ActivationInt());
  EXPECT_FALSE(screen->RootWindow()->isVisible());
  EXPECT_FALSE(screen->PanelItemWindow()->isDisabled());
  EXPECT_FALSE(Selected(screen->PanelItemWindow()));
  screen->Activate(F::Ptr<InGameScreen>());
  EXPECT_EQ(2, screen->CurrentTab()) << "a later activation selects the tab that was current";
}
TEST_F(ScreenHandlerTest, TheWindowGettersPutThePrefixAndIndexBeforeTheName)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  // Both windows are made under the screen's root for this test and destroyed at its end.
  for (const char* name : {"40_driver_1", "40_driver"})
    UiUtil::FindWindow("40_screen")->addChild(windows.createWindow("DefaultWindow", name));
  // The prefix comes first and the index last; an index of -1 adds nothing.
  EXPECT_EQ("40_driver_1", GetDriverWindow(screen.Get(), 1)->getName());
  EXPECT_EQ("40_driver", GetDriverWindow(screen.Get(), -1)->getName());
  EXPECT_EQ("40_grid", GetGridWindow(screen.Get())->getName());
  // The speed buttons take no screen prefix.
  EXPECT_EQ("speed_btn_2", GetSpeedButtonWindow(2)->getName());
  // This screen has no map window, and the lookup throws CEGUI's exception instead of returning
  // null.
  EXPECT_THROW(GetMapWindow(screen.Get()), CEGUI::UnknownObjectException);
  for (const char* name : {"40_driver_1", "40_driver"})
    windows.destroyWindow(UiUtil::FindWindow(name));
}
// A host in place of the game state, recording what the screen asks of it.
class RecordingHost : public ScreenHost
{
public:
  // Keeps a reference to the game state, which must outlive it. Screens are looked up in the real
  // game, so SwitchToScreen resolves codes as it does in play.
  explicit RecordingHost(const GameState& game) : game(game) {}
  void SwitchScreen(const F::Ptr<InGameScreen>& screen, int activationInt, const F::Ptr<F::RefCounted>&) override
  {
    this->switched = screen;
    this->activation = activationInt;
  }
  F::Ptr<InGameScreen> FindScreen(int group, int sub) const override { return this->game.FindScreen(group, sub); }
  bool IsLeavingToMainMenu() const override { return this->leaving; }
  void ShowPanelAlert(bool on) override { this->alert = on; }

  const GameState& game;
  // The last screen asked for and its activation number; leaving and alert are handed back or
  // recorded as they are.
  F::Ptr<InGameScreen> switched;
  int activation = 0;
  bool leaving = false;
  bool alert = false;
};

TEST_F(ScreenHandlerTest, ThePanelItemAndTheShortcutsAskTheHostThatCreatedTheScreen)
{
  RecordingHost recorder(*game);
  // From here on the screen asks this host; TearDown gives the game back to it.
  screen->SetHost(&recorder);
  CEGUI::WindowEventArgs click(screen->PanelItemWindow());
  screen->PanelItemWindow()->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(screen.Get(), recorder.switched.Get());
  // A panel item click asks for the screen itself, with activation -1.
  EXPECT_EQ(-1, recorder.activation);
  EXPECT_FALSE(game->CurrentScreen() == F::Ptr<InGameScreen>(screen.Get())) << "the game state was not asked";
  // SwitchToScreen looks the code up through the host and passes the activation number on.
  EXPECT_TRUE(screen->SwitchToScreen(2, 2, 5, F::Ptr<F::RefCounted>()));
  EXPECT_EQ(game->FindScreen(2, 2), recorder.switched);
  EXPECT_EQ(5, recorder.activation);
  recorder.switched.Clear();
  // When no screen has the code, it returns false without calling the host.
  EXPECT_FALSE(screen->SwitchToScreen(6, 0, 5, F::Ptr<F::RefCounted>())) << "no screen has that code";
  EXPECT_FALSE(recorder.switched.IsValid());
  recorder.leaving = true;
  EXPECT_TRUE(screen->IsLeavingToMainMenu());
  screen->ShowPanelAlert(true);
  EXPECT_TRUE(recorder.alert);
}

TEST(ScreenTutorial, AScreenShownTheFirstTimeOpensItsPageAfterTheIntroduction)
{
  TestSupport::ShellHost& host = TestSupport::GameShell::Host();
  auto* game = host.State<GameState>("Game");
  // The tutorial is switched on before the new game and switched off again at the end.
  host.game->Host().settings["game/disable_tutorial"] = false;
  host.Switch("MainMenu");
  game->RequestNewGame("Spedition Hinweis", "Anna");
  host.Switch("Game");
  host.Frame();
  // The first time screen 2/2 is shown, the dialog opens on the introduction's first page.
  game->SwitchScreen(game->FindScreen(2, 2), -1, F::Ptr<F::RefCounted>());
  ASSERT_NE(nullptr, TutorialDialog::GetInstance());
  EXPECT_EQ(StringId::Text(&TutorialSubjectFirst).AsCeguiString(), UiUtil::FindWindow("tutorial_dialog_caption")->getText());
  // Destroyed so the dialog does not outlast the test.
  TutorialDialog::Destroy();
  // The dealer is the seventh screen: its page is the seventh after the first screen's.
  EXPECT_EQ(6, ScreenHandler::ScreenIndexOf(2, 2));
  // Tutorial pages follow the screens' ordinals, so StringId::Offset steps 6 ids on from the first
  // screen's page.
  EXPECT_EQ(&TutorialScreen22, StringId::Offset(6, &TutorialScreen00));
  host.game->Host().settings["game/disable_tutorial"] = true;
  TestSupport::EndGameAndRemoveSavegames();
}
} // namespace
