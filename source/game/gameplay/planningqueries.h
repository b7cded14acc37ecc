#pragma once
// Game::PlanningQueries: the game database's queries whose rows the simulation chooses: the
// vehicles a vehicle could be coupled with, the jobs a tour or a truck could take on, the tours
// that could take a job, the employees free for a time or a driver's seat, the tours under way.
// The simulation decides which rows qualify and in which order; the database then fetches
// exactly those rows into the caller's dataset (made on the table when `out` is null).
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"

namespace Game::PlanningQueries
{
/// Candidates of the planning queries, each ordered ascending by its fields in order. Plan
/// times are the two figures by which a tour plan ranks (lateness, then waiting). A delivery
/// time is when the client will judge the delivery: the end of its unloading, after any wait
/// for the window or for working time.
struct JobSchedule
{
  F::TimeSpan firstPlanTime;
  F::DateTime deliveryTime;
  int jobId = -1;
  bool operator<(const JobSchedule& other) const;
};
struct VehicleJobSchedule
{
  F::TimeSpan firstPlanTime;
  F::DateTime deliveryTime;
  int instanceId = -1;
  int jobId = -1;
  bool operator<(const VehicleJobSchedule& other) const;
};
struct InstanceSchedule
{
  F::DateTime deliveryTime;
  F::TimeSpan firstPlanTime;
  F::TimeSpan secondPlanTime;
  int instanceId = -1;
  int vehicleId = -1;
  float costEstimate = 0.0f;
  bool operator<(const InstanceSchedule& other) const;
};
/// Where and when a job would be delivered, per job id.
struct JobDate
{
  int instanceId = -1;
  F::DateTime deliveryTime;
};
/// When a tour would deliver the job and what the tour would cost, per instance id.
struct InstanceStart
{
  F::DateTime deliveryTime;
  float costEstimate = 0.0f;
};
/// What a job brings on a tour: its share of the tour's costs and its payment less that share.
struct JobEstimate
{
  float cost = 0.0f;
  float gain = 0.0f;
};

/// The job's share of the tour's costs by road distance (with the jobs the tour carries or has
/// delivered) and its payment at the tour's delivery date less that share, from the tour's start
/// that QueryInstancesForJob gave. Zero for either id -1, a tour that is gone or has no room for
/// the job (Game::InstanceRow::HasRoomFor), or a tour without a known start.
JobEstimate EstimateJob(int jobId, int instanceId, const F::Dictionary<int, InstanceStart>& starts);

/// The fleet vehicles that could be coupled to the vehicle, except the excluded ids.
F::Ptr<F::Db::Dataset> QueryAssignableVehicles(int vehicleId, const F::Array<int>& excludedIds,
                                               F::Ptr<F::Db::Dataset>& out);
/// The taken jobs that the planned tour could take on, best plan first; with a dictionary,
/// each job's delivery time. A negative instance id selects nothing.
F::Ptr<F::Db::Dataset> QueryJobsForInstance(int instanceId, F::Dictionary<int, F::DateTime>* deliveryTimes,
                                            F::Ptr<F::Db::Dataset>& out);
/// The taken jobs that fit into the truck's tours on the date's day, with the tour each would
/// join and its delivery time.
F::Ptr<F::Db::Dataset> QueryJobsForVehicle(int vehicleId, F::DateTime date, F::Dictionary<int, JobDate>& jobDates,
                                           F::Ptr<F::Db::Dataset>& out);
/// The tours that carry the job, then at most one tour per other vehicle that could take it
/// (earliest delivery first); with a dictionary, each tour's delivery time and costs.
F::Ptr<F::Db::Dataset> QueryInstancesForJob(int jobId, F::Dictionary<int, InstanceStart>* starts,
                                            F::Ptr<F::Db::Dataset>& out);
/// The employees free over the range and on no tour in it, except the excluded id.
F::Ptr<F::Db::Dataset> QueryAvailableStaff(const F::DateTimeRange& fromUntil, int excludedId,
                                           F::Ptr<F::Db::Dataset>& out);
/// The employees who could drive in the vehicle's driver slot from the date on, the assigned
/// driver last; canStayEmpty tells whether the slot may be left without a driver.
F::Ptr<F::Db::Dataset> QueryAssignableDrivers(int vehicleId, int driverIndex, F::DateTime date, bool* canStayEmpty,
                                              F::Ptr<F::Db::Dataset>& out);
/// The tours that have started.
F::Ptr<F::Db::Dataset> QueryStartedInstances(F::Ptr<F::Db::Dataset>& out);
} // namespace Game::PlanningQueries
