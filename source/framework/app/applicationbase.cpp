// The application base: the fixed order of opening and closing the services and the frame loop.
#include "framework/app/applicationbase.h"

#include "framework/core/debug.h"
#include "framework/core/system.h"
#include "framework/memory/memory.h"
#include "framework/time/timespan.h"
#include "framework/util/uniqstring.h"

#include <chrono>
#include <thread>

namespace F::App
{
ApplicationBase::ApplicationBase()
{
  // The same once-only flag that every allocation tests.
  if (!System::isSetup)
  {
    Memory::Setup();
    System::isSetup = true;
  }
  Register(this);
}

ApplicationBase::~ApplicationBase()
{
  // Close must have run before destruction; Run does that when its open succeeded.
  F_ASSERT(!this->IsOpen());
  Unregister();
  this->ioDevice.Clear();
  this->console.Clear();
  this->threadPool.Clear();
  this->mainThread.Clear();
  this->name.Clear();
}

int ApplicationBase::Run()
{
  if (!this->Open())
  {
    // Open clears the quit flag before calling OnOpen, so only a quit requested by that hook makes
    // a failed open end with 0.
    if (this->quitRequested)
      return 0;
    Error("Failed to open application!");
    return 1;
  }
  while (!this->quitRequested)
    this->RunFrame();
  this->Close();
  return 0;
}

void ApplicationBase::RunFrame()
{
  // The timer is updated first, so its last update marks the start of this frame for the time
  // budget below.
  this->timer.Update();
  this->frameCount++;
  this->OnProcessInput();
  this->OnUpdate();
  this->OnRender();
  F_ASSERT(this->console.IsValid());
  this->console->Update();
  if (this->maxFps > 0)
  {
    // At 60 fps the budget is 1000 / 60 = 16 ms; a frame that spent 5 ms sleeps 11 ms, and one
    // over budget does not sleep.
    const int64_t budget = static_cast<int64_t>(1000.0 / this->maxFps);
    const int64_t spent = (this->timer.GetTime() - this->timer.GetLastUpdate()) / TimeSpan::TicksPerMillisecond;
    if (budget - spent > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(budget - spent));
  }
}

bool ApplicationBase::Open()
{
  F_ASSERT(!this->isOpen);
  this->mainThread = Threading::Thread::CurrentThread();
  F_ASSERT(this->mainThread.IsValid());
  this->mainThread->SetName("MainThread");

  this->console = new Io::Console;
  this->console->Open();
  this->threadPool = new Threading::ThreadPool;
  this->ioDevice = new Io::IoDevice;
  this->ioDevice->Open();
  F_ASSERT(this->ioDevice->IsOpen());
  this->ioDevice->SetThreadPool(this->threadPool);

  this->quitRequested = false;
  this->timer.Start();
  this->frameCount = 0;
  // When the hook fails, isOpen stays false and Run returns without calling Close.
  this->isOpen = this->OnOpen();
  return this->isOpen;
}

void ApplicationBase::Close()
{
  F_ASSERT(this->isOpen);
  // The hook runs first, while the console, thread pool and I/O device are still open for it.
  this->OnClose();
  this->timer.Stop();

  // Every interned string the application made must be released by its close hook.
  UniqString::PurgeUnreferenced();
  F_ASSERT(UniqString::ReferenceTableSize() == 0);

  this->ioDevice->Close();
  this->ioDevice.Clear();

  this->threadPool->Shutdown();
  // After shutdown this object must hold the only reference, or the pool would outlive the
  // application.
  F_ASSERT(this->threadPool->GetRefCount() == 1);
  this->threadPool.Clear();

  F_ASSERT(this->mainThread->GetRefCount() == 1);
  this->mainThread.Clear();

  // The console is closed last, so messages printed while the other services close still reach it.
  this->console->Close();
  this->console.Clear();
  this->isOpen = false;
}

bool ApplicationBase::OnOpen()
{
  return true;
}

void ApplicationBase::OnClose()
{
}

void ApplicationBase::OnProcessInput()
{
}

void ApplicationBase::OnUpdate()
{
}

void ApplicationBase::OnRender()
{
}
} // namespace F::App
