// Planning a tour: the backward departure grid, Sundays, the driver pair's choice and the
// hazardous-goods rule.
#include "game/gameplay/instance.h"

#include "game/gameplay/instancetest.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Game::Instance;
using TestSupport::InstanceTest;

// Fixture for schedule planning: departures, driver pairs and their lateness and waiting, built on
// the InstanceTest helpers.
class InstancePlan : public InstanceTest
{
protected:
  /// The departure found for the route over the allowed range with one rested driver.
  F::DateTimeRange Departure(const Instance& slot, const StopList& route, const F::DateTimeRange& allowed)
  {
    // The remaining arguments are the same fixed values for every Departure call, and the three
    // null pointers are outputs not asked for.
    return slot.FindDeparture(route, allowed, 80.0f, 0.1f, 1, false, false, nullptr, nullptr, nullptr);
  }

  /// The planning slot of a new truck.
  Instance NewSlot() { return Slot(Buy(Truck)); }

  /// The slot's route with a new job to Leipzig, picked up in the window and delivered from its
  /// start until deliveryUntil.
  static StopList RouteWithNewJob(const Instance& slot, const char* from, F::DateTime pickupFrom,
                                  F::DateTime pickupUntil, F::DateTime deliveryUntil, bool hazardous = false)
  {
    // The delivery window opens with the pickup window, at pickupFrom.
    return slot.RouteWithJob(AddJob(from, "Leipzig", F::DateTimeRange(pickupFrom, pickupUntil),
                                    F::DateTimeRange(pickupFrom, deliveryUntil), hazardous));
  }

  /// A single driver's pair over the range.
  static Binding Pair(int staffId, F::DateTime since, F::DateTime until = F::DateTime::MaxValue)
  {
    // A second driver of -1 makes a pair of one driver.
    return Binding(staffId, -1, since, until);
  }

  // The answer of PlanSchedule: whether the route fits, and the lateness and waiting it reports.
  struct Plan
  {
    bool fits;
    F::TimeSpan lateness;
    F::TimeSpan wait;
  };
  static Plan PlanOf(const Instance& slot, const StopList& route, const Binding& pair)
  {
    Plan plan{};
    // MinValue leaves the departure free; a real date fixes it, as in the fixed departure test
    // below.
    plan.fits = slot.PlanSchedule(route, pair, 0, F::DateTime::MinValue, nullptr, &plan.lateness, &plan.wait);
    return plan;
  }
  // Candidates are added in the order given.
  static TimedIdList<Id2> Candidates(std::initializer_list<Binding> pairs)
  {
    TimedIdList<Id2> list;
    for (const Binding& pair : pairs)
      list.AddBinding(pair, true);
    return list;
  }
};

TEST_F(InstancePlan, TheDepartureGridIsHourlyOnTheFirstDayAndFourHourlyBackFromEightOfTheLastDay)
{
  const Game::Vehicle truck = Buy(Truck);
  const Instance slot = Slot(truck);
  // Pickup in Hamburg until Friday 18:00: the search starts at Friday 08:00 and goes back.
  const int weekJob = AddJob("Hamburg", "Leipzig", F::DateTimeRange(Day(0, 8), Day(4, 18)),
                             F::DateTimeRange(Day(0, 8), Day(5, 18)));
  // Pickup from Saturday to Tuesday 18:00, over a Sunday.
  const int weekendJob = AddJob("Hamburg", "Leipzig", F::DateTimeRange(Day(5, 8), Day(8, 18)),
                                F::DateTimeRange(Day(5, 8), Day(9, 18)));
  struct Case
  {
    const char* what;
    int job;
    F::DateTime allowedSince;
    F::DateTime departure;
  } cases[] = {
    {"the first full hour of the first day", weekJob, Day(0, 10, 30), Day(0, 11)},
    {"a first day reached only at 20:00", weekJob, Day(0, 21, 30), Day(1, 0)},
    {"hourly after the four-hour step into the first day", weekJob, Day(1, 13, 15), Day(1, 14)},
    {"the allowed start itself on the grid", weekJob, Day(2, 16), Day(2, 16)},
    {"no departure on the Sunday of the allowed start", weekendJob, Day(6, 9), Day(7, 0)},
    {"a Saturday evening start: the Sunday's candidates fall to Saturday 00:00", weekendJob, Day(5, 17, 10),
     Day(7, 0)},
  };
  for (const Case& c : cases)
  {
    const StopList route = slot.RouteWithJob(c.job);
    // The allowed range has no end, so only its start limits the search.
    const F::DateTimeRange found = Departure(slot, route, F::DateTimeRange(c.allowedSince, F::DateTime::MaxValue));
    ASSERT_FALSE(found.IsEmpty()) << c.what;
    EXPECT_EQ(Text(found.since), Text(c.departure)) << c.what;
    EXPECT_GT(found.until, found.since) << c.what;
  }
}

TEST_F(InstancePlan, NoDepartureEverFallsOnASundayAndEveryOneLiesOnTheGrid)
{
  const Game::Vehicle truck = Buy(Truck);
  const Instance slot = Slot(truck);
  const int job = AddJob("Hannover", "Dresden", F::DateTimeRange(Day(0, 8), Day(13, 18)),
                         F::DateTimeRange(Day(0, 8), Day(14, 18)));
  const StopList route = slot.RouteWithJob(job);
  int found = 0;
  // Allowed starts every five hours over thirteen days, from 00:20 on day 0, about 63 tries in
  // all.
  for (F::DateTime since = Day(0, 0, 20); since < Day(13, 0); since = since + F::TimeSpan(0, 5, 0, 0))
  {
    F::Array<F::DateTime> dates;
    const F::DateTimeRange range = slot.FindDeparture(route, F::DateTimeRange(since, F::DateTime::MaxValue), 80.0f,
                                                      0.1f, 1, false, false, &dates, nullptr, nullptr);
    if (range.IsEmpty())
      continue;
    ++found;
    const F::DateTime departure = range.since;
    EXPECT_FALSE(Game::IsSunday(departure)) << Text(departure);
    EXPECT_GE(departure, since);
    EXPECT_EQ(departure.Minute(), 0) << Text(departure);
    // On the allowed start's own day any full hour may come; on later days only the four-hour
    // grid.
    if (departure.Date() != since.Date())
    {
      EXPECT_EQ(departure.Hour() % 4, 0) << Text(departure) << " from " << Text(since);
    }
    // A found departure also fills one date per stop, from the departure to the range's end.
    ASSERT_EQ(dates.Size(), route.Size());
    EXPECT_EQ(dates.Front(), departure);
    EXPECT_EQ(dates.Back(), range.until);
  }
  // Most starts must find a departure: more than 40 of them.
  EXPECT_GT(found, 40);
}

TEST_F(InstancePlan, AWindowOutsideTheAllowedRangeFindsNoDeparture)
{
  const Instance slot = NewSlot();
  const StopList route = RouteWithNewJob(slot, "Hamburg", Day(0, 8), Day(1, 18), Day(2, 18));
  // Once the allowed range starts after the pickup window has ended, no departure is found, and an
  // empty range never finds one.
  EXPECT_TRUE(Departure(slot, route, F::DateTimeRange(Day(2, 8), F::DateTime::MaxValue)).IsEmpty());
  EXPECT_TRUE(Departure(slot, route, F::DateTimeRange()).IsEmpty());
  // The pickup lies inside the allowed range, but the run cannot end before day 0 12:00.
  EXPECT_TRUE(Departure(slot, route, F::DateTimeRange(Day(0, 8), Day(0, 12))).IsEmpty())
    << "no run ends within the allowed range";
}

TEST_F(InstancePlan, AHazardousJobNeedsAPairInWhichEveryDriverIsTrained)
{
  const Instance slot = NewSlot();
  const StopList route = RouteWithNewJob(slot, "Hamburg", Day(0, 8), Day(4, 18), Day(5, 18), true);
  // Each hire sets the new driver's hazardous training in its own transaction.
  auto hire = [&](bool trained) {
    const int id = Hire();
    TramixDb::Transaction transaction;
    Game::Staff(id).Row().SetBool(Attr::TrainingHazardous, trained);
    return id;
  };
  const int trained1 = hire(true);
  const int trained2 = hire(true);
  const int plain = hire(false);
  struct Case
  {
    int first;
    int second;
    bool fits;
  } cases[] = {
    {plain, -1, false}, {trained1, -1, true}, {trained1, plain, false}, {plain, trained1, false},
    {trained1, trained2, true},
  };
  for (const Case& c : cases)
  {
    const Binding pair(c.first, c.second, Day(0, 8), F::DateTime::MaxValue);
    EXPECT_EQ(PlanOf(slot, route, pair).fits, c.fits) << c.first << "," << c.second;
  }
  const StopList harmless = RouteWithNewJob(slot, "Hamburg", Day(0, 8), Day(4, 18), Day(5, 18));
  // Without hazardous goods the untrained driver alone fits.
  EXPECT_TRUE(PlanOf(slot, harmless, Pair(plain, Day(0, 8))).fits);
}

TEST_F(InstancePlan, AFixedDepartureFitsWhenTheRunEndsWithinThePairsRange)
{
  const Instance slot = NewSlot();
  const StopList route = RouteWithNewJob(slot, "Hamburg", Day(0, 8), Day(4, 18), Day(5, 18));
  const int driver = Hire();
  F::Array<F::DateTime> dates;
  // With the fixed departure day 1 06:00 the first date is that departure.
  ASSERT_TRUE(slot.PlanSchedule(route, Pair(driver, Day(1, 0)), 0, Day(1, 6), &dates, nullptr, nullptr));
  EXPECT_EQ(dates.Front(), Day(1, 6));
  // The same fixed departure fails once the pair's range ends at day 1 12:00, before the run ends.
  EXPECT_FALSE(slot.PlanSchedule(route, Pair(driver, Day(1, 0), Day(1, 12)), 0, Day(1, 6), nullptr, nullptr, nullptr))
    << "the run ends after the pair's range";
}

TEST_F(InstancePlan, ChooseDriversTakesALaterPairWithLessLatenessOrLessWaitingNotLexicographically)
{
  const Instance slot = NewSlot();
  // A pickup in Hamburg from Thursday 08:00: a pair free from Monday waits there for days, one
  // free from Thursday evening waits a night.
  const StopList route = RouteWithNewJob(slot, "Hamburg", Day(3, 8), Day(4, 18), Day(5, 18));
  const int early = Hire();
  const int evening = Hire();
  const Binding fromMonday = Pair(early, Day(0, 10, 30), Day(3, 20));
  const Binding fromThursday = Pair(evening, Day(3, 20));
  const Plan monday = PlanOf(slot, route, fromMonday);
  const Plan thursday = PlanOf(slot, route, fromThursday);
  ASSERT_TRUE(monday.fits && thursday.fits);
  ASSERT_EQ(monday.lateness, F::TimeSpan());
  ASSERT_EQ(thursday.lateness, F::TimeSpan());
  ASSERT_LT(thursday.wait, monday.wait);

  Binding chosen;
  // ChooseDrivers must take the Thursday pair, which waits less although it comes later; with no
  // candidates it fails.
  ASSERT_TRUE(slot.ChooseDrivers(route, Candidates({fromMonday, fromThursday}), 0, &chosen, nullptr, nullptr, nullptr));
  EXPECT_EQ(chosen.Id(0), evening) << "a later pair that waits less replaces the first";
  EXPECT_FALSE(slot.ChooseDrivers(route, TimedIdList<Id2>(), 0, &chosen, nullptr, nullptr, nullptr));

  // A pickup in Munich until Thursday 12:00: a pair free from Monday is on time but waits for
  // the working day, one free from Thursday 07:30 is late but never waits; the later one is taken
  // although a lexicographic order would keep the first.
  const StopList munichRoute = RouteWithNewJob(slot, "München", Day(0, 8), Day(3, 12), Day(5, 18));
  // One pair ends at day 3 07:30 and the next starts then, so the two ranges meet without a gap.
  const Binding onTimePair = Pair(Hire(), Day(0, 10, 30), Day(3, 7, 30));
  const Binding latePair = Pair(Hire(), Day(3, 7, 30));
  const Plan onTime = PlanOf(slot, munichRoute, onTimePair);
  const Plan tardy = PlanOf(slot, munichRoute, latePair);
  ASSERT_TRUE(onTime.fits && tardy.fits);
  ASSERT_EQ(onTime.lateness, F::TimeSpan());
  ASSERT_GT(tardy.lateness, F::TimeSpan());
  ASSERT_LT(tardy.wait, onTime.wait);
  ASSERT_TRUE(slot.ChooseDrivers(munichRoute, Candidates({onTimePair, latePair}), 0, &chosen, nullptr, nullptr,
                                 nullptr));
  EXPECT_EQ(chosen.Id(0), latePair.Id(0));

  // Pairs one after another over three weeks, against jobs near and far: each later fitting
  // pair replaces the one taken when either its lateness or its waiting is smaller.
  const char* pickups[] = {"Hamburg", "München", "Köln", "Stuttgart"};
  for (const char* pickup : pickups)
  {
    const StopList farRoute = RouteWithNewJob(slot, pickup, Day(3, 8), Day(8, 12), Day(10, 18));
    TimedIdList<Id2> candidates;
    // Five pairs as day and hour; built from the last backwards so each ends where the next
    // begins, and the last has no end.
    const int starts[][2] = {{0, 10}, {3, 9}, {4, 22}, {7, 6}, {8, 7}};
    F::DateTime until = F::DateTime::MaxValue;
    std::vector<Binding> pairs;
    for (int i = 4; i >= 0; --i)
    {
      const F::DateTime since = Day(starts[i][0], starts[i][1]);
      pairs.insert(pairs.begin(), Binding(Hire(), -1, since, until));
      until = since;
    }
    for (const Binding& pair : pairs)
      candidates.AddBinding(pair, true);
    int expected = -1;
    Plan taken{};
    for (const Binding& pair : pairs)
    {
      const Plan plan = PlanOf(slot, farRoute, pair);
      if (!plan.fits)
        continue;
      // The expected choice: the first fitting pair, then any later fitting pair with less
      // lateness or less waiting than the pair taken so far.
      if (expected == -1 || plan.lateness < taken.lateness || plan.wait < taken.wait)
      {
        expected = pair.Id(0);
        taken = plan;
      }
    }
    ASSERT_NE(expected, -1) << pickup;
    ASSERT_TRUE(slot.ChooseDrivers(farRoute, candidates, 0, &chosen, nullptr, nullptr, nullptr)) << pickup;
    // ChooseDrivers must pick the same driver as this rule does.
    EXPECT_EQ(chosen.Id(0), expected) << pickup;
  }
}
} // namespace
