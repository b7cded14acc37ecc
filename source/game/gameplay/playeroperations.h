#pragma once
// Game::PlayerOperations: the operations for the player's decisions on the dealer, fleet and
// staff screens: buying and selling vehicles, hiring and laying off employees, and the earliest
// start the planning screens offer. They work on the running game of the manager that owns them.
#include "framework/time/datetime.h"

namespace Game
{
class Manager;

class PlayerOperations
{
public:
  /// Hiring needs at least these available funds.
  static constexpr float MinFundsToHire = 2000.0f;
  /// How far an applicant's salary threshold strays from the requested salary.
  static constexpr float SalaryTolerance = 0.2f;

  /// The operations on the manager's running game.
  explicit PlayerOperations(Manager& manager) : manager(manager) {}
  PlayerOperations(const PlayerOperations&) = delete;
  PlayerOperations& operator=(const PlayerOperations&) = delete;

  /// Whether the available funds cover the offer's price (half of it on installments); false for
  /// a missing offer.
  bool CanAffordVehicle(int offerId, bool installments) const;
  /// Buys the dealer's offer outright or on installments; the new fleet vehicle's id, -1 when
  /// the company cannot afford it. A used offer leaves the market, a new one stays on sale.
  int BuyVehicle(int offerId, bool partialInsurance, bool installments);
  /// Sells a fleet vehicle with its coupled one; false while it is on a tour.
  bool SellVehicle(int vehicleId);
  /// Hires the applicant at the salary; the new employee's id, -1 when the funds are short or
  /// the applicant declines. Work starts at 08:00 of the next working day.
  int HireStaff(int applicantId, int salary);
  /// Gives the employee notice; always true.
  bool LayOffStaff(int staffId);
  /// The earliest departure the screens offer on the day: now rounded up to the hour, or the
  /// day's midnight when that is later.
  F::DateTime EarliestStart(F::DateTime day) const;

private:
  Manager& manager;
};
} // namespace Game
