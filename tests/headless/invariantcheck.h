#pragma once
// The invariants that hold between any two frames of a running game, checked from the rows
// alone: the ledger, the open revenues, what accidents cost, the mirrored driver bindings, every
// vehicle's planning slot and the links between jobs and tours. Long runs call Run daily; a test
// that breaks one rule sees the fault as a line of text naming the rows.
//
// The ledger needs a memory: the game purges booked cash transfers after 90 days, so the check
// keeps every transfer it has seen and must run at least once in that time.
#include "framework/time/datetime.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace Game
{
class Manager;
} // namespace Game

namespace Headless
{
class InvariantCheck
{
public:
  using Faults = std::vector<std::string>;

  /// Reads the running game's transfers; the start account is the account less every transfer
  /// booked so far.
  explicit InvariantCheck(Game::Manager& manager);

  /// Every check below; the faults found, empty when all rules hold.
  Faults Run();

  /// The account moved by exactly the transfers booked since the last run (the account is a
  /// float, so within its rounding), and start account plus every booked transfer gives it.
  void CheckLedger(Faults& faults);
  /// The open revenues are the sum of the positive transfers waiting for their date (within the
  /// float's rounding), and every waiting transfer has its row.
  void CheckOpenRevenues(Faults& faults);
  /// No accident earns the company money. A minor accident's repair is booked as servicing at
  /// the accident, and its insurance refund (due a week later) never exceeds it. A major
  /// accident that the vehicle survives sends the vehicle, with the partner coupled to it, to
  /// the workshop, which books their repairs when it finishes; the refunds queued at the
  /// accident never exceed those. Reads the transfers as the ledger check last remembered them;
  /// a minor accident is checked once, when first seen, a major one once its repair is booked
  /// (the partner is the one coupled when the check first sees the accident), or a week after
  /// the accident without it.
  void CheckAccidents(Faults& faults);
  /// From now on, a vehicle's driver binding names an employee exactly when that employee's
  /// vehicle binding names the vehicle.
  static void CheckBindingMirror(Faults& faults, F::DateTime now);
  /// A motor vehicle's tours are listed once each, belong to it, and the last one is its
  /// unscheduled planning slot; a trailer lists none; every tour is listed by its vehicle.
  static void CheckPlanningSlots(Faults& faults);
  /// A job on a tour is in that tour's job list and every listed job points back; the states
  /// of a job on a tour and of one without agree with its tour id.
  static void CheckJobTourLinks(Faults& faults);

  /// The account the ledger starts from.
  double StartAccount() const { return this->startAccount; }
  /// The sum and the number of the transfers of the kind (a string id's name) seen so far,
  /// purged ones included.
  double TransferSum(const std::string& kind) const;
  int TransferCount(const std::string& kind) const;
  /// The sums of the transfers seen so far by kind.
  std::map<std::string, double> SumsByKind() const;
  /// The accidents CheckAccidents has checked so far.
  int AccidentsChecked() const { return this->accidentsChecked; }

private:
  struct Seen
  {
    std::string kind;
    /// The vehicle the transfer names, if any.
    std::string registration;
    F::DateTime date;
    double amount = 0.0;
    bool booked = false;
    /// Counted in the open revenues' rounding allowance while it waited.
    bool counted = false;
  };
  /// What changed the account and the open revenues since the last reading.
  struct Moves
  {
    double booked = 0.0;
    double bookedMagnitude = 0.0;
    int numBooked = 0;
    double openMagnitude = 0.0;
    int numOpenChanges = 0;
  };
  /// Reads the transfer rows into the memory and marks those no longer waiting as booked.
  Moves Remember();

  /// An accident that damaged the vehicle.
  struct Accident
  {
    std::string registration;
    F::DateTime when;
    /// The vehicle coupled to it, repaired with it; empty when none.
    std::string partner;
  };
  void CheckMinorAccident(Faults& faults, const Accident& accident);
  /// True when the accident is settled: checked, or reported without its repair.
  bool CheckMajorAccident(Faults& faults, const Accident& accident);

  Game::Manager& manager;
  std::map<int, Seen> transfers;
  /// The ids of the accidents' messages already seen.
  std::set<int> accidents;
  /// The major accidents whose repair the workshop has not booked yet.
  std::vector<Accident> repairsDue;
  /// The insurance payments already paired with an accident.
  std::set<int> refundsPaired;
  int accidentsChecked = 0;
  double startAccount = 0.0;
  double lastAccount = 0.0;
  double lastOpen = 0.0;
  /// How far float rounding may have moved the account and the open revenues by now.
  double ledgerAllowance = 0.0;
  double openAllowance = 0.0;
};
} // namespace Headless
