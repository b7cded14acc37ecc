// Applicants: the morning refresh with its counts, lifetimes and bounds, the generated
// persons, and the starting drivers of a new game.
#include "game/gameplay/generator.h"

#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/gameplay/headlesstest.h"

#include <vector>

namespace
{
using Game::Generator;
using TestSupport::HeadlessTest;

const F::TimeSpan OneDay(1, 0, 0, 0);

// Fixture over the headless game whose helpers reach the manager's generator and the StaffOffer
// rows; Count skips deleted rows, which keep their index in Rows(), so loops over NumRows check
// IsRowDeleted.
class Applicants : public HeadlessTest
{
protected:
  /// The refreshes are measured on an empty list, not on the new game's warmed-up market.
  void SetUp() override
  {
    HeadlessTest::SetUp();
    // A skipped test has no game to clear.
    if (!IsSkipped())
      DeleteAllRows(TableId::StaffOffer);
  }
  Generator& Gen() { return *Manager().GetGenerator(); }
  static F::Ptr<F::Attr::AttributeTable> Rows() { return TramixDb::Instance()->Data(TableId::StaffOffer)->Values(); }
  static int Count() { return DataUtil::CountLiveRows(Rows()); }
  /// Appends an applicant who leaves the list at the date.
  void AddExpiringAt(F::DateTime expiry)
  {
    TramixDb::Transaction transaction;
    TableRow row;
    // Rating 0 and five years of driving, as the starting-driver test reads the second and third
    // arguments; the generated expiry is replaced right after.
    Gen().AddApplicant(row, 0, 5, 0, At(2013, 5, 6, 8));
    row.SetDateTime(Attr::ExpiryDate, expiry);
    TramixDb::Instance()->Data(TableId::StaffOffer)->CommitChanges();
  }
  // The refresh reads its bounds from the current client category: MinStaff caps one morning's
  // additions and MaxStaff the list it grows to.
  void SetCategory(int minStaff, int maxStaff)
  {
    const TableRow category = Gen().CurrentClientCategory();
    category.SetInt(Attr::MinStaff, minStaff);
    category.SetInt(Attr::MaxStaff, maxStaff);
  }
};

TEST(ApplicantLoyalty, FollowsTheRatingClass)
{
  // Loyalty drops by five per rating class: rating 0 gives 18, rating 3 gives 3.
  const int loyalty[] = {18, 13, 8, 3};
  for (int rating = 0; rating < 4; ++rating)
    EXPECT_EQ(Generator::LoyaltyOfRating(rating), loyalty[rating]) << rating;
}

TEST_F(Applicants, TheRefreshBringsAtMostMinStaffAndNeverGoesBeyondMaxStaff)
{
  struct Case
  {
    const char* what;
    int minStaff;
    int maxStaff;
    int waiting;
    int mostAdded;
  } cases[] = {
    {"MinStaff 0 never adds", 0, 20, 0, 0},
    {"an empty list gains up to MinStaff", 5, 20, 0, 5},
    {"MaxStaff 4 with 6 waiting adds nothing", 3, 4, 6, 0},
    {"MaxStaff caps the morning's additions", 5, 8, 6, 2},
  };
  const F::DateTime now = At(2013, 5, 7, 9);
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    {
      TramixDb::Transaction transaction;
      const F::Ptr<F::Attr::AttributeTable> rows = Rows();
      // Each case starts from an empty list before its waiting applicants are added.
      for (int row = 0; row < rows->NumRows(); ++row)
        rows->DeleteRow(row);
      TramixDb::Instance()->Data(TableId::StaffOffer)->CommitChanges();
    }
    for (int i = 0; i < c.waiting; ++i)
      AddExpiringAt(At(2013, 6, 1, 0));
    SetCategory(c.minStaff, c.maxStaff);
    int mostSeen = 0;
    // Thirty refreshes of the same list, so the largest addition seen, not a single morning's, is
    // compared with mostAdded.
    for (int morning = 0; morning < 30; ++morning)
    {
      const int before = Count();
      TramixDb::Transaction transaction;
      const F::Ptr<F::Db::Dataset> added = Gen().UpdateApplicants(now);
      const int after = Count();
      // A dataset comes back exactly when the list grew.
      EXPECT_EQ(added.IsValid(), after > before);
      EXPECT_LE(after - before, c.minStaff);
      // A list already above MaxStaff is not cut down, hence the larger bound: with MaxStaff 4 and
      // 6 waiting, all 6 may stay and none is added.
      EXPECT_LE(after, std::max(c.maxStaff, c.waiting));
      mostSeen = std::max(mostSeen, after - before);
      // Each morning starts from the same list.
      const F::Ptr<F::Attr::AttributeTable> rows = Rows();
      // New applicants sit at the end, so deleting live rows from the back until Count is back to
      // before removes just that morning's additions.
      for (int row = rows->NumRows() - 1; row >= 0 && Count() > before; --row)
        if (!rows->IsRowDeleted(row))
          rows->DeleteRow(row);
      TramixDb::Instance()->Data(TableId::StaffOffer)->CommitChanges();
    }
    EXPECT_EQ(mostSeen, c.mostAdded);
    // Nothing expired either: the waiting applicants leave on 1 June, after the refresh date.
    EXPECT_EQ(Count(), c.waiting);
  }
}

TEST_F(Applicants, LifetimeProfessionAndTrainingsFollowTheYearsOfDriving)
{
  // Days on the list by experience bracket, lowest and highest.
  struct Bracket
  {
    int bracket;
    int fewestDays;
    int mostDays;
    int seen;
  } brackets[] = {{0, 10, 19, 0}, {4, 5, 9, 0}, {10, 2, 4, 0}, {20, 1, 1, 0}};
  // A fixed seed makes the 400 draws repeat on every run, so the counts below hold steadily.
  Gen().random.SetSeed(4711);
  const F::DateTime now = At(2013, 5, 7, 9, 30);
  F::Ptr<F::Db::Dataset> added;
  {
    TramixDb::Transaction transaction;
    added = Gen().AddApplicants(400, now);
  }
  const F::Ptr<F::Attr::AttributeTable> rows = added->Values();
  ASSERT_EQ(DataUtil::CountLiveRows(rows), 400);
  int women = 0;
  for (int i = 0; i < rows->NumRows(); ++i)
  {
    const TableRow row(rows, i);
    const F::DateTime birth = row.GetDateTime(Attr::BirthDate);
    const int years = Game::YearsOfExperience(row.GetFloat(Attr::YearsOfExperience), now, birth);
    const F::DateTime expiry = row.GetDateTime(Attr::ExpiryDate);
    EXPECT_EQ(expiry, expiry.Date());
    // Whole days from today's midnight: with now at 7 May 09:30 and expiry at 17 May 00:00 this is
    // 10, inside bracket 0's range of 10 to 19.
    const auto days = static_cast<int>((expiry - now.Date()).Ticks() / F::TimeSpan::TicksPerDay);
    for (Bracket& b : brackets)
    {
      if (b.bracket != Game::ExperienceBracketOfYears(years))
        continue;
      ++b.seen;
      EXPECT_GE(days, b.fewestDays) << years;
      EXPECT_LE(days, b.mostDays) << years;
    }
    int trainings = 0;
    for (const auto* column : {&Attr::TrainingHazardous, &Attr::TrainingSafety, &Attr::TrainingEfficient,
                               &Attr::TrainingDamagePrevention, &Attr::TrainingCargoSafety})
      trainings += row.GetBool(*column) ? 1 : 0;
    // At most one training per two years and never more than five: 7 years allow 3.
    EXPECT_LE(trainings, std::min(years / 2, 5)) << years;
    if (years < 3)
    {
      EXPECT_FALSE(row.GetBool(Attr::Professional)) << years;
    }
    const int loyalty = row.GetInt(Attr::Loyalty);
    EXPECT_TRUE(loyalty == 18 || loyalty == 13 || loyalty == 8 || loyalty == 3) << loyalty;
    const F::String gender = row.GetString(Attr::Gender);
    EXPECT_TRUE(gender == F::String("m") || gender == F::String("f"));
    women += gender == F::String("f") ? 1 : 0;
    EXPECT_FALSE(row.GetString(Attr::Name).IsEmpty());
    EXPECT_FALSE(row.GetString(Attr::FirstName).IsEmpty());
  }
  for (const Bracket& b : brackets)
    EXPECT_GT(b.seen, 0) << b.bracket;
  // One in five is a woman.
  EXPECT_GT(women, 50);
  EXPECT_LT(women, 110);
}

TEST_F(Applicants, AStartingDriverIsExactlyTheDrawnAgeAndNeverExpires)
{
  struct Case
  {
    const char* what;
    F::DateTime now;
  } cases[] = {
    {"on 1 January the birthday was the day before", F::DateTime(2014, 1, 1, 8, 0, 0)},
    {"in May", At(2013, 5, 6, 8)},
    {"on 31 December", F::DateTime(2013, 12, 31, 8, 0, 0)},
  };
  TramixDb::Transaction transaction;
  for (const Case& c : cases)
  {
    for (int rating = 0; rating < 4; ++rating)
    {
      SCOPED_TRACE(c.what);
      TableRow row;
      // Experience of 2*rating+1 gives 1, 3, 5 and 7 years; the fourth argument sets the trainings
      // checked below.
      Gen().AddApplicant(row, rating, 2 * rating + 1, 0x15, c.now);
      const F::DateTime birth = row.GetDateTime(Attr::BirthDate);
      const int age = DataUtil::FullYearsBetween(birth, c.now);
      EXPECT_GE(age, 35);
      EXPECT_LE(age, 45);
      const int year = c.now.GetDatePart(F::DateTime::YearPart);
      // On 1 January the drawn birthday is the day before, so the birth year is one earlier: at
      // 2014-01-01 with age 40 the date is 1973-12-31.
      if (c.now.GetDatePart(F::DateTime::DayOfYearPart) == 1)
      {
        EXPECT_EQ(birth.Date(), F::DateTime(year - age - 1, 12, 31, 0, 0, 0));
      }
      else
      {
        // The birthday has passed earlier this year.
        EXPECT_EQ(birth.GetDatePart(F::DateTime::YearPart), year - age);
      }
      EXPECT_EQ(Game::YearsOfExperience(row.GetFloat(Attr::YearsOfExperience), c.now, birth), 2 * rating + 1);
      EXPECT_EQ(row.GetInt(Attr::Loyalty), Generator::LoyaltyOfRating(rating));
      EXPECT_TRUE(row.GetBool(Attr::Professional));
      EXPECT_TRUE(row.GetBool(Attr::TrainingHazardous));
      EXPECT_FALSE(row.GetBool(Attr::TrainingSafety));
      EXPECT_TRUE(row.GetBool(Attr::TrainingEfficient));
      EXPECT_FALSE(row.GetBool(Attr::TrainingDamagePrevention));
      EXPECT_TRUE(row.GetBool(Attr::TrainingCargoSafety));
      // MaxValue means the starting driver never leaves the list.
      EXPECT_EQ(row.GetDateTime(Attr::ExpiryDate), F::DateTime::MaxValue);
    }
  }
}

// Up to 08:59 on 6 May no refresh has run, so only the added applicant is listed.
TEST_F(Applicants, TheRefreshRunsAtNineAndEndsApplicantsOnTheirExpiryDay)
{
  ASSERT_EQ(Count(), 0);
  AddExpiringAt(At(2013, 5, 8, 0));
  game->RunAtFactor(35999);
  game->AdvanceTo(At(2013, 5, 6, 8, 59));
  EXPECT_EQ(Count(), 1);
  game->AdvanceTo(At(2013, 5, 7, 9, 1));
  ASSERT_GE(Count(), 1);
  // Row 0 is the applicant added first, the list having been emptied in SetUp.
  const F::DateTime expiry = Rows()->GetDateTime(Attr::ExpiryDate, 0);
  EXPECT_EQ(expiry, At(2013, 5, 8, 0));
  game->AdvanceTo(At(2013, 5, 8, 8, 59));
  // On its expiry day before nine the applicant is still listed, with its date unchanged.
  EXPECT_EQ(Rows()->GetDateTime(Attr::ExpiryDate, 0), expiry);
  const TableRow category = Gen().CurrentClientCategory();
  int seenAdded = 0;
  for (int day = 8; day <= 20; ++day)
  {
    game->AdvanceTo(At(2013, 5, day, 8, 59));
    const int before = Count();
    game->AdvanceTo(At(2013, 5, day, 9, 1));
    const F::Ptr<F::Attr::AttributeTable> rows = Rows();
    // After each nine o'clock refresh no live applicant has an expiry at or before nine that day,
    // so the one expiring on 8 May at 00:00 is gone on the 8th.
    for (int row : DataUtil::LiveRows(rows))
      EXPECT_GT(rows->GetDateTime(Attr::ExpiryDate, row), At(2013, 5, day, 9)) << day;
    // As with the direct refresh, the list grows no further than MaxStaff unless it was already
    // longer.
    EXPECT_LE(Count(), std::max(before, category.GetInt(Attr::MaxStaff))) << day;
    seenAdded += Count() > 0 ? 1 : 0;
  }
  EXPECT_GT(seenAdded, 0);
}
} // namespace
