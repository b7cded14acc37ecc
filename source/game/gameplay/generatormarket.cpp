// The offer generator's morning refreshes of the applicants (09:00) and of the used-vehicle
// offers (10:00), and the single applicants and vehicle offers of a new game.
#include "game/gameplay/generator.h"

#include "framework/core/debug.h"
#include "framework/time/timespan.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/gamenames.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/vehicle.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Game
{
namespace
{
const int NumMileageBands = 3;
/// Chance in percent, lowest and highest mileage of a used vehicle, tried in this order.
const struct
{
  // The mileage bands are checked in table order against one draw in 0..100. The first 10 % fall
  // in the lowest band, the next 30 % in the highest band and the rest in the middle band.
  float chance;
  float from;
  float to;
} MileageBands[NumMileageBands] = {{10.0f, 1000.0f, 50000.0f}, {30.0f, 250001.0f, 500000.0f}, {60.0f, 50001.0f, 250000.0f}};

// There is one mileage class for each limit of ConditionMileageTable, and both tables index the
// same classes.
const int NumMileageClasses = 6;
/// Chances in percent of the condition classes 0, 1 and 2 by mileage class; the rest is 3.
const float ConditionChances[NumMileageClasses][3] = {{50.0f, 40.0f, 5.0f},  {20.0f, 60.0f, 10.0f},
                                                      {10.0f, 65.0f, 10.0f}, {0.0f, 65.0f, 20.0f},
                                                      {0.0f, 50.0f, 30.0f},  {0.0f, 30.0f, 40.0f}};
/// Lowest and highest days of a used offer on the list by mileage class and condition class.
const int OfferDays[NumMileageClasses][4][2] = {
  {{7, 14}, {5, 8}, {1, 2}, {1, 1}},   {{5, 10}, {3, 7}, {3, 7}, {1, 2}},    {{2, 5}, {3, 7}, {3, 7}, {2, 5}},
  {{0, 0}, {5, 10}, {5, 10}, {3, 7}}, {{0, 0}, {7, 14}, {5, 10}, {5, 10}}, {{0, 0}, {7, 14}, {7, 14}, {7, 14}}};

/// The column of each training bit of `Game::TrainingType`.
const F::Attr::AttrDefBase* const TrainingColumns[] = {&Attr::TrainingHazardous, &Attr::TrainingSafety,
                                                        &Attr::TrainingEfficient, &Attr::TrainingDamagePrevention,
                                                        &Attr::TrainingCargoSafety};

/// Deletes the rows of the table whose ExpiryDate is not after now, commits and re-reads it
/// where another dataset wrote it.
int RemoveExpiredRows(TableId table, F::DateTime now)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Db::Dataset> data = db->Data(table);
  const F::Ptr<F::Attr::AttributeTable> values = data->Values();
  int removed = 0;
  for (int row : DataUtil::LiveRows(values))
  {
    if (values->GetDateTime(Attr::ExpiryDate, row) <= now)
    {
      values->DeleteRow(row);
      ++removed;
    }
  }
  // The deletions are committed together once the scan has finished.
  data->CommitChanges();
  data->Refresh();
  return removed;
}

/// How many rows a refresh adds: a drawn 0 to maxNew, never taking the list beyond cap.
int NumToAdd(Generator& generator, int left, int maxNew, int cap)
{
  // Example: with 3 rows left, maxNew 4 and cap 6, a draw of 4 gives min(7, 6) − 3 = 3 new rows.
  // If the list is already at or beyond the cap, the result is 0 or less and the callers add
  // nothing.
  return std::min(left + generator.random.Next(maxNew + 1), cap) - left;
}

int DrawGender(Generator& generator)
{
  // About one applicant in five is female.
  return generator.random.NextDouble() >= 0.8 ? Gender::Female : Gender::Male;
}

/// What a new row of "Staff_Offer" holds.
struct Applicant
{
  int gender = Gender::Male;
  F::String name;
  F::String firstName;
  F::DateTime birthDate;
  // `stored` holds the value written to YearsOfExperience, as returned by ExperienceYears.
  float stored = 0.0f;
  int loyalty = -1;
  int imageId = 0;
  bool professional = false;
  int trainings = 0;
  F::DateTime expiry;
};

TableRow AppendApplicant(const F::Ptr<F::Attr::AttributeTable>& values, const Applicant& applicant)
{
  // The row is only added and filled here; committing is left to the caller.
  const TableRow row(values, values->AddRow());
  row.SetString(Attr::Name, applicant.name);
  row.SetString(Attr::FirstName, applicant.firstName);
  // The gender code is used as an index into the letter table, so it must be 0 or 1.
  row.SetString(Attr::Gender, Names::GenderLetters[applicant.gender]);
  row.SetDateTime(Attr::BirthDate, applicant.birthDate);
  row.SetFloat(Attr::YearsOfExperience, applicant.stored);
  row.SetInt(Attr::Loyalty, applicant.loyalty);
  row.SetInt(Attr::ImageId, applicant.imageId);
  row.SetBool(Attr::Professional, applicant.professional);
  for (int bit = 0; bit < static_cast<int>(sizeof(TrainingColumns) / sizeof(TrainingColumns[0])); ++bit)
    row.SetBool(*TrainingColumns[bit], (applicant.trainings & (1 << bit)) != 0);
  row.SetDateTime(Attr::ExpiryDate, applicant.expiry);
  return row;
}
} // namespace

// The last limit is the largest int, so every mileage falls into some class.
const int Generator::ConditionMileageTable[6] = {50000, 100000, 200000, 300000, 400000, 2147483647};

int Generator::LoyaltyOfRating(int rating)
{
  static const int Loyalty[] = {18, 13, 8, 3};
  const int count = static_cast<int>(sizeof(Loyalty) / sizeof(Loyalty[0]));
  F_ASSERT_MSG((rating >= 0) && (rating < count), "the rating class lies within the table");
  // Outside debug builds, a rating that fails the assertion yields -1 instead of reading beyond
  // the table.
  return rating >= 0 && rating < count ? Loyalty[rating] : -1;
}

F::Ptr<F::Db::Dataset> Generator::UpdateApplicants(F::DateTime now)
{
  const TableRow category = this->CurrentClientCategory();
  const int minStaff = category.GetInt(Attr::MinStaff);
  const int maxStaff = category.GetInt(Attr::MaxStaff);
  // The count is taken before the removal, so count − removed is how many applicants remain.
  // MinStaff limits how many a morning can add, and MaxStaff caps the list.
  const int count = DataUtil::CountLiveRows(TramixDb::Instance()->Data(TableId::StaffOffer)->Values());
  const int removed = this->RemoveExpiredApplicants(now);
  F_ASSERT_MSG(count >= removed, "no more applicants are removed than there were");
  const int n = NumToAdd(*this, count - removed, minStaff, maxStaff);
  if (n > 0)
    return this->AddApplicants(n, now);
  return F::Ptr<F::Db::Dataset>();
}

int Generator::RemoveExpiredApplicants(F::DateTime now)
{
  return RemoveExpiredRows(TableId::StaffOffer, now);
}

F::Ptr<F::Db::Dataset> Generator::AddApplicants(int count, F::DateTime now)
{
  F_ASSERT_MSG(this->IsOpen(), "applicants are made by an open generator");
  TramixDb* db = TramixDb::Instance();
  F::Ptr<F::Db::Dataset> data = db->Data(TableId::StaffOffer);
  for (int i = 0; i < count; ++i)
  {
    Applicant applicant;
    applicant.gender = DrawGender(*this);
    this->PickName(applicant.gender, applicant.name, applicant.firstName);
    applicant.birthDate = this->RandomBirthDate(now);
    // Experience is drawn first, converted to the stored value, and then read back as whole years.
    // Rating-free fields such as the professional flag, the trainings and the expiry all depend on
    // those years.
    const float experience = this->RandomExperience(applicant.birthDate, now);
    applicant.stored = ExperienceYears(experience, now, applicant.birthDate);
    const int years = YearsOfExperience(applicant.stored, now, applicant.birthDate);
    const int bracket = ExperienceBracketOfYears(years);
    applicant.imageId = this->PickStaffImage(applicant.gender, applicant.birthDate, now);
    // Only applicants with at least 3 years of experience can be professional, and then with a
    // chance of one half.
    applicant.professional = years >= 3 && this->random.NextDouble() <= 0.5;
    // Applicants from the refresh have no obligatory trainings, only the optional ones their
    // experience allows.
    applicant.trainings = this->RandomTrainings(0, years, applicant.professional);
    applicant.loyalty = LoyaltyOfRating(this->RandomRating());
    // The more experienced, the sooner an applicant finds other work.
    int days = this->random.Next(10, 20);
    if (bracket >= 20)
      days = this->random.Next(1, 2);
    else if (bracket >= 10)
      days = this->random.Next(2, 5);
    else if (bracket >= 4)
      days = this->random.Next(5, 10);
    // The expiry is counted from midnight of the current day, not from the current time.
    applicant.expiry = now.Date() + F::TimeSpan(days, 0, 0, 0);
    AppendApplicant(data->Values(), applicant);
  }
  // One commit and refresh cover the whole batch.
  data->CommitChanges();
  data->Refresh();
  return data;
}

void Generator::AddApplicant(TableRow& row, int rating, int years, int trainings, F::DateTime now)
{
  F_ASSERT_MSG(this->IsOpen(), "an applicant is made by an open generator");
  Applicant applicant;
  applicant.gender = DrawGender(*this);
  this->PickName(applicant.gender, applicant.name, applicant.firstName);
  const int dayOfYear = now.GetDatePart(F::DateTime::DayOfYearPart);
  const int age = this->random.Next(35, 46);
  // Born earlier in the current year's calendar: exactly age years old at now.
  applicant.birthDate = now.AddMonths(-12 * age) + F::TimeSpan(-this->random.Next(1, dayOfYear), 0, 0, 0);
  applicant.imageId = this->PickStaffImage(applicant.gender, applicant.birthDate, now);
  // The requested years are taken as the drawn experience and go through the same conversion as
  // for generated applicants.
  applicant.stored = ExperienceYears(static_cast<float>(years), now, applicant.birthDate);
  applicant.loyalty = LoyaltyOfRating(rating);
  applicant.professional = true;
  applicant.trainings = trainings;
  // The applicant never expires, so RemoveExpiredApplicants never removes this row.
  applicant.expiry = F::DateTime::MaxValue;
  row = AppendApplicant(TramixDb::Instance()->Data(TableId::StaffOffer)->Values(), applicant);
}

F::Ptr<F::Db::Dataset> Generator::UpdateVehicleOffers(F::DateTime now)
{
  // Live vehicle types set the size of the market. With 12 types, a morning adds up to 22 offers,
  // and the list is capped at 47.
  const int types = DataUtil::CountLiveRows(TramixDb::Instance()->Data(TableId::Vehicles)->Values());
  const int count = DataUtil::CountLiveRows(TramixDb::Instance()->Data(TableId::VehiclesOffer)->Values());
  const int removed = this->RemoveExpiredVehicleOffers(now);
  F_ASSERT_MSG(count >= removed, "no more vehicle offers are removed than there were");
  const int n = NumToAdd(*this, count - removed, types + 10, types + 35);
  if (n > 0)
    return this->AddUsedVehicleOffers(n, now);
  return F::Ptr<F::Db::Dataset>();
}

int Generator::RemoveExpiredVehicleOffers(F::DateTime now)
{
  return RemoveExpiredRows(TableId::VehiclesOffer, now);
}

float Generator::RandomUsedMileage()
{
  const float x = 100.0f * static_cast<float>(this->random.NextDouble());
  float sum = 0.0f;
  int band = NumMileageBands - 1;
  for (int b = 0; b < NumMileageBands; ++b)
  {
    sum += MileageBands[b].chance;
    F_ASSERT_MSG(sum <= 100.0f, "the condition chances add up to at most 100");
    if (x < sum)
    {
      band = b;
      break;
    }
  }
  const auto u = static_cast<float>(this->random.NextDouble());
  const float mileage = MileageBands[band].from + (MileageBands[band].to - MileageBands[band].from) * u;
  F_ASSERT_MSG(mileage > 0.0f, "a used vehicle has been driven");
  // Rounded up to whole thousands of km: a draw of 123456.7 becomes 124000.
  return std::ceil(mileage / 1000.0f) * 1000.0f;
}

int Generator::MileageClass(float mileage)
{
  for (int c = 0; c < NumMileageClasses; ++c)
  {
    // Example: 124000 is above 50000 and 100000 but within 200000, so it lands in class 2.
    if (mileage <= static_cast<float>(ConditionMileageTable[c]))
      return c;
  }
  F_ASSERT_MSG(false, "the drawn condition has a mileage class");
  return NumMileageClasses - 1;
}

int Generator::RandomUsedCondition(int mileageClass)
{
  // Example for mileage class 1: the running sums are 20, 80 and 90. A draw of 75 gives condition
  // 1, and a draw of 95 falls through to condition 3.
  const float y = 100.0f * static_cast<float>(this->random.NextDouble());
  float sum = 0.0f;
  for (int condition = 0; condition < 3; ++condition)
  {
    sum += ConditionChances[mileageClass][condition];
    if (y < sum)
      return condition;
  }
  return 3;
}

F::Ptr<F::Db::Dataset> Generator::AddUsedVehicleOffers(int count, F::DateTime now)
{
  F_ASSERT_MSG(this->IsOpen(), "vehicle offers are made by an open generator");
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Attr::AttributeTable> types = db->Data(TableId::Vehicles)->Values();
  F::Ptr<F::Db::Dataset> offers = db->Data(TableId::VehiclesOffer);
  // The order covers every row, including deleted ones, which the loop skips. With no rows at all,
  // each pass adds nothing, and the loop ends after MaxEmptyOfferPasses passes.
  std::vector<int> order(static_cast<size_t>(types->NumRows()));
  int added = 0;
  int emptyPasses = 0;
  while (added < count && emptyPasses < MaxEmptyOfferPasses)
  {
    for (size_t j = 0; j < order.size(); ++j)
      order[j] = static_cast<int>(j);
    // Each pass reshuffles the types, so when the count runs out partway through a pass, no type
    // is always served first.
    this->random.Shuffle(order.data(), static_cast<int>(order.size()));
    const int addedBefore = added;
    for (size_t j = 0; j < order.size() && added < count; ++j)
    {
      const TableRow type(types, order[j]);
      if (types->IsRowDeleted(order[j]))
        continue;
      // A type is offered in a pass when its Probability is at least the draw, so a Probability of
      // 1 passes every time.
      if (type.GetFloat(Attr::Probability) < static_cast<float>(this->random.NextDouble()))
        continue;
      const float mileage = this->RandomUsedMileage();
      const int mileageClass = MileageClass(mileage);
      const int condition = this->RandomUsedCondition(mileageClass);
      F_ASSERT_MSG(condition < Condition::Irreparable, "a used vehicle on offer can still be repaired");
      const float newPrice = type.GetFloat(Attr::Price);
      const float value = Vehicle::Value(condition, newPrice, mileage);
      const double w = this->random.NextDouble();
      // The price lies within ±1 % of the value and is rounded up to hundreds. For example, a
      // value of 30000 with w = 0.75 gives 30150, which rounds up to 30200. It is then capped at
      // the new price.
      auto price = static_cast<float>(std::ceil(value * (1.0 + 0.01 * (2.0 * w - 1.0)) / 100.0) * 100.0);
      if (price >= newPrice)
        price = newPrice;
      const int availability = this->random.Next(3, 11);
      const int* days = OfferDays[mileageClass][condition];
      // The `+ 1` includes the table's highest day count in the draw.
      const int lifetime = this->random.Next(days[0], days[1] + 1);

      const TableRow row(offers->Values(), offers->Values()->AddRow());
      SetOfferType(row, type);
      row.SetFloat(Attr::Mileage, mileage);
      row.SetInt(Attr::Condition, condition);
      row.SetFloat(Attr::Price, price);
      row.SetFloat(Attr::Availability, static_cast<float>(availability));
      row.SetDateTime(Attr::ExpiryDate, now.Date() + F::TimeSpan(lifetime, 0, 0, 0));
      ++added;
    }
    // Any offer added in a pass resets the count of empty passes, so only consecutive empty passes
    // stop the generation.
    emptyPasses = added > addedBefore ? 0 : emptyPasses + 1;
  }
  // The warning reports a shortfall; the offers added so far are still committed.
  if (added < count)
    F::Warning("Generator::AddUsedVehicleOffers - no vehicle type is offered used\n");
  offers->CommitChanges();
  offers->Refresh();
  return offers;
}

F::Ptr<F::Db::Dataset> Generator::CreateNewVehicleOffers()
{
  F_ASSERT_MSG(this->IsOpen(), "vehicle offers are made by an open generator");
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Attr::AttributeTable> types = db->Data(TableId::Vehicles)->Values();
  F::Ptr<F::Db::Dataset> offers = db->Data(TableId::VehiclesOffer);
  // Each live type gets exactly one offer at its full price, with mileage 0 and condition 0.
  for (int t : DataUtil::LiveRows(types))
  {
    const TableRow type(types, t);
    const TableRow row(offers->Values(), offers->Values()->AddRow());
    SetOfferType(row, type);
    row.SetFloat(Attr::Mileage, 0.0f);
    row.SetInt(Attr::Condition, 0);
    row.SetFloat(Attr::Price, type.GetFloat(Attr::Price));
    row.SetFloat(Attr::Availability, 0.0f);
    row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
  }
  offers->CommitChanges();
  return offers;
}

void Generator::AddVehicleOffer(TableRow& row, int typeId, float mileage)
{
  F_ASSERT_MSG(this->IsOpen(), "a vehicle offer is made by an open generator");
  TramixDb* db = TramixDb::Instance();
  const TableRow type = DataUtil::FindTableRowById(typeId, db->Data(TableId::Vehicles)->Values());
  F_ASSERT_MSG(type.RowIndex() >= 0, "the vehicle type of the offer exists");
  // When the type is missing, `row` is left as it was and no offer is added.
  if (type.RowIndex() < 0)
    return;
  const F::Ptr<F::Attr::AttributeTable> values = db->Data(TableId::VehiclesOffer)->Values();
  row = TableRow(values, values->AddRow());
  SetOfferType(row, type);
  row.SetFloat(Attr::Mileage, mileage);
  // No Price is written, so that column keeps whatever default the new row has.
  row.SetInt(Attr::Condition, 0);
  row.SetFloat(Attr::Availability, 0.0f);
  row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
}

void Generator::SetOfferType(const TableRow& offerRow, const TableRow& typeRow)
{
  // The offer's TypeId receives the type's Id.
  offerRow.SetString(Attr::VehicleType, typeRow.GetString(Attr::VehicleType));
  offerRow.SetInt(Attr::TypeId, typeRow.GetInt(Attr::Id));
}
} // namespace Game
