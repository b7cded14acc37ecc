// Game::ActiveInstance: a running tour stepped once per game minute, written back into its row
// and rebuilt from it. The stops and the road events are in roadevents.cpp.
#include "game/gameplay/activeinstance.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/map.h"
#include "game/gameplay/session.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
/// The hours of a span as the NextDuration column keeps them.
constexpr float MaxStoredHours = 1000000.0f;

/// The longest span one update steps a tour: its road events, its crew's orders and its debug
/// mode are looked at at least once per game hour of its way.
const F::TimeSpan MaxUpdateStep(F::TimeSpan::TicksPerHour - 1);

ActiveInstanceData* RunningData(int id)
{
  return CurrentSession().GetActiveInstanceData(id);
}
} // namespace

const char* const ActiveInstance::EventTimeFormat = "%a,%d-%b[%H:%M]";

ActiveInstance::ActiveInstance(int id, bool store) : Instance(id), d(RunningData(id))
{
  F_ASSERT_MSG(this->d != nullptr, "instance not active");
  if (store && this->d != nullptr && !this->d->suspended)
    this->Store();
}

ActiveInstance::ActiveInstance(int id, Data* data) : Instance(id), d(data)
{
  F_ASSERT_MSG(this->d != nullptr, "instance not active");
}

std::unique_ptr<ActiveInstance::Data> ActiveInstance::Start(int id)
{
  const Instance instance(id);
  F_ASSERT_MSG(instance.IsValid(), "a tour starts on a valid instance");
  auto d = std::make_unique<Data>();
  d->instanceId = id;
  d->suspended = true;
  // The running tour owns its way; a map view, when there is one, only shows it.
  d->tour = Tour::Create();
  if (Map::HasInstance())
  {
    const Vehicle vehicle(instance.VehicleId());
    Map::Instance()->ShowTour(id, d->tour, vehicle.IsValid() ? vehicle.Registration() : F::String());
  }
  return d;
}

void ActiveInstance::Finish(std::unique_ptr<Data> d, bool pay)
{
  F_ASSERT_MSG(d != nullptr && d->suspended, "a tour is suspended before it ends");
  const Instance instance(d->instanceId);
  // A tour that never drove has no costs to book.
  if (pay && instance.PayedCosts() != 0.0f)
  {
    const Vehicle vehicle(instance.VehicleId());
    DataUtil::Params params;
    params.Set("registration", vehicle.IsValid() ? vehicle.Registration() : F::String());
    Session& session = CurrentSession();
    session.QueueCashTransfer(-instance.PayedCosts(), AccFuel, params,
                              Now() + F::TimeSpan(1, 0, 0, 0));
  }
  if (Map::HasInstance())
    Map::Instance()->RemoveTourOfInstance(d->instanceId);
}

void ActiveInstance::Resume()
{
  F_ASSERT_MSG(this->IsSuspended(), "a tour resumes only after it was suspended");
  this->RebuildTour(Now());
  if (this->d->stepper.State() != TourState::Inactive)
  {
    this->d->suspended = false;
    return;
  }
  // The tour starts now: the orders it starts with count for its whole run, and the crew
  // sets off rested.
  this->SetDriverAssignmentMax(this->DriverAssignment());
  this->d->stepper.RestDrivers();
  // The tour is under way from this moment, not only from its first step: the row says so at
  // once, so that a sale, a dismissal or a re-planning in between never takes it for a tour that
  // has not started.
  this->d->stepper.SetState(TourState::Active, F::TimeSpan::MaxValue);
  this->SetTourState(TourState::Active);
  this->d->suspended = false;
  F::Printf("%s : tour %d - sets off\n", Now().ToString(EventTimeFormat).AsCharPtr(), this->Id());
}

void ActiveInstance::RebuildTour(F::DateTime date)
{
  const StopList route = this->Route();
  const int n = route.Size();
  if (n == this->d->stopCount && n != 0)
    return;
  this->d->stopCount = n;
  this->InitStepper(this->d->stepper, date, false);
  this->d->kmDriven = this->Row().GetFloat(Attr::KmDriven);
  this->d->lastInterruptCheck = this->Row().GetFloat(Attr::LastInterruptCheck);

  F_ASSERT_MSG(this->d->tour.IsValid(), "a running tour owns its map tour");
  Tour& tour = *this->d->tour;
  tour.Reset();
  if (n > 1)
  {
    Map* map = Map::Instance();
    bool roads = false;
    for (int i = 0; i + 1 < n; ++i)
    {
      const F::Ptr<::Route> road = map->FindRoute(route[i].pos, route[i + 1].pos);
      roads = roads || !road->IsEmpty();
      tour.AddRoute(road);
    }
    // Stops that all lie in one place are driven as a stretch through its town, on no road of
    // the map: the vehicle is at that place all the while.
    if (!roads)
      tour.StandAt(route[0].pos);
  }
  else if (n == 1 && route[0].pos.IsValid())
  {
    tour.StandAt(route[0].pos);
  }
}

void ActiveInstance::Store()
{
  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  row.SetString(Attr::RoutePos, this->d->tour->CurrentPosition().Encode());
  row.SetString(Attr::Route, this->RemainingRoute().Encode());
  this->SetKmDriven(this->d->kmDriven);
  this->SetLastInterruptCheck(this->d->lastInterruptCheck);
  this->SetWaitUntil(this->d->stepper.Until());
  row.SetInt(Attr::CurrentDriver, this->d->stepper.CurrentDriver());
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  for (int i = 0; i < Const::MaxNumDrivers && i < this->d->stepper.NumDrivers(); ++i)
  {
    const Staff staff(drivers.Id(i));
    if (!staff.IsValid())
      continue;
    const DrivingTime& record = this->d->stepper.DriverTime(i);
    const TableRow& staffRow = staff.Row();
    staffRow.SetFloat(Attr::DrivingHoursDay, DataUtil::TimeSpanToHours(record.DayTime()));
    staffRow.SetFloat(Attr::DrivingHoursWeek, DataUtil::TimeSpanToHours(record.WeekTime()));
    staffRow.SetDateTime(Attr::DayStart, record.DayStart());
  }
}

StopList ActiveInstance::RemainingRoute() const
{
  const TourStepper& stepper = this->d->stepper;
  const StopList& route = stepper.Route();
  const int index = stepper.SegmentIndex();
  const bool onTheRoad = stepper.SegmentPosition() != 0 || index < 0 || index >= route.Size() ||
                         stepper.State() == TourState::Active;
  StopList remaining;
  int first = index;
  if (onTheRoad)
  {
    remaining.Add(this->d->tour->CurrentPosition(), StopType::Unknown, -1);
    first = index + 1;
  }
  else if (TourState::HasLeftStop(stepper.State()))
  {
    // The crew rests (or the vehicle is held) at a stop it has already left: its job was
    // loaded or delivered at the departure and may be gone, so the stop stays only as the
    // place the way goes on from.
    remaining.Add(route[index].pos, StopType::Unknown, -1);
    first = index + 1;
  }
  for (int i = std::max(first, 0); i < route.Size(); ++i)
    remaining.Add(route[i].pos, route[i].type, route[i].id);
  return remaining;
}

MapStop ActiveInstance::CurrentStop() const
{
  const TourStepper& stepper = this->d->stepper;
  const int index = stepper.SegmentIndex();
  if (stepper.SegmentPosition() == 0 && index >= 0 && index < stepper.Route().Size())
    return stepper.Route()[index];
  return MapStop(MapPosition(), StopType::Unknown, -1);
}

TourState::Code ActiveInstance::OnUpdate()
{
  F_ASSERT_MSG(!this->IsSuspended(), "a suspended tour is not stepped");
  const F::DateTime now = Now();
  const TourStepper& stepper = this->d->stepper;
  // The clock hands the tours more than an hour at once where a part of a game minute gathered
  // before (by short frames, a slower speed or the rest of a frame past midnight) meets a frame
  // of the fastest speed, and where a tour restored from a savegame first runs: such a span is
  // stepped as several updates.
  TourState::Code result;
  do
    result = this->StepTo(std::min(now, stepper.Now() + MaxUpdateStep));
  while (stepper.Now() < now && !stepper.IsFinished() && result <= TourState::AtStationLate);
  return result;
}

TourState::Code ActiveInstance::StepTo(F::DateTime until)
{
  TourStepper& stepper = this->d->stepper;
  F::TimeSpan dt = until - stepper.Now();
  F_ASSERT_MSG(dt <= MaxUpdateStep, "an update steps a tour by less than a game hour");
  this->ApplyDebugMode();
  TourState::Code result = this->CheckRoadEvents();
  const int orders = this->DriverAssignment();
  stepper.SetSpeeding((orders & 1) != 0);
  stepper.SetIgnoreDrivingTime((orders & 2) != 0);
  F_ASSERT_MSG((stepper.Now() + dt) == until, "the stepper stands at the end of the update after the step");

  while (dt > F::TimeSpan() && !stepper.IsFinished() && stepper.State() != TourState::Aborted)
  {
    TourState::Code prev = stepper.State();
    const float km0 = static_cast<float>(stepper.DistanceDriven()) / 1000.0f;
    result = stepper.Step(dt, true);
    if (this->WearOut(static_cast<float>(stepper.DistanceDriven()) / 1000.0f - km0))
    {
      F::Printf("tour %d: breakdown due to condition\n", this->Id());
      F::TimeSpan delay;
      result = this->Accident(3, &delay);
      if (delay > F::TimeSpan())
        this->Push(delay);
      prev = result;
    }
    else if (prev == TourState::Servicing && result != prev && !this->LeaveWorkshop())
    {
      result = TourState::Aborted;
      break;
    }
    if (result != prev)
      this->ReachState(prev, result);
    if (result == TourState::Active && prev != TourState::Active)
      result = this->TakeNextState(result);
  }
  F_ASSERT_MSG(stepper.IsFinished() || (stepper.Now() == until), "the stepper reached the end of the update or finished");
  this->SetTourState(result);
  return result;
}

void ActiveInstance::ApplyDebugMode()
{
  const int debugMode = this->Row().GetInt(Attr::Debug);
  if (debugMode == 1)
    this->d->stepper.RestDrivers();
  else if (debugMode == 2)
    this->d->stepper.ExhaustDrivers();
}

bool ActiveInstance::WearOut(float km)
{
  if (km <= 0.0f)
    return false;
  this->d->kmDriven += km;
  this->d->tour->SetKm(static_cast<float>(this->d->stepper.DistanceDriven()) / 1000.0f);
  for (int vehicleId : this->VehicleIds())
  {
    if (Condition::IsWrecked(Vehicle(vehicleId).AddMileage(km)))
      return true;
  }
  return false;
}

bool ActiveInstance::LeaveWorkshop()
{
  Vehicle(this->VehicleId()).FinishService();
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  if (drivers.Id(0) == -1 && drivers.Id(1) == -1)
  {
    // Without a crew the tour cannot go on: its cargo waits at the roadside for another
    // tour and its other jobs are planned anew, so that the ended tour holds none.
    this->MarkJobsTransferable();
    this->HandBackJobs();
    this->d->stepper.SetState(TourState::Aborted, F::TimeSpan::MaxValue);
    return false;
  }
  // Cargo handed over for another tour stays on this vehicle after all.
  for (int jobId : this->JobIdArray())
    Job(jobId).UnmarkTransferable();
  return true;
}

void ActiveInstance::ReachState(TourState::Code prev, TourState::Code result)
{
  const MapStop stop = this->CurrentStop();
  if (!stop.pos.IsValid())
    return;
  switch (result)
  {
  case TourState::Active:
    // A crew that rests, or a vehicle held, before it has moved off the stop sets off
    // again from it later: the stop was left once already.
    if (TourState::IsDeparture(prev, result))
      this->OnDeparture(stop, prev);
    break;
  case TourState::Load:
  case TourState::Unload:
  case TourState::AtStation:
  case TourState::AtStationLate:
  case TourState::AtFinalStation:
    this->OnArrival(stop);
    break;
  case TourState::Paused:
  case TourState::Waiting:
  case TourState::Servicing:
    break;
  default:
    F::Error("ActiveInstance::OnUpdate() - Invalid state: %s\n", TourState::ToString(result));
    break;
  }
}

TourState::Code ActiveInstance::TakeNextState(TourState::Code result)
{
  const int next = this->NextState();
  if (next == -1)
    return result;
  const F::TimeSpan duration = this->NextDuration();
  const auto nextState = static_cast<TourState::Code>(next);
  this->d->stepper.SetState(nextState, TourState::NeedsDuration(next) ? duration : F::TimeSpan::MaxValue);
  this->SetNextState(-1, F::TimeSpan::MaxValue);
  if (nextState == TourState::Servicing)
    this->StartServicing(duration);
  return nextState;
}

void ActiveInstance::SetTourState(TourState::Code state)
{
  F_ASSERT_MSG((state >= TourState::Inactive) && (state < TourState::Count),
               "the tour state is one of the TourState codes");
  const TableRow& row = this->Row();
  if (row.GetInt(Attr::TourState) == state)
    return;
  TramixDb::Transaction transaction;
  row.SetInt(Attr::TourState, state);
}

void ActiveInstance::SetNextState(int state, F::TimeSpan duration)
{
  F_ASSERT_MSG(((state >= 0) && (state < TourState::Count)) || (state == -1),
               "the next state is a TourState code or Invalid");
  F_ASSERT_MSG((TourState::NeedsDuration(state) && ((duration >= F::TimeSpan()) && (duration < F::TimeSpan::MaxValue))) ||
                 (!TourState::NeedsDuration(state) && (duration == F::TimeSpan::MaxValue)),
               "(TourState::NeedsDuration(state) && ((duration >= 0) && (duration < TimeSpan::MaxValue))) || "
               "(!TourState::NeedsDuration(state) && (duration == TimeSpan::MaxValue))");
  const float hours = std::clamp(DataUtil::TimeSpanToHours(duration), -MaxStoredHours, MaxStoredHours);
  TramixDb::Transaction transaction;
  const TableRow& row = this->Row();
  row.SetInt(Attr::NextState, state);
  row.SetFloat(Attr::NextDuration, hours);
}

void ActiveInstance::SetWaitUntil(F::DateTime date)
{
  TramixDb::Transaction transaction;
  this->Row().SetDateTime(Attr::WaitUntil, date);
}

void ActiveInstance::SetKmDriven(float km)
{
  F_ASSERT_MSG(km >= 0.0f, "km >= 0.0f");
  TramixDb::Transaction transaction;
  this->Row().SetFloat(Attr::KmDriven, km);
}

void ActiveInstance::SetLastInterruptCheck(float v)
{
  F_ASSERT_MSG(v >= 0.0f, "the kilometres at the last road-event check are not negative");
  TramixDb::Transaction transaction;
  this->Row().SetFloat(Attr::LastInterruptCheck, std::ceil(v));
}

void ActiveInstance::StartServicing(F::TimeSpan duration)
{
  const auto days = static_cast<int>(duration.Ticks() / F::TimeSpan(1, 0, 0, 0).Ticks());
  if (days == 0)
    return;
  const F::DateTime until = this->d->stepper.Now() + duration;
  Vehicle vehicle(this->VehicleId());
  TramixDb::Transaction transaction;
  vehicle.StartService(vehicle.Row().GetInt(Attr::ConditionAfterService), days);
  for (int vehicleId : this->VehicleIds())
    Vehicle(vehicleId).Row().SetDateTime(Attr::ServiceUntil, until);
}

bool ActiveInstance::HasJobAssigned(int jobId) const
{
  return this->JobIds().Contains(jobId);
}

F::Array<int> ActiveInstance::VehicleIds() const
{
  F::Array<int> ids;
  const Vehicle vehicle(this->VehicleId());
  if (!vehicle.IsValid())
    return ids;
  ids.Append(vehicle.Id());
  const Vehicle connected(vehicle.ConnectionId());
  if (connected.IsValid())
    ids.Append(connected.Id());
  return ids;
}

void ActiveInstance::HandBackJobs()
{
  TramixDb::Transaction transaction;
  for (int jobId : this->JobIdArray())
  {
    Instance::RemoveIdFromList(this->Row(), jobId, Attr::JobIdList);
    Job(jobId).RemoveFromInstance();
  }
}

F::Array<int> ActiveInstance::JobIdArray() const
{
  const IdList<Const::MaxNumJobs> jobs = this->JobIds();
  F::Array<int> ids;
  for (int i = 0; i < jobs.Size(); ++i)
    ids.Append(jobs[i]);
  return ids;
}
} // namespace Game
