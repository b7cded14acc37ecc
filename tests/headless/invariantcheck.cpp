// The invariants of a running game, read from its rows.
#include "headless/invariantcheck.h"

#include "game/db/gamecolumns.h"
#include "game/db/idtext.h"
#include "game/db/liverows.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/bindingmirror.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/job.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/types.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <set>

namespace Headless
{
namespace
{
using Table = F::Ptr<F::Attr::AttributeTable>;

// The live table of the game database's table; the checks walk it with LiveRows and look up ids in
// it with FindRowIndexById.
Table Values(TableId table)
{
  return TramixDb::Instance()->Data(table)->Values();
}

// Formats a fault printf-style into a fixed 512-byte buffer. vsnprintf cuts longer text short
// rather than overrunning, so a fault line holds at most 511 characters.
void Add(InvariantCheck::Faults& faults, const char* format, ...)
{
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  faults.emplace_back(text);
}

/// The vehicle that a transfer's or a message's parameters name; empty when they name none.
std::string Registration(const F::String& valueList)
{
  return DataUtil::DecodeParams(valueList).ValueOrDefault(F::String("registration"), F::String()).AsCharPtr();
}

/// The spacing of floats near the value: what one rounding of a float sum may lose.
double FloatStep(double value)
{
  // Example: near 1000.0 floats are 2^-14 apart, so the step is about 0.000061; near 1,000,000 it
  // is 0.0625.
  const float f = static_cast<float>(std::fabs(value));
  // Stepping toward a larger target gives the next float above. The +1 keeps the target above the
  // value even at zero, where the step is the smallest subnormal.
  return static_cast<double>(std::nextafter(f, 2.0f * f + 1.0f) - f);
}

bool IsMotorVehicle(const F::String& type)
{
  using Game::VehicleType;
  // Only these three types count as motor vehicles; CheckPlanningSlots treats any other type
  // string as a trailer.
  for (VehicleType::Code code : {VehicleType::Light, VehicleType::Medium, VehicleType::Heavy})
  {
    if (type == VehicleType::ToString(code))
      return true;
  }
  return false;
}

bool OnTourState(int state)
{
  using Game::JobState;
  // These states need a tour: a job in one of them with a negative tour id is a fault in
  // CheckJobTourLinks.
  return state == JobState::Assigned || state == JobState::AssignedTransfer || state == JobState::Loaded ||
         state == JobState::LoadedTransfer;
}

/// The registration of the vehicle coupled to the fleet vehicle; empty when there is none.
std::string PartnerRegistration(int vehicleId)
{
  TramixDb* db = TramixDb::Instance();
  // An id without a fleet row has no partner, and neither has the -1 default of a missing
  // vehicle_id parameter.
  if (!db->HasRow(TableId::VehiclesFleet, vehicleId))
    return std::string();
  const int partner = db->GetTableRow(TableId::VehiclesFleet, vehicleId).GetInt(Attr::ConnectionId);
  // ConnectionId -1 means uncoupled; a partner id whose row is gone also yields no partner.
  if (partner == -1 || !db->HasRow(TableId::VehiclesFleet, partner))
    return std::string();
  return db->GetTableRow(TableId::VehiclesFleet, partner).GetString(Attr::Registration).AsCharPtr();
}

bool OffTourState(int state)
{
  using Game::JobState;
  // These states must have no tour. A state in neither this list nor OnTourState may have a tour
  // or not.
  return state == JobState::Open || state == JobState::Scheduled || state == JobState::ScheduledTransfer;
}
} // namespace

InvariantCheck::InvariantCheck(Game::Manager& manager) : manager(manager)
{
  // Remember marks every transfer that is not waiting as booked, so moves.booked sums all bookings
  // still in the rows. Example: an account of 50,000 with booked transfers summing -2,000 gives a
  // start of 52,000.
  const Moves moves = this->Remember();
  this->lastAccount = this->manager.GetCompany().Account();
  this->lastOpen = this->manager.GetCompany().OpenRevenues();
  this->startAccount = this->lastAccount - moves.booked;
}

InvariantCheck::Faults InvariantCheck::Run()
{
  // The order matters. CheckLedger calls Remember, which refreshes the memory that CheckAccidents
  // reads. It also widens openAllowance before CheckOpenRevenues compares against it.
  Faults faults;
  this->CheckLedger(faults);
  this->CheckOpenRevenues(faults);
  this->CheckAccidents(faults);
  CheckBindingMirror(faults, this->manager.Now());
  CheckPlanningSlots(faults);
  CheckJobTourLinks(faults);
  return faults;
}

InvariantCheck::Moves InvariantCheck::Remember()
{
  // Transfers still queued in the manager are waiting; every other transfer row is taken as
  // booked.
  std::set<int> waiting;
  for (const Game::CashTransfer& transfer : this->manager.QueuedCashTransfers())
    waiting.insert(transfer.id);
  const Table values = Values(TableId::CashTransfers);
  for (int row : DataUtil::LiveRows(values))
  {
    const int id = values->GetInt(Attr::Id, row);
    Seen& seen = this->transfers[id];
    // The fields are copied only when an id is first seen, so a transfer keeps its values after
    // its row is purged. A later change to the row is not picked up.
    if (seen.kind.empty())
    {
      seen.kind = values->GetString(Attr::StringId, row).AsCharPtr();
      seen.registration = Registration(values->GetString(Attr::ValueList, row));
      seen.date = values->GetDateTime(Attr::Date, row);
      seen.amount = values->GetFloat(Attr::Amount, row);
    }
  }
  Moves moves;
  // The booked flag keeps a transfer from being added twice, so moves covers only the bookings
  // since the previous call.
  for (auto& [id, seen] : this->transfers)
  {
    if (seen.booked || waiting.count(id) > 0)
      continue;
    seen.booked = true;
    moves.booked += seen.amount;
    moves.bookedMagnitude += std::fabs(seen.amount);
    ++moves.numBooked;
    // A positive transfer may have waited in between: it entered and left the open revenues.
    if (seen.amount > 0.0)
    {
      moves.openMagnitude += seen.amount;
      moves.numOpenChanges += 2;
    }
  }
  // The counted flag keeps a transfer that waits across several calls from being added more than
  // once.
  for (int id : waiting)
  {
    // operator[] creates an empty Seen for a waiting id that the rows did not yet show. Its amount
    // of 0 adds nothing, and its empty kind lets a later Remember fill it in.
    Seen& seen = this->transfers[id];
    if (!seen.counted && seen.amount > 0.0)
    {
      moves.openMagnitude += seen.amount;
      ++moves.numOpenChanges;
    }
    seen.counted = true;
  }
  return moves;
}

void InvariantCheck::CheckLedger(Faults& faults)
{
  // Makes two checks: the change since the last call against the bookings since then, and the
  // account against the start plus every booking ever seen.
  const Moves moves = this->Remember();
  // The account is a float: each booking rounds it once, at most by half the float spacing of
  // the largest balance it passed through.
  const double dayAllowance =
    (moves.numBooked + 1) * FloatStep(std::fabs(this->lastAccount) + moves.bookedMagnitude);
  // The total allowance only grows, because the rounding of every past booking may add up in the
  // total check below.
  this->ledgerAllowance += dayAllowance;
  const double account = this->manager.GetCompany().Account();
  const double delta = account - this->lastAccount;
  // The 0.005 is half a cent of tolerance for the two-decimal amounts, on top of the rounding
  // allowance.
  if (std::fabs(delta - moves.booked) > 0.005 + dayAllowance)
  {
    Add(faults, "ledger: the account moved by %.2f, the %d transfers booked since the last check by %.2f", delta,
        moves.numBooked, moves.booked);
  }
  // The next call sizes its day allowance from this value.
  this->lastAccount = account;

  // Purged transfers still count here, since the memory keeps them.
  double total = this->startAccount;
  int bookings = 0;
  for (const auto& entry : this->transfers)
  {
    if (entry.second.booked)
    {
      total += entry.second.amount;
      ++bookings;
    }
  }
  if (std::fabs(account - total) > 0.005 + this->ledgerAllowance)
  {
    Add(faults, "ledger: account %.2f, start %.2f plus %d booked transfers %.2f", account, this->startAccount,
        bookings, total);
  }
  // Uses lastOpen from the previous CheckOpenRevenues call, or from the constructor on the first
  // run.
  this->openAllowance += (moves.numOpenChanges + 1) * FloatStep(std::fabs(this->lastOpen) + moves.openMagnitude);
}

void InvariantCheck::CheckOpenRevenues(Faults& faults)
{
  const Table values = Values(TableId::CashTransfers);
  double expected = 0.0;
  int count = 0;
  // Sums the positive amounts of the queued transfers as the manager holds them. Negative waiting
  // transfers are checked for their row but not added.
  for (const Game::CashTransfer& transfer : this->manager.QueuedCashTransfers())
  {
    const int row = DataUtil::FindRowIndexById(transfer.id, values);
    if (row < 0)
    {
      Add(faults, "open revenues: waiting transfer %d has no row", transfer.id);
      continue;
    }
    // This is an exact float comparison: the queue and the row must hold the same value.
    if (values->GetFloat(Attr::Amount, row) != transfer.amount)
    {
      Add(faults, "open revenues: waiting transfer %d of %.2f has the row amount %.2f", transfer.id,
          static_cast<double>(transfer.amount), static_cast<double>(values->GetFloat(Attr::Amount, row)));
    }
    if (transfer.amount > 0.0f)
    {
      expected += transfer.amount;
      ++count;
    }
  }
  const double open = this->manager.GetCompany().OpenRevenues();
  // lastOpen is stored before the comparison, so the next CheckLedger sizes its allowance from the
  // current open revenues even when this call reports a fault.
  this->lastOpen = open;
  if (std::fabs(open - expected) > 0.005 + this->openAllowance)
    Add(faults, "open revenues: %.2f, the %d waiting positive transfers sum to %.2f", open, count, expected);
}

void InvariantCheck::CheckAccidents(Faults& faults)
{
  const Table messages = Values(TableId::Messages);
  for (int row : DataUtil::LiveRows(messages))
  {
    const int kind = messages->GetInt(Attr::TypeId, row);
    // Only minor and major accident messages are handled, each message id once; an id already in
    // accidents is skipped.
    if ((kind != Game::MessageKind::AccidentMinor && kind != Game::MessageKind::AccidentMajor) ||
        !this->accidents.insert(messages->GetInt(Attr::Id, row)).second)
      continue;
    const DataUtil::Params params = DataUtil::DecodeParams(messages->GetString(Attr::ValueList, row));
    Accident accident;
    accident.registration = params.ValueOrDefault(F::String("registration"), F::String()).AsCharPtr();
    accident.when = messages->GetDateTime(Attr::Date, row);
    if (kind == Game::MessageKind::AccidentMinor)
    {
      this->CheckMinorAccident(faults, accident);
    }
    else if (!DataUtil::GetBoolParam(params, "total_loss", false))
    {
      // The combination stays together in the workshop until the repair is booked.
      accident.partner = PartnerRegistration(DataUtil::GetIntParam(params, "vehicle_id", -1));
      // The partner is read now, while the coupling stands, and kept with the accident.
      this->repairsDue.push_back(accident);
    }
  }
  // Pending major accidents are retried on every call. Those that CheckMajorAccident settles are
  // erased, and the rest wait for the next day.
  for (auto due = this->repairsDue.begin(); due != this->repairsDue.end();)
    due = this->CheckMajorAccident(faults, *due) ? this->repairsDue.erase(due) : due + 1;
}

void InvariantCheck::CheckMinorAccident(Faults& faults, const Accident& accident)
{
  const F::String whenText = accident.when.ToDefaultString();
  // The repair is booked at the accident's moment, and the insurance refund is the vehicle's
  // next insurance payment queued after it (a later total loss of the vehicle pays out later).
  auto repair = this->transfers.end();
  auto refund = this->transfers.end();
  // The map is ordered by id. The repair is the vehicle's first servicing dated exactly at the
  // accident, and the refund is the vehicle's next insurance payment by id after it, whatever its
  // date.
  for (auto t = this->transfers.begin(); t != this->transfers.end(); ++t)
  {
    if (t->second.registration != accident.registration)
      continue;
    if (repair == this->transfers.end())
    {
      if (t->second.kind == "AccService" && t->second.date == accident.when)
        repair = t;
    }
    else if (t->second.kind == "AccInsurancePayment")
    {
      refund = t;
      break;
    }
  }
  // The accident counts as checked whether or not a repair is found.
  ++this->accidentsChecked;
  if (repair == this->transfers.end())
  {
    Add(faults, "accidents: the minor accident of %s (%s) has no repair booked", accident.registration.c_str(),
        whenText.AsCharPtr());
    return;
  }
  double back = 0.0;
  if (refund != this->transfers.end())
  {
    // Pairing the refund keeps a later major accident of the same vehicle from counting it.
    this->refundsPaired.insert(refund->first);
    back = refund->second.amount;
  }
  // Repairs are negative transfers, so cost is positive. Example: a repair of -800 and a refund of
  // 600 give -200, no fault; a refund of 801 earns 1.00 and is reported.
  const double cost = -repair->second.amount;
  if (back - cost > 0.005)
  {
    Add(faults, "accidents: the minor accident of %s (%s) earns %.2f: refund %.2f, repair %.2f",
        accident.registration.c_str(), whenText.AsCharPtr(), back - cost, back, cost);
  }
}

bool InvariantCheck::CheckMajorAccident(Faults& faults, const Accident& accident)
{
  const F::String whenText = accident.when.ToDefaultString();
  const F::TimeSpan week(7, 0, 0, 0);
  // The workshop books the repair of the vehicle, and of its partner with it, when it finishes
  // after the accident.
  auto repair = this->transfers.begin();
  // Finds the vehicle's servicing with the lowest id that is dated strictly after the accident.
  while (repair != this->transfers.end() &&
         !(repair->second.kind == "AccService" && repair->second.registration == accident.registration &&
           repair->second.date > accident.when))
    ++repair;
  if (repair == this->transfers.end())
  {
    // A day in the workshop: a week without the repair means it is never booked.
    if (this->manager.Now() < accident.when + week)
      return false;
    ++this->accidentsChecked;
    Add(faults, "accidents: the major accident of %s (%s) has no repair booked", accident.registration.c_str(),
        whenText.AsCharPtr());
    return true;
  }
  // The refunds, of the vehicle and of its partner, name the vehicle; they were queued at the
  // accident, before the repair, and fall due a week after it or later.
  double cost = 0.0;
  double back = 0.0;
  for (const auto& [id, seen] : this->transfers)
  {
    if (seen.kind == "AccService" && seen.date == repair->second.date &&
        (seen.registration == accident.registration ||
         (!accident.partner.empty() && seen.registration == accident.partner)))
      cost -= seen.amount;
    else if (seen.kind == "AccInsurancePayment" && seen.registration == accident.registration && id < repair->first &&
             seen.date >= accident.when + week && this->refundsPaired.count(id) == 0)
    {
      // Pairing here keeps the same refund from counting for a later accident of the vehicle.
      this->refundsPaired.insert(id);
      back += seen.amount;
    }
  }
  ++this->accidentsChecked;
  if (back - cost > 0.005)
  {
    Add(faults, "accidents: the major accident of %s (%s) earns %.2f: refund %.2f, repair %.2f",
        accident.registration.c_str(), whenText.AsCharPtr(), back - cost, back, cost);
  }
  // The accident is settled once its repair is found, whether or not a fault was reported.
  return true;
}

void InvariantCheck::CheckBindingMirror(Faults& faults, F::DateTime now)
{
  for (const Game::BindingMismatch& m : Game::FindBindingMismatches(now))
  {
    const F::String whenText = m.date.ToDefaultString();
    const char* when = whenText.AsCharPtr();
    // Each mismatch gives one line: which side names the other, and whether that other exists or
    // names something else.
    if (m.vehicleNames && !m.otherExists)
      Add(faults, "bindings: vehicle %d names staff %d, which does not exist (%s)", m.vehicleId, m.staffId, when);
    else if (m.vehicleNames)
      Add(faults, "bindings: vehicle %d names staff %d, whose binding names vehicle %d (%s)", m.vehicleId, m.staffId,
          m.driversVehicle, when);
    else if (!m.otherExists)
      Add(faults, "bindings: staff %d names vehicle %d, which does not exist (%s)", m.staffId, m.vehicleId, when);
    else
      Add(faults, "bindings: staff %d names vehicle %d, whose binding does not name it (%s)", m.staffId, m.vehicleId,
          when);
  }
}

void InvariantCheck::CheckPlanningSlots(Faults& faults)
{
  const Table fleet = Values(TableId::VehiclesFleet);
  const Table tours = Values(TableId::Instance);
  // Maps each tour id to the first vehicle that listed it, for the duplicate check and the final
  // check that every tour is listed.
  std::map<int, int> listedBy;
  for (int row : DataUtil::LiveRows(fleet))
  {
    const int vehicleId = fleet->GetInt(Attr::Id, row);
    const F::Array<int> ids = DataUtil::DecodeIdArray(fleet->GetString(Attr::InstanceIdList, row));
    if (!IsMotorVehicle(fleet->GetString(Attr::VehicleType, row)))
    {
      if (!ids.IsEmpty())
        Add(faults, "slots: trailer %d lists %d tours", vehicleId, ids.Size());
      continue;
    }
    if (ids.IsEmpty())
    {
      Add(faults, "slots: vehicle %d has no planning slot", vehicleId);
      continue;
    }
    for (int i = 0; i < ids.Size(); ++i)
    {
      const int id = ids[i];
      if (!listedBy.emplace(id, vehicleId).second)
      {
        Add(faults, "slots: tour %d is listed again by vehicle %d (first by %d)", id, vehicleId, listedBy[id]);
        // The checks after this are skipped, so a tour listed twice is judged only by its first
        // listing.
        continue;
      }
      const int tour = DataUtil::FindRowIndexById(id, tours);
      if (tour < 0)
      {
        Add(faults, "slots: vehicle %d lists tour %d, which does not exist", vehicleId, id);
        continue;
      }
      if (tours->GetInt(Attr::VehicleId, tour) != vehicleId)
      {
        Add(faults, "slots: vehicle %d lists tour %d of vehicle %d", vehicleId, id,
            tours->GetInt(Attr::VehicleId, tour));
      }
      // A tour counts as scheduled when its start lies before its end. The last tour in the list,
      // the planning slot, must not be scheduled and must hold no jobs.
      const bool scheduled = tours->GetDateTime(Attr::DateFrom, tour) < tours->GetDateTime(Attr::DateUntil, tour);
      const bool last = i == ids.Size() - 1;
      if (last && scheduled)
        Add(faults, "slots: the last tour %d of vehicle %d is scheduled", id, vehicleId);
      if (last && !DataUtil::DecodeIdArray(tours->GetString(Attr::JobIdList, tour)).IsEmpty())
        Add(faults, "slots: the planning slot %d of vehicle %d holds jobs", id, vehicleId);
    }
  }
  // Every live tour row must appear in some vehicle's list, or it is reported with the vehicle it
  // names.
  for (int row : DataUtil::LiveRows(tours))
  {
    const int id = tours->GetInt(Attr::Id, row);
    if (listedBy.count(id) == 0)
      Add(faults, "slots: tour %d of vehicle %d is listed by no vehicle", id, tours->GetInt(Attr::VehicleId, row));
  }
}

void InvariantCheck::CheckJobTourLinks(Faults& faults)
{
  const Table jobs = Values(TableId::JobsCurrent);
  const Table tours = Values(TableId::Instance);
  // Checks the links from both sides: each current job against its tour's job list, then each
  // tour's list against the current jobs.
  for (int row : DataUtil::LiveRows(jobs))
  {
    const int jobId = jobs->GetInt(Attr::Id, row);
    const int tourId = jobs->GetInt(Attr::InstanceId, row);
    const int state = jobs->GetInt(Attr::JobState, row);
    // A negative tour id means no tour; then only the on-tour states are faults.
    if (tourId < 0)
    {
      if (OnTourState(state))
        Add(faults, "jobs: job %d is %s without a tour", jobId, Game::JobState::ToString(state));
      continue;
    }
    // The state fault is reported, but the tour link is still checked.
    if (OffTourState(state))
      Add(faults, "jobs: job %d is %s on tour %d", jobId, Game::JobState::ToString(state), tourId);
    const int tour = DataUtil::FindRowIndexById(tourId, tours);
    if (tour < 0)
      Add(faults, "jobs: job %d names tour %d, which does not exist", jobId, tourId);
    else if (!DataUtil::DecodeIdArray(tours->GetString(Attr::JobIdList, tour)).Contains(jobId))
      Add(faults, "jobs: job %d names tour %d, which does not list it", jobId, tourId);
  }
  for (int row : DataUtil::LiveRows(tours))
  {
    const int tourId = tours->GetInt(Attr::Id, row);
    const F::Array<int> ids = DataUtil::DecodeIdArray(tours->GetString(Attr::JobIdList, row));
    for (int i = 0; i < ids.Size(); ++i)
    {
      // Looks only among the current jobs.
      const int job = DataUtil::FindRowIndexById(ids[i], jobs);
      if (job < 0)
        Add(faults, "jobs: tour %d lists job %d, which is no current job", tourId, ids[i]);
      else if (jobs->GetInt(Attr::InstanceId, job) != tourId)
      {
        Add(faults, "jobs: tour %d lists job %d, which names tour %d", tourId, ids[i],
            jobs->GetInt(Attr::InstanceId, job));
      }
    }
  }
}

double InvariantCheck::TransferSum(const std::string& kind) const
{
  double sum = 0.0;
  // Counts waiting and booked transfers alike, since the memory does not filter on booked.
  for (const auto& entry : this->transfers)
  {
    if (entry.second.kind == kind)
      sum += entry.second.amount;
  }
  return sum;
}

std::map<std::string, double> InvariantCheck::SumsByKind() const
{
  std::map<std::string, double> sums;
  // Kinds never seen are absent from the map rather than 0.
  for (const auto& entry : this->transfers)
    sums[entry.second.kind] += entry.second.amount;
  return sums;
}

int InvariantCheck::TransferCount(const std::string& kind) const
{
  return static_cast<int>(std::count_if(this->transfers.begin(), this->transfers.end(),
                                        [&](const auto& entry) { return entry.second.kind == kind; }));
}
} // namespace Headless
