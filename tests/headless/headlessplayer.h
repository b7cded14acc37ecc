#pragma once
// A player without screens: each evening, after the 19:00 offer refresh, it makes the decisions
// a sensible player makes on the game's screens, through the same game calls: it pays police
// fines, hires drivers when short of them, buys vehicles when the money allows, couples free
// trailers, binds free drivers to vehicles without one and accepts the best-paying offers that
// fit a vehicle's planning slot. Tests and benchmarks use it to play long games headless.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"

namespace Game
{
class Instance;
} // namespace Game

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
    /// The share of an offer's payment that its costs must leave over.
    float minMargin = 0.2f;
    /// Time kept spare before the end of a delivery window.
    F::TimeSpan deliverySpare = F::TimeSpan(0, 4, 0, 0);
    /// The owner covers the losses from private money whenever the funds (account and credit
    /// line) run out, so that a long run is not ended by the economy.
    bool keepAfloat = false;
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
    /// Accepted jobs planned again after they lost their tour.
    int jobsReplanned = 0;
    /// Accepted offers whose assignment failed after their plan fitted.
    int assignFailures = 0;
    /// The private money the owner put in to keep the company afloat.
    float rescued = 0.0f;
  };

  explicit HeadlessPlayer(HeadlessGame& game);
  HeadlessPlayer(HeadlessGame& game, const Policy& policy);

  /// The evening's decisions, in the order a player makes them.
  void PlayEvening();

  /// With the policy's keepAfloat, tops the funds up to the buying reserve when they ran out.
  void KeepAfloat();
  /// Answers every arrived, unanswered police message that carries a fine by paying it.
  void PayFines();
  /// Hires the best-rated applicants, at their requested salary plus the tolerance, while
  /// there are fewer employees than motor vehicles.
  void HireDrivers();
  /// Buys the new motor vehicle for general cargo with the most payload for its price while the
  /// fleet is below its target: outright when the funds cover its price and the reserve, else
  /// on installments when they cover half of it.
  void BuyVehicles();
  /// Couples every uncoupled trailer to an uncoupled motor vehicle that takes it.
  void CoupleTrailers();
  /// Binds a free employee to every motor vehicle without a first driver, from the earliest
  /// start the screens offer (or the employee's first working day).
  void BindDrivers();
  /// For each motor vehicle with a driver, the open offers in descending payment per km: an
  /// offer that fits the tour of the evening's first job or the planning slot in time and with
  /// its margin is accepted, up to the policy's number.
  void AcceptOffers();

  /// Puts the owner's private money into the company, as the player's retransfer does.
  void Invest(float amount);

  const Tally& Done() const { return this->tally; }
  const Policy& GetPolicy() const { return this->policy; }

private:
  /// Plans the accepted jobs that lost their tour (a sick driver, a police stop) onto the first
  /// vehicle that fits them.
  void ReplanTakenJobs();
  /// Whether the job fits the tour in time, every delivery included, and earns its margin (a
  /// negative payment asks for no margin).
  bool Fits(const Game::Instance& tour, int jobId, float payment) const;

  HeadlessGame& game;
  Policy policy;
  Tally tally;
};
} // namespace Headless
