// Statistic rows, the booking columns of the cash-transfer kinds, and the screens' series.
#include "game/gameplay/statistic.h"

#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"

#include <cstring>

namespace Game
{
namespace
{
// One row of the booking table: the name of a cash-transfer kind, the statistic column that kind
// is booked to, and the sign applied first. Several kinds can share a column. For example,
// AccService and AccServiceTow both go to MaintenanceCosts.
struct KindBooking
{
  const char* kind;
  const F::Attr::AttrDefBase* column;
  /// +1 books the amount as it is, -1 its negation, so that costs count up.
  float sign;
};

// KindColumn searches this list from the top and compares names exactly. A kind that is not listed
// here is reported as no booking kind, so a new transfer kind is booked only once it is added
// here.
const KindBooking KindBookings[] = {
  {"AccJobPayment", &Attr::JobRevenues, 1.0f},
  {"AccJobCancel", &Attr::Overhead, -1.0f},
  {"AccJobFailed", &Attr::Overhead, -1.0f},
  {"AccPoliceFine", &Attr::Overhead, -1.0f},
  {"AccOverhead", &Attr::Overhead, -1.0f},
  {"AccFuel", &Attr::FuelCosts, -1.0f},
  {"AccService", &Attr::MaintenanceCosts, -1.0f},
  {"AccServiceTow", &Attr::MaintenanceCosts, -1.0f},
  {"AccVehiclePurchase", &Attr::VehiclePurchase, -1.0f},
  {"AccVehicleSale", &Attr::VehicleDisposal, 1.0f},
  {"AccInsuranceRate", &Attr::InsuranceCosts, -1.0f},
  {"AccInsurancePayment", &Attr::InsurancePayment, 1.0f},
  {"AccInstallment", &Attr::InstallmentCosts, -1.0f},
  {"AccInstallmentExt", &Attr::ExtraExtinctions, -1.0f},
  {"AccSalary", &Attr::WageCosts, -1.0f},
  {"AccStaffTraining", &Attr::WageCosts, -1.0f},
  {"AccBonus", &Attr::BonusPayment, -1.0f},
  {"AccBonusAll", &Attr::BonusPayment, -1.0f},
  {"AccPrivateWithdrawl", &Attr::PrivateDrawing, -1.0f},
  {"AccPrivateRetransfer", &Attr::PrivateRetransfer, 1.0f},
  {"AccRewardSale", &Attr::PrivateRetransfer, -1.0f},
  {"AccInterestAccount", &Attr::InterestAccount, 1.0f},
  {"AccInterestOverdraft", &Attr::InterestOverdraft, -1.0f},
  {"AccInterestCredit", &Attr::InterestOverdraft, -1.0f},
};

// Indexed by StatisticVehicle::Code, so the order must match that enum. Because Count sizes the
// array, an extra entry fails to compile, while a missing one leaves a null pointer at the end.
const F::Attr::AttrDefBase* const VehicleColumns[StatisticVehicle::Count] = {
  &Attr::CargoVehicles, &Attr::LiquidVehicles, &Attr::ContainerVehicles,
  &Attr::TrailerVehicles, &Attr::SemiVehicles, &Attr::TotalVehicles};
// Indexed by StatisticJob::Code, in the enum's order.
const F::Attr::AttrDefBase* const JobColumns[StatisticJob::Count] = {
  &Attr::CargoJobs, &Attr::LiquidJobs, &Attr::ContainerJobs, &Attr::HeavyJobs, &Attr::TotalJobs};
// Indexed by StatisticStaffDay::Code, in the enum's order.
const F::Attr::AttrDefBase* const StaffDayColumns[StatisticStaffDay::Count] = {
  &Attr::WorkDays, &Attr::SickDays, &Attr::FreeDays, &Attr::VacationDays, &Attr::InoccupiedDays};

// Maps a kind code to its column in any of the three lists. N is deduced from the array, so each
// list is checked against its own Count.
template<int N>
const F::Attr::AttrDefBase& ColumnOf(const F::Attr::AttrDefBase* const (&columns)[N], int kind)
{
  F_ASSERT_MSG(kind >= 0 && kind < N, "the statistic kind lies within its list");
  // If the assertion does not stop execution, an out-of-range kind reads the first column instead
  // of indexing past the array. For example, vehicle kind 7 reads the Cargo column.
  return *columns[(kind >= 0 && kind < N) ? kind : 0];
}

/// One value per row: the sum of the columns.
F::Array<float> Series(const F::Ptr<F::Attr::AttributeTable>& rows, std::initializer_list<const F::Attr::AttrDefBase*> columns)
{
  F::Array<float> values;
  // A missing table gives an empty series, not an error.
  if (!rows.IsValid())
    return values;
  // The series has one value per table row, in the order the query returned the rows. For example,
  // a row holding 100 and 30 in the two given columns yields 130.
  for (int row = 0; row < rows->NumRows(); ++row)
  {
    float sum = 0.0f;
    for (const F::Attr::AttrDefBase* column : columns)
      sum += rows->GetFloat(*column, row);
    values.Append(sum);
  }
  return values;
}

// The single-column counterpart of Series for integer count columns. Each value is converted to
// float so that count diagrams use the same series type as money diagrams.
F::Array<float> IntSeries(const F::Ptr<F::Attr::AttributeTable>& rows, const F::Attr::AttrDefBase& column)
{
  F::Array<float> values;
  if (!rows.IsValid())
    return values;
  for (int row = 0; row < rows->NumRows(); ++row)
    values.Append(static_cast<float>(rows->GetInt(column, row)));
  return values;
}
} // namespace

// The dataset is kept alongside the row. Keeping it makes the handle writeable and gives Commit
// something to write back to.
Statistic::Statistic(const F::Ptr<F::Db::Dataset>& dataset, int rowIndex) :
  dataset(dataset), row(dataset->Values(), rowIndex)
{
}

Statistic Statistic::Create(int typeId, F::DateTime date)
{
  TramixDb* db = TramixDb::Instance();
  // Only the day part is stored, so the query below finds the row whatever time of day was passed
  // in.
  const F::DateTime day = date.Date();
  {
    // The new row is written and committed through a separate dataset that is dropped at the end
    // of this block. The returned handle is then built on a fresh query of that type and day.
    F::Ptr<F::Db::Dataset> fresh = db->CreateDataset(TableId::Statistic);
    fresh->AddAllColumns();
    const F::Ptr<F::Attr::AttributeTable> values = fresh->Values();
    const int row = values->AddRow();
    values->SetInt(Attr::TypeId, row, typeId);
    values->SetDateTime(Attr::Date, row, day);
    fresh->CommitChanges();
  }
  F::Ptr<F::Db::Dataset> query;
  // A zero time span asks for rows of this type on exactly that day. If the day already had rows,
  // the last row of the result is the one taken as the new row.
  db->QueryStatistic(typeId, day, F::TimeSpan(), query);
  F_ASSERT_MSG(query->Values()->NumRows() > 0, "the statistic query found its row");
  return Statistic(query, query->Values()->NumRows() - 1);
}

// On a miss, column and sign are left untouched, so callers must check the result before using
// them.
bool Statistic::KindColumn(const F::String& kindName, F::Attr::AttrId& column, float& sign)
{
  for (const KindBooking& booking : KindBookings)
  {
    if (kindName == booking.kind)
    {
      column = *booking.column;
      sign = booking.sign;
      return true;
    }
  }
  return false;
}

bool Statistic::IsValid() const
{
  // A live row: set, in range and not deleted.
  return this->row.HasColumn(Attr::Id);
}

void Statistic::SetFloat(const F::Attr::AttrId& column, float value)
{
  // A default-constructed handle has no dataset, so it is not writeable.
  F_ASSERT_MSG(this->IsWriteable(), "only the current statistic is written");
  this->row.SetFloat(column, value);
}

int Statistic::VehicleCount(int kind) const
{
  return this->row.GetInt(ColumnOf(VehicleColumns, kind));
}

int Statistic::JobCount(int kind) const
{
  return this->row.GetInt(ColumnOf(JobColumns, kind));
}

int Statistic::StaffDays(int kind) const
{
  return this->row.GetInt(ColumnOf(StaffDayColumns, kind));
}

void Statistic::SetVehicleCount(int kind, int value)
{
  F_ASSERT_MSG(this->IsWriteable(), "only the current statistic is written");
  this->row.SetInt(ColumnOf(VehicleColumns, kind), value);
}

void Statistic::SetJobCount(int kind, int value)
{
  F_ASSERT_MSG(this->IsWriteable(), "only the current statistic is written");
  this->row.SetInt(ColumnOf(JobColumns, kind), value);
}

void Statistic::SetStaffDays(int kind, int value)
{
  F_ASSERT_MSG(this->IsWriteable(), "only the current statistic is written");
  this->row.SetInt(ColumnOf(StaffDayColumns, kind), value);
}

// Total is kept by hand. Each add raises the kind's count and Total together, so Total stays the
// sum of the kinds as long as counts change only through AddVehicle and RemoveVehicle.
void Statistic::AddVehicle(int kind)
{
  F_ASSERT_MSG(kind != StatisticVehicle::Total, "the total is computed, never set");
  this->SetVehicleCount(kind, this->VehicleCount(kind) + 1);
  this->SetVehicleCount(StatisticVehicle::Total, this->VehicleCount(StatisticVehicle::Total) + 1);
}

void Statistic::RemoveVehicle(int kind)
{
  F_ASSERT_MSG(kind != StatisticVehicle::Total, "the total is computed, never set");
  // Mirrors AddVehicle, lowering both the kind's count and Total by one.
  this->SetVehicleCount(kind, this->VehicleCount(kind) - 1);
  this->SetVehicleCount(StatisticVehicle::Total, this->VehicleCount(StatisticVehicle::Total) - 1);
}

void Statistic::AddJob(int kind)
{
  // As with vehicles, the kind's count and Total rise together.
  F_ASSERT_MSG(kind != StatisticJob::Total, "the total is computed, never set");
  this->SetJobCount(kind, this->JobCount(kind) + 1);
  this->SetJobCount(StatisticJob::Total, this->JobCount(StatisticJob::Total) + 1);
}

void Statistic::Commit()
{
  // Writes only when the value table was modified, so repeated calls cost nothing. A handle
  // without a dataset does nothing.
  if (this->dataset.IsValid() && this->dataset->Values()->IsModified())
    this->dataset->CommitChanges();
}

F::Ptr<F::Attr::AttributeTable> Statistic::QueryRecentRows() const
{
  if (!this->IsValid())
    return F::Ptr<F::Attr::AttributeTable>();
  const F::DateTime current = this->Date();
  // 22 weeks is 154 days. The query asks for weekly rows, TypeId Week, in the window that ends at
  // this row's date.
  const F::TimeSpan span(SeriesWeeks * 7, 0, 0, 0);
  F::Ptr<F::Db::Dataset> query;
  TramixDb::Instance()->QueryStatistic(Week, current + (-span), span, query);
  return query->Values();
}

int Statistic::FirstRowYear() const
{
  const F::Ptr<F::Attr::AttributeTable> rows = this->QueryRecentRows();
  // With no recent rows, the year comes from the row's own date.
  const F::DateTime first = (rows.IsValid() && rows->NumRows() > 0) ? rows->GetDateTime(Attr::Date, 0) : this->Date();
  return first.GetDatePart(F::DateTime::YearPart);
}

int Statistic::FirstRowWeek() const
{
  const F::Ptr<F::Attr::AttributeTable> rows = this->QueryRecentRows();
  const F::DateTime first = (rows.IsValid() && rows->NumRows() > 0) ? rows->GetDateTime(Attr::Date, 0) : this->Date();
  // The week number is counted from the start of calendar week 1. A first date 20 days after that
  // start gives 20 / 7 = 2 whole weeks, so week 3.
  const F::DateTime week1 = F::DateTime::FromWeek(first.GetDatePart(F::DateTime::YearPart), 1);
  return static_cast<int>((first - week1).Days() / 7) + 1;
}

F::Array<float> Statistic::AccountSeries(const F::Ptr<F::Attr::AttributeTable>& rows)
{
  return Series(rows, {&Attr::Account});
}

F::Array<float> Statistic::RevenueSeries(const F::Ptr<F::Attr::AttributeTable>& rows)
{
  // The columns of the kinds booked with a plus sign, summed as revenue per row.
  return Series(rows, {&Attr::JobRevenues, &Attr::VehicleDisposal, &Attr::InsurancePayment, &Attr::PrivateRetransfer,
                       &Attr::InterestAccount});
}

F::Array<float> Statistic::StaffCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows)
{
  return Series(rows, {&Attr::WageCosts});
}

F::Array<float> Statistic::VehicleCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows)
{
  return Series(rows, {&Attr::VehiclePurchase, &Attr::InsuranceCosts, &Attr::MaintenanceCosts});
}

F::Array<float> Statistic::OtherCostSeries(const F::Ptr<F::Attr::AttributeTable>& rows)
{
  return Series(rows, {&Attr::Overhead, &Attr::FuelCosts, &Attr::VehiclePurchase, &Attr::BonusPayment,
                       &Attr::ExtraExtinctions, &Attr::InterestOverdraft});
}

F::Array<float> Statistic::VehicleCountSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind)
{
  // Uses the same kind codes, and the same out-of-range fallback, as VehicleCount.
  return IntSeries(rows, ColumnOf(VehicleColumns, kind));
}

F::Array<float> Statistic::StaffDaySeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind)
{
  return IntSeries(rows, ColumnOf(StaffDayColumns, kind));
}

F::Array<float> Statistic::JobCountSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int kind)
{
  return IntSeries(rows, ColumnOf(JobColumns, kind));
}

F::Array<float> Statistic::PrivateSeries(const F::Ptr<F::Attr::AttributeTable>& rows, int type)
{
  // Each type selects a fixed set of private columns. Type 1 sums drawing and private interest
  // into one value per row.
  switch (type)
  {
  case 0:
    return Series(rows, {&Attr::PrivateAccount});
  case 1:
    return Series(rows, {&Attr::PrivateDrawing, &Attr::InterestPrivate});
  case 2:
    return Series(rows, {&Attr::PrivateExpenses});
  default:
    return F::Array<float>();
  }
}

// The same column that Create fills with the day and that Date() reads.
F::Attr::AttrId Statistic::DateColumn()
{
  return Attr::Date;
}
} // namespace Game
