#pragma once
// F::App::ApplicationBase: the frame in which everything else runs. It owns the services that
// live as long as the application (main-thread record, console, thread pool, I/O device, frame
// timer), opens and closes them around the derived application's own start-up and shutdown,
// and drives the frame loop with an optional frame-rate cap.
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/io/console.h"
#include "framework/io/iodevice.h"
#include "framework/threading/posix/posixthread.h"
#include "framework/threading/threadpool.h"
#include "framework/time/timer.h"
#include "framework/util/string.h"

#include <cstdint>

namespace F::App
{
class ApplicationBase : protected Singleton<ApplicationBase>
{
public:
  /// Becomes the one application (asserting that none exists), closed, with no cap.
  ApplicationBase();
  /// Asserts that the application is closed and releases what a failed open left.
  virtual ~ApplicationBase();
  ApplicationBase(const ApplicationBase&) = delete;
  ApplicationBase& operator=(const ApplicationBase&) = delete;

  /// Open, the frame loop until a quit is requested, Close. Returns the exit code: 0 after a
  /// normal end or a failed open with a quit request, 1 after "Failed to open application!".
  virtual int Run();

  bool IsOpen() const { return this->isOpen; }
  const String& GetName() const { return this->name; }
  void SetName(const String& value) { this->name = value; }
  void SetMaxFps(int value) { this->maxFps = value; }
  int GetMaxFps() const { return this->maxFps; }
  /// Ends the frame loop after the current turn; only Open clears it.
  void SetQuitRequested() { this->quitRequested = true; }
  bool IsQuitRequested() const { return this->quitRequested; }
  uint64_t GetFrameCount() const { return this->frameCount; }
  const Ptr<Threading::Thread>& GetMainThread() const { return this->mainThread; }
  const Ptr<Threading::ThreadPool>& GetThreadPool() const { return this->threadPool; }
  const Ptr<Io::Console>& GetConsole() const { return this->console; }
  const Ptr<Io::IoDevice>& GetIoDevice() const { return this->ioDevice; }
  const Time::Timer& GetTimer() const { return this->timer; }

protected:
  /// Runs with the console, thread pool and I/O device in place and the timer running; false
  /// ends the run.
  virtual bool OnOpen();
  virtual void OnClose();
  virtual void OnProcessInput();
  virtual void OnUpdate();
  virtual void OnRender();

private:
  bool Open();
  void Close();
  void RunFrame();

  bool isOpen = false;
  bool quitRequested = false;
  String name;
  Ptr<Threading::Thread> mainThread;
  Ptr<Threading::ThreadPool> threadPool;
  Time::Timer timer;
  Ptr<Io::Console> console;
  Ptr<Io::IoDevice> ioDevice;
  uint64_t frameCount = 0;
  int maxFps = 0;
};
} // namespace F::App
