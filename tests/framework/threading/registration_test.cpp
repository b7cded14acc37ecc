// Class records of the threading classes: names, codes, parents and which ones the factory makes.
#include "framework/core/factory.h"
#include "framework/core/ptr.h"
#include "framework/threading/posix/wrapperthread.h"
#include "framework/threading/threadpool.h"

#include <gtest/gtest.h>

using F::Factory;
using F::FourCC;
using F::Rtti;
using F::String;
namespace T = F::Threading;

TEST(ThreadingClasses, AreRegisteredWithTheirCodesAndParents)
{
  // Each row gives a class's name, four-character code, record, parent record and whether the
  // factory can create it.
  const struct
  {
    const char* name;
    FourCC fourCC;
    const Rtti* record;
    const Rtti* parent;
    bool creatable;
  } cases[] = {
      {"Threading::Runnable", FourCC("RNBL"), &T::Runnable::RTTI, &F::RefCounted::RTTI, false},
      {"Threading::Thread", FourCC("WTRD"), &T::Thread::RTTI, &F::RefCounted::RTTI, false},
      {"Threading::Private::WrapperThread", FourCC("WTHR"), &T::Private::WrapperThread::RTTI, &T::Thread::RTTI, true},
      {"Threading::ThreadPool", FourCC("THPL"), &T::ThreadPool::RTTI, &F::RefCounted::RTTI, true},
      {"Threading::ThreadPool::WorkThread", FourCC("_WKT"), &T::ThreadPool::WorkThread::RTTI, &T::Thread::RTTI, true},
  };
  for (const auto& c : cases)
  {
    // Looking a class up by its code must return the very record the class defines.
    EXPECT_EQ(Factory::Instance()->FindByFourCC(c.fourCC), c.record) << c.name;
    EXPECT_TRUE(Factory::Instance()->ClassExists(String(c.name))) << c.name;
    EXPECT_TRUE(c.record->GetName() == String(c.name)) << c.name;
    EXPECT_EQ(c.record->GetParent(), c.parent) << c.name;
    // A class counts as creatable only when its record has a creator; Runnable and Thread have
    // none.
    EXPECT_EQ(c.record->GetCreator() != nullptr, c.creatable) << c.name;
  }
}

TEST(ThreadingClasses, FactoryMakesAWorkingPool)
{
  // Create returns a base pointer, which is cast to ThreadPool; the Ptr then holds the only
  // reference.
  F::Ptr<T::ThreadPool> pool = static_cast<T::ThreadPool*>(Factory::Instance()->Create(FourCC("THPL")));
  ASSERT_TRUE(pool.IsValid());
  EXPECT_EQ(pool->GetRtti(), &T::ThreadPool::RTTI);
  struct Job : T::Runnable
  {
    void Run() override { this->ran = true; }
    bool ran = false;
  };
  F::Ptr<Job> job = new Job;
  pool->AddJob(job.Get());
  // The job has already run when Shutdown returns, so ran is read without any further waiting.
  pool->Shutdown();
  EXPECT_TRUE(job->ran);
  // After shutdown no worker keeps a reference to the pool; only this Ptr is left.
  EXPECT_EQ(pool->GetRefCount(), 1);
}
