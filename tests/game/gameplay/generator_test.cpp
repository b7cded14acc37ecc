// The generator's random source and its shared draws: seeds, ratings, names, registrations.
#include "game/gameplay/generator.h"

#include "game/db/datautil.h"
#include "game/gameplay/headlesstest.h"

#include <map>
#include <set>

namespace
{
using Game::Generator;
using TestSupport::HeadlessTest;
using Generators = HeadlessTest;

// Takes n raw draws straight from the generator's random source, advancing it n steps.
std::vector<uint32_t> Draws(Generator& generator, int n)
{
  std::vector<uint32_t> draws;
  for (int i = 0; i < n; ++i)
    draws.push_back(generator.random.Step());
  return draws;
}

// Reopening with the same options draws the same 50 values; changing only gameSeed by one changes
// the sequence.
TEST_F(Generators, GamesOpenedWithTheSameTickCountDrawTheSameSequence)
{
  const std::vector<uint32_t> first = Draws(*Manager().GetGenerator(), 50);
  game.reset();
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->NewGame());
  EXPECT_EQ(Draws(*Manager().GetGenerator(), 50), first);
  game.reset();
  Headless::Options other = options;
  other.gameSeed = options.gameSeed + 1;
  game = std::make_unique<Headless::HeadlessGame>(other);
  ASSERT_TRUE(game->NewGame());
  EXPECT_NE(Draws(*Manager().GetGenerator(), 50), first);
}

TEST_F(Generators, AReseedThatComesOutZeroStartsFromOne)
{
  // With the tick count 36828 the reseed's first draw cancels the tick count exactly. A loaded
  // game draws nothing before the player does; a new one draws its company.
  ASSERT_TRUE(game->Save(Uri("game.sav")));
  game.reset();
  Headless::Options zero = options;
  zero.gameSeed = 36828;
  game = std::make_unique<Headless::HeadlessGame>(zero);
  ASSERT_TRUE(game->LoadGame(Uri("game.sav")));
  // The expected values are the first three draws of a source seeded with 1.
  F::Math::Random one;
  one.SetSeed(1);
  const uint32_t expected[] = {one.Step(), one.Step(), one.Step()};
  EXPECT_EQ(Draws(*Manager().GetGenerator(), 3), std::vector<uint32_t>(std::begin(expected), std::end(expected)));
}

// Next(5, 5) returns 5 and still advances the source one step: after it, the source matches a copy
// stepped once.
TEST_F(Generators, AnEmptyRangeReturnsItsBoundAndStillDraws)
{
  F::Math::Random& random = Manager().GetGenerator()->random;
  F::Math::Random copy = random;
  EXPECT_EQ(random.Next(5, 5), 5);
  copy.Step();
  EXPECT_EQ(random.Step(), copy.Step());
}

// The cases check the form "B XY N": the prefix and a space, two letters outside the forbidden
// set, a space at index 4, and a number from 1 to 999.
TEST_F(Generators, RegistrationsNeverShowAForbiddenPair)
{
  const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  const std::set<std::string> forbidden = {"HJ", "KZ", "NS", "SA", "SD", "SS"};
  for (int i = 0; i < 3000; ++i)
  {
    const std::string text = Manager().GetGenerator()->MakeRegistration(fleet, "B").AsCharPtr();
    ASSERT_EQ(text.substr(0, 2), "B ");
    ASSERT_EQ(text[4], ' ');
    ASSERT_EQ(forbidden.count(text.substr(2, 2)), 0u) << text;
    const int number = std::stoi(text.substr(5));
    ASSERT_GE(number, 1);
    ASSERT_LE(number, 999);
  }
}

// The source is copied before the first draw, and the result is added to the fleet. Putting the
// copy back replays the same draws, so a different registration shows that one already in use is
// drawn again.
TEST_F(Generators, ARegistrationInUseIsDrawnAgain)
{
  F::Math::Random copy = Manager().GetGenerator()->random;
  const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
  const F::String first = Manager().GetGenerator()->MakeRegistration(fleet, "B");
  AddRow(TableId::VehiclesFleet, [&](const TableRow& row) { row.SetString(Attr::Registration, first); });
  Manager().GetGenerator()->random = copy;
  EXPECT_NE(Manager().GetGenerator()->MakeRegistration(fleet, "B"), first);
}

// The used counts are zeroed and committed first, so the 400 picks start even. Surname counts may
// then differ by at most one, and the Count1 column must add up to exactly the 400 picks.
TEST_F(Generators, NamesAreDrawnAmongTheLeastUsed)
{
  Generator& generator = *Manager().GetGenerator();
  // The new company's people have used names already: start from an unused list.
  {
    TramixDb::Transaction transaction;
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(TableId::PeopleNamesUsed);
    for (int row = 0; row < data->Values()->NumRows(); ++row)
    {
      for (const F::Attr::AttrDefBase* column : {&Attr::Count1, &Attr::Count2, &Attr::Count3})
        data->Values()->SetInt(*column, row, 0);
    }
    data->CommitChanges();
  }
  std::map<std::string, int> surnames;
  const int people = 400;
  for (int i = 0; i < people; ++i)
  {
    F::String name;
    F::String firstName;
    // The first argument alternates between 0 and 1.
    generator.PickName(i % 2, name, firstName);
    ++surnames[name.AsCharPtr()];
  }
  int least = people;
  int most = 0;
  for (const auto& [name, count] : surnames)
  {
    least = std::min(least, count);
    most = std::max(most, count);
  }
  EXPECT_LE(most - least, 1) << "each list wears out evenly";
  const F::Ptr<F::Attr::AttributeTable> used = TramixDb::Instance()->Data(TableId::PeopleNamesUsed)->Values();
  int counted = 0;
  for (int row = 0; row < used->NumRows(); ++row)
    counted += used->GetInt(Attr::Count1, row);
  EXPECT_EQ(counted, people);
}

// Over 2000 draws every age lies from 19 to 60, and both ends are reached within a year.
TEST_F(Generators, BirthDatesGiveAgesOfNineteenToSixty)
{
  Generator& generator = *Manager().GetGenerator();
  const F::DateTime now = Manager().Now();
  int youngest = 100;
  int oldest = 0;
  for (int i = 0; i < 2000; ++i)
  {
    const int age = DataUtil::FullYearsBetween(generator.RandomBirthDate(now), now);
    youngest = std::min(youngest, age);
    oldest = std::max(oldest, age);
  }
  EXPECT_GE(youngest, 19);
  EXPECT_LE(oldest, 60);
  EXPECT_LE(youngest, 20);
  EXPECT_GE(oldest, 59);
}

// The image id holds gender in the thousands digit and age class in the hundreds digit. Birth on 1
// January against 6 May gives exactly years full years: 25 is class 0, 31 is class 1, 45 is class
// 2 and 60 is class 3.
TEST_F(Generators, StaffPhotosFollowGenderAndAge)
{
  Generator& generator = *Manager().GetGenerator();
  const F::DateTime now(2013, 5, 6);
  const struct
  {
    int gender;
    int years;
    int ageClass;
  } cases[] = {{0, 25, 0}, {1, 31, 1}, {0, 45, 2}, {1, 60, 3}};
  for (const auto& c : cases)
  {
    const int id = generator.PickStaffImage(c.gender, F::DateTime(2013 - c.years, 1, 1), now);
    EXPECT_EQ(id / 1000, c.gender);
    EXPECT_EQ(id / 100 % 10, c.ageClass);
    EXPECT_LT(id % 100, 99);
  }
}

// Trainings come back as a bitmask, so the count of set bits is the number of trainings drawn.
TEST_F(Generators, TrainingsHoldTheObligatoryOnesAndMoreOnlyWithExperience)
{
  Generator& generator = *Manager().GetGenerator();
  for (int i = 0; i < 200; ++i)
  {
    EXPECT_EQ(__builtin_popcount(generator.RandomTrainings(2, 1, false)), 2);
    EXPECT_EQ(__builtin_popcount(generator.RandomTrainings(0, 0, true)), 0);
    EXPECT_GE(__builtin_popcount(generator.RandomTrainings(1, 10, true)), 1);
  }
}

// Ratings 0 to 3 come out about 1:2:3:4, which is 400, 800, 1200 and 1600 of 4000 draws, within
// the tolerances given. The current client category has id 1.
TEST_F(Generators, RatingsAndCategoriesComeFromTheGame)
{
  Generator& generator = *Manager().GetGenerator();
  int counts[4] = {};
  for (int i = 0; i < 4000; ++i)
    ++counts[generator.RandomRating()];
  EXPECT_NEAR(counts[0], 400, 120);
  EXPECT_NEAR(counts[1], 800, 160);
  EXPECT_NEAR(counts[2], 1200, 160);
  EXPECT_NEAR(counts[3], 1600, 160);
  EXPECT_EQ(generator.CurrentClientCategory().GetInt(Attr::Id), 1);
}
} // namespace
