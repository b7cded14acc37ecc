// The game's data mappings on rows of a real headless game, in the headless GUI whose default
// font sizes the inline icons.
#include "game/gui/tramixmappings.h"

#include "framework/attr/attributetable.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/message.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/staffqualificationcomparator.h"
#include "game/gui/uiutil.h"
#include "headless/headlessgame.h"
#include "headless/headlessplayer.h"
#include "support/guienvironment.h"

#include <CEGUI/CEGUI.h>
#include <functional>
#include <memory>
#include <string>

namespace
{
using F::Ptr;
using Mapping = Ptr<F::Db::DataMapping>;

std::string Utf8(const F::String& text) { return text.AsCharPtr(); }
std::string Icon(const char* name) { return Utf8(UiUtil::IconMarkup(name, 0)); }

/// The text as the GUI library's parser lays it out; throws where a tag names a missing font or
/// window.
std::string Rendered(const F::String& text)
{
  // The parser turns the GUI library's markup tags into a rendered string; the two null arguments
  // pass no initial font and no colours.
  CEGUI::BasicRenderedStringParser parser;
  // The layout queries below need a window, so a throwaway one is made here and destroyed on both
  // the normal and the throwing path.
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow");
  const CEGUI::RenderedString rendered = parser.parse(CEGUI::String(text.AsCharPtr()), nullptr, nullptr);
  std::string shown;
  // The try only ensures the window is destroyed. Any exception from the queries is rethrown, so
  // callers' EXPECT_NO_THROW and EXPECT_ANY_THROW still see it.
  try
  {
    // The horizontal extent covers every line, and getPixelSize is asked once per line, so a tag
    // on any line of a multi-line text is reached.
    rendered.getHorizontalExtent(window);
    for (size_t line = 0; line < rendered.getLineCount(); ++line)
      rendered.getPixelSize(window, line);
  }
  catch (...)
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    throw;
  }
  CEGUI::WindowManager::getSingleton().destroyWindow(window);
  return shown;
}

// Each test starts its own headless game and reads that game's live tables through the database
// singleton. Writes made through TableRow go straight into the values the mappings read, so a
// mapping built once sees each change on its next GetString or GetInt.
class Mappings : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // An empty BuiltData means there is no data to start a game from, so the test is skipped
    // rather than failed.
    if (Headless::BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
    game = std::make_unique<Headless::HeadlessGame>();
    // Both names contain text that the GUI library would read as tags; the name tests below expect
    // every mapping that shows them to escape the brackets.
    ASSERT_TRUE(game->NewGame("Spedition [font='x'] [window='y']", "Jan [b]"));
  }

  // This is only usable after SetUp, because the singleton holds the tables of the game that
  // NewGame opened.
  static Ptr<F::Db::Dataset> Data(TableId table) { return TramixDb::Instance()->Data(table); }
  /// The row index of the first live row of the table.
  static int FirstRow(TableId table)
  {
    const Ptr<F::Attr::AttributeTable> values = Data(table)->Values();
    // Deleted rows keep their index in the table, so the scan skips them instead of counting rows.
    // It returns -1 when the table is empty or every row is deleted, which is why callers needing
    // a row assert on the result.
    for (int row = 0; row < values->NumRows(); ++row)
    {
      if (!values->IsRowDeleted(row))
        return row;
    }
    return -1;
  }
  // The TableRow writes into the same values that Data(table) hands to the mappings, not into a
  // copy of the row.
  static TableRow Row(TableId table, int row) { return TableRow(Data(table)->Values(), row); }
  // This gives the localized text of a string id as UTF-8, which the expectations compare byte for
  // byte.
  static std::string Text(const StringId& id) { return Utf8(StringId::Text(&id)); }

  std::unique_ptr<Headless::HeadlessGame> game;
};

TEST_F(Mappings, CargoTextsWithUnitsAndIcons)
{
  const int row = FirstRow(TableId::JobsCurrent);
  ASSERT_GE(row, 0);
  // One existing job row is reused for every case. Each case writes all six cargo fields and the
  // description, so no value from the previous case carries over.
  const TableRow job = Row(TableId::JobsCurrent, row);
  const Ptr<F::Db::Dataset> jobs = Data(TableId::JobsCurrent);
  // Three mappings over one dataset: the text with amount, unit and description; the icons for the
  // hazardous and perishable flags; and the words for those flags.
  const Mapping desc(new F::CargoDescMapping(jobs));
  const Mapping icons(new F::CargoIconMapping(jobs));
  const Mapping words(new F::CargoIconMappingEx(jobs));
  struct Case
  {
    const char* type;
    const char* unit;
    float amount;
    bool hazardous;
    bool perishable;
    std::string desc;
    std::string icons;
    std::string words;
  };
  // The words mapping shows h for a hazardous cargo and p for a perishable one; with both flags
  // set it joins them with " / ", as in the container case.
  const std::string h = Text(CargoHazardous);
  const std::string p = Text(CargoPerishable);
  // The cases show the formatting rules. 2.5 shows with a decimal comma and 16.0 shows without
  // decimals. A "40'" unit puts a count before the container name, and "bulk" shows only the
  // description. The icon text ends in one space even when no icon is set.
  const Case cases[] = {
    {"General", "t", 2.5f, false, false, "2,5\xC2\xA0t Kisten", " ", ""},
    {"General", "t", 16.0f, true, false, "16\xC2\xA0t Kisten", Icon("icon_hazardous") + " ", h},
    {"Liquids", "l", 20.0f, false, true, "20\xC2\xA0l Kisten", Icon("icon_perishable") + " ", p},
    {"Container", "40'", 2.0f, true, true, "2\xC3\x97\xC2\xA0" "40'-Cont. Kisten",
     Icon("icon_hazardous") + Icon("icon_perishable") + " ", h + " / " + p},
    {"Heavy", "bulk", 1.0f, false, false, "Kisten", " ", ""},
  };
  for (const Case& c : cases)
  {
    job.SetString(Attr::CargoType, c.type);
    job.SetString(Attr::Unit, c.unit);
    job.SetFloat(Attr::Amount, c.amount);
    job.SetBool(Attr::Hazardous, c.hazardous);
    job.SetBool(Attr::Perishable, c.perishable);
    job.SetString(Attr::CargoDesc, "Kisten");
    // The cargo type is streamed on failure to tell which case broke.
    EXPECT_EQ(Utf8(desc->GetString(row)), c.desc) << c.type;
    EXPECT_EQ(Utf8(icons->GetString(row)), c.icons) << c.type;
    EXPECT_EQ(Utf8(words->GetString(row)), c.words) << c.type;
  }
  // A description typed into the savegame shows as typed.
  job.SetString(Attr::CargoDesc, "[font='x'] Kisten");
  // The backslash before the opening bracket makes the GUI library show the tag as typed instead
  // of acting on it.
  EXPECT_EQ(Utf8(desc->GetString(row)), "\\[font='x'] Kisten");
  EXPECT_NO_THROW(Rendered(desc->GetString(row)));
}

TEST_F(Mappings, JobStatesAsIconAndSentenceAndPickup)
{
  game->RunAtFactor(Game::Manager::MaxSpeedFactor);
  // The game advances to a time on its current date, so the headless player's evening below starts
  // from there.
  game->AdvanceTo(game->Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
  Headless::HeadlessPlayer player(*game);
  // After the evening, the checks at the end of the test require both jobs on a tour and open jobs
  // to be present.
  player.PlayEvening();
  Ptr<F::Db::Dataset> jobs = Data(TableId::JobsCurrent);
  const Mapping icon(new F::JobStatusIconMapping(jobs));
  const Mapping sentence(new F::JobStatusIconMappingEx(jobs));
  const Mapping pickup(new F::JobPickupMapping(jobs));
  int seenOpen = 0;
  int seenTour = 0;
  for (int row = 0; row < jobs->Values()->NumRows(); ++row)
  {
    if (jobs->Values()->IsRowDeleted(row))
      continue;
    const Game::Job job(jobs, row);
    // A negative instance id marks a job on no tour. Such a job shows no icon and the
    // not-scheduled sentence, and its pickup column shows the pickup city.
    if (job.InstanceId() < 0)
    {
      ++seenOpen;
      EXPECT_EQ(Utf8(icon->GetString(row)), "");
      EXPECT_EQ(Utf8(sentence->GetString(row)), Text(JobNotScheduled));
      EXPECT_EQ(pickup->GetString(row), job.PickupCityName());
      continue;
    }
    ++seenTour;
    const Game::Instance tour(job.InstanceId());
    EXPECT_EQ(Utf8(icon->GetString(row)), Icon("icon_scheduled2"));
    // The sentence names the tour's first and last date, both formatted by Loca::FormatDate with 0
    // as first argument.
    const std::string expected = Text(JobScheduled) + " vom " + Utf8(Loca::FormatDate(0, tour.DateFrom())) + " bis " +
                                 Utf8(Loca::FormatDate(0, tour.DateUntil()));
    EXPECT_EQ(Utf8(sentence->GetString(row)), expected);
    // In the transfer state the pickup column shows the transfer text instead of a city. The state
    // is set back to Assigned right after the check.
    job.Row().SetInt(Attr::JobState, Game::JobState::AssignedTransfer);
    EXPECT_EQ(Utf8(pickup->GetString(row)), Text(CargoTransfer));
    job.Row().SetInt(Attr::JobState, Game::JobState::Assigned);
  }
  EXPECT_GT(seenOpen, 0);
  EXPECT_GT(seenTour, 0);
}

TEST_F(Mappings, FinesOfAJob)
{
  const int row = FirstRow(TableId::JobsCurrent);
  const Mapping fines(new F::JobFineMapping(Data(TableId::JobsCurrent)));
  // With a payment of 1000 each line is its percentage of it, for example 10% gives 100 and 80%
  // gives 800. The cancellation fees come first, then the penalties, each block under its own
  // heading.
  Row(TableId::JobsCurrent, row).SetFloat(Attr::Payment, 1000.0f);
  // Every line, the last one included, ends in a newline.
  const std::string text = Utf8(fines->GetString(row));
  const std::string expected = "Stornogebühren:\n"
                               "100,--\xC2\xA0\xE2\x82\xAC (10%, bis 6 Tage vor dem Liefertermin)\n"
                               "400,--\xC2\xA0\xE2\x82\xAC (40%, bis 4 Tage vor dem Liefertermin)\n"
                               "800,--\xC2\xA0\xE2\x82\xAC (80%, bis 2 Tage vor dem Liefertermin)\n"
                               "Vertragsstrafen:\n"
                               "100,--\xC2\xA0\xE2\x82\xAC (10%, Verspätete Lieferung)\n"
                               "800,--\xC2\xA0\xE2\x82\xAC (80%, Stark verspätete Lieferung)\n";
  EXPECT_EQ(text, expected);
}

TEST_F(Mappings, APersonsNameAgeLoyaltyAndQualification)
{
  const int row = FirstRow(TableId::StaffHired);
  ASSERT_GE(row, 0);
  const Ptr<F::Db::Dataset> staff = Data(TableId::StaffHired);
  const TableRow member = Row(TableId::StaffHired, row);
  member.SetString(Attr::Name, "Meier");
  member.SetString(Attr::FirstName, "Jan [font='x']");
  // The mapping shows "surname, first name" and escapes the bracket of the first name.
  EXPECT_EQ(Utf8(Mapping(new F::FullNameMapping(staff))->GetString(row)), "Meier, Jan \\[font='x']");
  EXPECT_NO_THROW(Rendered(Mapping(new F::FullNameMapping(staff))->GetString(row)));
  const F::DateTime now = game->Manager().Now();
  // 40 years and one month before now, so the age rounds down to 40 full years whatever the
  // current day is.
  member.SetDateTime(Attr::BirthDate, now.AddMonths(-40 * 12 - 1));
  EXPECT_EQ(Mapping(new F::AgeMapping(staff))->GetInt(row), 40);
  // A birth date typed to a child does not stop the game.
  member.SetDateTime(Attr::BirthDate, now);
  // A birth date equal to now gives an age of 0.
  EXPECT_EQ(Mapping(new F::AgeMapping(staff))->GetInt(row), 0);
  // The 40-year birth date is restored before the loyalty and qualification checks.
  member.SetDateTime(Attr::BirthDate, now.AddMonths(-40 * 12 - 1));
  member.SetInt(Attr::Loyalty, 12);
  EXPECT_EQ(Mapping(new F::LoyaltyMapping(staff))->GetInt(row), 12);

  const Mapping qualification(new F::DriverQualificationMappingEx(staff));
  struct Case
  {
    bool professional;
    bool safety;
    bool cargoSafety;
    std::string text;
  };
  // The mapping shows each set qualification on its own line, separated by ",\n". With nothing set
  // it shows the no-qualification text.
  const Case cases[] = {
    {false, false, false, Text(NoQualification)},
    {true, true, true, Text(ProfessionalDriver) + ",\n" + Text(TrainingSafety) + ",\n" + Text(TrainingCargoSafety)},
    {false, false, true, Text(TrainingCargoSafety)},
  };
  for (const Case& c : cases)
  {
    // Hazardous, efficient-driving and damage-prevention training are forced off in every case, so
    // only the case's three flags decide the text.
    member.SetBool(Attr::Professional, c.professional);
    member.SetBool(Attr::TrainingHazardous, false);
    member.SetBool(Attr::TrainingSafety, c.safety);
    member.SetBool(Attr::TrainingEfficient, false);
    member.SetBool(Attr::TrainingDamagePrevention, false);
    member.SetBool(Attr::TrainingCargoSafety, c.cargoSafety);
    EXPECT_EQ(Utf8(qualification->GetString(row)), c.text);
  }
  const Mapping experience(new F::DriverQualificationMapping(staff));
  // With hazardous training set, the plain qualification mapping ends its text with the hazardous
  // icon.
  member.SetBool(Attr::TrainingHazardous, true);
  const std::string shown = Utf8(experience->GetString(row));
  // The icon stands one space apart from the word before it.
  const std::string icon = " " + Icon("icon_hazardous");
  // This asserts first, so the substr below never starts past the end of the text.
  ASSERT_GT(shown.size(), icon.size());
  EXPECT_EQ(shown.substr(shown.size() - icon.size()), icon);
}

TEST_F(Mappings, StaffOrderByExperienceBracket)
{
  Ptr<F::Db::Dataset> staff = Data(TableId::StaffHired);
  const Ptr<F::Attr::AttributeTable> values = staff->Values();
  std::vector<int> rows;
  for (int row = 0; row < values->NumRows(); ++row)
    if (!values->IsRowDeleted(row))
      rows.push_back(row);
  // At least two live rows are needed, so that pairs of different people are compared and not only
  // each row with itself.
  ASSERT_GE(rows.size(), 2u);
  const F::StaffQualificationComparator comparator(staff);
  // Every ordered pair, a row with itself included, must be ordered by experience bracket alone.
  // People in the same bracket compare equal, and the sign follows the brackets.
  for (int a : rows)
    for (int b : rows)
    {
      const int ya = Game::ExperienceBracketOfYears(Game::Staff(staff, a).YearsOfExperience());
      const int yb = Game::ExperienceBracketOfYears(Game::Staff(staff, b).YearsOfExperience());
      const int order = comparator.Compare(a, b);
      EXPECT_EQ(order < 0, ya < yb);
      EXPECT_EQ(order == 0, ya == yb);
    }
}

TEST_F(Mappings, ACombinationsModelConditionAndPayload)
{
  const Ptr<F::Db::Dataset> fleet = Data(TableId::VehiclesFleet);
  const Ptr<F::Attr::AttributeTable> values = fleet->Values();
  const Mapping desc(new F::VehicleDescMapping(fleet));
  const Mapping condition(new F::VehicleConditionMapping(fleet));
  const Mapping trailerName(new F::ConnectedVehicleMapping(fleet, Attr::Name, false));
  const Mapping truckName(new F::ConnectedVehicleMapping(fleet, Attr::Name, true));
  const Mapping payload(new F::PayloadMapping(fleet));
  const Mapping freePayload(new F::VehicleFreePayloadMapping(fleet));
  const Mapping mark(new F::CouplingMarkMapping(fleet));
  int trucks = 0;
  int vans = 0;
  int others = 0;
  // The loop walks the new game's own fleet. The counters at the end require trucks, vans and
  // vehicles other than vans to be among it.
  for (int row = 0; row < values->NumRows(); ++row)
  {
    if (values->IsRowDeleted(row))
      continue;
    const Game::Vehicle vehicle(DatasetRow(fleet, row));
    const int partner = vehicle.ConnectionId();
    if (vehicle.IsTruck())
    {
      ++trucks;
      std::string expected = Utf8(vehicle.TypeName());
      // A coupled truck shows its own type name, then " + " and the partner's type name.
      if (partner >= 0)
        expected += " + " + Utf8(Game::Vehicle(partner).TypeName());
      EXPECT_EQ(Utf8(desc->GetString(row)), expected);
      // With its last argument true, the connected-vehicle mapping shows a truck's own type name.
      EXPECT_EQ(truckName->GetString(row), vehicle.TypeName());
      // A Heavy truck shows "-" as payload; every other truck shows some payload text.
      if (vehicle.Type() == Game::VehicleType::Heavy)
      {
        EXPECT_EQ(Utf8(payload->GetString(row)), "-");
      }
      else
      {
        EXPECT_FALSE(payload->GetString(row).IsEmpty());
      }
    }
    else
    {
      // A trailer has neither a model text of its own here nor a tour.
      EXPECT_EQ(Utf8(desc->GetString(row)), "");
      EXPECT_EQ(Utf8(freePayload->GetString(row)), "");
    }
    // An uncoupled Medium truck shows the no-trailer text in the trailer column.
    if (partner < 0 && vehicle.Type() == Game::VehicleType::Medium)
    {
      EXPECT_EQ(Utf8(trailerName->GetString(row)), Text(NoTrailer));
    }
    if (vehicle.Type() == Game::VehicleType::Light)
    {
      ++vans;
      EXPECT_EQ(Utf8(trailerName->GetString(row)), "") << "a van takes no trailer: nothing to name";
    }
    // "+" stands where a partner is or could be coupled.
    EXPECT_EQ(Utf8(mark->GetString(row)), vehicle.Type() == Game::VehicleType::Light ? "" : "+");
    others += vehicle.Type() == Game::VehicleType::Light ? 0 : 1;
    const TableRow own(values, row);
    // Mileage 0 shows the new-vehicle text before the condition is looked at. Once mileage is
    // above 0, condition 4 shows the irreparable text.
    own.SetFloat(Attr::Mileage, 0.0f);
    EXPECT_EQ(Utf8(condition->GetString(row)), Text(NewVehicle));
    own.SetFloat(Attr::Mileage, 0.5f);
    own.SetInt(Attr::Condition, 4);
    EXPECT_EQ(Utf8(condition->GetString(row)), Text(ConditionIrreparable));
  }
  EXPECT_GT(trucks, 0);
  EXPECT_GT(vans, 0);
  EXPECT_GT(others, 0);
}

TEST_F(Mappings, ThePayloadStillFreeOnATour)
{
  Ptr<F::Db::Dataset> instances = Data(TableId::Instance);
  const Mapping free(new F::InstancePayloadMapping(instances, Data(TableId::VehiclesFleet)));
  const Mapping models(new F::InstanceVehicleDescMapping(instances, Data(TableId::VehiclesFleet)));
  int seen = 0;
  for (int row = 0; row < instances->Values()->NumRows(); ++row)
  {
    if (instances->Values()->IsRowDeleted(row))
      continue;
    const Game::Instance tour(instances, row);
    const Game::Vehicle vehicle(tour.VehicleId());
    const Game::Cargo cargo = vehicle.Cargo();
    // A tour without jobs has the whole payload of its vehicle free.
    if (tour.NumJobs() != 0 || tour.ConnectionId() != -1 || !cargo.IsValid() || vehicle.CanCarryPerishable())
      continue;
    ++seen;
    EXPECT_EQ(free->GetString(row), cargo.FormatAmount(vehicle.Payload(false)));
    EXPECT_EQ(models->GetString(row), vehicle.TypeName());
  }
  // The new game must have at least one tour of that kind.
  EXPECT_GT(seen, 0);
}

TEST_F(Mappings, MessageSubjectsBoldWhileUnreadAndTheUrgentIcon)
{
  // The first days bring messages; after three days the table is expected to hold at least one.
  game->AdvanceDays(3);
  const Ptr<F::Db::Dataset> messages = Data(TableId::Messages);
  const Mapping subject(new F::MessageSubjectMapping(messages));
  const Mapping icon(new F::MessageIconMapping(messages));
  const Mapping date(new F::MessageDateMapping(messages));
  const int row = FirstRow(TableId::Messages);
  ASSERT_GE(row, 0) << "the first days bring no message";
  const TableRow message = Row(TableId::Messages, row);
  const Game::Message handle(message.GetInt(Attr::Id));
  const std::string bold = "[font='DefaultLargeBold']";
  const std::string plain = "[font='DefaultLarge']";
  struct Case
  {
    bool read;
    bool urgent;
    std::string font;
    bool icon;
  };
  // All four combinations of read and urgent are covered. An unread message gets the bold font
  // tag, a read one the plain tag. Only an unread urgent message shows the icon, so a read urgent
  // message shows none.
  const Case cases[] = {{false, false, bold, false}, {false, true, bold, true}, {true, true, plain, false}, {true, false, plain, false}};
  for (const Case& c : cases)
  {
    message.SetBool(Attr::Read, c.read);
    message.SetBool(Attr::Urgent, c.urgent);
    const std::string text = Utf8(subject->GetString(row));
    EXPECT_EQ(text.substr(0, c.font.size()), c.font);
    // Everything after the font tag is the subject escaped by UiUtil::EscapeMarkup, so tags in a
    // subject are shown, not acted on.
    EXPECT_EQ(text.substr(c.font.size()), Utf8(UiUtil::EscapeMarkup(handle.Subject())));
    EXPECT_EQ(icon->GetString(row).IsEmpty(), !c.icon);
    if (c.icon)
    {
      EXPECT_NE(Utf8(icon->GetString(row)).find("buttons/icon_urgent"), std::string::npos);
    }
  }
  // The messages list writes dates as every other list does: two digits for the year.
  message.SetDateTime(Attr::Date, F::DateTime(2026, 12, 7, 9, 30, 0));
  // The date comes after the plain font tag as day, month and two-digit year.
  EXPECT_EQ(Utf8(date->GetString(row)), plain + "07.12.26");
}

TEST_F(Mappings, TransferSentencesWithTheirParametersFilled)
{
  game->RunAtFactor(Game::Manager::MaxSpeedFactor);
  // Forty days at full speed are expected to give more than three cash transfers to check.
  game->AdvanceDays(40);
  const Ptr<F::Db::Dataset> transfers = Data(TableId::CashTransfers);
  const Mapping sentence(new F::TransferDescMapping(transfers));
  int seen = 0;
  for (int row = 0; row < transfers->Values()->NumRows(); ++row)
  {
    if (transfers->Values()->IsRowDeleted(row))
      continue;
    ++seen;
    const std::string text = Utf8(sentence->GetString(row));
    EXPECT_FALSE(text.empty()) << Utf8(transfers->Values()->GetString(Attr::StringId, row));
    // Any "${" left in the text would be a parameter that was not filled.
    EXPECT_EQ(text.find("${"), std::string::npos) << text;
    EXPECT_NO_THROW(Rendered(sentence->GetString(row))) << text;
  }
  EXPECT_GT(seen, 3);
}

TEST_F(Mappings, TypedNamesShowAsTypedInEveryMappingThatShowsThem)
{
  // The company and the player were named "Spedition [font='x'] [window='y']" and "Jan [b]".
  const Ptr<F::Db::Dataset> transfers = Data(TableId::CashTransfers);
  // This takes the client of the first row of Clients, so that table must hold at least one row.
  const int client = TramixDb::Instance()->Data(TableId::Clients)->Values()->GetInt(Attr::Id, 0);
  const Ptr<F::Attr::AttributeTable> values = transfers->Values();
  // A transfer row is added for this test and deleted at its end.
  const int row = values->AddRow();
  const TableRow transfer(values, row);
  const Mapping sentence(new F::TransferDescMapping(transfers));
  struct Case
  {
    const char* stringId;
    std::string shown;
  };
  // In each case the name comes from the game or the client table, never from the "[font='z']"
  // text stored under the client key in the value list.
  const Case cases[] = {
    {"MsgWelcomeSubject", "Willkommen bei Spedition \\[font='x'] \\[window='y']!"},
    {"MsgGreeting", "Guten Tag, Jan \\[b],\n\n"},
    {"AccJobPayment", "Zahlung von " + Utf8(TramixDb::Instance()->FindTableRow(TableId::Clients, client).GetString(Attr::Name))},
  };
  for (const Case& c : cases)
  {
    transfer.SetString(Attr::StringId, c.stringId);
    // A parameter of the row under a filled key is replaced by the current name.
    transfer.SetString(Attr::ValueList, F::String::FromFormat("client_id=%d;client=[font='z'];", client));
    const F::String text = sentence->GetString(row);
    EXPECT_EQ(Utf8(text), c.shown);
    EXPECT_NO_THROW(Rendered(text)) << Utf8(text);
  }
  // The welcome message's subject names the company too.
  const Ptr<F::Db::Dataset> messages = Data(TableId::Messages);
  const Mapping subject(new F::MessageSubjectMapping(messages));
  int welcomes = 0;
  for (int m = 0; m < messages->Values()->NumRows(); ++m)
  {
    const std::string text = Utf8(subject->GetString(m));
    if (text.find("Spedition") == std::string::npos)
      continue;
    ++welcomes;
    EXPECT_NE(text.find("Spedition \\[font='x'] \\[window='y']"), std::string::npos) << text;
    EXPECT_NO_THROW(Rendered(subject->GetString(m))) << text;
  }
  // Exactly one subject is expected to name the company.
  EXPECT_EQ(welcomes, 1);
  // The unescaped name is what the GUI library would refuse.
  EXPECT_ANY_THROW(Rendered("Spedition [font='x'] GmbH"));
  EXPECT_ANY_THROW(Rendered("Spedition [window='y']"));
  // A client gone from the table leaves the name empty rather than stopping the game.
  transfer.SetString(Attr::StringId, "AccJobPayment");
  // An id missing from the client table leaves the name empty and the rest of the sentence intact.
  transfer.SetString(Attr::ValueList, "client_id=999999;");
  EXPECT_EQ(Utf8(sentence->GetString(row)), "Zahlung von ");
  transfer.SetString(Attr::StringId, "NoSuchText");
  // An unknown string id gives an empty sentence.
  EXPECT_EQ(Utf8(sentence->GetString(row)), "");
  values->DeleteRow(row);
}
} // namespace
