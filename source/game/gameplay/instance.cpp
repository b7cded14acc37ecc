// The planned tour's queries beyond its row, which the screens and the running tour ask, and the
// stepper set up from the row.
#include "game/gameplay/instance.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idtext.h"
#include "game/gameplay/job.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"

#include <algorithm>

namespace Game
{
Instance::Instance(int id) : InstanceRow(id) {}

Instance::Instance(F::Ptr<F::Db::Dataset>& dataset, int rowIndex) : InstanceRow(dataset, rowIndex) {}

Instance Instance::Create(int vehicleId)
{
  return Instance(InstanceRow::Create(vehicleId).Id());
}

bool Instance::IsAborted() const
{
  const TourState::Code state = this->State();
  // Servicing and a major accident count as aborted only if the vehicle is wrecked or the tour has
  // no stored drivers left.
  if (state == TourState::Aborted || state == TourState::AccidentDisastrous)
    return true;
  if (state == TourState::Servicing || state == TourState::AccidentMajor)
  {
    const Vehicle vehicle(this->VehicleId());
    return (vehicle.IsValid() && vehicle.IsWrecked()) || !this->Drivers(false).HasIds();
  }
  return false;
}

int Instance::ConnectionId() const
{
  const Vehicle vehicle(this->VehicleId());
  // A missing vehicle row gives -1.
  return vehicle.IsValid() ? vehicle.ConnectionId() : -1;
}

bool Instance::VehicleAccepts(const Cargo& cargo) const
{
  const Vehicle vehicle(this->VehicleId());
  return vehicle.IsValid() && vehicle.CanLoadCombined(cargo);
}

CargoAmount Instance::VehicleCapacity(const Cargo& cargo) const
{
  const Vehicle vehicle(this->VehicleId());
  return vehicle.IsValid() ? vehicle.CapacityCombined(cargo) : CargoAmount();
}

CargoAmount Instance::FreeCapacity(const Cargo& cargo) const
{
  F_ASSERT_MSG(cargo.IsValid(), "free capacity is asked for a known cargo");
  // When the assert is compiled out, an unknown cargo still gets an empty amount.
  if (!cargo.IsValid())
    return CargoAmount();
  CargoAmount used;
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    const Job job(jobIds[i]);
    // Every job of the same cargo type counts, each with its Amount(true) and its perishable part.
    if (job.CargoType() == cargo.type)
      used += CargoAmount(job.Amount(true), job.IsPerishable());
  }
  // For 40-foot containers, the used amount is halved before it is compared with the capacity.
  if (cargo.unit == CargoUnit::Container40)
    used.Scale(0.5f);
  const CargoAmount capacity = this->VehicleCapacity(cargo);
  if (used.total > capacity.total || used.perishable > capacity.perishable)
    return capacity;
  CargoAmount free;
  free.total = capacity.total - used.total;
  // The free perishable room never exceeds the free total. For capacity 20/8 and use 15/2, the
  // free amounts are 5 and min(6, 5) = 5.
  free.perishable = std::min(capacity.perishable - used.perishable, free.total);
  return free;
}

IdList<Const::MaxNumJobs> Instance::LoadedJobIds() const
{
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  // MaxNumJobs slots are enough, because JobIds holds at most that many.
  int loaded[Const::MaxNumJobs];
  int count = 0;
  for (int i = 0; i < jobIds.Size(); ++i)
  {
    if (JobState::IsOnBoard(Job(jobIds[i]).State()))
      loaded[count++] = jobIds[i];
  }
  IdList<Const::MaxNumJobs> ids;
  ids.Assign(loaded, count);
  return ids;
}

bool Instance::CarriesHazardousCargo() const
{
  const IdList<Const::MaxNumJobs> loaded = this->LoadedJobIds();
  for (int i = 0; i < loaded.Size(); ++i)
  {
    if (Job(loaded[i]).IsHazardous())
      return true;
  }
  return false;
}

bool Instance::IsCargoSecured() const
{
  // A tour with nothing on board counts as secured whatever its flag says.
  return this->LoadedJobIds().IsEmpty() || this->Row().GetBool(Attr::CargoSecured);
}

bool Instance::ExceedsDrivingTime() const
{
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    if (drivers.Id(i) < 0)
      continue;
    const DrivingTime record = Staff::DrivingTime(Staff(drivers.Id(i)));
    // A driver who is below zero on either the weekly or the daily remaining time puts the whole
    // tour over.
    if (std::min(record.RemainingThisWeek(), record.RemainingToday()) < F::TimeSpan())
      return true;
  }
  return false;
}

void Instance::DriverDrivingTimes(DrivingTime* outDrivingtime, const TimedIdList<Id2>::Binding& drivers,
                                  F::DateTime date) const
{
  F_ASSERT_MSG(outDrivingtime != nullptr, "the driving times are asked into a list");
  if (outDrivingtime == nullptr)
    return;
  // Before a tour starts, each driver gets a fresh record that begins at date with zero times;
  // after that, the staff's stored records are used. Empty driver slots are skipped, so the
  // records are packed from index 0.
  const bool started = this->IsValid() && this->State() != TourState::Inactive;
  int index = 0;
  for (int i = 0; i < Const::MaxNumDrivers; ++i)
  {
    const int staffId = drivers.Id(i);
    if (staffId < 0)
      continue;
    if (started)
      outDrivingtime[index] = Staff::DrivingTime(Staff(staffId));
    else
      outDrivingtime[index].Init(date, F::TimeSpan(), F::TimeSpan());
    ++index;
  }
}

void Instance::InitStepper(TourStepper& stepper, F::DateTime date, bool withNextState) const
{
  const Vehicle vehicle(this->VehicleId());
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  DrivingTime records[Const::MaxNumDrivers];
  this->DriverDrivingTimes(records, drivers, date);
  // An empty second driver slot means a single driver.
  const int numDrivers = drivers.Id(1) == -1 ? 1 : 2;
  stepper.Start(numDrivers, this->Route(), vehicle.MaxSpeed(), TourStepper::SpeedingBonusOf(vehicle.Type()), records,
                date);
  const int orders = this->DriverAssignment();
  // The driver assignment is a set of bit flags, and each flag switches one stepper option.
  stepper.SetIgnoreDrivingTime((orders & IgnoreDrivingTime) != 0);
  stepper.SetSpeeding((orders & IgnoreSpeedLimit) != 0);

  const TourState::Code tourState = this->State();
  // An inactive tour leaves the stepper in the state that Start gives it.
  if (tourState == TourState::Inactive)
    return;
  // The current driver is clamped to the last bound driver, and a negative index leaves the
  // stepper's default.
  const int index = std::min(this->CurrentDriver(), drivers.Count() - 1);
  if (index >= 0)
    stepper.SetCurrentDriver(index);
  F::TimeSpan duration = F::TimeSpan::MaxValue;
  if (TourState::NeedsDuration(tourState))
  {
    const F::DateTime waitUntil = this->WaitUntil();
    // The wait left runs from date until WaitUntil. An unset or past wait gives zero. States that
    // need no duration pass MaxValue.
    duration = (waitUntil == F::DateTime::MaxValue || waitUntil < date) ? F::TimeSpan() : waitUntil - date;
    const int next = this->NextState();
    // With withNextState, a following state that also needs a duration adds its own, so both are
    // stepped in one run.
    if (withNextState && TourState::NeedsDuration(next))
      duration = duration + this->NextDuration();
  }
  stepper.SetState(tourState, duration);
}

TimedIdList<Id2>::Binding Instance::Drivers(bool fromVehicle) const
{
  const F::DateTimeRange scheduled = this->ScheduledTime();
  // Unscheduled tours, and callers that ask for the stored list, get the drivers kept on the
  // tour's row.
  if (scheduled.IsEmpty() || !fromVehicle)
    return this->StoredDrivers();
  const bool aborted = this->IsAborted();
  const TimedIdList<Id2> driverList = Vehicle(this->VehicleId()).AvailableDriverBindings(scheduled, this->id);
  // An active tour that goes on falls back to its stored drivers when the vehicle has no binding
  // for its time.
  if (driverList.IsEmpty() && this->IsActive() && !aborted)
    return this->StoredDrivers();
  F_ASSERT_MSG((driverList.Size() >= 1) || aborted, "a scheduled tour that goes on has a driver binding on its vehicle");
  if (driverList.IsEmpty())
    return TimedIdList<Id2>::Binding();
  // Only the first of the vehicle's bindings for the scheduled time is used.
  const TimedIdList<Id2>::Binding drivers = driverList[0];
  F_ASSERT_MSG((drivers.Count() > 0) || aborted, "a scheduled tour that goes on has a driver");
  return drivers;
}

float Instance::TotalPayment() const
{
  float total = 0.0f;
  const IdList<Const::MaxNumJobs> jobIds = this->JobIds();
  for (int i = 0; i < jobIds.Size(); ++i)
    total += Job(jobIds[i]).Payment();
  return total;
}

float Instance::EarnedPayment() const
{
  if (this->State() == TourState::Inactive)
    return 0.0f;
  TramixDb* db = TramixDb::Instance();
  float earned = 0.0f;
  const F::Array<int> handled = this->HandledJobIds();
  for (int i = 0; i < handled.Size(); ++i)
  {
    // A handled job without a done row or an actual payment adds nothing.
    const TableRow done = db->FindTableRow(TableId::JobsDone, handled[i]);
    if (done.HasColumn(Attr::PaymentActual))
      earned += done.GetFloat(Attr::PaymentActual);
  }
  return earned;
}

float Instance::EstimatedCosts() const
{
  // The route costs depend on whether any current driver has the Efficient training.
  return this->RouteCosts(this->Route(), Staff::AnyHasTraining(this->Drivers(false), TrainingType::Efficient));
}

F::Array<F::DateTime> Instance::EstimateStationDates(StopList* outStations, F::Array<F::DateTime>* outDepartures) const
{
  F::Array<F::DateTime> dates;
  const StopList stations = this->Route();
  if (outStations != nullptr)
    *outStations = stations;
  if (outDepartures != nullptr)
    outDepartures->Clear();
  // An unscheduled tour gives no dates, but outStations is still filled.
  if (!this->IsScheduled())
    return dates;
  const F::DateTime now = Now();
  // A route of one stop or none is reached now, and that date also serves as its departure.
  if (stations.Size() <= 1)
  {
    dates.Append(now);
    if (outDepartures != nullptr)
      *outDepartures = dates;
    return dates;
  }
  TourStepper stepper;
  // The stepper starts at the later of the tour's start and now, with the next state included so a
  // pending wait is counted.
  this->InitStepper(stepper, F::DateTime::Max(this->DateFrom(), now), true);
  F::DateTime arrival;
  stepper.Run(&arrival, &dates, nullptr, nullptr, outDepartures);
  F_ASSERT_MSG(arrival < F::DateTime::MaxValue, "every stop of the route is reached");
  F_ASSERT_MSG(stations.Size() == dates.Size(), "every stop of the route has its arrival date");
  return dates;
}

} // namespace Game
