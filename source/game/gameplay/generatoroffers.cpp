// The offer generator's evening refresh of the job offers, the offer draws and the windows of
// an offer from an estimate of its trip.
#include "game/gameplay/generator.h"

#include "framework/core/debug.h"
#include "framework/db/filterset.h"
#include "framework/time/timespan.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idlist.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/object.h"
#include "game/gameplay/session.h"
#include "game/gameplay/tourstepper.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Game
{
namespace
{
const F::TimeSpan OneDay(1, 0, 0, 0);

/// A city of one of the countries in the list, or -1 when the list is empty or the drawn
/// country has no city.
int CityOfCountries(Generator& generator, const F::Array<int>& countries)
{
  if (countries.IsEmpty())
    return -1;
  const F::Array<int> cities = Map::Instance()->CityIdsOfCountry(countries[generator.random.Next(countries.Size())]);
  return cities.IsEmpty() ? -1 : cities[generator.random.Next(cities.Size())];
}
/// What a new row of "Jobs_Current" holds.
struct Offer
{
  int typeId = -1;
  int clientId = -1;
  F::String desc;
  Cargo cargo;
  float amount = 0.0f;
  int pickup = -1;
  int delivery = -1;
  F::DateTimeRange pickupRange;
  F::DateTimeRange deliveryRange;
  float payment = 0.0f;
  F::DateTime expiry;
};

/// Appends the offer to the values of a dataset on "Jobs_Current", open and on no tour.
void AppendOffer(const F::Ptr<F::Db::Dataset>& jobs, const Offer& offer)
{
  Map* map = Map::Instance();
  const TableRow job(jobs->Values(), jobs->Values()->AddRow());
  job.SetInt(Attr::JobType, 0);
  job.SetInt(Attr::JobState, JobState::Open);
  job.SetInt(Attr::TypeId, offer.typeId);
  job.SetInt(Attr::ClientId, offer.clientId);
  job.SetString(Attr::CargoDesc, offer.desc);
  job.SetString(Attr::CargoType, Names::CargoTypes[offer.cargo.type]);
  job.SetFloat(Attr::Amount, offer.amount);
  job.SetString(Attr::Unit, Names::CargoUnits[offer.cargo.unit]);
  job.SetBool(Attr::Perishable, offer.cargo.perishable);
  job.SetBool(Attr::Hazardous, offer.cargo.hazardous);
  job.SetInt(Attr::PickupCityId, offer.pickup);
  job.SetInt(Attr::DeliveryCityId, offer.delivery);
  job.SetString(Attr::PickupCountry, map->CityCountryCode(offer.pickup));
  job.SetString(Attr::DeliveryCountry, map->CityCountryCode(offer.delivery));
  job.SetDateTime(Attr::PickupDateFrom, offer.pickupRange.since);
  job.SetDateTime(Attr::PickupDateUntil, offer.pickupRange.until);
  job.SetDateTime(Attr::DeliveryDateFrom, offer.deliveryRange.since);
  job.SetDateTime(Attr::DeliveryDateUntil, offer.deliveryRange.until);
  job.SetFloat(Attr::Payment, offer.payment);
  job.SetInt(Attr::InstanceId, -1);
  job.SetDateTime(Attr::ExpiryDate, offer.expiry);
}

/// The largest Id of the rows; -1 for none.
int MaxId(const F::Ptr<F::Attr::AttributeTable>& values)
{
  int id = -1;
  for (int row = 0; row < values->NumRows(); ++row)
    id = std::max(id, values->GetInt(Attr::Id, row));
  return id;
}

/// Appends a copy of the row, its key included, to the rows of another dataset on the table.
void CopyOffer(const F::Ptr<F::Attr::AttributeTable>& values, int row, const F::Ptr<F::Attr::AttributeTable>& to)
{
  const int copy = to->AddRow();
  DataUtil::CopyRow(values, row, to, copy, F::Array<F::Attr::AttrId>());
  to->SetInt(Attr::Id, copy, values->GetInt(Attr::Id, row));
}

/// The ids of the cargo of each category, in the table's order: one scan serves all the offers
/// of a refresh.
std::map<int, F::Array<int>> CargoByCategory()
{
  const F::Ptr<F::Attr::AttributeTable> cargo = TramixDb::Instance()->Data(TableId::Cargo)->Values();
  std::map<int, F::Array<int>> ids;
  for (int row : DataUtil::LiveRows(cargo))
    ids[cargo->GetInt(Attr::CategoryId, row)].Append(cargo->GetInt(Attr::Id, row));
  return ids;
}

/// Whether the unit is one in which cargo of the type is counted.
bool UnitFitsType(int type, int unit)
{
  switch (type)
  {
    case CargoType::General:
      return unit == CargoUnit::Tonnes;
    case CargoType::Container:
      return unit == CargoUnit::Container20 || unit == CargoUnit::Container40;
    case CargoType::Liquids:
      return unit == CargoUnit::Litres;
    case CargoType::Heavy:
      return unit == CargoUnit::Bulk;
    default:
      return false;
  }
}
} // namespace

// The target is a count drawn from minJobs to maxJobs, and the offers still open are subtracted
// from it. Next(k) yields 0..k-1, as its use as an array index elsewhere shows. For example, with
// min 5, max 10, 8 offers before and 3 removed, a draw of 7 gives 7 - 5 = 2 new offers. A draw of
// 5 or less adds nothing, and a null dataset is returned.
F::Ptr<F::Db::Dataset> Generator::UpdateJobOffers(F::DateTime now)
{
  const TableRow category = this->CurrentClientCategory();
  const int minJobs = category.GetInt(Attr::MinJobs);
  const int maxJobs = category.GetInt(Attr::MaxJobs);
  // The count is read before the removal, so count - removed is the number of offers that are
  // left.
  const int count = DataUtil::CountLiveRows(TramixDb::Instance()->Data(TableId::JobsCurrent)->Values());
  const int removed = this->RemoveExpiredJobOffers(now);
  F_ASSERT_MSG(count >= removed, "no more job offers are removed than there were");
  const int n = this->random.Next(maxJobs - minJobs + 1) + minJobs - (count - removed);
  if (n > 0)
    return this->AddJobOffers(n, now);
  return F::Ptr<F::Db::Dataset>();
}

int Generator::RemoveExpiredJobOffers(F::DateTime now)
{
  TramixDb* db = TramixDb::Instance();
  // Ending a job books money and writes other tables, whose commits may re-read this one:
  // the rows are taken by id, in table order.
  F::Array<int> ids;
  {
    const F::Ptr<F::Attr::AttributeTable> values = db->Data(TableId::JobsCurrent)->Values();
    // Only the ids are gathered here. Each Job is then reached by its id, so row indices that
    // shift during the loop don't matter.
    for (int row : DataUtil::LiveRows(values))
      ids.Append(values->GetInt(Attr::Id, row));
  }
  int removed = 0;
  for (int i = 0; i < ids.Size(); ++i)
  {
    Job job(ids[i]);
    const JobState::Code state = job.State();
    // Jobs that are already on a tour or past one are never removed here.
    if (!JobState::IsBeforeTour(state))
      continue;
    // A job that is taken but not yet on a tour expires at the end of its delivery window.
    F::DateTime limit = job.DeliveryDateUntil();
    if (state == JobState::Open)
      limit = this->random.NextDouble() < 0.1 ? now : job.ExpiryDate();
    if (now >= limit)
    {
      job.Destroy(nullptr, false);
      ++removed;
    }
  }
  const F::Ptr<F::Db::Dataset> jobs = db->Data(TableId::JobsCurrent);
  // The deletions are written first and then re-read, so the returned count matches the table the
  // caller sees next.
  jobs->CommitChanges();
  jobs->Refresh();
  return removed;
}

F::Ptr<F::Db::Dataset> Generator::AddJobOffers(int count, F::DateTime now)
{
  F_ASSERT_MSG(this->IsOpen(), "job offers are made by an open generator");
  TramixDb* db = TramixDb::Instance();
  // The offers go into the table's own dataset, which then holds them with their keys and
  // needs no second read of the table.
  const F::Ptr<F::Db::Dataset> table = db->Data(TableId::JobsCurrent);
  // This is read before any offer is added. After the commit, the new rows are the live ones with
  // an Id above it. For an empty table it is -1, so every live row counts as new.
  const int lastId = MaxId(table->Values());

  const int origin = CurrentSession().HeadquarterCityId();
  F_ASSERT_MSG(origin > -1, "originCityId > -1");
  IdList<3> categories;
  categories.Decode(CurrentSession().GlobalsRow().GetString(Attr::ClientCategoryIdList));
  F_ASSERT_MSG(!categories.IsEmpty(), "some client categories are unlocked");

  // The filter ORs one equality check per unlocked category. For categories {1, 3} it reads
  // CategoryId == 1 OR CategoryId == 3.
  F::Ptr<F::Db::Dataset> clients = db->CreateDataset(TableId::Clients);
  clients->AddColumn(Attr::Id);
  for (int i = 0; i < categories.Size(); ++i)
  {
    if (i > 0)
      clients->Filter()->AddOr();
    clients->Filter()->AddEqualCheck(F::Attr::Attribute(Attr::CategoryId, categories[i]));
  }
  clients->PerformQuery();
  const int numClients = clients->Values()->NumRows();
  F_ASSERT_MSG(numClients > 0, "the unlocked client categories have clients");
  const int numCargoCategories = db->Data(TableId::CargoCategories)->Values()->NumRows();
  const int numCities = Map::Instance()->NumCities();
  std::map<int, F::Array<int>> cargoByCategory = CargoByCategory();

  for (int offer = 0; offer < count; ++offer)
  {
    // Each offer draws its client uniformly from the matching rows, so the same client may appear
    // more than once.
    const Client client(clients->Values()->GetInt(Attr::Id, this->random.Next(numClients)));
    const TableRow categoryRow = db->GetTableRow(TableId::ClientCategories, client.CategoryId() + 1);

    const F::Array<int> cargoCategories = client.CargoCategoryIds();
    // A client with no listed cargo categories gets any category from 1 to numCargoCategories.
    const int cargoCategory = cargoCategories.IsEmpty() ? 1 + this->random.Next(numCargoCategories)
                                                        : cargoCategories[this->random.Next(cargoCategories.Size())];
    // The map's operator[] inserts an empty list for a category that has no live cargo, and the
    // assert below catches that case.
    const F::Array<int>& cargo = cargoByCategory[cargoCategory];
    F_ASSERT_MSG(!cargo.IsEmpty(), "the client ships some cargo");
    const TableRow cargoRow = db->GetTableRow(TableId::Cargo, cargo[this->random.Next(cargo.Size())]);

    int type = CargoType::FromString(cargoRow.GetString(Attr::CargoType));
    // General cargo that may travel in containers becomes container cargo when the draw is at or
    // below the category's ContainerChance. With 0.3, a draw of 0.25 switches it and a draw of
    // 0.31 does not.
    if (type == CargoType::General && cargoRow.GetBool(Attr::Container))
    {
      const float draw = static_cast<float>(this->random.NextDouble());
      if (draw <= categoryRow.GetFloat(Attr::ContainerChance))
        type = CargoType::Container;
    }
    Cargo jobCargo(type, CargoUnit::Default, cargoRow.GetBool(Attr::Hazardous), cargoRow.GetBool(Attr::Perishable));
    const float amount = this->RandomAmount(categoryRow, jobCargo);

    // A client whose countries offer one single city would draw the same city for ever: after
    // a bounded number of draws the pair comes from the whole map instead.
    int pickup = -1;
    int delivery = -1;
    // Both cities start at -1, so the first pass always runs. Later passes run only while the two
    // drawn cities are the same. A list that yields no city falls back to any of the map's cities
    // 1..numCities.
    for (int attempt = 0; attempt < MaxCityDraws && (pickup == delivery); ++attempt)
    {
      pickup = CityOfCountries(*this, client.PickupCityIds());
      if (pickup == -1)
        pickup = 1 + this->random.Next(numCities);
      delivery = CityOfCountries(*this, client.DeliveryCityIds());
      if (delivery == -1)
        delivery = 1 + this->random.Next(numCities);
    }
    // RandomCityPair overwrites pickup and delivery through its reference arguments. If it fails,
    // the loop stops early: fewer than count offers are made, but the ones already appended are
    // still committed below.
    if (pickup == delivery && !this->RandomCityPair(origin, pickup, delivery))
    {
      F::Warning("Generator::AddJobOffers - no two cities joined by road\n");
      break;
    }

    Offer job;
    job.typeId = cargoRow.GetInt(Attr::Id);
    job.clientId = client.Id();
    job.desc = cargoRow.GetString(Attr::CargoDesc);
    job.cargo = jobCargo;
    job.amount = amount;
    job.pickup = pickup;
    job.delivery = delivery;
    // The dates are set before the payment, and both use the final city pair.
    this->MakeJobDates(pickup, delivery, jobCargo, now, origin, job.pickupRange, job.deliveryRange, job.expiry);
    job.payment = this->RandomPayment(categoryRow, jobCargo, amount, cargoRow.GetFloat(Attr::Value), pickup, delivery);
    AppendOffer(table, job);
  }
  // After the commit, only the new rows are copied into a fresh dataset.
  table->CommitChanges();
  F::Ptr<F::Db::Dataset> jobs = db->CreateDataset(TableId::JobsCurrent);
  jobs->AddAllColumns();
  const F::Ptr<F::Attr::AttributeTable> values = table->Values();
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetInt(Attr::Id, row) > lastId)
      CopyOffer(values, row, jobs->Values());
  }
  // The copies are marked unmodified, so the returned dataset does not hold them as rows still to
  // be written.
  jobs->Values()->ResetModifiedState();
  table->Refresh();
  return jobs;
}

TableRow Generator::CreateJob(int clientId, const F::String& desc, float amount, int pickupCityId, int deliveryCityId,
                             float payment, F::DateTime now, const Cargo& cargo, const F::DateTimeRange& pickupRange,
                             const F::DateTimeRange& deliveryRange)
{
  F_ASSERT_MSG(this->IsOpen(), "job offers are made by an open generator");
  TramixDb* db = TramixDb::Instance();
  F::Ptr<F::Db::Dataset> jobs = db->CreateDataset(TableId::JobsCurrent);
  jobs->AddAllColumns();
  // When the table has no rows, the maximum is not an int, and -1 stands in so that any new Id is
  // above it.
  const F::Variant max = DataUtil::MaxColumnValue(TableId::JobsCurrent, Attr::Id);
  const int maxId = max.GetType() == F::Variant::IntT ? max.GetInt() : -1;
  const int origin = CurrentSession().HeadquarterCityId();
  F_ASSERT_MSG(origin > 0, "originCityId > 0");

  Offer job;
  job.clientId = clientId;
  // A client id outside 1..number of client rows is replaced by a random client.
  if (clientId < 1 || clientId > db->Data(TableId::Clients)->Values()->NumRows())
    job.clientId = this->RandomClientId();
  const TableRow categoryRow =
    db->GetTableRow(TableId::ClientCategories, Client(job.clientId).CategoryId() + 1);
  // A random cargo row is drawn in every case. Its value prices the payment even when the given
  // cargo is kept.
  const TableRow cargoRow = DataUtil::RandomRow(db->Data(TableId::Cargo)->Values());

  job.cargo = cargo;
  job.amount = amount;
  job.desc = desc;
  // The given cargo is kept only if its unit fits its type and the amount is positive. Otherwise
  // the type, amount and description come from the random row, but the given hazardous and
  // perishable flags are kept. typeId stays -1 when the given cargo is kept.
  if (!UnitFitsType(cargo.type, cargo.unit) || amount <= 0.0f)
  {
    job.typeId = cargoRow.GetInt(Attr::Id);
    job.cargo = Cargo(CargoType::FromString(cargoRow.GetString(Attr::CargoType)), CargoUnit::Default, cargo.hazardous,
                      cargo.perishable);
    job.amount = this->RandomAmount(categoryRow, job.cargo);
    job.desc = cargoRow.GetString(Attr::CargoDesc);
  }

  Map* map = Map::Instance();
  // City ids outside 1..NumCities become -1, which forces a new pair below.
  const auto known = [map](int cityId) { return cityId >= 1 && cityId <= map->NumCities() ? cityId : -1; };
  job.pickup = known(pickupCityId);
  job.delivery = known(deliveryCityId);
  // A new pair is drawn if either city is unknown, both are the same, or the distance between them
  // or from headquarters to the pickup is zero or less.
  if (job.pickup == -1 || job.delivery == -1 || job.pickup == job.delivery ||
      map->Distance(job.pickup, job.delivery) <= 0.0f || map->Distance(origin, job.pickup) <= 0.0f)
  {
    if (!this->RandomCityPair(origin, job.pickup, job.delivery))
    {
      F::Warning("Generator::CreateJob - no two cities joined by road\n");
      return TableRow();
    }
  }

  // An end year past 3000 counts as open. The pickup window is then left unbounded, and the
  // delivery window is cut to one month from now.
  const int openYear = 3000;
  job.pickupRange = pickupRange;
  if (job.pickupRange.until.GetDatePart(F::DateTime::YearPart) > openYear)
    job.pickupRange.until = F::DateTime::MaxValue;
  job.deliveryRange = deliveryRange;
  if (job.deliveryRange.until.GetDatePart(F::DateTime::YearPart) > openYear)
    job.deliveryRange.until = now.AddMonths(1);
  // Given windows are used only if both are non-empty; the expiry is then the end of the delivery
  // window. Otherwise MakeJobDates overwrites both windows and the expiry.
  if (job.pickupRange.since < job.pickupRange.until && job.deliveryRange.since < job.deliveryRange.until)
  {
    job.pickupRange = AlignToWorkingHours(job.pickupRange);
    job.deliveryRange = AlignToWorkingHours(job.deliveryRange);
    job.expiry = job.deliveryRange.until;
  }
  else
  {
    this->MakeJobDates(job.pickup, job.delivery, job.cargo, now, origin, job.pickupRange, job.deliveryRange,
                       job.expiry);
  }

  job.payment = payment;
  // A payment of zero or less is drawn instead.
  if (payment <= 0.0f)
    job.payment = this->RandomPayment(categoryRow, job.cargo, job.amount, cargoRow.GetFloat(Attr::Value), job.pickup,
                                      job.delivery);
  AppendOffer(jobs, job);
  jobs->CommitChanges();
  // Reading back the rows with an Id above maxId yields the one new row together with the key that
  // the commit gave it.
  db->Requery(TableId::JobsCurrent);
  jobs->Filter()->Clear();
  jobs->Filter()->AddGreaterCheck(F::Attr::Attribute(Attr::Id, maxId));
  jobs->PerformQuery();
  F_ASSERT_MSG(jobs->Values()->NumRows() == 1, "the new offer was written as one row");
  return TableRow(jobs->Values(), 0);
}

void Generator::MakeJobDates(int pickupCityId, int deliveryCityId, const Cargo& cargo, F::DateTime now,
                             int originCityId, F::DateTimeRange& pickupRange, F::DateTimeRange& deliveryRange,
                             F::DateTime& expiry)
{
  // Trips are timed from the next workday 08:00 after now.
  const F::DateTime base = NextWorkdayHour(8, now);
  // Heavy cargo is planned at 45 and everything else at 72, which is 90 % of 50 or 80.
  const float speed = (cargo.type == CargoType::Heavy ? 50.0f : 80.0f) * 0.9f;
  const F::DateTime atPickup = this->EstimateArrival(originCityId, pickupCityId, speed, base);
  F_ASSERT_MSG(atPickup < F::DateTime::MaxValue, "baseDate < DateTime::MaxValue");
  // Pickup is open at any time. The estimated pickup arrival only serves as the start of the
  // delivery leg.
  pickupRange = F::DateTimeRange::All;
  const F::DateTime atDelivery = this->EstimateArrival(pickupCityId, deliveryCityId, speed, atPickup);
  // One branch gives a window that opens at the estimated arrival and lasts Next(2, 4) days. The
  // other has no start and ends Next(2, 6) days after arrival.
  if (this->random.Next(1, 3) == 1)
    deliveryRange = F::DateTimeRange(atDelivery, atDelivery + F::TimeSpan(this->random.Next(2, 4), 0, 0, 0));
  else
    deliveryRange = F::DateTimeRange(F::DateTime::MinValue, atDelivery + F::TimeSpan(this->random.Next(2, 6), 0, 0, 0));
  deliveryRange = AlignToWorkingHours(deliveryRange);

  const double travelDays =
    static_cast<double>((atDelivery - now).Ticks()) / static_cast<double>(F::TimeSpan::TicksPerDay);
  // The travel time from now is rounded up and clamped to 1..3 days; for example, 1.2 days gives
  // 2. The expiry is then atDelivery plus k days, with k from -1 to days - 1 (here -1 or 0 or 1).
  const int days = std::clamp(static_cast<int>(std::ceil(travelDays)), 1, 3);
  const int k = this->random.Next(days + 1) - 1;
  expiry = atDelivery + F::TimeSpan(k, 0, 0, 0);
  // An expiry after 18:59 moves to the next day, and a Sunday also moves on by a day. The expiry
  // is then fixed at 18:00 of that day, so Tue 20:30 becomes Wed 18:00.
  if (expiry.Hour() > 18)
    expiry = expiry + OneDay;
  if (IsSunday(expiry))
    expiry = expiry + OneDay;
  expiry = expiry.Date() + F::TimeSpan(0, 18, 0, 0);
}

F::DateTime Generator::EstimateArrival(int fromCityId, int toCityId, float speed, F::DateTime start)
{
  const std::int64_t ticksPerWeek = 7 * F::TimeSpan::TicksPerDay;
  // Kept estimates are exact, so starting afresh loses nothing but time; the bound keeps a game
  // played for years from keeping every start it ever estimated.
  constexpr size_t MaxKeptTrips = 1 << 16;
  if (this->tripDurations.size() >= MaxKeptTrips)
    this->tripDurations.clear();
  // The key holds the start's offset within the week. Two starts a whole number of weeks apart
  // share one entry. The speed is compared exactly.
  const auto [known, added] =
    this->tripDurations.try_emplace({fromCityId, toCityId, speed, start.Ticks() % ticksPerWeek});
  if (added)
  {
    const F::DateTime arrival =
      TourStepper::EstimateArrival(MapPosition(fromCityId), MapPosition(toCityId), speed, 0.0f, start);
    // An unreachable destination is not kept, so a later call estimates it again, and MaxValue is
    // returned as is.
    if (arrival == F::DateTime::MaxValue)
    {
      this->tripDurations.erase(known);
      return arrival;
    }
    known->second = arrival - start;
  }
  // Only the duration is stored, and it is added to this call's own start.
  return start + known->second;
}

} // namespace Game
