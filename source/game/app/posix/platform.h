#pragma once
// The game shell's small layer over Linux: single-instance guard and profile lock, folder
// checks, memory figures, the operating system's name, the desktop size, the crash guard, the
// window's class hint and raising a window by that class.
#include "framework/util/string.h"

#include <cstdint>
#include <string>

namespace Platform
{
/// An exclusive lock on a file (flock), created when missing and held while the object lives;
/// the system drops it when the process ends, even after a crash.
class FileLock
{
public:
  explicit FileLock(const std::string& path);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  bool Held() const { return this->held; }
  /// Another process holds the lock.
  bool HeldElsewhere() const { return this->heldElsewhere; }
  /// Why the file could not be created or opened ("" when it was).
  const std::string& Problem() const { return this->problem; }

private:
  int fd = -1;
  bool held = false;
  bool heldElsewhere = false;
  std::string problem;
};

/// The single-instance guard: a lock on a file named by the guard's id in $XDG_RUNTIME_DIR
/// (else the temporary folder). AlreadyRunning tells whether another process holds it.
class InstanceGuard
{
public:
  explicit InstanceGuard(const char* id);
  bool AlreadyRunning() const { return this->lock.HeldElsewhere(); }

private:
  FileLock lock;
};

/// Why a folder cannot be made or written, in the system's words ("Permission denied",
/// "Read-only file system", "Not a directory", and with `countSpace` "No space left on
/// device"); "" when nothing stands in the way. A missing folder is judged by the nearest
/// folder above it that exists.
std::string FolderProblem(const std::string& path, bool countSpace);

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

/// Brings the X11 window with that class name on the default display to the front and gives it
/// the input focus (through the window manager where one runs). False when the display has no
/// such window, or no display is open.
bool RaiseWindowOfClass(const char* className);

/// Gives an X11 window its icon: ARGB pixels, rows top down.
void SetWindowIcon(void* display, unsigned long window, int width, int height, const uint32_t* argb);

/// Runs the function; a crash signal inside it prints the stack trace and "Caught an
/// exception." and ends the process with exit code 1.
int RunGuarded(int (*function)(void*), void* context);
} // namespace Platform
