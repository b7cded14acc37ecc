// F::Variant: kinds, ownership of heap payloads, copying and equality.
#include "framework/util/variant.h"

#include "framework/core/ptr.h"
#include "framework/util/blobof.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
class Thing : public F::RefCounted
{
};
} // namespace

TEST(Variant, EachKindKeepsItsValue)
{
  const F::Math::Matrix44 matrix{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}};
  EXPECT_EQ(F::Variant().GetType(), F::Variant::VoidT);
  EXPECT_EQ(F::Variant(42).GetInt(), 42);
  EXPECT_EQ(F::Variant(true).GetBool(), true);
  EXPECT_EQ(F::Variant(2.5f).GetFloat(), 2.5f);
  EXPECT_EQ(F::Variant(F::DateTime(2012, 3, 4)).GetDateTime(), F::DateTime(2012, 3, 4));
  EXPECT_EQ(F::Variant(F::Math::Vector3{1, 2, 3}).GetVector3(), (F::Math::Vector3{1, 2, 3}));
  EXPECT_EQ(F::Variant(F::Math::Vector4{1, 2, 3, 4}).GetVector4(), (F::Math::Vector4{1, 2, 3, 4}));
  EXPECT_EQ(F::Variant(matrix).GetMatrix44().m[15], 16.0f);
  EXPECT_EQ(F::Variant(F::String("Lkw")).GetString(), "Lkw");
  EXPECT_EQ(F::Variant("Lkw").GetType(), F::Variant::StringT);
  EXPECT_EQ(F::Variant::FromBlob(BlobOf({7, 8})).GetBlob().Size(), 2u);
}

TEST(Variant, CopiedStringsShareTheTextAndCopiedBlobsOwnTheirBytes)
{
  const F::String text("Spedition");
  F::Variant original(text);
  F::Variant copy(original);
  // Per the case's name, equal CodePoints means the copy reuses the source's text rather than
  // making its own.
  EXPECT_EQ(copy.GetString().CodePoints(), text.CodePoints());
  // Clearing the original must leave the copy's text intact.
  original.Clear();
  EXPECT_EQ(copy.GetString(), "Spedition");

  F::Variant blob = F::Variant::FromBlob(BlobOf({1, 2, 3}));
  F::Variant blobCopy = blob;
  // A copied blob gets its own bytes at a different address, yet == compares the contents, so the
  // two are equal.
  EXPECT_NE(blobCopy.GetBlob().Data(), blob.GetBlob().Data());
  EXPECT_TRUE(blobCopy == blob);
}

TEST(Variant, ObjectsAreHeldByOneReferenceEach)
{
  F::Ptr<Thing> thing(new Thing);
  {
    F::Variant a(thing.Get());
    F::Variant b = a;
    // One reference comes from thing and one from each Variant.
    EXPECT_EQ(thing->GetRefCount(), 3);
    EXPECT_TRUE(a == b);
    // A different Thing makes the variants unequal, even though both objects are empty.
    EXPECT_FALSE(a == F::Variant(static_cast<F::RefCounted*>(new Thing)));
    // Assigning another kind releases b's reference.
    b = F::Variant(1);
    EXPECT_EQ(thing->GetRefCount(), 2);
  }
  EXPECT_EQ(thing->GetRefCount(), 1);
}

TEST(Variant, EqualityByTypeAndValue)
{
  // Equality needs the same type, so 1 and true differ. Floats follow ==, so 0.0 equals -0.0 and
  // NaN equals nothing, not even NaN.
  const struct { F::Variant a, b; bool equal; } cases[] = {
    {F::Variant(), F::Variant(), true},
    {F::Variant(1), F::Variant(1), true},
    {F::Variant(1), F::Variant(true), false},
    {F::Variant(0.0f), F::Variant(-0.0f), true},
    {F::Variant(std::nanf("")), F::Variant(std::nanf("")), false},
    {F::Variant("a"), F::Variant(F::String("a")), true},
    {F::Variant("a"), F::Variant("b"), false},
    {F::Variant::FromBlob(BlobOf({1, 2})), F::Variant::FromBlob(BlobOf({1, 2, 3})), false},
    {F::Variant(F::Math::Vector3{1, 2, 3}), F::Variant(F::Math::Vector3{1, 2, 4}), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.GetType() << " vs " << c.b.GetType();
}

TEST(VariantDeathTest, WrongKindAndMatrixComparisonAreReported)
{
  const F::Variant number(5);
  // Reading the wrong kind fails an assertion that names the expected type.
  EXPECT_DEATH(number.GetString(), "StringT == this->type");
  F::Variant target(1);
  // Copy requires the target to be VoidT, so a target holding 1 fails.
  EXPECT_DEATH(target.Copy(number), "VoidT == this->type");
  const F::Variant matrix{F::Math::Matrix44()};
  // The pattern is a regex, so the parentheses of operator== are escaped; Matrix44 variants cannot
  // be compared.
  EXPECT_DEATH((void)(matrix == matrix), "Variant::operator==\\(\\): invalid variant type!");
}
