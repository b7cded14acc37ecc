// Jobs: their states and transitions, the delivery result, the cancel fine, and the end of a
// job with its row moved to the done table, its payment queued and the company's count.
#include "game/gameplay/job.h"

#include "game/gameplay/headlesstest.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/statistic.h"
#include "game/localization/loca.h"
#include "support/fakeconsole.h"
#include "support/jobrow.h"

#include <string>

namespace
{
using Game::Job;
using Game::JobState;
using TestSupport::HeadlessTest;

class Jobs : public HeadlessTest
{
protected:
  /// A job of 1,000 for General cargo from city 1 to city 2 whose delivery window ends at until.
  static int AddJob(JobState::Code state, F::DateTime until, const char* cargoType = "General", const char* unit = "t")
  {
    // Fields left unset keep JobRow's defaults. The delivery window covers the two days before
    // until, and the offer expires at until.
    TestSupport::JobRow job;
    job.state = state;
    job.cargoType = cargoType;
    job.unit = unit;
    job.delivery = F::DateTimeRange(until + F::TimeSpan(-2, 0, 0, 0), until);
    job.expiry = until;
    return job.Add();
  }
  // The count is read from the company's statistic for the current week.
  int JobCount(int kind) { return Company().CurrentStatistic(Game::Statistic::Week).JobCount(kind); }
};

TEST(JobStateText, NamesEachStateAndInvalidOutside)
{
  EXPECT_STREQ(JobState::ToString(JobState::Open), "open");
  EXPECT_STREQ(JobState::ToString(JobState::ScheduledTransfer), "scheduled transfer");
  EXPECT_STREQ(JobState::ToString(JobState::DeliveredVeryLate), "delivered very late");
  EXPECT_STREQ(JobState::ToString(JobState::CargoDestroyed), "cargo destroyed");
  // Count, one past the last state, and -1 both give "invalid".
  EXPECT_STREQ(JobState::ToString(JobState::Count), "invalid");
  EXPECT_STREQ(JobState::ToString(-1), "invalid");
}

TEST(JobStateGroups, EachStateBelongsToTheGroupsOfItsCargoAndTour)
{
  // On board: the cargo rides on the vehicle. On tour: a planned tour holds the job. Transfer:
  // the cargo is handed over on the road. Before a tour: open or taken on, on no tour yet.
  // Accepted: taken on and not ended.
  struct Case
  {
    int state;
    bool accepted, onBoard, onTour, transfer, beforeTour;
  };
  // Each row's columns follow the struct's order: state, accepted, onBoard, onTour, transfer,
  // beforeTour.
  const Case cases[] = {
    {JobState::Open, false, false, false, false, true},
    {JobState::Scheduled, true, false, false, false, true},
    {JobState::ScheduledTransfer, true, false, false, true, true},
    {JobState::Assigned, true, false, true, false, false},
    {JobState::AssignedTransfer, true, false, true, true, false},
    {JobState::Loaded, true, true, true, false, false},
    {JobState::LoadedTransfer, true, true, true, true, false},
    {JobState::Delivered, false, false, false, false, false},
    {JobState::CanceledTakenOver, false, false, false, false, false},
    {JobState::CargoDestroyed, false, false, false, false, false},
    {-1, false, false, false, false, false},
    {JobState::Count, false, false, false, false, false},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(JobState::IsAccepted(c.state), c.accepted) << JobState::ToString(c.state);
    EXPECT_EQ(JobState::IsOnBoard(c.state), c.onBoard) << JobState::ToString(c.state);
    EXPECT_EQ(JobState::IsOnTour(c.state), c.onTour) << JobState::ToString(c.state);
    EXPECT_EQ(JobState::IsBeforeTour(c.state), c.beforeTour) << JobState::ToString(c.state);
    EXPECT_EQ(JobState::IsTransfer(c.state), c.transfer) << JobState::ToString(c.state);
  }
}

TEST_F(Jobs, AJobIsTakenOnPlannedOrCanceledByItsStateAtTheEdgesOfEachRule)
{
  using Game::Refusal;
  const struct
  {
    int state;
    Refusal accept, plan, cancel;
  } cases[] = {
    {JobState::Open, Refusal::None, Refusal::JobGone, Refusal::JobGone},
    {JobState::Scheduled, Refusal::JobGone, Refusal::None, Refusal::None},
    {JobState::AssignedTransfer, Refusal::JobGone, Refusal::None, Refusal::None},
    {JobState::Loaded, Refusal::JobGone, Refusal::None, Refusal::JobLoaded},
    {JobState::LoadedTransfer, Refusal::JobGone, Refusal::None, Refusal::JobLoaded},
    {JobState::Delivered, Refusal::JobGone, Refusal::JobGone, Refusal::JobGone},
  };
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  for (const auto& c : cases)
  {
    const int id = AddJob(static_cast<JobState::Code>(c.state), until);
    EXPECT_EQ(Job::CanAccept(id), c.accept) << JobState::ToString(c.state);
    EXPECT_EQ(Job::CanPlan(id), c.plan) << JobState::ToString(c.state);
    EXPECT_EQ(Job::CanCancel(id), c.cancel) << JobState::ToString(c.state);
  }
  // A negative id and an id with no row both count as a gone job.
  for (const int gone : {-1, 987654})
  {
    EXPECT_EQ(Job::CanAccept(gone), Refusal::JobGone) << gone;
    EXPECT_EQ(Job::CanPlan(gone), Refusal::JobGone) << gone;
    EXPECT_EQ(Job::CanCancel(gone), Refusal::JobGone) << gone;
  }
}

TEST_F(Jobs, DeliveryIsOnTimeLateOrVeryLateByItsDelay)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  const Job job(AddJob(JobState::Loaded, until));
  struct Case
  {
    F::TimeSpan delay;
    JobState::Code result;
    float payment;
  } cases[] = {
    {F::TimeSpan(-1, 0, 0, 0), JobState::Delivered, 1000.0f},
    {F::TimeSpan(), JobState::Delivered, 1000.0f},
    {F::TimeSpan(0, 0, 0, 30), JobState::Delivered, 1000.0f},
    {F::TimeSpan(0, 0, 0, 59), JobState::Delivered, 1000.0f},
    {F::TimeSpan(0, 0, 2, 0), JobState::DeliveredLate, 900.0f},
    {F::TimeSpan(0, 23, 59, 0), JobState::DeliveredLate, 900.0f},
    {F::TimeSpan(1, 0, 0, 0), JobState::DeliveredVeryLate, -800.0f},
    {F::TimeSpan(5, 0, 0, 0), JobState::DeliveredVeryLate, -800.0f},
  };
  for (const Case& c : cases)
  {
    float payment = 0.0f;
    EXPECT_EQ(job.DeliveryResult(until + c.delay, &payment), c.result) << c.delay.ToString().AsCharPtr();
    EXPECT_FLOAT_EQ(payment, c.payment) << c.delay.ToString().AsCharPtr();
    // A null payment pointer is accepted and gives the same result.
    EXPECT_EQ(job.DeliveryResult(until + c.delay, nullptr), c.result);
  }
}

TEST_F(Jobs, CancelFineFallsWithTheDaysLeftAtItsBoundaries)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(10, 0, 0, 0);
  const Job job(AddJob(JobState::Scheduled, until));
  struct Case
  {
    F::TimeSpan left;
    float fine;
  } cases[] = {
    {F::TimeSpan(-1, 0, 0, 0), 800.0f},  {F::TimeSpan(), 800.0f},          {F::TimeSpan(2, 0, 0, 0), 800.0f},
    {F::TimeSpan(2, 0, 0, 1), 400.0f},   {F::TimeSpan(4, 0, 0, 0), 400.0f}, {F::TimeSpan(4, 0, 1, 0), 100.0f},
    {F::TimeSpan(6, 0, 0, 0), 100.0f},   {F::TimeSpan(6, 12, 0, 0), 0.0f},  {F::TimeSpan(9, 0, 0, 0), 0.0f},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(job.CancelFine(until + (-c.left)), c.fine) << c.left.ToString().AsCharPtr();
}

TEST_F(Jobs, TransitionsMoveBetweenTheStatesOfATour)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  const MapPosition where(1, 2, 0.25f);
  struct Case
  {
    JobState::Code from;
    const char* operation;
    JobState::Code to;
    int instanceId;
  } cases[] = {
    {JobState::Scheduled, "assign", JobState::Assigned, 7},
    {JobState::ScheduledTransfer, "assign", JobState::AssignedTransfer, 7},
    {JobState::Assigned, "remove", JobState::Scheduled, -1},
    {JobState::AssignedTransfer, "remove", JobState::ScheduledTransfer, -1},
    {JobState::LoadedTransfer, "remove", JobState::ScheduledTransfer, -1},
    {JobState::CargoDestroyed, "remove", JobState::CargoDestroyed, -1},
    {JobState::Loaded, "mark", JobState::LoadedTransfer, 7},
    {JobState::Assigned, "mark", JobState::Assigned, 7},
    {JobState::AssignedTransfer, "mark", JobState::AssignedTransfer, 7},
    {JobState::LoadedTransfer, "unmark", JobState::Loaded, 7},
    {JobState::AssignedTransfer, "unmark", JobState::AssignedTransfer, 7},
    {JobState::Loaded, "unmark", JobState::Loaded, 7},
  };
  for (const Case& c : cases)
  {
    TramixDb::Transaction transaction;
    Job job(AddJob(c.from, until));
    const std::string operation = c.operation;
    if (operation == "assign")
    {
      // Only assign sets the tour itself. The other operations start from a job already placed on
      // tour 7 by a direct write.
      job.AssignToInstance(7);
    }
    else
    {
      job.Row().SetInt(Attr::InstanceId, 7);
      if (operation == "remove")
        job.RemoveFromInstance();
      else if (operation == "mark")
        job.MarkTransferable(where);
      else
        job.UnmarkTransferable();
    }
    EXPECT_EQ(job.State(), c.to) << JobState::ToString(c.from) << " " << c.operation;
    EXPECT_EQ(job.InstanceId(), c.instanceId) << JobState::ToString(c.from) << " " << c.operation;
    if (operation == "mark" && c.from == JobState::Loaded)
    {
      EXPECT_EQ(job.Position(), where);
    }
    if (operation == "unmark" && c.from == JobState::LoadedTransfer)
    {
      // Unmarking a loaded transfer clears the stored transfer position to an empty string.
      EXPECT_EQ(job.Row().GetString(Attr::RoutePos), F::String());
    }
  }
}

TEST_F(Jobs, InvalidTransitionsAreReportedWithTheState)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  // FakeConsole captures the console output, so the errors logged for wrong states can be
  // compared.
  TestSupport::FakeConsole console;
  {
    TramixDb::Transaction transaction;
    Job loaded(AddJob(JobState::Loaded, until));
    // Loaded cargo cannot be assigned, an open offer cannot be removed, and a loaded transfer
    // cannot be marked again.
    loaded.AssignToInstance(3);
    Job open(AddJob(JobState::Open, until));
    open.RemoveFromInstance();
    Job transfer(AddJob(JobState::LoadedTransfer, until));
    transfer.Row().SetInt(Attr::InstanceId, 3);
    transfer.MarkTransferable(MapPosition(1, 2, 0.5f));
  }
  const std::vector<std::string> expected = {
    "error:Job::AssignToInstance - Invalid state: loaded\n",
    "error:Job::RemoveFromInstance - Invalid state: open\n",
    "error:Job::MarkTransferable - Invalid state: loaded transfer\n",
  };
  std::vector<std::string> errors;
  for (const std::string& line : console.seen)
    if (line.rfind("error:", 0) == 0)
      errors.push_back(line);
  EXPECT_EQ(errors, expected);
}

TEST_F(Jobs, CargoIsAtThePickupOnTheVehicleOrAtItsTransferPosition)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  // A tour row with a position of its own, which differs from the job's own RoutePos.
  const int tour = AddRow(TableId::Instance, [](const TableRow& row) {
    row.SetString(Attr::RoutePos, MapPosition(3, 4, 0.5f).Encode());
  });
  struct Case
  {
    JobState::Code state;
    MapPosition expected;
  } cases[] = {
    {JobState::Open, MapPosition(1)},
    {JobState::Scheduled, MapPosition(1)},
    {JobState::Assigned, MapPosition(1)},
    {JobState::ScheduledTransfer, MapPosition(1, 2, 0.25f)},
    {JobState::AssignedTransfer, MapPosition(1, 2, 0.25f)},
    {JobState::LoadedTransfer, MapPosition(1, 2, 0.25f)},
    {JobState::Loaded, MapPosition(3, 4, 0.5f)},
    {JobState::Delivered, MapPosition()},
    {JobState::CargoDestroyed, MapPosition()},
  };
  for (const Case& c : cases)
  {
    TramixDb::Transaction transaction;
    const Job job(AddJob(c.state, until));
    job.Row().SetInt(Attr::InstanceId, tour);
    job.Row().SetString(Attr::RoutePos, MapPosition(1, 2, 0.25f).Encode());
    EXPECT_EQ(job.Position(), c.expected) << JobState::ToString(c.state);
  }
}

TEST_F(Jobs, WindowsAndAmountsAreReadFromTheRow)
{
  const F::DateTime until = Manager().Now() + F::TimeSpan(3, 0, 0, 0);
  const Job job(AddJob(JobState::Scheduled, until, "Container", "40'"));
  // This fixture's AddJob sets no pickup window, and StopRange then answers the unbounded range.
  EXPECT_EQ(job.StopRange(StopType::Pickup), F::DateTimeRange::All);
  EXPECT_EQ(job.StopRange(StopType::Delivery), F::DateTimeRange(until + F::TimeSpan(-2, 0, 0, 0), until));
  // A 40' container counts as 2 with true and as 1 with false, while a 20' container counts as 1.
  EXPECT_FLOAT_EQ(job.Amount(true), 2.0f);
  EXPECT_FLOAT_EQ(job.Amount(false), 1.0f);
  EXPECT_EQ(job.CargoType(), Game::CargoType::Container);
  EXPECT_EQ(job.Unit(), Game::CargoUnit::Container40);
  const Job twenty(AddJob(JobState::Scheduled, until, "Container", "20'"));
  EXPECT_FLOAT_EQ(twenty.Amount(true), 1.0f);
  const Job unknown(AddJob(JobState::Scheduled, until, "Gravel", "kg"));
  // A cargo type or unit that is not recognised is read as -1.
  EXPECT_EQ(unknown.CargoType(), -1);
  EXPECT_EQ(unknown.Unit(), -1);
}

TEST_F(Jobs, AFinishedJobMovesToTheDoneTableWithItsPaymentQueued)
{
  const F::DateTime now = Manager().Now();
  struct Case
  {
    JobState::Code state;
    F::TimeSpan untilFromNow;
    const char* cargoType;
    JobState::Code final;
    float paid;
    const char* kind;
    int counted;
    const char* subject;
    const char* content;
  } cases[] = {
    {JobState::Delivered, F::TimeSpan(0, 0, 0, -30), "General", JobState::Delivered, 1000.0f, "AccJobPayment", 1,
     "MsgSubjJobSuccess", "MsgJobSuccess"},
    {JobState::Delivered, F::TimeSpan(0, -2, 0, 0), "Liquids", JobState::DeliveredLate, 900.0f, "AccJobPayment", 1,
     "MsgSubjJobLate", "MsgJobLate"},
    {JobState::Delivered, F::TimeSpan(-1, 0, 0, 0), "General", JobState::DeliveredVeryLate, -800.0f, "AccJobFailed",
     0, "MsgSubjJobFailed", "MsgJobFailed"},
    {JobState::Delivered, F::TimeSpan(1, 0, 0, 0), "Gravel", JobState::Delivered, 1000.0f, "AccJobPayment", 0,
     "MsgSubjJobSuccess", "MsgJobSuccess"},
    {JobState::Scheduled, F::TimeSpan(-1, 0, 0, 0), "General", JobState::CanceledExpired, -800.0f, "AccJobCancel", 0,
     "MsgSubjJobCanceledFine", "MsgJobCanceledExpired"},
    {JobState::Canceled, F::TimeSpan(3, 0, 0, 0), "General", JobState::Canceled, -400.0f, "AccJobCancel", 0,
     "MsgSubjJobCanceledFine", "MsgJobCanceledFine"},
    {JobState::Canceled, F::TimeSpan(8, 0, 0, 0), "General", JobState::Canceled, 0.0f, "", 0, "MsgSubjJobCanceled",
     "MsgJobCanceled"},
    {JobState::ScheduledTransfer, F::TimeSpan(2, 0, 0, 0), "General", JobState::CanceledTakenOver, -800.0f,
     "AccJobCancel", 0, "MsgSubjJobTakenOver", "MsgJobTakenOver"},
    {JobState::CargoDestroyed, F::TimeSpan(2, 0, 0, 0), "General", JobState::CargoDestroyed, 0.0f, "", 0, nullptr,
     nullptr},
  };
  for (const Case& c : cases)
  {
    const char* name = JobState::ToString(c.state);
    // Counts are taken before each case, because all cases share one database.
    const size_t before = Transfers().size();
    const int messages = TramixDb::Instance()->Data(TableId::Messages)->Values()->NumRows();
    const int counted = JobCount(Game::StatisticJob::Total);
    Job job(AddJob(c.state, now + c.untilFromNow, c.cargoType));
    const int jobId = job.Id();
    // -2 is a value that Destroy must overwrite with the new done row's id.
    int doneId = -2;
    job.Destroy(&doneId, true);

    EXPECT_FALSE(TramixDb::Instance()->FindTableRow(TableId::JobsCurrent, jobId).RowIndex() >= 0) << name;
    const TableRow done = TramixDb::Instance()->FindTableRow(TableId::JobsDone, doneId);
    ASSERT_TRUE(done.RowIndex() >= 0) << name;
    EXPECT_EQ(done.GetInt(Attr::JobState), c.final) << name;
    EXPECT_FLOAT_EQ(done.GetFloat(Attr::PaymentActual), c.paid) << name;
    EXPECT_EQ(done.GetDateTime(Attr::Date), now) << name;
    EXPECT_EQ(done.GetString(Attr::CargoDesc), F::String("Stahlrohre")) << name;
    // The done row keeps the job's base payment of 1000, whatever the actual payment was.
    EXPECT_FLOAT_EQ(done.GetFloat(Attr::Payment), 1000.0f) << name;

    const std::vector<Transfer> all = Transfers();
    // A zero payment queues no transfer. Money received is due later, while money taken is booked
    // at once.
    if (c.paid == 0.0f)
    {
      EXPECT_EQ(all.size(), before) << name;
    }
    else
    {
      ASSERT_EQ(all.size(), before + 1) << name;
      EXPECT_EQ(all.back().kind, c.kind) << name;
      EXPECT_FLOAT_EQ(all.back().amount, c.paid) << name;
      if (c.paid > 0.0f)
      {
        // The delay of one to ten days, moved into working hours, keeps the booking between 1 and
        // 12 days after now.
        EXPECT_GE(all.back().date, now + F::TimeSpan(1, 0, 0, 0)) << name;
        EXPECT_LE(all.back().date, now + F::TimeSpan(12, 0, 0, 0)) << name;
      }
      else
      {
        EXPECT_EQ(all.back().date, now) << name;
      }
    }
    EXPECT_EQ(JobCount(Game::StatisticJob::Total), counted + c.counted) << name;

    const F::Ptr<F::Attr::AttributeTable> inbox = TramixDb::Instance()->Data(TableId::Messages)->Values();
    // A null subject marks the one case that must leave the inbox unchanged.
    if (c.subject == nullptr)
    {
      EXPECT_EQ(inbox->NumRows(), messages) << name;
      continue;
    }
    ASSERT_EQ(inbox->NumRows(), messages + 1) << name;
    const Game::Message message(inbox->GetInt(Attr::Id, inbox->NumRows() - 1));
    const DataUtil::Params params = message.Values();
    EXPECT_EQ(message.Kind(), Game::MessageKind::Job) << name;
    // A message is urgent exactly when money is taken.
    EXPECT_EQ(message.IsUrgent(), c.paid < 0.0f) << name;
    EXPECT_EQ(message.Date(), now) << name;
    EXPECT_EQ(params.ValueOrDefault("subject_id", ""), F::String(c.subject)) << name;
    EXPECT_EQ(params.ValueOrDefault("content_id", ""), F::String(c.content)) << name;
    EXPECT_EQ(params.ValueOrDefault("job_id", ""), F::String::FromFormat("%d", doneId)) << name;
    EXPECT_EQ(params.Contains("payment_date"), c.paid > 0.0f) << name;
    EXPECT_FALSE(message.Subject().IsEmpty()) << name;
    // The content must contain no unreplaced "${" placeholder.
    EXPECT_EQ(std::string(message.Content().AsCharPtr()).find("${"), std::string::npos) << name;
  }
}

TEST_F(Jobs, ThePaymentMessageNamesTheDayThePaymentIsBooked)
{
  // The client pays one to ten days after the job's end, at the same time of day, moved into
  // working hours: an evening's payment comes the next morning, a Sunday's on the Monday.
  const struct
  {
    const char* name;
    F::DateTime end;
  } cases[] = {
    {"a Tuesday evening", At(2013, 5, 7, 19, 30)},
    {"a Saturday evening", At(2013, 5, 11, 20, 0)},
    {"a Wednesday noon", At(2013, 5, 8, 12, 0)},
    {"a Thursday before work", At(2013, 5, 9, 5, 0)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Each job is delivered a day before its end, so it is on time and a payment is always queued.
    SetNow(c.end);
    // Ten draws of the delay spread the payments over the week.
    for (int i = 0; i < 10; ++i)
    {
      Job job(AddJob(JobState::Delivered, c.end + F::TimeSpan(1, 0, 0, 0)));
      job.Destroy(nullptr, true);
      // The last AccJobPayment transfer belongs to the job just destroyed.
      const Transfer payment = TransfersOf("AccJobPayment").back();
      const F::Ptr<F::Attr::AttributeTable> inbox = TramixDb::Instance()->Data(TableId::Messages)->Values();
      const Game::Message message(inbox->GetInt(Attr::Id, inbox->NumRows() - 1));
      EXPECT_STREQ(message.Values().ValueOrDefault("payment_date", "").AsCharPtr(),
                   Loca::FormatDate(0, payment.date).AsCharPtr())
        << payment.date.ToDefaultString().AsCharPtr();
    }
  }
}

TEST_F(Jobs, AnOpenOfferDisappearsWithoutTrace)
{
  const size_t transfers = Transfers().size();
  const int doneRows = TramixDb::Instance()->Data(TableId::JobsDone)->Values()->NumRows();
  Job job(AddJob(JobState::Open, Manager().Now() + F::TimeSpan(-1, 0, 0, 0)));
  const int jobId = job.Id();
  // The starting value of 5 shows that Destroy writes -1 for an offer that was never taken on.
  int doneId = 5;
  job.Destroy(&doneId, true);
  EXPECT_EQ(doneId, -1);
  EXPECT_FALSE(TramixDb::Instance()->FindTableRow(TableId::JobsCurrent, jobId).RowIndex() >= 0);
  // An open offer leaves no done row and queues no transfer.
  EXPECT_EQ(TramixDb::Instance()->Data(TableId::JobsDone)->Values()->NumRows(), doneRows);
  EXPECT_EQ(Transfers().size(), transfers);
}
} // namespace
