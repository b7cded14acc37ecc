// Thread: start, hooks, restart, concurrent waits, names, priority levels, wrapper threads.
#include "framework/core/ptr.h"
#include "framework/threading/posix/posixpriority.h"
#include "framework/threading/posix/posixthread.h"
#include "framework/threading/posix/wrapperthread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using F::Ptr;
using F::String;
using F::Threading::Event;
using F::Threading::Thread;
namespace Posix = F::Threading::Posix;

namespace
{
// Runs a function as its Run and records the hooks and what the new thread sees of itself.
class FunctionThread : public Thread
{
public:
  explicit FunctionThread(std::function<void()> body = {}) : body(std::move(body)) {}

  // Each hook checks these counters on entry and clears hooksInOrder if OnStart, Run and OnExit
  // did not follow each other once per run.
  std::atomic<int> starts{0}, runs{0}, exits{0};
  std::atomic<bool> hooksInOrder{true};
  std::atomic<Thread*> seenAsCurrent{nullptr};
  // The starting values mark that Run has not yet recorded anything.
  std::atomic<int> levelInside{-1}, priorityInside{-99};
  std::string kernelName;
  Event wakeup;

protected:
  void OnStart() override
  {
    // A new OnStart may only come once every earlier run has reached OnExit.
    if (this->starts != this->exits)
      this->hooksInOrder = false;
    ++this->starts;
  }
  void Run() override
  {
    // Run must see exactly one more OnStart than completed runs.
    if (this->starts != this->runs + 1)
      this->hooksInOrder = false;
    this->seenAsCurrent = Thread::CurrentThread();
    this->levelInside = this->GetPriority();
    this->priorityInside = Posix::CurrentPriority();
    // Kernel thread names hold at most 16 bytes including the terminating zero.
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    this->kernelName = name;
    if (this->body)
      this->body();
    ++this->runs;
  }
  void OnExit() override
  {
    if (this->runs != this->exits + 1)
      this->hooksInOrder = false;
    ++this->exits;
  }
  // Stop reaches the running body through this override, which sets the event the body may wait
  // on.
  void EmitWakeupSignal() override { this->wakeup.Set(); }

private:
  std::function<void()> body;
};

// Keeps the test thread's wrapper alive for the test, as the application does for its main thread.
class ThreadTest : public ::testing::Test
{
protected:
  // The Ptr keeps the wrapper of the test's own thread alive for the whole test, so every
  // CurrentThread call in it returns the same object.
  Ptr<Thread> mainThread = Thread::CurrentThread();
};
} // namespace

TEST_F(ThreadTest, RunsOnItsOwnThreadWithHooksAroundRun)
{
  std::atomic<bool> ranElsewhere{false};
  const auto caller = std::this_thread::get_id();
  Ptr<FunctionThread> thread = new FunctionThread([&] { ranElsewhere = std::this_thread::get_id() != caller; });
  thread->Start();
  EXPECT_TRUE(thread->Wait());
  EXPECT_FALSE(thread->IsRunning());
  EXPECT_TRUE(ranElsewhere);
  EXPECT_EQ(thread->starts, 1);
  EXPECT_EQ(thread->exits, 1);
  EXPECT_TRUE(thread->hooksInOrder);
  // Inside Run, CurrentThread returns the Thread object that was started, not a new wrapper.
  EXPECT_EQ(thread->seenAsCurrent, thread.Get());
}

TEST_F(ThreadTest, CanBeStartedAgainAfterItFinished)
{
  Ptr<FunctionThread> thread = new FunctionThread;
  // 300 runs alternate between an explicit Wait and restarting straight after IsRunning turns
  // false.
  for (int i = 0; i < 300; ++i)
  {
    thread->Start();
    // Every other round restarts without an explicit Wait: Start joins the previous run.
    if (i % 2 == 0)
      EXPECT_TRUE(thread->Wait());
    else
      while (thread->IsRunning())
        std::this_thread::yield();
  }
  EXPECT_TRUE(thread->Wait());
  EXPECT_EQ(thread->runs, 300);
  EXPECT_EQ(thread->exits, 300);
  EXPECT_TRUE(thread->hooksInOrder);
}

TEST_F(ThreadTest, ManyThreadsMayWaitForOneThreadAtOnce)
{
  for (int round = 0; round < 100; ++round)
  {
    Event release;
    Ptr<FunctionThread> thread = new FunctionThread([&] { release.Wait(); });
    thread->Start();
    std::atomic<int> returned{0};
    std::vector<std::thread> waiters;
    // Four threads wait for the same run at once; each must get true once it ends.
    for (int w = 0; w < 4; ++w)
      waiters.emplace_back([&] {
        if (thread->Wait())
          ++returned;
      });
    release.Set();
    for (auto& waiter : waiters)
      waiter.join();
    EXPECT_EQ(returned, 4);
    EXPECT_FALSE(thread->IsRunning());
  }
}

TEST_F(ThreadTest, WaitOnANeverStartedThreadReturnsAtOnce)
{
  Ptr<FunctionThread> thread = new FunctionThread;
  EXPECT_TRUE(thread->Wait());
  EXPECT_FALSE(thread->IsRunning());
}

TEST_F(ThreadTest, StopSetsTheFlagAndWakesTheThread)
{
  Ptr<FunctionThread> thread;
  // thread is assigned before Start, so the body reads it; the body ends only when Stop sets the
  // wakeup event through EmitWakeupSignal.
  thread = new FunctionThread([&] { thread->wakeup.Wait(); });
  thread->Start();
  thread->Stop();
  EXPECT_TRUE(thread->Wait());
  EXPECT_TRUE(thread->IsStopRequested());
  // The wakeup event was never reset, so the body of the second run returns at once and the thread
  // finishes.
  thread->Start();
  EXPECT_TRUE(thread->Wait());
}

TEST_F(ThreadTest, NameReachesTheKernelCutTo15BytesOnACharacterBoundary)
{
  // Names are cut to 15 bytes without splitting a UTF-8 sequence: the third name is exactly 15
  // bytes up to "nderu", and in the last one 13 ASCII bytes plus a three-byte character make 16,
  // so the whole character is dropped, leaving 13 bytes.
  const struct { const char* utf8; const char* expected; } cases[] = {
      {"Loader", "Loader"},
      {"TileLoaderThread42", "TileLoaderThrea"},
      {"Gr\xC3\xB6\xC3\x9F" "en\xC3\xA4nderung", "Gr\xC3\xB6\xC3\x9F" "en\xC3\xA4nderu"},
      {"abcdefghijklm\xE2\x82\xAC", "abcdefghijklm"},
  };
  for (const auto& c : cases)
  {
    Ptr<FunctionThread> thread = new FunctionThread;
    thread->SetName(String::FromUtf8(c.utf8));
    // Only the kernel name is shortened; GetName still returns the full name.
    EXPECT_TRUE(thread->GetName() == String::FromUtf8(c.utf8));
    thread->Start();
    thread->Wait();
    EXPECT_EQ(thread->kernelName, c.expected);
  }
}

TEST_F(ThreadTest, LevelsRunAtTheirPriorities)
{
  // Each level maps to an OS priority, with level 3 at priority 0, the level of the main thread.
  const struct { int level, priority; } cases[] = {
      {0, -15}, {1, -2}, {2, -1}, {3, 0}, {4, 1}, {5, 2}, {6, 15},
  };
  for (const auto& c : cases)
  {
    Ptr<FunctionThread> thread = new FunctionThread;
    thread->SetPriority(c.level);
    thread->Start();
    thread->Wait();
    EXPECT_EQ(thread->levelInside, c.level);
    EXPECT_EQ(thread->priorityInside, c.priority);
  }
}

TEST_F(ThreadTest, InheritingLevelTakesTheStartingThreadsLevel)
{
  // The child has no level of its own set, so it runs at the level of the thread that starts it.
  Ptr<FunctionThread> child = new FunctionThread;
  Ptr<FunctionThread> parent = new FunctionThread([&] {
    child->Start();
    child->Wait();
  });
  parent->SetPriority(4);
  parent->Start();
  parent->Wait();
  EXPECT_EQ(child->levelInside, 4);
  // Level 4 maps to priority 1, the same as in the table of the previous test.
  EXPECT_EQ(child->priorityInside, 1);
  // The level is taken afresh at each start.
  EXPECT_EQ(child->GetPriority(), 7);
  // Started again from the test thread, which is at level 3, the child now runs at 3.
  child->Start();
  child->Wait();
  EXPECT_EQ(child->levelInside, 3);
}

TEST_F(ThreadTest, StackIsLargeEnoughForRealWorkWhateverSizeIsAsked)
{
  std::atomic<int> checksum{0};
  Ptr<FunctionThread> thread = new FunctionThread([&] {
    // 64 KiB of stack use is far above the 4096 bytes asked for, so the thread must run with a
    // larger stack than requested.
    volatile unsigned char buffer[64 * 1024];
    for (size_t i = 0; i < sizeof buffer; i += 512)
      buffer[i] = static_cast<unsigned char>(i / 512);
    int sum = 0;
    for (size_t i = 0; i < sizeof buffer; i += 512)
      sum += buffer[i];
    checksum = sum;
  });
  thread->SetStackSize(4096);
  thread->Start();
  EXPECT_TRUE(thread->Wait());
  // The buffer has 65536 / 512 = 128 sampled bytes holding 0 to 127, which sum to 8128.
  EXPECT_EQ(checksum, 127 * 128 / 2);
}

TEST_F(ThreadTest, CurrentThreadOfTheMainThreadIsOneWrapperAtNormalLevel)
{
  Thread* current = Thread::CurrentThread();
  EXPECT_EQ(current, mainThread.Get());
  EXPECT_EQ(current, Thread::CurrentThread());
  // A thread not created through Thread is represented by a WrapperThread.
  EXPECT_EQ(current->GetRtti(), &F::Threading::Private::WrapperThread::RTTI);
  EXPECT_EQ(current->GetPriority(), 3);
  EXPECT_TRUE(current->IsRunning());
  // Wait on the calling thread's own wrapper returns true instead of blocking on itself.
  EXPECT_TRUE(current->Wait());
}

TEST(WrapperThread, ReflectsTheForeignThreadsPriorityAndEndsWithItsHolder)
{
  std::thread foreign([] {
    // The priority is set before the thread is wrapped, so the wrapper reads level 2 from the OS.
    Posix::SetCurrentPriority(Posix::PriorityOfLevel(2));
    {
      Ptr<Thread> wrapper = Thread::CurrentThread();
      EXPECT_EQ(wrapper->GetPriority(), 2);
      EXPECT_EQ(Thread::CurrentThread(), wrapper.Get());
    }
    // Releasing the wrapper cleared the record: the next call wraps the thread anew.
    Ptr<Thread> again = Thread::CurrentThread();
    EXPECT_TRUE(again.IsValid());
  });
  foreign.join();
}

TEST(ThreadDeathTest, StartOfARunningThreadIsAnAssertion)
{
  // The first run is still held on release, so the second Start must stop the process through the
  // assertion.
  EXPECT_DEATH(
      {
        Event release;
        Ptr<FunctionThread> thread = new FunctionThread([&] { release.Wait(); });
        thread->Start();
        thread->Start();
      },
      "Assertion\\(!this->running\\) failed");
}
