#pragma once
// The seam through which the report functions of debug.h reach the console while it exists.
#include <cstdarg>

namespace F
{
/// The console's report entry points, each taking a printf-style format and its arguments.
/// The console registers them when it is created and removes them when it is destroyed; while
/// none are registered the report functions take their console-less routes (Printf is dropped,
/// a warning is shown as an "APPLICATION MESSAGE", an error or failed assertion is fatal).
struct ConsoleHook
{
  void (*printArgList)(const char* format, va_list args);
  void (*warningArgList)(const char* format, va_list args);
  void (*errorArgList)(const char* format, va_list args);
  void (*printWideArgList)(const char16_t* format, va_list args);
  void (*warningWideArgList)(const char16_t* format, va_list args);
  void (*errorWideArgList)(const char16_t* format, va_list args);
};

/// Registers the console's entry points; null unregisters them. The hook must stay valid while
/// it is registered.
void SetConsoleHook(const ConsoleHook* hook);
/// The registered entry points, or null when no console exists.
const ConsoleHook* GetConsoleHook();
} // namespace F
