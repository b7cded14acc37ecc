// The assertion handler and the printf-style report entry points, routed to the console while
// it exists and to the message and fatal-error routes of the platform facade otherwise.
#include "framework/core/debug.h"

#include "framework/core/consolehook.h"
#include "framework/core/system.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace F
{
namespace
{
std::atomic<const ConsoleHook*> consoleHook{nullptr};

std::string FormatArgList(const char* format, va_list args)
{
  va_list copy;
  va_copy(copy, args);
  char buffer[512];
  const int length = std::vsnprintf(buffer, sizeof buffer, format, copy);
  va_end(copy);
  if (length < 0)
    return std::string();
  if (static_cast<size_t>(length) < sizeof buffer)
    return std::string(buffer, length);
  std::string text(length, '\0');
  std::vsnprintf(&text[0], length + 1, format, args);
  return text;
}

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  std::string text = FormatArgList(format, args);
  va_end(args);
  return text;
}

void ConsoleError(const ConsoleHook* console, const char* format, ...)
  __attribute__((format(printf, 2, 3)));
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
    System::FatalError(Format(format, file, line, expression).c_str());
}

void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line)
{
  static const char format[] = "%s(%d): Assertion(%s) failed: %s\n";
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, format, file, line, expression, message);
  else
    System::FatalError(Format(format, file, line, expression, message).c_str());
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

void Warning(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  if (const ConsoleHook* console = GetConsoleHook())
    console->warningArgList(format, args);
  else
    System::ShowMessage("APPLICATION MESSAGE", FormatArgList(format, args).c_str());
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
  const std::string text = FormatArgList(format, args);
  va_end(args);
  System::FatalError(text.c_str());
}
} // namespace F
