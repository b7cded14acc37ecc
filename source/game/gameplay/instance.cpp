// The planned tour's side of the tour stepper: a stepper set up from the tour's row. Kept apart
// from the stepper itself, which the offer generator's arrival estimates need without any tour.
#include "game/gameplay/instance.h"

#include "game/gameplay/vehicle.h"

#include <algorithm>

namespace Game
{
void Instance::InitStepper(TourStepper& stepper, F::DateTime date, bool withNextState) const
{
  const Vehicle vehicle(this->VehicleId());
  const TimedIdList<Id2>::Binding drivers = this->Drivers(false);
  DrivingTime records[Const::MaxNumDrivers];
  this->DriverDrivingTimes(records, drivers, date);
  const int numDrivers = drivers.Id(1) == -1 ? 1 : 2;
  stepper.Start(numDrivers, this->Route(), vehicle.MaxSpeed(), TourStepper::SpeedingBonusOf(vehicle.Type()), records,
                date);
  const int orders = this->DriverAssignment();
  stepper.SetIgnoreDrivingTime((orders & 2) != 0);
  stepper.SetSpeeding((orders & 1) != 0);

  const TourState::Code tourState = this->State();
  if (tourState == TourState::Inactive)
    return;
  const int index = std::min(this->CurrentDriver(), drivers.Count() - 1);
  if (index >= 0)
    stepper.SetCurrentDriver(index);
  F::TimeSpan duration = F::TimeSpan::MaxValue;
  if (TourState::NeedsDuration(tourState))
  {
    const F::DateTime waitUntil = this->WaitUntil();
    duration = (waitUntil == F::DateTime::MaxValue || waitUntil < date) ? F::TimeSpan() : waitUntil - date;
    const int next = this->NextState();
    if (withNextState && TourState::NeedsDuration(next))
      duration = duration + this->NextDuration();
  }
  stepper.SetState(tourState, duration);
}
} // namespace Game
