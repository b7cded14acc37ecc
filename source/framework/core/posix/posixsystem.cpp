// The Linux layer of the platform facade: glibc stack capture and symbol lookup, messages on
// standard error, the fatal-error report and the process exit.
#include "framework/core/system.h"

#include "framework/core/consolehook.h"
#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <atomic>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <string>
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

std::string SymbolName(const char* mangled)
{
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
  std::free(demangled);
  return name;
}

// One line per frame: the symbol with the address and its distance from the symbol's start,
// or "(No symbol)" with the address. Symbols come from the dynamic symbol table, which the
// framework's programs export in full (-rdynamic).
std::string StackTraceText(const StackTrace& trace)
{
  std::string text;
  for (int i = 0; i < trace.count; i++)
  {
    const uintptr_t address = reinterpret_cast<uintptr_t>(trace.addresses[i]);
    char line[64];
    Dl_info info;
    if (dladdr(trace.addresses[i], &info) != 0 && info.dli_sname != nullptr)
    {
      const long long displacement =
        static_cast<long long>(address - reinterpret_cast<uintptr_t>(info.dli_saddr));
      text += SymbolName(info.dli_sname);
      std::snprintf(line, sizeof line, " [0x%016" PRIxPTR "+%lld]\n", address, displacement);
    }
    else
      std::snprintf(line, sizeof line, "(No symbol) [0x%016" PRIxPTR "]\n", address);
    text += line;
  }
  return text;
}

void WriteToStderr(const char* text)
{
  std::fputs(text, stderr);
  std::fflush(stderr);
}
} // namespace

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

void ShowMessage(const char* title, const char* text)
{
  std::string message = std::string(title) + "\n" + text;
  if (message.back() != '\n')
    message += '\n';
  WriteToStderr(message.c_str());
}

void FatalError(const char* text)
{
  // A second fatal error while the first is being reported (from the report itself or from
  // another thread) ends the process at once.
  static std::atomic<bool> reporting{false};
  if (reporting.exchange(true))
  {
    WriteToStderr(text);
    _exit(1);
  }
  StackTrace trace;
  CaptureStackTrace(trace, 1);
  const std::string traceText = StackTraceText(trace);
  static const char begin[] = "--- BEGIN stack trace: ---\n";
  static const char end[] = "-- END stack trace ---\n";
  if (GetConsoleHook() != nullptr)
  {
    Printf("%s", begin);
    Printf("%s", traceText.c_str());
    Printf("%s", end);
  }
  else
    WriteToStderr((begin + traceText + end).c_str());
  ShowMessage("APPLICATION ERROR", text);
  Exit(1);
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
