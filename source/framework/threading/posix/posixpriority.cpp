// Level and priority tables and the per-thread priority record on Linux.
#include "framework/threading/posix/posixpriority.h"

#include <cerrno>
#include <sys/resource.h>
#include <unistd.h>

namespace F::Threading::Posix
{
namespace
{
constexpr int Idle = -15, Lowest = -2, BelowNormal = -1, Normal = 0, AboveNormal = 1, Highest = 2,
              TimeCritical = 15;

thread_local int currentPriority = Normal;

// Maps a priority to a Linux nice value, where lower is favoured. Unknown priorities get nice 0.
int NiceOfPriority(int priority)
{
  switch (priority)
  {
  case Idle: return 19;
  case Lowest: return 10;
  case BelowNormal: return 5;
  case AboveNormal: return -5;
  case Highest: return -10;
  case TimeCritical: return -20;
  default: return 0;
  }
}
} // namespace

int PriorityOfLevel(int level)
{
  static const int priorities[] = {Idle, Lowest, BelowNormal, Normal, AboveNormal, Highest, TimeCritical};
  // For example, level 4 gives AboveNormal (1), and level 7 or -1 gives Normal (0).
  return (level >= 0 && level <= 6) ? priorities[level] : Normal;
}

int LevelOfPriority(int priority)
{
  switch (priority)
  {
  case AboveNormal: return 4;
  case Highest: return 5;
  case TimeCritical: return 6;
  case Idle: return 0;
  case Lowest: return 1;
  case BelowNormal: return 2;
  default: return 3;
  }
}

int CurrentPriority()
{
  return currentPriority;
}

bool SetCurrentPriority(int priority)
{
  // The priority is recorded before applying it, so CurrentPriority reports the request even when
  // the system refuses it.
  currentPriority = priority;
  // On Linux the nice value is per thread when addressed by the thread id.
  const int nice = NiceOfPriority(priority);
  const id_t tid = static_cast<id_t>(gettid());
  // getpriority can legitimately return -1, so only a cleared errno tells a failure apart.
  errno = 0;
  const int now = getpriority(PRIO_PROCESS, tid);
  // Skips setpriority when the nice value already matches, so no call is made that could be
  // refused.
  if (errno == 0 && now == nice)
    return true;
  if (setpriority(PRIO_PROCESS, tid, nice) == 0)
    return true;
  // Missing the right to change the nice value still counts as success.
  return errno == EACCES || errno == EPERM;
}
} // namespace F::Threading::Posix
