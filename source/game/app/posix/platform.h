#pragma once
// The game shell's small layer over Linux: single-instance guard, memory figures, the
// operating system's name, the desktop size, the crash guard and the window's class hint.
#include "framework/util/string.h"

#include <cstdint>

namespace Platform
{
/// Held for the process's life by an exclusive lock on a file named by the guard's id in
/// $XDG_RUNTIME_DIR (else the temporary folder); the system drops the lock when the process
/// ends, even after a crash. AlreadyRunning tells whether another process holds it.
class InstanceGuard
{
public:
  explicit InstanceGuard(const char* id);
  ~InstanceGuard();
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;
  bool AlreadyRunning() const { return this->alreadyRunning; }

private:
  int fd = -1;
  bool alreadyRunning = false;
};

struct MemoryStatus
{
  uint64_t physical = 0;
  uint64_t pageFile = 0;
  uint64_t virtualSpace = 0;
};
MemoryStatus GetMemoryStatus();

/// "PRETTY_NAME of /etc/os-release (kernel release), 64-bit"; empty when unknown.
F::String OsDescription();

/// The size of the X display's default screen; 0 x 0 without a display.
void DesktopSize(int& width, int& height);

/// Sets the window's class hint (the window manager's class name) on an X11 window.
void SetWindowClass(void* display, unsigned long window, const char* className);

/// Gives an X11 window its icon: ARGB pixels, rows top down.
void SetWindowIcon(void* display, unsigned long window, int width, int height, const uint32_t* argb);

/// Runs the function; a crash signal inside it prints the stack trace and "Caught an
/// exception." and ends the process with exit code 1.
int RunGuarded(int (*function)(void*), void* context);
} // namespace Platform
