#pragma once
// The platform facade of the framework core: stack traces, the fatal-error report and the
// process exit. Its Linux layer lives in core/posix/.

namespace F
{
class String;
}

namespace F::System
{
/// A captured call stack: up to MaxStackDepth return addresses, innermost first.
struct StackTrace
{
  static constexpr int MaxStackDepth = 62;
  const void* addresses[MaxStackDepth] = {};
  int count = 0;
};

/// True once the heaps exist: set by the first allocation, cleared by Exit.
extern bool isSetup;

/// Fills `trace` with the calling thread's stack, leaving out the caller's `skip` innermost
/// frames (CaptureStackTrace itself is never part of it).
void CaptureStackTrace(StackTrace& trace, int skip);
/// Fills `trace` with the stack of the code a signal interrupted, for a crash guard's signal
/// handler installed with SA_SIGINFO; `signalContext` is the handler's third argument.
void WalkStack(StackTrace& trace, const void* signalContext);

/// One line per frame: "symbol [0x<16 hex digits>+<displacement>]", or "(No symbol) [0x...]"
/// when the address has no symbol.
String StackTraceToString(const StackTrace& trace);

/// Shows `text` to the user as a message titled `title` and returns. Before a window exists
/// there is no dialog: the message goes to standard error.
void ShowMessage(const char* title, const String& text);

/// Reports `text` with a stack trace, shows it as "APPLICATION ERROR" and ends the process
/// with exit code 1.
[[noreturn]] void FatalError(const String& text);
/// The name of a platform number of the system information (systeminfo.h): "Win32", "Win64",
/// "Linux", else "unknown platform".
String PlatformName(int platform);
/// The name of a processor number: "x86-32", "x86-64", else "unknown CPU".
String CpuName(int cpu);

/// Tears the heaps down and ends the process at once with `code`; no static destructor runs.
[[noreturn]] void Exit(int code);
} // namespace F::System
