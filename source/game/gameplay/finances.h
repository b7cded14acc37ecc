#pragma once
// The Finances constants: the salary and bonus steps, the interest rates, the overhead and the
// new company's private drawing. Below the company's row, so that the employees' rows read the
// salary steps without reaching the company that pays them.
namespace Finances
{
constexpr int SalaryMargin = 500;
constexpr int BonusMargin = 500;
constexpr int MinSalary = 500;
constexpr int MaxSalary = 3500;
/// Yearly interest on a positive balance, accrued daily at a 360th.
constexpr float CreditInterestRate = 0.018f;
/// Yearly interest on an overdraft, accrued daily at a 360th.
constexpr float OverdraftInterestRate = 0.17f;
constexpr float InterestDaysPerYear = 360.0f;
constexpr float OverheadPerUnit = 90.0f;
constexpr float OverheadBase = 500.0f;
constexpr float MaxOverhead = 60000.0f;
constexpr float NewPrivateDrawing = 1000.0f;
} // namespace Finances
