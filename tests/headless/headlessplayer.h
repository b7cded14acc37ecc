#pragma once
// A player without screens: each evening, after the 19:00 offer refresh, it makes the decisions
// a careful player makes on the game's screens, through the same game calls: it pays police
// fines, replaces worn vehicles, hires drivers when short of them, buys vehicles when the money
// allows, couples free trailers, binds free drivers to vehicles without one and accepts the
// offers that earn the most per hour of a vehicle's time, the empty drives counted. Tests,
// benchmarks and the balance table use it to play long games headless.
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"

#include <vector>

namespace Game
{
class Instance;
class Vehicle;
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
    /// Applicants who declined every salary offered.
    int applicantsDeclined = 0;
    /// Applicants who declined the first offer and took the raised one.
    int salariesRaised = 0;
    /// Worn vehicles sold to be replaced by new ones of their type.
    int vehiclesReplaced = 0;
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
  /// Hires the best-rated applicants while there are fewer employees than motor vehicles. The
  /// game pays salaries in whole steps and reads any other figure as the step below, so the
  /// player offers the first step at or above the request, and one step more when declined.
  void HireDrivers();
  /// Sells the replaceable vehicles of each combination that has no tour planned any more, to be
  /// bought again new by BuyVehicles.
  void ReplaceWornVehicles();
  /// While the fleet is below its target, buys first a new vehicle of each type sold as worn,
  /// then the new motor vehicle for general cargo with the most payload for its price: outright
  /// when the funds cover its price and the reserve, else on installments when they cover half
  /// of it.
  void BuyVehicles();
  /// Couples every uncoupled trailer to an uncoupled motor vehicle that takes it.
  void CoupleTrailers();
  /// Binds a free employee to every motor vehicle without a first driver, from the earliest
  /// start the screens offer (or the employee's first working day).
  void BindDrivers();
  /// For each motor vehicle with a driver and nothing replaceable, up to the policy's number of offers,
  /// each time the one that earns the most per hour of the vehicle's time (OfferGain) on the tour
  /// of the evening's first job or on the planning slot, and fits it in time and with its margin.
  void AcceptOffers();

  /// A vehicle that costs more to keep than it is worth: irreparable, or the servicing to the
  /// company's servicing class costs more than the dealer would pay for it afterwards.
  static bool IsWorn(const Game::Vehicle& vehicle, int servicingCondition);
  /// What the job earns on the tour per hour that it adds to the tour: its payment less the
  /// driving costs of the kilometres it adds, the empty drives to its pickup and home from its
  /// delivery included, over the hours of those kilometres and of loading and unloading. The
  /// lowest float when the tour's vehicle cannot carry it or the tour holds no more jobs.
  static float OfferGain(const Game::Instance& tour, int jobId, float payment);

  /// Puts the owner's private money into the company, as the player's retransfer does.
  void Invest(float amount);

  const Tally& Done() const { return this->tally; }
  const Policy& GetPolicy() const { return this->policy; }

private:
  /// Plans the accepted jobs that lost their tour (a sick driver, a police stop) onto the first
  /// vehicle that fits them.
  void ReplanTakenJobs();
  /// Whether the job fits the tour in time, every delivery included, and earns its margin over
  /// its share of the tour's costs as the offers screen estimates it (a negative payment asks
  /// for no margin).
  bool Fits(const Game::Instance& tour, int jobId, float payment) const;
  /// A worn vehicle whose new replacement the funds (with its sale) allow, on installments at
  /// least; a worn vehicle that cannot be replaced yet keeps working.
  bool Replaceable(const Game::Vehicle& vehicle, int servicingCondition) const;

  HeadlessGame& game;
  Policy policy;
  Tally tally;
  /// The types of the worn vehicles sold and not yet bought again.
  std::vector<int> replacements;
};
} // namespace Headless
