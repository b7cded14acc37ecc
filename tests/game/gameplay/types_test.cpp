// The game's value types: filters, condition classes, cargo texts and amounts, working time and experience.
#include "game/gameplay/types.h"

#include "game/gameplay/headlesstest.h"
#include "game/localization/loca.h"

#include <gtest/gtest.h>

namespace
{
using namespace Game;

// Seconds default to zero, so most cases give only hours and minutes; the 07:58:59 case needs them
// to land one second outside the tolerance.
F::DateTime At(int year, int month, int day, int hour, int minute, int second = 0)
{
  return F::DateTime(year, month, day, hour, minute, second);
}

// VehicleType::FromFilter turns a filter number into the list of type ids it selects; the cases
// pin each mapping, -1 returns all five ids 0 to 4, and 5 and 9 return an empty array rather than
// failing.
TEST(GameTypes, VehicleFiltersNameTheirTypes)
{
  struct Case
  {
    int filter;
    std::vector<int> types;
  } cases[] = {
    {2, {VehicleType::Heavy}},
    {6, {VehicleType::Light, VehicleType::Medium}},
    {7, {VehicleType::Light, VehicleType::Medium, VehicleType::Heavy}},
    {8, {VehicleType::Trailer, VehicleType::Semi}},
    {-1, {0, 1, 2, 3, 4}},
    {5, {}},
    {9, {}},
  };
  for (const Case& c : cases)
  {
    // The F::Array is copied into a std::vector so gtest can compare it and print both lists on a
    // mismatch.
    const F::Array<int> types = VehicleType::FromFilter(c.filter);
    EXPECT_EQ(std::vector<int>(types.begin(), types.end()), c.types) << c.filter;
  }
}

// Class 4 is the one wrecked class, and 0 to 4 are the classes a service can restore to; -1 and 5
// lie outside both ranges, so both checks must reject them.
TEST(GameTypes, OnlyTheLastConditionClassIsWreckedAndEveryClassCanBeServicedTo)
{
  const struct
  {
    int condition;
    bool wrecked;
    bool serviceClass;
  } cases[] = {
    {-1, false, false}, {0, false, true}, {3, false, true}, {4, true, true}, {5, true, false},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Condition::IsWrecked(c.condition), c.wrecked) << c.condition;
    EXPECT_EQ(Condition::IsServiceClass(c.condition), c.serviceClass) << c.condition;
  }
}

// Amounts use a decimal comma, a dot for thousands and a no-break space before the unit; container
// amounts add a × sign and the container size, and Heavy cargo gives no text here.
TEST(GameTypes, CargoTextsShowAmountUnitAndContainerSign)
{
  struct Case
  {
    int type;
    int unit;
    float amount;
    const char* text;
  } cases[] = {
    {CargoType::General, CargoUnit::Default, 2.5f, "2,5\u00a0t"},
    {CargoType::General, CargoUnit::Default, 16.0f, "16\u00a0t"},
    {CargoType::Container, CargoUnit::Default, 2.0f, "2×\u00a0" "20'-Cont."},
    {CargoType::Container, CargoUnit::Container40, 0.9f, "0,9×\u00a0" "40'-Cont."},
    {CargoType::Liquids, CargoUnit::Default, 12000.0f, "12.000\u00a0l"},
    {CargoType::Heavy, CargoUnit::Default, 1.0f, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cargo(c.type, c.unit, false, false).ToString(c.amount), F::String::FromUtf8(c.text)) << c.text;
}

using CargoTexts = TestSupport::HeadlessTest;

// The fixture runs a headless game because DisplayName reads the localisation strings; the
// inequality with "CargoGeneral" checks that the name came from the strings database rather than
// being the bare identifier.
TEST_F(CargoTexts, CargoTypesShowTheirLocalisedNames)
{
  const F::String general = CargoType::DisplayName(CargoType::General);
  const F::String heavy = CargoType::DisplayName(CargoType::Heavy);
  EXPECT_FALSE(general.IsEmpty());
  EXPECT_NE(general, F::String("CargoGeneral")) << "the strings database has the text";
  EXPECT_EQ(heavy, Loca::Instance()->GetString(&CargoHeavy));
  // FormatAmount differs from ToString for Heavy: where ToString gives no text, FormatAmount
  // returns the localised name, while General keeps its amount text.
  EXPECT_EQ(Cargo(CargoType::Heavy, CargoUnit::Default, false, false).FormatAmount(1.0f), heavy);
  EXPECT_EQ(Cargo(CargoType::General, CargoUnit::Default, false, false).FormatAmount(2.5f), F::String::FromUtf8("2,5\u00a0t"));
}

TEST(GameTypes, TheDefaultUnitFollowsTheCargoType)
{
  // Default resolves to the type's own unit, Container20 for containers; type 7 has no default and
  // gets Invalid.
  EXPECT_EQ(Cargo(CargoType::Container, CargoUnit::Default, false, false).unit, CargoUnit::Container20);
  EXPECT_EQ(Cargo(7, CargoUnit::Default, false, false).unit, CargoUnit::Invalid);
  // ToTonnes weighs 32 t per 40-foot container, so 2 give 64 t, and 1000 litres per tonne, so
  // 12000 l give 12 t.
  EXPECT_FLOAT_EQ(CargoUnit::ToTonnes(CargoUnit::Container40, 2.0f), 64.0f);
  EXPECT_FLOAT_EQ(CargoUnit::ToTonnes(CargoUnit::Litres, 12000.0f), 12.0f);
}

// Amounts are held as unsigned thousandths: 1.25 becomes 1250, and the perishable share equals the
// total only when the flag is set.
TEST(GameTypes, CargoAmountsCountThousandths)
{
  // A zero amount must compare equal to the default, even with the perishable flag set.
  EXPECT_EQ(CargoAmount(0.0f, true), CargoAmount());
  CargoAmount perishable(1.25f, true);
  EXPECT_EQ(perishable.total, 1250u);
  EXPECT_EQ(perishable.perishable, 1250u);
  CargoAmount plain(2.0f, false);
  EXPECT_EQ(plain.total, 2000u);
  EXPECT_EQ(plain.perishable, 0u);
  CargoAmount scaled(16.0f, false);
  // Scale multiplies the stored thousandths, so 16000 at half becomes 8000.
  scaled.Scale(0.5f);
  EXPECT_EQ(scaled.total, 8000u);
}

// Weekdays and Saturdays count from 08:00 to 18:00 with one minute of slack at each end: 07:59 and
// 18:00:30 are inside, 07:58:59 and 18:01 outside, and Sunday is never working time.
TEST(GameTypes, WorkingTimeRunsFromEightToSixWithAMinuteOfTolerance)
{
  // 2013-05-06 is a Monday, 2013-05-11 a Saturday, 2013-05-12 a Sunday.
  struct Case
  {
    F::DateTime date;
    bool working;
  } cases[] = {
    {At(2013, 5, 6, 7, 59), true},       {At(2013, 5, 6, 7, 58, 59), false}, {At(2013, 5, 11, 18, 0, 30), true},
    {At(2013, 5, 11, 18, 1), false},     {At(2013, 5, 12, 12, 0), false},    {At(2013, 5, 8, 12, 0), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(IsWorkingTime(c.date), c.working) << c.date.ToDefaultString().AsCharPtr();
}

// Outside working hours the result is 08:00 of the next working day, so Saturday evening and
// Sunday both go to Monday; a time already inside working hours comes back unchanged.
TEST(GameTypes, NextWorkingTimeSkipsNightsAndSundays)
{
  struct Case
  {
    F::DateTime date;
    F::DateTime next;
  } cases[] = {
    {At(2013, 5, 11, 19, 0), At(2013, 5, 13, 8, 0)},
    {At(2013, 5, 12, 10, 0), At(2013, 5, 13, 8, 0)},
    {At(2013, 5, 7, 6, 0), At(2013, 5, 7, 8, 0)},
    {At(2013, 5, 7, 10, 37), At(2013, 5, 7, 10, 37)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextWorkingTime(c.date), c.next) << c.date.ToDefaultString().AsCharPtr();
}

// ExperienceYears turns years of driving into the stored value for a given birth and now, and
// YearsOfExperience reads that value back as whole years.
TEST(GameTypes, ExperienceIsStoredAsTheAgeAtWhichDrivingBegan)
{
  const F::DateTime birth(1980, 3, 15);
  const F::DateTime now(2013, 5, 6);
  const float stored = ExperienceYears(12.0f, now, birth);
  EXPECT_EQ(YearsOfExperience(stored, now, birth), 12);
  // Whole years read back exactly, whatever leap days lie between.
  for (int day = 0; day < 400; ++day)
  {
    // 400 birth dates 17 days apart span about 18.6 years, so the round trip is tried with many
    // different counts of leap days between birth and now.
    const F::DateTime born = F::DateTime(1970, 1, 1) + F::TimeSpan(day * 17, 0, 0, 0);
    for (int years : {1, 5, 12, 30})
      ASSERT_EQ(YearsOfExperience(ExperienceYears(static_cast<float>(years), now, born), now, born), years)
        << born.ToDefaultString().AsCharPtr() << " " << years;
  }
  // Brackets round down to fixed steps: 3 years give 0, 4 give 4, 19 give 10 and 20 give 20.
  EXPECT_EQ(ExperienceBracketOfYears(3), 0);
  EXPECT_EQ(ExperienceBracketOfYears(4), 4);
  EXPECT_EQ(ExperienceBracketOfYears(19), 10);
  EXPECT_EQ(ExperienceBracketOfYears(20), 20);
}
} // namespace
