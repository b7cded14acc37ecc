#pragma once
// Thread priority levels 0-7, their scheduling priorities (-15..15) and the calling thread's
// current priority, which Linux does not report per thread in that scale.

namespace F::Threading::Posix
{
/// The level whose priority is taken from the thread that starts the new thread.
constexpr int InheritPriorityLevel = 7;

/// Scheduling priority of a level 0-6; any other level gives the normal priority 0.
int PriorityOfLevel(int level);
/// Level 0-6 of a scheduling priority; unknown values map to the normal level 3.
int LevelOfPriority(int priority);

/// The priority last applied to the calling thread (0 until one is applied).
int CurrentPriority();
/// Records the calling thread's priority and applies it to the thread's nice value as far as
/// the process may. Returns false only if the system refused for a reason other than the
/// missing right to raise priorities, which is the ordinary situation for a game.
bool SetCurrentPriority(int priority);
} // namespace F::Threading::Posix
