/*
 * Implements the Linux side of the shell's platform layer. It covers flock-based file locks and
 * the single-instance guard built on them, and a folder check that walks up to the nearest
 * existing folder. It also reads memory figures from sysinfo and the address-space limit, and
 * builds an OS description from os-release and uname. The X11 helpers either open and close their
 * own display connection or use the caller's. A crash guard installs signal handlers on an
 * alternate stack before running the given function.
 */
#include "game/app/posix/platform.h"

#include "framework/core/debug.h"
#include "framework/core/system.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace Platform
{
FileLock::FileLock(const std::string& path)
{
  // Read access suffices for flock, so a lock file left read-only still locks.
  this->fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A file that exists but refuses write access (EACCES) is reopened read-only; without O_CREAT on
  // this second try nothing new is created.
  if (this->fd < 0 && errno == EACCES)
    this->fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (this->fd < 0)
  {
    // With no descriptor, held and heldElsewhere stay false and only problem is set.
    this->problem = std::strerror(errno);
    return;
  }
  // LOCK_NB makes flock return at once; EWOULDBLOCK means another open file holds the lock, and
  // any other error becomes problem.
  if (flock(this->fd, LOCK_EX | LOCK_NB) == 0)
    this->held = true;
  else if (errno == EWOULDBLOCK)
    this->heldElsewhere = true;
  else
    this->problem = std::strerror(errno);
}

FileLock::~FileLock()
{
  // Closing the only descriptor releases the lock.
  if (this->fd >= 0)
    close(this->fd);
}

namespace
{
std::string InstanceLockPath(const char* id)
{
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // An unset or empty XDG_RUNTIME_DIR falls back to /tmp; the user id in the name keeps users
  // apart in a shared folder.
  std::string path = runtime && *runtime ? std::string(runtime) : std::string("/tmp");
  return path + "/tramix-" + std::string(id) + "-" + std::to_string(getuid()) + ".lock";
}
} // namespace

InstanceGuard::InstanceGuard(const char* id) : lock(InstanceLockPath(id)) {}

std::string FolderProblem(const std::string& path, bool countSpace)
{
  std::string folder = path;
  // Trailing slashes are trimmed, but a lone "/" is kept.
  while (folder.size() > 1 && folder.back() == '/')
    folder.pop_back();
  struct stat info = {};
  // Each missing path is replaced by its parent until one exists: "/home/u/new/dir" becomes
  // "/home/u/new", then "/home/u"; "a" becomes "." and "/a" becomes "/". Any error other than
  // ENOENT is returned at once.
  while (stat(folder.c_str(), &info) != 0)
  {
    if (errno != ENOENT)
      return std::strerror(errno);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : slash == 0 ? "/" : folder.substr(0, slash);
  }
  if (!S_ISDIR(info.st_mode))
    return std::strerror(ENOTDIR);
  // Creating entries in a folder needs both write and search permission on it.
  if (access(folder.c_str(), W_OK | X_OK) != 0)
    return std::strerror(errno);
  // Root may use the blocks kept back for it; a file system without an inode count has no
  // inode limit.
  struct statvfs space = {};
  // A failing statvfs counts as not full.
  const bool full = statvfs(folder.c_str(), &space) == 0 &&
                    ((geteuid() == 0 ? space.f_bfree : space.f_bavail) == 0 ||
                     (space.f_files > 0 && space.f_favail == 0));
  if (countSpace && full)
    return std::strerror(ENOSPC);
  return std::string();
}

MemoryStatus GetMemoryStatus()
{
  MemoryStatus status;
  struct sysinfo info = {};
  if (sysinfo(&info) == 0)
  {
    // sysinfo counts in units of mem_unit bytes: totalram 4194304 with mem_unit 4096 gives 16 GiB.
    status.physical = static_cast<uint64_t>(info.totalram) * info.mem_unit;
    status.pageFile = static_cast<uint64_t>(info.totalram + info.totalswap) * info.mem_unit;
  }
  // A failing getrlimit is treated like an unlimited one and also gives 2^47 bytes.
  struct rlimit limit = {};
  // Without a limit the user address space of x86-64 Linux is 128 TiB.
  status.virtualSpace = getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                          ? static_cast<uint64_t>(limit.rlim_cur)
                          : (uint64_t(1) << 47);
  return status;
}

F::String OsDescription()
{
  std::string name;
  std::ifstream release("/etc/os-release");
  // A later PRETTY_NAME line replaces an earlier one; a missing file simply yields no lines.
  for (std::string line; std::getline(release, line);)
    if (line.rfind("PRETTY_NAME=", 0) == 0)
    {
      // 12 is the length of "PRETTY_NAME="; one pair of surrounding double quotes is then removed.
      name = line.substr(12);
      if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);
    }
  struct utsname uts = {};
  // A failing uname gives an empty result even when os-release named the system.
  if (uname(&uts) != 0)
    return F::String();
  if (name.empty())
    name = uts.sysname;
  std::string text = name + " (kernel " + uts.release + ")";
  // x86_64 and aarch64 count as 64-bit, names starting with "i" and containing "86" (i386, i686)
  // as 32-bit, and any other machine gets no suffix.
  if (std::strcmp(uts.machine, "x86_64") == 0 || std::strcmp(uts.machine, "aarch64") == 0)
    text += ", 64-bit";
  else if (std::strncmp(uts.machine, "i", 1) == 0 && std::strstr(uts.machine, "86") != nullptr)
    text += ", 32-bit";
  return F::String::FromUtf8(text.c_str());
}

void DesktopSize(int& width, int& height)
{
  width = 0;
  height = 0;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return;
  width = DisplayWidth(display, DefaultScreen(display));
  height = DisplayHeight(display, DefaultScreen(display));
  XCloseDisplay(display);
}

void SetWindowClass(void* display, unsigned long window, const char* className)
{
  if (display == nullptr || window == 0)
    return;
  XClassHint* hint = XAllocClassHint();
  if (hint == nullptr)
    return;
  // The hint fields take non-const char pointers, so a local copy supplies them; XFree releases
  // only the hint struct, not this string.
  std::string name(className);
  hint->res_name = name.data();
  hint->res_class = name.data();
  XSetClassHint(static_cast<Display*>(display), static_cast<Window>(window), hint);
  XFree(hint);
}

namespace
{
bool HasClass(Display* display, Window window, const char* className)
{
  XClassHint hint = {};
  // XGetClassHint allocates both strings, so both are freed even though only res_class is
  // compared.
  if (XGetClassHint(display, window, &hint) == 0)
    return false;
  const bool same = hint.res_class != nullptr && std::strcmp(hint.res_class, className) == 0;
  XFree(hint.res_name);
  XFree(hint.res_class);
  return same;
}

// Depth first, since a window manager puts each client window into a frame of its own.
Window FindWindowOfClass(Display* display, Window parent, const char* className)
{
  Window root = 0;
  Window up = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0)
    return 0;
  Window found = 0;
  // The search stops at the first match, and each child is tested before its descendants.
  for (unsigned int i = 0; i < count && found == 0; ++i)
    found = HasClass(display, children[i], className) ? children[i] : FindWindowOfClass(display, children[i], className);
  if (children != nullptr)
    XFree(children);
  return found;
}

// The other program may close its window at any moment: an error about it must not end this one.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }
} // namespace

bool RaiseWindowOfClass(const char* className)
{
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return false;
  // The previous handler is restored before returning, so the ignoring of errors is limited to
  // this search and raise.
  int (*previous)(Display*, XErrorEvent*) = XSetErrorHandler(&IgnoreXError);
  const Window root = DefaultRootWindow(display);
  const Window window = FindWindowOfClass(display, root, className);
  if (window != 0)
  {
    // A window manager maps, raises and focuses on this request (also an iconified window);
    // without one, nobody listens and the window is raised and focused directly.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    // In the EWMH request, 1 marks the sender as a normal application and l[1] carries the
    // timestamp.
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XWindowAttributes attributes = {};
    // Only a viewable window is raised and focused directly; any error from a window that vanished
    // meanwhile is swallowed by IgnoreXError.
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable)
    {
      XRaiseWindow(display, window);
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
    // XSync makes the server's errors arrive while IgnoreXError is still installed.
    XSync(display, False);
  }
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return window != 0;
}

void SetWindowIcon(void* display, unsigned long window, int width, int height, const uint32_t* argb)
{
  if (display == nullptr || window == 0 || width <= 0 || height <= 0)
    return;
  // _NET_WM_ICON: width, height, then the pixels, each as a 32-bit value in a long.
  std::vector<unsigned long> data;
  data.reserve(2 + static_cast<size_t>(width) * height);
  data.push_back(static_cast<unsigned long>(width));
  data.push_back(static_cast<unsigned long>(height));
  // Each 32-bit pixel is widened to unsigned long, since Xlib passes format-32 property items as
  // longs; the element count given to XChangeProperty is the item count, not bytes.
  for (int i = 0; i < width * height; ++i)
    data.push_back(argb[i]);
  Display* x = static_cast<Display*>(display);
  XChangeProperty(x, static_cast<Window>(window), XInternAtom(x, "_NET_WM_ICON", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
  XFlush(x);
}

namespace
{
void OnCrash(int, siginfo_t*, void* context)
{
  // The handler runs on the alternate stack; context is the ucontext from SA_SIGINFO, used to walk
  // the crashed thread's stack.
  F::System::StackTrace trace;
  F::System::WalkStack(trace, context);
  F::Printf("%s", F::System::StackTraceToString(trace).AsCharPtr());
  // The error report ends the process; should it return, end it here.
  F::Error("Caught an exception.");
  // _Exit skips atexit handlers and static destructors, which could fault again in a broken
  // process.
  std::_Exit(1);
}
} // namespace

int RunGuarded(int (*function)(void*), void* context)
{
  // A static 64 KiB stack lets the handler run even when the crash is a stack overflow.
  static char alternateStack[64 * 1024];
  stack_t stack = {};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof(alternateStack);
  sigaltstack(&stack, nullptr);
  struct sigaction action = {};
  action.sa_sigaction = &OnCrash;
  // SA_RESETHAND restores the default action once a signal arrives, so a crash inside the handler
  // ends the process instead of recursing.
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
    sigaction(signal, &action, nullptr);
  // The handlers stay installed after the function returns.
  return function(context);
}
} // namespace Platform
