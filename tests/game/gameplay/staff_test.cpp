// The employee row: salary and loyalty, hiring, occupancies and the qualification tests.
#include "game/gameplay/staff.h"

#include "game/gameplay/stafftest.h"

namespace
{
using Game::Occupancy;
using Game::Staff;
using TestSupport::Applicant;
using TestSupport::StaffTest;
using StaffRow = StaffTest;

// Salary() rounds the stored value down to a multiple of 500 and clamps it to 500..3500. For
// example, 1999 reads as 1500, 499 reads as 500, and 4000 reads as 3500.
TEST_F(StaffRow, SalaryReadsOnTheGridWithinTheLimits)
{
  const Staff staff = Hire();
  const struct
  {
    int stored;
    int read;
  } cases[] = {{1600, 1500}, {1500, 1500}, {1999, 1500}, {499, 500}, {0, 500},  {-700, 500},
               {999, 500},   {1000, 1000}, {3499, 3000}, {3500, 3500}, {4000, 3500}};
  for (const auto& c : cases)
  {
    // Writes straight into the row, past any clamping in the setters, so that out-of-range stored
    // values reach Salary().
    Write(staff, [&](const TableRow& row) { row.SetInt(Attr::Salary, c.stored); });
    EXPECT_EQ(staff.Salary(), c.read) << c.stored;
  }
}

// Loyalty moves by five for each 500 step between the salary as read and the new salary, then is
// clamped to -10..30. For example, 1500 to 2500 is two steps, so 0 becomes 10. A stored 1600 reads
// as 1500 and gives the same result, and loyalty 28 plus 10 is capped at 30.
TEST_F(StaffRow, SalaryChangesMoveLoyaltyByFivePerStepWithinItsLimits)
{
  const struct
  {
    int stored;
    int loyalty;
    int salary;
    int expected;
  } cases[] = {
    {1500, 0, 2500, 10}, {1600, 0, 2500, 10}, {1500, 0, 1000, -5}, {1500, 28, 3500, 30},
    {1500, -8, 500, -10}, {1500, 5, 1500, 5},  {3500, 30, 3500, 30},
  };
  for (const auto& c : cases)
  {
    // Each case hires a new employee so that loyalty from the previous case does not carry over.
    const Staff staff = Hire();
    Write(staff, [&](const TableRow& row) {
      row.SetInt(Attr::Salary, c.stored);
      row.SetInt(Attr::Loyalty, c.loyalty);
    });
    // Goes through a second Staff built from the same id, so the check below shows that the change
    // reaches the shared row and not just one object.
    Staff(staff.Id()).SetSalary(c.salary);
    EXPECT_EQ(staff.Loyalty(), c.expected) << c.stored << " -> " << c.salary;
    EXPECT_EQ(staff.Salary(), c.salary);
  }
}

// The hire starts at loyalty 10, so 10 + 15 = 25 and the next +10 stops at 30. A drop of 45
// bottoms out at -10, and -10 + 3 gives -7.
TEST_F(StaffRow, LoyaltyStaysWithinMinusTenAndThirty)
{
  Staff staff = Hire();
  const struct
  {
    int delta;
    int loyalty;
  } steps[] = {{15, 25}, {10, 30}, {-45, -10}, {-1, -10}, {3, -7}};
  for (const auto& s : steps)
  {
    {
      // The inner block ends the transaction before Loyalty() is read back.
      TramixDb::Transaction transaction;
      staff.ChangeLoyalty(s.delta);
    }
    EXPECT_EQ(staff.Loyalty(), s.loyalty) << s.delta;
  }
}

// Each 500 of bonus adds one loyalty point: 1000 raises 10 to 12, then 500 raises it to 13. Only
// the call with the flag set books a transfer, so exactly one AccBonus entry of -1000 exists.
TEST_F(StaffRow, BonusRaisesLoyaltyByOnePerStepAndIsPaidWhenAsked)
{
  Staff staff = Hire();
  staff.PayBonus(1000, true);
  EXPECT_EQ(staff.Loyalty(), 12);
  staff.PayBonus(500, false);
  EXPECT_EQ(staff.Loyalty(), 13);
  const auto paid = TransfersOf("AccBonus");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_FLOAT_EQ(paid[0].amount, -1000.0f);
}

// HiredUntil is the first of the month in which the employee turns 65. Birth dates on the 15th, on
// the 1st and on 31 December all land on that month's 1st.
TEST_F(StaffRow, HiringCopiesTheApplicantAndEndsTheMonthOfTheSixtyFifthBirthday)
{
  const struct
  {
    F::DateTime born;
    F::DateTime until;
  } cases[] = {
    {F::DateTime(1980, 3, 15), F::DateTime(2045, 3, 1)},
    {F::DateTime(1980, 3, 1), F::DateTime(2045, 3, 1)},
    {F::DateTime(1960, 12, 31), F::DateTime(2025, 12, 1)},
    {F::DateTime(1975, 1, 1), F::DateTime(2040, 1, 1)},
  };
  for (const auto& c : cases)
  {
    Applicant applicant;
    applicant.birthDate = c.born;
    applicant.professional = true;
    // A training bit mask. The checks below show it gives Hazardous and CargoSafety but not
    // Safety.
    applicant.trainings = 1 | 16;
    applicant.loyalty = 13;
    const Staff staff = Hire(applicant, 1600);
    EXPECT_EQ(staff.HiredUntil(), c.until) << c.born.ToDefaultString().AsCharPtr();
    // The hire date is the fixture's current date, not the birth date or any value from the
    // applicant.
    EXPECT_EQ(staff.HiredSince(), F::DateTime(2013, 5, 6));
    EXPECT_EQ(staff.BirthDate(), c.born);
    EXPECT_EQ(staff.FullName(false), F::String("Max Muster"));
    EXPECT_EQ(staff.FullName(true), F::String("Muster, Max"));
    EXPECT_EQ(staff.Loyalty(), 13);
    EXPECT_TRUE(staff.IsProfessional());
    EXPECT_TRUE(staff.HasTraining(Game::TrainingType::Hazardous));
    EXPECT_FALSE(staff.HasTraining(Game::TrainingType::Safety));
    EXPECT_TRUE(staff.HasTraining(Game::TrainingType::CargoSafety));
    // Every hire in these cases expects the same image id, whatever the applicant's birth date.
    EXPECT_EQ(staff.ImageId(), 1001);
    // Stored as agreed, read on the grid.
    EXPECT_EQ(staff.Row().GetInt(Attr::Salary), 1600);
    // The row keeps the agreed 1600, while Salary() rounds it down to 1500.
    EXPECT_EQ(staff.Salary(), 1500);
    EXPECT_TRUE(staff.SickRange().IsEmpty());
    EXPECT_TRUE(staff.VacationRange(0).IsEmpty());
    EXPECT_TRUE(staff.VacationRange(1).IsEmpty());
    EXPECT_EQ(staff.TrainingType(), -1);
    // A new hire's day starts at the manager's current time.
    EXPECT_EQ(staff.DayStart(), Manager().Now());
    EXPECT_TRUE(staff.VehicleBindings().IsEmpty());
  }
}

// Hire clamps the salary before storing it, unlike a raw row write: 4000 is stored as 3500 and 100
// as 500.
TEST_F(StaffRow, HiringClampsTheSalaryToItsLimits)
{
  EXPECT_EQ(Hire(Applicant(), 4000).Row().GetInt(Attr::Salary), 3500);
  EXPECT_EQ(Hire(Applicant(), 100).Row().GetInt(Attr::Salary), 500);
}

// The requested salary is checked against fixed expected values per profession, training mask and
// years. For example, a non-professional with no training asks 1000 at 0.5 and 3.5 years but 1100
// at 4.5 years. YearsOfExperience truncates, so 12.5 reads as 12.
TEST_F(StaffRow, RequestedSalaryFollowsProfessionTrainingsAndExperience)
{
  const struct
  {
    bool professional;
    int trainings;
    float years;
    int salary;
  } cases[] = {
    {true, 1 | 2 | 4, 12.5f, 2000}, {false, 0, 0.5f, 1000}, {false, 0, 3.5f, 1000}, {false, 0, 4.5f, 1100},
    {false, 8, 10.5f, 1300},        {true, 31, 20.5f, 2300}, {true, 0, 9.5f, 1600},
  };
  for (const auto& c : cases)
  {
    Applicant applicant;
    applicant.professional = c.professional;
    applicant.trainings = c.trainings;
    applicant.years = c.years;
    const Staff staff = Hire(applicant);
    EXPECT_EQ(staff.YearsOfExperience(), static_cast<int>(c.years));
    EXPECT_EQ(staff.RequestedSalary(), c.salary) << c.professional << " " << c.trainings << " " << c.years;
  }
}

TEST_F(StaffRow, OccupanciesComeFromTheRowOverTheirWholeRanges)
{
  const Staff staff = Hire();
  const F::DateTime now = Manager().Now();
  const F::DateTime today = now.Date();
  const F::DateTime vacation(2013, 6, 3);
  Write(staff, [&](const TableRow& row) {
    row.SetDateTime(Attr::VacationDate1, vacation);
    row.SetDateTime(Attr::TrainingDate, F::DateTime(2013, 7, 1));
    row.SetInt(Attr::TrainingType, Game::TrainingType::Safety);
    row.SetDateTime(Attr::HiredUntil, F::DateTime(2013, 9, 1));
  });
  // The mask passed to QueryOccupancies; a kind whose bit is clear is left out of the result.
  const int all = 0x1FE;
  // Collects just the kinds of the occupancies overlapping the range, in the order the list
  // returns them.
  const auto kinds = [&](const F::DateTimeRange& range) {
    std::vector<int> found;
    const Game::OccupancyList list = staff.QueryOccupancies(range, all);
    for (int i = 0; i < list.Size(); ++i)
      found.push_back(list[i].kind);
    return found;
  };
  using V = std::vector<int>;
  // The first week holds nothing, because the vacation, the training and the end of employment all
  // lie later.
  EXPECT_EQ(kinds(F::DateTimeRange(today, today + Days(7))), V{});
  // A vacation counts over its whole 21 days, and only there.
  EXPECT_EQ(kinds(F::DateTimeRange(vacation + Days(20), vacation + Days(22))), V{Occupancy::Vacation});
  // The end is exclusive: a range starting on day 21 no longer meets the vacation.
  EXPECT_EQ(kinds(F::DateTimeRange(vacation + Days(21), vacation + Days(22))), V{});
  // The returned range is the whole vacation, not the part that overlaps the query.
  EXPECT_EQ(staff.QueryOccupancies(F::DateTimeRange(vacation, vacation + Days(1)), all)[0].range,
            F::DateTimeRange(vacation, vacation + Days(21)));
  // The training starts on 2013-07-01 and is expected to cover the 14th, within its fourteen days.
  EXPECT_EQ(kinds(F::DateTimeRange(F::DateTime(2013, 7, 14), F::DateTime(2013, 7, 16))), V{Occupancy::Training});
  EXPECT_EQ(kinds(F::DateTimeRange(F::DateTime(2013, 8, 30), F::DateTime(2013, 9, 2))),
            V{Occupancy::AfterEmployment});
  // The end of employment is found only by a range that holds it.
  EXPECT_EQ(kinds(F::DateTimeRange(F::DateTime(2013, 9, 2), F::DateTime(2013, 9, 3))), V{});
  // A flag left out leaves its kind out.
  EXPECT_EQ(staff.QueryOccupancies(F::DateTimeRange::All, 1 << Occupancy::Vacation).Size(), 1);
}

// A pending sickness that has not begun yet is neither an occupancy nor a bar to availability.
// Once now reaches its first day it counts, and its until date is exclusive: tomorrow+3..+4 is
// free again.
TEST_F(StaffRow, ASicknessOccupiesOnlyOnceItHasBegun)
{
  const Staff staff = Hire();
  const F::DateTime tomorrow = Manager().Now().Date() + Days(1);
  Write(staff, [&](const TableRow& row) {
    row.SetDateTime(Attr::SickFrom, tomorrow);
    row.SetDateTime(Attr::SickUntil, tomorrow + Days(3));
    row.SetBool(Attr::SicknessHandled, false);
  });
  const int sickness = 1 << Occupancy::Sickness;
  EXPECT_TRUE(staff.QueryOccupancies(F::DateTimeRange::All, sickness).IsEmpty());
  EXPECT_TRUE(staff.IsAvailableAt(tomorrow + Days(1)));
  SetNow(tomorrow + F::TimeSpan(0, 8, 0, 0));
  ASSERT_EQ(staff.QueryOccupancies(F::DateTimeRange::All, sickness).Size(), 1);
  EXPECT_FALSE(staff.IsAvailableAt(tomorrow + Days(1)));
  EXPECT_FALSE(staff.IsAvailable(F::DateTimeRange(tomorrow + Days(2), tomorrow + Days(4))));
  EXPECT_TRUE(staff.IsAvailable(F::DateTimeRange(tomorrow + Days(3), tomorrow + Days(4))));
}

// Availability needs the employment to have begun, and it ends at NotAvailableUntil and at
// HiredUntil. Both are boundaries: the employee is free from day 3 on and no longer free from day
// 10 on.
TEST_F(StaffRow, AvailabilityStartsWithTheEmploymentAndRespectsTheLimits)
{
  const Staff staff = Hire();
  const F::DateTime today = Manager().Now().Date();
  // No occupancy at all, yet not hired before today.
  EXPECT_FALSE(staff.IsAvailable(F::DateTimeRange(today + Days(-1), today + Days(1))));
  EXPECT_FALSE(staff.IsAvailableAt(today + Days(-1)));
  EXPECT_TRUE(staff.IsAvailable(F::DateTimeRange(today, today + Days(1))));
  EXPECT_TRUE(staff.IsAvailableAt(today));

  Write(staff, [&](const TableRow& row) { row.SetDateTime(Attr::NotAvailableUntil, today + Days(3)); });
  EXPECT_FALSE(staff.IsAvailableAt(today + Days(2)));
  EXPECT_TRUE(staff.IsAvailableAt(today + Days(3)));
  EXPECT_FALSE(staff.IsAvailable(F::DateTimeRange(today + Days(2), today + Days(5))));

  Write(staff, [&](const TableRow& row) { row.SetDateTime(Attr::HiredUntil, today + Days(10)); });
  EXPECT_FALSE(staff.IsAvailableAt(today + Days(10)));
  EXPECT_FALSE(staff.IsAvailable(F::DateTimeRange(today + Days(9), today + Days(11))));
  EXPECT_TRUE(staff.IsAvailable(F::DateTimeRange(today + Days(4), today + Days(9))));
}

TEST_F(StaffRow, QualificationTestsLookAtEveryDriverOfThePair)
{
  // a and c carry only the Hazardous training, while b is a professional with only Efficient.
  Applicant trained;
  trained.trainings = 1 << Game::TrainingType::Hazardous;
  Applicant professional;
  professional.professional = true;
  professional.trainings = 1 << Game::TrainingType::Efficient;
  const int a = Hire(trained).Id();
  const int b = Hire(professional).Id();
  const int c = Hire(trained).Id();
  const F::DateTimeRange range(Manager().Now(), Manager().Now() + Days(1));
  using Pair = TimedIdList<Id2>::Binding;
  const struct
  {
    Pair drivers;
    bool anyProfessional;
    bool anyEfficient;
    bool allHazardous;
  } cases[] = {
    {Pair(), false, false, false},
    {Pair(a, -1, range), false, false, true},
    {Pair(b, -1, range), true, true, false},
    {Pair(a, b, range), true, true, false},
    {Pair(a, c, range), false, false, true},
  };
  for (const auto& k : cases)
  {
    EXPECT_EQ(Staff::AnyIsProfessional(k.drivers), k.anyProfessional) << k.drivers.ToString().AsCharPtr();
    EXPECT_EQ(Staff::AnyHasTraining(k.drivers, Game::TrainingType::Efficient), k.anyEfficient);
    EXPECT_EQ(Staff::AllHazardousTrained(k.drivers), k.allHazardous);
  }
}

// With no tours to keep, Delete(true) invalidates the object and drops the row's Name column.
TEST_F(StaffRow, AnEmployeeWithoutToursIsDeleted)
{
  Staff staff = Hire();
  const int id = staff.Id();
  staff.Delete(true);
  EXPECT_FALSE(staff.IsValid());
  EXPECT_FALSE(TramixDb::Instance()->FindTableRow(TableId::StaffHired, id).HasColumn(Attr::Name));
}

TEST_F(StaffRow, RemovingFromToursOverThePastChangesNothing)
{
  // The driver of a truck from the game's start; five days on, the first days are the past.
  Staff staff = Hire();
  Game::Vehicle truck = Buy(Truck);
  ASSERT_TRUE(truck.BindDriverFrom(0, staff.Id(), Day(0, 8)));
  SetNow(Day(5, 8));
  ASSERT_EQ(staff.VehicleBindings().At(Day(5, 8)).Id(), truck.Id());
  // Reads a binding list column as a string so that the whole list can be compared before and
  // after.
  auto stored = [](const Game::Object& row, const F::Attr::AttrId& column) {
    return std::string(row.Row().GetString(column).AsCharPtr());
  };
  const std::string staffBindings = stored(staff, Attr::VehicleBindingList);
  const std::string truckBindings = stored(truck, Attr::DriverBindingList);
  F::Array<int> affected;
  // Seeds the output array with a value, so the empty result below proves the call clears it.
  affected.Append(99);
  // The range 1..4 lies entirely before now (day 5), so no binding may be cut.
  staff.RemoveFromTours(F::DateTimeRange(Day(1, 0), Day(4, 0)), false, &affected);
  EXPECT_TRUE(affected.IsEmpty());
  EXPECT_EQ(stored(staff, Attr::VehicleBindingList), staffBindings);
  EXPECT_EQ(stored(truck, Attr::DriverBindingList), truckBindings);
}
} // namespace
