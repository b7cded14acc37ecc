// The offer generator's random source and its shared drawing operations.
#include "game/gameplay/generator.h"

#include "framework/io/iodevice.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/idlist.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamehost.h"
#include "game/gameplay/session.h"

#include <cmath>

// Holds the game's random source and the drawings used to generate people, ratings, names,
// registrations and photos. The constructor seeds from the host's tick count, and Open counts the
// staff photos and reseeds. The drawings then read the database's name and fleet tables and the
// Globals row, and update the used-name counts. Close clears the photo counts, so a generator is
// opened once and closed before it is destroyed.
F_IMPLEMENT_CLASS(Game::Generator, "Generator", "TGEN", F::RefCounted);

namespace Game
{
namespace
{
/// The chance of an optional training by its position in the shuffled order, for ordinary
/// applicants (first five) and professionals (last five).
const float TrainingChances[10] = {0.15f, 0.3f, 0.3f, 0.6f, 0.15f, 0.3f, 0.15f, 0.3f, 0.3f, 0.6f};
/// Letter pairs that no registration may show.
const char* const ForbiddenLetters[] = {"HJ", "KZ", "NS", "SA", "SD", "SS"};
const int NumTrainings = 5;
} // namespace

Generator::Generator()
{
  // Seeded from the host's tick count, like every reseed, so that a host that fixes the tick
  // count fixes the whole sequence.
  const auto ticks = static_cast<int32_t>(Host::Instance()->TickCount());
  // A tick count of zero seeds with 1.
  this->random.SetSeed(ticks != 0 ? ticks : 1);
}

Generator::~Generator()
{
  F_ASSERT_MSG(!this->IsOpen(), "the generator is closed before it is destroyed");
}

void Generator::Open()
{
  F_ASSERT_MSG(!this->IsOpen(), "the generator is opened once");
  this->CountStaffImages();
  this->Reseed();
  this->tripDurations.clear();
  this->open = true;
}

void Generator::Close()
{
  F_ASSERT_MSG(this->IsOpen(), "only an open generator closes");
  for (auto& gender : this->numStaffImages)
  {
    for (int& count : gender)
      count = 0;
  }
  this->tripDurations.clear();
  this->open = false;
}

void Generator::Reseed()
{
  const auto ticks = static_cast<int32_t>(Host::Instance()->TickCount());
  const double u = this->random.NextDouble();
  // The subtraction wraps as unsigned. For ticks 100000 and a draw of 0.5, 21990 is subtracted,
  // giving seed 78010.
  const auto seed = static_cast<int32_t>(static_cast<uint32_t>(ticks) - static_cast<uint32_t>(static_cast<int32_t>(u * 43981.0)));
  // The generator refuses a zero seed; such a draw starts from 1 instead.
  this->random.SetSeed(seed != 0 ? seed : 1);
}

int Generator::RandomRating()
{
  const double u = this->random.NextDouble();
  // The draw splits into 10% for 0, 30% for 2, 20% for 1 and 40% for 3.
  if (u <= 0.1)
    return 0;
  if (u <= 0.4)
    return 2;
  if (u <= 0.6)
    return 1;
  return 3;
}

int Generator::RandomTrainings(int count, int years, bool professional)
{
  F_ASSERT_MSG(count <= NumTrainings, "at most one of each training is drawn");
  int order[NumTrainings] = {0, 1, 2, 3, 4};
  this->random.Shuffle(order, NumTrainings);
  int bits = 0;
  for (int p = 0; p < count; ++p)
    bits |= 1 << order[p];
  int chosen = count;
  // Optional trainings stop at years/2, capped at five. For count 1 and years 5 the limit is 2, so
  // at most one optional training is added; for years of 0 or less none is added.
  const int limit = years <= 0 ? 0 : std::min(years / 2, NumTrainings);
  for (int p = count; p < NumTrainings; ++p)
  {
    if (chosen >= limit)
      break;
    const auto u = static_cast<float>(this->random.NextDouble());
    // The chance depends on the position in the shuffled order, not on the training; professionals
    // read the second half of the table.
    if (TrainingChances[(professional ? NumTrainings : 0) + p] >= u)
    {
      bits |= 1 << order[p];
      ++chosen;
    }
  }
  return bits;
}

F::DateTime Generator::RandomBirthDate(F::DateTime now)
{
  const auto u = static_cast<float>(this->random.NextDouble());
  const float scaled = 40.0f * u;
  // y rounds 40*u to a whole number from 0 to 40; u = 0.3 gives 12, so the date starts 32 years
  // back.
  const int y = static_cast<int>(std::floor(static_cast<float>(scaled + 0.5f)));
  F::DateTime date = now.AddMonths(-(20 + y) * 12);
  const int month = static_cast<int>(this->random.NextDouble() * 12.0);
  date = date.AddMonths(month);
  // A day within the month reached is added, so the birth date falls anywhere in that month.
  const int days = this->random.Next(F::DateTime::DaysInMonth(date.GetDatePart(F::DateTime::YearPart),
                                                              date.GetDatePart(F::DateTime::MonthPart)));
  return date + F::TimeSpan(days, 0, 0, 0);
}

float Generator::RandomExperience(F::DateTime birthDate, F::DateTime now)
{
  const int age = DataUtil::FullYearsBetween(birthDate, now);
  // Only the years past 20 count; anyone 20 or younger gets 0.
  const auto w = static_cast<float>(age > 20 ? age - 20 : 0);
  const auto r = static_cast<float>(static_cast<float>(this->random.NextDouble()) * 0.4f + 0.1f);
  const auto u2 = static_cast<float>(this->random.NextDouble());
  // The result lies between r*w and w. At age 30, w is 10; with r = 0.3 and u2 = 0.5 this gives 3
  // + 7 * 0.5 = 6.5.
  return r * w + (1.0f - r) * w * u2;
}

void Generator::CountStaffImages()
{
  const F::Io::URI folder(Host::Instance()->DataPath() + "gui/imagesets/staff/");
  for (int gender = 0; gender < 2; ++gender)
  {
    for (int age = 0; age < NumBirthDateSpans; ++age)
    {
      // The file names start with the gender digit and the age-span digit, followed by any two
      // characters.
      const F::String pattern = F::String::FromFormat("%d%d??.jpg", gender, age);
      const int count = F::Io::IoDevice::Instance()->ListFiles(folder, pattern).Size();
      this->numStaffImages[gender][age] = count;
      F_ASSERT_MSG(count > 0 && count < 100,
                   "the photo set of the gender and age has photos");
    }
  }
}

int Generator::PickStaffImage(int gender, F::DateTime birthDate, F::DateTime now)
{
  F_ASSERT_MSG(gender == Gender::Male || gender == Gender::Female, "a staff photo is picked for a man or a woman");
  const int age = DataUtil::FullYearsBetween(birthDate, now);
  // Ages are spanned by decades from 21: age 35 gives span 1.
  const int ageIndex = (age - 21) / 10;
  F_ASSERT_MSG(ageIndex >= 0 && ageIndex < NumBirthDateSpans, "the birth date falls into one of the photo age spans");
  // The photo id packs the gender and span into the thousands and hundreds. For gender 1, span 1
  // and a draw of 4 it is 1104.
  return this->random.Next(this->numStaffImages[gender][ageIndex]) + 1000 * gender + 100 * ageIndex;
}

void Generator::PickName(int gender, F::String& name, F::String& firstName)
{
  TramixDb* db = TramixDb::Instance();
  // A single query dataset over the used-names table serves both draws; it needs only the id
  // column.
  F::Ptr<F::Db::Dataset> usedDataset = db->CreateDataset(TableId::PeopleNamesUsed);
  usedDataset->AddColumn(Attr::Id);
  name = this->PickLeastUsedName(Attr::Name, Attr::Count1, usedDataset);
  F_ASSERT_MSG(!name.IsEmpty(), "a surname was drawn");
  if (gender == Gender::Female)
    firstName = this->PickLeastUsedName(Attr::FirstNameFemale, Attr::Count2, usedDataset);
  else
    firstName = this->PickLeastUsedName(Attr::FirstNameMale, Attr::Count3, usedDataset);
  F_ASSERT_MSG(!firstName.IsEmpty(), "a first name was drawn");
  // Both incremented counts are written back together.
  db->Data(TableId::PeopleNamesUsed)->CommitChanges();
}

F::String Generator::PickLeastUsedName(const F::Attr::AttrId& nameColumn, const F::Attr::AttrId& countColumn,
                                       const F::Ptr<F::Db::Dataset>& usedDataset)
{
  TramixDb* db = TramixDb::Instance();
  const F::Ptr<F::Attr::AttributeTable> names = db->Data(TableId::PeopleNames)->Values();
  const F::Ptr<F::Db::Dataset> usedData = db->Data(TableId::PeopleNamesUsed);
  int minimum = 1000000;
  int endId = -1;
  bool appended = false;
  for (int i = 0; i < names->NumRows(); ++i)
  {
    // An empty name ends the usable part of the table; its id becomes the upper bound of the
    // query.
    if (names->GetString(nameColumn, i).IsEmpty())
    {
      endId = names->GetInt(Attr::Id, i);
      break;
    }
    // The used-names table is grown row by row, so every name scanned has a count row.
    if (i == usedData->Values()->NumRows())
    {
      usedData->Values()->AddRow();
      appended = true;
    }
    minimum = std::min(minimum, usedData->Values()->GetInt(countColumn, i));
  }
  // Writing the new rows back re-reads the table.
  if (appended)
    usedData->CommitChanges();
  const F::Ptr<F::Db::FilterSet>& filter = usedDataset->Filter();
  filter->Clear();
  if (endId >= 0)
  {
    // Restricting to ids below the first empty name keeps the query inside the names that have
    // this column filled.
    filter->AddLessCheck(F::Attr::Attribute(Attr::Id, endId));
    filter->AddAnd();
  }
  filter->AddLessOrEqualCheck(F::Attr::Attribute(countColumn, minimum));
  usedDataset->PerformQuery();
  F_ASSERT_MSG(usedDataset->Values()->HasColumn(Attr::Id), "the used-names table has its ids");
  const int found = usedDataset->Values()->NumRows();
  // Among the least used names, one is chosen at random; with none found, chosen is -1.
  const int chosen = found > 0 ? usedDataset->Values()->GetInt(Attr::Id, this->random.Next(found)) : -1;
  const TableRow used = db->GetTableRow(TableId::PeopleNamesUsed, chosen);
  used.SetInt(countColumn, used.GetInt(countColumn) + 1);
  // The id chosen in the used-names table is used as the id in the names table as well.
  return db->GetTableRow(TableId::PeopleNames, chosen).GetString(nameColumn);
}

F::String Generator::MakeRegistration(const F::Ptr<F::Attr::AttributeTable>& fleetValues, const F::String& prefix)
{
  F::String text;
  for (int attempts = 0; attempts < 50; ++attempts)
  {
    // The third element stays zero, so letters works as a two-character string.
    char letters[3] = {};
    bool forbidden = true;
    while (forbidden)
    {
      letters[0] = static_cast<char>(this->random.Next(65, 91));
      letters[1] = static_cast<char>(this->random.Next(65, 91));
      forbidden = false;
      // A draw is repeated until its pair matches none of the listed pairs.
      for (const char* pair : ForbiddenLetters)
        forbidden = forbidden || (letters[0] == pair[0] && letters[1] == pair[1]);
    }
    const int number = this->random.Next(1, 1000);
    // The text has the form prefix, letters and number separated by spaces, such as "B KL 42".
    // After 50 taken draws the last one is returned.
    text = prefix + " " + letters + " " + F::String::FromFormat("%d", number);
    if (!DataUtil::HasRow(fleetValues, F::Attr::Attribute(Attr::Registration, text)))
      break;
  }
  return text;
}

TableRow Generator::CurrentClientCategory() const
{
  IdList<3> categories;
  categories.Decode(CurrentSession().GlobalsRow().GetString(Attr::ClientCategoryIdList));
  F_ASSERT_MSG(categories.Size() > 0, "some client categories are unlocked");
  int highest = 0;
  for (int i = 0; i < categories.Size(); ++i)
    highest = std::max(highest, categories[i]);
  // Returns the row whose id lies one above the highest unlocked category id.
  return TramixDb::Instance()->GetTableRow(TableId::ClientCategories, highest + 1);
}
} // namespace Game
