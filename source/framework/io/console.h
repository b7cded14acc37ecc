#pragma once
// F::Io::Console: the singleton through which every print, warning and error of the system
// reaches the console handlers.
//
// The console registers itself as the report seam of the core (consolehook.h) for its whole
// life, so F::Printf, F::Warning, F::Error and failed assertions reach it; while it is closed
// their texts are dropped. Any thread may report: one re-entrant lock serialises the fan-outs,
// so lines of different threads never interleave, and the fatal path of the first handler may
// print its stack trace through the console on the same thread.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/io/consolehandler.h"
#include "framework/threading/criticalsection.h"
#include "framework/threading/posix/posixthread.h"
#include "framework/util/array.h"

#include <cstdarg>

namespace F::Io
{
class Console : public RefCounted, public Singleton<Console>
{
  F_DECLARE_CLASS(Console);

public:
  /// Becomes the singleton (asserting that none exists), closed and without handlers.
  Console();
  ~Console() override;

  /// Attaches the terminal handler, which is therefore always the first handler.
  void Open();
  /// Removes the handlers last to first.
  void Close();
  bool IsOpen() const { return this->isOpen; }

  /// Opens the handler and appends it; a null handler is ignored.
  void AttachHandler(const Ptr<ConsoleHandler>& handler);
  /// Closes the handler and removes it; it must be attached.
  void RemoveHandler(const Ptr<ConsoleHandler>& handler);
  /// Updates every handler; only the thread that created the console may call it.
  void Update();

  void Print(const String& text);
  void PrintArgList(const char* format, va_list args);
  void PrintWideArgList(const char16_t* format, va_list args);
  void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void ErrorArgList(const char* format, va_list args);
  void ErrorWideArgList(const char16_t* format, va_list args);
  void WarningArgList(const char* format, va_list args);
  void WarningWideArgList(const char16_t* format, va_list args);

private:
  void SendError(const String& text);
  void SendWarning(const String& text);

  // Not held: the application holds the main thread's record and releases it before the
  // console, which only compares it.
  Threading::Thread* creatorThread = nullptr;
  Threading::CriticalSection criticalSection;
  Array<Ptr<ConsoleHandler>> handlers;
  bool isOpen = false;
};
} // namespace F::Io
