// The assertion handler and the printf-style report entry points, routed to the console while
// it exists and to the message and fatal-error routes of the platform facade otherwise.
#include "framework/core/debug.h"

#include "framework/core/consolehook.h"
#include "framework/core/system.h"
#include "framework/util/string.h"

#include <atomic>

namespace F
{
namespace
{
std::atomic<const ConsoleHook*> consoleHook{nullptr};

void ConsoleError(const ConsoleHook* console, const char* format, ...) __attribute__((format(printf, 2, 3)));
void ConsoleError(const ConsoleHook* console, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  console->errorArgList(format, args);
  va_end(args);
}
} // namespace

void SetConsoleHook(const ConsoleHook* hook)
{
  consoleHook.store(hook, std::memory_order_release);
}

const ConsoleHook* GetConsoleHook()
{
  return consoleHook.load(std::memory_order_acquire);
}

void AssertionFailed(const char* expression, const char* file, int line)
{
  static const char format[] = "%s(%d): Assertion(%s) failed!\n";
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, format, file, line, expression);
  else
    System::FatalError(String::FromFormat(format, file, line, expression));
}

void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line)
{
  static const char format[] = "%s(%d): Assertion(%s) failed: %s\n";
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, format, file, line, expression, message);
  else
    System::FatalError(String::FromFormat(format, file, line, expression, message));
}

void Printf(const char* format, ...)
{
  if (const ConsoleHook* console = GetConsoleHook())
  {
    va_list args;
    va_start(args, format);
    console->printArgList(format, args);
    va_end(args);
  }
}

void PrintfWide(const char16_t* format, ...)
{
  if (const ConsoleHook* console = GetConsoleHook())
  {
    va_list args;
    va_start(args, format);
    console->printWideArgList(format, args);
    va_end(args);
  }
}

void Warning(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  if (const ConsoleHook* console = GetConsoleHook())
    console->warningArgList(format, args);
  else
    System::ShowMessage("APPLICATION MESSAGE", String::FromFormatArgList(format, args));
  va_end(args);
}

void WarningWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  if (const ConsoleHook* console = GetConsoleHook())
    console->warningWideArgList(format, args);
  else
    System::ShowMessage("APPLICATION MESSAGE", String::FromFormatWideArgList(format, args));
  va_end(args);
}

void Error(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  if (const ConsoleHook* console = GetConsoleHook())
  {
    console->errorArgList(format, args);
    va_end(args);
    return;
  }
  const String text = String::FromFormatArgList(format, args);
  va_end(args);
  System::FatalError(text);
}

void ErrorWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  if (const ConsoleHook* console = GetConsoleHook())
  {
    console->errorWideArgList(format, args);
    va_end(args);
    return;
  }
  const String text = String::FromFormatWideArgList(format, args);
  va_end(args);
  System::FatalError(text);
}
} // namespace F
