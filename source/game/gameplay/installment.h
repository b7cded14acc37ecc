#pragma once
// Game::Installment: one row of the "Installments" table, a vehicle bought on installments and
// paid in monthly rates from the month after the purchase.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "game/db/tablerow.h"

namespace Game
{
class Installment
{
public:
  static constexpr int NumMonths = 24;
  static constexpr int MaxMonths = 48;

  Installment() = default;
  explicit Installment(const TableRow& row) : row(row) {}

  /// (price + 10 %) / 24, rounded to 10.
  static float MonthlyRate(float price);
  /// The 1st of the purchase's month when bought by 08:00 on that 1st, else of the next month.
  static F::DateTime FirstDueDate(F::DateTime purchase);
  /// Appends the row of a purchase; queues nothing.
  static Installment Create(int vehicleId, float price, F::DateTime purchaseDate);

  bool IsValid() const;
  const TableRow& Row() const { return this->row; }
  F::DateTime StartMonth() const;
  F::DateTimeRange Range() const;
  /// Clamped to 0..48.
  int Period() const;
  /// Never negative.
  float Figure() const;
  bool IsAmortized(F::DateTime t) const;
  /// The monthly due dates still to come at t.
  int RemainingMonths(F::DateTime t) const;
  float RemainingDebt(F::DateTime t) const { return static_cast<float>(this->RemainingMonths(t)) * this->Figure(); }
  /// Deletes the row of an installment that is amortized now.
  void Delete();
  /// Early repayment: lowers the rate or, near the end, shortens the period, never charging
  /// more than the debt; returns the amount used.
  float Repay(float amount, F::DateTime now);

private:
  TableRow row;
};
} // namespace Game
