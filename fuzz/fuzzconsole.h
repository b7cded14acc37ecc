#pragma once
// The console of the fuzz targets: reports are dropped and warnings counted, but a failed
// assertion or an unexpected error stops the run as a crash that libFuzzer records.
#include "framework/core/consolehook.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Fuzz
{
/// The warnings reported since the hook was registered.
inline int& WarningCount()
{
  static int count = 0;
  return count;
}

/// Registers the hook once; `expectedError` is an error text the target may cause by design.
inline void InstallConsole(const char* expectedError)
{
  static const char* expected = expectedError;
  struct Routes
  {
    static void Drop(const char*, va_list) {}
    static void DropWide(const char16_t*, va_list) {}
    static void Count(const char*, va_list) { ++WarningCount(); }
    static void CountWide(const char16_t*, va_list) { ++WarningCount(); }
    static void Fail(const char* format, va_list args)
    {
      if (expected != nullptr && std::strcmp(format, expected) == 0)
        return;
      std::vfprintf(stderr, format, args);
      std::abort();
    }
    static void FailWide(const char16_t*, va_list) { std::abort(); }
  };
  static const F::ConsoleHook hook{Routes::Drop, Routes::Count, Routes::Fail,
                                   Routes::DropWide, Routes::CountWide, Routes::FailWide};
  F::SetConsoleHook(&hook);
}
} // namespace Fuzz
