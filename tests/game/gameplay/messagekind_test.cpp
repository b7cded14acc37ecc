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

class MessageKindTest : public TestSupport::HeadlessTest
{
public:
  Game::MessageManager& Inbox() { return *Manager().GetMessageManager(); }

  /// Adds the message; returns its handle.
  Message Send(int kind, const Params& params)
  {
    Inbox().AddMessage(kind, params, false, false, Manager().Now(), F::DateTime::MinValue);
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    return Message(values->GetInt(Attr::Id, values->NumRows() - 1));
  }

  static int AddStaff(const char* first, const char* last, int loyalty = 0)
  {
    return AddRow(TableId::StaffHired, [&](const TableRow& row) {
      row.SetString(Attr::FirstName, first);
      row.SetString(Attr::Name, last);
      row.SetInt(Attr::Loyalty, loyalty);
    });
  }
  static int AddJob(Game::JobState::Code state)
  {
    return AddRow(TableId::JobsCurrent, [&](const TableRow& row) { row.SetInt(Attr::JobState, state); });
  }
  /// A planned tour with the jobs.
  static int AddTour(const F::Array<int>& jobIds)
  {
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
  Params majorOneDriver = major;
  majorOneDriver.Set("driver2_name", "");
  Params majorOneInjured = major;
  DataUtil::SetBoolParam(majorOneInjured, "driver2_injured", false);
  Params totalLoss = major;
  DataUtil::SetBoolParam(totalLoss, "total_loss", true);
  Params disastrous = major;
  DataUtil::SetIntParam(disastrous, "driver1_id", driver1);
  DataUtil::SetBoolParam(disastrous, "driver1_dead", true);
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
