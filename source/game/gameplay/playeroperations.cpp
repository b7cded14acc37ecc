// The player's operations on vehicles, staff and the budget.
#include "game/gameplay/playeroperations.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/job.h"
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

template <size_t N>
bool IsOneOf(const std::array<float, N>& amounts, float amount)
{
  return std::find(amounts.begin(), amounts.end(), amount) != amounts.end();
}
} // namespace

Refusal PlayerOperations::CanBuyVehicle(int offerId, bool installments) const
{
  const DatasetRow offer = TramixDb::Instance()->FindRow(TableId::VehiclesOffer, offerId);
  if (!offer.GetDataset().IsValid() || offer.RowIndex() < 0)
    return Refusal::OfferGone;
  const float needed = FundsToBuy(offer.ToTableRow().GetFloat(Attr::Price), installments);
  return this->manager.GetCompany().AvailableFunds() >= needed ? Refusal::None : Refusal::FundsShort;
}

Outcome PlayerOperations::BuyVehicle(int offerId, bool partialInsurance, bool installments)
{
  const Refusal refusal = this->CanBuyVehicle(offerId, installments);
  if (refusal != Refusal::None)
    return {refusal, -1};
  const TableRow offer = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId).ToTableRow();
  const Vehicle offered(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId));
  F::Printf("BuyVehicle: id=%d desc=`%s` insurance=`%s`\n", offerId, offered.TypeName().AsCharPtr(),
            partialInsurance ? "partial" : "full");
  const float price = offer.GetFloat(Attr::Price);
  const bool used = offer.GetFloat(Attr::Mileage) > 0.0f;
  TramixDb::Transaction transaction;
  const F::String registration = this->manager.GetGenerator()->MakeRegistration(
    TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values(), RegistrationPrefix);
  const Vehicle vehicle = Vehicle::CreateFromOffer(offer, registration, partialInsurance ? 1 : 0);
  const F::DateTime now = this->manager.Now();
  if (installments)
  {
    Installment::Create(vehicle.Id(), price, now);
  }
  else
  {
    DataUtil::Params params;
    DataUtil::SetIntParam(params, "vehicle_type", vehicle.TypeId());
    this->manager.QueueCashTransfer(-price, AccVehiclePurchase, params);
  }
  // The monthly work has charged this month's insurance at 08:00 of the 1st; a vehicle bought
  // after that pays its month at once.
  if (now > MonthStart(now) + WorkdayStart)
    this->manager.QueueCashTransfer(-Company::MonthlyInsuranceOf(vehicle.InsurancePerYear()), AccInsuranceRate);
  if (used)
  {
    DatasetRow row = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId);
    DataUtil::DeleteRow(row);
    TramixDb::Instance()->Requery(TableId::VehiclesOffer);
  }
  return {Refusal::None, vehicle.Id()};
}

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

Refusal PlayerOperations::ServiceVehicle(int vehicleId, int wantedCondition, F::DateTime date)
{
  if (!Vehicle::IsInFleet(vehicleId))
    return Refusal::VehicleGone;
  if (!Condition::IsServiceClass(wantedCondition))
    return Refusal::ServiceRefused;
  Vehicle vehicle(vehicleId);
  const bool done = date < vehicle.ServiceUntil() ? vehicle.SetConditionAfterService(wantedCondition)
                                                  : vehicle.ScheduleService(wantedCondition, date);
  return done ? Refusal::None : Refusal::ServiceRefused;
}

Refusal PlayerOperations::BindDriver(int vehicleId, int slot, int staffId, F::DateTime since)
{
  if (!Vehicle::IsInFleet(vehicleId))
    return Refusal::VehicleGone;
  if (staffId != -1 && (staffId < 0 || !TramixDb::Instance()->HasRow(TableId::StaffHired, staffId)))
    return Refusal::StaffGone;
  if (slot < 0 || slot >= Const::MaxNumDrivers)
    return Refusal::DriverRefused;
  return Vehicle(vehicleId).BindDriverFrom(slot, staffId, since) ? Refusal::None : Refusal::DriverRefused;
}

F::DateTime PlayerOperations::EarliestDriving(int staffId) const
{
  return std::max(this->EarliestStart(this->manager.Now()), Staff(staffId).HiredSince());
}

Refusal PlayerOperations::AcceptJob(int jobId, int tourId)
{
  // The offers may have been refreshed since the player chose this one.
  if (jobId < 0 || !TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId) || !Job(jobId).IsOpen())
    return Refusal::JobGone;
  if (tourId > -1 && !TramixDb::Instance()->HasRow(TableId::Instance, tourId))
    return Refusal::TourRefused;
  return Job(jobId).Accept(tourId) ? Refusal::None : Refusal::TourRefused;
}

Refusal PlayerOperations::PlanJob(int jobId, int tourId)
{
  if (jobId < 0 || !TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId))
    return Refusal::JobGone;
  const Job job(jobId);
  const JobState::Code state = job.State();
  if (state < JobState::Scheduled || state > JobState::LoadedTransfer)
    return Refusal::JobGone;
  const int current = job.InstanceId();
  if (tourId == current)
    return Refusal::None;
  if (tourId == -1)
  {
    if (JobState::IsOnBoard(state))
      return Refusal::JobLoaded;
    Instance(current).RemoveJob(jobId);
    return Refusal::None;
  }
  if (tourId < 0 || !TramixDb::Instance()->HasRow(TableId::Instance, tourId))
    return Refusal::TourRefused;
  return Instance(tourId).AssignJob(jobId) ? Refusal::None : Refusal::TourRefused;
}

Refusal PlayerOperations::CanBuyReward(int rewardId) const
{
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
  const auto threshold = static_cast<int>(requested * (1.0 + SalaryTolerance * (2.0 * u - 1.0)));
  if (salary < threshold)
    return {Refusal::ApplicantDeclined, -1};

  TramixDb::Transaction transaction;
  Staff member = Staff::CreateFromApplicant(applicantRow.ToTableRow(), salary);
  const F::DateTime now = this->manager.Now();
  F::DateTime start = now.Date() + F::TimeSpan(now.Hour() >= 19 ? 2 : 1, 0, 0, 0) + WorkdayStart;
  if (IsSunday(start))
    start = start + F::TimeSpan(1, 0, 0, 0);
  member.Row().SetDateTime(Attr::HiredSince, start);
  const F::TimeSpan horizon(GameCalendar::VacationHorizonDays, 0, 0, 0);
  const F::TimeSpan span = (start - now) + horizon;
  F::Array<int> candidates = this->manager.VacationWeekCandidates(false, span);
  this->manager.AssignVacationWeeks(candidates, &member, GameCalendar::VacationCount(start + horizon), span);
  member.Commit();
  DatasetRow offer = TramixDb::Instance()->GetRow(TableId::StaffOffer, applicantId);
  DataUtil::DeleteRow(offer);
  TramixDb::Instance()->Requery(TableId::StaffOffer);
  return {Refusal::None, member.Id()};
}

Refusal PlayerOperations::CanLayOffStaff(int staffId) const
{
  if (staffId < 0 || !TramixDb::Instance()->HasRow(TableId::StaffHired, staffId))
    return Refusal::StaffGone;
  return Staff(staffId).HasNotice() ? Refusal::StaffLeaving : Refusal::None;
}

Refusal PlayerOperations::LayOffStaff(int staffId)
{
  const Refusal refusal = this->CanLayOffStaff(staffId);
  if (refusal != Refusal::None)
    return refusal;
  F::Printf("Lay off staff id=%d (immediate=%d)\n", staffId, 0);
  Staff(staffId).GiveNotice();
  return Refusal::None;
}

Refusal PlayerOperations::PayBonus(int staffId, int steps)
{
  if (staffId < 0 || !TramixDb::Instance()->HasRow(TableId::StaffHired, staffId))
    return Refusal::StaffGone;
  if (steps < 1 || steps > MaxBonusSteps)
    return Refusal::NoSuchBonus;
  Staff(staffId).PayBonus(steps * Finances::BonusMargin, true);
  return Refusal::None;
}

Refusal PlayerOperations::PayBonusToAll(int steps)
{
  if (steps < 1 || steps > MaxBonusStepsForAll)
    return Refusal::NoSuchBonus;
  this->manager.GetCompany().PayBonusToAll(steps);
  return Refusal::None;
}

Refusal PlayerOperations::CanSetPrivateDrawing(float amount) const
{
  return IsOneOf(DrawingAmounts, amount) ? Refusal::None : Refusal::NoSuchAmount;
}

Refusal PlayerOperations::SetPrivateDrawing(float amount)
{
  const Refusal refusal = this->CanSetPrivateDrawing(amount);
  if (refusal == Refusal::None)
    this->manager.GetCompany().SetPrivateDrawing(amount);
  return refusal;
}

Refusal PlayerOperations::CanWithdrawPrivately(float amount) const
{
  if (!IsOneOf(WithdrawalAmounts, amount))
    return Refusal::NoSuchAmount;
  return amount <= this->manager.GetCompany().AvailableFunds() ? Refusal::None : Refusal::FundsShort;
}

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
  if (!IsOneOf(RetransferAmounts, amount))
    return Refusal::NoSuchAmount;
  const Company& company = this->manager.GetCompany();
  return amount <= company.PrivateAccount() - company.PrivateDrawing() ? Refusal::None : Refusal::FundsShort;
}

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
  if (!IsOneOf(RepaymentAmounts, amount))
    return Refusal::NoSuchAmount;
  const Company& company = this->manager.GetCompany();
  if (company.MonthlyInstallments() <= 0.0f)
    return Refusal::NoInstallments;
  return amount <= company.AvailableFunds() ? Refusal::None : Refusal::FundsShort;
}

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

F::DateTime PlayerOperations::EarliestStart(F::DateTime day) const
{
  return F::DateTime::Max(this->manager.Now().RoundUpToHour(), day.Date());
}
} // namespace Game
