#pragma once
// Game::RunningTours: the tours under way, each with the running data it owns from its start to
// its end. Each game minute the tours whose departure has come start and every tour is stepped;
// a finished tour is settled and deleted. Around pauses, saves and the end of the game the
// tours write their state into their rows and go on from there. The game manager owns the one
// set and drives it from its clock.
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "game/gameplay/activeinstance.h"

#include <map>
#include <memory>

namespace Game
{
class RunningTours
{
public:
  RunningTours() = default;
  RunningTours(const RunningTours&) = delete;
  RunningTours& operator=(const RunningTours&) = delete;

  /// The running data of a tour in motion; null when the instance does not run.
  ActiveInstanceData* Find(int id) const;
  /// The ids of the running tours, in ascending order.
  F::Array<int> Ids() const;

  /// Starts the tours whose departure has come at now and takes up the tours a savegame left
  /// under way, going on from stored (the time their rows were written). A tour stays
  /// suspended while paused. Returns the number of tours still waiting for their departure.
  int StartDue(F::DateTime now, F::DateTime stored, bool paused);
  /// Steps every tour to now; a finished tour is settled, its vehicle and crew released.
  void Update(F::DateTime now);
  /// Every tour writes its running state into its row and halts.
  void Suspend();
  /// Every tour goes on from its row.
  void Resume();
  /// Ends every tour without booking its costs (the game ends).
  void FinishAll();

private:
  std::map<int, std::unique_ptr<ActiveInstanceData>> tours;
};
} // namespace Game
