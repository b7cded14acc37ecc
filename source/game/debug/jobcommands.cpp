// The console commands for jobs: "job" lists current jobs, "job.add" creates one through the
// game's job generator from key=value parameters.
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/loca.h"

namespace TramixCommands
{
namespace
{
/// The region code of the city's country; empty for an unknown city.
F::String CityRegionCode(int cityId)
{
  // Takes the city's country code, then scans the countries table for the first live row with that
  // code; deleted rows are skipped.
  const F::String country = Game::Map::Instance()->CityCountryCode(cityId);
  const F::Ptr<F::Attr::AttributeTable> countries = TramixDb::Instance()->Data(TableId::Countries)->Values();
  for (int row = 0; row < countries->NumRows(); ++row)
  {
    if (!countries->IsRowDeleted(row) && countries->GetString(Attr::CountryCode, row) == country)
      return countries->GetString(Attr::RegionCode, row);
  }
  return F::String();
}

/// A window text; a window whose end lies before its start (a cell changed by hand) is shown
/// as its two dates rather than stopping the game.
F::String WindowText(const F::DateTimeRange& range)
{
  if (range.since > range.until)
    return DataUtil::DateRangeDebugText(range);
  return DataUtil::DateRangeText(range);
}

void PrintJob(DebugShell& shell, int id)
{
  const Game::Job job(id);
  // Each detail line is indented by two spaces.
  shell.PrintfWide(u"  status: %s", F::String(Game::JobState::ToString(job.State())).AsWideCharPtr());
  // A unit or type changed by hand to no known one leaves the amount out.
  const Game::Cargo cargo = job.Cargo();
  F::String cargoText = cargo.IsValid() ? cargo.ToString(job.Amount(false)) : F::String();
  // The flags follow the cargo text; with no valid cargo the text is only the flags, e.g. "
  // perishable hazardous".
  if (job.IsPerishable())
    cargoText += " perishable";
  if (job.IsHazardous())
    cargoText += " hazardous";
  shell.PrintfWide(u"  cargo: %s (%s)", cargoText.AsWideCharPtr(), job.CargoDesc().AsWideCharPtr());
  const int clientId = job.ClientId();
  // A client row gone from the table leaves the name empty.
  const TableRow client = TramixDb::Instance()->FindTableRow(TableId::Clients, clientId);
  const F::String clientName = IsLiveRow(client) ? client.GetString(Attr::Name) : F::String();
  shell.PrintfWide(u"  client: %s (id=%d)", clientName.AsWideCharPtr(), clientId);
  shell.PrintfWide(u"  from: %s, %s (%s)", job.PickupCityName().AsWideCharPtr(), CityRegionCode(job.PickupCityId()).AsWideCharPtr(),
               WindowText(job.PickupRange()).AsWideCharPtr());
  shell.PrintfWide(u"  to: %s, %s (%s)", job.DeliveryCityName().AsWideCharPtr(),
               CityRegionCode(job.DeliveryCityId()).AsWideCharPtr(), WindowText(job.DeliveryRange()).AsWideCharPtr());
  shell.PrintfWide(u"  payment: %s", Loca::Instance()->FormatCurrency(job.Payment()).AsWideCharPtr());
  // An instance id of -1 leaves the instance line out.
  if (job.InstanceId() != -1)
    shell.PrintfWide(u"  instance: %d", job.InstanceId());
}

/// The parameter's value must be a value of its kind where it is given; prints why not.
bool CheckParam(DebugShell& shell, const DataUtil::Params& params, const char* key, F::Attr::AttributeType type)
{
  // An absent parameter passes; only given values are checked.
  if (!params.Contains(key))
    return true;
  const F::String& value = params.ValueOf(key);
  bool valid = true;
  switch (type)
  {
  case F::Attr::IntType:
    // Numbers must not be empty; booleans and dates are left to their own parsers, and any other
    // kind is never refused.
    valid = !value.IsEmpty() && value.IsValidInt();
    break;
  case F::Attr::FloatType:
    valid = !value.IsEmpty() && value.IsValidFloat();
    break;
  case F::Attr::BoolType:
    valid = value.IsValidBool();
    break;
  case F::Attr::DateTimeType:
  {
    F::DateTime date;
    valid = ParseDateTime(value, date);
    break;
  }
  default:
    break;
  }
  // The message names the value and the key, e.g. invalid value `x` for amount.
  if (!valid)
    shell.PrintfWide(u"invalid value `%s` for %s", value.AsWideCharPtr(), F::String(key).AsWideCharPtr());
  return valid;
}

/// The id of the named city; prints the error for a name that names none.
int CityParam(DebugShell& shell, const DataUtil::Params& params, const char* key, const char* defaultName)
{
  const F::String name = params.ValueOrDefault(key, defaultName);
  const int id = Game::Map::Instance()->CityByName(name);
  // Ids of zero and below count as no city; callers stop on them, the message being printed
  // already.
  if (id <= 0)
    shell.PrintfWide(u"unknown city `%s`", name.AsWideCharPtr());
  return id;
}
} // namespace

bool JobCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  return ListRows(shell, args, TableId::JobsCurrent, u"no job with id %d", PrintJob);
}

bool JobAddCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  // Every error below prints its own message and returns true, so the shell adds no usage; only
  // more than one parameter argument returns false.
  if (!RequireGame(shell))
    return true;
  if (args.Size() > 2)
    return false;
  DataUtil::Params params;
  if (args.Size() == 2)
  {
    // All parameters come in the one argument, in the form the usage text shows; quoting keeps
    // blanks inside it. An empty result is taken as a parse failure.
    params = DataUtil::DecodeParams(args[1]);
    if (params.IsEmpty())
    {
      shell.PrintfWide(u"error parsing values");
      return true;
    }
  }
  const struct
  {
    const char* key;
    F::Attr::AttributeType type;
  } typed[] = {{"client", F::Attr::IntType},          {"amount", F::Attr::FloatType},
               {"payment", F::Attr::FloatType},       {"perishable", F::Attr::BoolType},
               {"hazardous", F::Attr::BoolType},      {"pickupfrom", F::Attr::DateTimeType},
               {"pickupuntil", F::Attr::DateTimeType}, {"deliveryfrom", F::Attr::DateTimeType},
               {"deliveryuntil", F::Attr::DateTimeType}};
  // All typed values are checked before any is read, so the Get*Param calls below see only
  // well-formed text; the first bad one ends the command.
  for (const auto& param : typed)
  {
    if (!CheckParam(shell, params, param.key, param.type))
      return true;
  }
  // Without a client the generator draws one; a named client must exist.
  const int clientId = DataUtil::GetIntParam(params, "client", -1);
  // The default -1 is never checked, since the lookup runs only when client is given.
  if (params.Contains("client") && !TramixDb::Instance()->HasRow(TableId::Clients, clientId))
  {
    shell.PrintfWide(u"unknown client %d", clientId);
    return true;
  }
  // Without pickupcity or deliverycity the default names are used; either name must resolve to a
  // city.
  const int pickupCityId = CityParam(shell, params, "pickupcity", "Kiel");
  if (pickupCityId <= 0)
    return true;
  const int deliveryCityId = CityParam(shell, params, "deliverycity", "Hannover");
  if (deliveryCityId <= 0)
    return true;
  if (deliveryCityId == pickupCityId)
  {
    shell.PrintfWide(u"the pickup and delivery city are the same");
    return true;
  }
  const F::String typeName = params.ValueOrDefault("cargotype", "General");
  const F::String unitName = params.ValueOrDefault("cargounit", "t");
  // Unknown type or unit names make the cargo invalid, which is reported with both names; the
  // hazardous and perishable flags go into the cargo too.
  const Game::Cargo cargo(Game::CargoType::FromString(typeName), Game::CargoUnit::FromString(unitName),
                          DataUtil::GetBoolParam(params, "hazardous", false),
                          DataUtil::GetBoolParam(params, "perishable", false));
  if (!cargo.IsValid())
  {
    shell.PrintfWide(u"unknown cargo `%s` in `%s`", typeName.AsWideCharPtr(), unitName.AsWideCharPtr());
    return true;
  }
  // A missing bound leaves the window open on that side, reaching to the earliest or latest date.
  const F::DateTimeRange pickup(DataUtil::GetDateTimeParam(params, "pickupfrom", F::DateTime::MinValue),
                                DataUtil::GetDateTimeParam(params, "pickupuntil", F::DateTime::MaxValue));
  const F::DateTimeRange delivery(DataUtil::GetDateTimeParam(params, "deliveryfrom", F::DateTime::MinValue),
                                  DataUtil::GetDateTimeParam(params, "deliveryuntil", F::DateTime::MaxValue));
  if (pickup.IsEmpty() || delivery.IsEmpty())
  {
    shell.PrintfWide(u"a window must end after it starts");
    return true;
  }
  const F::String desc = params.ValueOrDefault("desc", "DEBUG");
  Game::Manager* manager = Game::Manager::Instance();
  // Amount defaults to 0.5 and payment to 0.0; the game's current time goes along with the checked
  // values.
  const TableRow row = manager->GetGenerator()->CreateJob(
    clientId, desc, DataUtil::GetFloatParam(params, "amount", 0.5f), pickupCityId, deliveryCityId,
    DataUtil::GetFloatParam(params, "payment", 0.0f), manager->Now(), cargo, pickup, delivery);
  // A row that is not live means the generator made no job.
  if (!IsLiveRow(row))
    shell.PrintfWide(u"failed creating job");
  else
    shell.PrintfWide(u"created new job with id %d", row.GetInt(Attr::Id));
  return true;
}

F::String JobAddCommand::GetHelp(const F::String& name) { return name + " [param=value;...]"; }

bool JobAcceptCommand::Execute(DebugShell& shell, const F::Array<F::String>& args)
{
  if (!RequireGame(shell))
    return true;
  // Up to two arguments, both whole numbers; anything else returns false so the shell prints the
  // usage.
  if (args.Size() > 3 || (args.Size() > 1 && !args[1].IsValidInt()) || (args.Size() > 2 && !args[2].IsValidInt()))
    return false;
  TramixDb* db = TramixDb::Instance();
  int jobId = args.Size() > 1 ? static_cast<int>(args[1].AsInt()) : -1;
  // Without a job id the highest id among live open current jobs is taken; example: open jobs 4
  // and 7 with 9 closed give 7. Starting at -1 lets any id win the first comparison.
  if (jobId == -1)
  {
    const F::Ptr<F::Attr::AttributeTable> jobs = db->Data(TableId::JobsCurrent)->Values();
    for (int row = 0; row < jobs->NumRows(); ++row)
    {
      const int id = jobs->GetInt(Attr::Id, row);
      if (!jobs->IsRowDeleted(row) && id > jobId && Game::Job(id).IsOpen())
        jobId = id;
    }
  }
  // This also catches the case where no open job was found and jobId is still -1.
  if (jobId < 0 || !db->HasRow(TableId::JobsCurrent, jobId) || !Game::Job(jobId).IsOpen())
  {
    shell.PrintfWide(u"no open job %d", jobId);
    return true;
  }
  const int vehicleId = args.Size() > 2 ? static_cast<int>(args[2].AsInt()) : -1;
  // -1 means any truck in the fleet may take the job.
  if (vehicleId != -1 && !Game::Vehicle::IsInFleet(vehicleId))
  {
    shell.PrintfWide(u"no vehicle with id %d", vehicleId);
    return true;
  }
  // Why the last tour asked refused the job; None while no tour was asked.
  Game::Refusal refused = Game::Refusal::None;
  const F::Ptr<F::Attr::AttributeTable> fleet = db->Data(TableId::VehiclesFleet)->Values();
  for (int row = 0; row < fleet->NumRows(); ++row)
  {
    const Game::Vehicle vehicle(fleet->GetInt(Attr::Id, row));
    // Deleted rows, vehicles other than the one asked for and vehicles that are not trucks are
    // skipped.
    if (fleet->IsRowDeleted(row) || (vehicleId != -1 && vehicle.Id() != vehicleId) || !vehicle.IsTruck())
      continue;
    // A tour not started yet that has room comes before the planning slot, which is last.
    for (int tourId : vehicle.InstanceIdList())
    {
      // Tours already active are skipped.
      if (Game::Instance(tourId).IsActive())
        continue;
      // refused keeps the reason from the last tour that refused; the first tour that accepts ends
      // the command.
      refused = Game::Manager::Instance()->Operations().AcceptJob(jobId, tourId);
      if (refused != Game::Refusal::None)
        continue;
      // The tour printed is read back from the job after acceptance.
      shell.PrintfWide(u"job %d on tour %d of vehicle %d", jobId, Game::Job(jobId).InstanceId(), vehicle.Id());
      return true;
    }
  }
  // None here means no tour was tried at all, for example when every tour is active or no truck
  // matched.
  if (refused == Game::Refusal::None)
    shell.PrintfWide(u"no tour takes job %d", jobId);
  else
    shell.PrintfWide(u"no tour takes job %d: %s", jobId, ReasonText(refused).AsWideCharPtr());
  return true;
}

F::String JobAcceptCommand::GetHelp(const F::String& name) { return name + " [job id] [vehicle id]"; }
} // namespace TramixCommands
