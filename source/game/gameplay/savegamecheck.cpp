// The rules a loaded savegame must keep: dates in the game's calendar, rows that name rows that
// exist, routes over the road network, and the links the planning keeps between vehicles, drivers,
// tours and jobs.
#include "game/gameplay/savegamecheck.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idlist.h"
#include "game/db/timedidlist.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/bindingmirror.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/types.h"
#include "game/map/route.h"
#include "game/map/routemap.h"

#include <cstdarg>
#include <map>
#include <set>

namespace Game
{
namespace
{
using Table = F::Ptr<F::Attr::AttributeTable>;

/// The game runs from a start in this century and plans years ahead; every date it writes must
/// stay within what the date codec of the id texts can hold.
const F::DateTime EarliestGameTime(2001, 1, 1);
const F::DateTime LatestGameTime(2090, 1, 1);
/// The name generator starts its search for the least used name below this count.
constexpr int MaxNameCount = 1000000;

Table Values(TableId table)
{
  return TramixDb::Instance()->Data(table)->Values();
}

F::Array<int> LiveRows(const Table& table)
{
  F::Array<int> rows;
  for (int row = 0; row < table->NumRows(); ++row)
  {
    if (!table->IsRowDeleted(row))
      rows.Append(row);
  }
  return rows;
}

bool IsMotorVehicle(const F::String& type)
{
  for (VehicleType::Code code : {VehicleType::Light, VehicleType::Medium, VehicleType::Heavy})
  {
    if (type == VehicleType::ToString(code))
      return true;
  }
  return false;
}

bool IsKnownVehicleType(const F::String& type)
{
  return IsMotorVehicle(type) || type == VehicleType::ToString(VehicleType::Trailer) ||
         type == VehicleType::ToString(VehicleType::Semi);
}

/// The ids of an id text, or false when the text is no id text or holds more than `most`.
bool ReadIds(const F::String& text, int most, F::Array<int>& ids)
{
  ids = DataUtil::DecodeIdArray(text);
  const int count = NumEncodedIds(text);
  return count == ids.Size() && count <= most;
}

/// Whether a node id names a node of the road network.
bool IsNode(const RouteMap& routes, int id)
{
  return id > 0 && (id & 0xFFFF) - 1 < routes.NumNodes() && routes.Node(id) != nullptr;
}

/// The position of nodes a and b (-1: none) at the stored fraction, without the assertions of
/// its constructor; false for a place that is not on the roads.
bool MakePosition(RouteMap& routes, int a, int b, int scaledFraction, MapPosition& pos)
{
  if (!IsNode(routes, a))
    return false;
  if (b == -1)
  {
    pos = MapPosition(a);
    return scaledFraction == 0;
  }
  if (!IsNode(routes, b) || a == b || scaledFraction > static_cast<int>(StopList::FractionScale))
    return false;
  pos = MapPosition(a, b, static_cast<float>(scaledFraction) * 0.000001f);
  float fraction = 0.0f;
  const F::Ptr<Route> road = routes.FindNodeRoute(a, b);
  return road.IsValid() && road->SegmentAt(pos.t, &fraction).IsValid();
}

/// Reads a position text as the game does, without its assertions: the empty text is the
/// invalid position; false for a text that names no place on the roads.
bool ReadPosition(RouteMap& routes, const F::String& text, MapPosition& pos)
{
  pos = MapPosition();
  F::Array<int> numbers;
  if (!ReadIds(text, 3, numbers) || numbers.Size() == 2)
    return false;
  if (numbers.IsEmpty())
    return true;
  if (numbers.Size() == 1)
    return MakePosition(routes, numbers[0], -1, 0, pos);
  return MakePosition(routes, numbers[0], numbers[1], numbers[2], pos);
}

/// Reads a route text as the game does, without its assertions; false for a text that is no
/// list of stops on the roads.
bool ReadRoute(RouteMap& routes, const F::String& text, StopList& stops)
{
  stops.Clear();
  F::Array<int> numbers;
  if (!ReadIds(text, 128, numbers) || numbers.Size() % 5 != 0)
    return false;
  for (int i = 0; i < numbers.Size(); i += 5)
  {
    // 0 stands for "no node" and "no job".
    const int type = numbers[i + 3];
    const int id = numbers[i + 4] < 1 ? -1 : numbers[i + 4];
    MapPosition pos;
    if (!MakePosition(routes, numbers[i], numbers[i + 1] == 0 ? -1 : numbers[i + 1], numbers[i + 2], pos) ||
        type > StopType::End)
      return false;
    const StopType::Code code = type < 1 ? StopType::Unknown : static_cast<StopType::Code>(type);
    const MapStop stop(pos, code, id);
    if (!stop.IsWellFormed() || (code != StopType::Unknown && stops.Find(code, id) != -1))
      return false;
    stops.Append(stop);
  }
  return true;
}
} // namespace

SavegameCheck::SavegameCheck(const Map& map, const F::String& fileName) : map(map), fileName(fileName) {}

bool SavegameCheck::Run()
{
  this->problems.Clear();
  this->repairs.Clear();
  this->CheckGlobals();
  // Every later rule may read a date, and the dates decide which bindings count.
  if (this->problems.IsEmpty())
    this->CheckDates();
  if (this->problems.IsEmpty())
    this->CheckIds();
  if (this->problems.IsEmpty())
  {
    this->CheckVehicles();
    this->CheckStaff();
    this->CheckJobs();
    this->CheckTours();
    this->CheckMessages();
  }
  if (!this->problems.IsEmpty())
    return false;
  this->ApplyRepairs();
  return true;
}

F::Array<F::String> SavegameCheck::Repairs() const
{
  F::Array<F::String> texts;
  for (const Repair& repair : this->repairs)
    texts.Append(repair.what);
  return texts;
}

void SavegameCheck::ApplyRepairs()
{
  if (this->repairs.IsEmpty())
    return;
  const Table tours = Values(TableId::Instance);
  TramixDb::Transaction transaction;
  for (const Repair& repair : this->repairs)
  {
    TableRow(tours, repair.row).SetString(Attr::Route, repair.route);
    F::Warning("Savegame %s repaired: %s\n", this->fileName.AsCharPtr(), repair.what.AsCharPtr());
  }
}

void SavegameCheck::Report(const char* table, int id, const char* format, ...)
{
  va_list args;
  va_start(args, format);
  const F::String what = F::String::FromFormatArgList(format, args);
  va_end(args);
  const F::String row = id < 0 ? F::String::FromFormat("%s: ", table) : F::String::FromFormat("%s row %d: ", table, id);
  const F::String text = row + what;
  this->problems.Append(text);
  F::Warning("Savegame %s refused: %s\n", this->fileName.AsCharPtr(), text.AsCharPtr());
}

void SavegameCheck::CheckGlobals()
{
  const Table globals = Values(TableId::Globals);
  const F::DateTime now = globals->GetDateTime(Attr::GameTime, 0);
  if (now < EarliestGameTime || now >= LatestGameTime)
    this->Report("Globals", -1, "the game time '%s' lies outside the game's calendar", now.ToDefaultString().AsCharPtr());
  const F::DateTime start = globals->GetDateTime(Attr::GameTimeStart, 0);
  if (start != F::DateTime::MinValue && (start < EarliestGameTime || start > now))
    this->Report("Globals", -1, "the start time '%s' lies outside the game", start.ToDefaultString().AsCharPtr());
  if (globals->GetInt(Attr::SecondsPlayed, 0) < 0)
    this->Report("Globals", -1, "the playing time is negative");
  // The client categories the offers come from, by number: one to three, each a row (number + 1).
  F::Array<int> categories;
  if (!ReadIds(globals->GetString(Attr::ClientCategoryIdList, 0), 3, categories) || categories.IsEmpty())
    this->Report("Globals", -1, "the client categories are no list of one to three");
  for (int number : categories)
  {
    if (!TramixDb::Instance()->HasRow(TableId::ClientCategories, number + 1))
      this->Report("Globals", -1, "the client category %d does not exist", number);
  }
}

void SavegameCheck::CheckDates()
{
  // Birth dates lie in the last century; every date the game computes with stays before 2100,
  // where the hour codes of its id texts end. "Not set" and "for ever" have values of their own.
  const F::DateTime since(1900, 1, 1);
  const F::DateTime until(2100, 1, 1);
  for (int n = 0; n < TableId::Count; ++n)
  {
    const F::Ptr<F::Db::Dataset> data = TramixDb::Instance()->Data(n);
    if (!data.IsValid())
      continue;
    const Table values = data->Values();
    for (int column = 0; column < values->NumColumns(); ++column)
    {
      if (values->ColumnAttrType(column) != F::Attr::DateTimeType)
        continue;
      for (int row : LiveRows(values))
      {
        const F::DateTime date = values->GetDateTime(column, row);
        if (date == F::DateTime::MinValue || date == F::DateTime::MaxValue || (date >= since && date < until))
          continue;
        this->Report(TableId(n).Name().AsCharPtr(), values->GetInt(Attr::Id, row),
                     "the date %s '%s' lies outside the game's calendar", values->ColumnId(column).GetName().AsCharPtr(),
                     date.ToDefaultString().AsCharPtr());
        break;
      }
    }
  }
}

void SavegameCheck::CheckIds()
{
  // Every handle of a row takes a positive id; the used names are counted by position.
  const TableId saved[] = {TableId::Company,     TableId::VehiclesOffer,   TableId::VehiclesFleet, TableId::StaffOffer,
                           TableId::StaffHired,  TableId::PeopleNamesUsed, TableId::JobsCurrent,   TableId::JobsDone,
                           TableId::Instance,    TableId::Installments,    TableId::CashTransfers, TableId::Messages,
                           TableId::RewardsState};
  for (const TableId& table : saved)
  {
    const Table values = Values(table);
    for (int row : LiveRows(values))
    {
      if (values->GetInt(Attr::Id, row) < 1)
      {
        this->Report(table.Name().AsCharPtr(), values->GetInt(Attr::Id, row), "the id is not positive");
        break;
      }
    }
  }
  const Table used = Values(TableId::PeopleNamesUsed);
  for (int row = 0; row < used->NumRows(); ++row)
  {
    const int id = used->GetInt(Attr::Id, row);
    if (id != row + 1)
    {
      this->Report("PeopleNames_Used", id, "row %d holds another id", row + 1);
      break;
    }
    for (const F::Attr::AttrId& column :
         {F::Attr::AttrId(Attr::Count1), F::Attr::AttrId(Attr::Count2), F::Attr::AttrId(Attr::Count3)})
    {
      const int count = used->GetInt(column, row);
      if (count < 0 || count >= MaxNameCount)
        this->Report("PeopleNames_Used", id, "the count %d is out of range", count);
    }
  }
}

void SavegameCheck::CheckVehicles()
{
  TramixDb* db = TramixDb::Instance();
  const Table fleet = Values(TableId::VehiclesFleet);
  const Table tours = Values(TableId::Instance);
  std::map<int, int> listedBy;
  for (int row : LiveRows(fleet))
  {
    const int id = fleet->GetInt(Attr::Id, row);
    const F::String type = fleet->GetString(Attr::VehicleType, row);
    if (!IsKnownVehicleType(type))
      this->Report("Vehicles_Fleet", id, "the vehicle type '%s' does not exist", type.AsCharPtr());
    if (!db->HasRow(TableId::Vehicles, fleet->GetInt(Attr::TypeId, row)))
      this->Report("Vehicles_Fleet", id, "the model %d does not exist", fleet->GetInt(Attr::TypeId, row));
    const int connection = fleet->GetInt(Attr::ConnectionId, row);
    if (connection > 0)
    {
      const int other = DataUtil::FindRowIndexById(connection, fleet);
      if (connection == id || other < 0 || fleet->IsRowDeleted(other) ||
          fleet->GetInt(Attr::ConnectionId, other) != id)
        this->Report("Vehicles_Fleet", id, "the coupling to vehicle %d is not mutual", connection);
    }
    F::Array<int> ids;
    if (!ReadIds(fleet->GetString(Attr::InstanceIdList, row), 128, ids))
    {
      this->Report("Vehicles_Fleet", id, "the tour list is no id list");
      continue;
    }
    if (!IsMotorVehicle(type))
    {
      if (!ids.IsEmpty())
        this->Report("Vehicles_Fleet", id, "a trailer lists tours");
      continue;
    }
    if (ids.IsEmpty())
    {
      this->Report("Vehicles_Fleet", id, "the vehicle has no planning slot");
      continue;
    }
    for (int i = 0; i < ids.Size(); ++i)
    {
      const int tourId = ids[i];
      if (!listedBy.emplace(tourId, id).second)
      {
        this->Report("Vehicles_Fleet", id, "tour %d is listed twice", tourId);
        continue;
      }
      const int tour = DataUtil::FindRowIndexById(tourId, tours);
      if (tour < 0 || tours->IsRowDeleted(tour))
      {
        this->Report("Vehicles_Fleet", id, "tour %d does not exist", tourId);
        continue;
      }
      if (tours->GetInt(Attr::VehicleId, tour) != id)
        this->Report("Vehicles_Fleet", id, "tour %d belongs to another vehicle", tourId);
      const bool scheduled = tours->GetDateTime(Attr::DateFrom, tour) < tours->GetDateTime(Attr::DateUntil, tour);
      const bool last = i == ids.Size() - 1;
      F::Array<int> jobs;
      ReadIds(tours->GetString(Attr::JobIdList, tour), 128, jobs);
      if (last && (scheduled || !jobs.IsEmpty()))
        this->Report("Vehicles_Fleet", id, "the planning slot %d is a planned tour", tourId);
    }
  }
  for (int row : LiveRows(tours))
  {
    const int id = tours->GetInt(Attr::Id, row);
    if (listedBy.count(id) == 0)
      this->Report("Instance", id, "no vehicle lists the tour");
  }
}

void SavegameCheck::CheckStaff()
{
  const F::DateTime now = Values(TableId::Globals)->GetDateTime(Attr::GameTime, 0);
  for (const BindingMismatch& mismatch : FindBindingMismatches(now))
  {
    if (mismatch.vehicleNames)
      this->Report("Vehicles_Fleet", mismatch.vehicleId, "driver %d is not bound to the vehicle", mismatch.staffId);
    else
      this->Report("Staff_Hired", mismatch.staffId, "vehicle %d is not bound to the driver", mismatch.vehicleId);
  }
}

void SavegameCheck::CheckJobs()
{
  TramixDb* db = TramixDb::Instance();
  const Table jobs = Values(TableId::JobsCurrent);
  const Table tours = Values(TableId::Instance);
  const int cities = this->map.NumCities();
  for (int row : LiveRows(jobs))
  {
    const int id = jobs->GetInt(Attr::Id, row);
    if (!db->HasRow(TableId::Clients, jobs->GetInt(Attr::ClientId, row)))
      this->Report("Jobs_Current", id, "the client %d does not exist", jobs->GetInt(Attr::ClientId, row));
    for (const F::Attr::AttrId& column : {F::Attr::AttrId(Attr::PickupCityId), F::Attr::AttrId(Attr::DeliveryCityId)})
    {
      const int city = jobs->GetInt(column, row);
      if (city < 1 || city > cities)
        this->Report("Jobs_Current", id, "the city %d does not exist", city);
    }
    const int state = jobs->GetInt(Attr::JobState, row);
    if (state < 0 || state >= JobState::Count)
      this->Report("Jobs_Current", id, "the state %d does not exist", state);
    const int tourId = jobs->GetInt(Attr::InstanceId, row);
    if (tourId == -1)
    {
      if (JobState::IsOnTour(state))
        this->Report("Jobs_Current", id, "a job under way has no tour");
      continue;
    }
    if (JobState::IsBeforeTour(state))
      this->Report("Jobs_Current", id, "a job not taken on lies on a tour");
    const int tour = DataUtil::FindRowIndexById(tourId, tours);
    F::Array<int> listed;
    if (tour < 0 || tours->IsRowDeleted(tour) || !ReadIds(tours->GetString(Attr::JobIdList, tour), 128, listed) ||
        !listed.Contains(id))
      this->Report("Jobs_Current", id, "tour %d does not carry the job", tourId);
  }
  const Table done = Values(TableId::JobsDone);
  for (int row : LiveRows(done))
  {
    for (const F::Attr::AttrId& column : {F::Attr::AttrId(Attr::PickupCityId), F::Attr::AttrId(Attr::DeliveryCityId)})
    {
      const int city = done->GetInt(column, row);
      if (city < 1 || city > cities)
        this->Report("Jobs_Done", done->GetInt(Attr::Id, row), "the city %d does not exist", city);
    }
  }
}

void SavegameCheck::CheckTours()
{
  RouteMap& routes = *this->map.Routes();
  const Table tours = Values(TableId::Instance);
  const Table jobs = Values(TableId::JobsCurrent);
  const Table fleet = Values(TableId::VehiclesFleet);
  const Table staff = Values(TableId::StaffHired);
  const F::DateTime now = Values(TableId::Globals)->GetDateTime(Attr::GameTime, 0);
  for (int row : LiveRows(tours))
  {
    const int id = tours->GetInt(Attr::Id, row);
    const int vehicle = DataUtil::FindRowIndexById(tours->GetInt(Attr::VehicleId, row), fleet);
    if (vehicle < 0 || fleet->IsRowDeleted(vehicle) || !IsMotorVehicle(fleet->GetString(Attr::VehicleType, vehicle)))
      this->Report("Instance", id, "the vehicle %d does not exist", tours->GetInt(Attr::VehicleId, row));
    const int state = tours->GetInt(Attr::TourState, row);
    if (state < TourState::Inactive || state >= TourState::Count)
      this->Report("Instance", id, "the state %d does not exist", state);
    const int driver = tours->GetInt(Attr::CurrentDriver, row);
    if (driver < 0 || driver >= Const::MaxNumDrivers)
      this->Report("Instance", id, "the driver at the wheel %d does not exist", driver);
    const int next = tours->GetInt(Attr::NextState, row);
    if (next < -1 || next >= TourState::Count)
      this->Report("Instance", id, "the next state %d does not exist", next);
    const F::DateTime from = tours->GetDateTime(Attr::DateFrom, row);
    const F::DateTime until = tours->GetDateTime(Attr::DateUntil, row);
    // A tour without a plan waits for ever (its departure is "for ever"); every other tour is
    // a span of time.
    if ((state != TourState::Inactive || from != F::DateTime::MaxValue) && !(from < until))
      this->Report("Instance", id, "the tour's times are no span");
    // Tours start at their departure: one still waiting for it an hour after it was due was
    // never planned by the game.
    if (state == TourState::Inactive && from < until && from + F::TimeSpan(0, 1, 0, 0) < now)
      this->Report("Instance", id, "the tour should have left at %s", from.ToDefaultString().AsCharPtr());

    F::Array<int> jobIds;
    if (!ReadIds(tours->GetString(Attr::JobIdList, row), Const::MaxNumJobs, jobIds))
      this->Report("Instance", id, "the job list is no list of at most two jobs");
    for (int jobId : jobIds)
    {
      const int job = DataUtil::FindRowIndexById(jobId, jobs);
      if (job < 0 || jobs->IsRowDeleted(job) || jobs->GetInt(Attr::InstanceId, job) != id)
        this->Report("Instance", id, "job %d does not ride on the tour", jobId);
    }
    F::Array<int> handled;
    if (!ReadIds(tours->GetString(Attr::HandledJobIdList, row), 128, handled))
      this->Report("Instance", id, "the handled jobs are no id list");

    StopList route;
    if (!ReadRoute(routes, tours->GetString(Attr::Route, row), route))
    {
      this->Report("Instance", id, "the route is no list of stops on the roads");
      continue;
    }
    for (int i = 0; i < route.Size(); ++i)
    {
      const MapStop& stop = route[i];
      if ((stop.type != StopType::Pickup && stop.type != StopType::Delivery) || jobIds.Contains(stop.id))
        continue;
      // Earlier versions kept the stop at which a resting crew stands after leaving it as it
      // was planned, naming a job that may have been delivered since; the tour only goes on
      // from its place, so the stop is kept as that place.
      if (i == 0 && TourState::HasLeftStop(state))
      {
        StopList repaired = route;
        repaired[0] = MapStop(stop.pos, StopType::Unknown, -1);
        this->repairs.Append(Repair{row, repaired.Encode(),
                                    F::String::FromFormat("tour %d stands at the stop for job %d, which it has left: "
                                                          "the stop is kept as a place",
                                                          id, stop.id)});
        continue;
      }
      this->Report("Instance", id, "the route stops for job %d, which the tour does not carry", stop.id);
    }
    // The stops follow each other on the roads.
    for (int i = 0; i + 1 < route.Size(); ++i)
    {
      if (!this->map.Routes()->FindRoute(route[i].pos, route[i + 1].pos).IsValid())
      {
        this->Report("Instance", id, "no road leads from stop %d to the next", i + 1);
        break;
      }
    }
    for (const F::Attr::AttrId& column : {F::Attr::AttrId(Attr::RoutePos), F::Attr::AttrId(Attr::EndRoutePos)})
    {
      MapPosition pos;
      if (!ReadPosition(routes, tours->GetString(column, row), pos))
        this->Report("Instance", id, "the position %s is no place on the roads", column.GetName().AsCharPtr());
    }

    using Crew = TimedIdList<Id2>::Binding;
    const Crew crew = Crew::Decode(tours->GetString(Attr::DriverBinding, row));
    for (int slot = 0; slot < Id2::NumIds; ++slot)
    {
      const int staffId = crew.Id(slot);
      const int member = staffId < 0 ? -1 : DataUtil::FindRowIndexById(staffId, staff);
      if (staffId >= 0 && (member < 0 || staff->IsRowDeleted(member)))
        this->Report("Instance", id, "the driver %d is not employed", staffId);
    }
  }
}

void SavegameCheck::CheckMessages()
{
  const Table messages = Values(TableId::Messages);
  for (int row : LiveRows(messages))
  {
    const int kind = messages->GetInt(Attr::TypeId, row);
    if (kind < 0 || kind >= MessageKind::Count)
      this->Report("Messages", messages->GetInt(Attr::Id, row), "the kind %d does not exist", kind);
  }
}
} // namespace Game
