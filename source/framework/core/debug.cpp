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
// The registered hook. The release store and acquire load make a thread that sees the pointer also
// see the entry points that were filled in before registration.
std::atomic<const ConsoleHook*> consoleHook{nullptr};

// This format is shared by both message variants. Its arguments are the file, line, expression and
// message; for example, "a.cpp(12): Assertion(x) failed: why".
constexpr char AssertionMsgFormat[] = "%s(%d): Assertion(%s) failed: %s\n";

void ConsoleError(const ConsoleHook* console, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Packs the variadic arguments into a va_list for the console's error entry point; the caller has
// checked that the console is not null.
void ConsoleError(const ConsoleHook* console, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  console->errorArgList(format, args);
  va_end(args);
}
// The narrow and wide overloads let the route templates format either character width with one
// body.
String FormatText(const char* format, va_list args)
{
  return String::FromFormatArgList(format, args);
}

String FormatText(const char16_t* format, va_list args)
{
  return String::FromFormatWideArgList(format, args);
}

// The routes of the report functions, for narrow and wide formats alike; `console` is the
// console's entry point, or null when there is no console.
template <class Char>
void PrintArgList(void (*console)(const Char*, va_list), const Char* format, va_list args)
{
  // With no console, a Printf is dropped.
  if (console != nullptr)
    console(format, args);
}

template <class Char>
void WarningArgList(void (*console)(const Char*, va_list), const Char* format, va_list args)
{
  // With no console, a warning is shown as a message, and the call returns.
  if (console != nullptr)
    console(format, args);
  else
    System::ShowMessage("APPLICATION MESSAGE", FormatText(format, args));
}

template <class Char>
void ErrorArgList(void (*console)(const Char*, va_list), const Char* format, va_list args)
{
  // With no console, an error is fatal: it goes to System::FatalError.
  if (console != nullptr)
    console(format, args);
  else
    System::FatalError(FormatText(format, args));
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
  // The hook is read once, so the null test and the call use the same pointer even if the console
  // is removed in between.
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, format, file, line, expression);
  else
    System::FatalError(String::FromFormat(format, file, line, expression));
}

void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line)
{
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, AssertionMsgFormat, file, line, expression, message);
  else
    System::FatalError(String::FromFormat(AssertionMsgFormat, file, line, expression, message));
}

void CheckFailedMsg(const char* expression, const char* message, const char* file, int line)
{
  // Without a console, this goes through Warning, which finds no console either and shows the line
  // as an application message instead of ending the process.
  if (const ConsoleHook* console = GetConsoleHook())
    ConsoleError(console, AssertionMsgFormat, file, line, expression, message);
  else
    Warning(AssertionMsgFormat, file, line, expression, message);
}

void Printf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  // The template is given the member entry point that matches this report kind and width, or null
  // when there is no console; the other report functions below do the same.
  PrintArgList(console != nullptr ? console->printArgList : nullptr, format, args);
  va_end(args);
}

void PrintfWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  PrintArgList(console != nullptr ? console->printWideArgList : nullptr, format, args);
  va_end(args);
}

void Warning(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  WarningArgList(console != nullptr ? console->warningArgList : nullptr, format, args);
  va_end(args);
}

void WarningWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  WarningArgList(console != nullptr ? console->warningWideArgList : nullptr, format, args);
  va_end(args);
}

void Error(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  ErrorArgList(console != nullptr ? console->errorArgList : nullptr, format, args);
  va_end(args);
}

void ErrorWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  const ConsoleHook* console = GetConsoleHook();
  ErrorArgList(console != nullptr ? console->errorWideArgList : nullptr, format, args);
  va_end(args);
}
} // namespace F
