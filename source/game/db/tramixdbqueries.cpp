// TramixDb's queries: the filters and sort orders of the list screens and of the game logic.
#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/db/tramixdb.h"

namespace
{
// Pairs a column with a text value as one attribute; every text comparison in the queries below
// goes through it.
F::Attr::Attribute Text(const F::Attr::AttrId& column, const F::String& value)
{
  return F::Attr::Attribute(column, value);
}

/// ( column = first OR column = second ... ) over the texts.
void AddTextBlock(const F::Ptr<F::Db::FilterSet>& filter, const F::Attr::AttrId& column,
                  std::initializer_list<F::String> texts)
{
  // The block brackets the alternatives so that an AND placed next to it binds the whole OR chain.
  // AddOr goes only between entries, so {a, b} gives ( column = a OR column = b ).
  filter->BeginBlock();
  bool first = true;
  for (const F::String& text : texts)
  {
    if (!first)
      filter->AddOr();
    filter->AddEqualCheck(Text(column, text));
    first = false;
  }
  filter->EndBlock();
}
} // namespace

// Appends the vehicle-type condition for a screen code to the dataset's filter without clearing
// it, so callers clear first. Codes 0 to 4 pick one entry of Game::Names::VehicleTypes. Code 6
// matches entries 0 or 1, code 7 entries 0 to 2, and code 8 entries 3 or 4. Code -1 adds nothing,
// so every type passes. Any other code, 5 included, reports an error and adds nothing.
void TramixDb::PrepareVehicleFilter(int code, const F::Ptr<F::Db::Dataset>& dataset)
{
  const F::Ptr<F::Db::FilterSet>& filter = dataset->Filter();
  const F::String* types = Game::Names::VehicleTypes;
  switch (code)
  {
  case -1:
    break;
  case 0:
  case 1:
  case 2:
  case 3:
  case 4:
    filter->AddEqualCheck(Text(Attr::VehicleType, types[code]));
    break;
  case 6:
    AddTextBlock(filter, Attr::VehicleType, {types[0], types[1]});
    break;
  case 7:
    AddTextBlock(filter, Attr::VehicleType, {types[0], types[1], types[2]});
    break;
  case 8:
    AddTextBlock(filter, Attr::VehicleType, {types[3], types[4]});
    break;
  default:
    F::Error("TramixDb::PrepareVehicleFilter: Invalid type!");
  }
}

// Creates a dataset only when out holds none and stores it there, so later calls reuse the
// caller's dataset. The assert catches a reused dataset that belongs to another table. The
// returned pointer is the one held in out.
F::Ptr<F::Db::Dataset> TramixDb::QueryDataset(TableId table, F::Ptr<F::Db::Dataset>& out) const
{
  if (!out.IsValid())
    out = this->CreateDataset(table);
  F_ASSERT(out->GetTable()->Name() == table.Name());
  return out;
}

F::Ptr<F::Db::Dataset> TramixDb::QueryVehiclesOffer(int code, F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(TableId::VehiclesOffer, out);
  // The dataset may be reused from an earlier query, so its old conditions must go before new ones
  // are appended; otherwise both sets would apply.
  ds->Filter()->Clear();
  PrepareVehicleFilter(code, ds);
  ds->Sort()->Clear();
  // Sort keys apply in the order they are added: mileage first, then condition, then type id for
  // ties.
  ds->Sort()->AddOrder(Attr::Mileage, false);
  ds->Sort()->AddOrder(Attr::Condition, false);
  ds->Sort()->AddOrder(Attr::TypeId, false);
  ds->PerformQuery();
  return ds;
}

F::Ptr<F::Db::Dataset> TramixDb::QueryVehiclesFleet(int code, int coupling, F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(TableId::VehiclesFleet, out);
  const F::Ptr<F::Db::FilterSet>& filter = ds->Filter();
  filter->Clear();
  PrepareVehicleFilter(code, ds);
  // An AND is due only when a coupling condition follows and the type filter has put something in.
  // With code -1 the filter is still empty, so no AND is added.
  if (coupling >= 1 && coupling <= 3 && !filter->IsEmpty())
    filter->AddAnd();
  // Coupling 1 keeps rows whose ConnectionId is not -1, and coupling 2 keeps rows where it is -1.
  // Any value other than 1 to 3 adds no coupling condition.
  const F::Attr::Attribute unconnected(Attr::ConnectionId, -1);
  switch (coupling)
  {
  case 1:
    filter->AddNotEqualCheck(unconnected);
    break;
  case 2:
    filter->AddEqualCheck(unconnected);
    break;
  case 3:
    // Coupling 3 keeps rows with ConnectionId -1, plus any row whose type is neither entry 3 nor
    // entry 4 of VehicleTypes, whatever its connection: ( ConnectionId = -1 OR ( type != t3 AND
    // type != t4 ) ).
    filter->BeginBlock();
    filter->AddEqualCheck(unconnected);
    filter->AddOr();
    filter->BeginBlock();
    filter->AddNotEqualCheck(Text(Attr::VehicleType, Game::Names::VehicleTypes[3]));
    filter->AddAnd();
    filter->AddNotEqualCheck(Text(Attr::VehicleType, Game::Names::VehicleTypes[4]));
    filter->EndBlock();
    filter->EndBlock();
    break;
  default:
    break;
  }
  ds->Sort()->Clear();
  ds->Sort()->AddOrder(Attr::TypeId, false);
  ds->Sort()->AddOrder(Attr::Registration, false);
  ds->PerformQuery();
  return ds;
}

// Filters on the Id column alone and leaves the dataset's sort order as it was.
F::Ptr<F::Db::Dataset> TramixDb::QueryById(TableId table, int id, F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(table, out);
  ds->Filter()->Clear();
  ds->Filter()->AddEqualCheck(F::Attr::Attribute(Attr::Id, id));
  ds->PerformQuery();
  return ds;
}

F::Ptr<F::Db::Dataset> TramixDb::QueryJob(int jobId, F::Ptr<F::Db::Dataset>& out) const
{
  return this->QueryById(TableId::JobsCurrent, jobId, out);
}

F::Ptr<F::Db::Dataset> TramixDb::QueryInstance(int instanceId, F::Ptr<F::Db::Dataset>& out) const
{
  return this->QueryById(TableId::Instance, instanceId, out);
}

F::Array<F::String> TramixDb::CountryCodesOfRegion(const F::String& region) const
{
  // Without a regionLookup, every region yields an empty list.
  return regionLookup != nullptr ? regionLookup(region) : F::Array<F::String>();
}

void TramixDb::AddRegionBlock(const F::Attr::AttrId& column, const F::String& region,
                              const F::Ptr<F::Db::Dataset>& ds) const
{
  // An empty region means no restriction, so nothing is appended.
  if (region.IsEmpty())
    return;
  const F::Array<F::String> countries = this->CountryCodesOfRegion(region);
  F_ASSERT(!countries.IsEmpty());
  // A region that yields no countries adds nothing, after the assert has flagged it. This avoids
  // an AND followed by an empty block.
  if (countries.IsEmpty())
    return;
  const F::Ptr<F::Db::FilterSet>& filter = ds->Filter();
  // QueryJobs calls this after its job-state check, so an AND is always due here. For the
  // countries {DE, AT} the result is AND ( PickupCountry = DE OR PickupCountry = AT ).
  filter->AddAnd();
  filter->BeginBlock();
  for (int i = 0; i < countries.Size(); ++i)
  {
    if (i > 0)
      filter->AddOr();
    filter->AddEqualCheck(Text(column, countries[i]));
  }
  filter->EndBlock();
}

F::Ptr<F::Db::Dataset> TramixDb::QueryJobs(int cargoType, const F::String& pickupRegion,
                                           const F::String& deliveryRegion, bool taken,
                                           F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(TableId::JobsCurrent, out);
  const F::Ptr<F::Db::FilterSet>& filter = ds->Filter();
  filter->Clear();
  // Taken jobs are those with a JobState of 1 or more; open jobs have state 0 only.
  if (taken)
    filter->AddGreaterOrEqualCheck(F::Attr::Attribute(Attr::JobState, 1));
  else
    filter->AddEqualCheck(F::Attr::Attribute(Attr::JobState, 0));
  // A cargoType of -1 means any cargo; 0 to 3 index Game::Names::CargoTypes.
  if (cargoType != -1)
  {
    F_ASSERT((cargoType >= 0) && (cargoType < 4));
    filter->AddAnd();
    filter->AddEqualCheck(Text(Attr::CargoType, Game::Names::CargoTypes[cargoType]));
  }
  this->AddRegionBlock(Attr::PickupCountry, pickupRegion, ds);
  this->AddRegionBlock(Attr::DeliveryCountry, deliveryRegion, ds);
  ds->Sort()->Clear();
  ds->Sort()->AddOrder(Attr::DeliveryDateUntil, false);
  ds->Sort()->AddOrder(Attr::PickupCityId, false);
  ds->PerformQuery();
  return ds;
}

F::Ptr<F::Db::Dataset> TramixDb::QueryJobsByState(int cargoType, const F::String& pickupRegion,
                                                  const F::String& deliveryRegion, F::Ptr<F::Db::Dataset>& out) const
{
  // Open jobs (state 0) of the given cargo type.
  return this->QueryJobs(cargoType, pickupRegion, deliveryRegion, false, out);
}

F::Ptr<F::Db::Dataset> TramixDb::QueryJobsFromState(const F::String& pickupRegion, const F::String& deliveryRegion,
                                                    F::Ptr<F::Db::Dataset>& out) const
{
  // Taken jobs (state 1 or more) of any cargo type.
  return this->QueryJobs(-1, pickupRegion, deliveryRegion, true, out);
}

F::Ptr<F::Db::Dataset> TramixDb::QueryInstallments(F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(TableId::Installments, out);
  ds->Filter()->Clear();
  ds->Sort()->Clear();
  ds->Sort()->AddOrder(Attr::StartDate, false);
  ds->PerformQuery();
  return ds;
}

F::Ptr<F::Db::Dataset> TramixDb::QueryStatistic(int typeId, F::DateTime from, F::TimeSpan span,
                                                F::Ptr<F::Db::Dataset>& out) const
{
  F::Ptr<F::Db::Dataset> ds = this->QueryDataset(TableId::Statistic, out);
  const F::Ptr<F::Db::FilterSet>& filter = ds->Filter();
  filter->Clear();
  filter->AddEqualCheck(F::Attr::Attribute(Attr::TypeId, typeId));
  // A from of MinValue or earlier means no lower bound, and the span is then ignored as well. With
  // a positive span the range is half-open: a span of one day keeps rows with Date at or after
  // from and before from plus one day, so adjacent periods do not share rows.
  if (from > F::DateTime::MinValue)
  {
    filter->AddAnd();
    filter->AddGreaterOrEqualCheck(F::Attr::Attribute(Attr::Date, from));
    if (span.Ticks() > 0)
    {
      filter->AddAnd();
      filter->AddLessCheck(F::Attr::Attribute(Attr::Date, from + span));
    }
  }
  ds->Sort()->Clear();
  ds->Sort()->AddOrder(Attr::Date, false);
  ds->PerformQuery();
  return ds;
}
