// The in-box on a new game: the reply options the text places, reading, replies once, and a
// message that vanishes before its reply.
#include "game/screens/screen50.h"

#include "framework/db/dataset.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using TestSupport::GameShell;

namespace
{
// Converting to std::string lets the tests search window text with find and compare it in
// EXPECT_EQ messages.
std::string Utf8(const CEGUI::String& text) { return text.c_str(); }

// The manager has a message manager only while a game runs, which SetUp makes sure of before any
// test calls this.
Game::MessageManager& Inbox() { return *Game::Manager::Instance()->GetMessageManager(); }

F::Ptr<F::Db::Dataset> MessageTable() { return TramixDb::Instance()->Data(TableId::Messages); }

// SetUp calls this right after the new game starts, so each test sees only the messages it adds
// itself and row 0 of the grid is its own message.
void DeleteAllMessages()
{
  TramixDb::Transaction transaction;
  const F::Ptr<F::Db::Dataset> data = MessageTable();
  // The deletions happen inside one transaction and are committed together after the loop.
  for (int row : DataUtil::LiveRows(data->Values()))
    data->Values()->DeleteRow(row);
  data->CommitChanges();
}

/// Adds an unread plain message with the text and no greeting; returns its id.
int AddMessage(const char* content, bool greeting = false)
{
  DataUtil::Params params;
  params.Set("subject", "Betreff");
  params.Set("content", content);
  // The greeting is passed as the string "1" or "0"; only ThePlayersNameCannotOpenATagInTheText
  // asks for it, to bring the player's name into the text.
  params.Set("greeting", greeting ? "1" : "0");
  // An expiry of F::DateTime::MaxValue keeps the message listed until a test sets its ExpiryDate
  // itself.
  Inbox().AddMessage(Game::MessageKind::Plain, params, true, false, Game::Now(), F::DateTime::MaxValue);
  // The id is read from the last row of the table, so this relies on AddMessage appending the new
  // message's row at the end.
  const F::Ptr<F::Attr::AttributeTable> values = MessageTable()->Values();
  return values->GetInt(Attr::Id, values->NumRows() - 1);
}

// A std::vector can be compared with EXPECT_EQ and printed when it differs, which F::Array is not
// relied on for here.
std::vector<int> Vector(const F::Array<int>& array) { return std::vector<int>(array.begin(), array.end()); }

class Screen50Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    // The name carries a CEGUI markup tag on purpose; ThePlayersNameCannotOpenATagInTheText checks
    // that it shows escaped in a greeting.
    game->RequestNewGame("Spedition Post", "Anna [font='x'] Berg");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    DeleteAllMessages();
    // The screen and its grid are looked up once; every test reuses these same window objects
    // across the switches that Open makes.
    screen = static_cast<class Screen50*>(game->FindScreen(5, 0).Get());
    grid = static_cast<CEGUI::GridView*>(GetGridWindow(screen));
  }
  void TearDown() override
  {
    TestSupport::EndGameAndRemoveSavegames();
  }
  /// Opens the screen anew, so that it lists the messages added since.
  void Open()
  {
    // Switching away empties the list (see LeavingTheScreenEmptiesTheListAndTheText), and
    // switching back lists the in-box again, so messages added after an earlier Open appear.
    game->SwitchScreen(game->FindScreen(5, 1), -1, F::Ptr<F::RefCounted>());
    game->SwitchScreen(game->FindScreen(5, 0), -1, F::Ptr<F::RefCounted>());
  }
  /// Opens the screen and selects the message; selecting reads it.
  void OpenAt(int id)
  {
    Open();
    // Grid rows carry message ids, so a message is selected by its id rather than by its place in
    // the list.
    grid->selectRowWithID(static_cast<unsigned>(id));
  }
  CEGUI::ToggleButton* Check(int n) const { return static_cast<CEGUI::ToggleButton*>(GetCheckWindow(screen, n)); }
  std::string Content() const { return Utf8(GetContentWindow(screen)->getText()); }
  void ClickReply() const
  {
    // Firing the event directly reaches the handler even while the button is hidden, which the
    // tests on answered, vanished and empty cases rely on.
    CEGUI::Window* button = GetAcceptBtnWindow(screen);
    CEGUI::WindowEventArgs args(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
  }
  bool Listed(int id) const
  {
    // A linear scan of the row ids; the grid holds only the handful of messages a test adds.
    for (unsigned row = 0; row < grid->getRowCount(); ++row)
      if (grid->getRowID(row) == static_cast<unsigned>(id))
        return true;
    return false;
  }

  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  class Screen50* screen = nullptr;
  CEGUI::GridView* grid = nullptr;
};

TEST_F(Screen50Test, ThePlaceholdersInTheTextDecideTheCheckBoxesAndTheButton)
{
  const struct
  {
    const char* content;
    bool check0, check1, button;
  } cases[] = {
    {"Zahlen? %CHECK_0% Ja %BUTTON%", true, false, true},
    {"%CHECK_0% Zahlen %CHECK_1% Umplanen %BUTTON%", true, true, true},
    {"%CHECK_1% Umplanen %BUTTON%", false, false, true}, // option 1 alone: no check box at all
    {"Nur zur Kenntnis.", false, false, false},
  };
  for (const auto& c : cases)
  {
    // Each case adds another message to the same in-box, and OpenAt reopens the screen so that the
    // list includes it.
    const int id = AddMessage(c.content);
    OpenAt(id);
    ASSERT_EQ(id, screen->SelectedMessageId()) << c.content;
    EXPECT_EQ(c.check0, Check(0)->isVisible()) << c.content;
    EXPECT_EQ(c.check1, Check(1)->isVisible()) << c.content;
    EXPECT_EQ(c.button, GetAcceptBtnWindow(screen)->isVisible()) << c.content;
    // A shown check box stands in the text as a window tag, while %BUTTON% never survives into the
    // text, whether or not a button shows.
    EXPECT_EQ(c.check0, Content().find("[window='50_check_0']") != std::string::npos) << c.content;
    EXPECT_EQ(c.check1, Content().find("[window='50_check_1']") != std::string::npos) << c.content;
    EXPECT_EQ(std::string::npos, Content().find("%BUTTON%")) << c.content;
  }
}

TEST_F(Screen50Test, TheReplySendsTheTickedOptionsInOrderAndThenShowsThemDisabled)
{
  const struct
  {
    bool tick0, tick1;
    // The option indices expected in the reply, in ascending order; for example, ticking only box
    // 1 sends {1}.
    std::vector<int> sent;
  } cases[] = {
    {true, true, {0, 1}},
    {false, true, {1}},
    {false, false, {}},
  };
  for (const auto& c : cases)
  {
    const int id = AddMessage("%CHECK_0% Zahlen %CHECK_1% Umplanen %BUTTON%");
    OpenAt(id);
    Check(0)->setSelected(c.tick0);
    Check(1)->setSelected(c.tick1);
    ClickReply();
    const Game::Message message(id);
    EXPECT_TRUE(message.IsReplied());
    // The third case sends an empty list, yet the message still counts as replied.
    EXPECT_EQ(c.sent, Vector(message.ReplyStates()));
    EXPECT_EQ(id, screen->SelectedMessageId());
    EXPECT_FALSE(GetAcceptBtnWindow(screen)->isVisible());
    EXPECT_EQ(std::string::npos, Content().find("50_accept_btn")) << "the answered message has no button in its text";
    for (int n = 0; n < 2; ++n)
    {
      // After the reply both boxes stay visible but disabled and keep their ticks, so the player
      // sees what was answered.
      EXPECT_TRUE(Check(n)->isVisible());
      EXPECT_TRUE(Check(n)->isDisabled());
    }
    EXPECT_EQ(c.tick0, Check(0)->isSelected());
    EXPECT_EQ(c.tick1, Check(1)->isSelected());
  }
}

TEST_F(Screen50Test, SelectingAnUnreadMessageReadsItAndTheSubjectLosesItsBoldFont)
{
  const int id = AddMessage("Guten Tag.");
  Open();
  ASSERT_TRUE(Listed(id));
  const std::string bold = UiUtil::FontTag(UiUtil::DefaultLargeBoldFont).AsCharPtr();
  // Column 1 of row 0 is the subject; with only one message in the in-box, row 0 is that message.
  const auto subject = [&] { return Utf8(grid->getItemAtGridReference(CEGUI::GridRef(0, 1))->getText()); };
  // The bold font tag at position 0 marks the subject as unread before selection.
  EXPECT_EQ(0u, subject().find(bold));
  grid->selectRowWithID(static_cast<unsigned>(id));
  EXPECT_TRUE(Game::Message(id).IsRead());
  EXPECT_FALSE(Game::Message(id).IsUrgent());
  EXPECT_EQ(std::string::npos, subject().find(bold));
  EXPECT_EQ(id, screen->SelectedMessageId()) << "the refresh selects the message again";
  EXPECT_NE(std::string::npos, Content().find("Guten Tag."));
}

TEST_F(Screen50Test, AMessageAlreadyAnsweredKeepsItsFirstReply)
{
  const int id = AddMessage("%CHECK_0% Zahlen %CHECK_1% Umplanen %BUTTON%");
  F::Array<int> first;
  first.Append(0);
  // The reply is made through the message manager before the screen opens, so the screen must show
  // an answer it did not send itself.
  Inbox().Reply(id, first);
  OpenAt(id);
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isVisible());
  EXPECT_TRUE(Check(0)->isSelected());
  EXPECT_TRUE(Check(0)->isDisabled());
  // A click that reaches the hidden button changes nothing: the disabled boxes send nothing new.
  ClickReply();
  EXPECT_EQ(std::vector<int>({0}), Vector(Game::Message(id).ReplyStates()));
  EXPECT_EQ(id, screen->SelectedMessageId());
}

TEST_F(Screen50Test, AMessageGoneBeforeItsReplyEmptiesTheScreenInsteadOfFailing)
{
  const struct
  {
    const char* how;
    bool deleted;
  } cases[] = {
    {"deleted", true},
    {"expired", false},
  };
  for (const auto& c : cases)
  {
    const int id = AddMessage("%CHECK_0% Zahlen %BUTTON%");
    OpenAt(id);
    ASSERT_TRUE(GetAcceptBtnWindow(screen)->isVisible()) << c.how;
    {
      // One case deletes the row outright; the other only sets the expiry to now.
      TramixDb::Transaction transaction;
      const F::Ptr<F::Db::Dataset> data = MessageTable();
      const int row = DataUtil::FindRowIndexById(id, data->Values());
      if (c.deleted)
        data->Values()->DeleteRow(row);
      else
        data->Values()->SetDateTime(Attr::ExpiryDate, row, Game::Now());
      data->CommitChanges();
    }
    // The purge removes the expired message, so in both cases it is gone before the click.
    if (!c.deleted)
      Inbox().RemoveExpired();
    ClickReply();
    // The click on the vanished message must clear the selection, the list and the text rather
    // than reply.
    EXPECT_FALSE(Game::Message::Find(id).IsValid()) << c.how;
    EXPECT_FALSE(Listed(id)) << c.how;
    EXPECT_EQ(-1, screen->SelectedMessageId()) << c.how;
    EXPECT_EQ("", Content()) << c.how;
    EXPECT_FALSE(GetAcceptBtnWindow(screen)->isVisible()) << c.how;
  }
}

// The screen only lists what is not over, and deletes nothing: a message that expires while it
// is listed is neither read nor answered, leaves the list, and waits in the in-box for the
// daily purge.
TEST_F(Screen50Test, AMessageOverWhileListedLeavesTheListUnansweredAndWaitsForThePurge)
{
  const struct
  {
    const char* how;
    bool reply;
  } cases[] = {
    {"selected", false},
    {"answered", true},
  };
  for (const auto& c : cases)
  {
    const int id = AddMessage("%CHECK_0% Zahlen %BUTTON%");
    // Only the answered case selects, and so reads, the message before it expires; the other case
    // merely lists it.
    if (c.reply)
      OpenAt(id);
    else
      Open();
    ASSERT_TRUE(Listed(id)) << c.how;
    {
      TramixDb::Transaction transaction;
      const F::Ptr<F::Db::Dataset> data = MessageTable();
      // An expiry equal to the game's current time already counts as over.
      data->Values()->SetDateTime(Attr::ExpiryDate, DataUtil::FindRowIndexById(id, data->Values()), Game::Now());
      data->CommitChanges();
    }
    if (c.reply)
    {
      Check(0)->setSelected(true);
      ClickReply();
    }
    else
      grid->selectRowWithID(static_cast<unsigned>(id));
    ASSERT_TRUE(Game::Message::Find(id).IsValid()) << c.how;
    // Selecting after the expiry does not read the message, while the earlier OpenAt in the
    // answered case did.
    EXPECT_EQ(c.reply, Game::Message(id).IsRead()) << c.how << ": read only when chosen before it was over";
    EXPECT_FALSE(Game::Message(id).IsReplied()) << c.how;
    EXPECT_FALSE(Listed(id)) << c.how;
    EXPECT_EQ(-1, screen->SelectedMessageId()) << c.how;
    EXPECT_EQ("", Content()) << c.how;
    // The screen itself removes nothing; the message lasts in the table until this purge.
    Inbox().RemoveExpired();
    EXPECT_FALSE(Game::Message::Find(id).IsValid()) << c.how << ": the purge removes it";
  }
}

TEST_F(Screen50Test, AnEmptyInboxShowsNothingAndAReplyDoesNothing)
{
  Open();
  EXPECT_EQ(0u, grid->getRowCount());
  EXPECT_EQ(-1, screen->SelectedMessageId());
  EXPECT_EQ("", Content());
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isVisible());
  EXPECT_FALSE(Check(0)->isVisible());
  // With no message selected the click leaves the text empty.
  ClickReply();
  EXPECT_EQ("", Content());
}

// While no message is chosen, its place says what to do: choose one, or wait for the first. The
// hint goes with a chosen message and comes back when the in-box empties under it.
TEST_F(Screen50Test, WithoutAChosenMessageAHintTakesItsPlace)
{
  // The hint text switches between MessageNoneHint and MessageSelectHint according to whether the
  // in-box is empty.
  CEGUI::Window* hint = GetScreenWindow(screen, "hint");
  const auto text = [](const StringId& id) { return std::string(Loca::Instance()->GetString(&id).AsCharPtr()); };
  Open();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(text(MessageNoneHint), Utf8(hint->getText()));
  const int id = AddMessage("%BUTTON% Guten Tag.");
  Open();
  EXPECT_EQ(-1, screen->SelectedMessageId());
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(text(MessageSelectHint), Utf8(hint->getText()));
  grid->selectRowWithID(static_cast<unsigned>(id));
  EXPECT_FALSE(hint->isVisible());
  EXPECT_NE(std::string::npos, Content().find("Guten Tag."));
  // After all messages are deleted, the reply click is what lets the screen notice the empty
  // in-box and bring the hint back.
  DeleteAllMessages();
  ClickReply();
  EXPECT_TRUE(hint->isVisible());
  EXPECT_EQ(text(MessageNoneHint), Utf8(hint->getText()));
}

TEST_F(Screen50Test, ThePlayersNameCannotOpenATagInTheText)
{
  const int id = AddMessage("Guten Tag.", true);
  OpenAt(id);
  // The name's opening bracket appears escaped with a backslash, so CEGUI shows it as text rather
  // than as a font tag.
  EXPECT_NE(std::string::npos, Content().find("\\[font='x'] Berg")) << Content();
  EXPECT_EQ(std::string::npos, Content().find(" [font='x']")) << Content();
}

TEST_F(Screen50Test, LeavingTheScreenEmptiesTheListAndTheText)
{
  const int id = AddMessage("Guten Tag.");
  OpenAt(id);
  // Switching to another screen is enough to clear the list, the selection and the text.
  game->SwitchScreen(game->FindScreen(5, 1), -1, F::Ptr<F::RefCounted>());
  EXPECT_EQ(0u, grid->getRowCount());
  EXPECT_EQ(-1, screen->SelectedMessageId());
  EXPECT_EQ("", Content());
}
} // namespace
