// Tests of the id text codec: encoding, decoding with counts and faults, counting.
#include "game/db/idtext.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Decode callback; the context is the std::vector<int> that collects each delivered id in order.
void Collect(int id, void* context) { static_cast<std::vector<int>*>(context)->push_back(id); }

// One decode input: its count limit (-1 for none), the expected return (ids read, or -1 on a
// fault), the ids passed to the callback before any fault, and the expected warning or nullptr.
struct DecodeCase
{
  const char* text;
  int count;
  int result;
  std::vector<int> delivered;
  const char* warning;
};
} // namespace

TEST(IdText, EncodeAppendsEachIdWithSeparator)
{
  TestSupport::FakeConsole console;
  // EncodeIds appends to the text it is given, so "5;" stays in front.
  F::String text("5;");
  const int ids[] = {12, 7, 0, 30};
  EXPECT_TRUE(EncodeIds(text, ids, 4));
  EXPECT_EQ(text, "5;12;7;0;30;");

  F::String none;
  EXPECT_TRUE(EncodeIds(none, ids, 0));
  EXPECT_TRUE(none.IsEmpty());
  EXPECT_TRUE(console.seen.empty());
}

TEST(IdText, EncodeStopsAtNegativeIdWithWarning)
{
  TestSupport::FakeConsole console;
  F::String text;
  const int ids[] = {3, -5, 4};
  // Ids before the negative one stay written ("3;") and the rest are not encoded.
  EXPECT_FALSE(EncodeIds(text, ids, 3));
  EXPECT_EQ(text, "3;");
  EXPECT_EQ(console.seen, std::vector<std::string>{"warning:EncodeIds: negative id encountered"});
  // F::Array<int>(1, -5) holds the single id -5, for which EncodeIdArray gives empty text.
  EXPECT_TRUE(DataUtil::EncodeIdArray(F::Array<int>(1, -5)).IsEmpty());
}

TEST(IdText, DecodeCases)
{
  // An 11-digit id saturates at 2147483647 while a 12-digit one faults as overflow; a count of 2
  // stops before "x" so it is never read; empty fields are skipped and a final id without ';'
  // still counts; a '-' or a space faults after the ids before it were delivered.
  const DecodeCase cases[] = {
    {"12;7;30;", -1, 3, {12, 7, 30}, nullptr},
    {"1;2;3;", 2, 2, {1, 2}, nullptr},
    {"1;2;x", 2, 2, {1, 2}, nullptr},
    {"12345678901;", -1, 1, {2147483647}, nullptr},
    {"2147483647", -1, 1, {2147483647}, nullptr},
    {"123456789012;", -1, -1, {}, "warning:DecodeIds: buffer overflow"},
    {"1;-2;", -1, -1, {1}, "warning:DecodeIds: Invalid codepoint"},
    {"1; 2;", -1, -1, {1}, "warning:DecodeIds: Invalid codepoint"},
    {"1;;2", -1, 2, {1, 2}, nullptr},
    {";;;", -1, 0, {}, nullptr},
    {"", -1, 0, {}, nullptr},
    {"0;4", -1, 2, {0, 4}, nullptr},
  };
  for (const DecodeCase& c : cases)
  {
    TestSupport::FakeConsole console;
    std::vector<int> delivered;
    EXPECT_EQ(DecodeIds(c.text, &delivered, c.count, Collect), c.result) << c.text;
    EXPECT_EQ(delivered, c.delivered) << c.text;
    EXPECT_EQ(console.seen, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{}) << c.text;
  }
}

TEST(IdText, DecodeRejectsCharactersBeyondLatin1)
{
  TestSupport::FakeConsole console;
  std::vector<int> delivered;
  // U+013B and U+0130 share their low byte with ';' and '0'; they are no separators or digits.
  const char16_t text[] = {u'1', 0x013B, u'2', 0x0130, u';', 0};
  // The whole text fails, both when decoding and when counting.
  EXPECT_EQ(DecodeIds(F::String(text), &delivered, -1, Collect), -1);
  EXPECT_EQ(NumEncodedIds(F::String(text)), -1);
}

TEST(IdText, DecodeIdArrayStopsAt128AndEmptiesOnFault)
{
  TestSupport::FakeConsole console;
  F::String text;
  for (int i = 1; i <= 200; ++i)
    text += F::String::FromFormat("%d;", i);
  // DecodeIdArray keeps only the first 128 of the 200 ids, so the last one kept is 128.
  const F::Array<int> ids = DataUtil::DecodeIdArray(text);
  ASSERT_EQ(ids.Size(), 128);
  EXPECT_EQ(ids[127], 128);

  // A fault gives an empty array, not the ids read before it.
  EXPECT_TRUE(DataUtil::DecodeIdArray("1;2;x;").IsEmpty());
}

TEST(IdText, ArrayRoundTrip)
{
  F::Array<int> ids;
  for (int id : {12, 7, 0, 30, 2147483647})
    ids.Append(id);
  const F::String text = DataUtil::EncodeIdArray(ids);
  EXPECT_EQ(text, "12;7;0;30;2147483647;");
  const F::Array<int> back = DataUtil::DecodeIdArray(text);
  ASSERT_EQ(back.Size(), ids.Size());
  for (int i = 0; i < ids.Size(); ++i)
    EXPECT_EQ(back[i], ids[i]);
}

TEST(IdText, EncodeIdTupleStopsBeforeFirstNegative)
{
  EXPECT_EQ(DataUtil::EncodeIdTuple(3, 0, 100, 180), "3;0;100;180;");
  // Encoding stops at the first negative id, so a negative first id gives empty text.
  EXPECT_EQ(DataUtil::EncodeIdTuple(3, 4, -1, 180), "3;4;");
  EXPECT_EQ(DataUtil::EncodeIdTuple(-1, 4, 5, 6), "");
}

TEST(IdText, NumEncodedIdsCounts)
{
  TestSupport::FakeConsole console;
  // Counts as the decoder reads: a final id without ';' counts, empty fields don't.
  EXPECT_EQ(NumEncodedIds("4;5;6;"), 3);
  EXPECT_EQ(NumEncodedIds("4;5;6"), 3);
  EXPECT_EQ(NumEncodedIds("1;;2;"), 2);
  EXPECT_EQ(NumEncodedIds(""), 0);
  EXPECT_TRUE(console.seen.empty());
  // A space is an invalid character: -1 and one warning.
  EXPECT_EQ(NumEncodedIds("4 ;"), -1);
  EXPECT_EQ(console.seen, std::vector<std::string>{"warning:NumEncodedIds: Invalid codepoint"});
}
