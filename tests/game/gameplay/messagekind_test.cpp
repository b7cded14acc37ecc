// The message kinds: every kind writes its subject and content from the shipped German texts with
// every placeholder filled, the options the reports offer, and what the replies do.
#include "game/db/idtext.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/job.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/localization/stringid.h"

#include <string>
#include <vector>

namespace
{
using DataUtil::Params;
using Game::Message;
using Game::MessageKind;

// Tests on a headless game whose helpers send messages and add staff, jobs and tours straight into
// the database.
class MessageKindTest : public TestSupport::HeadlessTest
{
public:
  Game::MessageManager& Inbox() { return *Manager().GetMessageManager(); }

  /// Adds the message; returns its handle.
  Message Send(int kind, const Params& params)
  {
    // The message is not urgent, not unique and has no expiry. Its handle is the id in the last
    // row of the Messages table, so AddMessage must append its row there.
    Inbox().AddMessage(kind, params, false, false, Manager().Now(), F::DateTime::MinValue);
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    return Message(values->GetInt(Attr::Id, values->NumRows() - 1));
  }

  static int AddStaff(const char* first, const char* last, int loyalty = 0)
  {
    // Only the names and loyalty are set; the tests below read nothing else from staff.
    return AddRow(TableId::StaffHired, [&](const TableRow& row) {
      row.SetString(Attr::FirstName, first);
      row.SetString(Attr::Name, last);
      row.SetInt(Attr::Loyalty, loyalty);
    });
  }
  static int AddJob(Game::JobState::Code state)
  {
    // Only the job state is set, which is what the sick notes and the police reports read.
    return AddRow(TableId::JobsCurrent, [&](const TableRow& row) { row.SetInt(Attr::JobState, state); });
  }
  /// A planned tour with the jobs.
  static int AddTour(const F::Array<int>& jobIds)
  {
    // The tour stores its jobs as an encoded id list.
    return AddRow(TableId::Instance, [&](const TableRow& row) { row.SetString(Attr::JobIdList, DataUtil::EncodeIdArray(jobIds)); });
  }
  static F::Array<int> Ids(std::initializer_list<int> ids)
  {
    F::Array<int> array;
    for (int id : ids)
      array.Append(id);
    return array;
  }
  static bool Has(const F::String& text, const char* part)
  {
    return std::string(text.AsCharPtr()).find(part) != std::string::npos;
  }
};

Params Police(float fine, float hours, int condition, int instanceId, int driverId)
{
  // Every violation flag is set and the service cost is fixed at 480. An instanceId of -1 stands
  // for a tour that no longer exists.
  Params p;
  p.Set("registration", "M-TX 123");
  DataUtil::SetBoolParam(p, "busted", true);
  p.Set("datetime", F::DateTime(2013, 5, 6, 14, 30, 0).ToDefaultString());
  p.Set("position", "A 9 bei Ingolstadt");
  DataUtil::SetIntParam(p, "instance_id", instanceId);
  DataUtil::SetIntParam(p, "driver_id", driverId);
  DataUtil::SetIntParam(p, "vehicle_condition", condition);
  DataUtil::SetFloatParam(p, "service_cost", 480.0f);
  DataUtil::SetFloatParam(p, "service_duration", hours);
  DataUtil::SetBoolParam(p, "speeding", true);
  DataUtil::SetBoolParam(p, "driving_time", true);
  DataUtil::SetBoolParam(p, "hazardous", true);
  DataUtil::SetBoolParam(p, "cargo_safety", true);
  DataUtil::SetFloatParam(p, "fine", fine);
  return p;
}
} // namespace

namespace
{
/// A finished job of the first client: 12 t of general cargo, agreed and actual payment.
int AddDoneJob(float payment, float actual)
{
  // Uses the id in the first row of the clients table, so the game must ship at least one client.
  const int clientId = TramixDb::Instance()->Data(TableId::Clients)->Values()->GetInt(Attr::Id, 0);
  return TestSupport::HeadlessTest::AddRow(TableId::JobsDone, [&](const TableRow& row) {
    row.SetInt(Attr::ClientId, clientId);
    row.SetString(Attr::CargoType, "General");
    row.SetString(Attr::Unit, "t");
    row.SetFloat(Attr::Amount, 12.0f);
    row.SetString(Attr::CargoDesc, "Maschinenteile");
    row.SetDateTime(Attr::DeliveryDateUntil, F::DateTime(2013, 5, 8, 18, 0, 0));
    row.SetFloat(Attr::Payment, payment);
    row.SetFloat(Attr::PaymentActual, actual);
  });
}

Params Texts(const char* subject, const char* content, std::initializer_list<std::pair<const char*, const char*>> more)
{
  // The subject and content are string ids resolved from the strings database; the extra pairs
  // fill their placeholders.
  Params p;
  p.Set("subject_id", subject);
  p.Set("content_id", content);
  for (const auto& [key, value] : more)
    p.Set(key, value);
  return p;
}

TEST_F(MessageKindTest, EveryKindFillsEveryPlaceholderOfTheShippedTexts)
{
  const int driver1 = AddStaff("Anna", "Berger");
  const int driver2 = AddStaff("Karl", "Huber");
  const int open = AddJob(Game::JobState::Open);
  const int scheduled = AddJob(Game::JobState::Scheduled);
  const int tour = AddTour(Ids({open, scheduled}));
  const char* const credit = "credit_line";
  Params welcome = Texts("MsgWelcomeSubject", "MsgWelcomeContent", {{"company_name", "Spedition Test"}});
  // The greeting flag is turned off for the welcome message.
  DataUtil::SetBoolParam(welcome, "greeting", false);
  Params plain;
  plain.Set("subject", "Hallo ${who}");
  plain.Set("content", "Gruss an ${who}");
  plain.Set("who", "alle");
  Params notBusted = Police(0.0f, 0.0f, 0, tour, driver1);
  DataUtil::SetBoolParam(notBusted, "busted", false);
  Params major;
  major.Set("datetime", F::DateTime(2013, 5, 6, 9, 15, 0).ToDefaultString());
  major.Set("position", "A 8");
  major.Set("registration", "M-TX 9");
  DataUtil::SetIntParam(major, "instance_id", tour);
  DataUtil::SetFloatParam(major, "service_cost", 2500.0f);
  DataUtil::SetFloatParam(major, "service_duration", 30.0f);
  DataUtil::SetIntParam(major, "cargo_loss", 1);
  major.Set("driver1_name", "Anna Berger");
  DataUtil::SetBoolParam(major, "driver1_injured", true);
  major.Set("driver2_name", "Karl Huber");
  DataUtil::SetBoolParam(major, "driver2_injured", true);
  // The variants are copies of major, each differing in one param so that every branch of the
  // accident texts is reached.
  Params majorOneDriver = major;
  majorOneDriver.Set("driver2_name", "");
  Params majorOneInjured = major;
  DataUtil::SetBoolParam(majorOneInjured, "driver2_injured", false);
  Params totalLoss = major;
  DataUtil::SetBoolParam(totalLoss, "total_loss", true);
  Params disastrous = major;
  DataUtil::SetIntParam(disastrous, "driver1_id", driver1);
  DataUtil::SetBoolParam(disastrous, "driver1_dead", true);
  // This copy is taken before driver2_id is set, so only the first driver's id is in it.
  Params disastrousOne = disastrous;
  DataUtil::SetIntParam(disastrous, "driver2_id", driver2);
  Params sick;
  sick.Set("name", "Anna Berger");
  DataUtil::SetIntParam(sick, "staff_id", driver1);
  sick.Set("sick_from", F::DateTime(2013, 5, 6, 0, 0, 0).ToDefaultString());
  sick.Set("sick_until", F::DateTime(2013, 5, 10, 0, 0, 0).ToDefaultString());
  DataUtil::SetIdArrayParam(sick, "job_id_list", Ids({open, scheduled}));
  Params sickOneJob = sick;
  DataUtil::SetIdArrayParam(sickOneJob, "job_id_list", Ids({open}));
  Params newStaff;
  DataUtil::SetIdArrayParam(newStaff, "staff_id_list", Ids({driver1}));
  Params newStaffMany;
  DataUtil::SetIdArrayParam(newStaffMany, "staff_id_list", Ids({driver1, driver2}));
  // Each job message names its done job, and the payment and actual payment in that row choose
  // nothing here; the subject and content ids are given directly.
  auto job = [](const char* subject, const char* content, int jobId) {
    Params p = Texts(subject, content, {{"payment_date", "10.05.13"}});
    DataUtil::SetIntParam(p, "job_id", jobId);
    return p;
  };
  struct Case
  {
    const char* name;
    int kind;
    Params params;
  } cases[] = {
    {"plain", MessageKind::Plain, plain},
    {"welcome", MessageKind::Localized, welcome},
    {"insurance", MessageKind::Localized,
     Texts("MsgInsuranceSumSubject", "MsgInsuranceSumMain",
           {{"registration", "M-TX 9"}, {"date", "06.05.13"}, {"amount", "1.200,00"}})},
    {"resignation", MessageKind::Localized,
     Texts("MsgResignationSubject", "MsgResignationMain", {{"name", "Anna Berger"}, {"date", "01.07.13"}})},
    {"credit line", MessageKind::Localized, Texts("MsgSubjCreditLine", "MsgCreditLine", {{credit, "20.000,00"}})},
    {"notification 1", MessageKind::Localized,
     Texts("MsgSubjAccountNotification", "MsgAccountNotification1", {{credit, "20.000,00"}})},
    {"notification 2", MessageKind::Localized,
     Texts("MsgSubjAccountNotification", "MsgAccountNotification2", {{credit, "20.000,00"}})},
    {"warning 1", MessageKind::Localized, Texts("MsgSubjAccountWarning", "MsgAccountWarning1", {{credit, "0,00"}})},
    {"warning 2", MessageKind::Localized, Texts("MsgSubjAccountWarning", "MsgAccountWarning2", {{credit, "0,00"}})},
    {"closed", MessageKind::Localized, Texts("MsgSubjAccountClosed", "MsgAccountClosed", {{credit, "0,00"}})},
    {"balanced", MessageKind::Localized, Texts("MsgSubjAccountBalanced", "MsgAccountBalanced", {{credit, "0,00"}})},
    {"police ok", MessageKind::PoliceCheck, notBusted},
    {"police poor", MessageKind::PoliceCheck, Police(250.0f, 36.0f, 2, tour, driver1)},
    {"police defective", MessageKind::PoliceCheck, Police(250.0f, 36.0f, 3, tour, driver1)},
    {"minor accident", MessageKind::AccidentMinor, major},
    {"major accident", MessageKind::AccidentMajor, major},
    {"major, one driver", MessageKind::AccidentMajor, majorOneDriver},
    {"major, one injured", MessageKind::AccidentMajor, majorOneInjured},
    {"total loss", MessageKind::AccidentMajor, totalLoss},
    {"disastrous", MessageKind::AccidentDisastrous, disastrous},
    {"disastrous, one driver", MessageKind::AccidentDisastrous, disastrousOne},
    {"sick, two jobs", MessageKind::Sickness, sick},
    {"sick, one job", MessageKind::Sickness, sickOneJob},
    {"new staff", MessageKind::StaffList, newStaff},
    {"new staff, two", MessageKind::StaffList, newStaffMany},
    {"job success", MessageKind::Job, job("MsgSubjJobSuccess", "MsgJobSuccess", AddDoneJob(1000.0f, 1000.0f))},
    {"job late", MessageKind::Job, job("MsgSubjJobLate", "MsgJobLate", AddDoneJob(1000.0f, 900.0f))},
    {"job failed", MessageKind::Job, job("MsgSubjJobFailed", "MsgJobFailed", AddDoneJob(1000.0f, -800.0f))},
    {"job canceled", MessageKind::Job, job("MsgSubjJobCanceled", "MsgJobCanceled", AddDoneJob(1000.0f, 0.0f))},
    {"job canceled, fine", MessageKind::Job,
     job("MsgSubjJobCanceledFine", "MsgJobCanceledFine", AddDoneJob(1000.0f, -400.0f))},
    {"job expired", MessageKind::Job,
     job("MsgSubjJobCanceledFine", "MsgJobCanceledExpired", AddDoneJob(1000.0f, -800.0f))},
    {"job taken over", MessageKind::Job, job("MsgSubjJobTakenOver", "MsgJobTakenOver", AddDoneJob(1000.0f, -800.0f))},
  };
  for (const Case& c : cases)
  {
    // A "${" left in the text means a placeholder was not filled, and "Msg" means a string id was
    // not resolved.
    const Message message = Send(c.kind, c.params);
    const F::String subject = message.Subject();
    const F::String content = message.Content();
    EXPECT_FALSE(subject.IsEmpty()) << c.name;
    EXPECT_FALSE(content.IsEmpty()) << c.name;
    for (const F::String& text : {subject, content})
    {
      EXPECT_FALSE(Has(text, "${")) << c.name << ": " << text.AsCharPtr();
      EXPECT_FALSE(Has(text, "Msg")) << c.name << " names a text the strings database lacks: " << text.AsCharPtr();
    }
  }
}
} // namespace

namespace
{
TEST_F(MessageKindTest, APoliceFineAndAServiceStopOfferTwoOptions)
{
  const int driver = AddStaff("Anna", "Berger", 4);
  // The tour holds one delivered job and one scheduled job.
  const int tour = AddTour(Ids({AddJob(Game::JobState::Delivered), AddJob(Game::JobState::Scheduled)}));
  struct Case
  {
    const char* name;
    float fine;
    float hours;
    int condition;
    int tourId;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  } cases[] = {
    {"fine and service", 250.0f, 36.0f, 2, tour, {"%CHECK_0%  Das Bußgeld", "%CHECK_1%  Die Aufträge", "%BUTTON%"},
     {"Tage."}},
    {"defective", 250.0f, 36.0f, 3, tour, {"dauert voraussichtlich 2 Tage.", "%CHECK_1%"}, {}},
    {"service only", 0.0f, 36.0f, 2, tour, {"%CHECK_0%  Die Aufträge", "%BUTTON%"}, {"%CHECK_1%", "Bußgeld"}},
    {"fine, tour gone", 250.0f, 36.0f, 0, -1, {"%CHECK_0%  Das Bußgeld", "%BUTTON%"}, {"%CHECK_1%"}},
    {"nothing to do", 0.0f, 0.0f, 0, tour, {"Beanstandungen"}, {"%CHECK_", "%BUTTON%"}},
  };
  for (const Case& c : cases)
  {
    const F::String content = Send(MessageKind::PoliceCheck, Police(c.fine, c.hours, c.condition, c.tourId, driver)).Content();
    for (const char* part : c.present)
      EXPECT_TRUE(Has(content, part)) << c.name << ": " << part;
    for (const char* part : c.absent)
      EXPECT_FALSE(Has(content, part)) << c.name << ": " << part;
  }
}

TEST_F(MessageKindTest, ACheckWithoutFindingsOffersNothing)
{
  // When "busted" is false, a fine, hours and condition 3 still produce no options.
  Params params = Police(250.0f, 36.0f, 3, AddTour(Ids({AddJob(Game::JobState::Open)})), -1);
  DataUtil::SetBoolParam(params, "busted", false);
  const F::String content = Send(MessageKind::PoliceCheck, params).Content();
  EXPECT_TRUE(Has(content, "ohne Beanstandung"));
  EXPECT_FALSE(Has(content, "Bußgeld"));
  EXPECT_FALSE(Has(content, "%CHECK_"));
  EXPECT_FALSE(Has(content, "%BUTTON%"));
}

TEST_F(MessageKindTest, PayingThePoliceFineBooksItAndRaisesTheDriversLoyalty)
{
  const int job = AddJob(Game::JobState::Scheduled);
  const int tour = AddTour(Ids({job}));
  // Each case lists the options chosen, the driver's loyalty afterwards, and how many fines and
  // screen switches must follow.
  struct Case
  {
    std::vector<int> chosen;
    int loyalty;
    size_t fines;
    size_t switches;
  } cases[] = {
    {{0}, 5, 1, 0},
    {{1}, 4, 0, 1},
    {{0, 1}, 5, 1, 1},
    {{}, 4, 0, 0},
  };
  for (const Case& c : cases)
  {
    // A new driver is added in each case, so loyalty always starts at 4.
    const int driver = AddStaff("Anna", "Berger", 4);
    // Fines accumulate across cases, so only the ones added in this case are counted.
    const size_t finesBefore = TransfersOf("AccPoliceFine").size();
    const float account = Company().Account();
    game->Host().screenSwitches.clear();
    const Message message = Send(MessageKind::PoliceCheck, Police(250.0f, 36.0f, 2, tour, driver));
    F::Array<int> chosen;
    for (int n : c.chosen)
      chosen.Append(n);
    Inbox().Reply(message.Id(), chosen);
    // The second reply must change nothing: the fine count, loyalty and switches are all checked
    // after both replies.
    Inbox().Reply(message.Id(), chosen);
    EXPECT_EQ(TramixDb::Instance()->GetTableRow(TableId::StaffHired, driver).GetInt(Attr::Loyalty), c.loyalty);
    const auto fines = TransfersOf("AccPoliceFine");
    ASSERT_EQ(fines.size() - finesBefore, c.fines) << "a second reply books nothing";
    if (c.fines > 0)
    {
      EXPECT_FLOAT_EQ(fines.back().amount, -250.0f);
      EXPECT_FLOAT_EQ(Company().Account(), account - 250.0f);
    }
    ASSERT_EQ(game->Host().screenSwitches.size(), c.switches);
    if (c.switches > 0)
    {
      EXPECT_EQ(game->Host().screenSwitches[0].group, 1);
      EXPECT_EQ(game->Host().screenSwitches[0].subScreen, 1);
      // The switch takes the player to the tour's scheduled job.
      EXPECT_EQ(game->Host().screenSwitches[0].argument, job);
    }
  }
}

TEST_F(MessageKindTest, TheFineOfADriverWhoLeftIsStillPaid)
{
  // No staff row has id 987654, and there is no tour, yet paying still books the fine.
  const Message message = Send(MessageKind::PoliceCheck, Police(250.0f, 0.0f, 0, -1, 987654));
  F::Array<int> chosen;
  chosen.Append(0);
  Inbox().Reply(message.Id(), chosen);
  EXPECT_EQ(TransfersOf("AccPoliceFine").size(), 1u);
}

TEST_F(MessageKindTest, AccidentReportsNameTheRightDriversAndOptions)
{
  const int tour = AddTour(Ids({AddJob(Game::JobState::Open)}));
  Params base;
  DataUtil::SetIntParam(base, "instance_id", tour);
  base.Set("driver1_name", "Anna Berger");
  base.Set("driver2_name", "Karl Huber");
  // The driver ids 1 and 2 are not looked up here; only the name params appear in the expected
  // texts.
  DataUtil::SetIntParam(base, "driver1_id", 1);
  DataUtil::SetIntParam(base, "driver2_id", 2);
  Params totalLoss = base;
  DataUtil::SetBoolParam(totalLoss, "total_loss", true);
  Params secondDead = base;
  DataUtil::SetBoolParam(secondDead, "driver2_dead", true);
  Params secondInjured = base;
  DataUtil::SetBoolParam(secondInjured, "driver2_injured", true);
  struct Case
  {
    const char* name;
    int kind;
    Params params;
    const char* present;
    std::vector<const char*> absent;
  } cases[] = {
    {"total loss", MessageKind::AccidentMajor, totalLoss, "Totalschaden", {"%CHECK_", "%BUTTON%"}},
    {"repairable", MessageKind::AccidentMajor, base, "%CHECK_0%  Die Aufträge", {"verletzt"}},
    {"second injured", MessageKind::AccidentMajor, secondInjured, "Karl Huber wurde verletzt", {}},
    {"second dead", MessageKind::AccidentDisastrous, secondDead,
     "Karl Huber ist bei dem Unfall ums Leben gekommen. Auch Anna Berger", {"%CHECK_", "Guten Tag"}},
  };
  for (const Case& c : cases)
  {
    const F::String content = Send(c.kind, c.params).Content();
    EXPECT_TRUE(Has(content, c.present)) << c.name << ": " << content.AsCharPtr();
    for (const char* part : c.absent)
      EXPECT_FALSE(Has(content, part)) << c.name << ": " << part;
  }
}

TEST_F(MessageKindTest, ASickNoteConsidersTheFirstTwoOpenJobs)
{
  const int delivered = AddJob(Game::JobState::Delivered);
  const int scheduled = AddJob(Game::JobState::Scheduled);
  const int open = AddJob(Game::JobState::Open);
  struct Case
  {
    const char* name;
    std::vector<int> jobs;
    const char* present;
    int switchedTo;
  } cases[] = {
    {"third ignored", {delivered, scheduled, open}, "ein eingeplanter Auftrag", scheduled},
    {"two open", {open, scheduled, delivered}, "2 eingeplante Aufträge", open},
    {"none open", {delivered}, "krankgemeldet", -1},
  };
  for (const Case& c : cases)
  {
    Params params;
    params.Set("name", "Anna Berger");
    F::Array<int> ids;
    for (int id : c.jobs)
      ids.Append(id);
    DataUtil::SetIdArrayParam(params, "job_id_list", ids);
    const Message message = Send(MessageKind::Sickness, params);
    const F::String content = message.Content();
    EXPECT_TRUE(Has(content, c.present)) << c.name;
    EXPECT_EQ(Has(content, "%BUTTON%"), c.switchedTo >= 0) << c.name;
    game->Host().screenSwitches.clear();
    F::Array<int> chosen;
    chosen.Append(0);
    Inbox().Reply(message.Id(), chosen);
    ASSERT_EQ(game->Host().screenSwitches.size(), c.switchedTo >= 0 ? 1u : 0u) << c.name;
    if (c.switchedTo >= 0)
    {
      EXPECT_EQ(game->Host().screenSwitches[0].argument, c.switchedTo) << c.name;
    }
  }
}

TEST_F(MessageKindTest, ANewStaffMessageWhoseStaffAllLeftIsEmptyAndPurged)
{
  const int staff = AddStaff("Anna", "Berger");
  Params params;
  DataUtil::SetIdArrayParam(params, "staff_id_list", Ids({staff}));
  // RemoveExpired keeps a staff list while any of its staff is still hired.
  const int id = Send(MessageKind::StaffList, params).Id();
  Inbox().RemoveExpired();
  ASSERT_TRUE(Message::Find(id).IsValid()) << "kept while the employee is there";
  {
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::StaffHired);
    // The row is deleted and committed, and then the table is queried again, so that the message
    // no longer finds the employee.
    data->Values()->DeleteRow(TramixDb::Instance()->GetTableRow(TableId::StaffHired, staff).RowIndex());
    data->CommitChanges();
  }
  TramixDb::Instance()->Requery(TableId::StaffHired);
  EXPECT_EQ(Message(id).Content(), F::String());
  // A message with no staff ids at all is purged together with the one whose staff are gone.
  const int empty = Send(MessageKind::StaffList, Params()).Id();
  Inbox().RemoveExpired();
  EXPECT_FALSE(Message::Find(id).IsValid());
  EXPECT_FALSE(Message::Find(empty).IsValid()) << "a list without ids is removed, not fatal to the purge";
}

TEST_F(MessageKindTest, ACompanyNameWithSeparatorsKeepsItsWelcomeMessage)
{
  // The name contains characters such as ";" and "=", and it must come back whole from the params
  // and appear in both texts.
  const F::String name = F::String::FromUtf8("Müller; Söhne = 100% Fracht");
  Params params;
  params.Set("subject_id", "MsgWelcomeSubject");
  params.Set("content_id", "MsgWelcomeContent");
  DataUtil::SetBoolParam(params, "greeting", false);
  params.Set("company_name", name);
  const Message message = Send(MessageKind::Localized, params);
  EXPECT_EQ(message.Values().ValueOrDefault("company_name", F::String()), name);
  EXPECT_EQ(message.Subject(), F::String::FromUtf8("Willkommen bei Müller; Söhne = 100% Fracht!"));
  EXPECT_TRUE(Has(message.Content(), "Müller; Söhne = 100% Fracht ist startklar"));
}

TEST_F(MessageKindTest, ALetterGreetsThePlayerByNameAndAJobDoneNamesItsCargoPlainly)
{
  const F::String player = Manager().GetCompany().Row().GetString(Attr::PlayerName);
  ASSERT_FALSE(player.IsEmpty());
  Params params;
  params.Set("subject_id", "MsgSubjJobSuccess");
  params.Set("content_id", "MsgJobSuccess");
  DataUtil::SetIntParam(params, "job_id", AddDoneJob(1000.0f, 1000.0f));
  const std::string content = Send(MessageKind::Job, params).Content().AsCharPtr();
  // The letter opens with the player's name taken from the company row.
  const std::string greeting = "Guten Tag, " + std::string(player.AsCharPtr()) + ",\n\n";
  EXPECT_EQ(content.substr(0, greeting.size()), greeting);
  // The amount and unit are joined by a no-break space, and the cargo is named without quotation
  // marks.
  EXPECT_NE(content.find("hat Ihre Lieferung pünktlich erhalten: 12\u00a0t Maschinenteile. "), std::string::npos) << content;
  EXPECT_EQ(content.find("„"), std::string::npos) << "the cargo is named, not quoted";
}

TEST_F(MessageKindTest, AJobMessageForAJobThatIsGoneLeavesItsPlaceholders)
{
  Params params;
  params.Set("subject_id", "MsgSubjJobSuccess");
  params.Set("content_id", "MsgJobSuccess");
  DataUtil::SetIntParam(params, "job_id", 987654);
  const Message message = Send(MessageKind::Job, params);
  // Without a job row, the client placeholder in the subject is left unreplaced.
  EXPECT_EQ(message.Subject(), F::String::FromUtf8("Auftrag erledigt: ${client}"));
}
} // namespace

namespace
{
TEST_F(MessageKindTest, ASickNoteNamesTheLastSickDayAndReadsWithoutDates)
{
  Params dated;
  dated.Set("name", "Anna Berger");
  dated.Set("sick_from", F::DateTime(2013, 5, 6, 0, 0, 0).ToDefaultString());
  // A sick_until of 2013-05-01 makes 30.04.13 the last sick day named. The earlier sick_from does
  // not change that.
  dated.Set("sick_until", F::DateTime(2013, 5, 1, 0, 0, 0).ToDefaultString());
  EXPECT_TRUE(Has(Send(MessageKind::Sickness, dated).Content(), "bis einschließlich 30.04.13"));
  Params undated;
  undated.Set("name", "Anna Berger");
  // Without dates, the note still reads as a plain sick report.
  EXPECT_TRUE(Has(Send(MessageKind::Sickness, undated).Content(), "Anna Berger hat sich krankgemeldet"));
}
} // namespace

namespace
{
TEST_F(MessageKindTest, EveryRewardWritesItsOwnFilledMessage)
{
  const F::Ptr<F::Attr::AttributeTable> rewards = TramixDb::Instance()->Data(TableId::Rewards)->Values();
  ASSERT_GT(rewards->NumRows(), 0);
  for (int row = 0; row < rewards->NumRows(); ++row)
  {
    Params params;
    DataUtil::SetIntParam(params, "id", rewards->GetInt(Attr::Id, row));
    const Message message = Send(MessageKind::Reward, params);
    // The subject is taken straight from the reward's row.
    EXPECT_EQ(message.Subject(), rewards->GetString(Attr::Subject, row));
    EXPECT_FALSE(message.Content().IsEmpty()) << row;
    EXPECT_FALSE(Has(message.Content(), "${")) << message.Content().AsCharPtr();
  }
  Params gone;
  DataUtil::SetIntParam(gone, "id", 987654);
  // No reward has id 987654, so both the subject and the content come out empty.
  const Message message = Send(MessageKind::Reward, gone);
  EXPECT_EQ(message.Subject(), F::String());
  EXPECT_EQ(message.Content(), F::String());
}
} // namespace

namespace
{
TEST_F(MessageKindTest, APlaceholderWithoutReplacementStaysAsItIs)
{
  Params params;
  params.Set("subject", "${who} an ${nobody}");
  params.Set("content", "Text");
  params.Set("who", "Gruss");
  DataUtil::SetBoolParam(params, "greeting", false);
  const Message message = Send(MessageKind::Plain, params);
  // A placeholder with no param of its name is left as written, while the others are filled.
  EXPECT_EQ(message.Subject(), F::String("Gruss an ${nobody}"));
  EXPECT_EQ(message.Content(), F::String("Text"));
}
} // namespace
