// The game's data mappings: cargo and jobs, staff and vehicles, messages and cash transfers.
#include "game/gui/tramixmappings.h"

#include "framework/attr/attributetable.h"
#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/message.h"
#include "game/gameplay/reward.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/tourstepper.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <string>

namespace F
{
namespace
{
// The payload column's text for a Heavy vehicle.
const char* const NoPayload = "-";

// Called by the constructors below, directly or through CheckColumns, so that a mapping built on a
// missing dataset fails when it is built rather than when a cell is drawn.
void CheckData(const Ptr<Dataset>& data)
{
  F_ASSERT_MSG(data.IsValid(), "the mapping's dataset is set");
  F_ASSERT_MSG(data->Values().IsValid(), "the mapping's dataset has its value table");
}

// Checks only the columns named by the caller. Other data reached through the game handles is not
// checked here.
void CheckColumns(const Ptr<Dataset>& data, std::initializer_list<Attr::AttrId> columns)
{
  CheckData(data);
  for (const Attr::AttrId& column : columns)
    F_ASSERT_MSG(data->Values()->HasColumn(column), "the mapping's dataset has the column it reads");
}

const String& Text(const StringId& id) { return StringId::Text(&id); }

// A plain substring test on the text's char form. TransferDescMapping uses it to fill only the
// parameters that its text may name.
bool Holds(const String& text, const char* key) { return std::string(text.AsCharPtr()).find(key) != std::string::npos; }

/// The default font's line height: the size of the grids' inline icons.
String Icon(const char* image) { return UiUtil::IconMarkup(image, 0); }
/// An icon behind a text, set off from its last letter.
String IconAfterText(const char* image) { return " " + Icon(image); }

Game::Job JobAt(const Ptr<Dataset>& data, int row)
{
  Ptr<Dataset> dataset = data;
  return Game::Job(dataset, row);
}

Game::Staff StaffAt(const Ptr<Dataset>& data, int row)
{
  Ptr<Dataset> dataset = data;
  return Game::Staff(dataset, row);
}

// Unlike JobAt and StaffAt, the vehicle handle is built from a dataset row.
Game::Vehicle VehicleAt(const Ptr<Dataset>& data, int row) { return Game::Vehicle(DatasetRow(data, row)); }

/// The vehicle's model name, or empty for a vehicle id that is gone.
String ModelName(int vehicleId)
{
  // A vehicle that has left the fleet gives an empty name rather than reading a row that is gone.
  if (!Game::Vehicle::IsInFleet(vehicleId))
    return String();
  return Game::Vehicle(vehicleId).TypeName();
}

/// The Name of a row of a constant table, empty with a warning when there is none.
String RowName(TableId table, int id)
{
  // A missing row yields an empty name and a warning instead of a failed lookup.
  if (!TramixDb::Instance()->HasRow(table, id))
  {
    Warning("no row with id=%d in table=%s\n", id, table.Name().AsCharPtr());
    return String();
  }
  return TramixDb::Instance()->FindTableRow(table, id).GetString(::Attr::Name);
}
} // namespace

// Lists the professional flag first, then each training in TrainingType order, with the separator
// only between entries. For example, a professional with trainings 0 and 2 and ", " gives
// "professional, training 0, training 2". A driver with neither gives empty text.
String StaffQualificationsText(const Game::Staff& staff, const char* separator)
{
  String text;
  if (staff.IsProfessional())
    text = Text(ProfessionalDriver);
  for (int type = 0; type < Game::TrainingType::Count; ++type)
  {
    if (!staff.HasTraining(type))
      continue;
    if (!text.IsEmpty())
      text += separator;
    // StringId::Offset picks the type-th string after TrainingHazardous, so those strings must
    // follow the TrainingType order.
    text += StringId::Text(StringId::Offset(type, &TrainingHazardous));
  }
  return text;
}

// Lists the free capacity of each cargo type the instance's vehicle accepts, from General through
// Heavy, joined by " + ".
String InstancePayloadText(const Game::Instance& instance)
{
  const int vehicleId = instance.VehicleId();
  // A vehicle that has left the fleet gives an empty text.
  if (!Game::Vehicle::IsInFleet(vehicleId))
    return String();
  const bool perishableRoom = Game::Vehicle(vehicleId).CanCarryPerishable();
  String text;
  int count = 0;
  for (int type = Game::CargoType::General; type <= Game::CargoType::Heavy; ++type)
  {
    Game::Cargo cargo(type, Game::CargoUnit::Default, false, false);
    // A container vehicle is asked about 40-foot units first and falls back to 20-foot units.
    if (type == Game::CargoType::Container)
    {
      const Game::Cargo big(type, Game::CargoUnit::Container40, false, false);
      cargo = instance.VehicleAccepts(big) ? big : Game::Cargo(type, Game::CargoUnit::Container20, false, false);
    }
    // Types the vehicle does not accept add nothing, and they do not count towards the " + "
    // joins.
    if (!instance.VehicleAccepts(cargo))
      continue;
    const Game::CargoAmount free = instance.FreeCapacity(cargo);
    if (count > 0)
      text += " + ";
    ++count;
    // The stored amounts are scaled by 0.001 before formatting, so 12500 is shown as 12.5.
    const float whole = static_cast<float>(free.total) * 0.001f;
    const float cooled = static_cast<float>(free.perishable) * 0.001f;
    if (perishableRoom)
    {
      // The uncooled rest is shown only when positive. For a whole of 12.5 and a cooled part of 4,
      // the text is "8.5…, 4…" followed by the perishable icon.
      const float rest = whole - cooled;
      if (rest > 0.0f)
        text += cargo.FormatAmount(rest) + ", ";
      // On a vehicle with perishable room, the cooled part is always shown, even when it is zero.
      text += cargo.FormatAmount(cooled) + IconAfterText("icon_perishable");
    }
    else
      text += cargo.FormatAmount(whole);
  }
  return text;
}

TimeSpanDataMappingEx::TimeSpanDataMappingEx(const Attr::AttrId& fromId, const Attr::AttrId& toId, Ptr<Dataset> dataSet)
  : fromId(fromId), toId(toId), dataSet(dataSet)
{
  // GetString reads both cells as date-times, so both attributes must have that type.
  F_ASSERT_MSG(fromId.AttrType() == Attr::DateTimeType, "fromId.AttrType() == Attr::DateTimeType");
  F_ASSERT_MSG(toId.AttrType() == Attr::DateTimeType, "toId.AttrType() == Attr::DateTimeType");
  CheckColumns(dataSet, {fromId, toId});
}

String TimeSpanDataMappingEx::GetString(int row) const
{
  const DateTime from = this->dataSet->Values()->GetDateTime(this->fromId, row);
  const DateTime until = this->dataSet->Values()->GetDateTime(this->toId, row);
  // A range stored backwards (a cell changed by hand) shows as its two dates.
  if (until < from)
    return DataUtil::DateRangeDebugText(DateTimeRange(from, until));
  // A range in the right order gets the normal range text.
  return DataUtil::DateRangeText(from, until);
}

PayloadMapping::PayloadMapping(Ptr<Dataset> vehicleData) : vehicleData(vehicleData)
{
  CheckColumns(vehicleData, {::Attr::VehicleType});
}

String PayloadMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  // Heavy vehicles show "-" instead of an amount.
  if (vehicle.Type() == Game::VehicleType::Heavy)
    return NoPayload;
  const Game::Cargo cargo = vehicle.Cargo();
  // A vehicle without valid cargo shows an empty cell.
  if (!cargo.IsValid())
    return String();
  String text = cargo.FormatAmount(vehicle.Payload(false));
  // Container and Heavy amounts are shown without the cargo type's name after them.
  if (cargo.type != Game::CargoType::Container && cargo.type != Game::CargoType::Heavy)
    text += " " + Game::CargoType::DisplayName(cargo.type);
  if (cargo.perishable)
    text += IconAfterText("icon_perishable");
  return text;
}

CargoDescMapping::CargoDescMapping(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::CargoDesc, ::Attr::CargoType, ::Attr::Amount, ::Attr::Unit});
}

String CargoDescMapping::GetString(int row) const
{
  const Ptr<Attr::AttributeTable>& values = this->dataSet->Values();
  const Game::Cargo cargo(Game::CargoType::FromString(values->GetString(::Attr::CargoType, row)),
                          Game::CargoUnit::FromString(values->GetString(::Attr::Unit, row)), false, false);
  String text;
  // Heavy cargo and invalid cargo show only the description, without an amount.
  if (cargo.IsValid() && cargo.type != Game::CargoType::Heavy)
    text = cargo.FormatAmount(values->GetFloat(::Attr::Amount, row)) + " ";
  // The description is data, so its markup is escaped and any brackets in it are shown as text.
  return text + UiUtil::EscapeMarkup(values->GetString(::Attr::CargoDesc, row));
}

CargoIconMapping::CargoIconMapping(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::Hazardous, ::Attr::Perishable});
}

// Either icon, both or neither can appear. The trailing blank is added in every case, so even a
// row with neither flag yields a non-empty text.
String CargoIconMapping::GetString(int row) const
{
  String text;
  if (this->dataSet->Values()->GetBool(::Attr::Hazardous, row))
    text += Icon("icon_hazardous");
  if (this->dataSet->Values()->GetBool(::Attr::Perishable, row))
    text += Icon("icon_perishable");
  return text + " ";
}

CargoIconMappingEx::CargoIconMappingEx(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::Hazardous, ::Attr::Perishable});
}

// The same flags as words. Both together read "hazardous / perishable".
String CargoIconMappingEx::GetString(int row) const
{
  String text;
  if (this->dataSet->Values()->GetBool(::Attr::Hazardous, row))
    text = Text(CargoHazardous);
  if (this->dataSet->Values()->GetBool(::Attr::Perishable, row))
  {
    if (!text.IsEmpty())
      text += " / ";
    text += Text(CargoPerishable);
  }
  return text;
}

JobStatusIconMapping::JobStatusIconMapping(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::InstanceId});
}

String JobStatusIconMapping::GetString(int row) const
{
  const int instanceId = JobAt(this->dataSet, row).InstanceId();
  // A job without an instance, or whose instance row is gone, shows no icon.
  if (instanceId < 0 || !TramixDb::Instance()->HasRow(TableId::Instance, instanceId))
    return String();
  // Any state other than Inactive counts as under way.
  const bool underWay = Game::Instance(instanceId).State() != Game::TourState::Inactive;
  return Icon(underWay ? "icon_tour2" : "icon_scheduled2");
}

JobStatusIconMappingEx::JobStatusIconMappingEx(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::InstanceId});
}

String JobStatusIconMappingEx::GetString(int row) const
{
  const int instanceId = JobAt(this->dataSet, row).InstanceId();
  // A missing instance is shown as not scheduled rather than as an empty cell.
  if (instanceId < 0 || !TramixDb::Instance()->HasRow(TableId::Instance, instanceId))
    return Text(JobNotScheduled);
  const Game::Instance instance(instanceId);
  const DateTimeRange scheduled = instance.ScheduledTime();
  String text = instance.State() != Game::TourState::Inactive ? Text(JobInProgress) : Text(JobScheduled);
  // The localised template carries ${from} and ${until}, and each is replaced by a formatted date
  // of the scheduled range.
  String range = Text(TimeFromUntil);
  range.Replace("${from}", Loca::FormatDate(0, scheduled.since));
  range.Replace("${until}", Loca::FormatDate(0, scheduled.until));
  return text + " " + range;
}

JobPickupMapping::JobPickupMapping(Ptr<Dataset> dataSet) : dataSet(dataSet)
{
  CheckColumns(dataSet, {::Attr::PickupCityId});
}

String JobPickupMapping::GetString(int row) const
{
  const Game::Job job = JobAt(this->dataSet, row);
  const Game::JobState::Code state = job.State();
  // Both transfer states show the transfer text instead of a pickup city.
  if (state == Game::JobState::ScheduledTransfer || state == Game::JobState::AssignedTransfer)
    return Text(CargoTransfer);
  return job.PickupCityName();
}

JobFineMapping::JobFineMapping(Ptr<Dataset> data) : data(data) { CheckData(data); }

// For a payment of 1000, the cancel lines read 100 (10%, up to 6 days), 400 (40%, up to 4 days)
// and 800 (80%, up to 2 days). The contract lines then read 100 (10%) for late delivery and 800
// (80%) for very late delivery. Every line ends in a newline.
String JobFineMapping::GetString(int row) const
{
  static const float CancelFactors[] = {0.1f, 0.4f, 0.8f};
  static const int CancelDays[] = {6, 4, 2};
  const float payment = JobAt(this->data, row).Payment();
  auto line = [](float amount, float factor, const String& reason) {
    // The percentage is the factor times 100, cut to an int: 0.4f gives 40.
    return Loca::Instance()->FormatCurrency(amount * factor) +
           String::FromFormatWide(u" (%02d%%, %s)\n", static_cast<int>(factor * 100.0f), reason.AsWideCharPtr());
  };
  String text = Text(CancelPenalties) + ":\n";
  // CancelFactors and CancelDays are paired by index, so both arrays must keep three entries in
  // matching order.
  for (int i = 0; i < 3; ++i)
  {
    String reason = Text(UpToDaysDelivery);
    reason.Replace("${n}", String::FromFormat("%d", CancelDays[i]));
    text += line(payment, CancelFactors[i], reason);
  }
  text += Text(ContractPenalties) + ":\n";
  text += line(payment, 0.1f, Text(LateDelivery));
  text += line(payment, 0.8f, Text(VeryLateDelivery));
  return text;
}

FullNameMapping::FullNameMapping(Ptr<Dataset> staffData) : staffData(staffData)
{
  CheckColumns(staffData, {::Attr::Name, ::Attr::FirstName});
}

String FullNameMapping::GetString(int row) const
{
  // Names come from the data, so they are escaped before they reach a markup-parsing item.
  return UiUtil::EscapeMarkup(StaffAt(this->staffData, row).FullName(true));
}

AgeMapping::AgeMapping(Ptr<Dataset> staffData) : staffData(staffData) { CheckColumns(staffData, {::Attr::BirthDate}); }

int AgeMapping::GetInt(int row) const
{
  // Counted without the handle's insistence on an adult, which a savegame's row can break.
  return DataUtil::FullYearsBetween(StaffAt(this->staffData, row).BirthDate(), Game::Manager::Instance()->Now());
}

LoyaltyMapping::LoyaltyMapping(Ptr<Dataset> staffData) : staffData(staffData) { CheckColumns(staffData, {::Attr::Loyalty}); }

int LoyaltyMapping::GetInt(int row) const { return StaffAt(this->staffData, row).Loyalty(); }

DriverQualificationMapping::DriverQualificationMapping(Ptr<Dataset> staffData) : staffData(staffData)
{
  CheckColumns(staffData, {::Attr::YearsOfExperience});
}

String DriverQualificationMapping::GetString(int row) const
{
  const Game::Staff staff = StaffAt(this->staffData, row);
  String text;
  // The bracket values 4, 10 and 20 choose the three higher ranks. Every other value shows the
  // beginner text.
  switch (Game::ExperienceBracketOfYears(staff.YearsOfExperience()))
  {
  case 4:
    text = Text(ExperienceAdept);
    break;
  case 10:
    text = Text(ExperienceVeteran);
    break;
  case 20:
    text = Text(ExperienceOldHand);
    break;
  default:
    text = Text(ExperienceNoob);
    break;
  }
  // Hazardous training adds its icon after the rank text.
  if (staff.Row().GetBool(::Attr::TrainingHazardous))
    text += IconAfterText("icon_hazardous");
  return text;
}

DriverQualificationMappingEx::DriverQualificationMappingEx(Ptr<Dataset> staffData) : staffData(staffData)
{
  CheckColumns(staffData, {::Attr::Professional, ::Attr::TrainingHazardous, ::Attr::TrainingSafety, ::Attr::TrainingEfficient,
                           ::Attr::TrainingDamagePrevention, ::Attr::TrainingCargoSafety});
}

String DriverQualificationMappingEx::GetString(int row) const
{
  // The ",\n" separator puts each qualification on a line of its own.
  const String text = StaffQualificationsText(StaffAt(this->staffData, row), ",\n");
  return text.IsEmpty() ? Text(NoQualification) : text;
}

VehicleDescMapping::VehicleDescMapping(Ptr<Dataset> vehicleData) : vehicleData(vehicleData)
{
  CheckColumns(vehicleData, {::Attr::ConnectionId});
}

String VehicleDescMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  // Only trucks get a description. A trailer's row stays empty.
  if (!vehicle.IsTruck())
    return String();
  String text = vehicle.TypeName();
  const int connection = vehicle.ConnectionId();
  // A coupled truck reads "model + coupled model".
  if (connection >= 0)
    text += " + " + ModelName(connection);
  return text;
}

VehicleConditionMapping::VehicleConditionMapping(Ptr<Dataset> vehicleData) : vehicleData(vehicleData)
{
  CheckColumns(vehicleData, {::Attr::Condition, ::Attr::Mileage});
}

String VehicleConditionMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  // A new vehicle shows the new text whatever its condition value is.
  if (vehicle.IsNew())
    return Text(NewVehicle);
  const int condition = vehicle.Condition();
  // A condition outside the service classes shows an empty cell. A valid class indexes the strings
  // that start at ConditionExcellent.
  if (!Game::Condition::IsServiceClass(condition))
    return String();
  return StringId::Text(StringId::Offset(condition, &ConditionExcellent));
}

VehicleFreePayloadMapping::VehicleFreePayloadMapping(Ptr<Dataset> vehicleData) : vehicleData(vehicleData)
{
  CheckColumns(vehicleData, {::Attr::ConnectionId});
}

String VehicleFreePayloadMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  // Only a truck with at least one planned instance is considered.
  if (!vehicle.IsTruck() || vehicle.InstanceIdList().IsEmpty())
    return String();
  // The instance is the one that the truck runs at the game's current time.
  const int instanceId = vehicle.InstanceIdAt(Game::Manager::Instance()->Now());
  if (instanceId < 0 || !TramixDb::Instance()->HasRow(TableId::Instance, instanceId))
    return String();
  return InstancePayloadText(Game::Instance(instanceId));
}

ConnectedVehicleMapping::ConnectedVehicleMapping(Ptr<Dataset> vehicleData, const Attr::AttrId& strAttr, bool truckColumn)
  : strAttr(strAttr), vehicleData(vehicleData), truckColumn(truckColumn)
{
  CheckData(vehicleData);
  F_ASSERT_MSG(strAttr.AttrType() == Attr::StringType, "strAttr.AttrType() == Attr::StringType");
}

String ConnectedVehicleMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  // In a truck column a truck shows its own data, and in a trailer column a trailer does. Any
  // other vehicle shows the data of its partner.
  if (vehicle.IsTruck() == this->truckColumn)
  {
    // The model table's column where it has one, else the vehicle's own.
    const TableRow& own = vehicle.Row();
    // The Name column shows the model name rather than the row's own Name.
    if (this->strAttr == ::Attr::Name)
      return vehicle.TypeName();
    return own.HasColumn(this->strAttr) ? UiUtil::EscapeMarkup(own.GetString(this->strAttr)) : String();
  }
  const int partner = vehicle.ConnectionId();
  if (!Game::Vehicle::IsInFleet(partner))
  {
    // Without a partner in the fleet, only the Name column says so, with a text chosen by the
    // vehicle's type. Other columns stay empty.
    if (this->strAttr != ::Attr::Name)
      return String();
    switch (vehicle.Type())
    {
    case Game::VehicleType::Medium:
      return Text(NoTrailer);
    case Game::VehicleType::Heavy:
      return Text(NoSemiTrailer);
    case Game::VehicleType::Trailer:
      return Text(NoTruck);
    case Game::VehicleType::Semi:
      return Text(NoSemiTruck);
    default:
      return String();
    }
  }
  const Game::Vehicle other(partner);
  if (this->strAttr == ::Attr::Name)
    return other.TypeName();
  // A partner's cell is escaped like the vehicle's own, and it is empty when the partner's row
  // lacks the column.
  return other.Row().HasColumn(this->strAttr) ? UiUtil::EscapeMarkup(other.Row().GetString(this->strAttr)) : String();
}

CouplingMarkMapping::CouplingMarkMapping(Ptr<Dataset> vehicleData) : vehicleData(vehicleData)
{
  CheckColumns(vehicleData, {::Attr::TypeId});
}

String CouplingMarkMapping::GetString(int row) const
{
  // Every vehicle type except Light is marked with "+".
  return VehicleAt(this->vehicleData, row).Type() == Game::VehicleType::Light ? String() : String("+");
}

ConnectedVehiclePayloadMapping::ConnectedVehiclePayloadMapping(Ptr<Dataset> vehicleData, bool truckColumn)
  : vehicleData(vehicleData), truckColumn(truckColumn)
{
  CheckColumns(vehicleData, {::Attr::ConnectionId, ::Attr::TypeId});
}

String ConnectedVehiclePayloadMapping::GetString(int row) const
{
  const Game::Vehicle vehicle = VehicleAt(this->vehicleData, row);
  auto payloadText = [](const Game::Vehicle& shown) {
    const Game::Cargo cargo = shown.Cargo();
    const float payload = shown.Payload(false);
    // A vehicle with invalid cargo or no payload leaves the cell empty.
    if (!cargo.IsValid() || payload <= 0.0f)
      return String();
    String text = cargo.FormatAmount(payload);
    if (cargo.perishable)
      text += IconAfterText("icon_perishable");
    return text;
  };
  // This follows the same own-or-partner rule as ConnectedVehicleMapping.
  if (vehicle.IsTruck() == this->truckColumn)
    return payloadText(vehicle);
  const int partner = vehicle.ConnectionId();
  if (!Game::Vehicle::IsInFleet(partner))
    return String();
  return payloadText(Game::Vehicle(partner));
}

// vehiclesData is only checked here and not stored. Model names are reached through the vehicle
// ids.
InstanceVehicleDescMapping::InstanceVehicleDescMapping(Ptr<Dataset> instanceData, Ptr<Dataset> vehiclesData)
  : instanceData(instanceData)
{
  CheckData(instanceData);
  CheckData(vehiclesData);
}

String InstanceVehicleDescMapping::GetString(int row) const
{
  Ptr<Dataset> dataset = this->instanceData;
  const Game::Instance instance(dataset, row);
  String text = ModelName(instance.VehicleId());
  const int connection = instance.ConnectionId();
  // A connection id of -1 means there is no second vehicle.
  if (connection != -1)
    text += " + " + ModelName(connection);
  return text;
}

InstancePayloadMapping::InstancePayloadMapping(Ptr<Dataset> instanceData, Ptr<Dataset> vehiclesData)
  : instanceData(instanceData), vehiclesData(vehiclesData)
{
  CheckData(instanceData);
  CheckData(vehiclesData);
}

String InstancePayloadMapping::GetString(int row) const
{
  Ptr<Dataset> dataset = this->instanceData;
  return InstancePayloadText(Game::Instance(dataset, row));
}

namespace
{
/// The live message of the row; invalid (with a warning) for a row whose message is gone.
Game::Message MessageAt(const Ptr<Dataset>& data, int row)
{
  // The handle is found by the row's Id, so a message deleted since the dataset was filled comes
  // back invalid.
  const Game::Message message(data->Values()->GetInt(::Attr::Id, row));
  if (!message.IsValid())
    Warning("message %d is gone\n", data->Values()->GetInt(::Attr::Id, row));
  return message;
}
} // namespace

MessageSubjectMapping::MessageSubjectMapping(Ptr<Dataset> messageData) : messageData(messageData)
{
  CheckColumns(messageData, {::Attr::Id});
}

String MessageSubjectMapping::GetString(int row) const
{
  const Game::Message message = MessageAt(this->messageData, row);
  if (!message.IsValid())
    return String();
  // Unread subjects are drawn in bold. Starting with a single font tag keeps the subject eligible
  // for TextItem's shortening.
  return UiUtil::FontTag(message.IsRead() ? UiUtil::DefaultLargeFont : UiUtil::DefaultLargeBoldFont) +
         UiUtil::EscapeMarkup(message.Subject());
}

MessageIconMapping::MessageIconMapping(Ptr<Dataset> messageData) : messageData(messageData)
{
  CheckColumns(messageData, {::Attr::Id});
}

String MessageIconMapping::GetString(int row) const
{
  const Game::Message message = MessageAt(this->messageData, row);
  if (!message.IsValid() || !message.IsUrgent() || message.IsRead())
    return String();
  // The icon matches the large font's line spacing. When that font is undefined it stays 0, which
  // gives the default font's height.
  int size = 0;
  CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
  if (fonts.isDefined(UiUtil::DefaultLargeFont.AsCeguiString()))
    size = static_cast<int>(fonts.get(UiUtil::DefaultLargeFont.AsCeguiString()).getLineSpacing());
  return UiUtil::IconMarkup("icon_urgent", size);
}

MessageDateMapping::MessageDateMapping(Ptr<Dataset> messageData) : messageData(messageData)
{
  CheckColumns(messageData, {::Attr::Date});
}

String MessageDateMapping::GetString(int row) const
{
  // The date uses the same large font as the subject column.
  return UiUtil::FontTag(UiUtil::DefaultLargeFont) +
         Loca::FormatDate(0, this->messageData->Values()->GetDateTime(::Attr::Date, row));
}

TransferDescMapping::TransferDescMapping(Ptr<Dataset> data) : data(data)
{
  CheckColumns(data, {::Attr::StringId, ::Attr::ValueList});
}

String TransferDescMapping::GetString(int row) const
{
  const Ptr<Attr::AttributeTable>& values = this->data->Values();
  const StringId* id = StringId::FromName(values->GetString(::Attr::StringId, row).AsCharPtr());
  // A name that matches no string id gives an empty cell.
  if (id == nullptr)
    return String();
  const String& text = StringId::Text(id);
  // Parameters stored with the row come first. The blocks below add the ones that must be looked
  // up.
  DataUtil::Params params = DataUtil::DecodeParams(values->GetString(::Attr::ValueList, row));
  Game::Manager* manager = Game::Manager::Instance();
  TramixDb* db = TramixDb::Instance();
  const TableRow& company = manager->GetCompany().Row();
  if (Holds(text, "company_name"))
    params.Set("company_name", company.GetString(::Attr::Name));
  if (Holds(text, "player_name"))
    params.Set("player_name", company.GetString(::Attr::PlayerName));
  if (Holds(text, "client"))
    params.Set("client", RowName(TableId::Clients, DataUtil::GetIntParam(params, "client_id", -1)));
  if (Holds(text, "reward_name"))
  {
    const Game::Reward reward(*manager->GetRewardManager(), DataUtil::GetIntParam(params, "reward_id", -1));
    if (!reward.HasData())
      Warning("no reward %d for a transfer\n", DataUtil::GetIntParam(params, "reward_id", -1));
    // The name is set even for a missing reward, after the warning.
    params.Set("reward_name", reward.Name());
  }
  if (Holds(text, "vehicle_desc"))
    params.Set("vehicle_desc", RowName(TableId::Vehicles, DataUtil::GetIntParam(params, "vehicle_type", -1)));
  if (Holds(text, "job_desc"))
  {
    const DatasetRow done = db->FindRow(TableId::JobsDone, DataUtil::GetIntParam(params, "job_id", -1));
    Ptr<Dataset> jobs = done.GetDataset();
    // A job that is not among the finished jobs leaves job_desc unset.
    if (jobs.IsValid() && done.RowIndex() >= 0)
    {
      const Game::Job job(jobs, done.RowIndex());
      const Game::Cargo cargo = job.Cargo();
      String desc = cargo.IsValid() ? cargo.ToString(job.Amount(false)) : String();
      if (!desc.IsEmpty())
        desc += " ";
      // The job description reads as the cargo amount text, a blank and the cargo description;
      // without valid cargo, only the description.
      params.Set("job_desc", desc + job.CargoDesc());
    }
  }
  // Names and descriptions come from the player and the savegame: shown as written.
  DataUtil::Params shown;
  // Every value is escaped, including those decoded from the row, so expanding them never inserts
  // markup.
  for (auto entry = params.begin(); entry != params.end(); ++entry)
    shown.Set(entry.Key(), UiUtil::EscapeMarkup(entry.Value()));
  return DataUtil::ExpandParams(text, shown);
}
} // namespace F
