#pragma once
// Game::PlayerOperations: the operations for the player's decisions on the dealer, fleet, staff,
// finance and message screens: buying and selling vehicles, hiring and laying off employees, the
// budget's private drawing, withdrawal, retransfer and repayment, reading and answering messages,
// and the earliest start the planning screens offer. They work on the running game of the manager that owns them.
// Each decision answers "may I, and if not, why" (Can...) and "do it", which refuses for the same
// reason; the screens, the headless player and the console ask nothing else.
#include "framework/time/datetime.h"
#include "framework/util/array.h"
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

  /// The budget the finance screen applies at once; each member at its default leaves its part
  /// as it is.
  struct Budget
  {
    /// The class the fleet is serviced to and the interval (TimeInterval); -1 unchanged.
    int servicingCondition = -1;
    int servicingInterval = -1;
    /// Every salary one step up (1) or down (-1).
    int salarySteps = 0;
    /// A bonus to every employee, in bonus steps.
    int bonusSteps = 0;
    /// The one-time withdrawal, retransfer and repayment; 0 none.
    float withdrawal = 0.0f;
    float retransfer = 0.0f;
    float repayment = 0.0f;
    /// The monthly private drawing; below 0 unchanged.
    float drawing = -1.0f;
  };

  /// A purchase at the dealer made at once: the offer, its terms, and the driver and co-driver
  /// (-1: nobody) a truck takes from the earliest start on.
  struct Purchase
  {
    int offerId = -1;
    bool partialInsurance = false;
    bool installments = false;
    std::array<int, 2> drivers = {-1, -1};
  };

  /// What the staff screen applies to one employee at once; each member at its default leaves its
  /// part as it is.
  struct StaffChanges
  {
    int staffId = -1;
    /// The new salary; 0 or the present one leaves it.
    int salary = 0;
    /// A bonus in bonus steps; 0 none.
    int bonusSteps = 0;
    /// The vacation at vacationDate moved by vacationWeeks; 0 not moved.
    F::DateTime vacationDate;
    int vacationWeeks = 0;
  };

  /// The operations on the manager's running game.
  explicit PlayerOperations(Manager& manager) : manager(manager) {}
  PlayerOperations(const PlayerOperations&) = delete;
  PlayerOperations& operator=(const PlayerOperations&) = delete;

  /// Whether the dealer's offer may be chosen for a purchase: OfferGone when the dealer has sold
  /// it or taken it off the market.
  Refusal CanChooseOffer(int offerId) const;
  /// Whether the dealer's offer may be bought: not when CanChooseOffer refuses it or the available
  /// funds do not cover its price (half of it on installments).
  Refusal CanBuyVehicle(int offerId, bool installments) const;
  /// Buys the dealer's offer outright or on installments when CanBuyVehicle allows it; the new
  /// fleet vehicle's id. A used offer leaves the market, a new one stays on sale.
  Outcome BuyVehicle(int offerId, bool partialInsurance, bool installments);
  /// Whether the purchase may be made as a whole: the offer as CanBuyVehicle asks it, then each
  /// chosen driver in seat order (StaffGone, or DriverRefused when the vehicle bought would not
  /// take him from the earliest start on). The first refusal; refusedSeat, when given, is set to
  /// the seat of the driver refused, -1 when none is.
  Refusal CanBuyVehicle(const Purchase& purchase, int* refusedSeat = nullptr) const;
  /// Buys the offer and binds its drivers when CanBuyVehicle allows the whole purchase; a refused
  /// purchase buys and binds nothing.
  Outcome BuyVehicle(const Purchase& purchase, int* refusedSeat = nullptr);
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
  /// Whether the fleet vehicle may be serviced to the wanted condition class on the day of date:
  /// not when it has left the fleet (VehicleGone), is beyond repair (VehicleWrecked), or the class
  /// is none, the running servicing gives that class already or the day has no free slot
  /// (ServiceRefused).
  Refusal CanServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date) const;
  /// Services the fleet vehicle to the wanted condition class on the day of date: a servicing
  /// running then is given the new class, else one is planned for the day's free slot.
  /// VehicleGone or ServiceRefused when that cannot be done.
  Refusal ServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date);
  /// Whether the employee (-1: nobody) may be bound as the vehicle's driver (slot 0) or co-driver
  /// (1) from since on: VehicleGone, StaffGone or DriverRefused when not.
  Refusal CanBindDriver(int vehicleId, int slot, int staffId, F::DateTime since) const;
  /// Binds the employee (-1: nobody) as the motor vehicle's driver (slot 0) or co-driver (1) from
  /// since on; VehicleGone, StaffGone or DriverRefused when that cannot be done.
  Refusal BindDriver(int vehicleId, int slot, int staffId, F::DateTime since);
  /// The earliest an employee can be bound as a driver: the earliest start of today, or the
  /// first working day of a new employee.
  F::DateTime EarliestDriving(int staffId) const;
  /// Whether the open job offer may be accepted onto the tour (-1: onto none yet): JobGone when
  /// it has gone or been taken, TourRefused when the tour has gone or is full. Whether the tour's
  /// plan takes the job is known once AcceptJob has planned it.
  Refusal CanAcceptJob(int jobId, int tourId) const;
  /// Accepts the open job offer, onto the tour (-1: onto none yet); JobGone or TourRefused when
  /// that cannot be done, and then the offer stays open.
  Refusal AcceptJob(int jobId, int tourId);
  /// Whether the accepted job may be planned onto the tour (-1: taken off its tour): JobGone,
  /// JobLoaded or TourRefused (the tour has gone or is full) when not; the plan itself answers in
  /// PlanJob.
  Refusal CanPlanJob(int jobId, int tourId) const;
  /// Plans the accepted job onto the tour, which takes it over from its old tour only once it
  /// has planned it; tourId -1 takes it off its tour. JobGone, JobLoaded (taking loaded cargo
  /// off) or TourRefused when that cannot be done.
  Refusal PlanJob(int jobId, int tourId);
  /// Whether the tour's driving order may be set to the order (0 to 3, the flags
  /// Instance::IgnoreSpeedLimit and IgnoreDrivingTime): TourRefused when the tour has gone, has
  /// no schedule, was aborted or its vehicle is beyond repair; NoSuchAmount for another order.
  Refusal CanSetDrivingOrder(int tourId, int order) const;
  /// Sets the driving order when CanSetDrivingOrder allows it: the tour and the tours after it
  /// are planned anew from now, and a running tour drives by it at once.
  Refusal SetDrivingOrder(int tourId, int order);
  /// Whether the accepted job may be cancelled: JobGone when it is no longer among the accepted
  /// ones, JobLoaded when its cargo is on board.
  Refusal CanCancelJob(int jobId) const;
  /// Cancels the job when CanCancelJob allows it: it leaves its planned tour and ends as
  /// cancelled, with the fine the date costs.
  Refusal CancelJob(int jobId);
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
  /// Whether the applicant may be declined: not when the applicant has gone (ApplicantGone).
  Refusal CanDeclineApplicant(int applicantId) const;
  /// Declines the applicants that CanDeclineApplicant allows: they leave the list of applicants.
  /// Those gone meanwhile (hired after a refusal, or gone elsewhere) are passed over;
  /// ApplicantGone when none was left to decline.
  Refusal DeclineApplicants(const F::Array<int>& applicantIds);
  /// Whether the employee may be given notice: not when gone, or leaving already unless the
  /// resignation's message is still dated later (the company's notice then takes its place).
  Refusal CanLayOffStaff(int staffId) const;
  /// Gives the employee notice when CanLayOffStaff allows it; a resignation's pending message is
  /// deleted with it.
  Refusal LayOffStaff(int staffId);
  /// Whether the employee may be paid a bonus of 1 to MaxBonusSteps steps.
  Refusal CanPayBonus(int staffId, int steps) const;
  /// Pays the employee the bonus when CanPayBonus allows it; the loyalty rises by the steps.
  Refusal PayBonus(int staffId, int steps);
  /// Whether every employee may be paid a bonus of 1 to MaxBonusStepsForAll steps.
  Refusal CanPayBonusToAll(int steps) const;
  /// Pays every employee the bonus when CanPayBonusToAll allows it.
  Refusal PayBonusToAll(int steps);
  /// Whether the employee's salary may be set: not when gone (StaffGone), or a salary off the
  /// salary steps or beyond the lowest or highest one (NoSuchSalary).
  Refusal CanSetSalary(int staffId, int salary) const;
  /// Sets the salary when CanSetSalary allows it; the loyalty follows the change.
  Refusal SetSalary(int staffId, int salary);
  /// Whether the employee's vacation at the date may move by the weeks: StaffGone or
  /// VacationRefused when not.
  Refusal CanMoveVacation(int staffId, F::DateTime date, int weeks) const;
  /// Moves the vacation when CanMoveVacation allows it, at its loyalty cost.
  Refusal MoveVacation(int staffId, F::DateTime date, int weeks);
  /// Whether the changes to the employee may be applied as a whole: the salary, the bonus and
  /// the vacation as CanSetSalary, CanPayBonus and CanMoveVacation ask them; the first refusal.
  Refusal CanApplyStaffChanges(const StaffChanges& changes) const;
  /// Applies the changes when CanApplyStaffChanges allows them, in that order; refused changes
  /// change nothing.
  Refusal ApplyStaffChanges(const StaffChanges& changes);
  /// Whether the budget may be applied as a whole, each part asked with what the parts before
  /// it change (the bonus and the withdrawal take funds, the withdrawal fills the private
  /// account, the retransfer brings funds back); the first refusal.
  Refusal CanApplyBudget(const Budget& budget) const;
  /// Applies the budget when CanApplyBudget allows it, in that order, the drawing last; a
  /// refused budget changes nothing.
  Refusal ApplyBudget(const Budget& budget);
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
  /// Whether the message may be read: MessageGone when it has not arrived, or is purged or over
  /// (Message::IsOver) and so no longer listed.
  Refusal CanReadMessage(int messageId) const;
  /// Reads the message when CanReadMessage allows it: it is read and no longer urgent.
  Refusal ReadMessage(int messageId);
  /// Whether the message may be answered with the chosen options (each 0 to
  /// Message::MaxReplyOptions - 1): MessageGone as for reading, MessageReplied when it was
  /// answered already, NoSuchReply for another option.
  Refusal CanReplyToMessage(int messageId, const F::Array<int>& options) const;
  /// Answers the message when CanReplyToMessage allows it: it is read, the reply is stored, and
  /// the message's kind does what the reply asks (a police check's reply pays the fine and moves
  /// the driver's loyalty).
  Refusal ReplyToMessage(int messageId, const F::Array<int>& options);
  /// The earliest departure the screens offer on the day: now rounded up to the hour, or the
  /// day's midnight when that is later.
  F::DateTime EarliestStart(F::DateTime day) const;

private:
  Manager& manager;
};
} // namespace Game
