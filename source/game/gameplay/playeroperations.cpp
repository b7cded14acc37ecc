// The player's operations on vehicles and staff.
#include "game/gameplay/playeroperations.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <cmath>

namespace Game
{
namespace
{
/// The registration prefix of the company's vehicles.
const char* const RegistrationPrefix = "B";

/// The time of day at which new employees start work.
const F::TimeSpan WorkdayStart(0, 8, 0, 0);
} // namespace

bool PlayerOperations::CanAffordVehicle(int offerId, bool installments) const
{
  const DatasetRow offer = TramixDb::Instance()->FindRow(TableId::VehiclesOffer, offerId);
  if (!offer.GetDataset().IsValid() || offer.RowIndex() < 0)
    return false;
  float price = offer.ToTableRow().GetFloat(Attr::Price);
  if (installments)
    price *= 0.5f;
  return this->manager.GetCompany().AvailableFunds() >= price;
}

int PlayerOperations::BuyVehicle(int offerId, bool partialInsurance, bool installments)
{
  if (!this->CanAffordVehicle(offerId, installments))
    return -1;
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
  return vehicle.Id();
}

bool PlayerOperations::SellVehicle(int vehicleId)
{
  Vehicle vehicle(vehicleId);
  if (vehicle.IsOnTourAt(this->manager.Now()))
    return false;
  F::Printf("Sell vehicle id=%d\n", vehicleId);
  // The sale deletes the rows, which takes every deleted vehicle out of the statistics.
  vehicle.Sell();
  return true;
}

int PlayerOperations::HireStaff(int applicantId, int salary)
{
  if (this->manager.GetCompany().AvailableFunds() < MinFundsToHire)
    return -1;
  const DatasetRow applicantRow = TramixDb::Instance()->GetRow(TableId::StaffOffer, applicantId);
  F::Ptr<F::Db::Dataset> offers = applicantRow.GetDataset();
  const Staff applicant(offers, applicantRow.RowIndex());
  F::Printf("HireStaff: id=%d name=`%s`\n", applicantId, applicant.FullName(true).AsCharPtr());
  const double u = this->manager.GetGenerator()->random.NextDouble();
  const int requested = applicant.RequestedSalary();
  const auto threshold = static_cast<int>(requested * (1.0 + SalaryTolerance * (2.0 * u - 1.0)));
  if (salary < threshold)
    return -1;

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
  return member.Id();
}

bool PlayerOperations::LayOffStaff(int staffId)
{
  F::Printf("Lay off staff id=%d (immediate=%d)\n", staffId, 0);
  Staff(staffId).GiveNotice();
  return true;
}

F::DateTime PlayerOperations::EarliestStart(F::DateTime day) const
{
  return F::DateTime::Max(this->manager.Now().RoundUpToHour(), day.Date());
}
} // namespace Game
