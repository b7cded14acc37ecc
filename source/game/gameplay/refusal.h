#pragma once
// Game::Refusal: why a player operation turns a decision down, and Game::Outcome, what an
// operation that makes a row answers. Each reason has one text, RefusalText, which every screen
// shows for it; the headless player and the console read the same reason. Both are
// [[nodiscard]]: a caller that drops an answer does not build, so no refusal goes unheard.

class StringId;

namespace Game
{
/// Why a decision is refused; None when it is allowed.
enum class [[nodiscard]] Refusal
{
  None,
  /// The vehicle has left the fleet.
  VehicleGone,
  /// The vehicle is already sold and waits for its tour to end.
  VehicleSold,
  /// The vehicle is beyond repair.
  VehicleWrecked,
  /// The vehicle is on its tour now.
  VehicleOnTour,
  /// The vehicles do not fit together, or one of them is busy (on a tour, serviced, not
  /// available) or a planned tour's jobs do not fit the new combination.
  CouplingRefused,
  /// The servicing cannot be planned: no free slot that day, no better condition than the one
  /// the running servicing gives, or no such condition class.
  ServiceRefused,
  /// The driver cannot drive the vehicle from then on: a trailer, a sold or unavailable vehicle,
  /// or the driver's vacation, sickness or other tours.
  DriverRefused,
  /// The job offer has gone or been taken; for planning, the job is no longer among the accepted
  /// ones.
  JobGone,
  /// The job's cargo is on board and stays on its tour.
  JobLoaded,
  /// The tour has gone or cannot take the job (its drivers, time windows, load or room).
  TourRefused,
  /// The reward is unknown, or its data is damaged.
  RewardGone,
  /// The reward is the owner's already.
  RewardOwned,
  /// The reward is not the owner's.
  RewardNotOwned,
  /// The reward cannot be bought or sold.
  RewardNotForSale,
  /// The dealer's offer has gone.
  OfferGone,
  /// The available funds (for a reward, the private account; for a retransfer, what it holds
  /// above one month's drawing) do not cover it.
  FundsShort,
  /// The applicant has gone.
  ApplicantGone,
  /// No salary was offered.
  NoSalary,
  /// The applicant turns the salary down.
  ApplicantDeclined,
  /// The employee has left the company.
  StaffGone,
  /// The employee is leaving already.
  StaffLeaving,
  /// No bonus of that many steps is offered.
  NoSuchBonus,
  /// The amount is none of those the budget offers.
  NoSuchAmount,
  /// No installment is left to repay.
  NoInstallments,
  /// The salary is off the salary steps or beyond the lowest or the highest salary.
  NoSuchSalary,
  /// The vacation cannot move so: there is none at the date, it has begun, or the weeks it would
  /// move to hold a tour, another vacation, a sickness, a training or the end of employment.
  VacationRefused,
  /// The servicing class or interval is none of those the budget offers.
  NoSuchPolicy,
  /// The message has not arrived, or is gone: purged, past its expiry or become pointless.
  MessageGone,
  /// The message was answered already.
  MessageReplied,
  /// The reply chooses an option no message offers.
  NoSuchReply,
};

/// What an operation that makes a row answers: the new row's id when allowed, else -1 and the
/// reason.
struct [[nodiscard]] Outcome
{
  Refusal refusal = Refusal::None;
  int id = -1;

  bool Done() const { return this->refusal == Refusal::None; }
};

/// The text that tells the player the reason (Empty for None): one for each reason, whichever
/// decision it refuses.
const StringId& RefusalText(Refusal refusal);
} // namespace Game
