// Data mappings and bindings over in-memory value tables: the cell texts by column type, foreign
// keys, and rows whose key refers to nothing.
#include "game/db/databinding.h"
#include "game/db/datamapping.h"
#include "game/db/gamecolumns.h"
#include "game/db/genericformatter.h"
#include "support/dbtestfixture.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace
{
class DataMappingTest : public TestSupport::DbTest
{
protected:
  // Builds both tables before each test. Offers rows 0 to 3 get Ids 1 to 4 and one value of every
  // column type; row 2's key -1 and row 3's key 7 match no type.
  DataMappingTest()
  {
    // Offers: Id, TypeId, Amount, Flag, Date, Name.
    offers = factory->CreateDataset();
    F::Db::ValueTable& o = *offers->Values();
    for (const F::Attr::AttrDefBase* column : {&Attr::Id, &Attr::TypeId, &Attr::Amount, &Attr::Flag, &Attr::Date, &Attr::Name})
      o.AddColumn(*column);
    const struct
    {
      int typeId;
      float amount;
      bool flag;
      F::DateTime date;
      const char* name;
    } rows[] = {
      {2, 2.5f, true, F::DateTime(2011, 3, 5), "Müller"},
      {3, -3.0f, false, F::DateTime::MinValue, "Özkan"},
      {-1, 0.125f, true, F::DateTime(2012, 12, 31, 23, 59, 0), ""},
      {7, 1e6f, false, F::DateTime(1999, 1, 1), "100%"},
    };
    for (const auto& r : rows)
    {
      const int row = o.AddRow();
      o.SetInt(Attr::Id, row, row + 1);
      o.SetInt(Attr::TypeId, row, r.typeId);
      o.SetFloat(Attr::Amount, row, r.amount);
      o.SetBool(Attr::Flag, row, r.flag);
      o.SetDateTime(Attr::Date, row, r.date);
      o.SetString(Attr::Name, row, F::String::FromUtf8(r.name));
    }
    // Types: Id, Name; the key 3 twice (the first wins), the key 2 in the last row.
    types = factory->CreateDataset();
    F::Db::ValueTable& t = *types->Values();
    t.AddColumn(Attr::Id);
    t.AddColumn(Attr::Name);
    t.AddColumn(Attr::Amount);
    const struct
    {
      int id;
      const char* name;
    } typeRows[] = {{1, "Kleintransporter"}, {3, "Sattelzug"}, {3, "Doppelt"}, {2, "Kühlkoffer"}};
    for (const auto& r : typeRows)
    {
      const int row = t.AddRow();
      t.SetInt(Attr::Id, row, r.id);
      t.SetString(Attr::Name, row, F::String::FromUtf8(r.name));
      // Each type's Amount is its id times 1.5, so key 2 gives 3.0 and both rows with key 3 give
      // 4.5.
      t.SetFloat(Attr::Amount, row, static_cast<float>(r.id) * 1.5f);
    }
  }

  // The row count comes from offers even when the binding reads some other mapping, so every
  // column has four texts.
  std::vector<std::string> Column(const F::Db::DataBinding& binding) const
  {
    std::vector<std::string> texts;
    for (int row = 0; row < offers->Values()->NumRows(); ++row)
      texts.push_back(binding.GetText(row).AsCharPtr());
    return texts;
  }

  F::Ptr<F::Db::Dataset> offers;
  F::Ptr<F::Db::Dataset> types;
};

/// Replaces GetInt only.
class IntOnly : public F::Db::DataMapping
{
public:
  int GetInt(int row) const override { return row * 10; }
};

class Nothing : public F::Db::DataMapping
{
};
} // namespace

TEST_F(DataMappingTest, DefaultFormattersShowEachColumnType)
{
  using Strings = std::vector<std::string>;
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::TypeId, offers)), (Strings{"2", "3", "-1", "7"}));
  // Floats show two decimals and no exponent: 0.125 comes out as "0.12" and 1e6 as "1000000.00".
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Amount, offers)), (Strings{"2.50", "-3.00", "0.12", "1000000.00"}));
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Flag, offers)), (Strings{"true", "false", "true", "false"}));
  // DateTime::MinValue prints as "0001-01-01".
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Date, offers)), (Strings{"2011-03-05", "0001-01-01", "2012-12-31", "1999-01-01"}));
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Name, offers)), (Strings{"Müller", "Özkan", "", "100%"}));
  // The GenericFormatter's printf-style pattern replaces the default, so 2.5 and 0.125 show with
  // no decimals and with the unit.
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Amount, offers, new F::Db::GenericFormatter("%.0f EUR"))),
            (Strings{"2 EUR", "-3 EUR", "0 EUR", "1000000 EUR"}));
}

TEST_F(DataMappingTest, MappingsWithoutAGetterGiveTheTypesDefault)
{
  using Strings = std::vector<std::string>;
  // The Name column reads strings, which IntOnly does not supply, so every cell is the empty
  // default. The TypeId column reads its GetInt, which gives row times 10.
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::Name, new IntOnly)), (Strings{"", "", "", ""}));
  EXPECT_EQ(Column(F::Db::DataBinding(Attr::TypeId, new IntOnly)), (Strings{"0", "10", "20", "30"}));
  // A mapping that overrides nothing returns each type's default: 0, 0.0, false, an empty string
  // and DateTime::MinValue.
  const F::Ptr<F::Db::DataMapping> nothing(new Nothing);
  EXPECT_EQ(nothing->GetInt(0), 0);
  EXPECT_EQ(nothing->GetFloat(0), 0.0f);
  EXPECT_FALSE(nothing->GetBool(0));
  EXPECT_TRUE(nothing->GetString(0).IsEmpty());
  EXPECT_EQ(nothing->GetDateTime(0), F::DateTime::MinValue);
}

TEST_F(DataMappingTest, ForeignKeysFindTheFirstMatchingRow)
{
  const F::Ptr<F::Db::ForeignKeyDataMapping> names(
    new F::Db::ForeignKeyDataMapping(offers, Attr::TypeId, types, Attr::Id, Attr::Name));
  const F::Ptr<F::Db::ForeignKeyDataMapping> amounts(
    new F::Db::ForeignKeyDataMapping(offers, Attr::TypeId, types, Attr::Id, Attr::Amount));
  // Row 0's key 2 matches only the last types row, 3, whose amount is 2 × 1.5 = 3.0. Row 1's key 3
  // matches types rows 1 and 2. The amount, 4.5, is the same in both, so only the name "Sattelzug"
  // and the row index show that the first match is taken.
  const struct
  {
    int row;
    int foreignRow;
    const char* name;
    float amount;
  } cases[] = {
    {0, 3, "Kühlkoffer", 3.0f}, // the last row of the other table
    {1, 1, "Sattelzug", 4.5f},  // two rows with the key 3: the first
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(names->FindForeignRow(c.row), c.foreignRow);
    EXPECT_STREQ(names->GetString(c.row).AsCharPtr(), c.name);
    EXPECT_EQ(amounts->GetFloat(c.row), c.amount);
  }
}

TEST_F(DataMappingTest, AKeyThatRefersToNothingShowsEmptyWithOneWarning)
{
  TestSupport::FakeConsole console;
  const F::Db::DataBinding binding(Attr::Name,
                                   new F::Db::ForeignKeyDataMapping(offers, Attr::TypeId, types, Attr::Id, Attr::Name));
  // Row 2 has the key -1, row 3 the key 7, which no type carries.
  EXPECT_EQ(Column(binding), (std::vector<std::string>{"Kühlkoffer", "Sattelzug", "", ""}));
  // The second pass over the same binding gives the same texts and adds no message.
  EXPECT_EQ(Column(binding), (std::vector<std::string>{"Kühlkoffer", "Sattelzug", "", ""}));
  // There is only one warning in all, for row 2's key -1. Neither row 3's key 7 nor the repeated
  // read adds another.
  EXPECT_EQ(console.seen, (std::vector<std::string>{"warning:The TypeId -1 of row 2 refers to no row; its Name is shown empty."}));
  const F::Ptr<F::Db::ForeignKeyDataMapping> amounts(
    new F::Db::ForeignKeyDataMapping(offers, Attr::TypeId, types, Attr::Id, Attr::Amount));
  // A key with no match gives -1 as the row and 0.0 as the float.
  EXPECT_EQ(amounts->FindForeignRow(3), -1);
  EXPECT_EQ(amounts->GetFloat(3), 0.0f);
}
