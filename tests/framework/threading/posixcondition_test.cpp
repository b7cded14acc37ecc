// Condition: wake-up order by priority, broadcast, and no lost wake-ups under contention.
#include "framework/threading/posix/posixcondition.h"
#include "framework/core/ptr.h"
#include "framework/threading/posix/posixthread.h"

#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

using F::Ptr;
using F::Threading::Condition;
using F::Threading::Mutex;
using F::Threading::MutexLock;
using F::Threading::Thread;

namespace
{
// Waiter threads that queue in index order at chosen priority levels and record the order in
// which single Signals wake them. A waiter counts itself under the mutex and keeps the mutex
// until Wait has queued it, so a signaller that sees the count knows every waiter is queued.
struct WakeOrder
{
  Mutex mutex;
  Condition condition;
  // Every step broadcasts on progress, so the next waiter in line and the loops in Run each
  // re-check the counter they wait on.
  Condition progress;
  // Counts the queued waiters and is also the index of the waiter whose turn it is, so waiters
  // join the condition in index order 0, 1, 2 and so on.
  int queued = 0;
  std::vector<int> woken;

  class Waiter : public Thread
  {
  public:
    Waiter(WakeOrder* order, int index) : order(order), index(index) {}

  protected:
    void Run() override
    {
      MutexLock lock(&this->order->mutex);
      // Waiter i sleeps here until waiters 0 to i-1 have queued; this Wait gives up the mutex so
      // they can reach their own turn.
      while (this->order->queued != this->index)
        this->order->progress.Wait(&this->order->mutex);
      ++this->order->queued;
      this->order->progress.Broadcast();
      this->order->condition.Wait(&this->order->mutex);
      // The waiter wakes holding the mutex again, so its entry in woken and Run's reading of its
      // size never overlap.
      this->order->woken.push_back(this->index);
      this->order->progress.Broadcast();
    }

  private:
    WakeOrder* order;
    int index;
  };

  std::vector<int> Run(const std::vector<int>& levels)
  {
    std::vector<Ptr<Thread>> threads;
    for (int i = 0; i < static_cast<int>(levels.size()); ++i)
    {
      threads.push_back(new Waiter(this, i));
      // The level is set before Start so the waiter runs at it from its first instruction.
      threads.back()->SetPriority(levels[i]);
      threads.back()->Start();
    }
    MutexLock lock(&this->mutex);
    while (this->queued != static_cast<int>(levels.size()))
      this->progress.Wait(&this->mutex);
    // One Signal per round, and the next is sent only after the waiter woken by this one has
    // recorded itself, so each entry in woken belongs to exactly one Signal.
    for (size_t n = 1; n <= levels.size(); ++n)
    {
      this->condition.Signal();
      while (this->woken.size() != n)
        this->progress.Wait(&this->mutex);
    }
    lock.Unlock();
    for (auto& thread : threads)
      thread->Wait();
    return this->woken;
  }
};
} // namespace

TEST(Condition, SignalWakesHigherPriorityFirstThenArrivalOrder)
{
  // Higher levels wake first and equal levels in arrival order; for levels {2, 4, 2, 4, 3} the two
  // level 4 waiters 1 and 3 come first, then waiter 4 at level 3, then waiters 0 and 2 at level 2.
  const struct
  {
    std::vector<int> levels;
    std::vector<int> expected;
  } cases[] = {
      {{3, 5}, {1, 0}},
      {{5, 3}, {0, 1}},
      {{3, 3, 3}, {0, 1, 2}},
      {{2, 4, 2, 4, 3}, {1, 3, 4, 0, 2}},
      {{0, 6, 1, 5}, {1, 3, 2, 0}},
  };
  for (const auto& c : cases)
  {
    // Repeated because thread start-up timing varies from run to run and a wrong order may show
    // only in some of them.
    for (int repeat = 0; repeat < 20; ++repeat)
    {
      WakeOrder order;
      EXPECT_EQ(order.Run(c.levels), c.expected);
    }
  }
}

TEST(Condition, BroadcastWakesEveryWaiter)
{
  for (int round = 0; round < 200; ++round)
  {
    Mutex mutex;
    Condition condition;
    Condition queuedChanged;
    int queued = 0;
    bool go = false;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        MutexLock lock(&mutex);
        ++queued;
        queuedChanged.Signal();
        // The loop on go also covers a wake-up that arrives before the Broadcast.
        while (!go)
          condition.Wait(&mutex);
      });
    {
      MutexLock lock(&mutex);
      while (queued != 4)
        queuedChanged.Wait(&mutex);
      // A waiter counts itself and keeps the mutex until its Wait has queued it, so once queued is
      // 4 all four are queued; a waiter the Broadcast missed would keep join below from returning.
      go = true;
      condition.Broadcast();
    }
    for (auto& thread : threads)
      thread.join();
  }
}

TEST(Condition, SignalWithoutWaiterIsNotKept)
{
  Mutex mutex;
  Condition condition;
  condition.Signal();
  MutexLock lock(&mutex);
  // A zero timeout returns at once, and false shows that the earlier Signal with no waiter was not
  // stored for a later Wait.
  EXPECT_FALSE(condition.Wait(&mutex, 0));
}

// The claim protocol of the thread pool: a signaller that sees a registered waiter claims it and
// signals; the claimed waiter must then report the wake-up even if its own time ran out at the
// same moment, or the claim is lost.
TEST(Condition, ClaimedWaiterReportsTheWakeupEvenWhenItsTimeoutRaces)
{
  Mutex mutex;
  Condition condition;
  // Set by the waiter before each Wait; a signaller that finds it set clears it, which is the
  // claim.
  bool registered = false;
  bool done = false;
  int claims = 0, wakeups = 0, lost = 0;
  std::thread signaller([&] {
    for (;;)
    {
      MutexLock lock(&mutex);
      if (done)
        return;
      if (registered)
      {
        registered = false;
        ++claims;
        condition.Signal();
      }
    }
  });
  for (int i = 0; i < 20000; ++i)
  {
    MutexLock lock(&mutex);
    registered = true;
    // The timeout alternates between 0 and 1 so that it runs out right as a claim arrives. A false
    // result with registered still set means no claim was made, and the waiter withdraws; a false
    // result after registered was cleared means a claim was signalled but not reported, which
    // counts as lost.
    if (condition.Wait(&mutex, i % 2))
      ++wakeups;
    else if (registered)
      registered = false;
    else
      ++lost;
  }
  {
    MutexLock lock(&mutex);
    done = true;
  }
  signaller.join();
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(wakeups, claims);
}

TEST(Condition, ProducersAndConsumersLoseNoItem)
{
  Mutex mutex;
  Condition notEmpty, notFull;
  std::deque<int> queue;
  // A queue of only 4 items makes producers block on notFull as often as consumers block on
  // notEmpty.
  const int producers = 3, consumers = 3, itemsEach = 20000, capacity = 4;
  long sum = 0;
  int consumed = 0;
  std::vector<std::thread> threads;
  for (int p = 0; p < producers; ++p)
    threads.emplace_back([&] {
      for (int i = 1; i <= itemsEach; ++i)
      {
        MutexLock lock(&mutex);
        while (static_cast<int>(queue.size()) == capacity)
          notFull.Wait(&mutex);
        queue.push_back(i);
        notEmpty.Signal();
      }
    });
  for (int c = 0; c < consumers; ++c)
    threads.emplace_back([&] {
      for (;;)
      {
        MutexLock lock(&mutex);
        while (queue.empty() && consumed < producers * itemsEach)
          notEmpty.Wait(&mutex);
        if (consumed == producers * itemsEach)
        {
          // Each consumer that finds the work done broadcasts again before returning, so every
          // consumer still asleep on the empty queue wakes and returns as well.
          notEmpty.Broadcast();
          return;
        }
        sum += queue.front();
        queue.pop_front();
        // The consumer that takes the last item broadcasts so that consumers waiting on the empty
        // queue see the final count.
        if (++consumed == producers * itemsEach)
          notEmpty.Broadcast();
        notFull.Signal();
      }
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(consumed, producers * itemsEach);
  // Each producer pushes 1 to 20000, so the sum is 3 × 20000 × 20001 / 2 = 600030000; a lost or
  // doubled item would change it.
  EXPECT_EQ(sum, static_cast<long>(producers) * itemsEach * (itemsEach + 1) / 2);
}

TEST(ConditionDeathTest, WaitWithoutMutexIsAnAssertion)
{
  EXPECT_DEATH(
      {
        Condition condition;
        condition.Wait(nullptr, 0);
      },
      "Assertion\\(mutex != nullptr\\) failed");
}
