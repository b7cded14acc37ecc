// The menus over the game shell: the main menu's entries and their places, the background over
// the whole window, the new-game form (its check, first field and the names it keeps), the
// savegame grid in both modes, and the options' volume bars, resolution and settings.
#include "game/states/menu/loadsavestate.h"
#include "game/states/menu/mainmenustate.h"
#include "game/states/menu/newgamestate.h"
#include "game/states/menu/optionsmenustate.h"

#include "game/db/gamecolumns.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gui/gridview.h"
#include "game/gui/renderer/falagardpicture.h"
#include "game/localization/loca.h"
#include "support/fakeconsole.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using TestSupport::GameShell;

namespace
{
// Every test shares the one shell host. TearDown closes a dialog left open and ends any game with
// its savegames, so each test starts in the menus with no game running.
class MenuTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    // Closing the dialog first keeps a test that stopped mid-dialog from leaving it over the next
    // test.
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }

  void StartGame(const F::String& company)
  {
    // RequestNewGame only records the request; the switch and one frame start the game, and the
    // assert stops the test if none runs.
    host.State<GameState>("Game")->RequestNewGame(company, "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_TRUE(GameState::IsGameRunning());
  }

  // Looks up the localized string for the id, as a CEGUI string, so it can be compared with window
  // texts.
  static CEGUI::String Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCeguiString(); }

  // Value-initialising the event zeroes every field not set here, such as the modifier flags.
  static irr::SEvent KeyDown(irr::EKEY_CODE key)
  {
    irr::SEvent event{};
    event.EventType = irr::EET_KEY_INPUT_EVENT;
    event.KeyInput.Key = key;
    event.KeyInput.PressedDown = true;
    return event;
  }

  /// Enters the load and save menu from the main menu in the mode.
  LoadSaveState* EnterLoadSave(LoadSaveState::Mode mode)
  {
    // The mode is set before the switches, so the menu is already in that mode when it is entered.
    auto* loadSave = host.State<LoadSaveState>("LoadSave");
    loadSave->SetMode(mode);
    host.Switch("MainMenu");
    host.Switch("LoadSave");
    return loadSave;
  }

  // A reference to the shell host held by GameShell, so state set in one test stays visible to the
  // next.
  TestSupport::ShellHost& host = GameShell::Host();
};

TEST_F(MenuTest, TheMainMenuOffersItsEntriesByGameAndSavegame)
{
  using M = MainMenuState;
  // Without a game, Continue leads the list only when a savegame exists; with a game running, the
  // savegame makes no difference and ReturnToGame comes last.
  const struct
  {
    bool running;
    bool saved;
    std::vector<int> entries;
  } cases[] = {
    {false, false, {M::NewGame, M::LoadGame, M::Options, M::ExitProgram}},
    {false, true, {M::Continue, M::NewGame, M::LoadGame, M::Options, M::ExitProgram}},
    {true, false, {M::LoadGame, M::SaveGame, M::Options, M::ExitGame, M::ExitProgram, M::ReturnToGame}},
    {true, true, {M::LoadGame, M::SaveGame, M::Options, M::ExitGame, M::ExitProgram, M::ReturnToGame}},
  };
  for (const auto& c : cases)
  {
    const F::Array<int> entries = MainMenuState::EntriesFor(c.running, c.saved);
    EXPECT_EQ(c.entries, std::vector<int>(entries.begin(), entries.end())) << c.running << c.saved;
  }
  EXPECT_EQ(F::String("v1.01"), MainMenuState::VersionCaption("1.1.0.4"));
  EXPECT_EQ(F::String("v5.00"), MainMenuState::VersionCaption("5.0.0.1"));
  EXPECT_EQ(F::String(), MainMenuState::VersionCaption("5.0"));
}

TEST_F(MenuTest, TheMainMenuCentresItsEntriesAndHidesTheRest)
{
  host.Switch("MainMenu");
  // With no game and no savegame there are four entries: New is slot 0, Exit is slot 3, and slots
  // 4 to 7 are hidden.
  EXPECT_EQ(Text(MainMenuNew), UiUtil::FindWindow("menu_0")->getText());
  EXPECT_EQ(Text(MainMenuExit), UiUtil::FindWindow("menu_3")->getText());
  for (int i = 4; i < 8; ++i)
    EXPECT_FALSE(UiUtil::FindWindow(F::String::FromFormat("menu_%d", i))->isVisible()) << i;
  // Four entries of height h with gaps of h / 8, centred: as much room above as below.
  const float top = UiUtil::FindWindow("menu_0")->getYPosition().d_scale;
  // Positions are read as scale, a fraction of the parent, so centring means the top gap equals 1
  // minus the bottom edge.
  const float bottom = UiUtil::FindWindow("menu_3")->getArea().d_max.d_y.d_scale;
  EXPECT_NEAR(top, 1.0f - bottom, 1e-5f);
  const float h = UiUtil::FindWindow("menu_0")->getHeight().d_scale;
  // The step from one entry to the next is h plus a gap of h / 8, that is 1.125 h.
  EXPECT_NEAR(UiUtil::FindWindow("menu_1")->getYPosition().d_scale - top, h * 1.125f, 1e-5f);
  EXPECT_EQ("v5.00", UiUtil::FindWindow("version_caption")->getText());
  // With a game running: six entries, the return last.
  StartGame("Spedition Test");
  host.Switch("MainMenu");
  // With a game running there are six entries, so ReturnToGame sits in slot 5 and slot 6 stays
  // hidden.
  EXPECT_EQ(Text(MainMenuReturnToGame), UiUtil::FindWindow("menu_5")->getText());
  EXPECT_TRUE(UiUtil::FindWindow("menu_5")->isVisible());
  EXPECT_FALSE(UiUtil::FindWindow("menu_6")->isVisible());
}

TEST_F(MenuTest, TheMenusShowTheBackgroundPictureOfTheDataBuildOverTheWholeWindow)
{
  host.Switch("MainMenu");
  const CEGUI::Window* background = UiUtil::FindWindow("menu_bg");
  EXPECT_TRUE(background->isVisible());
  // The Image property names the "background" image.
  EXPECT_EQ("background", background->getProperty("Image"));
  // No bar beside or above it: the picture reaches past every edge, as much on each side.
  const CEGUI::Rectf window = UiUtil::FindWindow("root")->getUnclippedOuterRect().get();
  const CEGUI::Rectf picture = background->getUnclippedOuterRect().get();
  EXPECT_LE(picture.left(), window.left());
  EXPECT_LE(picture.top(), window.top());
  EXPECT_GE(picture.right(), window.right());
  EXPECT_GE(picture.bottom(), window.bottom());
  // Half a pixel allows for rounding when the overhang is split between the two sides.
  EXPECT_NEAR(window.left() - picture.left(), picture.right() - window.right(), 0.5f);
  EXPECT_NEAR(window.top() - picture.top(), picture.bottom() - window.bottom(), 0.5f);
  host.Switch("OptionsMenu");
  // The same window stays shown under a sub-menu.
  EXPECT_TRUE(background->isVisible());
}

TEST_F(MenuTest, TheBackgroundCoversEveryScreenWithItsAspectKept)
{
  host.Switch("MainMenu");
  CEGUI::Window* root = UiUtil::FindWindow("root");
  const CEGUI::URect rootArea = root->getArea();
  // The FalagardPicture renderer computes the drawn area; a null cast means the window uses
  // another renderer.
  const auto* picture = dynamic_cast<const CEGUI::FalagardPicture*>(UiUtil::FindWindow("menu_bg")->getWindowRenderer());
  ASSERT_NE(nullptr, picture);
  const CEGUI::Sizef image = CEGUI::ImageManager::getSingleton().get("background").getRenderedSize();
  // A positive height keeps the aspect ratio computed below from dividing by zero.
  ASSERT_GT(image.d_height, 0.0f);
  // The display and the window take their size after the menu was entered, as the game's do.
  const CEGUI::Sizef screens[] = {{1280, 800}, {1024, 768}, {1920, 1080}, {1280, 1024}, {2560, 1080}};
  for (const CEGUI::Sizef& screen : screens)
  {
    TestSupport::GuiEnvironment::SetDisplaySize(screen.d_width, screen.d_height);
    // The root is sized in pixels, with scale 0, after the display, in the same order as the game
    // does it.
    root->setSize(CEGUI::USize(CEGUI::UDim(0.0f, screen.d_width), CEGUI::UDim(0.0f, screen.d_height)));
    const CEGUI::Rectf drawn = picture->getPictureArea();
    // No bar beside or above it: it reaches past every edge, as much on each side, and no
    // further than covering needs.
    EXPECT_LE(drawn.left(), 0.0f) << screen;
    EXPECT_LE(drawn.top(), 0.0f) << screen;
    EXPECT_GE(drawn.right(), screen.d_width) << screen;
    EXPECT_GE(drawn.bottom(), screen.d_height) << screen;
    EXPECT_NEAR(-drawn.left(), drawn.right() - screen.d_width, 1.0f) << screen;
    EXPECT_NEAR(-drawn.top(), drawn.bottom() - screen.d_height, 1.0f) << screen;
    // Covering with nothing to spare means one side matches the screen exactly while the other
    // overflows.
    EXPECT_TRUE(drawn.getWidth() == screen.d_width || drawn.getHeight() == screen.d_height) << screen;
    // The drawn area keeps the image's width-to-height ratio within 0.005.
    EXPECT_NEAR(image.d_width / image.d_height, drawn.getWidth() / drawn.getHeight(), 0.005f) << screen;
  }
  // Restores the default display and root area, so later tests lay out at 1280 by 800.
  TestSupport::GuiEnvironment::SetDisplaySize(1280.0f, 800.0f);
  root->setArea(rootArea);
}

// "Zurück" stands inside the frame of each sub-menu, none of the panel's controls under it, and a
// click on it leads back to the main menu.
TEST_F(MenuTest, EachSubMenusBackButtonStandsInsideItsFrame)
{
  for (const char* state : {"NewGame", "LoadSave", "OptionsMenu"})
  {
    host.Switch("MainMenu");
    host.Switch(state);
    auto* menu = host.State<SubMenuStateHandler>(state);
    CEGUI::Window* panel = UiUtil::FindWindow(menu->MainWindowName());
    CEGUI::Window* back = UiUtil::FindWindow("menu_back_button");
    ASSERT_TRUE(back->isEffectiveVisible()) << state;
    const CEGUI::Rectf frame = panel->getUnclippedOuterRect().get();
    const CEGUI::Rectf button = back->getUnclippedOuterRect().get();
    EXPECT_GE(button.left(), frame.left()) << state;
    EXPECT_LE(button.right(), frame.right()) << state;
    // The button's top must sit at least 28 pixels under the frame's top, clear of the title bar.
    EXPECT_GE(button.top(), frame.top() + 28.0f) << state << ": below the title bar";
    EXPECT_LE(button.bottom(), frame.bottom()) << state;
    EXPECT_GT(button.getHeight(), 30.0f) << state;
    for (size_t i = 0; i < panel->getChildCount(); ++i)
    {
      CEGUI::Window* child = panel->getChildAtIdx(i);
      // Skips the back button's own container, hidden windows and windows whose type is not a
      // button, so only visible buttons are checked for overlap.
      if (child == back->getParent() || !child->isVisible() || child->getType().find("Button") == CEGUI::String::npos)
        continue;
      const CEGUI::Rectf other = child->getUnclippedOuterRect().get();
      // Two rectangles are apart when one lies wholly left of, right of, above or below the other;
      // shared edges count as apart.
      const bool apart = other.right() <= button.left() || other.left() >= button.right() ||
                         other.bottom() <= button.top() || other.top() >= button.bottom();
      EXPECT_TRUE(apart) << state << ": " << child->getName();
    }
    CEGUI::WindowEventArgs click(back);
    // Fires the clicked event as a mouse click would, and the frame lets the requested switch
    // happen.
    back->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
    host.Frame();
    EXPECT_EQ(F::String("MainMenu"), host.current) << state;
  }
}

TEST_F(MenuTest, TheVolumeBarsFollowTheirThumbTheirTrackAndTheArrowKeys)
{
  // The bar starts at 0.5.
  host.settings->SetValue("audio", "volume_effects", "0.500000");
  host.Switch("MainMenu");
  // The count is taken after entering the main menu, so only writes from the options visit are
  // counted.
  const int writes = host.settingsWrites;
  host.Switch("OptionsMenu");
  auto* bar = static_cast<CEGUI::Scrollbar*>(UiUtil::FindWindow("menu_options_sfxvol"));
  CEGUI::GUIContext& gui = TestSupport::GuiEnvironment::Context();
  const CEGUI::Rectf track = bar->getUnclippedOuterRect().get();
  const auto thumb = [bar] { return bar->getThumb()->getUnclippedOuterRect().get(); };
  // The distance the thumb can travel along the track, the track width less the thumb width.
  const float slide = track.getWidth() - thumb().getWidth();
  const float y = track.getPosition().d_y + track.getHeight() / 2;
  const auto click = [&gui, y](float x) {
    gui.injectMousePosition(x, y);
    gui.injectMouseButtonDown(CEGUI::LeftButton);
    gui.injectMouseButtonUp(CEGUI::LeftButton);
  };
  const auto key = [&gui](CEGUI::Key::Scan scan) {
    gui.injectKeyDown(scan);
    gui.injectKeyUp(scan);
  };
  // Traced from 0.5: the drag moves a quarter of the slide to 0.25, an arrow key steps 0.05, and a
  // click on the track steps 0.10, giving 0.30, 0.40, 0.30 and 0.25.
  const struct
  {
    const char* what;
    std::function<void()> act;
    float volume;
  } steps[] = {
    {"the thumb dragged a quarter of its way to the left",
     [&] {
       // Presses at the thumb's centre and releases a quarter of the slide further left.
       const float x = thumb().getPosition().d_x + thumb().getWidth() / 2;
       gui.injectMousePosition(x, y);
       gui.injectMouseButtonDown(CEGUI::LeftButton);
       gui.injectMousePosition(x - slide / 4, y);
       gui.injectMouseButtonUp(CEGUI::LeftButton);
     },
     0.25f},
    {"the right arrow key", [&] { key(CEGUI::Key::ArrowRight); }, 0.30f},
    {"a click on the track right of the thumb", [&] { click(track.right() - 2); }, 0.40f},
    {"a click on the track left of the thumb", [&] { click(track.left() + 2); }, 0.30f},
    {"the left arrow key", [&] { key(CEGUI::Key::ArrowLeft); }, 0.25f},
  };
  for (const auto& step : steps)
  {
    step.act();
    EXPECT_NEAR(step.volume, bar->getScrollPosition(), 1e-3f) << step.what;
    // The stored setting must follow the bar at every step, not only on leaving.
    EXPECT_NEAR(step.volume, host.settings->GetFloat("audio", "volume_effects", 0.0f), 1e-3f) << step.what;
  }
  gui.injectMousePosition(0, 0);
  host.Switch("MainMenu");
  // Five changes make a single write, done on leaving the options.
  EXPECT_EQ(writes + 1, host.settingsWrites);
}

TEST_F(MenuTest, TheNewGameFormStartsOnlyWithBothNames)
{
  host.Switch("MainMenu");
  host.Switch("NewGame");
  auto* company = static_cast<CEGUI::Editbox*>(UiUtil::FindWindow("menu_newgame_name"));
  auto* player = static_cast<CEGUI::Editbox*>(UiUtil::FindWindow("menu_newgame_playername"));
  CEGUI::Window* start = UiUtil::FindWindow("menu_newgame_button");
  CEGUI::GUIContext& gui = TestSupport::GuiEnvironment::Context();
  // Typing goes first to the player's name.
  for (char c : std::string("Anna"))
    gui.injectChar(static_cast<CEGUI::utf32>(c));
  // On entry the player's name has the focus, not the company's.
  EXPECT_EQ("Anna", player->getText());
  EXPECT_EQ("", company->getText());
  // A name is what was typed: blanks alone are a name.
  const struct
  {
    const char* company;
    const char* player;
    bool enabled;
  } cases[] = {{"", "", false},
               {"Spedition", "", false},
               {"", "Anna", false},
               {"", " ", false},
               {" ", " ", true},
               {"   ", "Anna", true},
               {"Spedition", "\u00a0 \u202f", true},
               {"Spedition", "Anna", true}};
  for (const auto& c : cases)
  {
    company->setText(F::String::FromUtf8(c.company).AsCeguiString());
    player->setText(F::String::FromUtf8(c.player).AsCeguiString());
    EXPECT_EQ(c.enabled, !start->isDisabled()) << "'" << c.company << "' '" << c.player << "'";
  }
  EXPECT_EQ(20u, company->getMaxTextLength());
  EXPECT_EQ(20u, player->getMaxTextLength());
  // Typing stops at 20 characters.
  company->setText("");
  company->activate();
  // Types 25 characters into the company's name; the box keeps 20.
  for (int i = 0; i < 25; ++i)
    gui.injectChar('x');
  EXPECT_EQ(20u, company->getText().length());
  // Enter with one name empty starts nothing; Tab goes back and forth, and from elsewhere to the
  // company's name.
  player->setText("");
  // Return is handled, so it returns true, yet with the player's name empty no state is requested.
  EXPECT_TRUE(host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_RETURN)));
  EXPECT_TRUE(host.requested.IsEmpty());
  // Tab moves from the company's name to the player's, then back; from the start button it goes to
  // the company's name.
  host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_TAB));
  EXPECT_TRUE(player->isActive());
  host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_TAB));
  EXPECT_TRUE(company->isActive());
  start->activate();
  host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_TAB));
  EXPECT_TRUE(company->isActive());
  // Escape returns without a game; the form is empty on the next entry, typing in the player's
  // name again.
  EXPECT_TRUE(host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_ESCAPE)));
  // requested records the state asked for, and clearing it keeps later checks from seeing this
  // request.
  EXPECT_EQ(F::String("MainMenu"), host.requested);
  host.requested.Clear();
  host.Switch("MainMenu");
  host.Switch("NewGame");
  // Re-entering the form clears both names, disables the button and puts the focus back on the
  // player's name.
  EXPECT_TRUE(company->getText().empty());
  EXPECT_TRUE(player->getText().empty());
  EXPECT_TRUE(start->isDisabled());
  EXPECT_TRUE(player->isActive());
}

// The game keeps the names as typed, outer spaces and names of blanks alone included: the
// company's and the player's name, and the savegame's label; by the start button and by Enter.
TEST_F(MenuTest, TheNewGameKeepsTheNamesAsTyped)
{
  const struct
  {
    const char* company;
    const char* player;
    bool byEnter;
  } cases[] = {{"  Spedition Müller ", " Anna Groß  ", false},
               {"   ", " ", true},
               {"\u00a0Nord  Fracht\u202f", "Jörg\u00a0", false}};
  for (const auto& c : cases)
  {
    host.Switch("MainMenu");
    host.Switch("NewGame");
    static_cast<CEGUI::Editbox*>(UiUtil::FindWindow("menu_newgame_name"))
      ->setText(F::String::FromUtf8(c.company).AsCeguiString());
    static_cast<CEGUI::Editbox*>(UiUtil::FindWindow("menu_newgame_playername"))
      ->setText(F::String::FromUtf8(c.player).AsCeguiString());
    if (c.byEnter)
      EXPECT_TRUE(host.State<NewGameState>("NewGame")->OnInput(KeyDown(irr::KEY_RETURN)));
    else
    {
      CEGUI::Window* start = UiUtil::FindWindow("menu_newgame_button");
      CEGUI::WindowEventArgs click(start);
      start->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
    }
    // Two frames let the requested start run before the game is checked.
    host.Frame();
    host.Frame();
    ASSERT_TRUE(GameState::IsGameRunning()) << "'" << c.company << "'";
    const TableRow& row = Game::Manager::Instance()->GetCompany().Row();
    EXPECT_EQ(std::string(c.company), row.GetString(Attr::Name).AsCharPtr());
    EXPECT_EQ(std::string(c.player), row.GetString(Attr::PlayerName).AsCharPtr());
    const std::string label = SavegameManager::Instance()->LastHandle()->Label().AsCharPtr();
    // The savegame's label must begin with the company's name as typed, followed by ", ".
    EXPECT_EQ(0u, label.find(std::string(c.company) + ", ")) << label;
    TestSupport::EndGameAndRemoveSavegames();
  }
}

TEST_F(MenuTest, TheSaveGridListsANewRowUserSavesOnlyAndShowsTypedNamesAsTyped)
{
  // A company name that looks like CEGUI markup, to check it is shown literally.
  StartGame(F::String::FromUtf8("[font='x'] Müller"));
  GameState* game = host.State<GameState>("Game");
  // F5 makes a quick save, which the save grid must leave out.
  game->OnInput(KeyDown(irr::KEY_F5));
  auto* loadSave = EnterLoadSave(LoadSaveState::SaveGame);
  CEGUI::GridView* grid = loadSave->Grid();
  ASSERT_EQ(2u, grid->getRowCount()) << "the new row and the game's own savegame; no quick save";
  // Row 0 is the new row, with its text in column 2; row 1, the game's own savegame, shows "001"
  // in column 0.
  EXPECT_EQ(Text(LoadSaveNew), grid->getItemAtGridReference(CEGUI::GridRef(0, 2))->getText());
  EXPECT_EQ("001", grid->getItemAtGridReference(CEGUI::GridRef(1, 0))->getText());
  const CEGUI::ListboxItem* name = grid->getItemAtGridReference(CEGUI::GridRef(1, 2));
  F::String label;
  label.AssignCeguiString(name->getText());
  EXPECT_EQ(0u, name->getText().find(F::String::FromUtf8("[font='x'] Müller,").AsCeguiString())) << label.AsCharPtr();
  EXPECT_FALSE(dynamic_cast<const CEGUI::ListboxTextItem&>(*name).isTextParsingEnabled()) << "a typed name is never read as markup";
  // No handle is selected because the new row is; that is why Save is enabled and Delete disabled.
  EXPECT_FALSE(loadSave->GetSelectedHandle().IsValid()) << "the new row is selected";
  EXPECT_FALSE(UiUtil::FindWindow("menu_loadsave_button_save")->isDisabled());
  EXPECT_TRUE(UiUtil::FindWindow("menu_loadsave_button_delete")->isDisabled());
  // Saving on the new row adds a savegame without a question.
  loadSave->OnSave(CEGUI::EventArgs());
  EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode());
  // Saving on the new row adds a third row and opens no dialog.
  EXPECT_EQ(3u, grid->getRowCount());
  // The load mode lists the quick save with its label.
  EnterLoadSave(LoadSaveState::LoadGame);
  ASSERT_EQ(3u, grid->getRowCount());
  // In load mode the quick save appears as well, with its localized text in column 0.
  EXPECT_EQ(Text(LoadSaveQuick), grid->getItemAtGridReference(CEGUI::GridRef(1, 0))->getText());
  EXPECT_FALSE(UiUtil::FindWindow("menu_loadsave_button_load")->isDisabled());
}

TEST_F(MenuTest, FiftyUserSavegamesLeaveNoNewRowUntilOneIsDeleted)
{
  StartGame("Spedition Test");
  SavegameManager* savegames = SavegameManager::Instance();
  // Path of the game's own savegame file, the source for the copies.
  const std::string first = GameShell::Folder() / ("Savegames/" + std::string(savegames->LastHandle()->Name().AsCharPtr()) + ".sav");
  // Copies 2 to 50 add 49 files to the game's own savegame, 50 user savegames in all, and the
  // refresh finds no free slot.
  for (int i = 2; i <= 50; ++i)
    std::filesystem::copy_file(first, GameShell::Folder() / ("Savegames/Save " + std::to_string(i) + " - Kopie.sav"));
  savegames->Refresh();
  ASSERT_FALSE(savegames->HasFreeSlot());
  auto* loadSave = EnterLoadSave(LoadSaveState::SaveGame);
  CEGUI::GridView* grid = loadSave->Grid();
  // With every slot taken, the grid holds the 50 savegames and no new row.
  EXPECT_EQ(50u, grid->getRowCount());
  EXPECT_TRUE(loadSave->GetSelectedHandle().IsValid()) << "the first row is the newest savegame";
  // Selects the row at index 3 and deletes it through the confirmed step, without the dialog.
  grid->selectRowWithID(grid->getRowID(3));
  const F::String deleted = loadSave->GetSelectedHandle()->Name();
  loadSave->OnDeleteConfirmed(CEGUI::EventArgs());
  // Back under 50: the new row returns, and a row stays selected.
  EXPECT_EQ(49, savegames->Handles().Size());
  EXPECT_FALSE(savegames->FindHandle(deleted).IsValid());
  EXPECT_EQ(50u, grid->getRowCount());
  EXPECT_EQ(Text(LoadSaveNew), grid->getItemAtGridReference(CEGUI::GridRef(0, 2))->getText());
  EXPECT_NE(nullptr, grid->getNextSelected(nullptr));
}

TEST_F(MenuTest, TheLoadGridNamesFilesItCannotReadAndTellsSavegamesOfOneLabelApart)
{
  StartGame("Spedition Test");
  TestSupport::TempFolder& folder = GameShell::Folder();
  const std::string own = SavegameManager::Instance()->LastHandle()->Name().AsCharPtr() + std::string(".sav");
  std::filesystem::copy_file(folder / ("Savegames/" + own), folder / "Savegames/Kopie.sav");
  // One empty file and one file holding text that is not a savegame, neither of which can be read.
  folder.Write("Savegames/Leer.sav", "");
  folder.Write("Savegames/Kaputt\xff.sav", "kein Spielstand");
  auto folderContent = [&folder] {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Savegames"))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  };
  // A sorted snapshot of the folder, compared at the end to show nothing was added, removed or
  // renamed.
  const std::vector<std::string> files = folderContent();

  auto* loadSave = EnterLoadSave(LoadSaveState::LoadGame);
  CEGUI::GridView* grid = loadSave->Grid();
  // Readable savegames come first, then the unreadable files.
  ASSERT_EQ(4u, grid->getRowCount()) << "the two savegames, then the two files that cannot be read";
  auto cell = [grid](unsigned row, unsigned column) {
    F::String text;
    text.AssignCeguiString(grid->getItemAtGridReference(CEGUI::GridRef(row, column))->getText());
    return std::string(text.AsCharPtr());
  };
  // The copy carries the label of the game's own savegame: each row names its file as well.
  const F::String label = SavegameManager::Instance()->FindHandle(F::String("Kopie"))->Label();
  auto labelOf = [&label](const std::string& file) {
    return std::string(F::String(Loca::Instance()->GetString(&LoadSaveSameLabel))
                         .Replace("${file}", F::String::FromUtf8(file.c_str()))
                         .Replace("${label}", label)
                         .AsCharPtr());
  };
  // Both sides are sorted, so the test does not depend on which of the two same-label rows comes
  // first.
  std::vector<std::string> labels = {cell(0, 2), cell(1, 2)};
  std::sort(labels.begin(), labels.end());
  std::vector<std::string> expected = {labelOf("Kopie.sav"), labelOf(own)};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(expected, labels);
  auto unreadable = [](const char* file) {
    return std::string(F::String(Loca::Instance()->GetString(&LoadSaveUnreadable))
                         .Replace("${file}", F::String::FromUtf8(file))
                         .AsCharPtr());
  };
  // Unreadable rows show the LoadSaveUnreadable text with the file name: the damaged file in row
  // 2, the empty file in row 3.
  EXPECT_EQ(unreadable("Kaputt\xef\xbf\xbd.sav"), cell(2, 2));
  EXPECT_EQ(unreadable("Leer.sav"), cell(3, 2));

  for (unsigned row : {2u, 3u})
  {
    const auto& item = dynamic_cast<const CEGUI::ListboxTextItem&>(*grid->getItemAtGridReference(CEGUI::GridRef(row, 2)));
    EXPECT_FALSE(item.isTextParsingEnabled()) << row << ": a file name is never read as markup";
    // Greyed text means the top-left colour equals PlaceholderColour.
    EXPECT_EQ(UiUtil::PlaceholderColour.d_top_left, item.getTextColours().d_top_left) << row << ": greyed";
    // Unreadable rows leave column 0 empty.
    EXPECT_EQ("", cell(row, 0)) << row;
    grid->selectRowWithID(grid->getRowID(row));
    // Selecting an unreadable row gives no handle, so Load and Delete are disabled.
    EXPECT_FALSE(loadSave->GetSelectedHandle().IsValid()) << row;
    EXPECT_TRUE(UiUtil::FindWindow("menu_loadsave_button_load")->isDisabled()) << row;
    EXPECT_TRUE(UiUtil::FindWindow("menu_loadsave_button_delete")->isDisabled()) << row;
    // The load button's step, which a double click takes too, and the Delete key do nothing.
    loadSave->OnLoad(CEGUI::EventArgs());
    loadSave->OnInput(KeyDown(irr::KEY_DELETE));
    EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode()) << row;
    host.Frame();
    EXPECT_EQ(F::String("LoadSave"), host.current) << row << ": nothing loads";
  }
  grid->selectRowWithID(grid->getRowID(0));
  EXPECT_FALSE(UiUtil::FindWindow("menu_loadsave_button_load")->isDisabled()) << "a savegame's row loads";

  // The save mode lists the savegames only: a file that cannot be read is never saved over.
  EnterLoadSave(LoadSaveState::SaveGame);
  // Save mode shows the new row and the two savegames, never the unreadable files.
  EXPECT_EQ(3u, grid->getRowCount()) << "the new row and the two savegames";
  host.Switch("MainMenu");
  EXPECT_EQ(files, folderContent());
  // Both unreadable files keep their contents.
  EXPECT_EQ("", folder.Read("Savegames/Leer.sav"));
  EXPECT_EQ("kein Spielstand", folder.Read("Savegames/Kaputt\xff.sav"));
}

TEST_F(MenuTest, OptionsClampTheVolumesAndWriteTheSettingsOnlyAfterAChange)
{
  const struct
  {
    float stored;
    float shown;
  } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(c.shown, OptionsMenuState::ClampVolume(c.stored)) << c.stored;
  // Music stored at 2.5 and a stored display of 0 by 0, which matches neither of the two offered
  // modes.
  host.settings->SetValue("audio", "volume_music", "2.5");
  host.settings->SetInt("display", "width", 0);
  host.settings->SetInt("display", "height", 0);
  host.modes.Clear();
  host.modes.Append(StateHost::Resolution{1280, 800});
  host.modes.Append(StateHost::Resolution{1920, 1080});
  host.Switch("MainMenu");
  const int writes = host.settingsWrites;
  host.Switch("OptionsMenu");
  auto* music = static_cast<CEGUI::Scrollbar*>(UiUtil::FindWindow("menu_options_musicvol"));
  EXPECT_FLOAT_EQ(1.0f, music->getScrollPosition());
  auto* box = static_cast<CEGUI::Combobox*>(UiUtil::FindWindow("menu_options_screenres"));
  // The box shows the stored size as text but selects no item, since 0 by 0 is not a listed mode.
  EXPECT_EQ("0 x 0", box->getText());
  EXPECT_EQ(2u, box->getItemCount());
  EXPECT_EQ(nullptr, box->getSelectedItem());
  host.Switch("MainMenu");
  EXPECT_EQ(writes, host.settingsWrites) << "nothing changed, nothing written";
  // Showing the clamped 1.0 leaves the stored 2.5 untouched.
  EXPECT_EQ(F::String("2.5"), host.settings->GetValue("audio", "volume_music", "")) << "a clamped value is not written back";
  // A moved bar is live and written once on leaving; a new resolution is told then.
  host.Switch("OptionsMenu");
  music->setScrollPosition(0.5f);
  // The moved bar is stored at once, before leaving.
  EXPECT_FLOAT_EQ(0.5f, host.settings->GetFloat("audio", "volume_music", 0.0f));
  // The player picks the second mode in the open list.
  CEGUI::ComboDropList* list = box->getDropList();
  // Selects the second item and fires the accepted event, as a pick in the open list would.
  list->setItemSelectState(size_t(1), true);
  CEGUI::WindowEventArgs accepted(list);
  list->fireEvent(CEGUI::ComboDropList::EventListSelectionAccepted, accepted, CEGUI::ComboDropList::EventNamespace);
  // Accepting the item stores its width and shows its size in the box.
  EXPECT_EQ(1920, host.settings->GetInt("display", "width", 0));
  EXPECT_EQ("1920 x 1080", box->getText());
  // The write is made to fail, so leaving must warn once on the console.
  host.writeSucceeds = false;
  TestSupport::FakeConsole console;
  host.Switch("MainMenu");
  host.writeSucceeds = true;
  // The failed write still counts as one write attempt.
  EXPECT_EQ(writes + 1, host.settingsWrites);
  EXPECT_EQ(1u, console.seen.size()) << "a settings file that cannot be written is a warning";
  // Leaving after a resolution change opens an info dialog with the resolution notice.
  EXPECT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(NotificationScreenResChange), UiUtil::FindWindow("info_caption_text")->getText());
  TestSupport::CloseDialog();
  // The stored resolution is one of the modes now: its item is the selected one.
  host.Switch("OptionsMenu");
  ASSERT_NE(nullptr, box->getSelectedItem());
  // The item's ID equals its index, so ID 1 is the second mode.
  EXPECT_EQ(1u, box->getSelectedItem()->getID());
  EXPECT_EQ("1920 x 1080", box->getText());
  host.Switch("MainMenu");
}
} // namespace
