// Jobs: the state machine of a job, its delivery result and cancel fine, and its end.
#include "game/gameplay/job.h"

#include "framework/core/debug.h"
#include "framework/math/random.h"
#include "framework/util/dictionary.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/gameplay/instancerow.h"
#include "game/gameplay/map.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/session.h"
#include "game/gameplay/statistic.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <cmath>

namespace Game
{
namespace
{
// ToString indexes this table by state code, so its entries must stay in the order of the JobState
// codes.
const char* const StateNames[JobState::Count] = {
  "open",      "scheduled",      "scheduled transfer", "assigned",      "assigned transfer",
  "loaded",    "loaded transfer", "delivered",         "delivered late", "delivered very late",
  "canceled",  "canceled expired", "canceled late",    "canceled taken over", "cargo destroyed",
};

/// The job's row exists: the offers may have been refreshed and jobs ended since the player chose
/// one.
bool IsCurrent(int jobId) { return jobId >= 0 && TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId); }

// Gives fractional days, negative for a negative span. For example, 36 hours gives 1.5 and minus
// 12 hours gives -0.5.
double DaysOf(F::TimeSpan span)
{
  return static_cast<double>(span.Ticks()) / static_cast<double>(F::TimeSpan::TicksPerDay);
}

/// The column of the job counts that a delivered job of the cargo type counts in; -1 for none.
int StatisticJobOf(int cargoType)
{
  // Only these four cargo types are counted; Destroy skips the statistic for any other type.
  switch (cargoType)
  {
    case CargoType::General:
      return StatisticJob::Cargo;
    case CargoType::Container:
      return StatisticJob::Container;
    case CargoType::Liquids:
      return StatisticJob::Liquid;
    case CargoType::Heavy:
      return StatisticJob::Heavy;
    default:
      return -1;
  }
}

/// Moves the "Jobs_Current" row into a new "Jobs_Done" row; returns the new row.
TableRow CopyToDone(const TableRow& current)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> done = db->Data(TableId::JobsDone);
  const F::Ptr<F::Attr::AttributeTable> values = done->Values();
  const int row = values->AddRow();
  // The values of the current row are copied into the new "Jobs_Done" row, using the column list
  // that DataUtil::MissingColumns gives for the two tables.
  DataUtil::CopyRow(current.Values(), current.RowIndex(), values, row,
                    DataUtil::MissingColumns(current.Values(), values));
  // The commit reads the table again, so the new row, with the key SQLite gave it, comes last.
  done->CommitChanges();
  return TableRow(values, values->NumRows() - 1);
}
} // namespace

const char* JobState::ToString(int state)
{
  // Codes outside the table read as "invalid", so error messages can print any stored value.
  return (state >= 0 && state < Count) ? StateNames[state] : "invalid";
}

Job::Job(int id) : Object(id, TableId::JobsCurrent) {}

Job::Job(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : Object(dataset, rowIndex) {}

JobState::Code Job::State() const
{
  // Out-of-range values are asserted against but still cast, unlike InstanceRow::State, which maps
  // them to Inactive.
  const int state = this->Row().GetInt(Attr::JobState);
  F_ASSERT_MSG(state >= 0 && state < JobState::Count, "the stored job state is one of the JobState codes");
  return static_cast<JobState::Code>(state);
}

bool Job::IsAssigned() const
{
  return JobState::IsOnTour(this->State());
}

int Job::InstanceId() const
{
  return this->Row().GetInt(Attr::InstanceId);
}

int Job::ClientId() const
{
  return this->Row().GetInt(Attr::ClientId);
}

const F::String& Job::CargoDesc() const
{
  return this->Row().GetString(Attr::CargoDesc);
}

int Job::CargoType() const
{
  return CargoType::FromString(this->Row().GetString(Attr::CargoType));
}

int Job::Unit() const
{
  return CargoUnit::FromString(this->Row().GetString(Attr::Unit));
}

bool Job::IsPerishable() const
{
  return this->Row().GetBool(Attr::Perishable);
}

bool Job::IsHazardous() const
{
  return this->Row().GetBool(Attr::Hazardous);
}

Cargo Job::Cargo() const
{
  return Game::Cargo(this->CargoType(), this->Unit(), this->IsHazardous(), this->IsPerishable());
}

float Job::Payment() const
{
  return this->Row().GetFloat(Attr::Payment);
}

int Job::PickupCityId() const
{
  return this->Row().GetInt(Attr::PickupCityId);
}

int Job::DeliveryCityId() const
{
  return this->Row().GetInt(Attr::DeliveryCityId);
}

F::String Job::PickupCityName() const
{
  return Map::Instance()->CityName(this->PickupCityId());
}

F::String Job::DeliveryCityName() const
{
  return Map::Instance()->CityName(this->DeliveryCityId());
}

F::DateTimeRange Job::PickupRange() const
{
  const TableRow& row = this->Row();
  return F::DateTimeRange(row.GetDateTime(Attr::PickupDateFrom), row.GetDateTime(Attr::PickupDateUntil));
}

F::DateTimeRange Job::DeliveryRange() const
{
  const TableRow& row = this->Row();
  return F::DateTimeRange(row.GetDateTime(Attr::DeliveryDateFrom), row.GetDateTime(Attr::DeliveryDateUntil));
}

F::DateTime Job::DeliveryDateUntil() const
{
  return this->Row().GetDateTime(Attr::DeliveryDateUntil);
}

F::DateTime Job::ExpiryDate() const
{
  return this->Row().GetDateTime(Attr::ExpiryDate);
}

F::DateTimeRange Job::StopRange(StopType::Code type) const
{
  if (type == StopType::Pickup)
    return this->PickupRange();
  if (type == StopType::Delivery)
    return this->DeliveryRange();
  F_ASSERT_MSG(false, "a job window is asked for a pickup or a delivery stop");
  return F::DateTimeRange::Empty;
}

float Job::Amount(bool inUnits) const
{
  const float amount = this->Row().GetFloat(Attr::Amount);
  // With inUnits, a Container40 amount counts twice. For example, 3 stored containers report 6
  // units; any other cargo reports the stored amount.
  if (inUnits && this->CargoType() == CargoType::Container && this->Unit() == CargoUnit::Container40)
    return amount * 2.0f;
  return amount;
}

void Job::SetState(JobState::Code state)
{
  F_ASSERT_MSG((state >= 0) && (state < JobState::Count), "the job state is one of the JobState codes");
  TramixDb::Transaction transaction;
  this->Row().SetInt(Attr::JobState, state);
}

Refusal Job::CanAccept(int jobId)
{
  // Anything but an existing open offer answers JobGone, including a negative id or a row removed
  // by an offer refresh.
  return IsCurrent(jobId) && Job(jobId).IsOpen() ? Refusal::None : Refusal::JobGone;
}

Refusal Job::CanPlan(int jobId)
{
  return IsCurrent(jobId) && JobState::IsAccepted(Job(jobId).State()) ? Refusal::None : Refusal::JobGone;
}

Refusal Job::CanCancel(int jobId)
{
  // Cancelling needs an accepted job, as planning does; loaded cargo is then refused separately so
  // that the caller can tell the two reasons apart.
  const Refusal refusal = CanPlan(jobId);
  if (refusal != Refusal::None)
    return refusal;
  // Cargo on board stays with its vehicle; taking the job off would leave the tour carrying
  // the cargo of a job that no longer exists.
  return JobState::IsOnBoard(Job(jobId).State()) ? Refusal::JobLoaded : Refusal::None;
}

void Job::Accept()
{
  F_ASSERT_MSG(CanAccept(this->id) == Refusal::None, "only an open offer is taken on");
  this->SetState(JobState::Scheduled);
}

void Job::Cancel()
{
  F_ASSERT_MSG(CanCancel(this->id) == Refusal::None && this->InstanceId() == -1,
               "only a job taken on, on no tour and without its cargo on board is canceled");
  // The Canceled state and the move to "Jobs_Done" share one transaction. Destroy keeps Canceled
  // as the final state and books the fine that CancelFine gives.
  TramixDb::Transaction transaction;
  this->SetState(JobState::Canceled);
  this->Destroy(nullptr, true);
}

void Job::AssignToInstance(int instanceId)
{
  F_ASSERT_MSG(instanceId > -1, "a job is assigned to an existing tour");
  const JobState::Code state = this->State();
  // Only the two scheduled states move on to their assigned counterparts. Any other state is
  // reported, but the instance id below is written anyway.
  if (state == JobState::Scheduled)
    this->SetState(JobState::Assigned);
  else if (state == JobState::ScheduledTransfer)
    this->SetState(JobState::AssignedTransfer);
  else
    F::Error("Job::AssignToInstance - Invalid state: %s\n", JobState::ToString(state));
  this->Row().SetInt(Attr::InstanceId, instanceId);
}

void Job::RemoveFromInstance()
{
  // The instance id is cleared before the state is mapped back. Cargo already marked for transfer
  // becomes ScheduledTransfer, destroyed cargo keeps its state, and any other state is reported as
  // an error.
  this->Row().SetInt(Attr::InstanceId, -1);
  const JobState::Code state = this->State();
  switch (state)
  {
    case JobState::Assigned:
      this->SetState(JobState::Scheduled);
      break;
    case JobState::AssignedTransfer:
    case JobState::LoadedTransfer:
      this->SetState(JobState::ScheduledTransfer);
      break;
    case JobState::CargoDestroyed:
      break;
    default:
      F::Error("Job::RemoveFromInstance - Invalid state: %s\n", JobState::ToString(state));
      break;
  }
}

void Job::MarkTransferable(const MapPosition& pos)
{
  F_ASSERT_MSG(this->IsAssigned(), "only a job on a tour is handed over");
  F_ASSERT_MSG(this->InstanceId() > -1, "only a job on a tour is handed over");
  const JobState::Code state = this->State();
  // Only Loaded cargo is marked, and the position where it was left is stored. A repeated mark is
  // reported, and other states are left unchanged without a message.
  if (state == JobState::Loaded)
  {
    TramixDb::Transaction transaction;
    F_ASSERT_MSG(pos.IsValid(), "cargo is handed over at a map position");
    this->SetState(JobState::LoadedTransfer);
    this->Row().SetString(Attr::RoutePos, pos.Encode());
  }
  else if (state == JobState::LoadedTransfer)
  {
    F::Error("Job::MarkTransferable - Invalid state: %s\n", JobState::ToString(state));
  }
}

void Job::UnmarkTransferable()
{
  F_ASSERT_MSG(this->IsAssigned(), "only a job on a tour keeps its cargo");
  F_ASSERT_MSG(this->InstanceId() > -1, "only a job on a tour keeps its cargo");
  const JobState::Code state = this->State();
  // The stored hand-over position is reset to an empty MapPosition. ScheduledTransfer cargo, which
  // is no longer on board, is reported as an error.
  if (state == JobState::LoadedTransfer)
  {
    TramixDb::Transaction transaction;
    this->SetState(JobState::Loaded);
    this->Row().SetString(Attr::RoutePos, MapPosition().Encode());
  }
  else if (state == JobState::ScheduledTransfer)
  {
    F::Error("Job::UnmarkTransferable - Invalid state: %s\n", JobState::ToString(state));
  }
}

MapPosition Job::Position() const
{
  const JobState::Code state = this->State();
  // Relies on the code order: every state after LoadedTransfer (delivered, canceled or destroyed)
  // has no position.
  if (state > JobState::LoadedTransfer)
    return MapPosition();
  if (JobState::IsTransfer(state))
    return MapPosition::Decode(this->Row().GetString(Attr::RoutePos));
  // A loaded job is where its tour's vehicle is: the position the running tour stores.
  if (state == JobState::Loaded)
    return InstanceRow(this->InstanceId()).RoutePos();
  // Cargo that is not yet loaded and not in transfer waits at its pickup city.
  return MapPosition(this->PickupCityId());
}

JobState::Code Job::DeliveryResult(F::DateTime date, float* payment) const
{
  F::TimeSpan span = this->DeliveryDateUntil() - date;
  // A delivery less than one minute past the deadline counts as exactly on time.
  if (span < F::TimeSpan() && -span < F::TimeSpan(0, 0, 1, 0))
    span = F::TimeSpan();
  const double days = DaysOf(span);
  // Late by under a day pays 90 %, and late by a day or more costs 80 % of the payment. Example
  // with a payment of 1000: 12 hours late is -0.5 days, giving DeliveredLate and 900; 30 hours
  // late is -1.25 days, giving DeliveredVeryLate and -800.
  const JobState::Code result =
    days <= -1.0 ? JobState::DeliveredVeryLate : (days < 0.0 ? JobState::DeliveredLate : JobState::Delivered);
  if (payment != nullptr)
  {
    const float agreed = this->Payment();
    *payment = result == JobState::Delivered ? agreed
             : result == JobState::DeliveredLate ? agreed * 0.9f
                                                 : -(agreed * 0.8f);
  }
  return result;
}

float Job::CancelFine(F::DateTime now) const
{
  static const struct
  {
    double days;
    float share;
  } Fines[] = {{2.0, 0.8f}, {4.0, 0.4f}, {6.0, 0.1f}};
  const double days = DaysOf(this->DeliveryDateUntil() - now);
  for (const auto& fine : Fines)
  {
    if (days <= fine.days)
      return this->Payment() * fine.share;
  }
  return 0.0f;
}

namespace
{
/// The message that tells the player how a job ended.
struct EndMessage
{
  const StringId* subject = nullptr;
  const StringId* content = nullptr;
};

/// The state a job ends in at now: a job never picked up has expired, one left for another
/// tour was taken over, and a delivery is judged by its date. payment receives what a delivery
/// earns.
JobState::Code FinalState(const Job& job, F::DateTime now, float* payment)
{
  const JobState::Code state = job.State();
  switch (state)
  {
    case JobState::Scheduled:
      return JobState::CanceledExpired;
    case JobState::ScheduledTransfer:
      return JobState::CanceledTakenOver;
    case JobState::Delivered:
    case JobState::DeliveredLate:
    case JobState::DeliveredVeryLate:
      return job.DeliveryResult(now, payment);
    case JobState::Assigned:
    case JobState::AssignedTransfer:
    case JobState::Loaded:
    case JobState::LoadedTransfer:
      // These states mean the job still sits on a tour; the error is reported and the state is
      // kept.
      F::Error("Invalid job state at deletion!");
      return state;
    default:
      return state;
  }
}

/// The message of the final state; a cancellation or a takeover sets payment to its fine.
EndMessage MessageAndFine(const Job& job, JobState::Code state, F::DateTime now, float* payment)
{
  switch (state)
  {
    case JobState::Delivered:
      return {&MsgSubjJobSuccess, &MsgJobSuccess};
    case JobState::DeliveredLate:
      return {&MsgSubjJobLate, &MsgJobLate};
    case JobState::DeliveredVeryLate:
      return {&MsgSubjJobFailed, &MsgJobFailed};
    case JobState::Canceled:
    case JobState::CanceledExpired:
    case JobState::CanceledLate:
    {
      const float fine = job.CancelFine(now);
      // Without a fine the payment stays untouched and the plain cancel message is used.
      if (fine <= 0.0f)
        return {&MsgSubjJobCanceled, &MsgJobCanceled};
      *payment = -fine;
      return {&MsgSubjJobCanceledFine,
              state == JobState::CanceledExpired ? &MsgJobCanceledExpired : &MsgJobCanceledFine};
    }
    case JobState::CanceledTakenOver:
      *payment = -(job.Payment() * 0.8f);
      return {&MsgSubjJobTakenOver, &MsgJobTakenOver};
    default:
      // Other final states, for example CargoDestroyed, get no message; Destroy then sends
      // nothing.
      return {};
  }
}
} // namespace

void Job::Destroy(int* doneId, bool commit)
{
  // The job's result is judged at the current game time.
  this->Destroy(doneId, commit, Now());
}

void Job::Destroy(int* doneId, bool commit, F::DateTime end)
{
  F_ASSERT_MSG(this->IsValid(), "only an existing job ends");
  F_ASSERT_MSG(this->InstanceId() == -1, "a job ends after it left its tour");
  TramixDb* db = TramixDb::Instance();
  db->BeginTransaction();
  // Reset first, so an open offer, which gets no done row, reports -1.
  if (doneId != nullptr)
    *doneId = -1;
  // An open offer was never taken on; it is deleted with no done row, no payment and no message.
  if (this->State() != JobState::Open)
  {
    Session& session = CurrentSession();
    const F::DateTime now = Now();
    F_ASSERT_MSG(this->DeliveryDateUntil() < F::DateTime::MaxValue, "a job has an end to its delivery window");
    float payment = 0.0f;
    const JobState::Code state = FinalState(*this, end, &payment);
    // The state is set before the copy, so the "Jobs_Done" row records the final state.
    this->SetState(state);
    F::Printf("job %d - destroy (state=%s)\n", this->id, JobState::ToString(state));
    const EndMessage message = MessageAndFine(*this, state, end, &payment);

    // The done row keeps the job with its end date and what it earned or cost.
    const TableRow done = CopyToDone(this->Row());
    const int newId = done.GetInt(Attr::Id);
    // The done row is dated with the current clock, while the result and the fine were judged at
    // end.
    done.SetDateTime(Attr::Date, now);
    done.SetFloat(Attr::PaymentActual, payment);
    if (doneId != nullptr)
      *doneId = newId;

    // The client pays within ten days; a fine is booked at once.
    DataUtil::Params params;
    DataUtil::SetIntParam(params, "job_id", newId);
    DataUtil::SetIntParam(params, "client_id", this->ClientId());
    DataUtil::Params messageParams;
    if (payment > 0.0f)
    {
      const double r = session.Chance().NextDouble();
      // 1 + floor(10 r) gives a delay of 1 to 10 days for r from 0 up to below 1. For example, r =
      // 0.37 gives a payment due in 4 days.
      const F::DateTime due = now + F::TimeSpan(1 + static_cast<int>(std::floor(10.0 * r)), 0, 0, 0);
      // The message names the day the money is booked, after the move into working hours.
      const F::DateTime date = session.QueueCashTransfer(payment, AccJobPayment, params, due);
      messageParams.Set("payment_date", Loca::FormatDate(0, date));
    }
    else if (payment < 0.0f)
    {
      // A very late delivery is booked as a failed job, and every other negative amount as a
      // cancellation, both at the current time.
      session.QueueCashTransfer(payment, state == JobState::DeliveredVeryLate ? AccJobFailed : AccJobCancel, params,
                                now);
    }

    if (message.subject != nullptr)
    {
      messageParams.Set("subject_id", message.subject->name);
      messageParams.Set("content_id", message.content->name);
      DataUtil::SetIntParam(messageParams, "job_id", newId);
      // A negative payment is passed to the message manager as its first flag.
      session.GetMessageManager()->AddMessage(MessageKind::Job, messageParams, payment < 0.0f, false, now,
                                              F::DateTime::MinValue);
    }

    // A very late delivery is not counted in the job statistics.
    if (state == JobState::Delivered || state == JobState::DeliveredLate)
    {
      const int kind = StatisticJobOf(this->CargoType());
      if (kind >= 0)
        session.CountJob(kind);
    }
  }
  this->Delete(false);
  // Commits only when no caller holds an outer transaction open; otherwise that caller commits the
  // deletion.
  if (commit && db->TransactionDepth() == 1)
    db->CommitChanges();
  db->EndTransaction();
}
} // namespace Game
