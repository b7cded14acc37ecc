#pragma once
// The platform facade of the framework core: stack traces, the fatal-error report and the
// process exit. Its Linux layer lives in core/posix/.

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

/// Shows `text` to the user as a message titled `title` and returns. Before a window exists
/// there is no dialog: the message goes to standard error.
void ShowMessage(const char* title, const char* text);

/// Reports `text` with a stack trace, shows it as "APPLICATION ERROR" and ends the process
/// with exit code 1.
[[noreturn]] void FatalError(const char* text);
/// Tears the heaps down and ends the process at once with `code`; no static destructor runs.
[[noreturn]] void Exit(int code);
} // namespace F::System
