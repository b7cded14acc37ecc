#pragma once
// Game::PlayerOperations: the operations for the player's decisions on the dealer, fleet, staff
// and finance screens: buying and selling vehicles, hiring and laying off employees, the budget's
// private drawing, withdrawal, retransfer and repayment, and the earliest start the planning
// screens offer. They work on the running game of the manager that owns them.
// Each decision answers "may I, and if not, why" (Can...) and "do it", which refuses for the same
// reason; the screens, the headless player and the console ask nothing else.
#include "framework/time/datetime.h"
#include "game/gameplay/refusal.h"

#include <array>

namespace Game
{
class Manager;

class PlayerOperations
{
public:
  /// Hiring needs at least these available funds.
  static constexpr float MinFundsToHire = 2000.0f;
  /// How far an applicant's salary threshold strays from the requested salary.
  static constexpr float SalaryTolerance = 0.2f;
  /// The largest bonus for one employee and for every employee, in bonus steps.
  static constexpr int MaxBonusSteps = 4;
  static constexpr int MaxBonusStepsForAll = 2;
  /// The monthly private drawings the budget offers.
  static constexpr std::array<float, 6> DrawingAmounts = {1000.0f, 2000.0f, 4000.0f, 8000.0f, 10000.0f, 20000.0f};
  /// The one-time withdrawals into the private account and the retransfers back, smallest first.
  static constexpr std::array<float, 6> WithdrawalAmounts = {5000.0f, 10000.0f, 20000.0f, 50000.0f, 100000.0f, 200000.0f};
  static constexpr std::array<float, 6> RetransferAmounts = WithdrawalAmounts;
  /// The extra repayments of installments, smallest first.
  static constexpr std::array<float, 7> RepaymentAmounts = {5000.0f,   10000.0f,  20000.0f, 50000.0f,
                                                            100000.0f, 150000.0f, 200000.0f};

  /// The available funds a vehicle of the price needs: all of it, or on installments
  /// InstallmentsShare of it.
  static constexpr float InstallmentsShare = 0.5f;
  static constexpr float FundsToBuy(float price, bool installments)
  {
    return installments ? price * InstallmentsShare : price;
  }

  /// The operations on the manager's running game.
  explicit PlayerOperations(Manager& manager) : manager(manager) {}
  PlayerOperations(const PlayerOperations&) = delete;
  PlayerOperations& operator=(const PlayerOperations&) = delete;

  /// Whether the dealer's offer may be bought: not when it has gone or the available funds do not
  /// cover its price (half of it on installments).
  Refusal CanBuyVehicle(int offerId, bool installments) const;
  /// Buys the dealer's offer outright or on installments when CanBuyVehicle allows it; the new
  /// fleet vehicle's id. A used offer leaves the market, a new one stays on sale.
  Outcome BuyVehicle(int offerId, bool partialInsurance, bool installments);
  /// Whether the fleet vehicle may be sold: not when it has gone, is sold already, is beyond
  /// repair or is on its tour now.
  Refusal CanSellVehicle(int vehicleId) const;
  /// Sells a fleet vehicle with its coupled one when CanSellVehicle allows it.
  Refusal SellVehicle(int vehicleId);
  /// Whether the fleet vehicle may be coupled to the partner (-1: uncoupled): not when either has
  /// left the fleet or the vehicles refuse it. Keeping the present partner is allowed.
  Refusal CanCoupleVehicle(int vehicleId, int partnerId) const;
  /// Couples the vehicle to the partner (-1: uncouples it) when CanCoupleVehicle allows it.
  Refusal CoupleVehicle(int vehicleId, int partnerId);
  /// Services the fleet vehicle to the wanted condition class on the day of date: a servicing
  /// running then is given the new class, else one is planned for the day's free slot.
  /// VehicleGone or ServiceRefused when that cannot be done.
  Refusal ServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date);
  /// Binds the employee (-1: nobody) as the motor vehicle's driver (slot 0) or co-driver (1) from
  /// since on; VehicleGone, StaffGone or DriverRefused when that cannot be done.
  Refusal BindDriver(int vehicleId, int slot, int staffId, F::DateTime since);
  /// The earliest an employee can be bound as a driver: the earliest start of today, or the
  /// first working day of a new employee.
  F::DateTime EarliestDriving(int staffId) const;
  /// Accepts the open job offer, onto the tour (-1: onto none yet); JobGone or TourRefused when
  /// that cannot be done, and then the offer stays open.
  Refusal AcceptJob(int jobId, int tourId);
  /// Plans the accepted job onto the tour, which takes it over from its old tour only once it
  /// has planned it; tourId -1 takes it off its tour. JobGone, JobLoaded (taking loaded cargo
  /// off) or TourRefused when that cannot be done.
  Refusal PlanJob(int jobId, int tourId);
  /// Whether the reward may be bought from the private account: not when unknown, owned, not
  /// for sale, or the private account does not cover its price.
  Refusal CanBuyReward(int rewardId) const;
  /// Buys the reward when CanBuyReward allows it (RewardGone for damaged data).
  Refusal BuyReward(int rewardId);
  /// Whether the reward may be sold into the company account: not when unknown, not owned, or
  /// without a sale value.
  Refusal CanSellReward(int rewardId) const;
  /// Sells the reward when CanSellReward allows it.
  Refusal SellReward(int rewardId);
  /// Whether the applicant may be offered the salary: not when the applicant has gone, no salary
  /// is offered, or the available funds cover neither the salary nor MinFundsToHire.
  Refusal CanHireStaff(int applicantId, int salary) const;
  /// Offers the applicant the salary when CanHireStaff allows it; the applicant may decline.
  /// The new employee's id; work starts at 08:00 of the next working day.
  Outcome HireStaff(int applicantId, int salary);
  /// Whether the employee may be given notice: not when gone or leaving already.
  Refusal CanLayOffStaff(int staffId) const;
  /// Gives the employee notice when CanLayOffStaff allows it.
  Refusal LayOffStaff(int staffId);
  /// Pays the employee a bonus of 1 to MaxBonusSteps steps, which raises the loyalty by as many.
  Refusal PayBonus(int staffId, int steps);
  /// Pays every employee a bonus of 1 to MaxBonusStepsForAll steps.
  Refusal PayBonusToAll(int steps);
  /// Whether the monthly private drawing may be set to the amount: only to one of DrawingAmounts.
  Refusal CanSetPrivateDrawing(float amount) const;
  /// Sets the monthly private drawing when CanSetPrivateDrawing allows it.
  Refusal SetPrivateDrawing(float amount);
  /// Whether the amount may be withdrawn once into the private account: one of
  /// WithdrawalAmounts that the available funds cover.
  Refusal CanWithdrawPrivately(float amount) const;
  /// Withdraws the amount when CanWithdrawPrivately allows it: the company pays it out and the
  /// private account receives it.
  Refusal WithdrawPrivately(float amount);
  /// Whether the amount may go back from the private account to the company: one of
  /// RetransferAmounts that leaves at least one month's drawing on the private account.
  Refusal CanRetransfer(float amount) const;
  /// Retransfers the amount when CanRetransfer allows it.
  Refusal Retransfer(float amount);
  /// Whether installments may be repaid by the amount: one of RepaymentAmounts, some installment
  /// is left and the available funds cover it.
  Refusal CanRepayInstallments(float amount) const;
  /// Repays installments, the oldest first, by up to the amount when CanRepayInstallments allows
  /// it; the company pays what they took.
  Refusal RepayInstallments(float amount);
  /// The earliest departure the screens offer on the day: now rounded up to the hour, or the
  /// day's midnight when that is later.
  F::DateTime EarliestStart(F::DateTime day) const;

private:
  Manager& manager;
};
} // namespace Game
