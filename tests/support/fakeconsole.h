#pragma once
// A stand-in console for tests: records every report instead of ending the process.
#include "framework/core/consolehook.h"

#include <cstdio>
#include <string>
#include <vector>

namespace TestSupport
{
/// Registers itself as the console while it exists. Each report is kept as "<route>:<text>"
/// with the routes "print", "warning" and "error"; wide formats are recorded as "wide".
class FakeConsole
{
public:
  FakeConsole()
  {
    Current() = this;
    F::SetConsoleHook(&hook);
  }
  ~FakeConsole()
  {
    F::SetConsoleHook(nullptr);
    Current() = nullptr;
  }
  FakeConsole(const FakeConsole&) = delete;
  FakeConsole& operator=(const FakeConsole&) = delete;

  std::vector<std::string> seen;

private:
  static FakeConsole*& Current()
  {
    static FakeConsole* current = nullptr;
    return current;
  }
  static void Record(const char* route, const char* format, va_list args)
  {
    char text[1024];
    std::vsnprintf(text, sizeof text, format, args);
    Current()->seen.push_back(std::string(route) + ":" + text);
  }
  static void Print(const char* format, va_list args) { Record("print", format, args); }
  static void Warn(const char* format, va_list args) { Record("warning", format, args); }
  static void Fail(const char* format, va_list args) { Record("error", format, args); }
  static void Wide(const char16_t*, va_list) { Current()->seen.push_back("wide"); }

  const F::ConsoleHook hook{Print, Warn, Fail, Wide, Wide, Wide};
};
} // namespace TestSupport
