// The in-box: adding (unique messages replace their equals), listing, the purge, reading and replies.
#include "framework/db/dataset.h"
#include "game/db/liverows.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Game::Message;
using Game::MessageKind;

// Each test starts from an empty Messages table. The helpers read that table straight from the
// database, not through the manager, so each check is on what was actually stored.
class MessageManagerTest : public TestSupport::HeadlessTest
{
public:
  /// An empty in-box, without the new game's welcome message.
  void SetUp() override
  {
    TestSupport::HeadlessTest::SetUp();
    // Rows are cleared only when the base set-up did not skip the test. Otherwise the new game's
    // welcome message would be counted among the tags below.
    if (!IsSkipped())
      DeleteAllRows(TableId::Messages);
  }
  // The pointer is dereferenced without a check, so every test relies on the game manager having
  // created its message manager.
  Game::MessageManager& Inbox() { return *Manager().GetMessageManager(); }

  /// Adds a plain message tagged with the text; returns its id.
  int Add(const std::string& tag, F::DateTime date, F::DateTime expiry = F::DateTime::MinValue, bool unique = false,
          const DataUtil::Params& extra = DataUtil::Params())
  {
    // The caller's dictionary is copied, so the extra entries are left untouched. The tag is set
    // after the copy, so it replaces any "tag" key in extra.
    DataUtil::Params params = extra;
    params.Set("tag", F::String(tag.c_str()));
    // The false passed here is the urgent flag; ReadingEndsUrgency passes true in this place to
    // get an urgent message.
    Inbox().AddMessage(MessageKind::Plain, params, false, unique, date, expiry);
    // Taking the last row's id assumes AddMessage appends the new message at the end of the table.
    return LastId();
  }

  /// The id of the newest message.
  static int LastId()
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    // Newest means the last row. It is only read right after an addition, so the table is never
    // empty here.
    return values->GetInt(Attr::Id, values->NumRows() - 1);
  }

  // Converts in order and keeps duplicates, so the death tests can pass values of any kind to
  // Reply.
  static F::Array<int> Options(const std::vector<int>& options)
  {
    F::Array<int> array;
    for (int n : options)
      array.Append(n);
    return array;
  }
  static std::vector<int> Vector(const F::Array<int>& array) { return std::vector<int>(array.begin(), array.end()); }

  /// The tags of the stored messages, in table order.
  static std::vector<std::string> Tags()
  {
    std::vector<std::string> tags;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    for (int row : DataUtil::LiveRows(values))
    {
      // Only live rows with a "tag" parameter count, so rows added by the game itself are left
      // out.
      const DataUtil::Params params = DataUtil::DecodeParams(values->GetString(Attr::ValueList, row));
      if (params.Contains("tag"))
        tags.push_back(params.ValueOrDefault("tag", F::String()).AsCharPtr());
    }
    return tags;
  }
};

TEST_F(MessageManagerTest, AUniqueMessageReplacesItsEqualAndKeepsADifferingOne)
{
  const F::DateTime now = Manager().Now();
  DataUtil::Params a;
  a.Set("v", "1");
  DataUtil::Params b;
  b.Set("v", "2");
  struct Case
  {
    const char* tag;
    bool unique;
    DataUtil::Params params;
  } cases[] = {
    {"x", false, a},  // not unique: stays when its equal arrives
    {"x", true, a},   // replaced by the next one
    {"x", true, b},   // differs in a value: stays
    {"x", true, a},   // replaces the second
  };
  // All four share the tag "x". They differ only in the unique flag and the "v" value, so any
  // replacement can only come from the unique rule.
  for (const Case& c : cases)
    Add(c.tag, now, F::DateTime::MinValue, c.unique, c.params);
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
  std::vector<std::string> kept;
  // Every row is read here, not just live ones. The expectation therefore also requires the
  // replaced row to be gone from the table itself.
  for (int row = 0; row < values->NumRows(); ++row)
  {
    const DataUtil::Params params = DataUtil::DecodeParams(values->GetString(Attr::ValueList, row));
    if (params.Contains("tag"))
      kept.push_back(std::string(values->GetBool(Attr::Unique, row) ? "u" : "n") +
                     params.ValueOrDefault("v", F::String()).AsCharPtr());
  }
  // The fourth message removes the second and lands after the third, giving n1, u2, u1. The first
  // survives even though its dictionary equals the fourth's, because it was not added as unique.
  EXPECT_EQ(kept, (std::vector<std::string>{"n1", "u2", "u1"}));
}

TEST_F(MessageManagerTest, TheUniqueTestComparesKindsAndWholeDictionaries)
{
  const F::DateTime now = Manager().Now();
  DataUtil::Params one;
  one.Set("tag", "t");
  DataUtil::Params more = one;
  more.Set("extra", "1");
  Inbox().AddMessage(MessageKind::Plain, one, false, true, now, F::DateTime::MinValue);
  Inbox().AddMessage(MessageKind::Localized, one, false, true, now, F::DateTime::MinValue);
  Inbox().AddMessage(MessageKind::Plain, more, false, true, now, F::DateTime::MinValue);
  // All three are added as unique, yet none replaces another. A different kind, or one extra
  // entry, is enough to make two messages unequal.
  EXPECT_EQ(Tags().size(), 3u) << "another kind and a dictionary with one more entry are no equals";
}

// The purge has two rules. With a MinValue expiry a message goes once it is a month old. With a
// set expiry only that date counts: "expires later" (January) and "never expires" (2012) are older
// than the cut-off, yet they stay.
TEST_F(MessageManagerTest, ThePurgeRemovesMessagesAMonthOldAndThoseAtTheirExpiry)
{
  // The cut-off of 2013-03-31 12:00 is 2013-02-28 12:00: the day is clamped to February.
  const F::DateTime now = At(2013, 3, 31, 12);
  const F::DateTime cutoff = At(2013, 2, 28, 12);
  const F::TimeSpan second(0, 0, 0, 1);
  struct Case
  {
    const char* tag;
    F::DateTime date;
    F::DateTime expiry;
    bool kept;
  } cases[] = {
    {"at cut-off", cutoff, F::DateTime::MinValue, false},
    {"after cut-off", cutoff + second, F::DateTime::MinValue, true},
    {"expires now", At(2013, 3, 30, 12), now, false},
    {"expires later", At(2013, 1, 1, 8), now + second, true},
    {"never expires", At(2012, 1, 1, 8), F::DateTime::MaxValue, true},
  };
  // The pushed clock gives RemoveExpired its "now". Popping it afterwards restores the fixture's
  // clock.
  Manager().PushTime(now);
  for (const Case& c : cases)
    Add(c.tag, c.date, c.expiry);
  Inbox().RemoveExpired();
  Manager().PopTime();
  std::vector<std::string> expected;
  for (const Case& c : cases)
  {
    if (c.kept)
      expected.push_back(c.tag);
  }
  // Comparing in case order relies on the additions being stored in the order they were made.
  EXPECT_EQ(Tags(), expected);
}

TEST_F(MessageManagerTest, AStoredKindOutsideTheTableIsEmptyAndPurged)
{
  const int id = Add("odd", Manager().Now());
  {
    TramixDb::Transaction transaction;
    // The write sits in its own block, so the transaction ends and commits before the Message
    // below reads the row.
    TramixDb::Instance()->GetTableRow(TableId::Messages, id).SetInt(Attr::TypeId, 12);
  }
  const Message message(id);
  // A kind outside the table reads as NoKind, with an empty subject and content. The purge then
  // removes the row, even though it is dated now and has no expiry.
  EXPECT_EQ(message.Kind(), Message::NoKind);
  EXPECT_EQ(message.Subject(), F::String());
  EXPECT_EQ(message.Content(), F::String());
  Inbox().RemoveExpired();
  EXPECT_FALSE(Message::Find(id).IsValid());
}

// The expected states fit bit 0 marking a reply and bit i+1 marking option i: {} gives 1, {1}
// gives 1+4 = 5, and {0,1} gives 1+2+4 = 7.
TEST_F(MessageManagerTest, ReplyStoresTheChosenOptionsOnce)
{
  struct Case
  {
    std::vector<int> chosen;
    int state;
  } cases[] = {
    {{1}, 5},
    {{}, 1},
    {{0, 1}, 7},
  };
  for (const Case& c : cases)
  {
    const int id = Add("reply", Manager().Now());
    Inbox().Reply(id, Options(c.chosen));
    const Message message(id);
    EXPECT_EQ(TramixDb::Instance()->GetTableRow(TableId::Messages, id).GetInt(Attr::ReplyState), c.state);
    EXPECT_EQ(Vector(message.ReplyStates()), c.chosen);
    EXPECT_TRUE(message.IsRead()) << "a reply reads the message";
    // Option 0 would change every case's state, so an unchanged value shows this second reply was
    // dropped.
    Inbox().Reply(id, Options({0}));
    EXPECT_EQ(TramixDb::Instance()->GetTableRow(TableId::Messages, id).GetInt(Attr::ReplyState), c.state)
      << "a second reply is ignored";
  }
}

TEST_F(MessageManagerTest, ReadingEndsUrgency)
{
  DataUtil::Params params;
  params.Set("tag", "urgent");
  // The third argument true makes the message urgent; unique is false.
  Inbox().AddMessage(MessageKind::Plain, params, true, false, Manager().Now(), F::DateTime::MinValue);
  const int id = LastId();
  EXPECT_TRUE(Message(id).IsUrgent());
  Inbox().MarkRead(id);
  EXPECT_TRUE(Message(id).IsRead());
  EXPECT_FALSE(Message(id).IsUrgent());
}

TEST_F(MessageManagerTest, AMessageDatedLaterIsListedOnlyOnceItArrives)
{
  const F::DateTime now = Manager().Now();
  const F::DateTime tomorrow = now + F::TimeSpan(1, 0, 0, 0);
  // notifyDate is set to MaxValue first, so the additions below can only lower it.
  Inbox().notifyDate = F::DateTime::MaxValue;
  const F::DateTime earlier = now + F::TimeSpan(0, -1, 0, 0);
  // Dated an hour back, this message has already arrived and must be listed.
  const int today = Add("today", earlier);
  const int later = Add("tomorrow", tomorrow);
  EXPECT_EQ(Inbox().notifyDate, earlier) << "the earlier date of the two additions";
  F::Ptr<F::Db::Dataset> list;
  Inbox().QueryMessages(list);
  // The lambda captures list by reference, so it reads whatever dataset the latest QueryMessages
  // left there.
  auto ids = [&list] {
    std::vector<int> result;
    for (int row = 0; row < list->Values()->NumRows(); ++row)
      result.push_back(list->Values()->GetInt(Attr::Id, row));
    return result;
  };
  const std::vector<int> listed = ids();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), today), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), later), 0);
  Inbox().Open();
  // Open recomputes notifyDate as the date of the next message still to arrive, here the one dated
  // tomorrow.
  EXPECT_EQ(Inbox().notifyDate, tomorrow);
  Manager().PushTime(tomorrow);
  Inbox().QueryMessages(list);
  // At tomorrow the later message has arrived. It heads the list because it is the newest.
  EXPECT_EQ(ids().front(), later) << "newest first";
  Manager().PopTime();
  // The clock is one second past tomorrow, so the later message lies in the past when Open
  // recomputes the date.
  Manager().PushTime(tomorrow + F::TimeSpan(0, 0, 0, 1));
  Inbox().Open();
  Manager().PopTime();
  EXPECT_EQ(Inbox().notifyDate, F::DateTime::MaxValue) << "every message has arrived";
}

TEST_F(MessageManagerTest, CheckPlaceholdersAreNumberedByOption)
{
  EXPECT_EQ(Message::CheckPlaceholder(0), F::String("%CHECK_0%"));
  EXPECT_EQ(Message::CheckPlaceholder(1), F::String("%CHECK_1%"));
  EXPECT_EQ(Message::ButtonPlaceholder(), F::String("%BUTTON%"));
  // Index 1 passes and 2 dies on "n < MaxReplyOptions", so two reply options exist.
  EXPECT_DEATH(Message::CheckPlaceholder(2), "n < MaxReplyOptions");
}

TEST_F(MessageManagerTest, AnOptionOutsideTheTwoIsABrokenInvariant)
{
  const int id = Add("options", Manager().Now());
  // EXPECT_DEATH runs each statement in a child process, so these failed replies leave the test's
  // own database as it was. Both 2 and -1 end on the same assertion.
  EXPECT_DEATH(Inbox().Reply(id, Options({2})), "state\\[i\\] < Message::MaxReplyOptions");
  EXPECT_DEATH(Inbox().Reply(id, Options({-1})), "state\\[i\\] < Message::MaxReplyOptions");
  // An id with no row fails the row check before any option is looked at.
  EXPECT_DEATH(Inbox().Reply(987654, Options({})), "messageRow.IsValid\\(\\)");
}
} // namespace

TEST_F(MessageManagerTest, TheMessagesButtonAlertsOnceWhenAMessageComesDue)
{
  std::vector<int>& alerts = game->Host().panelAlerts;
  game->RunAtFactor(600);
  // One frame then clearing the list, so alerts raised at start-up don't count.
  game->Frame();
  alerts.clear();
  const F::TimeSpan hour(0, 1, 0, 0);
  // Two hours ahead, so the first one-hour advance stays before the message's date.
  const F::DateTime due = Manager().Now() + hour + hour;
  Add("later", due);
  game->Advance(hour);
  EXPECT_TRUE(alerts.empty()) << "a message not yet arrived announces nothing";
  game->AdvanceTo(due);
  game->Frame();
  // The alert comes on the first frame at or after the due time, and names only the messages panel
  // item.
  EXPECT_EQ(alerts, std::vector<int>{Game::MessagesPanelItem});
  game->Advance(hour);
  EXPECT_EQ(alerts.size(), 1u) << "an arrived message is announced once";

  // A message dated now has already arrived, so a single frame is enough to announce it.
  Add("now", Manager().Now());
  game->Frame();
  EXPECT_EQ(alerts, (std::vector<int>{Game::MessagesPanelItem, Game::MessagesPanelItem}));
}
