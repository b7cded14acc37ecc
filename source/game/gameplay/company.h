#pragma once
// Game::Company: the handle of the game's one Company row with its current weekly and monthly
// statistic rows; the company's money (accounts, interest, monthly charges, credit line) by the
// Finances constants (finances.h). Money moves only through the manager's cash-transfer queue,
// which books it back here.
#include "framework/time/datetime.h"
#include "game/db/tablerow.h"
#include "game/gameplay/finances.h"
#include "game/gameplay/statistic.h"

/// The company-wide servicing interval: every 12, 6, 3 or 1 months.
class TimeInterval
{
public:
  enum Code
  {
    Yearly = 0,
    HalfYearly,
    Quarterly,
    Monthly,
    Count
  };
};

namespace Game
{
/// The interest accumulators of the Company row.
class InterestKind
{
public:
  enum Code
  {
    Account = 0,
    Overdraft,
    Credit,
    Private,
    Count
  };
};

class Company
{
public:
  Company() = default;
  /// The handle of a Company row; opens the current statistic rows when the row is valid.
  explicit Company(const TableRow& row);

  /// New game only: appends the Company row with the names and the new company's settings.
  static Company Create(const F::String& name, const F::String& playerName);

  /// The row exists and is not deleted.
  bool IsValid() const;
  const TableRow& Row() const { return this->row; }

  /// Per clock pass: new statistic rows for a new week or month, a day's interest at midnight.
  void Update(F::DateTime now, F::DateTime last);
  /// The month's charges: interest, overhead, wages, insurance, installments, drawing, then
  /// the new credit line.
  void MonthlyUpdate(F::DateTime date);

  float Account() const;
  float PrivateAccount() const;
  float CreditLine() const;
  float OpenRevenues() const;
  float PrivateDrawing() const;
  /// Account plus credit line.
  float AvailableFunds() const;
  void SetAccount(float value);
  /// The account change and the kind's statistic column; a negative kind changes the account only.
  void Book(float amount, int kind);
  void SetCreditLine(float value);
  void SetPrivateAccount(float value);
  /// Adds to the private account and to the month's private drawing (money in) or expenses
  /// (money out).
  void AddToPrivateAccount(float amount);
  void SetPrivateDrawing(float value);
  float MonthlyPrivateIncome() const;
  void AddOpenRevenues(float delta);

  void SetInterest(int kind, float value);
  void AddInterest(int kind, float amount);
  float Interest(int kind) const;

  void AccrueInterest();
  void BookInterest();
  void BookOverhead();
  void PaySalaries(F::DateTime date);
  /// Raises or cuts every salary by steps of 500 within 500..3500.
  void ChangeAllSalaries(int steps);
  /// A bonus of steps × 500 to every employee, booked as one transfer.
  void PayBonusToAll(int steps);
  void BookInsurance();
  void BookPrivateDrawing();
  /// The insurance that BookInsurance charges: each vehicle's yearly premium rounded to 10,
  /// a twelfth of it rounded to cents.
  float MonthlyInsurance() const;
  /// One vehicle's monthly charge of its yearly premium: rounded to 10, a twelfth to cents.
  static float MonthlyInsuranceOf(float insurancePerYear);
  /// The charge of the running installments; deletes the ended ones.
  void BookInstallments(F::DateTime date);
  /// The debt of the running installments at the current game time.
  float InstallmentDebt() const;
  /// Spreads the sum over the running installments, oldest first; returns the part used.
  float RepayInstallments(float amount);
  /// The monthly charge of the installments running at the current game time.
  float MonthlyInstallments() const;

  /// Fleet vehicles in service whose type is in the filter (-1 all types).
  int CountVehiclesOfKind(int filter) const;
  int NumStaff() const;
  float FleetValue() const;
  float Worth() const;
  /// The credit line that a fleet of the value gives: half of it, down to whole thousands.
  static float CreditLineOf(float fleetValue);
  /// The overhead of a company with n vehicles in service and employees.
  static float OverheadOf(int count);

  int ServicingCondition() const;
  int ServicingInterval() const;
  void SetServicingCondition(int condition);
  void SetServicingInterval(int interval);
  /// Re-plans every fleet vehicle's servicing after the company-wide condition or interval
  /// changed; a vehicle that cannot be re-planned is a warning and keeps its plan.
  void ReassignGlobalServicing(bool conditionChanged, bool intervalChanged);
  /// The next company-wide servicing after the date: the interval's months on, a Sunday moved
  /// to Monday, at 08:00.
  static F::DateTime NextServicingDate(F::DateTime date, int interval);
  F::DateTime GlobalServicingDate() const;

  /// The current row of the period (Statistic::Week or Statistic::Month).
  const Statistic& CurrentStatistic(int period) const { return this->statistics[period]; }
  /// Adds to a column of both current rows and writes them back.
  void AddToStatistics(const F::Attr::AttrId& column, float amount);
  /// Books a cash-transfer amount into both rows by the kind's column.
  void BookStatistic(int kind, float amount);
  void AddStaffDay(int kind);
  /// Counts a finished job of the kind (a StatisticJob) and the total in both current rows.
  void AddJob(int kind);
  /// Counts a vehicle of the kind (a StatisticVehicle below Total) in (+1) or out of (-1) both
  /// current rows and the total.
  void CountVehicle(int kind, int delta);
  void CommitStatistics();
  void OpenStatistics();
  void InitStatistic(Statistic& row, const Statistic& previous);

  float MonthlyFixedCosts() const;
  /// The statement's lines of variable costs and of revenues, in the order the statement shows them.
  static constexpr int ExpenseLines = 7;
  static constexpr int RevenueLines = 5;
  /// Line i of this month's variable costs; 0 outside 0 .. ExpenseLines - 1.
  float MonthlyExpense(int i) const;
  float MonthlyExpenses() const;
  /// Line i of this month's revenues; 0 outside 0 .. RevenueLines - 1.
  float MonthlyRevenue(int i) const;
  float MonthlyRevenues() const;

private:
  /// Writes one balance column into the row and both statistic rows.
  void SetBalance(const F::Attr::AttrId& column, float value);
  /// The week or month start of a time, by period.
  static F::DateTime PeriodStart(int period, F::DateTime date);

  TableRow row;
  Statistic statistics[2];
};
} // namespace Game
