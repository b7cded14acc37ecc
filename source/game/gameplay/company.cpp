// The company's money: accounts, interest, the monthly charges and the statistic rows.
#include "game/gameplay/company.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/types.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Game
{
namespace
{
// Indexed by InterestKind code, so the order here must match the enum: Account, Overdraft, Credit,
// Private.
const F::Attr::AttrDefBase* const InterestColumns[InterestKind::Count] = {
  &Attr::InterestAccount, &Attr::InterestOverdraft, &Attr::InterestCredit, &Attr::InterestPrivate};

const F::Attr::AttrDefBase& InterestColumn(int kind)
{
  F_ASSERT_MSG(kind >= 0 && kind < InterestKind::Count, "the interest kind is one of the InterestKind codes");
  // An out-of-range kind still asserts, then falls back to the Account column instead of reading
  // past the array.
  return *InterestColumns[(kind >= 0 && kind < InterestKind::Count) ? kind : 0];
}

bool IsLive(const F::Ptr<F::Attr::AttributeTable>& values, int row)
{
  return !values->IsRowDeleted(row);
}

F::Ptr<F::Db::Dataset> StaffData()
{
  return TramixDb::Instance()->Data(TableId::StaffHired);
}

/// The sale values of the live fleet vehicles, the irreparable ones too when asked.
float SaleValues(bool withIrreparable)
{
  // Walks every live fleet row. Worth passes true, so wrecked vehicles count too; FleetValue
  // passes false, and the credit line is derived from FleetValue.
  F::Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  float value = 0.0f;
  for (int row = 0; row < fleet->Values()->NumRows(); ++row)
  {
    if (!IsLive(fleet->Values(), row))
      continue;
    const Vehicle vehicle(fleet, row);
    if (withIrreparable || !vehicle.IsWrecked())
      value += vehicle.SaleValue();
  }
  return value;
}
} // namespace

// Statistic rows are opened only for a valid row; a default or invalid handle leaves both
// statistics empty.
Company::Company(const TableRow& row) : row(row)
{
  if (this->IsValid())
    this->OpenStatistics();
}

// Appends the single Company row and fills in the new company's defaults: the NewPrivateDrawing
// amount, service condition class 1 and a yearly servicing interval.
Company Company::Create(const F::String& name, const F::String& playerName)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Company);
  F_ASSERT_MSG(data->Values()->NumRows() == 0, "the Company table is empty before the company is made");
  TramixDb::Transaction transaction;
  const int row = data->Values()->AddRow();
  Company company(TableRow(data->Values(), row));
  company.row.SetString(Attr::Name, name);
  company.row.SetString(Attr::PlayerName, playerName);
  company.SetPrivateDrawing(Finances::NewPrivateDrawing);
  company.SetServicingCondition(1);
  company.SetServicingInterval(TimeInterval::Yearly);
  return company;
}

bool Company::IsValid() const
{
  // A live row: set, in range and not deleted.
  return this->row.HasColumn(Attr::Id);
}

// Compares the period start of today with that of each current row's date. When they differ, a
// fresh row starts that carries over balances and vehicle counts. Interest is accrued once in any
// pass in which the calendar date has moved on since the last pass.
void Company::Update(F::DateTime now, F::DateTime last)
{
  const F::DateTime day = now.Date();
  for (int period = Statistic::Week; period <= Statistic::Month; ++period)
  {
    const Statistic& current = this->statistics[period];
    if (PeriodStart(period, day) != PeriodStart(period, current.Date()))
    {
      Statistic fresh = Statistic::Create(period, day);
      this->InitStatistic(fresh, current);
      this->statistics[period] = fresh;
    }
  }
  if (now.Date() > last.Date())
    this->AccrueInterest();
}

// One day's interest is the balance times the yearly rate divided by InterestDaysPerYear. A
// positive account earns credit interest, and a negative one is charged overdraft interest on its
// magnitude. The private account earns interest only when positive. The sums collect in the row
// until BookInterest.
void Company::AccrueInterest()
{
  TramixDb::Transaction transaction;
  const float a = this->Account();
  if (a > 0.0f)
    this->AddInterest(InterestKind::Account, a * Finances::CreditInterestRate / Finances::InterestDaysPerYear);
  else if (a < 0.0f)
    this->AddInterest(InterestKind::Overdraft, -a * Finances::OverdraftInterestRate / Finances::InterestDaysPerYear);
  const float p = this->PrivateAccount();
  if (p > 0.0f)
    this->AddInterest(InterestKind::Private, p * Finances::CreditInterestRate / Finances::InterestDaysPerYear);
}

// Everything runs inside one transaction. The credit line comes last, recomputed from the value of
// the non-wrecked fleet.
void Company::MonthlyUpdate(F::DateTime date)
{
  TramixDb::Transaction transaction;
  this->BookInterest();
  this->BookOverhead();
  this->PaySalaries(date);
  this->BookInsurance();
  this->BookInstallments(date);
  this->BookPrivateDrawing();
  this->SetCreditLine(CreditLineOf(this->FleetValue()));
}

// Each accumulator is reset to zero after it is read, whether or not anything was booked. Earned
// interest is queued as income and overdraft and credit interest as charges.
void Company::BookInterest()
{
  Session& session = CurrentSession();
  const float credit = this->Interest(InterestKind::Account);
  if (credit > 0.0f)
    session.QueueCashTransfer(credit, AccInterestAccount);
  this->SetInterest(InterestKind::Account, 0.0f);
  const float overdraft = this->Interest(InterestKind::Overdraft);
  if (overdraft > 0.0f)
    session.QueueCashTransfer(-overdraft, AccInterestOverdraft);
  this->SetInterest(InterestKind::Overdraft, 0.0f);
  const float debit = this->Interest(InterestKind::Credit);
  if (debit > 0.0f)
    session.QueueCashTransfer(-debit, AccInterestCredit);
  this->SetInterest(InterestKind::Credit, 0.0f);
  const float privateInterest = this->Interest(InterestKind::Private);
  if (privateInterest > 0.0f)
  {
    // Interest is the private account's own income: it counts as interest, not as drawing.
    this->SetPrivateAccount(this->PrivateAccount() + privateInterest);
    this->AddToStatistics(Attr::InterestPrivate, privateInterest);
  }
  this->SetInterest(InterestKind::Private, 0.0f);
}

float Company::OverheadOf(int count)
{
  // A linear charge per counted unit above a base, capped at MaxOverhead; a count of zero still
  // costs OverheadBase.
  const float overhead = static_cast<float>(count) * Finances::OverheadPerUnit + Finances::OverheadBase;
  return overhead >= Finances::MaxOverhead ? Finances::MaxOverhead : overhead;
}

void Company::BookOverhead()
{
  // The units are the in-service vehicles of every type (filter -1) plus the staff row count.
  const float overhead = OverheadOf(this->CountVehiclesOfKind(-1) + this->NumStaff());
  CurrentSession().QueueCashTransfer(-overhead, AccOverhead);
}

void Company::PaySalaries(F::DateTime date)
{
  F::Ptr<F::Db::Dataset> data = StaffData();
  for (int row = 0; row < data->Values()->NumRows(); ++row)
  {
    if (!IsLive(data->Values(), row))
      continue;
    Staff staff(data, row);
    // Staff whose hiring ends on or before the date get no salary and no loyalty change.
    if (staff.HiredUntil() <= date)
      continue;
    const int salary = staff.Salary();
    F::Dictionary<F::String, F::String> params;
    params.Set(F::String("staff_name"), staff.FullName(false));
    // The transfer is twice the Salary column, named after the employee through the staff_name
    // parameter.
    CurrentSession().QueueCashTransfer(-2.0f * static_cast<float>(salary), AccSalary, params);
    // Integer division truncates toward zero. A salary one SalaryMargin above 2000 raises loyalty
    // by 1, one margin below lowers it by 1, and anything less than a margin either side changes
    // nothing.
    const int change = (salary - 2000) / Finances::SalaryMargin;
    if (change != 0)
      staff.ChangeLoyalty(change);
  }
}

void Company::ChangeAllSalaries(int steps)
{
  TramixDb::Transaction transaction;
  F::Ptr<F::Db::Dataset> data = StaffData();
  for (int row = 0; row < data->Values()->NumRows(); ++row)
  {
    if (!IsLive(data->Values(), row))
      continue;
    Staff staff(data, row);
    const int current = staff.Salary();
    // The result is clamped to MinSalary..MaxSalary. Staff already at a bound are left unwritten
    // when the step would push them past it.
    const int salary = std::clamp(current + steps * Finances::SalaryMargin, Finances::MinSalary, Finances::MaxSalary);
    if (salary != current)
      staff.SetSalary(salary);
  }
}

void Company::PayBonusToAll(int steps)
{
  // Every live employee gains steps of loyalty. The money is one transfer of bonus times the
  // employee count, and nothing is queued when there are no employees.
  const int bonus = steps * Finances::BonusMargin;
  F_ASSERT_MSG((bonus % Finances::BonusMargin) == 0, "a bonus is a whole number of bonus steps");
  F_ASSERT_MSG(bonus > 0, "a bonus is positive");
  TramixDb::Transaction transaction;
  F::Ptr<F::Db::Dataset> data = StaffData();
  int employees = 0;
  for (int row = 0; row < data->Values()->NumRows(); ++row)
  {
    if (!IsLive(data->Values(), row))
      continue;
    Staff(data, row).ChangeLoyalty(steps);
    ++employees;
  }
  const float total = static_cast<float>(bonus) * static_cast<float>(employees);
  if (total > 0.0f)
    CurrentSession().QueueCashTransfer(-total, AccBonusAll);
}

float Company::MonthlyInsurance() const
{
  const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  float total = 0.0f;
  for (int row = 0; row < fleet->NumRows(); ++row)
  {
    // Deleted and wrecked vehicles pay no insurance.
    if (!IsLive(fleet, row) || Condition::IsWrecked(fleet->GetInt(Attr::Condition, row)))
      continue;
    total += MonthlyInsuranceOf(fleet->GetFloat(Attr::InsurancePerYear, row));
  }
  return total;
}

float Company::MonthlyInsuranceOf(float insurancePerYear)
{
  // The premium is a yearly figure: a twelfth of it is charged each month.
  const float yearly = std::floor(insurancePerYear / 10.0f + 0.5f) * 10.0f;
  return std::floor(yearly / 12.0f * 100.0f + 0.5f) / 100.0f;
}

void Company::BookInsurance()
{
  const float total = this->MonthlyInsurance();
  if (total > 0.0f)
    CurrentSession().QueueCashTransfer(-total, AccInsuranceRate);
}

void Company::BookPrivateDrawing()
{
  // The withdrawal's booking counts the drawing in the statistics; the private account only
  // receives it.
  const float drawing = this->PrivateDrawing();
  // The company pays the drawing through the queue, while the private account is credited at once.
  CurrentSession().QueueCashTransfer(-drawing, AccPrivateWithdrawl);
  this->SetPrivateAccount(this->PrivateAccount() + drawing);
}

// Deletes the amortized installments and charges the sum of the others' monthly figures as one
// transfer.
void Company::BookInstallments(F::DateTime date)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Installments);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  float sum = 0.0f;
  bool deleted = false;
  for (int row = 0; row < values->NumRows(); ++row)
  {
    if (!IsLive(values, row))
      continue;
    Installment installment(TableRow(values, row));
    if (installment.IsAmortized(date))
    {
      installment.Delete();
      deleted = true;
    }
    else
      sum += installment.Figure();
  }
  if (sum > 0.0f)
    CurrentSession().QueueCashTransfer(-sum, AccInstallment);
  // Writing the deleted rows back re-reads the table.
  if (deleted)
    data->CommitChanges();
}

float Company::InstallmentDebt() const
{
  const F::DateTime now = Now();
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Installments)->Values();
  float debt = 0.0f;
  for (int row = 0; row < values->NumRows(); ++row)
  {
    // Both this sum and MonthlyInstallments skip deleted and amortized rows and judge them at the
    // current game time.
    const Installment installment(TableRow(values, row));
    if (IsLive(values, row) && !installment.IsAmortized(now))
      debt += installment.RemainingDebt(now);
  }
  return debt;
}

float Company::MonthlyInstallments() const
{
  const F::DateTime now = Now();
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Installments)->Values();
  float sum = 0.0f;
  for (int row = 0; row < values->NumRows(); ++row)
  {
    const Installment installment(TableRow(values, row));
    if (IsLive(values, row) && !installment.IsAmortized(now))
      sum += installment.Figure();
  }
  return sum;
}

// Walks the installments in the order QueryInstallments returns them. Each takes what Repay uses
// of the rest, and the walk stops once less than 20 remains.
float Company::RepayInstallments(float amount)
{
  TramixDb* db = TramixDb::Instance();
  const F::DateTime now = Now();
  F::Ptr<F::Db::Dataset> query;
  db->QueryInstallments(query);
  const F::Ptr<F::Attr::AttributeTable> values = query->Values();
  float total = 0.0f;
  for (int row = 0; row < values->NumRows() && amount >= 20.0f; ++row)
  {
    Installment installment(TableRow(values, row));
    if (installment.IsAmortized(now))
      continue;
    const float used = installment.Repay(amount, now);
    total += used;
    amount -= used;
  }
  if (total > 0.0f)
  {
    // The changes are written through the query's dataset, so the Installments table is queried
    // again for later reads through Data to see them.
    query->CommitChanges();
    db->Requery(TableId::Installments);
  }
  return total;
}

float Company::Account() const
{
  return this->row.GetFloat(Attr::Account);
}

float Company::PrivateAccount() const
{
  return this->row.GetFloat(Attr::PrivateAccount);
}

float Company::CreditLine() const
{
  return this->row.GetFloat(Attr::CreditLine);
}

float Company::OpenRevenues() const
{
  return this->row.GetFloat(Attr::OpenRevenues);
}

float Company::PrivateDrawing() const
{
  return this->row.GetFloat(Attr::PrivateDrawing);
}

float Company::AvailableFunds() const
{
  const float creditLine = this->CreditLine();
  F_ASSERT_MSG(creditLine >= 0.0f, "the credit line is not negative");
  return this->Account() + creditLine;
}

// The balance goes into the Company row and into every writeable statistic row. The current week
// and month rows thus always show the latest value.
void Company::SetBalance(const F::Attr::AttrId& column, float value)
{
  TramixDb::Transaction transaction;
  this->row.SetFloat(column, value);
  for (Statistic& statistic : this->statistics)
  {
    if (statistic.IsWriteable())
      statistic.SetFloat(column, value);
  }
  this->CommitStatistics();
}

void Company::SetAccount(float value)
{
  this->SetBalance(Attr::Account, value);
}

// The account and the statistic change together; BookStatistic ignores a kind it cannot map.
void Company::Book(float amount, int kind)
{
  this->SetAccount(this->Account() + amount);
  this->BookStatistic(kind, amount);
}

void Company::SetCreditLine(float value)
{
  F_ASSERT_MSG(value >= 0.0f, "the credit line is not negative");
  this->SetBalance(Attr::CreditLine, value);
}

void Company::SetPrivateAccount(float value)
{
  this->SetBalance(Attr::PrivateAccount, value);
}

void Company::AddToPrivateAccount(float amount)
{
  this->SetPrivateAccount(this->PrivateAccount() + amount);
  // Every move counts in the month's figures: two drawings in one month show as their sum.
  if (amount > 0.0f)
    this->AddToStatistics(Attr::PrivateDrawing, amount);
  else if (amount < 0.0f)
    this->AddToStatistics(Attr::PrivateExpenses, -amount);
}

void Company::SetPrivateDrawing(float value)
{
  F_ASSERT_MSG(value >= 0.0f, "the private withdrawal is not negative");
  TramixDb::Transaction transaction;
  this->row.SetFloat(Attr::PrivateDrawing, value);
}

float Company::MonthlyPrivateIncome() const
{
  return this->PrivateDrawing() + this->statistics[Statistic::Month].GetFloat(Attr::InterestPrivate);
}

void Company::AddOpenRevenues(float delta)
{
  // The sum is floored at zero; the assert tolerates a shortfall of up to half a cent.
  const float value = this->OpenRevenues() + delta;
  // Float sums of cents may miss zero by a rounding step.
  F_ASSERT_MSG(value >= -0.005f, "the interest rate is not negative");
  this->row.SetFloat(Attr::OpenRevenues, std::max(value, 0.0f));
}

void Company::SetInterest(int kind, float value)
{
  F_ASSERT_MSG(value >= 0.0f, "an interest rate is not negative");
  TramixDb::Transaction transaction;
  // The kind chooses the column through InterestColumn, which falls back to the Account column for
  // an unknown kind.
  this->row.SetFloat(InterestColumn(kind), value);
}

void Company::AddInterest(int kind, float amount)
{
  F_ASSERT_MSG(amount >= 0.0f, "interest is booked as a positive amount");
  this->SetInterest(kind, this->Interest(kind) + amount);
}

float Company::Interest(int kind) const
{
  return this->row.GetFloat(InterestColumn(kind));
}

int Company::CountVehiclesOfKind(int filter) const
{
  const F::Array<int> wanted = VehicleType::FromFilter(filter);
  F_ASSERT_MSG(!wanted.IsEmpty(), "a statistic is asked for some vehicle types");
  const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  int count = 0;
  for (int row = 0; row < fleet->NumRows(); ++row)
  {
    // Only vehicles whose VehicleState is 1 count. Each entry of the filter's type list that
    // matches the vehicle's type adds one.
    if (!IsLive(fleet, row) || fleet->GetInt(Attr::VehicleState, row) != 1)
      continue;
    const int type = Names::IndexOf(Names::VehicleTypes, fleet->GetString(Attr::VehicleType, row));
    for (int i = 0; i < wanted.Size(); ++i)
      count += wanted[i] == type ? 1 : 0;
  }
  return count;
}

int Company::NumStaff() const
{
  return TramixDb::Instance()->Data(TableId::StaffHired)->Values()->NumRows();
}

float Company::FleetValue() const
{
  return SaleValues(false);
}

float Company::Worth() const
{
  // Account plus open revenues plus the sale value of every live vehicle, wrecked ones included,
  // rounded down to a whole amount.
  return std::floor(this->Account() + this->OpenRevenues() + SaleValues(true));
}

float Company::CreditLineOf(float fleetValue)
{
  // Half the fleet value, rounded down to thousands: 123456 gives floor(61.728) * 1000 = 61000.
  return std::floor(fleetValue * 0.5f / 1000.0f) * 1000.0f;
}

int Company::ServicingCondition() const
{
  return this->row.GetInt(Attr::VehicleCondition);
}

int Company::ServicingInterval() const
{
  // A stored value outside the interval codes reads as the nearest bound, 0 or Monthly.
  return std::clamp(this->row.GetInt(Attr::MaintenanceInterval), 0, TimeInterval::Count - 1);
}

void Company::SetServicingCondition(int condition)
{
  F_ASSERT_MSG(Condition::IsServiceClass(condition), "the condition is one of the five classes");
  // An unchanged condition neither writes the row nor re-plans the fleet.
  if (this->row.GetInt(Attr::VehicleCondition) == condition)
    return;
  TramixDb::Transaction transaction;
  this->row.SetInt(Attr::VehicleCondition, condition);
  this->ReassignGlobalServicing(true, false);
}

void Company::SetServicingInterval(int interval)
{
  F_ASSERT_MSG((interval >= 0) && (interval < TimeInterval::Count), "the servicing interval is one of the TimeInterval codes");
  // Returns early only when the stored value itself equals the interval. A stored out-of-range
  // value that merely clamps to it is still rewritten and re-planned.
  if (this->ServicingInterval() == interval && this->row.GetInt(Attr::MaintenanceInterval) == interval)
    return;
  TramixDb::Transaction transaction;
  this->row.SetInt(Attr::MaintenanceInterval, interval);
  this->ReassignGlobalServicing(false, true);
}

// Only in-service vehicles are re-planned. A new condition takes the lower of the company class
// and the vehicle's own condition, and a new interval takes the next slot from the staggered base
// date.
void Company::ReassignGlobalServicing(bool conditionChanged, bool intervalChanged)
{
  const int wanted = this->ServicingCondition();
  const F::DateTime base = this->GlobalServicingDate();
  // Consecutive vehicles go to the workshop on different days: base, +1 ... +5, -5 ... -1.
  int offset = 0;
  F::Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  TramixDb::Transaction transaction;
  for (int row = 0; row < fleet->Values()->NumRows(); ++row)
  {
    if (!IsLive(fleet->Values(), row) || fleet->Values()->GetInt(Attr::VehicleState, row) != Vehicle::StateInService)
      continue;
    Vehicle vehicle(fleet, row);
    // A coupled trailer is serviced with its motor vehicle.
    if (!vehicle.IsTruck() && vehicle.ConnectionId() >= 0)
      continue;
    const int current = vehicle.ServiceCondition();
    const int target = conditionChanged ? std::min(wanted, vehicle.Condition()) : current;
    const F::DateTime planned = vehicle.NextServiceDate().since;
    const F::DateTime date =
      intervalChanged ? vehicle.NextServiceSlot(base + F::TimeSpan(offset, 0, 0, 0)) : planned;
    // A vehicle whose target and date are both unchanged is left alone.
    if (target == current && date == planned)
      continue;
    if (!vehicle.ScheduleService(target, date))
    {
      F::Warning("vehicle %d : could not assign global servicing\n", vehicle.Id());
      continue;
    }
    // The offset moves only after a successful schedule, so skipped and failed vehicles use no day
    // of the 11-day cycle.
    if (++offset > 5)
      offset = -5;
  }
}

F::DateTime Company::NextServicingDate(F::DateTime date, int interval)
{
  // Indexed by TimeInterval code. An invalid interval warns and adds no months, so the result is
  // that same day moved to 08:00.
  static const int Months[TimeInterval::Count] = {12, 6, 3, 1};
  int months = 0;
  if (interval >= 0 && interval < TimeInterval::Count)
    months = Months[interval];
  else
    F::Warning("Company::NextServicingDate: invalid interval");
  F::DateTime day = date.Date().AddMonths(months);
  if (IsSunday(day))
    day = day + F::TimeSpan(1, 0, 0, 0);
  return day + F::TimeSpan(0, 8, 0, 0);
}

F::DateTime Company::GlobalServicingDate() const
{
  return NextServicingDate(Now(), this->ServicingInterval());
}

void Company::AddToStatistics(const F::Attr::AttrId& column, float amount)
{
  // Rows that are not writeable are skipped, but all of them are committed afterwards.
  for (Statistic& statistic : this->statistics)
  {
    if (statistic.IsWriteable())
      statistic.SetFloat(column, statistic.GetFloat(column) + amount);
  }
  this->CommitStatistics();
}

void Company::BookStatistic(int kind, float amount)
{
  const StringId* id = StringId::FromId(kind);
  F::Attr::AttrId column;
  float sign = 0.0f;
  // An unknown kind, or one without a statistic column, books nothing. Otherwise the column
  // receives the amount times the sign that KindColumn gives.
  if (id == nullptr || !Statistic::KindColumn(F::String(id->name), column, sign))
    return;
  this->AddToStatistics(column, sign * amount);
}

void Company::AddStaffDay(int kind)
{
  for (Statistic& statistic : this->statistics)
  {
    if (statistic.IsWriteable())
      statistic.SetStaffDays(kind, statistic.StaffDays(kind) + 1);
  }
  this->CommitStatistics();
}

void Company::AddJob(int kind)
{
  for (Statistic& statistic : this->statistics)
  {
    if (statistic.IsWriteable())
      statistic.AddJob(kind);
  }
  this->CommitStatistics();
}

void Company::CountVehicle(int kind, int delta)
{
  // Kinds outside 0 .. StatisticVehicle::Total - 1 are ignored.
  if (kind < 0 || kind >= StatisticVehicle::Total)
    return;
  for (Statistic& statistic : this->statistics)
  {
    if (!statistic.IsValid() || !statistic.IsWriteable())
      continue;
    // Any delta that is not positive, zero included, removes a vehicle.
    if (delta > 0)
      statistic.AddVehicle(kind);
    else
      statistic.RemoveVehicle(kind);
    // Each row is committed as soon as it changes, so the common CommitStatistics is not needed
    // here.
    statistic.Commit();
  }
}

void Company::CommitStatistics()
{
  for (Statistic& statistic : this->statistics)
    statistic.Commit();
}

F::DateTime Company::PeriodStart(int period, F::DateTime date)
{
  return period == Statistic::Week ? WeekStart(date) : MonthStart(date);
}

// Fills only the periods whose row is not yet valid. The row starting at the period start is used
// if it exists. Otherwise a new row is created with no previous row, so its vehicle counts start
// at zero.
void Company::OpenStatistics()
{
  const F::DateTime now = Now();
  for (int period = Statistic::Week; period <= Statistic::Month; ++period)
  {
    if (this->statistics[period].IsValid())
      continue;
    const F::DateTime start = PeriodStart(period, now);
    F::Ptr<F::Db::Dataset> query;
    TramixDb::Instance()->QueryStatistic(period, start, F::TimeSpan(), query);
    if (query->Values()->NumRows() == 0)
    {
      Statistic fresh = Statistic::Create(period, start);
      this->InitStatistic(fresh, Statistic());
      this->statistics[period] = fresh;
    }
    else
      this->statistics[period] = Statistic(query, 0);
  }
}

void Company::InitStatistic(Statistic& statistic, const Statistic& previous)
{
  // A new row opens with the current balances and the previous row's vehicle counts, and with job
  // and staff-day counts set to zero.
  statistic.SetFloat(Attr::Account, this->Account());
  statistic.SetFloat(Attr::PrivateAccount, this->PrivateAccount());
  statistic.SetFloat(Attr::CreditLine, this->CreditLine());
  for (int kind = 0; kind < StatisticVehicle::Count; ++kind)
    statistic.SetVehicleCount(kind, previous.IsValid() ? previous.VehicleCount(kind) : 0);
  for (int kind = 0; kind < StatisticJob::Count; ++kind)
    statistic.SetJobCount(kind, 0);
  for (int kind = 0; kind < StatisticStaffDay::Count; ++kind)
    statistic.SetStaffDays(kind, 0);
  statistic.Commit();
}

float Company::MonthlyFixedCosts() const
{
  const Statistic& month = this->statistics[Statistic::Month];
  // The fixed monthly costs are wages, insurance, installments and the private drawing, read from
  // the current month row.
  return month.GetFloat(Attr::WageCosts) + month.GetFloat(Attr::InsuranceCosts) +
         month.GetFloat(Attr::InstallmentCosts) + month.GetFloat(Attr::PrivateDrawing);
}

float Company::MonthlyExpense(int i) const
{
  static const F::Attr::AttrDefBase* const Columns[] = {&Attr::Overhead,         &Attr::FuelCosts,    &Attr::VehiclePurchase,
                                                        &Attr::MaintenanceCosts, &Attr::BonusPayment, &Attr::ExtraExtinctions,
                                                        &Attr::InterestOverdraft};
  // The column table and ExpenseLines must stay the same length, which this check enforces at
  // compile time; RevenueLines is checked the same way below.
  static_assert(std::size(Columns) == ExpenseLines);
  if (i < 0 || i >= ExpenseLines)
    return 0.0f;
  return this->statistics[Statistic::Month].GetFloat(*Columns[i]);
}

float Company::MonthlyExpenses() const
{
  float sum = 0.0f;
  for (int i = 0; i < ExpenseLines; ++i)
    sum += this->MonthlyExpense(i);
  return sum;
}

float Company::MonthlyRevenue(int i) const
{
  static const F::Attr::AttrDefBase* const Columns[] = {&Attr::JobRevenues, &Attr::VehicleDisposal, &Attr::InsurancePayment,
                                                        &Attr::PrivateRetransfer, &Attr::InterestAccount};
  static_assert(std::size(Columns) == RevenueLines);
  if (i < 0 || i >= RevenueLines)
    return 0.0f;
  return this->statistics[Statistic::Month].GetFloat(*Columns[i]);
}

float Company::MonthlyRevenues() const
{
  float sum = 0.0f;
  for (int i = 0; i < RevenueLines; ++i)
    sum += this->MonthlyRevenue(i);
  return sum;
}
} // namespace Game
