// Tests of parameter texts: reading, writing with escapes, expansion, id arrays, typed values.
#include "game/db/paramtext.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace
{
// Copies the entries into a std::map so tests compare contents regardless of iteration order.
std::map<std::string, std::string> Entries(const DataUtil::Params& params)
{
  std::map<std::string, std::string> entries;
  for (auto it = params.begin(); it != params.end(); ++it)
    entries[it.Key().AsCharPtr()] = it.Value().AsCharPtr();
  return entries;
}

// Builds Params through Set, converting each UTF-8 key and value.
DataUtil::Params Of(const std::map<std::string, std::string>& entries)
{
  DataUtil::Params params;
  for (const auto& entry : entries)
    params.Set(F::String::FromUtf8(entry.first.c_str()), F::String::FromUtf8(entry.second.c_str()));
  return params;
}
} // namespace

TEST(ParamText, DecodeCases)
{
  using Map = std::map<std::string, std::string>;
  // The first '=' splits key from value, so "x=y" stays whole; a repeated key keeps its last
  // value; empty fields are skipped; an empty key or a field without '=' empties the whole result;
  // "%3b" decodes to ';' while "%41" and a lone '%' stay as written.
  const std::pair<const char*, Map> cases[] = {
    {"a=1;b=x=y;", {{"a", "1"}, {"b", "x=y"}}},
    {"a=1;a=2;", {{"a", "2"}}},
    {"a=;", {{"a", ""}}},
    {"a=1;;b=2", {{"a", "1"}, {"b", "2"}}},
    {"a=1;=2;", {}},
    {"a=1;junk;", {}},
    {"", {}},
    {"p=50%;q=%41%3b", {{"p", "50%"}, {"q", "%41;"}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Entries(DataUtil::DecodeParams(c.first)), c.second) << c.first;
}

TEST(ParamText, PlainTextsAreWrittenAsTheyAre)
{
  // Each entry ends in ';', and a value holding neither ';' nor '%' is written unchanged, '='
  // included; no entries give empty text.
  EXPECT_EQ(DataUtil::EncodeParams(Of({{"name", "Bob"}})), "name=Bob;");
  EXPECT_EQ(DataUtil::EncodeParams(Of({{"b", "x=y"}})), "b=x=y;");
  EXPECT_EQ(DataUtil::EncodeParams(DataUtil::Params()), "");
}

TEST(ParamText, AnyTextSurvivesRoundTrip)
{
  // Keys and values holding ';', '%', '=', text that looks like an escape, or nothing at all must
  // come back unchanged after encoding and decoding.
  const std::map<std::string, std::string> entries = {
    {"company", "Müller; Söhne & Co"},
    {"sum", "50% = half"},
    {"a=b", "c;d"},
    {"code", "%3B%25"},
    {"ids", "3/8/"},
    {"empty", ""},
  };
  const F::String text = DataUtil::EncodeParams(Of(entries));
  EXPECT_EQ(Entries(DataUtil::DecodeParams(text)), entries) << text.AsCharPtr();
}

TEST(ParamText, ExpandReplacesKnownKeysOnly)
{
  // An unknown key stays as written, and every occurrence of a known one is replaced.
  EXPECT_EQ(DataUtil::ExpandParams("Hello ${name}, ${x}", Of({{"name", "Bob"}})), "Hello Bob, ${x}");
  EXPECT_EQ(DataUtil::ExpandParams("${n}${n}", Of({{"n", "1"}})), "11");
}

TEST(ParamText, IdArrayParams)
{
  DataUtil::Params params;
  F::Array<int> ids;
  ids.Append(3);
  ids.Append(8);
  DataUtil::SetIdArrayParam(params, "jobs", ids);
  // Each id is followed by '/'.
  EXPECT_EQ(params.ValueOf("jobs"), "3/8/");
  // The '/' list passes through encoding and decoding and reads back as the same ids.
  const F::Array<int> back = DataUtil::GetIdArrayParam(DataUtil::DecodeParams(DataUtil::EncodeParams(params)), "jobs", F::Array<int>());
  ASSERT_EQ(back.Size(), 2);
  EXPECT_EQ(back[1], 8);

  // A missing key gives the fallback, here the single id 5.
  const F::Array<int> fallback = DataUtil::GetIdArrayParam(params, "none", F::Array<int>(1, 5));
  ASSERT_EQ(fallback.Size(), 1);
  EXPECT_EQ(fallback[0], 5);
}

TEST(ParamText, TypedValuesWithDefaults)
{
  TestSupport::FakeConsole console;
  // "bad=maybe" is there for the invalid bool checked at the end.
  DataUtil::Params params = DataUtil::DecodeParams("n=42;f=2.5;b=1;d=2010-03-05T08:00:00;bad=maybe;");
  EXPECT_EQ(DataUtil::GetIntParam(params, "n", 7), 42);
  EXPECT_EQ(DataUtil::GetIntParam(params, "missing", 7), 7);
  EXPECT_FLOAT_EQ(DataUtil::GetFloatParam(params, "f", 0.0f), 2.5f);
  EXPECT_FLOAT_EQ(DataUtil::GetFloatParam(params, "missing", 1.25f), 1.25f);
  EXPECT_TRUE(DataUtil::GetBoolParam(params, "b", false));
  EXPECT_TRUE(DataUtil::GetBoolParam(params, "missing", true));
  EXPECT_EQ(DataUtil::GetDateTimeParam(params, "d", F::DateTime::MinValue), F::DateTime(2010, 3, 5, 8, 0, 0));
  EXPECT_EQ(DataUtil::GetDateTimeParam(params, "missing", F::DateTime(2011, 1, 1)), F::DateTime(2011, 1, 1));
  DataUtil::SetIntParam(params, "n", -3);
  EXPECT_EQ(params.ValueOf("n"), "-3");
  DataUtil::SetBoolParam(params, "b", false);
  EXPECT_EQ(params.ValueOf("b"), "0");
  DataUtil::SetFloatParam(params, "f", 250.0f);
  // Floats are written with six decimals.
  EXPECT_EQ(params.ValueOf("f"), "250.000000");
  EXPECT_TRUE(console.seen.empty());

  // "maybe" is neither "1" nor "0", so the default true comes back along with one warning.
  EXPECT_TRUE(DataUtil::GetBoolParam(params, "bad", true));
  EXPECT_EQ(console.seen, std::vector<std::string>{"warning:GetBoolParam: invalid value"});
}
