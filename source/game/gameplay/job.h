#pragma once
// Game::Job: the handle of a row of "Jobs_Current", and the states of a job. A job is a
// client's order to carry cargo from a pickup city to a delivery city within two windows for
// an agreed payment; its end (Destroy) moves the row to "Jobs_Done" with the payment made.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/util/string.h"
#include "game/gameplay/object.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/types.h"
#include "game/map/maputil.h"

namespace Game
{
/// The state of a job, stored in its "JobState" column.
class JobState
{
public:
  enum Code
  {
    Open = 0,
    Scheduled,
    ScheduledTransfer,
    Assigned,
    AssignedTransfer,
    Loaded,
    LoadedTransfer,
    Delivered,
    DeliveredLate,
    DeliveredVeryLate,
    Canceled,
    CanceledExpired,
    CanceledLate,
    CanceledTakenOver,
    CargoDestroyed,
    Count
  };

  /// "open", "scheduled", ...; "invalid" outside 0..14.
  static const char* ToString(int state);
  /// The cargo is on the vehicle: loaded or loaded transfer.
  static bool IsOnBoard(int state) { return state == Loaded || state == LoadedTransfer; }
  /// Not yet on a tour: open, scheduled or scheduled transfer.
  static bool IsBeforeTour(int state) { return state >= Open && state <= ScheduledTransfer; }
  /// Taken on and not ended: scheduled up to loaded transfer.
  static bool IsAccepted(int state) { return state >= Scheduled && state <= LoadedTransfer; }
  /// On a planned tour: assigned, assigned transfer, loaded or loaded transfer.
  static bool IsOnTour(int state) { return state >= Assigned && state <= LoadedTransfer; }
  /// Handed over between tours at a position on the road: scheduled, assigned or loaded transfer.
  static bool IsTransfer(int state)
  {
    return state == ScheduledTransfer || state == AssignedTransfer || state == LoadedTransfer;
  }
};

class Job : public Object
{
public:
  explicit Job(int id);
  Job(F::Ptr<F::Db::Dataset>& dataset, int rowIndex);

  /// Asserts "state >= 0 && state < JobState::Count".
  JobState::Code State() const;
  bool IsOpen() const { return this->State() == JobState::Open; }
  /// On a planned tour: assigned, assigned transfer, loaded or loaded transfer.
  bool IsAssigned() const;
  /// -1 while the job is on no tour.
  int InstanceId() const;
  int ClientId() const;
  const F::String& CargoDesc() const;
  /// -1 when the stored text names no cargo type.
  int CargoType() const;
  /// -1 when the stored text names no unit.
  int Unit() const;
  bool IsPerishable() const;
  bool IsHazardous() const;
  /// The cargo descriptor of the job's type, unit and flags.
  Game::Cargo Cargo() const;
  float Payment() const;
  int PickupCityId() const;
  int DeliveryCityId() const;
  F::String PickupCityName() const;
  F::String DeliveryCityName() const;
  F::DateTimeRange PickupRange() const;
  F::DateTimeRange DeliveryRange() const;
  F::DateTime DeliveryDateUntil() const;
  F::DateTime ExpiryDate() const;
  /// The pickup window for a pickup stop, the delivery window for a delivery stop; any other
  /// type asserts and gives the empty range.
  F::DateTimeRange StopRange(StopType::Code type) const;
  /// The stored amount; with inUnits, a job of one 40' container counts as two 20' ones.
  float Amount(bool inUnits) const;

  /// Writes the state inside a transaction that commits when it is the outermost one.
  void SetState(JobState::Code state);
  /// Whether the offer may be taken on: JobGone unless it is a current job and open.
  static Refusal CanAccept(int jobId);
  /// Whether the job may be planned onto a tour: JobGone unless it is a current job taken on and
  /// not ended.
  static Refusal CanPlan(int jobId);
  /// Whether the job may leave its tour, and so be canceled: JobGone as for CanPlan, JobLoaded
  /// when its cargo is on board.
  static Refusal CanCancel(int jobId);
  /// The player takes the offer, which CanAccept allows, on without a tour: it becomes a
  /// scheduled job of the company. The tour's planning (Game::Instance::AcceptJob) puts it on a
  /// tour as well.
  void Accept();
  /// Ends the job, which CanCancel allows and which is on no tour, as canceled, with the fine the
  /// date costs: the tour's planning (Game::Instance::CancelJob) takes it off its tour first.
  void Cancel();
  /// A planned tour takes the job: scheduled (transfer) becomes assigned (transfer).
  void AssignToInstance(int instanceId);
  /// The planned tour drops the job: back to scheduled, or scheduled transfer for the transfer states.
  void RemoveFromInstance();
  /// A loaded job is to be handed over at the position.
  void MarkTransferable(const MapPosition& pos);
  /// A loaded transfer job stays on its vehicle after all.
  void UnmarkTransferable();
  /// Where the cargo is now: the pickup city, the vehicle's place, the transfer position, or
  /// the invalid position once the job is done.
  MapPosition Position() const;

  /// The outcome of a delivery at the date: delivered, delivered late (under one day) or
  /// delivered very late; payment, when given, receives what it earns (a fine is negative).
  JobState::Code DeliveryResult(F::DateTime date, float* payment) const;
  /// The fine for canceling at now: 80 %, 40 % or 10 % of the payment up to 2, 4 or 6 days
  /// before the end of the delivery window, else 0.
  float CancelFine(F::DateTime now) const;
  /// Ends the job: an offer disappears; any other job is moved to "Jobs_Done" with its final
  /// state and payment, the payment or fine is queued and the player is told. doneId receives
  /// the new "Jobs_Done" id, or -1. The job ends now.
  void Destroy(int* doneId, bool commit);
  /// As above for a job that ended at end, up to a game update before now: a tour leaves a stop
  /// within its update, and the job's outcome and fine are judged at that moment, which every
  /// estimate of it shows, while the money and the message follow now.
  void Destroy(int* doneId, bool commit, F::DateTime end);
};
} // namespace Game
