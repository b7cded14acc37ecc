#pragma once
// The two halves of a driver's binding to a vehicle: the vehicle's list names its drivers and
// each driver's list names his vehicle, and the planning reads both as one. FindBindingMismatches
// compares them from the game time on; the savegame check refuses a file where they differ, and
// the headless player's invariant check reports it after every step.
#include "framework/time/datetime.h"

#include <vector>

namespace Game
{
struct BindingMismatch
{
  int vehicleId = -1;
  int staffId = -1;
  /// The first date from which the two lists disagree on the pair.
  F::DateTime date;
  /// True when the vehicle names the driver; false when the driver names the vehicle.
  bool vehicleNames = true;
  /// Whether the other side of the pair is a live row at all.
  bool otherExists = false;
  /// The vehicle the driver names at the date (-1: none), when the vehicle names the driver.
  int driversVehicle = -1;
};

/// Every pair of the open game database whose bindings disagree at the game time or at a later
/// date on which a binding starts or ends, once per pair, in date order.
std::vector<BindingMismatch> FindBindingMismatches(F::DateTime now);
} // namespace Game
