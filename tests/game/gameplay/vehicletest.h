#pragma once
// A fixture for the fleet vehicle's tests: a new headless game (Monday 2013-05-06 08:00) with
// helpers that buy vehicles of the shipped types, hire plain employees and plan hand-made tours.
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/gameplay/headlesstest.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/statistic.h"
#include "game/gameplay/vehicle.h"

namespace TestSupport
{
class VehicleTest : public HeadlessTest
{
public:
  /// Shipped vehicle types (data/db/const/vehicles.sql) and their prices.
  enum TypeIds
  {
    Van = 2,            // Light, general, 34000
    SmallTruck = 4,     // Medium, general 3.5 t, 62000
    TankTruck = 6,      // Medium, liquids 11000 l, 115000
    Truck = 7,          // Medium, general 10 t, 95000
    ContainerTruck = 8, // Medium, one 20' place, 98000
    Trailer = 9,        // Trailer, general 8 t, 24000
    TankTrailer = 10,   // Trailer, liquids 10000 l, 45000
    Tractor = 13,       // Heavy, no payload, 118000
    CurtainSemi = 14,   // Semi, general 24 t, 36000
    ContainerSemi = 16, // Semi, one 40' place, 30000
    LowLoader = 18      // Semi, heavy cargo, 85000
  };

  F::DateTime Now() { return Manager().Now(); }

  /// Runs the game to the minute: fast to an hour before, then minute by minute.
  void RunTo(F::DateTime target)
  {
    const F::DateTime near = target + F::TimeSpan(0, -1, 0, 0);
    if (Now() < near)
    {
      game->RunAtFactor(6000);
      game->AdvanceTo(near);
    }
    game->RunAtFactor(600);
    game->AdvanceTo(target);
  }

  /// A dealer offer of the type at its list price, of that condition and mileage; its id.
  static int AddOffer(int typeId, int condition = 0, float mileage = 0.0f)
  {
    const TableRow type = TramixDb::Instance()->GetTableRow(TableId::Vehicles, typeId);
    return AddRow(TableId::VehiclesOffer, [&](const TableRow& row) {
      row.SetString(Attr::VehicleType, type.GetString(Attr::VehicleType));
      row.SetInt(Attr::TypeId, typeId);
      row.SetFloat(Attr::Price, type.GetFloat(Attr::Price));
      row.SetFloat(Attr::Mileage, mileage);
      row.SetInt(Attr::Condition, condition);
      row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
    });
  }

  /// Buys a vehicle of the type from a dealer offer of that condition and mileage.
  static Game::Vehicle Buy(int typeId, int condition = 0, float mileage = 0.0f, int insurance = 0)
  {
    const int offerId = AddOffer(typeId, condition, mileage);
    return Game::Vehicle::CreateFromOffer(TramixDb::Instance()->GetTableRow(TableId::VehiclesOffer, offerId),
                                          "TX-1", insurance);
  }

  static TableRow FleetRow(const Game::Vehicle& vehicle)
  {
    return TramixDb::Instance()->GetTableRow(TableId::VehiclesFleet, vehicle.Id());
  }

  /// Hires a plain employee, hired since yesterday, with no vacation, sickness or training.
  int Hire()
  {
    const F::DateTime now = Now();
    return AddRow(TableId::StaffHired, [&](const TableRow& row) {
      row.SetString(Attr::Name, "Muster");
      row.SetString(Attr::FirstName, "Max");
      row.SetDateTime(Attr::BirthDate, F::DateTime(1980, 3, 15));
      row.SetInt(Attr::Salary, 1500);
      row.SetDateTime(Attr::HiredSince, now.Date() + F::TimeSpan(-1, 0, 0, 0));
      row.SetDateTime(Attr::HiredUntil, F::DateTime(2045, 3, 1));
      row.SetDateTime(Attr::VacationDate1, F::DateTime::MinValue);
      row.SetDateTime(Attr::VacationDate2, F::DateTime::MinValue);
      row.SetDateTime(Attr::SickFrom, F::DateTime::MaxValue);
      row.SetDateTime(Attr::SickUntil, F::DateTime::MinValue);
      row.SetDateTime(Attr::TrainingDate, F::DateTime::MinValue);
      row.SetInt(Attr::TrainingType, -1);
      row.SetDateTime(Attr::NotAvailableUntil, F::DateTime::MinValue);
      row.SetDateTime(Attr::DayStart, now);
      row.SetString(Attr::VehicleBindingList, F::String());
    });
  }

  /// Schedules the vehicle's open tour over the range with the drivers (as the planning would
  /// store it) and gives the vehicle a new open tour; returns the scheduled tour's id.
  static int PlanTour(const Game::Vehicle& vehicle, const F::DateTimeRange& range, int driver1, int driver2 = -1)
  {
    const int tourId = vehicle.LastInstanceId();
    {
      TramixDb::Transaction transaction;
      const TableRow row = TramixDb::Instance()->GetTableRow(TableId::Instance, tourId);
      row.SetDateTime(Attr::DateFrom, range.since);
      row.SetDateTime(Attr::DateUntil, range.until);
      row.SetString(Attr::DriverBinding, TimedIdList<Id2>::Binding(driver1, driver2, range).Encode());
    }
    Game::Instance::Create(vehicle.Id());
    return tourId;
  }

  /// The vehicles counted in the current weekly statistic row.
  int CountedVehicles(int kind) { return Company().CurrentStatistic(Game::Statistic::Week).VehicleCount(kind); }

  /// A date of the game's first weeks: day 0 is Monday 2013-05-06.
  static F::DateTime Day(int day, int hour, int minute = 0)
  {
    return F::DateTime(2013, 5, 6) + F::TimeSpan(day, hour, minute, 0);
  }
};
} // namespace TestSupport
