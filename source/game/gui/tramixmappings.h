#pragma once
// The game's data mappings: grid and combo-box columns that are not a single cell of a row,
// read through the game's row handles and returned as ready text, often with inline icons and
// font tags. Screens pair them with formatters in data bindings.
//
// Markup comes only from UiUtil's builders, and every text that a player typed or that comes
// from a savegame (names, cargo descriptions, subjects, transfer parameters) is escaped, so that
// it shows as written and never reaches the GUI library as a tag. A row that no longer reads
// as the mapping expects (a gone client, a vehicle of an unknown type, a deleted message) gives
// the empty text with a warning rather than stopping the game.
#include "framework/attr/attrid.h"
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/util/string.h"
#include "game/db/datamapping.h"

namespace Game
{
class Instance;
class Staff;
} // namespace Game

namespace F
{
using Db::Dataset;

/// The free room on the tour per cargo type its vehicle takes, the perishable part marked.
F::String InstancePayloadText(const Game::Instance& instance);
/// The professional licence and then each training of an employee or applicant, joined by the
/// separator; empty when there is none.
F::String StaffQualificationsText(const Game::Staff& staff, const char* separator);

// Cargo and jobs.

/// The range text of two date columns.
class TimeSpanDataMappingEx : public Db::DataMapping
{
public:
  TimeSpanDataMappingEx(const Attr::AttrId& fromId, const Attr::AttrId& toId, Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Attr::AttrId fromId;
  Attr::AttrId toId;
  Ptr<Dataset> dataSet;
};

/// A fleet or offered vehicle's payload with unit and cargo kind; "-" for a semi-trailer truck.
class PayloadMapping : public Db::DataMapping
{
public:
  explicit PayloadMapping(Ptr<Dataset> vehicleData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
};

/// A job's amount with its unit, then its cargo description.
class CargoDescMapping : public Db::DataMapping
{
public:
  explicit CargoDescMapping(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// The hazardous and perishable icons of a job, then a blank.
class CargoIconMapping : public Db::DataMapping
{
public:
  explicit CargoIconMapping(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// The hazardous and perishable words of a job, joined by " / ".
class CargoIconMappingEx : public Db::DataMapping
{
public:
  explicit CargoIconMappingEx(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// A tour icon for a job on a tour: under way or scheduled.
class JobStatusIconMapping : public Db::DataMapping
{
public:
  explicit JobStatusIconMapping(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// The job's status as a sentence with its tour's dates.
class JobStatusIconMappingEx : public Db::DataMapping
{
public:
  explicit JobStatusIconMappingEx(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// The pickup city, or the transfer word for a job handed over between tours.
class JobPickupMapping : public Db::DataMapping
{
public:
  explicit JobPickupMapping(Ptr<Dataset> dataSet);
  String GetString(int row) const override;

private:
  Ptr<Dataset> dataSet;
};

/// The cancellation and contract penalties of a job, one per line.
class JobFineMapping : public Db::DataMapping
{
public:
  explicit JobFineMapping(Ptr<Dataset> data);
  String GetString(int row) const override;

private:
  Ptr<Dataset> data;
};

// Staff and vehicles.

/// "Name, FirstName".
class FullNameMapping : public Db::DataMapping
{
public:
  explicit FullNameMapping(Ptr<Dataset> staffData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> staffData;
};

/// Whole years of age at the game's time.
class AgeMapping : public Db::DataMapping
{
public:
  explicit AgeMapping(Ptr<Dataset> staffData);
  int GetInt(int row) const override;

private:
  Ptr<Dataset> staffData;
};

class LoyaltyMapping : public Db::DataMapping
{
public:
  explicit LoyaltyMapping(Ptr<Dataset> staffData);
  int GetInt(int row) const override;

private:
  Ptr<Dataset> staffData;
};

/// The experience word and the hazardous-training icon.
class DriverQualificationMapping : public Db::DataMapping
{
public:
  explicit DriverQualificationMapping(Ptr<Dataset> staffData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> staffData;
};

/// The professional licence and the trainings, one per line.
class DriverQualificationMappingEx : public Db::DataMapping
{
public:
  explicit DriverQualificationMappingEx(Ptr<Dataset> staffData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> staffData;
};

/// A truck's model, " + " and its trailer's model.
class VehicleDescMapping : public Db::DataMapping
{
public:
  explicit VehicleDescMapping(Ptr<Dataset> vehicleData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
};

/// "New" below the first kilometre, else the condition class's word.
class VehicleConditionMapping : public Db::DataMapping
{
public:
  explicit VehicleConditionMapping(Ptr<Dataset> vehicleData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
};

/// The free payload of a truck's tour at the game's current time.
class VehicleFreePayloadMapping : public Db::DataMapping
{
public:
  explicit VehicleFreePayloadMapping(Ptr<Dataset> vehicleData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
};

/// A text column of the truck (truckColumn) or of the trailer of a combination; for a missing
/// partner's Name, the kind of partner that could be coupled, empty where none can.
class ConnectedVehicleMapping : public Db::DataMapping
{
public:
  ConnectedVehicleMapping(Ptr<Dataset> vehicleData, const Attr::AttrId& strAttr, bool truckColumn);
  String GetString(int row) const override;

private:
  Attr::AttrId strAttr;
  Ptr<Dataset> vehicleData;
  bool truckColumn;
};

/// "+" between a vehicle and its partner column; empty for a van, which takes no trailer.
class CouplingMarkMapping : public Db::DataMapping
{
public:
  explicit CouplingMarkMapping(Ptr<Dataset> vehicleData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
};

/// The payload of the truck or of the trailer of a combination.
class ConnectedVehiclePayloadMapping : public Db::DataMapping
{
public:
  ConnectedVehiclePayloadMapping(Ptr<Dataset> vehicleData, bool truckColumn);
  String GetString(int row) const override;

private:
  Ptr<Dataset> vehicleData;
  bool truckColumn;
};

/// The models of a tour's truck and trailer.
class InstanceVehicleDescMapping : public Db::DataMapping
{
public:
  InstanceVehicleDescMapping(Ptr<Dataset> instanceData, Ptr<Dataset> vehiclesData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> instanceData;
};

/// The free payload of a tour.
class InstancePayloadMapping : public Db::DataMapping
{
public:
  InstancePayloadMapping(Ptr<Dataset> instanceData, Ptr<Dataset> vehiclesData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> instanceData;
  Ptr<Dataset> vehiclesData;
};

// Messages and cash transfers.

/// The subject, bold while unread.
class MessageSubjectMapping : public Db::DataMapping
{
public:
  explicit MessageSubjectMapping(Ptr<Dataset> messageData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> messageData;
};

/// The urgent icon of an unread urgent message.
class MessageIconMapping : public Db::DataMapping
{
public:
  explicit MessageIconMapping(Ptr<Dataset> messageData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> messageData;
};

class MessageDateMapping : public Db::DataMapping
{
public:
  explicit MessageDateMapping(Ptr<Dataset> messageData);
  String GetString(int row) const override;

private:
  Ptr<Dataset> messageData;
};

/// A cash transfer's sentence with its parameters and the current names filled in.
class TransferDescMapping : public Db::DataMapping
{
public:
  explicit TransferDescMapping(Ptr<Dataset> data);
  String GetString(int row) const override;

private:
  Ptr<Dataset> data;
};
} // namespace F
