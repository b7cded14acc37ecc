// The player's operations on vehicles, staff and the budget.
#include "game/gameplay/playeroperations.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/job.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
/// The registration prefix of the company's vehicles.
const char* const RegistrationPrefix = "B";

/// The time of day at which new employees start work.
const F::TimeSpan WorkdayStart(0, 8, 0, 0);

// Compares with exact float equality, so an amount passes only when it equals one of the array's
// entries exactly. An empty array refuses every amount.
template <size_t N>
bool IsOneOf(const std::array<float, N>& amounts, float amount)
{
  return std::find(amounts.begin(), amounts.end(), amount) != amounts.end();
}

/// The budget's one-time amounts against the money they may take: the available funds for a
/// withdrawal and a repayment, the private account above one month's drawing for a retransfer.
Refusal WithdrawalRefusal(float amount, float funds)
{
  // The amount is checked against the list before the funds, so an amount that is off the list
  // reports NoSuchAmount even when the funds would also fall short. An amount equal to the funds
  // passes, because the comparison is <=.
  if (!IsOneOf(PlayerOperations::WithdrawalAmounts, amount))
    return Refusal::NoSuchAmount;
  return amount <= funds ? Refusal::None : Refusal::FundsShort;
}

// Callers pass room as the private account minus the monthly drawing. For example, an account of
// 5000 with a drawing of 2000 gives room 3000, so a listed retransfer of 3000 passes and any
// larger one is FundsShort.
Refusal RetransferRefusal(float amount, float room)
{
  if (!IsOneOf(PlayerOperations::RetransferAmounts, amount))
    return Refusal::NoSuchAmount;
  return amount <= room ? Refusal::None : Refusal::FundsShort;
}

// The refusals come in a fixed order: an unlisted amount first, then a company whose monthly
// installments are zero or less, and only then a shortage of funds.
Refusal RepaymentRefusal(float amount, const Company& company, float funds)
{
  if (!IsOneOf(PlayerOperations::RepaymentAmounts, amount))
    return Refusal::NoSuchAmount;
  if (company.MonthlyInstallments() <= 0.0f)
    return Refusal::NoInstallments;
  return amount <= funds ? Refusal::None : Refusal::FundsShort;
}

// A negative id is refused before the table lookup, since callers use -1 for "no employee".
bool IsHired(int staffId) { return staffId >= 0 && TramixDb::Instance()->HasRow(TableId::StaffHired, staffId); }

/// The message that announces the employee's resignation while it is dated after now; -1 when
/// none.
int PendingResignation(int staffId, F::DateTime now)
{
  const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::Messages);
  // Without a message dataset there is nothing to find, so the result is -1.
  if (!data.IsValid())
    return -1;
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  for (int row = 0; row < values->NumRows(); ++row)
  {
    // Deleted rows are passed over, so a resignation already removed by LayOffStaff is not found
    // again before the requery.
    if (values->IsRowDeleted(row))
      continue;
    const Message message = Message::Find(values->GetInt(Attr::Id, row));
    // A message dated exactly now or earlier no longer counts as pending.
    if (!message.IsValid() || message.Kind() != 1 || message.Date() <= now)
      continue;
    const DataUtil::Params params = message.Values();
    // A message without a staff_id reads as -1, which never equals the ids of hired employees that
    // IsHired lets through.
    if (params.ValueOrDefault("content_id", F::String()) == MsgResignationMain.name &&
        DataUtil::GetIntParam(params, "staff_id", -1) == staffId)
      return message.Id();
  }
  return -1;
}
} // namespace

// Only the offer row's existence is checked; price and funds are left to CanBuyVehicle.
Refusal PlayerOperations::CanChooseOffer(int offerId) const
{
  return TramixDb::Instance()->HasRow(TableId::VehiclesOffer, offerId) ? Refusal::None : Refusal::OfferGone;
}

// The existence check runs first so that FindTableRow is only asked for an offer that exists. The
// funds pass when they equal the amount FundsToBuy gives exactly.
Refusal PlayerOperations::CanBuyVehicle(int offerId, bool installments) const
{
  if (const Refusal refusal = this->CanChooseOffer(offerId); refusal != Refusal::None)
    return refusal;
  const TableRow offer = TramixDb::Instance()->FindTableRow(TableId::VehiclesOffer, offerId);
  const float needed = FundsToBuy(offer.GetFloat(Attr::Price), installments);
  return this->manager.GetCompany().AvailableFunds() >= needed ? Refusal::None : Refusal::FundsShort;
}

// Checks again through CanBuyVehicle and then creates the fleet vehicle from the offer. The price
// is paid either as an installment record or as an immediate cash transfer, and the month's
// insurance is charged when the month's charge has already run. A used offer is deleted from the
// list. Returns the new vehicle's id, or -1 with the refusal.
Outcome PlayerOperations::BuyVehicle(int offerId, bool partialInsurance, bool installments)
{
  const Refusal refusal = this->CanBuyVehicle(offerId, installments);
  if (refusal != Refusal::None)
    return {refusal, -1};
  const TableRow offer = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId).ToTableRow();
  // The same offer row is read a second time as a Vehicle, which answers the type name for the log
  // and whether the offer is new.
  const Vehicle offered(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId));
  F::Printf("BuyVehicle: id=%d desc=`%s` insurance=`%s`\n", offerId, offered.TypeName().AsCharPtr(),
            partialInsurance ? "partial" : "full");
  // The price and the used flag are read before the offer row can be deleted further down.
  const float price = offer.GetFloat(Attr::Price);
  const bool used = !offered.IsNew();
  // The transaction lives until the function returns, so registration, creation, payment,
  // insurance and offer deletion all fall inside it.
  TramixDb::Transaction transaction;
  // The registration is made against the current fleet table, so it is generated with the existing
  // vehicles' values in view.
  const F::String registration = this->manager.GetGenerator()->MakeRegistration(
    TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values(), RegistrationPrefix);
  // The insurance argument is 1 for partial and 0 for full insurance.
  const Vehicle vehicle = Vehicle::CreateFromOffer(offer, registration, partialInsurance ? 1 : 0);
  const F::DateTime now = this->manager.Now();
  // With installments no cash moves now; the price is recorded against the new vehicle through
  // Installment::Create at the current time.
  if (installments)
  {
    Installment::Create(vehicle.Id(), price, now);
  }
  else
  {
    DataUtil::Params params;
    DataUtil::SetIntParam(params, "vehicle_type", vehicle.TypeId());
    // The negative amount takes money out, and the vehicle type travels with the transfer as a
    // parameter.
    this->manager.QueueCashTransfer(-price, AccVehiclePurchase, params);
  }
  // The monthly work has charged this month's insurance at 08:00 of the 1st; a vehicle bought
  // after that pays its month at once.
  if (now > MonthStart(now) + WorkdayStart)
    this->manager.QueueCashTransfer(-Company::MonthlyInsuranceOf(vehicle.InsurancePerYear()), AccInsuranceRate);
  // Only used offers leave the list. A new offer stays, so the same new model can be bought again.
  if (used)
  {
    DatasetRow row = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId);
    DataUtil::DeleteRow(row);
    TramixDb::Instance()->Requery(TableId::VehiclesOffer);
  }
  return {Refusal::None, vehicle.Id()};
}

// Sets refusedSeat to -1 first, so a refusal that belongs to no seat, such as a missing offer or
// short funds, leaves -1 for the caller. The seats are then checked in order, and the first seat
// that fails is reported.
Refusal PlayerOperations::CanBuyVehicle(const Purchase& purchase, int* refusedSeat) const
{
  if (refusedSeat != nullptr)
    *refusedSeat = -1;
  if (const Refusal refusal = this->CanBuyVehicle(purchase.offerId, purchase.installments); refusal != Refusal::None)
    return refusal;
  const Vehicle offered(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, purchase.offerId));
  // This is the same start time that BuyVehicle later binds the drivers from, so the check and the
  // binding agree while the game time stands still.
  const F::DateTime since = this->EarliestStart(this->manager.Now());
  // Each seat is asked with the seats before it, so that the refusal names the driver who fails.
  for (size_t seat = 0; seat < purchase.drivers.size(); ++seat)
  {
    const int staffId = purchase.drivers[seat];
    Refusal refusal = Refusal::None;
    // A seat holding -1 is empty and skips the hire check, but it is still put to
    // CanTakeDriversWhenBought.
    if (staffId != -1 && !IsHired(staffId))
      refusal = Refusal::StaffGone;
    else if (!offered.CanTakeDriversWhenBought(purchase.drivers[0], seat == 0 ? -1 : staffId, since))
      refusal = Refusal::DriverRefused;
    if (refusal != Refusal::None)
    {
      if (refusedSeat != nullptr)
        *refusedSeat = static_cast<int>(seat);
      return refusal;
    }
  }
  return Refusal::None;
}

// Checks the whole purchase, then buys the vehicle and binds the drivers inside one outer
// transaction, which encloses the one that the single-offer BuyVehicle opens. The returned Outcome
// carries the new vehicle's id, or -1 with the refusal.
Outcome PlayerOperations::BuyVehicle(const Purchase& purchase, int* refusedSeat)
{
  const Refusal refusal = this->CanBuyVehicle(purchase, refusedSeat);
  if (refusal != Refusal::None)
    return {refusal, -1};
  // The vehicle and its drivers are booked together, or none when the game stops in between.
  TramixDb::Transaction transaction;
  const Outcome bought = this->BuyVehicle(purchase.offerId, purchase.partialInsurance, purchase.installments);
  F_ASSERT_MSG(bought.Done(), "an offer that CanBuyVehicle allows is bought");
  const int driver = purchase.drivers[0];
  // With seat 0 empty no binding is made, and the vehicle is bought without drivers.
  if (driver != -1)
  {
    const F::DateTime since = this->EarliestStart(this->manager.Now());
    // The binding is open-ended, running from the earliest start to DateTime::MaxValue.
    const TimedIdList<Id2>::Binding pair(driver, purchase.drivers[1], F::DateTimeRange(since, F::DateTime::MaxValue));
    const bool bound = Vehicle(bought.id).SetDriverBinding(pair, false, false, nullptr, nullptr);
    F_ASSERT_MSG(bound, "drivers that CanBuyVehicle allows drive the vehicle bought");
  }
  return bought;
}

// The refusals come in order: a vehicle missing from the fleet, one already sold, one wrecked, and
// one on a tour at the current game time.
Refusal PlayerOperations::CanSellVehicle(int vehicleId) const
{
  if (!Vehicle::IsInFleet(vehicleId))
    return Refusal::VehicleGone;
  const Vehicle vehicle(vehicleId);
  if (vehicle.State() == Vehicle::StateSold)
    return Refusal::VehicleSold;
  if (vehicle.IsWrecked())
    return Refusal::VehicleWrecked;
  if (vehicle.IsOnTourAt(this->manager.Now()))
    return Refusal::VehicleOnTour;
  return Refusal::None;
}

Refusal PlayerOperations::SellVehicle(int vehicleId)
{
  const Refusal refusal = this->CanSellVehicle(vehicleId);
  if (refusal != Refusal::None)
    return refusal;
  F::Printf("Sell vehicle id=%d\n", vehicleId);
  // The sale deletes the rows, which takes every deleted vehicle out of the statistics.
  Vehicle(vehicleId).Sell();
  return Refusal::None;
}

// A partnerId of -1 skips the partner's fleet check and is passed as it stands to CanConnect and
// Connect.
Refusal PlayerOperations::CanCoupleVehicle(int vehicleId, int partnerId) const
{
  if (!Vehicle::IsInFleet(vehicleId) || (partnerId != -1 && !Vehicle::IsInFleet(partnerId)))
    return Refusal::VehicleGone;
  return Vehicle(vehicleId).CanConnect(partnerId) ? Refusal::None : Refusal::CouplingRefused;
}

Refusal PlayerOperations::CoupleVehicle(int vehicleId, int partnerId)
{
  const Refusal refusal = this->CanCoupleVehicle(vehicleId, partnerId);
  if (refusal != Refusal::None)
    return refusal;
  return Vehicle(vehicleId).Connect(partnerId) ? Refusal::None : Refusal::CouplingRefused;
}

// The date picks which check applies. A date before the vehicle's ServiceUntil asks whether the
// condition after the current service can be set; a date on or after it asks whether a service can
// be scheduled then. ServiceVehicle branches on the same comparison, so the check and the action
// take the same path.
Refusal PlayerOperations::CanServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date) const
{
  if (!Vehicle::IsInFleet(vehicleId))
    return Refusal::VehicleGone;
  const Vehicle vehicle(vehicleId);
  // No servicing brings back a vehicle beyond repair.
  if (vehicle.IsWrecked())
    return Refusal::VehicleWrecked;
  // The wanted condition must be a service class whichever branch follows.
  if (!Condition::IsServiceClass(wantedCondition))
    return Refusal::ServiceRefused;
  const bool possible = date < vehicle.ServiceUntil() ? vehicle.CanSetConditionAfterService(wantedCondition)
                                                      : vehicle.CanScheduleService(date);
  return possible ? Refusal::None : Refusal::ServiceRefused;
}

Refusal PlayerOperations::ServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date)
{
  const Refusal refusal = this->CanServiceVehicle(vehicleId, wantedCondition, date);
  if (refusal != Refusal::None)
    return refusal;
  Vehicle vehicle(vehicleId);
  const bool done = date < vehicle.ServiceUntil() ? vehicle.SetConditionAfterService(wantedCondition)
                                                  : vehicle.ScheduleService(wantedCondition, date);
  return done ? Refusal::None : Refusal::ServiceRefused;
}

// A staffId of -1 skips the hire check and is passed on, and the slot must lie in [0,
// Const::MaxNumDrivers). The binding is asked from since without an end, the same open range that
// BindDriverFrom is given.
Refusal PlayerOperations::CanBindDriver(int vehicleId, int slot, int staffId, F::DateTime since) const
{
  if (!Vehicle::IsInFleet(vehicleId))
    return Refusal::VehicleGone;
  if (staffId != -1 && !IsHired(staffId))
    return Refusal::StaffGone;
  if (slot < 0 || slot >= Const::MaxNumDrivers)
    return Refusal::DriverRefused;
  const bool possible =
    Vehicle(vehicleId).CanBindDriver(slot, staffId, false, false, nullptr, nullptr, since, F::DateTime::MaxValue);
  return possible ? Refusal::None : Refusal::DriverRefused;
}

Refusal PlayerOperations::BindDriver(int vehicleId, int slot, int staffId, F::DateTime since)
{
  const Refusal refusal = this->CanBindDriver(vehicleId, slot, staffId, since);
  if (refusal != Refusal::None)
    return refusal;
  return Vehicle(vehicleId).BindDriverFrom(slot, staffId, since) ? Refusal::None : Refusal::DriverRefused;
}

// Returns the later of the earliest start and the hire date. For example, with now at 14:20 and an
// employee who starts tomorrow at 08:00, the result is tomorrow at 08:00 rather than today at
// 15:00.
F::DateTime PlayerOperations::EarliestDriving(int staffId) const
{
  return std::max(this->EarliestStart(this->manager.Now()), Staff(staffId).HiredSince());
}

namespace
{
/// The tour exists and has room for the job; its plan answers the rest.
bool TourHasRoom(int tourId, int jobId)
{
  // A negative id stops the check before any table lookup, and a missing row stops it before an
  // Instance is built on that id.
  return tourId >= 0 && TramixDb::Instance()->HasRow(TableId::Instance, tourId) && Instance(tourId).HasRoomFor(jobId);
}
} // namespace

// A negative tourId accepts the job without a tour; only the job's own check applies then.
Refusal PlayerOperations::CanAcceptJob(int jobId, int tourId) const
{
  if (const Refusal refusal = Job::CanAccept(jobId); refusal != Refusal::None)
    return refusal;
  if (tourId > -1 && !TourHasRoom(tourId, jobId))
    return Refusal::TourRefused;
  return Refusal::None;
}

Refusal PlayerOperations::AcceptJob(int jobId, int tourId)
{
  const Refusal refusal = this->CanAcceptJob(jobId, tourId);
  if (refusal != Refusal::None)
    return refusal;
  // The tourId is handed on as given, including -1 for no tour.
  return Instance::AcceptJob(jobId, tourId) ? Refusal::None : Refusal::TourRefused;
}

Refusal PlayerOperations::CanPlanJob(int jobId, int tourId) const
{
  // Off its tour a job goes as a cancellation takes it: never with its cargo on board.
  if (tourId == -1)
    return Job::CanCancel(jobId);
  // A job that stays on its current tour needs no room check, since it already takes its place
  // there.
  const Refusal refusal = Job::CanPlan(jobId);
  if (refusal != Refusal::None || tourId == Job(jobId).InstanceId())
    return refusal;
  return TourHasRoom(tourId, jobId) ? Refusal::None : Refusal::TourRefused;
}

// Moves the job to another tour, takes it off its tour when tourId is -1, and leaves it alone when
// the tour is the same as before.
Refusal PlayerOperations::PlanJob(int jobId, int tourId)
{
  const Refusal refusal = this->CanPlanJob(jobId, tourId);
  if (refusal != Refusal::None)
    return refusal;
  const int current = Job(jobId).InstanceId();
  if (tourId == current)
    return Refusal::None;
  if (tourId == -1)
  {
    // Removal asks the job's current tour, which is read before any change.
    Instance(current).RemoveJob(jobId);
    return Refusal::None;
  }
  return Instance(tourId).AssignJob(jobId) ? Refusal::None : Refusal::TourRefused;
}

Refusal PlayerOperations::CanCancelJob(int jobId) const { return Job::CanCancel(jobId); }

Refusal PlayerOperations::CancelJob(int jobId)
{
  const Refusal refusal = this->CanCancelJob(jobId);
  if (refusal != Refusal::None)
    return refusal;
  Instance::CancelJob(jobId);
  return Refusal::None;
}

// The tour must exist, have a scheduled time, not be aborted, and have a fleet vehicle that is not
// wrecked. The order is a bit mask that may only combine IgnoreSpeedLimit and IgnoreDrivingTime.
// Zero clears both, either flag alone or both together pass, and a negative value or any other bit
// gives NoSuchAmount.
Refusal PlayerOperations::CanSetDrivingOrder(int tourId, int order) const
{
  if (tourId < 0 || !TramixDb::Instance()->HasRow(TableId::Instance, tourId))
    return Refusal::TourRefused;
  const Instance tour(tourId);
  if (tour.ScheduledTime().IsEmpty() || tour.IsAborted() || !Vehicle::IsInFleet(tour.VehicleId()) ||
      Vehicle(tour.VehicleId()).IsWrecked())
    return Refusal::TourRefused;
  const int orders = Instance::IgnoreSpeedLimit | Instance::IgnoreDrivingTime;
  return order >= 0 && (order & ~orders) == 0 ? Refusal::None : Refusal::NoSuchAmount;
}

Refusal PlayerOperations::SetDrivingOrder(int tourId, int order)
{
  const Refusal refusal = this->CanSetDrivingOrder(tourId, order);
  if (refusal != Refusal::None)
    return refusal;
  // A running tour first writes its running state into the row, which the new plan starts from.
  if (this->manager.GetActiveInstanceData(tourId) != nullptr)
    ActiveInstance(tourId, true).SetDriverAssignment(order);
  else
    Instance(tourId).SetDriverAssignment(order);
  return Refusal::None;
}

Refusal PlayerOperations::CanBuyReward(int rewardId) const
{
  // The refusals come in order: no reward data, already unlocked, not of the buyable type, and not
  // affordable.
  const Reward reward(*this->manager.GetRewardManager(), rewardId);
  if (!reward.HasData())
    return Refusal::RewardGone;
  if (reward.Unlocked())
    return Refusal::RewardOwned;
  if (reward.TypeId() != Reward::TypeBuyable)
    return Refusal::RewardNotForSale;
  return reward.CanAfford() ? Refusal::None : Refusal::FundsShort;
}

Refusal PlayerOperations::BuyReward(int rewardId)
{
  const Refusal refusal = this->CanBuyReward(rewardId);
  if (refusal != Refusal::None)
    return refusal;
  return this->manager.GetRewardManager()->BuyReward(rewardId) ? Refusal::None : Refusal::RewardGone;
}

Refusal PlayerOperations::CanSellReward(int rewardId) const
{
  // Selling needs the reward to exist, to be unlocked, and to be marked sellable.
  const Reward reward(*this->manager.GetRewardManager(), rewardId);
  if (!reward.HasData())
    return Refusal::RewardGone;
  if (!reward.Unlocked())
    return Refusal::RewardNotOwned;
  return reward.IsSellable() ? Refusal::None : Refusal::RewardNotForSale;
}

Refusal PlayerOperations::SellReward(int rewardId)
{
  const Refusal refusal = this->CanSellReward(rewardId);
  if (refusal != Refusal::None)
    return refusal;
  return this->manager.GetRewardManager()->SellReward(rewardId) ? Refusal::None : Refusal::RewardGone;
}

// The funds are compared as doubles and must reach both MinFundsToHire and the offered salary;
// falling below either is FundsShort. A salary of zero or less is refused before the funds are
// looked at.
Refusal PlayerOperations::CanHireStaff(int applicantId, int salary) const
{
  if (applicantId < 0 || !TramixDb::Instance()->HasRow(TableId::StaffOffer, applicantId))
    return Refusal::ApplicantGone;
  if (salary <= 0)
    return Refusal::NoSalary;
  const double funds = this->manager.GetCompany().AvailableFunds();
  if (funds < static_cast<double>(MinFundsToHire) || funds < static_cast<double>(salary))
    return Refusal::FundsShort;
  return Refusal::None;
}

// After the checks, a random threshold around the requested salary decides whether the applicant
// accepts. An acceptance creates the employee with a start time and vacation weeks and deletes the
// applicant's offer, all in one transaction. A decline returns before the transaction opens and
// leaves the offer in place.
Outcome PlayerOperations::HireStaff(int applicantId, int salary)
{
  const Refusal refusal = this->CanHireStaff(applicantId, salary);
  if (refusal != Refusal::None)
    return {refusal, -1};
  const DatasetRow applicantRow = TramixDb::Instance()->GetRow(TableId::StaffOffer, applicantId);
  F::Ptr<F::Db::Dataset> offers = applicantRow.GetDataset();
  const Staff applicant(offers, applicantRow.RowIndex());
  F::Printf("HireStaff: id=%d name=`%s`\n", applicantId, applicant.FullName(true).AsCharPtr());
  const double u = this->manager.GetGenerator()->random.NextDouble();
  const int requested = applicant.RequestedSalary();
  // The threshold is requested times (1 + SalaryTolerance times (2u - 1)), so it lies within plus
  // or minus SalaryTolerance of the request, and the cast truncates it. With a request of 2000, a
  // tolerance of 0.1 and u of 0.75, the threshold is 2100, so an offer of 2050 is declined. Each
  // attempt draws a new u, so the same offer can be answered differently.
  const auto threshold = static_cast<int>(requested * (1.0 + SalaryTolerance * (2.0 * u - 1.0)));
  if (salary < threshold)
    return {Refusal::ApplicantDeclined, -1};

  TramixDb::Transaction transaction;
  Staff member = Staff::CreateFromApplicant(applicantRow.ToTableRow(), salary);
  const F::DateTime now = this->manager.Now();
  // The employee starts at 08:00 on the next day, or on the day after when now is 19:00 or later.
  // A start that lands on a Sunday moves to Monday. For example, Friday 10:00 gives Saturday
  // 08:00, while Friday 20:00 gives Sunday, which moves to Monday 08:00.
  F::DateTime start = now.Date() + F::TimeSpan(now.Hour() >= 19 ? 2 : 1, 0, 0, 0) + WorkdayStart;
  if (IsSunday(start))
    start = start + F::TimeSpan(1, 0, 0, 0);
  member.Row().SetDateTime(Attr::HiredSince, start);
  const F::TimeSpan horizon(GameCalendar::VacationHorizonDays, 0, 0, 0);
  // The planning span covers the wait until the start plus the vacation horizon. The number of
  // weeks to assign is counted at the end of that horizon.
  const F::TimeSpan span = (start - now) + horizon;
  F::Array<int> candidates = this->manager.VacationWeekCandidates(false, span);
  this->manager.AssignVacationWeeks(candidates, &member, GameCalendar::VacationCount(start + horizon), span);
  // The employee is committed before the applicant row is deleted, and both stay inside the
  // transaction.
  member.Commit();
  DatasetRow offer = TramixDb::Instance()->GetRow(TableId::StaffOffer, applicantId);
  DataUtil::DeleteRow(offer);
  TramixDb::Instance()->Requery(TableId::StaffOffer);
  return {Refusal::None, member.Id()};
}

Refusal PlayerOperations::CanDeclineApplicant(int applicantId) const
{
  const bool applying = applicantId >= 0 && TramixDb::Instance()->HasRow(TableId::StaffOffer, applicantId);
  return applying ? Refusal::None : Refusal::ApplicantGone;
}

// Ids that are missing or negative are skipped silently. The deletions are committed and the table
// requeried once, after the loop. Only when nothing was deleted, including for an empty list, is
// the answer ApplicantGone.
Refusal PlayerOperations::DeclineApplicants(const F::Array<int>& applicantIds)
{
  TramixDb* db = TramixDb::Instance();
  bool declined = false;
  for (int id : applicantIds)
  {
    if (this->CanDeclineApplicant(id) != Refusal::None)
      continue;
    db->FindTableRow(TableId::StaffOffer, id).DeleteRow();
    declined = true;
  }
  if (!declined)
    return Refusal::ApplicantGone;
  db->Data(TableId::StaffOffer)->CommitChanges();
  db->Requery(TableId::StaffOffer);
  return Refusal::None;
}

// An employee without notice can always be laid off. One who already has notice can be laid off
// only while a future resignation message is pending, which the layoff then removes; otherwise the
// answer is StaffLeaving.
Refusal PlayerOperations::CanLayOffStaff(int staffId) const
{
  if (!IsHired(staffId))
    return Refusal::StaffGone;
  if (!Staff(staffId).HasNotice())
    return Refusal::None;
  return PendingResignation(staffId, this->manager.Now()) >= 0 ? Refusal::None : Refusal::StaffLeaving;
}

Refusal PlayerOperations::LayOffStaff(int staffId)
{
  const Refusal refusal = this->CanLayOffStaff(staffId);
  if (refusal != Refusal::None)
    return refusal;
  F::Printf("Lay off staff id=%d (immediate=%d)\n", staffId, 0);
  // The message is looked up before the transaction opens. The inner braces end the transaction
  // before the requery below.
  const int resignation = PendingResignation(staffId, this->manager.Now());
  {
    TramixDb::Transaction transaction;
    Staff(staffId).GiveNotice();
    if (resignation >= 0)
      TramixDb::Instance()->FindTableRow(TableId::Messages, resignation).DeleteRow();
  }
  // Read again once the deletion is written, so that the message list leaves it out.
  if (resignation >= 0)
    TramixDb::Instance()->Requery(TableId::Messages);
  return Refusal::None;
}

Refusal PlayerOperations::CanPayBonus(int staffId, int steps) const
{
  if (!IsHired(staffId))
    return Refusal::StaffGone;
  // Accepts from 1 to MaxBonusSteps steps; PayBonus pays the steps times Finances::BonusMargin.
  return steps >= 1 && steps <= MaxBonusSteps ? Refusal::None : Refusal::NoSuchBonus;
}

Refusal PlayerOperations::PayBonus(int staffId, int steps)
{
  const Refusal refusal = this->CanPayBonus(staffId, steps);
  if (refusal != Refusal::None)
    return refusal;
  Staff(staffId).PayBonus(steps * Finances::BonusMargin, true);
  return Refusal::None;
}

Refusal PlayerOperations::CanPayBonusToAll(int steps) const
{
  return steps >= 1 && steps <= MaxBonusStepsForAll ? Refusal::None : Refusal::NoSuchBonus;
}

Refusal PlayerOperations::PayBonusToAll(int steps)
{
  const Refusal refusal = this->CanPayBonusToAll(steps);
  if (refusal != Refusal::None)
    return refusal;
  this->manager.GetCompany().PayBonusToAll(steps);
  return Refusal::None;
}

Refusal PlayerOperations::CanSetSalary(int staffId, int salary) const
{
  if (!IsHired(staffId))
    return Refusal::StaffGone;
  // The salary must be a whole multiple of Finances::SalaryMargin and lie within [MinSalary,
  // MaxSalary]. With a margin of 50, for example, 2050 passes and 2030 is NoSuchSalary.
  const bool onTheSteps = salary % Finances::SalaryMargin == 0;
  return onTheSteps && salary >= Finances::MinSalary && salary <= Finances::MaxSalary ? Refusal::None
                                                                                     : Refusal::NoSuchSalary;
}

// The refusal is returned unchanged, and the salary is only written when there is none.
Refusal PlayerOperations::SetSalary(int staffId, int salary)
{
  const Refusal refusal = this->CanSetSalary(staffId, salary);
  if (refusal == Refusal::None)
    Staff(staffId).SetSalary(salary);
  return refusal;
}

Refusal PlayerOperations::CanMoveVacation(int staffId, F::DateTime date, int weeks) const
{
  if (!IsHired(staffId))
    return Refusal::StaffGone;
  const Staff employee(staffId);
  // The date chooses the vacation slot. A date outside every vacation gives a negative slot and
  // VacationRefused, and so does a move of zero weeks.
  const int slot = employee.VacationSlotAt(date);
  return weeks != 0 && slot >= 0 && employee.CanMoveVacation(slot, weeks) ? Refusal::None : Refusal::VacationRefused;
}

Refusal PlayerOperations::MoveVacation(int staffId, F::DateTime date, int weeks)
{
  const Refusal refusal = this->CanMoveVacation(staffId, date, weeks);
  if (refusal != Refusal::None)
    return refusal;
  Staff employee(staffId);
  // The slot is looked up again from the date. Staff::MoveVacation takes the weeks before the
  // slot, the reverse of CanMoveVacation's order.
  return employee.MoveVacation(weeks, employee.VacationSlotAt(date)) ? Refusal::None : Refusal::VacationRefused;
}

// A salary of 0 or one equal to the current salary means no change, and zero bonus steps or zero
// vacation weeks leave those parts out. Each part is checked against the employee's present state
// on its own, in the order salary, bonus, vacation; the vacation result is returned directly as
// the last check.
Refusal PlayerOperations::CanApplyStaffChanges(const StaffChanges& changes) const
{
  if (!IsHired(changes.staffId))
    return Refusal::StaffGone;
  if (changes.salary != 0 && changes.salary != Staff(changes.staffId).Salary())
  {
    if (const Refusal refusal = this->CanSetSalary(changes.staffId, changes.salary); refusal != Refusal::None)
      return refusal;
  }
  if (changes.bonusSteps != 0)
  {
    if (const Refusal refusal = this->CanPayBonus(changes.staffId, changes.bonusSteps); refusal != Refusal::None)
      return refusal;
  }
  if (changes.vacationWeeks != 0)
    return this->CanMoveVacation(changes.staffId, changes.vacationDate, changes.vacationWeeks);
  return Refusal::None;
}

// The parts run in the same order as the checks. Each one checks itself again, and the first
// refusal stops the parts after it.
Refusal PlayerOperations::ApplyStaffChanges(const StaffChanges& changes)
{
  Refusal refusal = this->CanApplyStaffChanges(changes);
  if (refusal != Refusal::None)
    return refusal;
  // Every part is booked together, or none when the game stops in between.
  TramixDb::Transaction transaction;
  if (changes.salary != 0 && changes.salary != Staff(changes.staffId).Salary())
    refusal = this->SetSalary(changes.staffId, changes.salary);
  if (refusal == Refusal::None && changes.bonusSteps != 0)
    refusal = this->PayBonus(changes.staffId, changes.bonusSteps);
  if (refusal == Refusal::None && changes.vacationWeeks != 0)
    refusal = this->MoveVacation(changes.staffId, changes.vacationDate, changes.vacationWeeks);
  F_ASSERT_MSG(refusal == Refusal::None, "changes that CanApplyStaffChanges allows are applied whole");
  return refusal;
}

// Checks the budget by carrying the funds and the private room through the steps in the order
// ApplyBudget books them. The bonus lowers the funds by steps times BonusMargin times the staff
// count. A withdrawal moves its amount from the funds to the room, a retransfer is checked against
// that room and adds to the funds, and a repayment is checked against what remains.
Refusal PlayerOperations::CanApplyBudget(const Budget& budget) const
{
  const Company& company = this->manager.GetCompany();
  // -1 leaves a servicing setting unchanged. Any other interval outside [0, TimeInterval::Count),
  // including other negative values, is NoSuchPolicy.
  if ((budget.servicingCondition != -1 && !Condition::IsServiceClass(budget.servicingCondition)) ||
      (budget.servicingInterval != -1 && (budget.servicingInterval < 0 || budget.servicingInterval >= TimeInterval::Count)))
    return Refusal::NoSuchPolicy;
  // The salary change is limited to one step down, no change, or one step up.
  if (budget.salarySteps < -1 || budget.salarySteps > 1)
    return Refusal::NoSuchSalary;
  float funds = company.AvailableFunds();
  float room = company.PrivateAccount() - company.PrivateDrawing();
  if (budget.bonusSteps != 0)
  {
    if (const Refusal refusal = this->CanPayBonusToAll(budget.bonusSteps); refusal != Refusal::None)
      return refusal;
    // For example, 10 employees, 2 steps and a margin of 50 take 1000 off the funds before the
    // withdrawal is checked.
    funds -= static_cast<float>(budget.bonusSteps * Finances::BonusMargin * company.NumStaff());
  }
  if (budget.withdrawal != 0.0f)
  {
    if (const Refusal refusal = WithdrawalRefusal(budget.withdrawal, funds); refusal != Refusal::None)
      return refusal;
    funds -= budget.withdrawal;
    // The withdrawal raises the room, so a retransfer in the same budget may return money just
    // withdrawn.
    room += budget.withdrawal;
  }
  if (budget.retransfer != 0.0f)
  {
    if (const Refusal refusal = RetransferRefusal(budget.retransfer, room); refusal != Refusal::None)
      return refusal;
    funds += budget.retransfer;
  }
  if (budget.repayment != 0.0f)
  {
    if (const Refusal refusal = RepaymentRefusal(budget.repayment, company, funds); refusal != Refusal::None)
      return refusal;
  }
  // A negative drawing means the drawing stays as it is and is not checked.
  return budget.drawing < 0.0f ? Refusal::None : this->CanSetPrivateDrawing(budget.drawing);
}

// The servicing and salary changes cannot be refused. Each money step after them checks itself
// again against the company's live values, which the simulation in CanApplyBudget matched step by
// step.
Refusal PlayerOperations::ApplyBudget(const Budget& budget)
{
  Refusal refusal = this->CanApplyBudget(budget);
  if (refusal != Refusal::None)
    return refusal;
  Company& company = this->manager.GetCompany();
  // Every part is booked together, or none when the game stops in between.
  TramixDb::Transaction transaction;
  if (budget.servicingCondition != -1)
    company.SetServicingCondition(budget.servicingCondition);
  if (budget.servicingInterval != -1)
    company.SetServicingInterval(budget.servicingInterval);
  if (budget.salarySteps != 0)
    company.ChangeAllSalaries(budget.salarySteps);
  if (budget.bonusSteps != 0)
    refusal = this->PayBonusToAll(budget.bonusSteps);
  if (refusal == Refusal::None && budget.withdrawal != 0.0f)
    refusal = this->WithdrawPrivately(budget.withdrawal);
  if (refusal == Refusal::None && budget.retransfer != 0.0f)
    refusal = this->Retransfer(budget.retransfer);
  if (refusal == Refusal::None && budget.repayment != 0.0f)
    refusal = this->RepayInstallments(budget.repayment);
  // The drawing changes last: the retransfer was asked with the drawing before.
  if (refusal == Refusal::None && budget.drawing >= 0.0f)
    refusal = this->SetPrivateDrawing(budget.drawing);
  F_ASSERT_MSG(refusal == Refusal::None, "a budget that CanApplyBudget allows is applied whole");
  return refusal;
}

Refusal PlayerOperations::CanSetPrivateDrawing(float amount) const
{
  return IsOneOf(DrawingAmounts, amount) ? Refusal::None : Refusal::NoSuchAmount;
}

// The refusal is returned unchanged, and the company's drawing is only set when there is none.
Refusal PlayerOperations::SetPrivateDrawing(float amount)
{
  const Refusal refusal = this->CanSetPrivateDrawing(amount);
  if (refusal == Refusal::None)
    this->manager.GetCompany().SetPrivateDrawing(amount);
  return refusal;
}

Refusal PlayerOperations::CanWithdrawPrivately(float amount) const
{
  return WithdrawalRefusal(amount, this->manager.GetCompany().AvailableFunds());
}

// The funds are charged through a queued transfer inside the transaction, and the amount is added
// to the private account.
Refusal PlayerOperations::WithdrawPrivately(float amount)
{
  const Refusal refusal = this->CanWithdrawPrivately(amount);
  if (refusal != Refusal::None)
    return refusal;
  Company& company = this->manager.GetCompany();
  TramixDb::Transaction transaction;
  this->manager.QueueCashTransfer(-amount, AccPrivateWithdrawl);
  // The withdrawal's booking counts it among the month's drawings; the private account only
  // receives it, as with the monthly drawing.
  company.SetPrivateAccount(company.PrivateAccount() + amount);
  return Refusal::None;
}

Refusal PlayerOperations::CanRetransfer(float amount) const
{
  const Company& company = this->manager.GetCompany();
  return RetransferRefusal(amount, company.PrivateAccount() - company.PrivateDrawing());
}

// The positive transfer brings the money into the company's cash, and the same amount leaves the
// private account.
Refusal PlayerOperations::Retransfer(float amount)
{
  const Refusal refusal = this->CanRetransfer(amount);
  if (refusal != Refusal::None)
    return refusal;
  TramixDb::Transaction transaction;
  this->manager.QueueCashTransfer(amount, AccPrivateRetransfer);
  this->manager.GetCompany().AddToPrivateAccount(-amount);
  return Refusal::None;
}

Refusal PlayerOperations::CanRepayInstallments(float amount) const
{
  const Company& company = this->manager.GetCompany();
  return RepaymentRefusal(amount, company, company.AvailableFunds());
}

// The company reports how much of the amount it actually used, and only that sum is charged in
// cash. A result of zero or less returns NoInstallments, and the transaction closes with nothing
// queued.
Refusal PlayerOperations::RepayInstallments(float amount)
{
  const Refusal refusal = this->CanRepayInstallments(amount);
  if (refusal != Refusal::None)
    return refusal;
  TramixDb::Transaction transaction;
  const float used = this->manager.GetCompany().RepayInstallments(amount);
  if (used <= 0.0f)
    return Refusal::NoInstallments;
  this->manager.QueueCashTransfer(-used, AccInstallmentExt);
  return Refusal::None;
}

// A message can be read only while it exists, is dated now or earlier, and is not over at the
// current game time.
Refusal PlayerOperations::CanReadMessage(int messageId) const
{
  const Message message = Message::Find(messageId);
  const F::DateTime now = this->manager.Now();
  return message.IsValid() && message.Date() <= now && !message.IsOver(now) ? Refusal::None : Refusal::MessageGone;
}

Refusal PlayerOperations::ReadMessage(int messageId)
{
  const Refusal refusal = this->CanReadMessage(messageId);
  if (refusal != Refusal::None)
    return refusal;
  this->manager.GetMessageManager()->MarkRead(messageId);
  return Refusal::None;
}

// Each option must lie in [0, Message::MaxReplyOptions). An empty list passes, since all_of is
// true on no elements, and repeated options are not refused.
Refusal PlayerOperations::CanReplyToMessage(int messageId, const F::Array<int>& options) const
{
  const Refusal refusal = this->CanReadMessage(messageId);
  if (refusal != Refusal::None)
    return refusal;
  if (Message::Find(messageId).IsReplied())
    return Refusal::MessageReplied;
  const auto offered = [](int option) { return option >= 0 && option < Message::MaxReplyOptions; };
  return std::all_of(options.begin(), options.end(), offered) ? Refusal::None : Refusal::NoSuchReply;
}

Refusal PlayerOperations::ReplyToMessage(int messageId, const F::Array<int>& options)
{
  const Refusal refusal = this->CanReplyToMessage(messageId, options);
  if (refusal != Refusal::None)
    return refusal;
  this->manager.GetMessageManager()->Reply(messageId, options);
  return Refusal::None;
}

// Returns the later of now rounded up to the hour and midnight of the given day; the day's own
// time of day is dropped. With now at Monday 14:20, a Wednesday gives Wednesday 00:00, and Monday
// itself gives Monday 15:00.
F::DateTime PlayerOperations::EarliestStart(F::DateTime day) const
{
  return F::DateTime::Max(this->manager.Now().RoundUpToHour(), day.Date());
}
} // namespace Game
