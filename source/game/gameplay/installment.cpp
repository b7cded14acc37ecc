// Installment rows: rates, due dates and early repayment.
#include "game/gameplay/installment.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/types.h"

#include <algorithm>
#include <cmath>

namespace Game
{
float Installment::MonthlyRate(float price)
{
  F_ASSERT_MSG(price > 0.0f, "an installment plan is for a positive price");
  // For example, price 10000 gives 11000 / 24 = 458.33, then 45.83 + 0.5 is floored to 46, giving
  // 460. Price 12000 gives exactly 550.
  return std::floor((price + price * 0.1f) / NumMonths / 10.0f + 0.5f) * 10.0f;
}

F::DateTime Installment::FirstDueDate(F::DateTime purchase)
{
  const F::DateTime first = MonthStart(purchase);
  // A purchase on the 1st at 07:00 is first due that same 1st. One at 09:00 on the 1st, or on the
  // 15th, is first due on the 1st of the next month.
  if (purchase <= first + F::TimeSpan(0, 8, 0, 0))
    return first;
  return first.AddMonths(1);
}

Installment Installment::Create(int vehicleId, float price, F::DateTime purchaseDate)
{
  F_ASSERT_MSG(purchaseDate >= Now(), "an installment plan starts now or later");
  F_ASSERT_MSG(price > 0.0f, "purchasePrice > 0.0f");
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> data = db->Data(TableId::Installments);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  const int row = values->AddRow();
  const int typeId = db->GetTableRow(TableId::VehiclesFleet, vehicleId).GetInt(Attr::TypeId);
  const float figure = MonthlyRate(price);
  F_ASSERT_MSG(figure > 0.0f, "an installment plan has positive figures");
  values->SetInt(Attr::VehicleId, row, vehicleId);
  values->SetInt(Attr::TypeId, row, typeId);
  values->SetDateTime(Attr::StartDate, row, FirstDueDate(purchaseDate));
  values->SetInt(Attr::Period, row, NumMonths);
  values->SetFloat(Attr::Figure, row, figure);
  // Writing the new row back re-reads the table: the row is the last one.
  data->CommitChanges();
  return Installment(TableRow(data->Values(), data->Values()->NumRows() - 1));
}

bool Installment::IsValid() const
{
  // A live row: set, in range and not deleted.
  return this->row.HasColumn(Attr::Id);
}

F::DateTime Installment::StartMonth() const
{
  return MonthStart(this->row.GetDateTime(Attr::StartDate));
}

F::DateTimeRange Installment::Range() const
{
  const F::DateTime start = this->StartMonth();
  const F::DateTime end = start.AddMonths(this->Period());
  F_ASSERT_MSG(start < end, "startDate < endDate");
  return F::DateTimeRange(start, end);
}

int Installment::Period() const
{
  // A stored period outside 0..48 is clamped, so Range() and RemainingMonths() stay bounded.
  return std::clamp(this->row.GetInt(Attr::Period), 0, MaxMonths);
}

float Installment::Figure() const
{
  return std::max(this->row.GetFloat(Attr::Figure), 0.0f);
}

bool Installment::IsAmortized(F::DateTime t) const
{
  // A figure of zero marks a plan that is paid off early, whatever its range says.
  return this->Figure() <= 0.0f || t >= this->Range().until;
}

int Installment::RemainingMonths(F::DateTime t) const
{
  const F::DateTimeRange range = this->Range();
  int months = 0;
  // The count runs monthly from the later of the plan's start and the next due date at t, up to
  // the end of the range. Take a plan starting 1 February for 24 months, with t = 15 March:
  // counting from 1 April gives 22 months.
  for (F::DateTime due = F::DateTime::Max(range.since, FirstDueDate(t)); due < range.until; due = due.AddMonths(1))
    ++months;
  return months;
}

void Installment::Delete()
{
  F_ASSERT_MSG(this->IsValid(), "only an existing installment plan is deleted");
  F_ASSERT_MSG(this->IsAmortized(Now()), "an installment plan is deleted once it is paid off");
  // The transaction object is held for the deletion of the row.
  TramixDb::Transaction transaction(false);
  this->row.DeleteRow();
}

float Installment::Repay(float amount, F::DateTime now)
{
  const float f = this->Figure();
  if (f <= 0.0f)
    return 0.0f;
  const int n = this->RemainingMonths(now);
  if (n <= 0)
    return 0.0f;
  // The remaining debt is the rate times the due dates still to come. With a rate of 500 and 10
  // months, it is 5000.
  const float rest = static_cast<float>(n) * f;
  if (amount >= rest)
  {
    this->row.SetFloat(Attr::Figure, 0.0f);
    return rest;
  }
  // A leftover below 1 counts as paid, and only the amount offered is used.
  if (rest - amount < 1.0f)
  {
    this->row.SetFloat(Attr::Figure, 0.0f);
    return amount;
  }
  const float diff = rest - amount;
  // The rest is spread over the same months and rounded. With rate 500, 10 months and 1200 paid,
  // the diff is 3800 and the new rate 380. With 4200 paid, the diff is 800 and the rate 80, which
  // takes the branch below.
  float g = std::floor(diff / static_cast<float>(n) + 0.5f);
  const int monthsLess = static_cast<int>(std::floor(amount / f));
  if (g < 100.0f && n > 1 && monthsLess > 0)
  {
    // The debt left is charged in exactly one more month: only then is the rate the whole
    // remaining debt. A repayment of less than one rate keeps the period at the lowered rate.
    const int paidMonths = this->Period() - n;
    this->row.SetInt(Attr::Period, paidMonths + 1);
    g = std::floor(diff + 0.5f);
  }
  this->row.SetFloat(Attr::Figure, g);
  return amount;
}
} // namespace Game
