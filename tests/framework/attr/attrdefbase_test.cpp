// F::Attr::AttrDefBase and AttrId: registration by name and class code, typed defaults.
#include "framework/attr/attribute.h"
#include "framework/attr/frameworkattrs.h"

#include <gtest/gtest.h>

using F::Attr::AttrDefBase;
using F::Attr::AttrId;

namespace
{
// These are namespace-scope objects, so they are constructed, and thus registered, before any test
// looks them up.
const AttrDefBase CaseUpper("Caption", F::FourCC("tc01"), 1, F::Variant(F::String()));
const AttrDefBase CaseLower("caption", F::FourCC("tc02"), 1, F::Variant(0));
const AttrDefBase SharedFirst("SharedFirst", F::FourCC("tc09"), 1, F::Variant(0));
// SharedSecond reuses SharedFirst's class code and is declared after it, so it is constructed
// later.
const AttrDefBase SharedSecond("SharedSecond", F::FourCC("tc09"), 1, F::Variant(0.0f));
} // namespace

TEST(AttrDefBase, NamesDifferingInCaseAreDistinctDefinitions)
{
  EXPECT_EQ(AttrDefBase::FindByName(F::String("Caption")), &CaseUpper);
  EXPECT_EQ(AttrDefBase::FindByName(F::String("caption")), &CaseLower);
  // The attribute type follows the type of the default value: an int default gives IntType.
  EXPECT_EQ(AttrId(F::String("caption")).AttrType(), F::Attr::IntType);
  // Lookup is case-sensitive: "CAPTION" matches neither definition, so it is not a valid name.
  EXPECT_FALSE(AttrId::IsValidAttrName(F::String("CAPTION")));
}

TEST(AttrDefBase, SharedClassCodeRecordsTheLaterDefinition)
{
  // The class code table keeps the definition registered later, while the first stays reachable by
  // its name.
  EXPECT_EQ(AttrDefBase::FindByFourCC(F::FourCC("tc09")), &SharedSecond);
  EXPECT_EQ(AttrDefBase::FindByName(F::String("SharedFirst")), &SharedFirst);
}

TEST(AttrDefBase, FrameworkDefinitionsDescribeSchemaColumns)
{
  struct Case
  {
    const char* name;
    const char* code;
    F::Attr::AttributeType type;
  };
  // Codes shorter than four characters are padded with "_", as in "sql_" and "pk__"; every one of
  // these definitions is expected to have access mode 0.
  const Case cases[] = {
    {"name", "name", F::Attr::StringType}, {"type", "type", F::Attr::StringType},
    {"sql", "sql_", F::Attr::StringType},  {"cid", "cid_", F::Attr::IntType},
    {"notnull", "ntnl", F::Attr::IntType}, {"dflt_value", "dflv", F::Attr::StringType},
    {"pk", "pk__", F::Attr::BoolType},     {"seq", "seq_", F::Attr::IntType},
    {"unique", "uniq", F::Attr::BoolType}, {"seqno", "sqno", F::Attr::IntType},
  };
  for (const Case& c : cases)
  {
    const AttrId id(F::String(c.name));
    ASSERT_TRUE(id.IsValid()) << c.name;
    EXPECT_EQ(id.GetFourCC(), F::FourCC::FromString(F::String(c.code))) << c.name;
    EXPECT_EQ(id.AttrType(), c.type) << c.name;
    EXPECT_EQ(id.GetDefPtr()->GetAccessMode(), 0) << c.name;
  }
  // The predefined constant and a lookup by the same name resolve to equal ids.
  EXPECT_TRUE(AttrId(F::Attr::name) == AttrId(F::String("name")));
}

TEST(Attribute, HoldsAValueOfItsAttributesType)
{
  const F::Attr::Attribute text(CaseUpper, F::String("Hamburg"));
  EXPECT_EQ(text.AttrType(), F::Attr::StringType);
  EXPECT_EQ(text.GetString(), "Hamburg");
  const F::Attr::Attribute number(CaseLower, F::Variant(7));
  EXPECT_EQ(number.GetInt(), 7);
  // Constructing a float value for an int attribute trips the type assertion and ends the process,
  // so it runs under EXPECT_DEATH.
  EXPECT_DEATH(F::Attr::Attribute(CaseLower, 1.5f), "id.AttrType\\(\\) == Attr::FloatType");
}
