// The game's console commands against a real headless game, through a debug shell whose
// output lines the tests read.
#include "game/debug/commands.h"

#include "framework/app/application.h"
#include "framework/app/settings.h"
#include "framework/audio/audiodevice.h"
#include "framework/audio/openal/audioengine.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/tourstepper.h"
#include "game/localization/loca.h"
#include "headless/headlessgame.h"
#include "headless/headlessplayer.h"
#include "shellfixture.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <memory>

namespace
{
using Lines = std::vector<std::string>;

/// The shell's output of one command line, without the echoed line.
Lines Run(DebugShell& shell, const std::string& line)
{
  // Lines from earlier commands are cleared so that the result holds only this command's output.
  shell.ClearLines();
  shell.Execute(F::String::FromUtf8(line.c_str()));
  Lines lines = TestSupport::Strings(shell.GetLines());
  // The shell echoes the typed line first, and that echo is dropped here. Empty output stays
  // empty.
  if (!lines.empty())
    lines.erase(lines.begin());
  return lines;
}

/// The refusal's reason as the player reads it.
std::string Reason(Game::Refusal refusal)
{
  // Looks up the localized text of the refusal, so expectations follow the loaded language and not
  // a fixed string.
  return Loca::Instance()->GetString(&Game::RefusalText(refusal)).AsCharPtr();
}

bool Contains(const Lines& lines, const std::string& text)
{
  return std::any_of(lines.begin(), lines.end(),
                     [&text](const std::string& line) { return line.find(text) != std::string::npos; });
}

/// What the shell answers a command that refuses its arguments: the message and the usage.
const Lines UsageStart = {"Missing or invalid arguments."};
// Only the first line is compared, because the usage text that follows differs from command to
// command.
bool IsUsage(const Lines& lines) { return !lines.empty() && lines[0] == UsageStart[0]; }

class ConsoleCommands : public TestSupport::ShellTest
{
protected:
  void SetUp() override
  {
    // The headless game needs the built game data, so without it every test in this fixture is
    // skipped.
    if (Headless::BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
    this->Make(20, 4000, 5);
    // Commands are registered against this fixture's settings object, which lets the sndvol test
    // read the stored volumes back.
    TramixCommands::RegisterConsoleCommands(*this->shell, *this->settings);
    this->game = std::make_unique<Headless::HeadlessGame>();
    ASSERT_TRUE(this->game->NewGame());
  }

  Lines Run(const std::string& line) { return ::Run(*this->shell, line); }
  /// The first evening of the fixed seed: the headless player takes offers onto tours that are
  /// then planned.
  void PlayFirstEvening()
  {
    this->game->RunAtFactor(Game::Manager::MaxSpeedFactor);
    // Advances to 19:01 on the game's current date; the player then plays that evening.
    this->game->AdvanceTo(this->game->Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
    Headless::HeadlessPlayer player(*this->game);
    player.PlayEvening();
  }
  static TableRow Row(TableId table, int id) { return TramixDb::Instance()->FindTableRow(table, id); }
  static int FirstId(TableId table)
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
    // Deleted rows stay in the attribute table, so they are skipped. The result is -1 when no live
    // row exists.
    for (int row = 0; row < values->NumRows(); ++row)
    {
      if (!values->IsRowDeleted(row))
        return values->GetInt(Attr::Id, row);
    }
    return -1;
  }

  F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
  std::unique_ptr<Headless::HeadlessGame> game;
};

TEST(ConsoleCommandIds, RangesAndSingleIdsInArgumentOrder)
{
  struct Case
  {
    std::vector<const char*> args;
    bool ok;
    std::vector<int> ids;
  };
  // Arguments from index 1 on are read in order and duplicates are kept. A reversed range such as
  // 7-5 is listed ascending. "1-100000" gives exactly 100000 ids and passes, while "0-100000"
  // would give 100001 and is refused. Ids are compared only for successful, non-empty cases, so
  // the large range is checked separately below.
  const Case cases[] = {
    {{"3", "5-7", "2"}, true, {3, 5, 6, 7, 2}},
    {{"7-5"}, true, {5, 6, 7}},
    {{"-4"}, true, {0, 1, 2, 3, 4}},
    {{"5-"}, true, {0}},
    {{}, true, {}},
    {{"3", "3"}, true, {3, 3}},
    {{"a"}, false, {}},
    {{"3-b"}, false, {}},
    {{"1-100000"}, true, {}},
    {{"0-100000"}, false, {}},
    {{"1-2000000000"}, false, {}},
  };
  for (const Case& c : cases)
  {
    F::Array<F::String> args;
    args.Append("cmd");
    for (const char* arg : c.args)
      args.Append(arg);
    F::Array<int> ids;
    // The first argument is streamed into the failure message, so the failing case is named.
    EXPECT_EQ(TramixCommands::ParseIdArgs(1, args, ids), c.ok) << (c.args.empty() ? "" : c.args[0]);
    if (c.ok && !c.ids.empty())
    {
      EXPECT_EQ(std::vector<int>(ids.begin(), ids.end()), c.ids);
    }
  }
  F::Array<int> ids;
  F::Array<F::String> big;
  big.Append("cmd");
  big.Append("1-100000");
  ASSERT_TRUE(TramixCommands::ParseIdArgs(1, big, ids));
  EXPECT_EQ(ids.Size(), 100000);
  EXPECT_EQ(TramixCommands::JoinInts(ids, ",").Length() > 0, true);
}

TEST_F(ConsoleCommands, RegisteredInOrderWithTheTwoAliases)
{
  for (const char* name : {"qqq", "memstat", "sndvol", "set", "table.list", "table.show", "table.set", "company", "job",
                           "job.add", "staff", "vehicle", "instance", "instance.debug", "tour", "tour.debug", "reward"})
    EXPECT_NE(this->shell->GetCommand(name), nullptr) << name;
  // "tour" and "tour.debug" are aliases, so their help shows the usage of instance and
  // instance.debug.
  EXPECT_EQ(Run("help tour"), (Lines{"Usage: instance [ids]"}));
  EXPECT_EQ(Run("help tour.debug")[0], "Usage: instance.debug <instance_id> <debug_mode_id> [params]");
  EXPECT_EQ(Run("help set"), (Lines{"Usage: set [name] [value] - Set or get global variable."}));
  EXPECT_EQ(Run("help company"), (Lines{"Usage: company [name] [value] - Set or get company variable."}));
  EXPECT_EQ(Run("help table.list"), (Lines{"Usage: table.list"}));
  EXPECT_EQ(Run("tour"), Run("instance"));
  const int id = FirstId(TableId::Instance);
  EXPECT_EQ(Run("tour " + std::to_string(id)), Run("instance " + std::to_string(id)));
}

TEST_F(ConsoleCommands, WithoutAGameEveryGameCommandSaysSo)
{
  this->game->EndGame();
  for (const char* line : {"table.list", "table.show Globals", "table.set Globals 1 Speed 1", "job", "job.add", "staff",
                           "vehicle", "instance", "instance.debug 1", "reward 1 lock", "tour"})
    EXPECT_EQ(Run(line), (Lines{"no active game"})) << line;
  // Without a game, set and company still run, but they find no row 1 in their table.
  EXPECT_EQ(Run("set"), (Lines{"no row in table Globals with index 1"}));
  EXPECT_EQ(Run("company"), (Lines{"no row in table Company with index 1"}));
}

TEST_F(ConsoleCommands, SetChangesTheSharedRowAndCommitsNothing)
{
  const Lines all = Run("set");
  EXPECT_TRUE(Contains(all, "TutorialFlags "));
  // set changes the shared Globals row in memory; reading the variable back shows the new value.
  EXPECT_EQ(Run("set TutorialFlags 987654"), (Lines{"TutorialFlags 987654"}));
  EXPECT_EQ(Run("set TutorialFlags"), (Lines{"TutorialFlags 987654"}));
  // table.show reads the database, where the change is not yet; a commit takes it there.
  EXPECT_FALSE(Contains(Run("table.show Globals"), "987654"));
  // table.set with a column and no value only reads the cell, so it commits nothing.
  Run("table.set Globals 1 TutorialFlags");
  EXPECT_FALSE(Contains(Run("table.show Globals"), "987654"));
  // Writing any cell commits the whole row, which carries the earlier TutorialFlags change to the
  // database.
  Run("table.set Globals 1 SaveIndex 0");
  EXPECT_TRUE(Contains(Run("table.show Globals"), "987654"));
  // Name is not a Globals column, so it is an unknown global variable here even though the company
  // command knows it.
  EXPECT_EQ(Run("set Name x"), (Lines{"unknown global variable `Name`"}));
  EXPECT_EQ(Run("set NoSuchColumn"), (Lines{"unknown global variable `NoSuchColumn`"}));
  // A value that does not parse is reported, and then the unchanged current value is shown.
  EXPECT_EQ(Run("set TutorialFlags many"), (Lines{"invalid value `many`", "TutorialFlags 987654"}));
  EXPECT_EQ(Run("set Id 7"), (Lines{"`Id` cannot be changed"}));
  const Lines company = Run("company Name");
  EXPECT_EQ(company, (Lines{"Name Spedition Test"}));
}

TEST_F(ConsoleCommands, TableSetWritesCommitsAndReadsBack)
{
  const int job = FirstId(TableId::JobsCurrent);
  ASSERT_GE(job, 0);
  const std::string prefix = "table.set Jobs_Current " + std::to_string(job) + " ";
  // With only a column name, table.set prints the cell's current value.
  EXPECT_EQ(Run(prefix + "CargoDesc"), (Lines{Row(TableId::JobsCurrent, job).GetString(Attr::CargoDesc).AsCharPtr()}));
  struct Case
  {
    std::string column;
    std::string value;
    std::string readBack;
  };
  // Values are quoted below so that spaces stay in one argument. Booleans accept words such as yes
  // and off and read back as true and false. A float reads back with six decimals.
  const Case cases[] = {
    {"CargoDesc", "Kisten [font='x'] Ware", "Kisten [font='x'] Ware"},
    {"Payment", "1234.5", "1234.500000"},
    {"Perishable", "yes", "true"},
    {"Perishable", "off", "false"},
    {"PickupDateFrom", "2013-05-20T08:00:00", "2013-05-20T08:00:00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run(prefix + c.column + " \"" + c.value + "\""), (Lines{c.readBack})) << c.column;
  // The commit reached the database: a fresh read shows the new cell.
  EXPECT_TRUE(Contains(Run("table.show Jobs_Current " + std::to_string(job)), "1234.5"));
  const TestSupport::TempFolder folder;
  const F::Io::URI uri(F::String::FromUtf8((folder / "save.db").c_str()));
  // Saving, ending the game and loading it back shows that the committed values persist in the
  // saved file.
  ASSERT_TRUE(this->game->Save(uri));
  this->game->EndGame();
  ASSERT_TRUE(this->game->LoadGame(uri));
  EXPECT_EQ(Run(prefix + "CargoDesc"), (Lines{"Kisten [font='x'] Ware"}));
  EXPECT_EQ(Run(prefix + "Payment"), (Lines{"1234.500000"}));
}

TEST_F(ConsoleCommands, TableSetRefusesBadInputAndLeavesTheRow)
{
  const int job = FirstId(TableId::JobsCurrent);
  const std::string id = std::to_string(job);
  const float payment = Row(TableId::JobsCurrent, job).GetFloat(Attr::Payment);
  const F::DateTime from = Row(TableId::JobsCurrent, job).GetDateTime(Attr::PickupDateFrom);
  struct Case
  {
    std::string line;
    Lines out;
  };
  // Only as many leading lines as a case expects are compared, because a usage message is followed
  // by the command's usage text.
  const Case cases[] = {
    {"table.set NoTable 1 Name x", {"unknown table `NoTable`"}},
    {"table.set Jobs_Current 999999 Payment 1", {"no such id `999999`"}},
    {"table.set Jobs_Current " + id + " NoColumn 1", {"unknown column `NoColumn`"}},
    {"table.set Jobs_Current " + id + " Level 1", {"unknown column `Level`"}},
    {"table.set Jobs_Current " + id + " Payment lots", {"invalid value `lots`"}},
    {"table.set Jobs_Current " + id + " Perishable maybe", {"invalid value `maybe`"}},
    {"table.set Jobs_Current " + id + " PickupDateFrom tomorrow", {"invalid value `tomorrow`"}},
    {"table.set Jobs_Current " + id + " Id 5", {"`Id` cannot be changed"}},
    {"table.set Jobs_Current", UsageStart},
    {"table.show NoTable", {"unknown table `NoTable`"}},
    {"table.list x", UsageStart},
  };
  for (const Case& c : cases)
  {
    const Lines out = Run(c.line);
    ASSERT_FALSE(out.empty()) << c.line;
    EXPECT_EQ(Lines(out.begin(), out.begin() + std::min(out.size(), c.out.size())), c.out) << c.line;
  }
  // None of the refused commands may change the row's payment or pickup window, or delete it.
  EXPECT_EQ(Row(TableId::JobsCurrent, job).GetFloat(Attr::Payment), payment);
  EXPECT_EQ(Row(TableId::JobsCurrent, job).GetDateTime(Attr::PickupDateFrom), from);
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, job));
}

TEST_F(ConsoleCommands, TableListAndShow)
{
  const Lines tables = Run("table.list");
  // table.list has no header line: it prints one table name per line, 25 in all.
  ASSERT_EQ(tables.size(), 25u);
  EXPECT_EQ(tables.front(), "Globals");
  EXPECT_EQ(tables.back(), "Rewards_State");
  const Lines rows = Run("table.show Vehicles_Fleet");
  const Lines one = Run("table.show Vehicles_Fleet " + std::to_string(FirstId(TableId::VehiclesFleet)));
  // Given an id, table.show lists only that row, so its output is shorter than the full table.
  EXPECT_GT(rows.size(), one.size());
  EXPECT_TRUE(IsUsage(Run("table.show Vehicles_Fleet x")));
}

TEST_F(ConsoleCommands, JobAddWithDefaultsAndWithEveryParameter)
{
  Lines out = Run("job.add");
  ASSERT_EQ(out.size(), 1u);
  ASSERT_EQ(out[0].rfind("created new job with id ", 0), 0u) << out[0];
  // "created new job with id " is 24 characters long, so the rest of the line is the new id.
  int id = std::stoi(out[0].substr(24));
  {
    const Game::Job job(id);
    EXPECT_EQ(job.CargoDesc(), "DEBUG");
    EXPECT_EQ(job.PickupCityName(), "Kiel");
    EXPECT_EQ(job.DeliveryCityName(), "Hannover");
    EXPECT_EQ(job.CargoType(), Game::CargoType::General);
    EXPECT_FLOAT_EQ(job.Amount(false), 0.5f);
    // The default job still gets a client that exists in the Clients table.
    EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::Clients, job.ClientId()));
  }
  const int client = FirstId(TableId::Clients);
  // Every parameter is passed in one quoted argument of key=value pairs separated by semicolons.
  // The unit 40' maps to a 40-foot container.
  out = Run("job.add \"client=" + std::to_string(client) +
            ";desc=Fässer;amount=12;pickupcity=Hamburg;deliverycity=München;payment=4000;cargotype=Container;"
            "cargounit=40';perishable=yes;hazardous=1;pickupfrom=2013-05-07T08:00:00;pickupuntil=2013-05-08T18:00:00;"
            "deliveryfrom=2013-05-09T08:00:00;deliveryuntil=2013-05-10T18:00:00;\"");
  ASSERT_EQ(out.size(), 1u);
  id = std::stoi(out[0].substr(24));
  const Game::Job job(id);
  EXPECT_EQ(job.ClientId(), client);
  EXPECT_STREQ(job.CargoDesc().AsCharPtr(), "Fässer");
  EXPECT_FLOAT_EQ(job.Amount(false), 12.0f);
  EXPECT_STREQ(job.PickupCityName().AsCharPtr(), "Hamburg");
  EXPECT_STREQ(job.DeliveryCityName().AsCharPtr(), "München");
  EXPECT_FLOAT_EQ(job.Payment(), 4000.0f);
  EXPECT_EQ(job.CargoType(), Game::CargoType::Container);
  EXPECT_EQ(job.Unit(), Game::CargoUnit::Container40);
  EXPECT_TRUE(job.IsPerishable());
  EXPECT_TRUE(job.IsHazardous());
  EXPECT_EQ(job.PickupRange(), F::DateTimeRange(F::DateTime(2013, 5, 7, 8, 0, 0), F::DateTime(2013, 5, 8, 18, 0, 0)));
  EXPECT_EQ(job.DeliveryRange(), F::DateTimeRange(F::DateTime(2013, 5, 9, 8, 0, 0), F::DateTime(2013, 5, 10, 18, 0, 0)));
  const Lines listing = Run("job " + std::to_string(id));
  EXPECT_EQ(listing[0], "  status: open");
  EXPECT_TRUE(Contains(listing, "perishable hazardous (Fässer)"));
}

TEST_F(ConsoleCommands, JobAddErrorsCreateNothing)
{
  // The ids include deleted rows, so a change in row count or order between before and after shows
  // that a row was added.
  const std::vector<int> before = [] {
    std::vector<int> ids;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
    for (int row = 0; row < values->NumRows(); ++row)
      ids.push_back(values->GetInt(Attr::Id, row));
    return ids;
  }();
  struct Case
  {
    std::string args;
    Lines out;
  };
  const Case cases[] = {
    {"desc", {"error parsing values"}},
    {"desc=x;amount", {"error parsing values"}},
    {"=x", {"error parsing values"}},
    {"pickupcity=Atlantis", {"unknown city `Atlantis`"}},
    {"deliverycity=Atlantis", {"unknown city `Atlantis`"}},
    {"pickupcity=Kiel;deliverycity=Kiel", {"the pickup and delivery city are the same"}},
    {"cargotype=Gold", {"unknown cargo `Gold` in `t`"}},
    {"cargounit=kg", {"unknown cargo `General` in `kg`"}},
    {"cargotype=Liquids", {"unknown cargo `Liquids` in `t`"}},
    {"client=999999", {"unknown client 999999"}},
    {"client=abc", {"invalid value `abc` for client"}},
    {"amount=much", {"invalid value `much` for amount"}},
    {"perishable=maybe", {"invalid value `maybe` for perishable"}},
    {"pickupfrom=soon", {"invalid value `soon` for pickupfrom"}},
    {"pickupfrom=2013-05-09T08:00:00;pickupuntil=2013-05-08T08:00:00", {"a window must end after it starts"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Run("job.add \"" + c.args + "\""), c.out) << c.args;
  // Two separate arguments are a usage error; every parameter must be in one argument.
  EXPECT_TRUE(IsUsage(Run("job.add a b")));
  std::vector<int> after;
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
  for (int row = 0; row < values->NumRows(); ++row)
    after.push_back(values->GetInt(Attr::Id, row));
  EXPECT_EQ(after, before);
}

TEST_F(ConsoleCommands, ListingsNameMissingIdsAndGoOn)
{
  EXPECT_EQ(Run("job 999999"), (Lines{"no job with id 999999"}));
  EXPECT_EQ(Run("staff 999999"), (Lines{"no staff with id 999999"}));
  EXPECT_EQ(Run("vehicle 999999"), (Lines{"no vehicle with id 999999"}));
  EXPECT_EQ(Run("instance 999999"), (Lines{"no instance with id 999999"}));
  EXPECT_EQ(Run("instance.debug 999999"), (Lines{"no instance with id 999999"}));
  EXPECT_TRUE(IsUsage(Run("staff x")));
  // A job whose unit was typed to no known one is listed without its amount.
  const std::string first = std::to_string(FirstId(TableId::JobsCurrent));
  // A unit that is not known is written straight into the row, which the listing then has to cope
  // with.
  Run("table.set Jobs_Current " + first + " Unit kg");
  const std::string cargo = Run("job " + first)[1];
  EXPECT_EQ(cargo.rfind("  cargo: ", 0), 0u);
  // No digit before the opening bracket means the amount was left out of the cargo line.
  EXPECT_EQ(cargo.substr(0, cargo.find('(')).find_first_of("0123456789"), std::string::npos) << cargo;
  const int job = FirstId(TableId::JobsCurrent);
  const Lines two = Run("job " + std::to_string(job) + " 999999 " + std::to_string(job));
  EXPECT_EQ(std::count(two.begin(), two.end(), "no job with id 999999"), 1);
  // A missing id gives one error line, and listing stops for no id: the output is one error line
  // plus two full listings of the same job.
  EXPECT_EQ(two.size(), 1u + 2u * Run("job " + std::to_string(job)).size());
}

TEST_F(ConsoleCommands, ATourWhoseJobHasLeftTheCurrentJobsIsListedWithoutDates)
{
  PlayFirstEvening();
  const F::Ptr<F::Attr::AttributeTable> jobs = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
  int tour = -1;
  for (int row = 0; row < jobs->NumRows() && tour < 0; ++row)
  {
    if (!jobs->IsRowDeleted(row) && jobs->GetInt(Attr::InstanceId, row) >= 0)
    {
      // As a delivery on a tour under way takes it to the done jobs.
      tour = jobs->GetInt(Attr::InstanceId, row);
      // Deleting the row directly stands in for a delivery moving the job to the done jobs, as the
      // tour listing must still print.
      jobs->DeleteRow(row);
    }
  }
  ASSERT_GE(tour, 0);
  const Lines lines = Run("instance " + std::to_string(tour));
  // The tour still names the job, but with no row to read it shows "?" where the dates would be.
  EXPECT_TRUE(Contains(lines, "  -> ? - ")) << lines.size();
}

TEST_F(ConsoleCommands, RewardLocksAndUnlocksKnownRewards)
{
  Game::RewardManager* rewards = Game::Manager::Instance()->GetRewardManager();
  const int id = rewards->RewardIds()[0];
  const std::string arg = std::to_string(id);
  // Locking and unlocking succeed silently. The unlocked state is then checked through the reward
  // manager.
  EXPECT_EQ(Run("reward " + arg + " unlock"), Lines{});
  EXPECT_TRUE(Game::Reward(*rewards, id).Unlocked());
  EXPECT_EQ(Run("reward " + arg + " lock"), Lines{});
  EXPECT_FALSE(Game::Reward(*rewards, id).Unlocked());
  EXPECT_EQ(Run("reward 999999 unlock"), (Lines{"invalid reward id"}));
  // The action word is matched exactly, so "Lock" is a usage error, and a missing action is one
  // too.
  EXPECT_TRUE(IsUsage(Run("reward " + arg + " Lock")));
  EXPECT_TRUE(IsUsage(Run("reward " + arg)));
}

TEST_F(ConsoleCommands, InstanceDebugForcesAnAccidentThatTheNextMinuteShows)
{
  // A tour of the headless player's first evening, started and under way.
  PlayFirstEvening();
  int tour = -1;
  // The tour is advanced an hour at a time, for up to 96 hours, until a tour is active.
  for (int hour = 0; hour < 96 && tour < 0; ++hour)
  {
    this->game->Advance(F::TimeSpan(0, 1, 0, 0));
    for (int id : Game::Manager::Instance()->ActiveInstanceIds())
    {
      if (Game::Instance(id).State() == Game::TourState::Active)
        tour = id;
    }
  }
  ASSERT_GE(tour, 0) << "no tour got under way";
  const std::string id = std::to_string(tour);
  // With no mode given, the command prints the current debug mode, which starts at 0.
  EXPECT_EQ(Run("instance.debug " + id), (Lines{"mode: 0"}));
  // Mode 8 and mode -1 are both refused.
  EXPECT_EQ(Run("instance.debug " + id + " 8"), (Lines{"invalid debug mode: 8"}));
  EXPECT_EQ(Run("instance.debug " + id + " -1"), (Lines{"invalid debug mode: -1"}));
  // Through the alias, mode 6 is set; the words after it are ignored and the command prints
  // nothing.
  EXPECT_EQ(Run("tour.debug " + id + " 6 ignored words"), Lines{});
  EXPECT_EQ(Run("instance.debug " + id), (Lines{"mode: 6"}));
  this->game->Manager().SetSpeed(0);
  // Two more game minutes let the forced mode show in the tour's state.
  this->game->Advance(F::TimeSpan(0, 0, 2, 0));
  EXPECT_EQ(Run("instance " + id)[0], "  state: accident_major");
}

TEST_F(ConsoleCommands, InstanceRangesStarTheToursUnderWayNow)
{
  const F::DateTime now = Game::Manager::Instance()->Now();
  const F::TimeSpan hour(0, 1, 0, 0);
  F::Array<Game::ScheduleEntry> entries;
  // An empty schedule gives an empty string.
  EXPECT_EQ(TramixCommands::InstanceRangesText(entries), "");
  for (const auto& [id, since, until] : {std::tuple{12, now + hour, now + hour + hour}, std::tuple{15, now, now + hour},
                                         std::tuple{20, now + (-hour), now}})
  {
    Game::ScheduleEntry entry;
    entry.instanceId = id;
    entry.range = F::DateTimeRange(since, until);
    entries.Append(entry);
  }
  // Only tour 15 gets a star, because its range [now, now+1h) holds now. Tour 20 ends exactly at
  // now and is not starred, so a range's end is exclusive. Tour 12 starts an hour later.
  EXPECT_EQ(TramixCommands::InstanceRangesText(entries), "12,15*,20");
}

TEST_F(ConsoleCommands, MemstatPrintsTheHeapLinesAndTakesNoArgument)
{
  const Lines lines = Run("memstat");
  ASSERT_FALSE(lines.empty());
  for (const std::string& line : lines)
    EXPECT_FALSE(line.empty());
  EXPECT_TRUE(IsUsage(Run("memstat x")));
}

TEST_F(ConsoleCommands, QqqAsksTheApplicationToQuitAndHidesTheShell)
{
  // An application object must exist for qqq to send its quit request to, and the test reads it
  // back from that object.
  F::App::Application application;
  this->shell->SetVisible(true);
  this->shell->SetStatsVisible(true);
  // qqq accepts a trailing argument and prints nothing.
  EXPECT_EQ(Run("qqq now"), Lines{});
  EXPECT_TRUE(application.IsQuitRequested());
  EXPECT_FALSE(this->shell->IsVisible());
  EXPECT_FALSE(this->shell->IsStatsVisible());
}

TEST_F(ConsoleCommands, SndvolShowsAndSetsTheCategoryVolumes)
{
  // Without a sound device the command does nothing.
  EXPECT_EQ(Run("sndvol 0.5"), Lines{});
  const TestSupport::TempFolder folder;
  // A minimal global settings file with two categories, Music and Effects; the engine's
  // FindCategory looks them up by name.
  folder.Write("audio/tramix5.xgs", "<GlobalSettings><Category name=\"Music\"/><Category name=\"Effects\"/></GlobalSettings>");
  F::Ptr<F::Audio::AudioDevice> audio = F::Audio::AudioDevice::Create();
  audio->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
  // Loopback output lets the device open without sound hardware.
  audio->SetOutput(F::Audio::AudioEngine::Output::Loopback);
  ASSERT_TRUE(audio->Open());
  auto gain = [&audio](const char* category) {
    return audio->GetEngine().CategoryGain(audio->GetEngine().FindCategory(category));
  };
  struct Case
  {
    const char* line;
    Lines out;
  };
  // The master volume is shown as Global and clamped at the top, so 7 becomes 1.0. A negative
  // value gets its own message. An unknown category or a value that is not a number is a usage
  // error.
  const Case cases[] = {
    {"sndvol", {"Global 0.0"}},
    {"sndvol 0.5", {"Global 0.5"}},
    {"sndvol", {"Global 0.5"}},
    {"sndvol master", {"Global 0.5"}},
    {"sndvol music", {"Music 0.0"}},
    {"sndvol music 0.3", {"Music 0.3"}},
    {"sndvol effects 0", {"Effects 0.0"}},
    {"sndvol effects 7", {"Effects 1.0"}},
    {"sndvol -1", {"Sound volume value has to be greater than 0.0"}},
    {"sndvol voice 1", UsageStart},
    {"sndvol music loud", UsageStart},
    {"sndvol 1 2 3", UsageStart},
  };
  for (const Case& c : cases)
  {
    const Lines out = Run(c.line);
    EXPECT_EQ(Lines(out.begin(), out.begin() + std::min(out.size(), c.out.size())), c.out) << c.line;
  }
  // Every change is also stored in the audio section of the settings; 9.0 is returned only if a
  // key is missing.
  EXPECT_EQ(this->settings->GetFloat("audio", "volume_master", 9.0f), 0.5f);
  EXPECT_EQ(this->settings->GetFloat("audio", "volume_music", 9.0f), 0.3f);
  EXPECT_EQ(this->settings->GetFloat("audio", "volume_effects", 9.0f), 1.0f);
  // A category's gain is the master volume times its own: 0.5 × 0.3 for Music, and 0.5 × 1.0 for
  // Effects.
  EXPECT_FLOAT_EQ(gain("Music"), 0.5f * 0.3f);
  EXPECT_FLOAT_EQ(gain("Effects"), 0.5f);
  audio->Close();
}

/// The listing of each line's output, compared with the golden file of that name; with
/// TRAMIX_UPDATE_GOLDEN set the file is written instead.
void ExpectGolden(const std::string& name, const Lines& lines)
{
  const std::string path = std::string(TRAMIX_GOLDEN_DIR) + "/" + name;
  std::string text;
  for (const std::string& line : lines)
    text += line + "\n";
  // With the variable set, the golden file is rewritten from the current output and nothing is
  // compared.
  if (std::getenv("TRAMIX_UPDATE_GOLDEN") != nullptr)
  {
    std::ofstream(path) << text;
    return;
  }
  std::ifstream file(path);
  ASSERT_TRUE(file.good()) << path;
  // Reads the whole golden file into one string, to be compared with the joined lines.
  const std::string golden((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, golden) << name;
}

TEST_F(ConsoleCommands, GoldenListingsOfAFixedGame)
{
  PlayFirstEvening();
  for (const char* command : {"staff", "vehicle", "instance", "job"})
  {
    const Lines ids = Run(command);
    ASSERT_EQ(ids.size(), 1u) << command;
    // "ids: [1,2*,3]": each id as an argument; of the many jobs, the first five.
    std::string args;
    // Skips the 6-character prefix "ids: [" and the closing "]", leaving the comma-separated ids.
    std::stringstream list(ids[0].substr(6, ids[0].size() - 7));
    std::string id;
    // Only the job listing is limited to five ids. The star that marks an id is cut off before the
    // id is passed on.
    for (int n = 0; std::getline(list, id, ',') && (n < 5 || std::string(command) != "job"); ++n)
      args += " " + id.substr(0, id.find('*'));
    // And a job on a tour, which shows its tour.
    if (std::string(command) == "job")
    {
      const F::Ptr<F::Attr::AttributeTable> jobs = TramixDb::Instance()->Data(TableId::JobsCurrent)->Values();
      for (int row = 0; row < jobs->NumRows(); ++row)
      {
        if (!jobs->IsRowDeleted(row) && jobs->GetInt(Attr::InstanceId, row) >= 0)
        {
          args += " " + std::to_string(jobs->GetInt(Attr::Id, row));
          break;
        }
      }
    }
    // The golden text holds the id line, followed by the listing of every chosen id.
    Lines listing = ids;
    for (const std::string& line : Run(command + args))
      listing.push_back(line);
    ExpectGolden(std::string(command) + ".txt", listing);
  }
}
} // namespace

TEST_F(ConsoleCommands, VehicleBindAndJobAcceptPutTheNewestOfferOnATrucksTour)
{
  // Given a single id, vehicle.bind is a usage error, and job.accept refuses an id that is not a
  // number.
  EXPECT_TRUE(IsUsage(Run("vehicle.bind 1")));
  EXPECT_TRUE(IsUsage(Run("job.accept x")));
  // Without drivers no tour can take the job, and the console reads out the tour's reason.
  const int job = std::stoi(Run("job.add")[0].substr(24));
  // With no driver bound to a truck, no tour takes the new job, and the console gives the tour's
  // refusal text.
  EXPECT_EQ(Run("job.accept"),
            (Lines{"no tour takes job " + std::to_string(job) + ": " + Reason(Game::Refusal::TourRefused)}));
  // Each free employee drives a truck of their own.
  const Lines bound = Run("vehicle.bind");
  ASSERT_FALSE(bound.empty());
  for (const std::string& line : bound)
    EXPECT_NE(line.find(" drives vehicle "), std::string::npos) << line;
  // A second bind finds nobody left without a vehicle and prints nothing.
  EXPECT_TRUE(Run("vehicle.bind").empty()) << "nobody is left without a vehicle";
  // The newest open offer goes onto the first truck's planning slot.
  const Lines accepted = Run("job.accept");
  ASSERT_EQ(accepted.size(), 1u);
  EXPECT_EQ(accepted[0].rfind("job " + std::to_string(job) + " on tour ", 0), 0u) << accepted[0];
  const Game::Job taken(job);
  EXPECT_EQ(taken.State(), Game::JobState::Assigned);
  EXPECT_NE(taken.InstanceId(), -1);
  // A job that is already assigned is no longer open, so a second accept refuses it.
  EXPECT_EQ(Run("job.accept " + std::to_string(job)), (Lines{"no open job " + std::to_string(job)}));
  // A second job joins that tour while it has not started.
  const int second = std::stoi(Run("job.add \"deliverycity=Hamburg\"")[0].substr(24));
  Run("job.accept " + std::to_string(second));
  // The second job joins the same tour because that tour has not started yet.
  EXPECT_EQ(Game::Job(second).InstanceId(), taken.InstanceId());
  // An employee on vacation cannot take a truck, and the console says why.
  Game::Staff(2).SetVacationDate(0, Game::Manager::Instance()->Now().Date());
  EXPECT_EQ(Run("vehicle.bind 1 2"),
            (Lines{"staff 2 cannot drive vehicle 1: " + Reason(Game::Refusal::DriverRefused)}));
}
