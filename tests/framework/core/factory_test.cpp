// Class records, their registration and creation by class code.
#include "framework/core/factory.h"
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

namespace TestClasses
{
class Stream : public F::RefCounted
{
  F_DECLARE_CLASS(Stream);

public:
  // The pure virtual Kind makes Stream abstract, so its record has no creator.
  virtual int Kind() const = 0;
};

class Reader : public F::RefCounted
{
  F_DECLARE_CLASS(Reader);
};

class TextReader : public Reader
{
  F_DECLARE_CLASS(TextReader);

public:
  // A default of 3 shows that Create ran the constructor.
  int lines = 3;
};
} // namespace TestClasses

// Each record takes a class name, a four-character code and a parent record.
F_IMPLEMENT_ABSTRACT_CLASS(TestClasses::Stream, "Test::Stream", "TSTM", F::RefCounted);
F_IMPLEMENT_CLASS(TestClasses::Reader, "Test::Reader", "TRDR", F::RefCounted);
F_IMPLEMENT_CLASS(TestClasses::TextReader, "Test::TextReader", "TTXR", TestClasses::Reader);

using TestClasses::Reader;
using TestClasses::Stream;
using TestClasses::TextReader;

TEST(Rtti, RecordsKnowTheirClassAndAncestry)
{
  EXPECT_EQ(TextReader::RTTI.GetName(), "Test::TextReader");
  // "TTXR" as a number, first character in the top byte: T, T, X, R are 0x54, 0x54, 0x58, 0x52.
  EXPECT_EQ(TextReader::RTTI.GetFourCC(), F::FourCC(0x54545852));
  EXPECT_EQ(TextReader::RTTI.GetParent(), &Reader::RTTI);
  // The record holds sizeof of its class.
  EXPECT_EQ(TextReader::RTTI.GetInstanceSize(), static_cast<int>(sizeof(TextReader)));
  EXPECT_EQ(Stream::RTTI.GetCreator(), nullptr);
  EXPECT_EQ(F::RefCounted::RTTI.GetParent(), nullptr);
  EXPECT_EQ(F::RefCounted::RTTI.GetName(), "RefCounted");

  // A class counts as derived from itself; derivation follows parents only upward.
  EXPECT_TRUE(TextReader::RTTI.IsDerivedFrom(TextReader::RTTI));
  EXPECT_TRUE(TextReader::RTTI.IsDerivedFrom(Reader::RTTI));
  EXPECT_TRUE(TextReader::RTTI.IsDerivedFrom(F::RefCounted::RTTI));
  EXPECT_FALSE(TextReader::RTTI.IsDerivedFrom(Stream::RTTI));
  EXPECT_FALSE(Reader::RTTI.IsDerivedFrom(TextReader::RTTI));
}

TEST(Factory, CreatesRegisteredClassesByCode)
{
  F::Factory* factory = F::Factory::Instance();
  EXPECT_TRUE(factory->ClassExists(F::String("Test::TextReader")));
  EXPECT_TRUE(factory->ClassExists(F::FourCC("REFC")));
  EXPECT_EQ(factory->FindByFourCC("TTXR"), &TextReader::RTTI);
  EXPECT_EQ(factory->FindByFourCC("NONE"), nullptr);

  F::RefCounted* created = factory->Create("TTXR");
  ASSERT_NE(created, nullptr);
  // Create hands out an object with no references; the Ptr below takes the first, and frees it at
  // the end of the test.
  EXPECT_EQ(created->GetRefCount(), 0);
  EXPECT_EQ(created->GetRtti(), &TextReader::RTTI);
  F::Ptr<TextReader> reader = static_cast<TextReader*>(created);
  EXPECT_EQ(reader->lines, 3);
}

TEST(Factory, ReportsUnknownAbstractAndDuplicateClasses)
{
  TestSupport::FakeConsole console;
  F::Factory* factory = F::Factory::Instance();
  EXPECT_EQ(factory->Create("NONE"), nullptr);
  EXPECT_EQ(factory->Create("TSTM"), nullptr);
  // Registering a taken name under a new code is an error and adds nothing, as the TNEW lookup
  // below shows.
  factory->Register("TNEW", "Test::Reader", &Reader::RTTI);

  // A record whose name is taken stays unregistered without a report; a new name with a
  // taken code is an error.
  const F::Rtti sameName(&F::RefCounted::RTTI, "Test::Reader", "TSAM", nullptr, 8);
  const F::Rtti sameCode(&F::RefCounted::RTTI, "Test::Other", "TRDR", nullptr, 8);
  EXPECT_EQ(factory->FindByFourCC("TSAM"), nullptr);
  EXPECT_EQ(factory->FindByFourCC("TNEW"), nullptr);
  EXPECT_FALSE(factory->ClassExists(F::String("Test::Other")));
  // The clash leaves TRDR mapped to Reader's record.
  EXPECT_EQ(factory->FindByFourCC("TRDR"), &Reader::RTTI);

  const std::vector<std::string> expected = {
    "error:Factory::Create('NONE'): unknown class FourCC code!",
    "error:Trying to create instance of abstract class 'Test::Stream'!",
    "error:Class name 'Test::Reader' has already been registered!",
    "error:Class fourcc 'TRDR' (name: Test::Other) has already been registered!",
  };
  // Only these four lines reach the console, in this order.
  EXPECT_EQ(console.seen, expected);
}
