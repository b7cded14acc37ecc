// The Linux layer of the platform facade: glibc stack capture and symbol lookup, messages on
// standard error, the fatal-error report and the process exit.
#include "framework/core/system.h"

#include "framework/core/consolehook.h"
#include "framework/core/debug.h"
#include "framework/core/systeminfo.h"
#include "framework/memory/memory.h"
#include "framework/util/string.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>
#include <unistd.h>

namespace F::System
{
bool isSetup = false;

namespace
{
// backtrace() loads the unwinder on its first call; doing that at start-up keeps the fatal
// path from loading a library when the process may already be in a bad state.
const bool unwinderLoaded = [] {
  void* frame[1];
  return backtrace(frame, 1) > 0;
}();

// Symbols come from the dynamic symbol table, which the framework's programs export in full
// (-rdynamic); C++ names are shown demangled.
String SymbolName(const char* mangled)
{
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  String name = String::FromUtf8(status == 0 && demangled != nullptr ? demangled : mangled);
  std::free(demangled);
  return name;
}

void WriteToStderr(const String& text)
{
  std::fputs(text.AsCharPtr(), stderr);
  std::fflush(stderr);
}
} // namespace

String StackTraceToString(const StackTrace& trace)
{
  String text;
  for (int i = 0; i < trace.count; i++)
  {
    const uintptr_t address = reinterpret_cast<uintptr_t>(trace.addresses[i]);
    Dl_info info;
    if (dladdr(trace.addresses[i], &info) != 0 && info.dli_sname != nullptr)
    {
      const long long displacement = static_cast<long long>(address - reinterpret_cast<uintptr_t>(info.dli_saddr));
      text.Append(SymbolName(info.dli_sname));
      text.Append(String::FromFormat(" [0x%016" PRIxPTR "+%lld]\n", address, displacement));
    }
    else
      text.Append(String::FromFormat("(No symbol) [0x%016" PRIxPTR "]\n", address));
  }
  return text;
}

__attribute__((noinline)) void CaptureStackTrace(StackTrace& trace, int skip)
{
  void* frames[StackTrace::MaxStackDepth + 64];
  const int drop = 1 + (skip > 0 ? skip : 0);
  const int wanted = StackTrace::MaxStackDepth + drop;
  const int captured = backtrace(frames, wanted < 126 ? wanted : 126);
  trace.count = 0;
  for (int i = drop; i < captured && trace.count < StackTrace::MaxStackDepth; i++)
    trace.addresses[trace.count++] = frames[i];
}

void WalkStack(StackTrace& trace, const void* signalContext)
{
  const auto* context = static_cast<const ucontext_t*>(signalContext);
  const void* faultAddress = reinterpret_cast<const void*>(context->uc_mcontext.gregs[REG_RIP]);
  void* frames[StackTrace::MaxStackDepth + 64];
  const int captured = backtrace(frames, StackTrace::MaxStackDepth + 64);
  // The unwinder steps through the signal frame, so the interrupted code's frames follow the
  // handler's; they start at the faulting instruction.
  int first = 0;
  while (first < captured && frames[first] != faultAddress)
    first++;
  trace.count = 0;
  if (first == captured)
  {
    trace.addresses[trace.count++] = faultAddress;
    first = 1;
  }
  for (int i = first; i < captured && trace.count < StackTrace::MaxStackDepth; i++)
    trace.addresses[trace.count++] = frames[i];
}

void ShowMessage(const char* title, const String& text)
{
  String message = String(title) + "\n" + text;
  if (message.IsEmpty() || message.CharAt(message.Length() - 1) != u'\n')
    message.AppendChar(u'\n');
  WriteToStderr(message);
}

void FatalError(const String& text)
{
  // A second fatal error while the first is being reported (from the report itself or from
  // another thread) ends the process at once.
  static std::atomic<bool> reporting{false};
  if (reporting.exchange(true))
  {
    std::fputs(text.AsCharPtr(), stderr);
    _exit(1);
  }
  StackTrace trace;
  CaptureStackTrace(trace, 1);
  const String traceText = StackTraceToString(trace);
  static const char16_t begin[] = u"--- BEGIN stack trace: ---\n";
  static const char16_t end[] = u"-- END stack trace ---\n";
  if (GetConsoleHook() != nullptr)
  {
    PrintfWide(begin);
    PrintfWide(u"%s", traceText.AsWideCharPtr());
    PrintfWide(end);
  }
  else
    WriteToStderr(begin + traceText + end);
  ShowMessage("APPLICATION ERROR", text);
  Exit(1);
}

String PlatformName(int platform)
{
  switch (platform)
  {
  case PlatformWin32:
    return "Win32";
  case PlatformWin64:
    return "Win64";
  case PlatformLinux:
    return "Linux";
  default:
    return "unknown platform";
  }
}

String CpuName(int cpu)
{
  switch (cpu)
  {
  case ProcessorX86:
    return "x86-32";
  case ProcessorX64:
    return "x86-64";
  default:
    return "unknown CPU";
  }
}

void Exit(int code)
{
  F_ASSERT(System::isSetup);
  Memory::Shutdown();
  isSetup = false;
  std::fflush(nullptr);
  _exit(code);
}
} // namespace F::System
