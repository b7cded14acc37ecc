// Data comparators over in-memory value tables: numbers (NaN last), dates, German words, foreign
// keys and chains, as tables of cases and as whole sorts.
#include "game/db/datacomparator.h"
#include "game/db/gamecolumns.h"
#include "game/db/germancollation.h"
#include "support/dbtestfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numeric>

namespace
{
int Sign(int x)
{
  // Collapses any comparison result to -1, 0 or 1, so the cases don't depend on the magnitude a
  // comparator returns.
  return (x > 0) - (x < 0);
}

class DataComparatorTest : public TestSupport::DbTest
{
protected:
  // Returns a fresh dataset from the fixture's factory holding just the given columns, in that
  // order.
  F::Ptr<F::Db::Dataset> Table(std::initializer_list<const F::Attr::AttrDefBase*> columns)
  {
    F::Ptr<F::Db::Dataset> dataset = factory->CreateDataset();
    for (const F::Attr::AttrDefBase* column : columns)
      dataset->Values()->AddColumn(*column);
    return dataset;
  }

  /// The rows of the dataset sorted stably by the comparator, as row indices.
  static std::vector<int> Sorted(const F::Ptr<F::Db::DataComparator>& comparator, int rows)
  {
    std::vector<F::Ptr<F::Db::ComparatorBinding>> items;
    for (int row = 0; row < rows; ++row)
      items.push_back(new F::Db::ComparatorBinding(comparator, row));
    // The sort is stable, so rows the comparator calls equal keep their index order; several
    // expected orders below depend on that.
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a->IsBefore(*b); });
    std::vector<int> order;
    for (const auto& item : items)
      order.push_back(item->row);
    return order;
  }
};
} // namespace

TEST_F(DataComparatorTest, IntsBoolsAndDatesCompareByValue)
{
  F::Ptr<F::Db::Dataset> data = Table({&Attr::Id, &Attr::Flag, &Attr::Date});
  F::Db::ValueTable& v = *data->Values();
  const struct
  {
    int id;
    bool flag;
    F::DateTime date;
  } rows[] = {
    {-5, false, F::DateTime(2012, 1, 5)}, {3, true, F::DateTime(2011, 12, 31)}, {3, false, F::DateTime::MinValue},
    {INT_MIN, true, F::DateTime::MaxValue}, {INT_MAX, false, F::DateTime(2012, 1, 5, 0, 0, 1)},
  };
  for (const auto& r : rows)
  {
    const int row = v.AddRow();
    v.SetInt(Attr::Id, row, r.id);
    v.SetBool(Attr::Flag, row, r.flag);
    v.SetDateTime(Attr::Date, row, r.date);
  }
  const F::Ptr<F::Db::DataComparator> ids(new F::Db::AttrComparator(data, Attr::Id));
  const F::Ptr<F::Db::DataComparator> flags(new F::Db::AttrComparator(data, Attr::Flag));
  const F::Ptr<F::Db::DataComparator> dates(new F::Db::AttrComparator(data, Attr::Date));
  // false sorts before true. The date cases show MinValue before MaxValue, and a single second
  // deciding the order: row 4 is 00:00:01 on the same day as row 0.
  const struct
  {
    const F::Ptr<F::Db::DataComparator>& comparator;
    int a, b, sign;
  } cases[] = {
    {ids, 0, 1, -1}, {ids, 1, 0, 1}, {ids, 1, 2, 0},
    // No overflow at the ends of the range.
    {ids, 3, 4, -1}, {ids, 4, 3, 1},
    {flags, 0, 1, -1}, {flags, 0, 2, 0},
    {dates, 0, 1, 1}, {dates, 2, 3, -1}, {dates, 0, 4, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sign(c.comparator->Compare(c.a, c.b)), c.sign) << c.a << " " << c.b;
  // The expected order is INT_MIN (row 3), -5 (row 0), the two 3s in row order 1 then 2, and
  // INT_MAX (row 4).
  EXPECT_EQ(Sorted(ids, 5), (std::vector<int>{3, 0, 1, 2, 4}));
}

TEST_F(DataComparatorTest, FloatsCompareByValueWithNaNLast)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // In rows 0 to 8, the nearby values 0.1 and 0.1000001 must differ. Both NaNs equal each other
  // and come after everything, +inf included. -0.0 equals 0.0.
  const float values[] = {0.1f, 0.1000001f, nan, -inf, 2.5f, nan, inf, -0.0f, 0.0f};
  F::Ptr<F::Db::Dataset> data = Table({&Attr::Amount});
  for (float f : values)
    data->Values()->SetFloat(Attr::Amount, data->Values()->AddRow(), f);
  const F::Ptr<F::Db::DataComparator> amounts(new F::Db::AttrComparator(data, Attr::Amount));
  const struct
  {
    int a, b, sign;
  } cases[] = {
    {0, 1, -1}, {1, 0, 1}, {0, 0, 0}, {2, 4, 1}, {4, 2, -1}, {2, 5, 0}, {6, 2, -1}, {3, 6, -1}, {7, 8, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sign(amounts->Compare(c.a, c.b)), c.sign) << c.a << " " << c.b;
  // The order is -inf, then -0.0 and 0.0 in row order because they are equal, then 0.1, 0.1000001,
  // 2.5 and +inf, then the two NaNs in row order.
  EXPECT_EQ(Sorted(amounts, 9), (std::vector<int>{3, 7, 8, 0, 1, 4, 6, 2, 5}));
}

TEST_F(DataComparatorTest, WordsSortAsAGermanReaderExpects)
{
  const char* words[] = {"Zug", "Äpfel", "apple", "Zebra", "Bus2", "Bus", "Öl", "Ofen", "Straße", "Strasse",
                         "Strand", "über", "Ufer", "Müller", "Mueller", "Muller", "ärger", "Ärger", "", "10 t"};
  F::Ptr<F::Db::Dataset> data = Table({&Attr::Name});
  for (const char* w : words)
    data->Values()->SetString(Attr::Name, data->Values()->AddRow(), F::String::FromUtf8(w));
  const F::Ptr<F::Db::DataComparator> names(new F::Db::AttrComparator(data, Attr::Name));
  std::vector<std::string> sorted;
  for (int row : Sorted(names, static_cast<int>(std::size(words))))
    sorted.push_back(words[row]);
  // Letters compare first without case or diacritics. The empty word and the digit lead, "Äpfel"
  // goes as "apfel" before "apple", and "über" as "uber" before "Ufer". Only on a tie does the
  // marked form follow the plain one, so "Muller" precedes "Müller" and "Strasse" precedes
  // "Straße". On a full tie lower case comes first, so "ärger" precedes "Ärger".
  EXPECT_EQ(sorted, (std::vector<std::string>{"", "10 t", "Äpfel", "apple", "ärger", "Ärger", "Bus", "Bus2", "Mueller",
                                              "Muller", "Müller", "Ofen", "Öl", "Strand", "Strasse", "Straße", "über",
                                              "Ufer", "Zebra", "Zug"}));
  // "Maß" before "Masse" shows ß weighed like ss, with the shorter word first. "Éclair" after
  // "Eclair" ranks the accented letter after the bare one. Identical words give 0.
  const struct
  {
    const char* a;
    const char* b;
    int sign;
  } cases[] = {
    {"Zebra", "apple", 1}, {"Bus", "Bus2", -1}, {"Äpfel", "Zug", -1}, {"Apfel", "Äpfel", -1},
    {"straße", "Straße", -1}, {"Maß", "Masse", -1}, {"über", "Ufer", -1}, {"Fähre", "Fähre", 0}, {"Éclair", "Eclair", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sign(F::Db::CompareGerman(F::String::FromUtf8(c.a), F::String::FromUtf8(c.b))), c.sign)
      << c.a << " / " << c.b;
}

TEST_F(DataComparatorTest, ForeignKeysAndChains)
{
  // Vehicles: Id, TypeId, Name. Types: Id, Amount (the order of the types).
  F::Ptr<F::Db::Dataset> vehicles = Table({&Attr::Id, &Attr::TypeId, &Attr::Name});
  F::Ptr<F::Db::Dataset> types = Table({&Attr::Id, &Attr::Amount});
  const struct
  {
    int typeId;
    const char* name;
  } vehicleRows[] = {{2, "Berta"}, {1, "Anton"}, {-1, "Ohne"}, {2, "Anna"}, {9, "Fremd"}, {1, "Zora"}};
  for (const auto& r : vehicleRows)
  {
    const int row = vehicles->Values()->AddRow();
    vehicles->Values()->SetInt(Attr::Id, row, row + 1);
    vehicles->Values()->SetInt(Attr::TypeId, row, r.typeId);
    vehicles->Values()->SetString(Attr::Name, row, F::String(r.name));
  }
  const struct
  {
    int id;
    float order;
  } typeRows[] = {{1, 20.0f}, {2, 10.0f}};
  for (const auto& r : typeRows)
  {
    const int row = types->Values()->AddRow();
    types->Values()->SetInt(Attr::Id, row, r.id);
    types->Values()->SetFloat(Attr::Amount, row, r.order);
  }
  // byType looks up each vehicle's TypeId in the types' Id column and compares the rows it finds
  // by their Amount. TupleComparator2 consults byName only when byType ties.
  const F::Ptr<F::Db::DataComparator> byType(new F::Db::ForeignKeyComparator(
    vehicles, Attr::TypeId, types, Attr::Id, new F::Db::AttrComparator(types, Attr::Amount)));
  const F::Ptr<F::Db::DataComparator> byName(new F::Db::AttrComparator(vehicles, Attr::Name));
  const F::Ptr<F::Db::DataComparator> byTypeThenName(new F::Db::TupleComparator2(byType, byName));

  const struct
  {
    const F::Ptr<F::Db::DataComparator>& comparator;
    int a, b, sign;
  } cases[] = {
    {byType, 2, 0, -1}, // a key of -1 before a resolvable one
    {byType, 2, 4, 0},  // -1 and a key of no row: equal
    {byType, 0, 1, -1}, // type 2 (order 10) before type 1 (order 20)
    {byType, 0, 3, 0},
    {byTypeThenName, 0, 3, 1}, // same type: by name
    {byTypeThenName, 1, 0, 1}, // different types: by type only
  };
  for (const auto& c : cases)
    EXPECT_EQ(Sign(c.comparator->Compare(c.a, c.b)), c.sign) << c.a << " " << c.b;
  // Rows 4 and 2 lead, because their keys 9 and -1 resolve to no type and tie, so their names
  // "Fremd" and "Ohne" decide between them. Then comes type 2 (order 10) with "Anna" (3) and
  // "Berta" (0), then type 1 (order 20) with "Anton" (1) and "Zora" (5).
  EXPECT_EQ(Sorted(byTypeThenName, 6), (std::vector<int>{4, 2, 3, 0, 1, 5}));
}
