// GameState over a headless game with the game's layouts and screens: starting, the sub-states,
// switching screens and the Ctrl+Tab wrap, an open tutorial page or drop list when the menus
// come, the end of the game, the information bar, automatic and quick saves.
#include "game/states/gamestate.h"

#include "game/gameplay/company.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/reward.h"
#include "game/gui/gridview.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/tutorialdialog.h"
#include "game/localization/loca.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenregistry.h"
#include "game/states/menu/loadsavestate.h"
#include "game/states/menu/mainmenustate.h"
#include "game/states/menu/newgamestate.h"
#include "game/states/menu/optionsmenustate.h"
#include "support/fakeconsole.h"
#include "support/gameshell.h"
#include "support/titlebar.h"

#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

using TestSupport::GameShell;

namespace
{
const auto* const environment = ::testing::AddGlobalTestEnvironment(new GameShell([](TestSupport::ShellHost& host) {
  ScreenRegistry::Link();
  host.Add(new GameState);
  host.Add(new MainMenuState);
  host.Add(new NewGameState);
  host.Add(new LoadSaveState);
  host.Add(new OptionsMenuState);
}));

irr::SEvent Key(irr::EKEY_CODE key, bool control = false, bool shift = false, bool down = true)
{
  irr::SEvent event{};
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = key;
  event.KeyInput.PressedDown = down;
  event.KeyInput.Control = control;
  event.KeyInput.Shift = shift;
  return event;
}

std::set<std::string> SavegameFiles()
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(GameShell::Folder() / "Savegames"))
    names.insert(entry.path().filename().string());
  return names;
}

class GameStateTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    StartNewGame("Spedition Test");
  }
  void TearDown() override
  {
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }

  void StartNewGame(const F::String& company)
  {
    game->RequestNewGame(company, "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
  }

  int CurrentOrdinal() const
  {
    return static_cast<ScreenHandler*>(game->CurrentScreen().Get())->GetScreenIndex();
  }

  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
};

TEST_F(GameStateTest, ANewGameOpensOnTheFirstScreenWithItsSavegameWrittenAtOnce)
{
  EXPECT_EQ(13, game->Screens().Size());
  EXPECT_EQ(0, CurrentOrdinal());
  EXPECT_TRUE(UiUtil::FindWindow("ingame_root")->isVisible());
  EXPECT_TRUE(UiUtil::FindWindow("00_screen")->isVisible());
  EXPECT_TRUE(UiUtil::FindWindow("panel_item_0_sub1")->isDisabled());
  ASSERT_EQ(1u, SavegameFiles().size());
  EXPECT_EQ(0u, SavegameFiles().begin()->find("Save 1 - Spedition Test"));
  host.Frame();
  EXPECT_EQ(Loca::FormatWeekdayDate(Game::Manager::Instance()->Now()).AsCeguiString(),
            UiUtil::FindWindow("info_datetime")->getText());
  EXPECT_EQ(GameState::InfoAccountText(Game::Manager::Instance()->GetCompany().Account()).AsCeguiString(),
            UiUtil::FindWindow("info_account")->getText());
}

TEST_F(GameStateTest, TheInformationBarSetsItsDateOnlyWhenTheShownMinuteChanges)
{
  // A text set again unchanged redraws the whole GUI; the bar shows minutes while the clock runs in seconds.
  CEGUI::Window* date = UiUtil::FindWindow("info_datetime");
  // The bar may still show the minute an earlier game in this program started at, which is this
  // game's too: the new game writes its first minute whatever the bar shows.
  date->setText("");
  int written = 0;
  CEGUI::Event::ScopedConnection counter = date->subscribeEvent(CEGUI::Window::EventTextChanged, [&written](const CEGUI::EventArgs&) {
    ++written;
    return true;
  });
  int shown = 0;
  CEGUI::String last = date->getText();
  const F::DateTime start = Game::Manager::Instance()->Now();
  for (int frame = 0; frame < 30; ++frame)
  {
    host.Frame();
    if (date->getText() != last)
    {
      ++shown;
      last = date->getText();
    }
  }
  ASSERT_GE((Game::Manager::Instance()->Now() - start).Ticks(), 2 * F::TimeSpan::TicksPerSecond);
  EXPECT_EQ(shown, written);
}

// The lines a waiting test reads come once the frame that shows what they tell has been drawn:
// the shell's frame is the update, which the drawing follows, so a line is due at the update after.
std::vector<std::string> ShownLines(const TestSupport::FakeConsole& console)
{
  std::vector<std::string> lines;
  for (const std::string& line : console.seen)
    if (line.find("print:Screen ") == 0 || line.find("print:Game running") == 0)
      lines.push_back(line.substr(6));
  return lines;
}

TEST_F(GameStateTest, TheGameIsToldRunningOnlyAfterTheFrameThatShowsItsFirstScreen)
{
  TestSupport::EndGameAndRemoveSavegames();
  host.Switch("MainMenu");
  TestSupport::FakeConsole console;
  game->RequestNewGame("Spedition Zwei", "Anna");
  host.Switch("Game");
  EXPECT_TRUE(ShownLines(console).empty()) << "the loading picture is up";
  host.Frame();
  ASSERT_EQ(GameState::Running, game->GetSubState());
  EXPECT_TRUE(ShownLines(console).empty()) << "the update that starts the game comes before its frame";
  host.Frame();
  const std::vector<std::string> told{"Screen 00 shown.\n",
                                      "Game running: its first screen is shown and takes input.\n"};
  EXPECT_EQ(told, ShownLines(console));
  host.Frame();
  EXPECT_EQ(told, ShownLines(console)) << "told once";
}

TEST_F(GameStateTest, AScreenIsToldShownAfterItsFrameAndNotAtAllWhenTheMenuCameFirst)
{
  host.Frame();
  TestSupport::FakeConsole console;
  // Switched by input between frames: the next frame draws it, the update after tells it.
  game->SwitchScreen(game->Screens()[7], -1, F::Ptr<F::RefCounted>());
  host.Frame();
  EXPECT_TRUE(ShownLines(console).empty());
  host.Frame();
  EXPECT_EQ(std::vector<std::string>{"Screen 30 shown.\n"}, ShownLines(console));
  // Switched, then left for the menu before any frame showed it: nothing to tell.
  console.seen.clear();
  game->SwitchScreen(game->Screens()[4], -1, F::Ptr<F::RefCounted>());
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_ESCAPE)));
  host.Frame();
  ASSERT_EQ(F::String("MainMenu"), host.current);
  host.Frame();
  EXPECT_TRUE(ShownLines(console).empty());
}

TEST_F(GameStateTest, CtrlTabWrapsAroundTheScreensBothWays)
{
  const struct
  {
    int from;
    bool shift;
    int to;
  } cases[] = {{0, false, 1}, {12, false, 0}, {0, true, 12}, {5, true, 4}};
  for (const auto& c : cases)
  {
    game->SwitchScreen(game->Screens()[c.from], -1, F::Ptr<F::RefCounted>());
    EXPECT_TRUE(game->OnInput(Key(irr::KEY_TAB, true, c.shift)));
    EXPECT_EQ(c.to, CurrentOrdinal()) << "from " << c.from << (c.shift ? " with Shift" : "");
  }
  // Tab without Control is the screen's.
  EXPECT_FALSE(game->OnInput(Key(irr::KEY_TAB)));
  EXPECT_EQ(4, CurrentOrdinal());
}

TEST_F(GameStateTest, AsTheScreensHostItSwitchesOnAPanelClickAndByCode)
{
  CEGUI::Window* staffItem = UiUtil::FindWindow("panel_item_3_sub1");
  CEGUI::WindowEventArgs click(staffItem);
  staffItem->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(7, CurrentOrdinal());
  EXPECT_TRUE(game->SwitchToScreen(2, 2, 5, F::Ptr<F::RefCounted>()));
  EXPECT_EQ(6, CurrentOrdinal());
  EXPECT_EQ(5, static_cast<ScreenHandler*>(game->CurrentScreen().Get())->ActivationInt());
  EXPECT_FALSE(game->SwitchToScreen(5, 2, -1, F::Ptr<F::RefCounted>())) << "no screen has that code";
  EXPECT_EQ(6, CurrentOrdinal());
  EXPECT_FALSE(game->IsLeavingToMainMenu());
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_ESCAPE)));
  EXPECT_TRUE(game->IsLeavingToMainMenu());
  game->SetSubState(GameState::Running);
}

TEST_F(GameStateTest, SwitchingToTheCurrentScreenPassesNoNewActivation)
{
  // A screen that keeps the number it is passed (the accepted jobs replace it by their own).
  const F::Ptr<InGameScreen> screen = game->Screens()[4];
  game->SwitchScreen(screen, 7, F::Ptr<F::RefCounted>());
  game->SwitchScreen(screen, 9, F::Ptr<F::RefCounted>());
  EXPECT_EQ(7, static_cast<ScreenHandler*>(screen.Get())->ActivationInt());
}

TEST_F(GameStateTest, EscapeLeavesForTheMenuAndReturningActivatesTheScreenAgain)
{
  game->SwitchScreen(game->Screens()[6], 3, F::Ptr<F::RefCounted>());
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_ESCAPE)));
  EXPECT_EQ(GameState::MenuRequested, game->GetSubState());
  host.Frame();
  EXPECT_EQ(F::String("MainMenu"), host.current);
  EXPECT_EQ(GameState::Running, game->GetSubState());
  EXPECT_FALSE(UiUtil::FindWindow("ingame_root")->isVisible());
  EXPECT_FALSE(game->CurrentScreen().IsValid());
  host.Switch("Game");
  ASSERT_TRUE(game->CurrentScreen().IsValid());
  EXPECT_EQ(6, CurrentOrdinal());
  EXPECT_EQ(-1, static_cast<ScreenHandler*>(game->CurrentScreen().Get())->ActivationInt());
  // Keys reach the game state only while it runs.
  game->SetSubState(GameState::GameOver);
  EXPECT_FALSE(game->OnInput(Key(irr::KEY_ESCAPE)));
  game->SetSubState(GameState::Running);
}

TEST_F(GameStateTest, AnOpenTutorialPageWaitsHiddenInTheMenusAndEndsWithTheGame)
{
  CEGUI::GUIContext& gui = TestSupport::GuiEnvironment::Context();
  {
    TramixDb::Transaction transaction;
    Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::TutorialFlags), 0);
  }
  game->SwitchScreen(game->Screens()[3], -1, F::Ptr<F::RefCounted>());
  ASSERT_NE(nullptr, TutorialDialog::GetInstance());
  CEGUI::Window* window = TutorialDialog::GetInstance()->Window();
  const CEGUI::String caption = UiUtil::FindWindow("tutorial_dialog_caption")->getText();
  EXPECT_EQ(window, gui.getModalWindow());
  // Escape: the menus, with the page neither shown nor holding the input.
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_ESCAPE)));
  host.Frame();
  ASSERT_EQ(F::String("MainMenu"), host.current);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(nullptr, gui.getModalWindow());
  // Back in the game: the page not yet read, shown and modal again.
  host.Switch("Game");
  ASSERT_NE(nullptr, TutorialDialog::GetInstance());
  window = TutorialDialog::GetInstance()->Window();
  EXPECT_EQ(caption, UiUtil::FindWindow("tutorial_dialog_caption")->getText());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window, gui.getModalWindow());
  // The end of the game takes the page with it.
  game->EndGame();
  EXPECT_EQ(nullptr, TutorialDialog::GetInstance());
  EXPECT_FALSE(UiUtil::WindowExists("tutorial_dialog"));
  EXPECT_EQ(nullptr, gui.getModalWindow());
}

// A drop list left open when the player leaves its screen or menu holds the input no longer: the
// first click in the main menu counts, for each kind of combo box.
TEST_F(GameStateTest, ADropListOpenWhenItsPlaceIsLeftKeepsNoClickFromTheMainMenu)
{
  CEGUI::GUIContext& gui = TestSupport::GuiEnvironment::Context();
  const auto click = [&gui](const CEGUI::Window* window) {
    const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
    gui.injectMousePosition(area.left() + area.getWidth() / 2, area.top() + area.getHeight() / 2);
    gui.injectMouseButtonDown(CEGUI::LeftButton);
    gui.injectMouseButtonUp(CEGUI::LeftButton);
  };
  const struct
  {
    const char* box;
    const char* place;
  } cases[] = {{"20_service", "Game"}, {"20_driver_0", "Game"}, {"menu_options_screenres", "OptionsMenu"}};
  for (const auto& c : cases)
  {
    if (F::String(c.place) == "Game")
      ASSERT_TRUE(game->SwitchToScreen(2, 0, -1, F::Ptr<F::RefCounted>()));
    else
    {
      game->OnInput(Key(irr::KEY_ESCAPE));
      host.Frame();
      host.Switch(c.place);
    }
    CEGUI::Window* box = UiUtil::FindWindow(c.box);
    ASSERT_TRUE(box->isEffectiveVisible() && !box->isEffectiveDisabled()) << c.box;
    // The player opens the list with the box's button.
    if (auto* combobox = dynamic_cast<CEGUI::Combobox*>(box))
      click(combobox->getPushButton());
    else
      click(static_cast<CEGUI::MultiColumnComboboxBase*>(box)->getPushButton());
    const CEGUI::Window* list = gui.getInputCaptureWindow();
    ASSERT_NE(nullptr, dynamic_cast<const CEGUI::ComboDropList*>(list)) << c.box;
    ASSERT_TRUE(list->isEffectiveVisible()) << c.box;
    EXPECT_TRUE(host.State<StateHandler>(c.place)->OnInput(Key(irr::KEY_ESCAPE))) << c.box;
    host.Frame();
    ASSERT_EQ(F::String("MainMenu"), host.current) << c.box;
    EXPECT_EQ(nullptr, gui.getInputCaptureWindow()) << c.box;
    EXPECT_FALSE(list->isVisible()) << c.box << ": closed, not open behind its hidden place";
    // "Zurück zum Spiel", the running game's last entry.
    CEGUI::Window* back = UiUtil::FindWindow("menu_5");
    ASSERT_EQ(Loca::Instance()->GetString(&MainMenuReturnToGame).AsCeguiString(), back->getText());
    click(back);
    EXPECT_EQ(F::String("Game"), host.requested) << c.box << ": the first click counts";
    host.requested.Clear();
    host.Switch("Game");
  }
  gui.injectMousePosition(0, 0);
}

TEST_F(GameStateTest, AutosaveCountsPlayingMinutesWithoutTheOpenConsole)
{
  auto autosaves = [] {
    int count = 0;
    for (const std::string& name : SavegameFiles())
      count += name.rfind("AutoSave", 0) == 0 ? 1 : 0;
    return count;
  };
  host.frameTime = F::TimeSpan(0, 0, 0, 30);
  // Two minutes with the console open do not count...
  host.consoleOpen = true;
  for (int i = 0; i < 4; ++i)
    host.Frame();
  host.consoleOpen = false;
  // ...so after 9.5 more minutes (11.5 played) nothing is saved yet...
  for (int i = 0; i < 19; ++i)
    host.Frame();
  EXPECT_EQ(0, autosaves());
  // ...and the tenth counted minute saves once.
  host.Frame();
  EXPECT_EQ(1, autosaves());
  for (int i = 0; i < 19; ++i)
    host.Frame();
  EXPECT_EQ(1, autosaves());
  host.Frame();
  EXPECT_EQ(2, autosaves());
  host.frameTime = F::TimeSpan::FromMilliseconds(100);
}

TEST_F(GameStateTest, TheInfoBarShowsWeekdayDateTimeAndTheBalanceInWholeEuros)
{
  const struct
  {
    F::DateTime time;
    const char* text;
  } dates[] = {{F::DateTime(2013, 5, 5, 14, 7, 59), "Sonntag, 05.05.13 14:07"},
               {F::DateTime(2013, 5, 6, 8, 0, 0), "Montag, 06.05.13 08:00"}};
  for (const auto& c : dates)
    EXPECT_EQ(F::String::FromUtf8(c.text), Loca::FormatWeekdayDate(c.time));
  EXPECT_EQ(0, Loca::Weekday(F::DateTime(2013, 5, 5, 0, 0, 0)));
  EXPECT_EQ(1, Loca::Weekday(F::DateTime(2013, 5, 6, 23, 59, 59)));
  const struct
  {
    float account;
    const char* figure;
  } amounts[] = {{0.0f, "0"}, {1234567.8f, "1.234.568"}, {-5000.4f, "-5.000"}, {999.5f, "1.000"}, {-0.4f, "0"}};
  const F::String euro = F::String::FromUtf8("\u00a0") + Loca::Instance()->GetString(&EuroText);
  for (const auto& c : amounts)
    EXPECT_EQ(std::string((F::String(c.figure) + euro).AsCharPtr()), GameState::InfoAccountText(c.account).AsCharPtr());
  // Whole euros are rounded, not cut.
}

TEST_F(GameStateTest, ABalanceBelowZeroStandsOnTheRedOfMoneyLost)
{
  const struct
  {
    float account;
    bool negative;
  } cases[] = {{-5000.4f, true}, {-0.6f, true}, {-0.4f, false}, {0.0f, false}, {12.0f, false}, {NAN, false}};
  for (const auto& c : cases)
    EXPECT_EQ(c.negative, GameState::IsNegativeBalance(c.account)) << c.account;
  CEGUI::Window* badge = UiUtil::FindWindow("info_account_badge");
  CEGUI::Window* figure = UiUtil::FindWindow("info_account");
  Game::Company& company = Game::Manager::Instance()->GetCompany();
  company.SetAccount(-123456.0f);
  host.Frame();
  ASSERT_TRUE(badge->isVisible());
  EXPECT_EQ(0xFFB3261Eu,
            CEGUI::PropertyHelper<CEGUI::ColourRect>::fromString(badge->getProperty("BadgeColour")).d_top_left.getARGB());
  // The badge lies behind the whole figure and no further than a margin to its left.
  const CEGUI::Rectf under = badge->getUnclippedOuterRect().get();
  const CEGUI::Rectf text = figure->getUnclippedOuterRect().get();
  const float extent = figure->getFont()->getTextExtent(figure->getText());
  EXPECT_LE(under.left(), text.right() - extent);
  EXPECT_GE(under.right(), text.right());
  EXPECT_LT(under.getWidth(), extent + 2.0f * under.getHeight());
  company.SetAccount(25000.0f);
  host.Frame();
  EXPECT_FALSE(badge->isVisible()) << "the figure in white again";
}

TEST_F(GameStateTest, QuickSaveWritesTheQuickSaveSlot)
{
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_F5)));
  EXPECT_EQ(1u, SavegameFiles().count("QuickSave1.sav"));
  EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode());
}

TEST_F(GameStateTest, ShiftF5ReplacesOnlyThisCompanysOwnNewestSavegame)
{
  // This company's own newest savegame is replaced.
  const std::set<std::string> first = SavegameFiles();
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_F5, false, true)));
  std::set<std::string> now = SavegameFiles();
  EXPECT_EQ(1u, now.size());
  EXPECT_NE(first, now);
  // Another company's game: its Shift+F5 keeps the first company's savegame.
  game->EndGame();
  host.Switch("MainMenu");
  StartNewGame("Andere Firma");
  const std::set<std::string> before = SavegameFiles();
  ASSERT_EQ(2u, before.size());
  // Its newest savegame is its own start; after a quick save the newest is a QuickSave.
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_F5)));
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_F5, false, true)));
  now = SavegameFiles();
  EXPECT_EQ(4u, now.size()) << "a quick save is never replaced: Shift+F5 saved a new savegame";
  for (const std::string& name : before)
    EXPECT_EQ(1u, now.count(name)) << name << " was replaced";
}

TEST_F(GameStateTest, AFailedSaveIsToldInADialogAndReplacesNothing)
{
  TestSupport::FakeConsole console;
  const std::set<std::string> before = SavegameFiles();
  // The savegame folder gives way to a file of the same name: nothing can be written there.
  SavegameManager* savegames = SavegameManager::Instance();
  const std::string folder = GameShell::Folder() / "Savegames";
  const std::string moved = GameShell::Folder() / "Kept";
  std::filesystem::rename(folder, moved);
  { std::ofstream blocker(folder); }
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_F5, false, true)));
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Loca::Instance()->GetString(&SaveGameFailed).AsCeguiString(), UiUtil::FindWindow("info_caption_text")->getText());
  TestSupport::CloseDialog();
  std::filesystem::remove(folder);
  std::filesystem::rename(moved, folder);
  EXPECT_EQ(before, SavegameFiles());
  EXPECT_TRUE(savegames->LastHandle().IsValid());
}

TEST_F(GameStateTest, AGameThatFailsToLoadLeavesNoGameAndTheMenuTellsIt)
{
  game->EndGame();
  host.Switch("MainMenu");
  const std::string file = GameShell::Folder() / "Savegames/Kaputt.sav";
  { std::ofstream damaged(file); damaged << "kein Spielstand"; }
  F::Ptr<SaveHandle> handle(new SaveHandle);
  handle->Load("Kaputt");
  TestSupport::FakeConsole console;
  game->RequestLoadGame(handle);
  host.Switch("Game");
  host.Frame();
  EXPECT_FALSE(GameState::IsGameRunning());
  EXPECT_TRUE(game->Screens().IsEmpty());
  host.Frame();
  EXPECT_EQ(F::String("MainMenu"), host.current);
  host.Frame();
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(GameState::Idle, game->GetSubState());
  TestSupport::CloseDialog();
  host.Frame();
  EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode()) << "the failure is told once";
}
} // namespace

namespace
{
TEST_F(GameStateTest, TheGameOverDialogShowsItsHeadingOnItsTitleBarAndItsOkEndsTheGame)
{
  game->ShowGameOver();
  ASSERT_TRUE(game->IsGameOverShown());
  EXPECT_EQ(Loca::Instance()->GetString(&MsgGameOver).AsCeguiString(), UiUtil::FindWindow("gameover_dialog_text")->getText());
  // The heading on the title bar, as a dialog's caption; the picture below the bar.
  CEGUI::Window* heading = UiUtil::FindWindow("gameover_dialog_caption");
  EXPECT_EQ(Loca::Instance()->GetString(&MsgSubjGameOver).AsCeguiString(), heading->getText());
  const CEGUI::Rectf bar = TestSupport::TitleBarOf(*UiUtil::FindWindow("gameover_dialog"));
  const CEGUI::Rectf shown = heading->getUnclippedOuterRect().get();
  EXPECT_NEAR(bar.top(), shown.top(), 1.0f);
  EXPECT_NEAR(bar.getHeight(), shown.getHeight(), 1.5f);
  EXPECT_GT(UiUtil::FindWindow("gameover_dialog_img")->getUnclippedOuterRect().get().top(), bar.bottom());
  CEGUI::Window* ok = UiUtil::FindWindow("gameover_dialog_button_ok");
  CEGUI::WindowEventArgs click(ok);
  ok->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_FALSE(game->IsGameOverShown());
  EXPECT_EQ(GameState::EndRequested, game->GetSubState());
  host.Frame();
  EXPECT_FALSE(GameState::IsGameRunning());
}
} // namespace

/// The window draws a frame only when the GUI changed (or input, a moving picture or the shell
/// asks for it). Every screen of a paused game, and the main menu, must therefore leave the GUI
/// untouched from frame to frame once shown; the game running must not.
TEST_F(GameStateTest, AScreenWhereNothingMovesLeavesTheGuiUnchangedFromFrameToFrame)
{
  CEGUI::System& gui = CEGUI::System::getSingleton();
  CEGUI::GUIContext& context = gui.getDefaultGUIContext();
  // The frames of the application: input's time pulse, the state's frame, the drawing.
  const auto changesIn = [&](int frames) {
    bool changed = false;
    for (int i = 0; i < frames; ++i)
    {
      gui.injectTimePulse(0.1f);
      context.injectTimePulse(0.1f);
      host.Frame();
      changed = changed || context.isDirty();
      gui.renderAllGUIContexts();
    }
    return changed;
  };
  // Pictures that load in the background change the GUI once as they arrive: within the first
  // frames, or a little later in a slow (sanitizer) build.
  const auto settle = [&] {
    for (int i = 0; i < 40 && changesIn(5); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  };
  // The rewards' gallery gives each reward its cell once the pool has decoded its picture, which
  // takes its time on a loaded machine: the gallery, three to a row, is complete once its last
  // reward has a cell.
  const auto galleryFilled = [](const ScreenHandler& screen) {
    if (screen.GetGroup() != 5 || screen.GetSub() != 1)
      return true;
    const auto& grid = static_cast<const CEGUI::GridView&>(*GetGridWindow(&screen));
    const int rewards = Game::Manager::Instance()->GetRewardManager()->RewardIds().Size();
    const CEGUI::GridRef last(static_cast<unsigned>((rewards - 1) / 3), static_cast<unsigned>((rewards - 1) % 3));
    return rewards == 0 || (last.row < grid.getRowCount() && grid.getItemAtGridReference(last) != nullptr);
  };
  Game::Manager::Instance()->Pause();
  for (const F::Ptr<InGameScreen>& screen : game->Screens())
  {
    game->SwitchScreen(screen, -1, F::Ptr<F::RefCounted>());
    const auto& handler = *static_cast<const ScreenHandler*>(screen.Get());
    for (int frame = 0; frame < 6000 && !galleryFilled(handler); ++frame)
    {
      changesIn(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(galleryFilled(handler)) << "the rewards' pictures did not arrive within half a minute";
    settle();
    EXPECT_FALSE(changesIn(30)) << "screen " << handler.GetScreenIndex();
  }
  game->SwitchScreen(game->Screens()[0], -1, F::Ptr<F::RefCounted>());
  Game::Manager::Instance()->SetSpeed(Game::Manager::SpeedVeryFast);
  EXPECT_TRUE(changesIn(30)) << "the running game's clock";
  Game::Manager::Instance()->Pause();
  EXPECT_TRUE(game->OnInput(Key(irr::KEY_ESCAPE)));
  host.Frame();
  ASSERT_EQ(F::String("MainMenu"), host.current);
  settle();
  EXPECT_FALSE(changesIn(30)) << "the main menu";
  host.Switch("Game");
}
