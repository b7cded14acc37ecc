#pragma once
// A player without screens: each evening, after the 19:00 offer refresh, it makes the decisions
// a sensible player makes on the game's screens, through the same game calls: it pays police
// fines, hires drivers when short of them, buys vehicles when the money allows, couples free
// trailers, binds free drivers to vehicles without one and accepts the best-paying offers that
// fit a vehicle's planning slot. Tests and benchmarks use it to play long games headless.
#include "framework/time/datetime.h"

namespace Headless
{
class HeadlessGame;

class HeadlessPlayer
{
public:
  struct Policy
  {
    /// Fleet vehicles (trailers included) the player wants; it buys motor vehicles up to this
    /// many when the money allows.
    int fleetTarget = 3;
    /// Offers accepted per vehicle and evening.
    int jobsPerVehicle = 2;
    /// Funds kept back when buying a vehicle.
    float buyingReserve = 20000.0f;
  };

  /// What the player has done so far.
  struct Tally
  {
    int jobsAccepted = 0;
    int vehiclesBought = 0;
    int staffHired = 0;
    int applicantsDeclined = 0;
    int driversBound = 0;
    int trailersCoupled = 0;
    int finesPaid = 0;
    /// Accepted offers whose assignment failed after their plan fitted.
    int assignFailures = 0;
  };

  explicit HeadlessPlayer(HeadlessGame& game);
  HeadlessPlayer(HeadlessGame& game, const Policy& policy);

  /// The evening's decisions, in the order a player makes them.
  void PlayEvening();

  /// Answers every arrived, unanswered police message that carries a fine by paying it.
  void PayFines();
  /// Hires the best-rated applicants, at their requested salary plus the tolerance, while
  /// there are fewer employees than motor vehicles.
  void HireDrivers();
  /// Buys the cheapest new motor vehicle for general cargo while the fleet is below its target
  /// and the funds cover its price and the reserve.
  void BuyVehicles();
  /// Couples every uncoupled trailer to an uncoupled motor vehicle that takes it.
  void CoupleTrailers();
  /// Binds a free employee to every motor vehicle without a first driver, from the earliest
  /// start the screens offer (or the employee's first working day).
  void BindDrivers();
  /// For each motor vehicle with a driver, the open offers in descending payment per km: an
  /// offer whose plan on the vehicle's planning slot is in time and earns more than it costs is
  /// accepted, up to the policy's number.
  void AcceptOffers();

  /// Puts the owner's private money into the company, as the player's retransfer does.
  void Invest(float amount);

  const Tally& Done() const { return this->tally; }
  const Policy& GetPolicy() const { return this->policy; }

private:
  HeadlessGame& game;
  Policy policy;
  Tally tally;
};
} // namespace Headless
