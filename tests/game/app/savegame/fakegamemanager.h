#pragma once
// A stand-in game manager for the savegame tests: its state is set by the test.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"

namespace TestSupport
{
struct FakeGame
{
  /// Whether a manager exists at all.
  bool exists = true;
  /// Whether a game database is open in it.
  bool open = true;
  F::TimeSpan played;
  F::DateTime now;
  /// Saves made through the manager.
  int saves = 0;
};

/// The state the fake manager reports.
FakeGame& TheFakeGame();
} // namespace TestSupport
