// Game::ActiveInstance code, what happens to a running tour at its stops and on the road:
// loading and delivering, the costs of the kilometres driven, police checks and accidents with
// their workshop time, lost cargo, injured drivers, insurance payments and the push of the
// vehicle's later tours. Every chance comes from the game's one random source.
#include "game/gameplay/activeinstance.h"

#include "framework/core/debug.h"
#include "framework/math/random.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
/// Kilometres driven outside city zones between two road-event checks.
constexpr float InterruptCheckKm = 200.0f;

// Every chance below draws from the current session's one generator, so each extra or skipped draw
// in these functions shifts all later draws of the session.
F::Math::Random& Chance()
{
  return CurrentSession().Chance();
}

/// A fresh uniform number in [0, 1).
double Draw()
{
  return Chance().NextDouble();
}

/// The integer a + floor((b - a) * r): a to b - 1.
int Next(int a, int b)
{
  // Example: Next(10, 31) yields a whole number from 10 to 30, and Next(1, 3) yields 1 or 2.
  return Chance().Next(a, b);
}

/// The driver's figures that the chances of road events read.
struct DriverRecord
{
  // Stays false when Staff reports the id invalid; the other fields then keep their defaults, and
  // DriverShares::Of adds nothing for such a driver.
  bool valid = false;
  bool professional = false;
  bool hazardous = false;
  bool safety = false;
  bool damagePrevention = false;
  bool cargoSafety = false;
  int bracket = 0;

  explicit DriverRecord(int staffId)
  {
    const Staff staff(staffId);
    if (!staff.IsValid())
      return;
    this->valid = true;
    this->professional = staff.IsProfessional();
    this->hazardous = staff.HasTraining(TrainingType::Hazardous);
    this->safety = staff.HasTraining(TrainingType::Safety);
    this->damagePrevention = staff.HasTraining(TrainingType::DamagePrevention);
    this->cargoSafety = staff.HasTraining(TrainingType::CargoSafety);
    // Negative years of experience are clamped to 0 before the bracket is looked up.
    this->bracket = ExperienceBracketOfYears(std::max(staff.YearsOfExperience(), 0));
  }
};

/// What the driver at the wheel adds to the chance of an event: for each qualification he has
/// and for his experience bracket of 0, 10 and 20 years (4 years add nothing).
struct DriverShares
{
  double professional;
  double hazardousTrained;
  double safety;
  double damagePrevention;
  double cargoSafety;
  double bracket0;
  double bracket10;
  double bracket20;

  /// hazardousTrained counts only while hazardous cargo is on board.
  double Of(const DriverRecord& driver, bool hazardous) const
  {
    // A driver that could not be read changes no chance: he neither helps nor hurts.
    if (!driver.valid)
      return 0.0;
    double share = 0.0;
    share += driver.professional ? this->professional : 0.0;
    share += hazardous && driver.hazardous ? this->hazardousTrained : 0.0;
    share += driver.safety ? this->safety : 0.0;
    share += driver.damagePrevention ? this->damagePrevention : 0.0;
    share += driver.cargoSafety ? this->cargoSafety : 0.0;
    // Exactly one bracket share is added; a bracket other than 0, 10 or 20 adds nothing.
    share += driver.bracket == 0 ? this->bracket0 : driver.bracket == 10 ? this->bracket10
                                                  : driver.bracket == 20 ? this->bracket20 : 0.0;
    return share;
  }
};

// The fields are in declaration order. Example: a professional driver with 20 years of experience
// changes the police chance by -0.2 - 0.25 = -0.45. A driver in bracket 0 with no qualification
// adds +0.2.
const DriverShares PoliceShares = {-0.2, -0.1, 0.0, -0.2, -0.05, 0.2, -0.1, -0.25};
// Example: a driver with safety and damage-prevention training in bracket 10 changes the accident
// chance by -0.2 - 0.15 - 0.1 = -0.45.
const DriverShares AccidentShares = {-0.2, -0.1, -0.2, -0.15, -0.05, 0.15, -0.1, -0.2};

/// The bound drivers of a binding, in order.
F::Array<int> DriverIds(const TimedIdList<Id2>::Binding& binding)
{
  F::Array<int> ids;
  // Empty slots (-1) are skipped, so an index into the result need not equal the binding slot.
  // Accident pairs outcome.fates with this compact order.
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    if (binding.Id(i) > -1)
      ids.Append(binding.Id(i));
  }
  return ids;
}
} // namespace

void ActiveInstance::OnArrival(const MapStop& stop)
{
  F_ASSERT_MSG((stop.id == -1) || this->HasJobAssigned(stop.id), "a tour stops only for jobs of its own");
  // Costs are settled at every stop, whatever its type, before the pickup-only loyalty step below.
  this->PayDrivingCosts();
  if (stop.type != StopType::Pickup)
    return;
  const int flags = this->Row().GetInt(Attr::DriverAssignmentMax);
  if (flags == 0)
    return;
  // Each of the two low bits of DriverAssignmentMax costs one loyalty point per bound driver.
  // Example: flags 3 gives loss 2, flags 2 gives loss 1, and higher bits are ignored.
  const int loss = ((flags & 1) != 0 ? 1 : 0) + ((flags & 2) != 0 ? 1 : 0);
  for (int staffId : DriverIds(this->Drivers(false)))
  {
    Staff staff(staffId);
    for (int i = 0; i < loss; ++i)
      staff.ChangeLoyalty(-1);
  }
}

void ActiveInstance::OnDeparture(const MapStop& stop, TourState::Code prevState)
{
  F_ASSERT_MSG((stop.id == -1) || this->HasJobAssigned(stop.id), "a tour stops only for jobs of its own");
  if (stop.type == StopType::Pickup)
  {
    // Only a pickup left after loading marks its job loaded. A pickup left from any other state
    // must follow a late arrival, and its job is cancelled as late.
    if (prevState == TourState::Load)
    {
      TramixDb::Transaction transaction;
      Job(stop.id).SetState(JobState::Loaded);
      const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
      // Cargo counts as secured when any bound driver has cargo-safety training or is
      // professional. Otherwise a police check fines the unsecured cargo.
      this->Row().SetBool(Attr::CargoSecured, Staff::AnyHasTraining(drivers, TrainingType::CargoSafety) ||
                                                Staff::AnyIsProfessional(drivers));
    }
    else
    {
      F_ASSERT_MSG(prevState == TourState::AtStationLate, "a tour leaves a station after its late arrival was settled");
      this->FinishJob(JobState::CanceledLate, stop.id);
    }
  }
  else if (stop.type == StopType::Delivery)
  {
    this->FinishJob(JobState::Delivered, stop.id);
  }
}

void ActiveInstance::FinishJob(JobState::Code state, int jobId)
{
  TramixDb::Transaction transaction;
  Job job(jobId);
  job.SetState(state);
  // The job is unlinked from this instance on both sides before it is destroyed.
  Instance::RemoveIdFromList(this->Row(), jobId, Attr::JobIdList);
  job.Row().SetInt(Attr::InstanceId, -1);
  int doneId = -1;
  // The stop is left at the stepper's moment, which the estimates show, not at the later clock
  // time of the update.
  job.Destroy(&doneId, false, this->d->stepper.Now());
  // Destroy may produce no done record; only a real id is kept in the handled list.
  if (doneId > -1)
    Instance::AddIdToList(this->Row(), doneId, Attr::HandledJobIdList);
}

void ActiveInstance::PayDrivingCosts()
{
  const TableRow& row = this->Row();
  // Only the kilometres since the last payment are charged. KmDrivenPayed is stored floored, so
  // the fraction carries over. Example: with kmDriven 123.7 and 100 already paid, 23.7 km are
  // charged and 123 is stored. The next payment includes the remaining 0.7 km.
  const float dist = this->d->kmDriven - row.GetFloat(Attr::KmDrivenPayed);
  F_ASSERT_MSG(dist >= 0.0f, "the distance driven does not shrink");
  if (dist <= 0.0f)
    return;
  float fixed[Const::MaxNumDrivers] = {};
  float consumptionMin[Const::MaxNumDrivers] = {};
  float consumptionMax[Const::MaxNumDrivers] = {};
  float loadFactors[Const::MaxNumDrivers] = {};
  // CostRates fills the per-vehicle rate arrays and returns how many vehicles they cover. Only
  // that many entries are summed below.
  const int numVehicles = this->CostRates(fixed, consumptionMin, consumptionMax);
  this->LoadFactors(loadFactors, this->LoadedJobIds());
  const bool efficient = Staff::AnyHasTraining(this->Drivers(false), TrainingType::Efficient);
  // One fuel price is used for all vehicles of this payment.
  const float price = CurrentSession().RandomFuelPrice();
  float cost = 0.0f;
  for (int i = 0; i < numVehicles; ++i)
    cost += Vehicle::DrivingCosts(dist, fixed[i], price, consumptionMin[i], consumptionMax[i], loadFactors[i], efficient);
  TramixDb::Transaction transaction;
  // The running total is rounded to cents. Example: 10.004 plus 2.5 gives floor(1250.9) / 100 =
  // 12.50.
  row.SetFloat(Attr::PayedCosts, std::floor((row.GetFloat(Attr::PayedCosts) + cost) * 100.0f + 0.5f) / 100.0f);
  row.SetFloat(Attr::KmDrivenPayed, std::floor(this->d->kmDriven));
}

TourState::Code ActiveInstance::CheckRoadEvents()
{
  const TourState::Code state = this->d->stepper.State();
  // Only a tour in the Active state whose stepper's NextStop returns false is checked. Any other
  // state is passed back unchanged.
  if (state != TourState::Active || this->d->stepper.NextStop(nullptr, nullptr))
    return state;
  F::TimeSpan delay;
  TourState::Code result = state;
  const int debugMode = this->Row().GetInt(Attr::Debug);
  // Debug values 3 to 7 replace the dice. 3 suppresses every event and is not cleared. 4 forces a
  // police check, and 5 to 7 force accident kinds 1 to 3. The value is reset to 0 so a forced
  // event fires once.
  if (debugMode >= 3 && debugMode <= 7)
  {
    if (debugMode == 3)
      return TourState::Active;
    result = debugMode == 4 ? this->PoliceCheck(&delay) : this->Accident(debugMode - 4, &delay);
    TramixDb::Transaction transaction;
    this->Row().SetInt(Attr::Debug, 0);
  }
  else
  {
    // Road events are checked at most once per 200 km. Example: with the last check at 400 km,
    // nothing happens at 590 km, and the dice roll at 600 km.
    if (this->d->kmDriven - this->d->lastInterruptCheck < InterruptCheckKm)
      return TourState::Active;
    // The police roll comes first, and an accident is only rolled when no police check happens, so
    // one check yields at most one event.
    if (this->RollPoliceCheck())
    {
      result = this->PoliceCheck(&delay);
    }
    else
    {
      const int kind = this->RollAccident();
      if (kind == 0)
      {
        // A check without an event still restarts the 200 km count.
        this->d->lastInterruptCheck = this->d->kmDriven;
        return state;
      }
      result = this->Accident(kind, &delay);
    }
  }
  // Later tours are pushed only when the event holds the vehicle for a positive time.
  if (delay > F::TimeSpan())
    this->Push(delay);
  this->d->lastInterruptCheck = this->d->kmDriven;
  return result;
}

int ActiveInstance::RollDriverId() const
{
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  // CurrentDriver is clamped into the binding's slots. An empty slot's id reaches DriverRecord,
  // which counts only a driver Staff reports valid.
  const int index = std::clamp(this->Row().GetInt(Attr::CurrentDriver), 0, Const::MaxNumDrivers - 1);
  return drivers.Id(index);
}

double ActiveInstance::PoliceCheckChance() const
{
  const int condition = Vehicle(this->VehicleId()).CombinedCondition();
  const bool hazardous = this->CarriesHazardousCargo();
  // Base chance by the combination's condition: 0.2 for 2, 0.3 for 3, and 0.1 for any other value.
  double p = condition == 2 ? 0.2 : condition == 3 ? 0.3 : 0.1;
  if ((this->DriverAssignment() & 1) != 0)
    p += 0.2;
  if (hazardous)
    p += 0.1;
  p += PoliceShares.Of(DriverRecord(this->RollDriverId()), hazardous);
  // Clamped to [0.1, 0.9], then scaled. Example: condition 3, the speeding bit set and a bracket-0
  // driver give 0.3 + 0.2 + 0.2 = 0.7. At 1250 km, with no earlier checks or interrupts, the
  // result is 0.7 * 0.5 = 0.35.
  return this->ScaledChance(std::clamp(p, 0.1, 0.9), 500.0, 0.3, 0.5, this->PoliceCheckCount(), 0.02);
}

bool ActiveInstance::RollPoliceCheck()
{
  return Draw() < this->PoliceCheckChance();
}

double ActiveInstance::AccidentChance() const
{
  const int condition = Vehicle(this->VehicleId()).CombinedCondition();
  const bool hazardous = this->CarriesHazardousCargo();
  // Base chance by condition: 0.2 for 2, 0.4 for 3, and none otherwise. A good vehicle with a
  // careful driver therefore lands on the 0.05 clamp.
  double p = condition == 2 ? 0.2 : condition == 3 ? 0.4 : 0.0;
  if (hazardous)
    p += 0.05;
  if (this->ExceedsDrivingTime())
    p += 0.25;
  if ((this->DriverAssignment() & 1) != 0)
    p += 0.2;
  p += AccidentShares.Of(DriverRecord(this->RollDriverId()), hazardous);
  // Example: condition 1 with a professional, safety-trained driver of 20 years gives 0 - 0.2 -
  // 0.2 - 0.2 = -0.6. This is clamped to 0.05 and then scaled with a 600 km period.
  return this->ScaledChance(std::clamp(p, 0.05, 0.7), 600.0, 0.2, 0.1, this->AccidentCount(), 0.01);
}

double ActiveInstance::ScaledChance(double p, double kmPeriod, double kmFloor, double perSameEvent, int sameEvents,
                                    double minimum) const
{
  // The distance is read from the row's KmDriven, not from the stepper's running kmDriven.
  const double km = this->Row().GetFloat(Attr::KmDriven);
  // The km factor climbs from kmFloor to just under 1 across each kmPeriod. Example: period 600 at
  // 1230 km gives 30/600 = 0.05, raised to the floor 0.2, while 1500 km gives 0.5. Each earlier
  // event of the same kind multiplies by perSameEvent and each interrupt by 0.8.
  p *= std::max(std::fmod(km, kmPeriod) / kmPeriod, kmFloor) * std::pow(perSameEvent, sameEvents) *
       std::pow(0.8, this->InterruptCount());
  // The chance never drops below minimum, however many events came before.
  return std::max(p, minimum);
}

int ActiveInstance::RollAccident()
{
  // The first draw decides whether anything happens. The later draws pick the kind, using up to
  // four draws in all.
  if (Draw() >= this->AccidentChance())
    return 0;
  // A hit is minor four times in ten.
  if (Draw() < 0.4)
    return 1;
  const int n = CurrentSession().GetCompany().CountVehiclesOfKind(7);
  // Major chance grows with the count of vehicles of kind 7 above 4. Example: n = 6 gives 2 * 0.25
  // * 0.2 = 0.1.
  if (Draw() < std::clamp(std::max(n - 4, 0) * 0.25, 0.0, 1.0) * 0.2)
    return 2;
  // Disastrous chance grows with that count above 10. Example: n = 15 gives 0.5 * 0.03 = 0.015.
  // When neither draw hits, no event happens despite the first hit.
  if (Draw() < std::clamp(std::max(n - 10, 0) / 10.0, 0.0, 1.0) * 0.03)
    return 3;
  return 0;
}

TourState::Code ActiveInstance::PoliceCheck(F::TimeSpan* delay)
{
  TourStepper& stepper = this->d->stepper;
  const F::DateTime now = stepper.Now();
  F::Printf("%s : tour %d - police check\n", now.ToString(EventTimeFormat).AsCharPtr(), this->Id());
  this->Store();
  this->AddInterrupts(0, 1);
  // The scene stop starts at 10 to 30 minutes; each offence below lengthens it.
  F::TimeSpan stop(0, 0, Next(10, 31), 0);

  Vehicle vehicle(this->VehicleId());
  const int condition = vehicle.CombinedCondition();
  int repairDays = 0;
  // Condition 2 costs one workshop day and condition 3 costs two to four days. A better
  // combination is not held.
  if (condition == 2)
    repairDays = 1;
  else if (condition == 3)
    repairDays = Next(2, 5);
  float serviceCost = 0.0f;
  if (repairDays > 0)
  {
    // The service cost sums ServiceCost(1) for every vehicle of the combination in worse than
    // condition 1, while only the main vehicle is marked to return in condition 1.
    for (int vehicleId : this->VehicleIds())
    {
      const Vehicle v(vehicleId);
      if (v.Condition() > 1)
        serviceCost += v.ServiceCost(1);
    }
    vehicle.Row().SetInt(Attr::ConditionAfterService, 1);
  }
  const F::TimeSpan repair(repairDays, 0, 0, 0);

  // The fined driver is the stepper's current driver, not the row's CurrentDriver used for the
  // chance.
  const int driverIndex = stepper.CurrentDriver();
  const int driverId = this->Drivers(false).Id(std::clamp(driverIndex, 0, Const::MaxNumDrivers - 1));
  const bool speeding = (this->DriverAssignment() & 1) != 0;
  const bool drivingTime = this->ExceedsDrivingTime();
  int fine = 0;
  if (speeding)
    fine += 250;
  if (drivingTime)
  {
    fine += 250;
    stop = stop + F::TimeSpan(0, 8, 0, 0);
  }
  bool hazardousOffence = false;
  if (this->CarriesHazardousCargo())
  {
    // The draw happens only when no bound driver has hazardous training, so trained crews use one
    // draw fewer.
    if (!Staff::AnyHasTraining(this->Drivers(false), TrainingType::Hazardous) && Draw() < 0.5)
    {
      fine += 250;
      stop = stop + F::TimeSpan(0, 2, 0, 0);
      hazardousOffence = true;
    }
  }
  bool cargoOffence = false;
  if (!this->IsCargoSecured())
  {
    fine += 100;
    stop = stop + F::TimeSpan(0, 2, 0, 0);
    // The cargo is secured on the spot, so the same offence is not fined again later on this tour.
    this->Row().SetBool(Attr::CargoSecured, true);
    cargoOffence = true;
  }
  // Example: condition 1 with only the speeding bit gives fine 250, no repair and busted true.
  const bool busted = repairDays > 0 || fine > 0;

  DataUtil::Params params;
  if (busted)
  {
    // A vehicle sent to the workshop leaves its loaded cargo at the roadside for another tour.
    if (repairDays > 0)
      this->MarkJobsTransferable();
    if (fine > 0 && driverId > -1)
      Staff(driverId).ChangeLoyalty(-1);
    DataUtil::SetIntParam(params, "driver_id", driverId);
    DataUtil::SetIntParam(params, "vehicle_condition", condition);
    DataUtil::SetFloatParam(params, "service_cost", serviceCost);
    DataUtil::SetIntParam(params, "service_duration", static_cast<int>(repair.Hours()));
    DataUtil::SetBoolParam(params, "speeding", speeding);
    DataUtil::SetBoolParam(params, "driving_time", drivingTime);
    DataUtil::SetBoolParam(params, "hazardous", hazardousOffence);
    DataUtil::SetBoolParam(params, "cargo_safety", cargoOffence);
    DataUtil::SetIntParam(params, "fine", fine);
  }

  // The stepper and the instance wait out the scene stop. A repair then follows as a Servicing
  // state of repairDays days.
  stepper.SetState(TourState::Police, stop);
  this->SetTourState(TourState::Police);
  this->SetWaitUntil(now + stop);
  if (repairDays > 0)
    this->SetNextState(TourState::Servicing, repair);

  DataUtil::SetIntParam(params, "instance_id", this->Id());
  params.Set("datetime", now.ToDefaultString());
  params.Set("position", this->d->tour->RoadName());
  params.Set("registration", vehicle.Registration());
  DataUtil::SetBoolParam(params, "busted", busted);
  CurrentSession().GetMessageManager()->AddMessage(MessageKind::PoliceCheck, params, busted, false, now,
                                                   F::DateTime::MinValue);
  *delay = repair + stop;
  // The delay the caller pushes later tours by covers both the scene stop and the workshop days.
  return TourState::Police;
}

/// What an accident does to the vehicle, its crew and its cargo, drawn in that order.
struct ActiveInstance::AccidentOutcome
{
  /// Held at the scene, then in the workshop.
  F::TimeSpan stop;
  // Zero for a total loss and for a major accident that ends in one; DamageVehicles sets it
  // otherwise.
  F::TimeSpan repair;
  float serviceCost = 0.0f;
  bool totalLoss = false;
  // Indexed like the compact DriverIds result; entries not drawn keep Ok.
  DriverFate fates[Const::MaxNumDrivers] = {DriverFate::Ok, DriverFate::Ok};
  /// The loaded jobs whose cargo is destroyed.
  F::Array<int> lostJobs;
};

TourState::Code ActiveInstance::Accident(int kind, F::TimeSpan* delay)
{
  static const char* const KindNames[] = {"minor", "major", "disastrous"};
  F_ASSERT_MSG(kind >= 1 && kind <= 3, "an accident is minor (1), major (2) or disastrous (3)");
  // The clamp keeps the table lookups below in range even when the assertion is compiled out.
  kind = std::clamp(kind, 1, 3);
  static const TourState::Code States[] = {TourState::AccidentMinor, TourState::AccidentMajor,
                                           TourState::AccidentDisastrous};
  const TourState::Code state = States[kind - 1];
  const F::DateTime now = this->d->stepper.Now();
  F::Printf("%s : tour %d - accident %s\n", now.ToString(EventTimeFormat).AsCharPtr(), this->Id(),
            KindNames[kind - 1]);
  // Every write of the accident shares one transaction, committed explicitly before the delay is
  // returned.
  TramixDb::Transaction transaction;
  this->Store();
  this->AddInterrupts(1, 0);

  Vehicle vehicle(this->VehicleId());
  const F::Array<int> vehicleIds = this->VehicleIds();
  const F::Array<int> drivers = DriverIds(this->Drivers(false));
  DataUtil::Params params;
  AccidentOutcome outcome;
  // The order matters: LoseCargo reads totalLoss, which DamageVehicles sets. The draws also follow
  // the order vehicle, crew, cargo.
  this->DamageVehicles(kind, vehicleIds, outcome);
  InjureCrew(kind, drivers.Size(), outcome);
  this->LoseCargo(kind, outcome, params);

  this->DestroyLostCargo(kind, outcome.lostJobs);
  this->Row().SetInt(Attr::TourState, TourState::Aborted);
  if (outcome.totalLoss)
  {
    DataUtil::SetBoolParam(params, "total_loss", true);
    this->WriteOffVehicles(vehicle, vehicleIds);
  }
  const bool someoneOk = this->SettleCrew(kind, drivers, outcome, now, params);
  // The tour ends at the scene when the vehicle is lost or no driver is left unhurt; that includes
  // a tour with no drivers bound.
  if (outcome.totalLoss || !someoneOk)
    this->EndTourAtAccident(state, now, outcome, vehicle);
  else
    this->GoOnAfterAccident(state, now, outcome);

  params.Set("datetime", now.ToDefaultString());
  params.Set("position", this->d->tour->RoadName());
  DataUtil::SetIntParam(params, "instance_id", this->Id());
  DataUtil::SetIntParam(params, "vehicle_id", vehicle.Id());
  params.Set("registration", vehicle.Registration());
  DataUtil::SetFloatParam(params, "service_cost", outcome.serviceCost);
  DataUtil::SetIntParam(params, "service_duration", static_cast<int>(outcome.repair.Hours()));
  static const MessageKind::Code Messages[] = {MessageKind::AccidentMinor, MessageKind::AccidentMajor,
                                               MessageKind::AccidentDisastrous};
  CurrentSession().GetMessageManager()->AddMessage(Messages[kind - 1], params, true, false, now,
                                                   F::DateTime::MinValue);
  TramixDb::Instance()->CommitChanges();
  *delay = outcome.stop + outcome.repair;
  return state;
}

void ActiveInstance::DamageVehicles(int kind, const F::Array<int>& vehicleIds, AccidentOutcome& outcome)
{
  const Vehicle vehicle(this->VehicleId());
  if (kind == 1)
  {
    // A dent: an hour at the scene and a few hours in the workshop.
    outcome.stop = F::TimeSpan(0, 1, 0, 0);
    // Example: Next(1, 5) = 3 gives a three-hour repair costing 300, paid at once as servicing.
    const int hours = Next(1, 5);
    outcome.repair = F::TimeSpan(0, hours, 0, 0);
    outcome.serviceCost = 100.0f * static_cast<float>(hours);
    // A repair of hours opens no workshop order that would book it later: the cost the message
    // names is paid as servicing at the accident, and the insurance refunds part or all of it a
    // week later, so a minor accident never earns the company money.
    DataUtil::Params repair;
    repair.Set("registration", vehicle.Registration());
    CurrentSession().QueueCashTransfer(-outcome.serviceCost, AccService, repair, this->d->stepper.Now());
    this->BookRepairInsurance(vehicle.Id(), outcome.serviceCost);
  }
  else if (kind == 2)
  {
    // A worn combination is written off; any other loses a condition class and spends a day
    // in the workshop.
    outcome.stop = F::TimeSpan(0, 2, 0, 0);
    // Example: a combination in condition 3 or worse is written off after a three-hour stop, and
    // no workshop time or cost is set.
    if (vehicle.CombinedCondition() >= 3)
    {
      outcome.stop = F::TimeSpan(0, 3, 0, 0);
      outcome.totalLoss = true;
      return;
    }
    for (int vehicleId : vehicleIds)
    {
      const Vehicle v(vehicleId);
      const int c = v.Condition();
      // Each vehicle drops one condition class and is charged the service cost of the class it had
      // before the crash.
      v.Row().SetInt(Attr::Condition, c + 1);
      v.Row().SetInt(Attr::ConditionAfterService, -1);
      const float cost = v.ServiceCost(c);
      outcome.serviceCost += cost;
      // Each refund is booked with the main vehicle's id, so that vehicle's insurance flag decides
      // the share.
      this->BookRepairInsurance(vehicle.Id(), cost);
    }
    outcome.repair = F::TimeSpan(1, 0, 0, 0);
  }
  else
  {
    outcome.stop = F::TimeSpan(0, 3, 0, 0);
    outcome.totalLoss = true;
  }
}

void ActiveInstance::InjureCrew(int kind, int numDrivers, AccidentOutcome& outcome)
{
  // A larger company has more drivers to lose: the chances grow with the staff.
  const int numStaff = CurrentSession().GetCompany().NumStaff();
  // A minor accident draws nothing here and leaves every fate Ok.
  if (kind == 2)
  {
    // Example: 6 staff give (6 - 4) * 0.25 * 0.5 = 0.25 injury chance per driver. Companies with 4
    // staff or fewer never lose a driver to injury.
    const double q = std::clamp(std::max(numStaff - 4, 0) * 0.25, 0.0, 1.0) * 0.5;
    for (int i = 0; i < numDrivers; ++i)
      outcome.fates[i] = Draw() < q ? DriverFate::Injured : DriverFate::Ok;
  }
  else if (kind == 3)
  {
    // At most one driver dies; everyone else is injured.
    const double q = std::clamp(std::max(numStaff - 10, 0) / 10.0, 0.0, 1.0) * 0.4;
    bool someoneDied = false;
    for (int i = 0; i < numDrivers; ++i)
    {
      if (!someoneDied && Draw() < q)
      {
        outcome.fates[i] = DriverFate::Dead;
        someoneDied = true;
      }
      else
      {
        outcome.fates[i] = DriverFate::Injured;
      }
    }
  }
}

void ActiveInstance::LoseCargo(int kind, AccidentOutcome& outcome, DataUtil::Params& params) const
{
  const IdList<Const::MaxNumJobs> loaded = this->LoadedJobIds();
  if (kind == 2)
  {
    for (int i = 0; i < loaded.Size(); ++i)
    {
      // With a total loss every loaded job is lost, and the draw is skipped.
      if (outcome.totalLoss || Draw() < 0.5)
        outcome.lostJobs.Append(loaded[i]);
    }
    const int numJobs = this->JobIds().Size();
    // cargo_loss is 0 when nothing is lost, 2 when the lost jobs equal all jobs of the tour,
    // loaded or not, and 1 otherwise.
    DataUtil::SetIntParam(params, "cargo_loss",
                          outcome.lostJobs.IsEmpty() ? 0 : (outcome.lostJobs.Size() == numJobs ? 2 : 1));
  }
  else if (kind == 3)
  {
    // A disastrous accident destroys all loaded cargo without a draw; a minor one loses none.
    for (int i = 0; i < loaded.Size(); ++i)
      outcome.lostJobs.Append(loaded[i]);
  }
}

void ActiveInstance::DestroyLostCargo(int kind, const F::Array<int>& lostJobs)
{
  for (int jobId : this->JobIdArray())
  {
    if (lostJobs.Contains(jobId))
    {
      Job job(jobId);
      job.SetState(JobState::CargoDestroyed);
      this->RemoveJob(jobId);
      int doneId = -1;
      // The job is destroyed through a fresh handle after RemoveJob; a done record, when produced,
      // goes to the handled list.
      Job(jobId).Destroy(&doneId, false);
      if (doneId > -1)
        Instance::AddIdToList(this->Row(), doneId, Attr::HandledJobIdList);
    }
    else if (kind == 2)
    {
      // The cargo that survived a major accident waits at the roadside for another tour.
      this->MarkJobTransferable(jobId);
    }
  }
}

void ActiveInstance::WriteOffVehicles(Vehicle& vehicle, const F::Array<int>& vehicleIds)
{
  F::Printf("vehicle=%d total loss\n", vehicle.Id());
  // Jobs are detached and drivers released before every vehicle of the combination is booked for
  // insurance and marked irreparable.
  if (this->JobIds().Size() > 0)
    this->RemoveAllJobs();
  vehicle.ReleaseDrivers(F::DateTime::MinValue, nullptr);
  for (int vehicleId : vehicleIds)
  {
    this->BookTotalLossInsurance(vehicleId);
    Vehicle(vehicleId).Row().SetInt(Attr::Condition, Condition::Irreparable);
  }
}

bool ActiveInstance::SettleCrew(int kind, const F::Array<int>& drivers, const AccidentOutcome& outcome,
                                F::DateTime now, DataUtil::Params& params)
{
  static const char* const FateNames[] = {"ok", "injured", "dead"};
  bool someoneOk = false;
  for (int i = 0; i < drivers.Size(); ++i)
  {
    const int staffId = drivers[i];
    const DriverFate fate = outcome.fates[i];
    Staff staff(staffId);
    F::Printf("staff=%d %s\n", staffId, FateNames[static_cast<int>(fate)]);
    // Keys are numbered from 1 in crew order, such as driver1_name and driver2_dead.
    const F::String key = F::String::FromFormat("driver%d_", i + 1);
    DataUtil::SetIntParam(params, key + "id", staffId);
    params.Set(key + "name", staff.FullName(false));
    if (fate == DriverFate::Dead)
    {
      DataUtil::SetBoolParam(params, key + "dead", true);
      // A dead driver is removed from every tour over all time, then deleted.
      this->RemoveDriverFromTours(staffId, F::DateTimeRange(F::DateTime::MinValue, F::DateTime::MaxValue));
      staff.Delete(false);
    }
    else if (fate == DriverFate::Injured)
    {
      // Sick for one to four weeks, at most until the contract ends.
      DataUtil::SetBoolParam(params, key + "injured", true);
      const int days = Next(7, 29);
      // Example: an injury drawing 10 days at noon is sick until the day boundary after ten days
      // later. A contract that ends sooner caps the date.
      const F::DateTime sickUntil = std::min((now + F::TimeSpan(days, 0, 0, 0)).RoundUpToDay(),
                                             staff.Row().GetDateTime(Attr::HiredUntil));
      staff.Row().SetDateTime(Attr::SickFrom, now);
      staff.Row().SetDateTime(Attr::SickUntil, sickUntil);
      // A contract already ended leaves no span, and then no tour is touched.
      if (now < sickUntil)
        this->RemoveDriverFromTours(staffId, F::DateTimeRange(now, sickUntil));
    }
    else
    {
      someoneOk = true;
    }
    // Major and disastrous accidents cost every survivor one loyalty point.
    if (fate != DriverFate::Dead && kind >= 2)
      staff.ChangeLoyalty(-1);
  }
  return someoneOk;
}

void ActiveInstance::EndTourAtAccident(TourState::Code state, F::DateTime now, const AccidentOutcome& outcome,
                                       Vehicle& vehicle)
{
  // Loaded cargo is taken over by others and ends the job; the rest goes back to be planned.
  for (int jobId : this->JobIdArray())
  {
    Job job(jobId);
    const JobState::Code jobState = job.State();
    Instance::RemoveIdFromList(this->Row(), jobId, Attr::JobIdList);
    // Cargo on board is cancelled as taken over and destroyed; cargo not yet loaded is unlinked
    // and can be planned again.
    if (JobState::IsOnBoard(jobState))
    {
      job.SetState(JobState::CanceledTakenOver);
      job.Row().SetInt(Attr::InstanceId, -1);
      int doneId = -1;
      job.Destroy(&doneId, false);
      if (doneId > -1)
        Instance::AddIdToList(this->Row(), doneId, Attr::HandledJobIdList);
    }
    else
    {
      job.RemoveFromInstance();
    }
  }
  const F::DateTime end = now + outcome.stop;
  if (!outcome.totalLoss)
  {
    // Back in service at 08:00 of the day after the repair.
    const F::DateTime available =
      (end + outcome.repair + F::TimeSpan(1, 0, 0, 0)).TruncateToDay() + F::TimeSpan(0, 8, 0, 0);
    vehicle.Row().SetDateTime(Attr::NotAvailableUntil, available);
  }
  this->EndTourHere(end);
  this->d->stepper.SetState(state, outcome.stop);
  this->SetTourState(state);
  this->SetWaitUntil(end);
  // A total loss leaves the instance aborted with no end, while a repair is waited out as
  // Servicing.
  if (outcome.totalLoss)
    this->SetNextState(TourState::Aborted, F::TimeSpan::MaxValue);
  else
    this->SetNextState(TourState::Servicing, outcome.repair);
}

void ActiveInstance::GoOnAfterAccident(TourState::Code state, F::DateTime now, const AccidentOutcome& outcome)
{
  // The crew that is left drives on: the tour takes the vehicle's drivers anew.
  this->Row().SetString(Attr::DriverBinding, this->Drivers(true).Encode());
  this->SetTourState(state);
  this->SetWaitUntil(now + outcome.stop);
  if (outcome.repair > F::TimeSpan())
    this->SetNextState(TourState::Servicing, outcome.repair);
  // The stop count is reset so the rebuilt tour counts its stops from the start.
  this->d->stopCount = 0;
  this->RebuildTour(now);
}

void ActiveInstance::Push(F::TimeSpan delay)
{
  F_ASSERT_MSG(delay > F::TimeSpan(), "duration > 0");
  // The delay only gates the push: Instance::Push receives the stepper's current moment.
  if (delay <= F::TimeSpan())
    return;
  const F::DateTime date = this->d->stepper.Now();
  this->Store();
  Instance::Push(date);
  this->RebuildTour(date);
}

void ActiveInstance::EndTourHere(F::DateTime date)
{
  TourStepper& stepper = this->d->stepper;
  const MapPosition pos = this->d->tour->CurrentPosition();
  StopList stops;
  // The stepper restarts with a single stop at the current position, carrying each driver's
  // driving time over, so the tour ends where it stands.
  stops.Add(pos, StopType::Unknown, -1);
  DrivingTime records[Const::MaxNumDrivers];
  for (int i = 0; i < stepper.NumDrivers(); ++i)
    records[i] = stepper.DriverTime(i);
  stepper.Start(1, stops, 1.0f, 0.0f, records, stepper.Now());
  F_ASSERT_MSG(!stops.IsEmpty(), "the tour has stops ahead");

  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  // Jobs and driver binding are cleared, and the end dates set to the given moment.
  row.SetString(Attr::JobIdList, F::String());
  row.SetString(Attr::Route, stops.Encode());
  row.SetString(Attr::RoutePos, pos.Encode());
  row.SetDateTime(Attr::DateUntil, date);
  row.SetString(Attr::DriverBinding, F::String());
  row.SetDateTime(Attr::DateFinished, date);
  row.SetString(Attr::EndRoutePos, stops.Back().pos.Encode());
  this->d->stopCount = stops.Size();
  this->d->tour->Reset();
  this->d->tour->StandAt(pos);
}

void ActiveInstance::BookRepairInsurance(int vehicleId, float cost)
{
  F_ASSERT_MSG(vehicleId > -1, "a repair is booked for an existing vehicle");
  if (cost <= 0.0f)
    return;
  const Vehicle vehicle(vehicleId);
  // Example: a 300 repair on an insured vehicle gives 150, rounded up to 200, and 200 is paid.
  // Uninsured, 300 is paid. An insured repair of 50 gives 25, rounded up to 100, capped at 50.
  const float x = vehicle.Row().GetInt(Attr::VehicleInsurance) != 0 ? cost * 0.5f : cost;
  const float rounded = std::ceil(x / 100.0f) * 100.0f;
  if (rounded < 100.0f)
    return;
  // The insurance rounds its share up to whole hundreds but never pays more than the repair it
  // refunds, so that no accident earns the company money.
  const float amount = std::min(rounded, cost);
  DataUtil::Params params;
  params.Set("registration", vehicle.Registration());
  Session& session = CurrentSession();
  // The refund arrives a week after the session's current time.
  session.QueueCashTransfer(amount, AccInsurancePayment, params, Now() + F::TimeSpan(7, 0, 0, 0));
}

void ActiveInstance::BookTotalLossInsurance(int vehicleId)
{
  const Vehicle vehicle(vehicleId);
  const float amount = vehicle.InsurancePayout();
  Session& session = CurrentSession();
  // The payout is due one or two weeks later.
  const F::DateTime due = Now() + F::TimeSpan(7 * Next(1, 3), 0, 0, 0);
  DataUtil::Params params;
  params.Set("registration", vehicle.Registration());
  // The letter names, and arrives on, the day the money is booked, after the move into
  // working hours.
  const F::DateTime date = session.QueueCashTransfer(amount, AccInsurancePayment, params, due);
  DataUtil::Params message;
  message.Set("subject_id", MsgInsuranceSumSubject.name);
  message.Set("content_id", MsgInsuranceSumMain.name);
  message.Set("registration", vehicle.Registration());
  message.Set("date", Loca::FormatDate(0, date));
  message.Set("amount", Loca::Instance()->FormatCurrency(amount));
  session.GetMessageManager()->AddMessage(MessageKind::Localized, message, false, false, date, F::DateTime::MinValue);
}

void ActiveInstance::MarkJobsTransferable()
{
  for (int jobId : this->JobIdArray())
    this->MarkJobTransferable(jobId);
}

void ActiveInstance::MarkJobTransferable(int jobId)
{
  Job job(jobId);
  // Cargo already handed over stays so; only loaded cargo is left at the roadside.
  if (job.State() == JobState::Loaded)
    job.MarkTransferable(MapPosition::Decode(this->Row().GetString(Attr::RoutePos)));
}

void ActiveInstance::RemoveDriverFromTours(int staffId, const F::DateTimeRange& range)
{
  // The ordinary removal refuses an employee who drives a tour under way. The accident itself
  // ends this tour or gives it its drivers anew from the vehicle, so the employee is cut out of
  // this vehicle's bindings on both sides here; the ordinary removal then takes him off his
  // other vehicles and their tours.
  const F::DateTimeRange span(std::max(range.since, Now()), range.until);
  // A span that ends before the session's current time, or is empty otherwise, changes nothing.
  if (span.IsEmpty())
    return;
  TramixDb::Transaction transaction;
  Vehicle vehicle(this->VehicleId());
  if (vehicle.IsValid())
    vehicle.CutOutDriver(staffId, span);
  Staff staff(staffId);
  // He still counts as the crew of this vehicle's tour under way (his binding after the span
  // names it), which is settled here: the removal may go ahead.
  staff.RemoveFromTours(span, true, nullptr);
}
} // namespace Game
