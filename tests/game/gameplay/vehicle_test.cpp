// The fleet vehicle: value, insurance, purchase, coupling, loading, speed, costs, sale and deletion.
#include "game/gameplay/vehicle.h"

#include "game/gameplay/vehicletest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Value takes a share of the new price by condition class, 90, 75, 50 and 25 % for classes 0 to 3
// and nothing for class 4, then multiplies by the per-km factor raised to the mileage.
TEST(VehicleValue, FallsWithConditionClassAndMileage)
{
  struct Case
  {
    int condition;
    float newPrice;
    float mileage;
    float value;
  } cases[] = {
    {0, 100000.0f, 0.0f, 90000.0f},
    {1, 100000.0f, 0.0f, 75000.0f},
    {2, 100000.0f, 0.0f, 50000.0f},
    {3, 100000.0f, 0.0f, 25000.0f},
    {4, 100000.0f, 0.0f, 0.0f},
    // The factor 0.999995 per km held as float is 0.99999499: 100000 km keep 60.61 %.
    {0, 100000.0f, 100000.0f, 54550.6f},
    {2, 60000.0f, 200000.0f, 11021.4f},
  };
  // The last case compounds both: 50 % of 60000 is 30000, and 200000 km keep 0.6061 squared, about
  // 36.74 %, giving 11021.4; the tolerance of 0.5 absorbs float rounding.
  for (const Case& c : cases)
    EXPECT_NEAR(Game::Vehicle::Value(c.condition, c.newPrice, c.mileage), c.value, 0.5f)
      << c.condition << " " << c.mileage;
}
} // namespace

namespace
{
using Game::Vehicle;
using TestSupport::VehicleTest;

// Helpers on top of VehicleTest's purchases and table access, building cargo descriptions and
// current jobs for the loading tests.
class VehicleFleet : public VehicleTest
{
protected:
  // The third Cargo argument stays false in every cargo built here; only perishability varies
  // between cases.
  static Game::Cargo CargoOf(int type, int unit, bool perishable = false)
  {
    return Game::Cargo(type, unit, false, perishable);
  }
  /// A job waiting for a tour with the cargo and amount.
  static int AddJob(const char* cargoType, const char* unit, float amount, bool hazardous = false)
  {
    // AddRow returns the new row's id, which the tests pass on as a job id to CanCarryJobs.
    return AddRow(TableId::JobsCurrent, [&](const TableRow& row) {
      row.SetString(Attr::CargoType, cargoType);
      row.SetString(Attr::Unit, unit);
      row.SetFloat(Attr::Amount, amount);
      row.SetBool(Attr::Hazardous, hazardous);
      row.SetInt(Attr::InstanceId, -1);
    });
  }
  // An empty initializer list gives an empty IdList, which the tanker test passes to CanCarryJobs.
  static IdList<Game::Const::MaxNumJobs> Jobs(std::initializer_list<int> ids)
  {
    IdList<Game::Const::MaxNumJobs> list;
    list.Assign(ids.begin(), static_cast<int>(ids.size()));
    return list;
  }
};

// Full cover is 5 % and partial 2 % of the new price per year: 4750 and 1900 for a 95000 truck,
// 5900 and 2360 for a 118000 tractor; any nonzero insurance argument means partial.
TEST_F(VehicleFleet, InsuranceIsFivePercentOfThePriceFullOrTwoPercentPartial)
{
  const struct
  {
    int type;
    int insurance;
    float perYear;
  } cases[] = {{Truck, 0, 4750.0f}, {Truck, 1, 1900.0f}, {Tractor, 0, 5900.0f}, {Tractor, 1, 2360.0f},
               {Van, 0, 1700.0f}, {Trailer, 1, 480.0f}};
  for (const auto& c : cases)
  {
    const Vehicle vehicle = Buy(c.type, 0, 0.0f, c.insurance);
    EXPECT_FLOAT_EQ(vehicle.InsurancePerYear(), c.perYear) << c.type << " " << c.insurance;
    EXPECT_EQ(vehicle.HasPartialInsurance(), c.insurance != 0);
  }
}

TEST_F(VehicleFleet, PurchaseWritesAnUncoupledVehicleWithItsOpenTourAndTheHourOfPurchase)
{
  // Buying at 14:37 records 14:00, so the purchase date keeps only the hour.
  RunTo(Day(0, 14, 37));
  const Vehicle vehicle = Buy(Truck, 1, 12345.0f);
  EXPECT_EQ(vehicle.PurchaseDate(), Day(0, 14));
  EXPECT_EQ(vehicle.State(), Vehicle::StateInService);
  EXPECT_EQ(vehicle.ConnectionId(), -1);
  EXPECT_EQ(vehicle.Condition(), 1);
  EXPECT_FLOAT_EQ(vehicle.MileageService(), 12345.0f);
  EXPECT_EQ(vehicle.Registration(), F::String("TX-1"));
  // A motor vehicle is bought with one tour instance that has no scheduled time yet, while a
  // trailer gets no instance.
  ASSERT_EQ(vehicle.InstanceIdList().Size(), 1);
  EXPECT_TRUE(Game::Instance(vehicle.LastInstanceId()).ScheduledTime().IsEmpty());
  EXPECT_TRUE(Buy(Trailer).InstanceIdList().IsEmpty());
}

// Sale value is 90 % of Value rounded up to the next hundred; Value itself is 90 % of the price in
// class 0, hence two factors of 0.9 in the case comments.
TEST_F(VehicleFleet, SaleValueIsNinetyPercentOfTheValueRoundedUpToHundreds)
{
  const struct
  {
    int type;
    int condition;
    float mileage;
    float saleValue;
  } cases[] = {
    {Truck, 0, 0.0f, 77000.0f},     // 95000 x 0.9 x 0.9 = 76950
    {Tractor, 0, 0.0f, 95600.0f},   // 95580
    {Truck, 4, 0.0f, 0.0f},         // an irreparable vehicle is worth nothing
    {Truck, 2, 100000.0f, 26000.0f} // 47500 x 0.6061 x 0.9 = 25911
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Buy(c.type, c.condition, c.mileage).SaleValue(), c.saleValue) << c.type << " " << c.condition;
}

// A full policy pays Value and a partial one half of it, with class 4 paid as class 3: 25 % of
// 95000 is 23750, and its half, 11875, is expected as 11880.
TEST_F(VehicleFleet, InsurancePayoutCountsAnIrreparableVehicleAsClassThree)
{
  const struct
  {
    int condition;
    int insurance;
    float payout;
  } cases[] = {{4, 0, 23750.0f}, {3, 0, 23750.0f}, {4, 1, 11880.0f}, {1, 0, 71250.0f}, {0, 1, 42750.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Buy(Truck, c.condition, 0.0f, c.insurance).InsurancePayout(), c.payout) << c.condition;
}

// Connect must agree with CanConnect and, on success, link both ConnectionIds to each other;
// asking from the trailer side gets the same answer as from the truck.
TEST_F(VehicleFleet, CouplingTakesOnlyMediumWithTrailerAndHeavyWithSemi)
{
  const struct
  {
    int motor;
    int trailer;
    bool couples;
  } cases[] = {
    {Truck, Trailer, true},         {Tractor, CurtainSemi, true},
    {Truck, CurtainSemi, false},    {Tractor, Trailer, false},
    {SmallTruck, Trailer, false}, // the 8 t trailer outweighs the 3.5 t truck
    {Van, Trailer, false},          {Trailer, Truck, true}, // asked of the trailer, answered by the truck
  };
  for (const auto& c : cases)
  {
    Vehicle motor = Buy(c.motor);
    Vehicle trailer = Buy(c.trailer);
    EXPECT_EQ(motor.CanConnect(trailer.Id()), c.couples) << c.motor << " " << c.trailer;
    EXPECT_EQ(motor.Connect(trailer.Id()), c.couples) << c.motor << " " << c.trailer;
    EXPECT_EQ(motor.ConnectionId(), c.couples ? trailer.Id() : -1);
    EXPECT_EQ(trailer.ConnectionId(), c.couples ? motor.Id() : -1);
  }
}

#ifdef TRAMIX_SEALED_DATA
// The fleet and dealer screens play "Vehicle_<model>.ogg", or "Vehicle_<truck>+<trailer>.ogg" for
// a combination, and show static noise where a clip is missing: the data build makes a clip for
// every model and for exactly the pairs that couple.
TEST_F(VehicleFleet, EveryModelAndEveryPairThatCouplesHasItsClip)
{
  // The test is built only when TRAMIX_SEALED_DATA names the data folder; clips are looked up in
  // its video subfolder.
  const std::filesystem::path folder = std::filesystem::path(TRAMIX_SEALED_DATA) / "video";
  const auto clip = [&folder](const std::string& name) { return std::filesystem::exists(folder / (name + ".ogg")); };
  const F::Ptr<F::Attr::AttributeTable> types = TramixDb::Instance()->Data(TableId::Vehicles)->Values();
  std::vector<std::pair<int, Vehicle>> fleet;
  // One of every model in the Vehicles table is bought so each can be checked for its own clip and
  // tried against every other model.
  for (int row = 0; row < types->NumRows(); ++row)
  {
    const int model = TableRow(types, row).GetInt(Attr::Id);
    fleet.emplace_back(model, Buy(model));
  }
  // At least two models are needed for any pair to exist.
  ASSERT_GE(fleet.size(), 2u);
  int pairs = 0;
  for (const auto& [model, motor] : fleet)
  {
    const std::string name = "Vehicle_" + std::to_string(model);
    EXPECT_TRUE(clip(name)) << name;
    if (!motor.IsTruck())
      continue;
    // Only truck and non-truck pairs are tried; a clip must exist exactly when CanConnect allows
    // the pair, so a stray clip for a pair that cannot couple also fails.
    for (const auto& [towedModel, towed] : fleet)
    {
      if (towed.IsTruck())
        continue;
      const std::string pair = name + "+" + std::to_string(towedModel);
      const bool couples = motor.CanConnect(towed.Id());
      EXPECT_EQ(clip(pair), couples) << pair;
      pairs += couples ? 1 : 0;
    }
  }
  // Stops a data set in which no pair couples from passing every pair check without testing one
  // clip.
  EXPECT_GT(pairs, 0);
}
#endif

// Coupling also works from the trailer side and copies the truck's next service date and service
// class onto the trailer.
TEST_F(VehicleFleet, CouplingCopiesTheServicingPlanAndATrailerUncouplesThroughItsTruck)
{
  Vehicle truck = Buy(Truck);
  Vehicle trailer = Buy(Trailer);
  {
    // The writes sit in their own block so the transaction ends before the vehicles read the rows.
    TramixDb::Transaction transaction;
    FleetRow(truck).SetDateTime(Attr::NextService, Day(3, 8));
    FleetRow(truck).SetInt(Attr::ServiceCondition, 1);
  }
  ASSERT_TRUE(trailer.Connect(truck.Id()));
  EXPECT_EQ(truck.ConnectionId(), trailer.Id());
  EXPECT_EQ(FleetRow(trailer).GetDateTime(Attr::NextService), Day(3, 8));
  EXPECT_EQ(trailer.ServiceCondition(), 1);

  // Taking the trailer to another truck leaves the first one alone.
  Vehicle other = Buy(Truck);
  // Connecting a coupled trailer to another truck frees its old truck, leaving that one uncoupled.
  ASSERT_TRUE(other.Connect(trailer.Id()));
  EXPECT_EQ(truck.ConnectionId(), -1);
  EXPECT_EQ(trailer.ConnectionId(), other.Id());

  // Connect(-1) uncouples, clearing the link on both sides even when asked of the trailer.
  ASSERT_TRUE(trailer.Connect(-1));
  EXPECT_EQ(other.ConnectionId(), -1);
  EXPECT_EQ(trailer.ConnectionId(), -1);
}

// Either a NotAvailableUntil or a ServiceUntil date set on the truck blocks coupling; resetting
// the first to MinValue lets the second be tested alone.
TEST_F(VehicleFleet, ATruckUnderServiceOrUnavailableCannotCouple)
{
  Vehicle truck = Buy(Truck);
  const Vehicle trailer = Buy(Trailer);
  {
    TramixDb::Transaction transaction;
    FleetRow(truck).SetDateTime(Attr::NotAvailableUntil, Day(1, 8));
  }
  EXPECT_FALSE(truck.CanConnect(trailer.Id()));
  {
    TramixDb::Transaction transaction;
    FleetRow(truck).SetDateTime(Attr::NotAvailableUntil, F::DateTime::MinValue);
    FleetRow(truck).SetDateTime(Attr::ServiceUntil, Day(0, 18));
  }
  EXPECT_FALSE(truck.CanConnect(trailer.Id()));
  // A refused Connect must leave the trailer's link at -1.
  EXPECT_FALSE(truck.Connect(trailer.Id()));
  EXPECT_EQ(trailer.ConnectionId(), -1);
}

// Capacities are CargoAmount thousandths: a container semi takes two 20-foot or one 40-foot
// container, a container truck only one 20-foot, a truck 10 t of general cargo, and any refused
// cargo gets capacity 0.
TEST_F(VehicleFleet, A40FootVehicleTakes20FootCargoAtDoubleCapacity)
{
  using Game::CargoType;
  using Game::CargoUnit;
  const struct
  {
    int type;
    Game::Cargo cargo;
    bool loads;
    uint32_t capacity;
  } cases[] = {
    {ContainerSemi, CargoOf(CargoType::Container, CargoUnit::Container20), true, 2000},
    {ContainerSemi, CargoOf(CargoType::Container, CargoUnit::Container40), true, 1000},
    {ContainerTruck, CargoOf(CargoType::Container, CargoUnit::Container40), false, 0},
    {ContainerTruck, CargoOf(CargoType::Container, CargoUnit::Container20), true, 1000},
    {Truck, CargoOf(CargoType::General, CargoUnit::Tonnes), true, 10000},
    {Truck, CargoOf(CargoType::General, CargoUnit::Tonnes, true), false, 0}, // no cooling
    {Truck, CargoOf(CargoType::Liquids, CargoUnit::Litres), false, 0},
    {Tractor, CargoOf(CargoType::General, CargoUnit::Tonnes), false, 0}, // no payload of its own
  };
  for (const auto& c : cases)
  {
    const Vehicle vehicle = Buy(c.type);
    EXPECT_EQ(vehicle.CanLoad(c.cargo), c.loads) << c.type << " " << int(c.cargo.unit);
    EXPECT_EQ(vehicle.Capacity(c.cargo).total, c.capacity) << c.type << " " << int(c.cargo.unit);
  }
  // Payload's flag doubles the semi's payload from 1 to 2, in line with its 20-foot capacity of
  // 2000.
  EXPECT_FLOAT_EQ(Buy(ContainerSemi).Payload(true), 2.0f);
  EXPECT_FLOAT_EQ(Buy(ContainerSemi).Payload(false), 1.0f);
}

// Each liquid job needs a tank of its own: two jobs fail on the lone tanker although 6000 l fit,
// and once coupled each job must fit one tank, so 10500 l goes in the 11000 l tanker and 500 l in
// the 10000 l trailer, in either order.
TEST_F(VehicleFleet, TwoTankLoadsNeedTwoTanksEachFittingItsHalf)
{
  Vehicle tanker = Buy(TankTruck);  // 11000 l
  const Vehicle tank = Buy(TankTrailer); // 10000 l
  const int small1 = AddJob("Liquids", "l", 3000.0f);
  const int small2 = AddJob("Liquids", "l", 3000.0f);
  const int large = AddJob("Liquids", "l", 10500.0f);
  const int large2 = AddJob("Liquids", "l", 10500.0f);
  const int tiny = AddJob("Liquids", "l", 500.0f);

  EXPECT_TRUE(tanker.CanCarryJobs(Jobs({small1}), false));
  EXPECT_FALSE(tanker.CanCarryJobs(Jobs({small1, small2}), false)) << "uncoupled, although 6000 l fit";
  ASSERT_TRUE(tanker.Connect(tank.Id()));
  EXPECT_TRUE(tanker.CanCarryJobs(Jobs({small1, small2}), false));
  EXPECT_TRUE(tanker.CanCarryJobs(Jobs({large, tiny}), false));
  EXPECT_TRUE(tanker.CanCarryJobs(Jobs({tiny, large}), false));
  // Two 10500 l jobs fail because the trailer's 10000 l takes neither of them, although 21000 l is
  // exactly the combined volume.
  EXPECT_FALSE(tanker.CanCarryJobs(Jobs({large, large2}), false)) << "21000 l fit only in total";
  // An empty job list fits, even with the truck-alone flag set.
  EXPECT_TRUE(tanker.CanCarryJobs(Jobs({}), true));
}

// The truck carries 10 t: 9 t fit alone, 9 t plus 6 t need the trailer, and passing true judges
// the truck without its trailer.
TEST_F(VehicleFleet, CargoBeyondThePayloadOrIn40FootNeedsTheRightVehicle)
{
  Vehicle truck = Buy(Truck);
  const Vehicle trailer = Buy(Trailer);
  const int nine = AddJob("General", "t", 9.0f);
  const int six = AddJob("General", "t", 6.0f);
  EXPECT_TRUE(truck.CanCarryJobs(Jobs({nine}), false));
  EXPECT_FALSE(truck.CanCarryJobs(Jobs({nine, six}), false));
  ASSERT_TRUE(truck.Connect(trailer.Id()));
  EXPECT_TRUE(truck.CanCarryJobs(Jobs({nine, six}), false));
  EXPECT_FALSE(truck.CanCarryJobs(Jobs({nine, six}), true)) << "the truck alone";

  const Vehicle container = Buy(ContainerTruck);
  // The container truck refuses a 40-foot container even as a single job.
  EXPECT_FALSE(container.CanCarryJobs(Jobs({AddJob("Container", "40'", 1.0f)}), false));
  EXPECT_TRUE(container.CanCarryJobs(Jobs({AddJob("Container", "20'", 1.0f)}), false));
}

// Van 120 km/h, trucks and tractors 80, an uncoupled trailer 0, and a tractor pulling a low loader
// drops to 50.
TEST_F(VehicleFleet, MaxSpeedDependsOnTypeAndHeavyCargo)
{
  const struct
  {
    int type;
    int trailer;
    float speed;
  } cases[] = {{Van, -1, 120.0f}, {Truck, -1, 80.0f},           {Tractor, -1, 80.0f},
               {Trailer, -1, 0.0f}, {Tractor, CurtainSemi, 80.0f}, {Tractor, LowLoader, 50.0f}};
  for (const auto& c : cases)
  {
    Vehicle vehicle = Buy(c.type);
    if (c.trailer >= 0)
    {
      ASSERT_TRUE(vehicle.Connect(Buy(c.trailer).Id()));
    }
    EXPECT_FLOAT_EQ(vehicle.MaxSpeed(), c.speed) << c.type << " " << c.trailer;
  }
}

// Costs are km times the fixed rate plus the fuel price times a consumption between min and max
// set by the load, times 0.9 when efficient; at load 0.5 consumption is 26, and zero km cost
// nothing whatever the other values.
TEST_F(VehicleFleet, DrivingCostsAddFixedRateAndFuelAtTheLoad)
{
  const struct
  {
    float km, fixed, fuel, min, max, load;
    bool efficient;
    float costs;
  } cases[] = {
    {100.0f, 0.15f, 1.40f, 22.0f, 30.0f, 0.0f, false, 45.80f}, // 15 + 1.4 x 22
    {100.0f, 0.15f, 1.40f, 22.0f, 30.0f, 1.0f, false, 57.00f}, // 15 + 1.4 x 30
    {100.0f, 0.15f, 1.40f, 22.0f, 30.0f, 0.5f, true, 46.26f},  // (15 + 1.4 x 26) x 0.9
    {0.0f, 0.15f, 1.40f, 22.0f, 30.0f, 0.5f, false, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Vehicle::DrivingCosts(c.km, c.fixed, c.fuel, c.min, c.max, c.load, c.efficient), c.costs);
}

// Deleting a coupled trailer takes its truck with it: both rows go and the Total and Cargo counts
// return to their starting values.
TEST_F(VehicleFleet, DeletingACoupledTrailerDeletesBothAndTakesBothOutOfTheStatistics)
{
  const int total = CountedVehicles(Game::StatisticVehicle::Total);
  const int trailers = CountedVehicles(Game::StatisticVehicle::Cargo);
  Vehicle truck = Buy(Truck);
  Vehicle trailer = Buy(Trailer);
  // Each purchase adds one vehicle to the Total count.
  EXPECT_EQ(CountedVehicles(Game::StatisticVehicle::Total), total + 2);
  ASSERT_TRUE(truck.Connect(trailer.Id()));
  const int truckId = truck.Id();
  const int trailerId = trailer.Id();

  trailer.Delete(true);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truckId));
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, trailerId));
  EXPECT_EQ(CountedVehicles(Game::StatisticVehicle::Total), total);
  EXPECT_EQ(CountedVehicles(Game::StatisticVehicle::Cargo), trailers);
}

// Selling either half of a combination sells both in one transfer worth SaleValueCombined; the
// trailer's 24000 × 0.81 = 19440 rounds up to 19500.
TEST_F(VehicleFleet, SellingACoupledTrailerSellsTheCombinationAtOnce)
{
  Vehicle truck = Buy(Truck);
  Vehicle trailer = Buy(Trailer);
  ASSERT_TRUE(truck.Connect(trailer.Id()));
  const float value = truck.SaleValueCombined();
  EXPECT_FLOAT_EQ(value, 77000.0f + 19500.0f); // 76950 and 19440, each rounded up
  const int truckId = truck.Id();
  trailer.Sell();
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truckId));
  const auto sales = TransfersOf("AccVehicleSale");
  // Exactly one "AccVehicleSale" transfer must be booked, carrying the combined value, not one per
  // vehicle.
  ASSERT_EQ(sales.size(), 1u);
  EXPECT_FLOAT_EQ(sales[0].amount, value);
}

TEST_F(VehicleFleet, AVehicleIsNewUntilItHasDrivenItsFirstMetre)
{
  // A damaged class does not make a vehicle of no kilometres used: the mileage alone tells.
  const struct
  {
    int condition;
    float mileage;
    bool isNew;
  } cases[] = {{0, 0.0f, true}, {2, 0.0f, true}, {0, 0.001f, false}, {0, 1000.0f, false}};
  for (const auto& c : cases)
    EXPECT_EQ(Buy(Truck, c.condition, c.mileage).IsNew(), c.isNew) << c.condition << " " << c.mileage;
}

// IsInFleet depends on the row: -1 and an id with no row are not in the fleet, and a sold vehicle
// leaves it.
TEST_F(VehicleFleet, AVehicleIsInTheFleetUntilItsRowIsGone)
{
  Vehicle truck = Buy(Truck);
  const int truckId = truck.Id();
  EXPECT_TRUE(Vehicle::IsInFleet(truckId));
  EXPECT_FALSE(Vehicle::IsInFleet(-1));
  EXPECT_FALSE(Vehicle::IsInFleet(truckId + 1000));
  truck.Sell();
  EXPECT_FALSE(Vehicle::IsInFleet(truckId));
}

// With the tour row's TourState set to 1, Sell only marks the vehicle Sold, keeps its row in the
// fleet and books no sale transfer yet.
TEST_F(VehicleFleet, AVehicleSoldWhileItsTourRunsStaysUntilTheTourIsOver)
{
  Vehicle truck = Buy(Truck);
  const int tourId = PlanTour(truck, F::DateTimeRange(Day(0, 8), Day(0, 16)), -1);
  {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, tourId).SetInt(Attr::TourState, 1);
  }
  truck.Sell();
  ASSERT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck.Id()));
  EXPECT_TRUE(Vehicle::IsInFleet(truck.Id()));
  EXPECT_EQ(truck.State(), Vehicle::StateSold);
  EXPECT_TRUE(TransfersOf("AccVehicleSale").empty());
}
} // namespace

namespace
{
// A row of unknown type 999 must read as Invalid with an empty name, cargo type -1, zero sale
// value and payout, and no loading or coupling, and Delete still removes it.
TEST_F(VehicleFleet, ARowOfNoKnownTypeReadsAsAnEmptyVehicleInsteadOfFailing)
{
  const int id = AddRow(TableId::VehiclesFleet, [](const TableRow& row) {
    row.SetInt(Attr::TypeId, 999);
    row.SetInt(Attr::ConnectionId, -1);
    row.SetInt(Attr::VehicleState, 1);
  });
  // Constructing from the id must succeed although no type data matches the row.
  Vehicle vehicle(id);
  EXPECT_EQ(vehicle.Type(), Game::VehicleType::Invalid);
  EXPECT_FALSE(vehicle.IsTruck());
  EXPECT_EQ(vehicle.CargoType(), -1);
  EXPECT_EQ(vehicle.TypeName(), F::String());
  EXPECT_FLOAT_EQ(vehicle.SaleValue(), 0.0f);
  EXPECT_FLOAT_EQ(vehicle.InsurancePayout(), 0.0f);
  EXPECT_FALSE(vehicle.CanLoad(CargoOf(Game::CargoType::General, Game::CargoUnit::Tonnes)));
  EXPECT_FALSE(vehicle.CanConnect(Buy(Trailer).Id()));
  vehicle.Delete(true);
  EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, id));
}
} // namespace
