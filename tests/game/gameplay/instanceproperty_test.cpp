// The planned tours' invariants after any sequence of the player's planning operations: jobs
// assigned to slots and tours, removed, and tours re-timed by new driving orders.
#include "game/gameplay/instance.h"

#include "game/db/liverows.h"
#include "game/gameplay/instancetest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace
{
using Game::Instance;
using Game::Job;
using Game::JobState;
using TestSupport::InstanceTest;

class InstanceProperty : public InstanceTest
{
protected:
  static std::vector<int> LiveTours()
  {
    std::vector<int> ids;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Instance)->Values();
    for (int row : DataUtil::LiveRows(values))
      ids.push_back(values->GetInt(Attr::Id, row));
    return ids;
  }

  /// Every rule that ties tours, jobs and vehicles together.
  void ExpectConsistent(const std::vector<Game::Vehicle>& trucks, const std::vector<int>& jobs, int step)
  {
    for (const Game::Vehicle& truck : trucks)
    {
      ExpectValidChain(truck);
      const std::vector<int> chain = Chain(truck);
      // Both loops stop before the chain's last entry, which ExpectValidChain requires to be the
      // one unscheduled tour, so only scheduled tours are compared; b starts after a, so each pair
      // is checked once.
      for (size_t a = 0; a + 1 < chain.size(); ++a)
      {
        for (size_t b = a + 1; b + 1 < chain.size(); ++b)
          EXPECT_FALSE(Instance(chain[a]).ScheduledTime().Overlaps(Instance(chain[b]).ScheduledTime()))
            << "step " << step << ": tours " << chain[a] << " and " << chain[b];
      }
    }
    for (int tourId : LiveTours())
    {
      const Instance tour(tourId);
      const JobIds ids = tour.JobIds();
      const StopList route = tour.Route();
      // Each job a live tour lists must name that tour as its own, be in the Assigned state and
      // have a delivery stop on the tour's route.
      for (int i = 0; i < ids.Size(); ++i)
      {
        EXPECT_EQ(Job(ids[i]).InstanceId(), tourId) << "step " << step;
        EXPECT_EQ(Job(ids[i]).State(), JobState::Assigned) << "step " << step;
        EXPECT_NE(route.Find(StopType::Delivery, ids[i]), -1) << "step " << step;
      }
      // A scheduled tour must hold at least one job, lie inside the span its drivers are bound
      // for, and not begin on a Sunday.
      if (tour.IsScheduled())
      {
        EXPECT_GT(ids.Size(), 0) << "step " << step << ": a scheduled tour without jobs";
        EXPECT_TRUE(tour.Drivers(false).Range().Contains(tour.ScheduledTime())) << "step " << step;
        EXPECT_FALSE(Game::IsSunday(tour.DateFrom())) << "step " << step;
      }
    }
    // This is the reverse direction: a job with a negative tour id must be back in Scheduled, and
    // any other job's tour row must exist and list the job. ASSERT stops the check before the
    // tour's job list is read from a row that is not there.
    for (int jobId : jobs)
    {
      const int tourId = Job(jobId).InstanceId();
      if (tourId < 0)
      {
        EXPECT_EQ(Job(jobId).State(), JobState::Scheduled) << "step " << step;
        continue;
      }
      ASSERT_TRUE(TramixDb::Instance()->HasRow(TableId::Instance, tourId)) << "step " << step;
      EXPECT_TRUE(Instance(tourId).JobIds().Contains(jobId)) << "step " << step;
    }
  }
};

TEST_F(InstanceProperty, ToursJobsAndChainsStayConsistentAfterAnySequence)
{
  std::vector<Game::Vehicle> trucks = {TruckWithDrivers(), TruckWithDrivers(true), TruckWithDrivers()};
  const char* cities[] = {"Hamburg", "Leipzig", "Hannover", "Dresden", "Magdeburg", "Bremen", "Kiel", "Potsdam"};
  // The fixed seed makes the same sequence of operations on each run, so the step number in a
  // failure message finds the same state again.
  std::mt19937 random(7);
  std::vector<int> jobs;
  for (int i = 0; i < 14; ++i)
  {
    const int from = static_cast<int>(random() % 8);
    // Adding 1 to 7 before the modulo means the delivery city is never the pickup city; for
    // example, from 7 with a draw of 0 gives (7 + 1 + 0) % 8 = 0.
    const int to = (from + 1 + static_cast<int>(random() % 7)) % 8;
    const int opens = static_cast<int>(random() % 8);
    const int days = 1 + static_cast<int>(random() % 4);
    // The pickup window runs from day opens at 08:00 for 1 to 4 days, and the delivery window ends
    // two days later. Jobs 0, 5 and 10 are hazardous.
    jobs.push_back(AddJob(cities[from], cities[to], F::DateTimeRange(Day(opens, 8), Day(opens + days, 18)),
                          F::DateTimeRange(Day(opens, 8), Day(opens + days + 2, 18)), i % 5 == 0));
  }

  int assigned = 0;
  int removed = 0;
  int retimed = 0;
  for (int step = 0; step < 120; ++step)
  {
    const int jobId = jobs[random() % jobs.size()];
    const Game::Vehicle& truck = trucks[random() % trucks.size()];
    const std::vector<int> chain = Chain(truck);
    // The drawn tour may be the chain's last, unscheduled slot, so assignments also open new
    // tours.
    Instance tour(chain[random() % chain.size()]);
    // Cases 0 and 1 both assign, so assignment is drawn about half the time and removal and
    // retiming about a quarter each.
    switch (random() % 4)
    {
      case 0:
      case 1:
        // Only assignments that AssignJob reports as done are counted.
        assigned += tour.AssignJob(jobId) ? 1 : 0;
        break;
      case 2:
        // A job is removed from the tour it is actually on, not from the drawn tour, and only when
        // it has one.
        if (Job(jobId).InstanceId() > -1)
        {
          Instance(Job(jobId).InstanceId()).RemoveJob(jobId);
          ++removed;
        }
        break;
      default:
        // Only a scheduled tour is retimed, with a driver assignment value from 0 to 3.
        if (tour.IsScheduled())
        {
          tour.SetDriverAssignment(static_cast<int>(random() % 4));
          ++retimed;
        }
        break;
    }
    ExpectConsistent(trucks, jobs, step);
    // Stopping at the first failing step keeps the report on the step where the invariants first
    // broke, instead of a cascade of later failures.
    if (HasFatalFailure() || HasFailure())
      return;
  }
  // The lower bounds make sure the random walk really used every operation, so passing consistency
  // checks are not vacuous.
  EXPECT_GT(assigned, 20);
  EXPECT_GT(removed, 5);
  EXPECT_GT(retimed, 5);
}
} // namespace
