#pragma once
// Game::Session: what the simulation's rows and tours need of the running game besides its
// clock (Now() in types.h): the company, the cash transfers, the company's statistics and
// servicing day, the source of chance, the seat, the Globals row and the running data of the
// tours. The manager, which owns all of it, answers it, so that the rows, the tours and the
// generator never reach up to the manager itself, nor the fleet and the jobs to the company.
#include "framework/time/datetime.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"
#include "game/db/tablerow.h"

class StringId;

namespace F::Math
{
class Random;
}

namespace Game
{
class Company;
class MessageManager;
class RewardManager;
struct ActiveInstanceData;

class Session
{
public:
  /// Every movement of money: books it now, or at its date when that lies ahead (moved into
  /// working hours). MinValue means now. Returns the date the booking carries.
  virtual F::DateTime QueueCashTransfer(
    float amount, const StringId& kind,
    const F::Dictionary<F::String, F::String>& params = F::Dictionary<F::String, F::String>(),
    F::DateTime date = F::DateTime::MinValue) = 0;
  virtual Company& GetCompany() = 0;
  virtual const Company& GetCompany() const = 0;
  virtual MessageManager* GetMessageManager() const = 0;
  virtual RewardManager* GetRewardManager() const = 0;
  /// The city of the company's seat, where new vehicles stand and tours end.
  virtual int HeadquarterCityId() const = 0;
  /// Row 0 of the running game's "Globals" table; empty while no game database exists.
  virtual TableRow GlobalsRow() const = 0;
  /// The game's one source of chance, from which every random decision of the game draws.
  virtual F::Math::Random& Chance() = 0;
  /// A fuel price per litre, 1.30 to 1.50 in whole cents.
  virtual float RandomFuelPrice() = 0;
  /// Evaluates planning code at another time; PopTime returns to the game time.
  virtual void PushTime(F::DateTime t) = 0;
  virtual void PopTime() = 0;
  /// The running data of a tour in motion; null when the instance does not run.
  virtual ActiveInstanceData* GetActiveInstanceData(int id) const = 0;
  /// Counts in the company's current weekly and monthly statistic rows a vehicle of the
  /// StatisticVehicle kind in (+1) or out (-1), or a delivered job of the StatisticJob kind; the
  /// rows report themselves here, beneath the company that keeps the statistics.
  virtual void CountVehicle(int kind, int delta) = 0;
  virtual void CountJob(int kind) = 0;
  /// The company-wide servicing day on which a new vehicle is serviced first.
  virtual F::DateTime GlobalServicingDate() const = 0;

protected:
  ~Session() = default;
};

/// The running game; the manager answers it.
Session& CurrentSession();
} // namespace Game
