// F::Io::URI: parsing of file, zip and Linux path texts, composing, queries and escaping.
#include "framework/io/uri.h"

#include <gtest/gtest.h>

#include <string>

using F::String;
using F::Io::URI;

namespace
{
// Converts a framework String to std::string so gtest can compare and print it.
std::string Utf8(const String& s)
{
  return s.AsCharPtr();
}

// The expected value of each part; a port of -1 means no port was given.
struct ParseCase
{
  const char* text;
  const char* scheme;
  const char* userInfo;
  const char* host;
  int port;
  const char* localPath;
  const char* query;
  const char* fragment;
};
} // namespace

TEST(URI, ParsesTextsIntoTheirSevenParts)
{
  const ParseCase cases[] = {
    {"data/db/const.db", "file", "", "", -1, "data/db/const.db", "", ""},
    {"C:\\Users\\x", "file", "", "", -1, "C:/Users/x", "", ""},
    {"c:/data", "file", "", "", -1, "C:/data", "", ""},
    {"zip:data/ui.fca?file=gui/a.png", "zip", "", "", -1, "data/ui.fca", "file=gui/a.png", ""},
    {"ZIP:x", "zip", "", "", -1, "x", "", ""},
    {"c:file", "c", "", "", -1, "file", "", ""},
    {"x:", "x", "", "", -1, "", "", ""},
    {"file:///C:/a", "file", "", "", -1, "C:/a", "", ""},
    {"s://h:80/p?q=1#f", "s", "", "h", 80, "p", "q=1", "f"},
    {"s://u@h:/p", "s", "u", "h", 0, "p", "", ""},
    {"s://hostonly", "s", "", "", -1, "hostonly", "", ""},
    {"c:\\data\\\\x.db", "file", "", "", -1, "C:/data/x.db", "", ""},
    {"\\\\srv\\share\\a", "file", "", "", -1, "//srv/share/a", "", ""},
    {"file:/c:/a", "file", "", "", -1, "C:/a", "", ""},
    {"a//b/", "file", "", "", -1, "a/b/", "", ""},
    // Linux paths: the root stays, and a ':' in a file name does not make a scheme.
    {"/home/anna/Documents/x.db", "file", "", "", -1, "/home/anna/Documents/x.db", "", ""},
    {"file:///home/anna/x.db", "file", "", "", -1, "/home/anna/x.db", "", ""},
    {"file:/tmp/x", "file", "", "", -1, "/tmp/x", "", ""},
    {"/tmp/backup:2024.sav", "file", "", "", -1, "/tmp/backup:2024.sav", "", ""},
    {"saves/12:30 Uhr.sav", "file", "", "", -1, "saves/12:30 Uhr.sav", "", ""},
    {":memory", "file", "", "", -1, ":memory", "", ""},
    {"/C:b=3", "file", "", "", -1, "/C:b=3", "", ""},
    {"//c:/f//x", "file", "", "", -1, "C:/f/x", "", ""},
    {"file:///c:", "file", "", "", -1, "c:", "", ""},
    {"zip:/opt/game/data/ui.fca?file=a.png&password=pw", "zip", "", "", -1,
     "/opt/game/data/ui.fca", "file=a.png&password=pw", ""},
  };
  for (const ParseCase& c : cases)
  {
    // Adds the input text to every failure of this row, since one loop checks all seven parts.
    SCOPED_TRACE(c.text);
    const URI uri(c.text);
    EXPECT_EQ(Utf8(uri.Scheme()), c.scheme);
    EXPECT_EQ(Utf8(uri.UserInfo()), c.userInfo);
    EXPECT_EQ(Utf8(uri.Host()), c.host);
    EXPECT_EQ(uri.Port(), c.port);
    EXPECT_EQ(Utf8(uri.LocalPath()), c.localPath);
    EXPECT_EQ(Utf8(uri.Query()), c.query);
    EXPECT_EQ(Utf8(uri.Fragment()), c.fragment);
  }
}

TEST(URI, ComposesTextsThatParseBackToTheSameParts)
{
  const struct
  {
    const char* text;
    const char* composed;
    const char* colonOnly;
  } cases[] = {
    {"file:///C:/a", "file:///C:/a", "file:/C:/a"},
    {"C:/data/x.db", "file:///C:/data/x.db", "file:/C:/data/x.db"},
    {"/home/anna/x.db", "file:///home/anna/x.db", "file:/home/anna/x.db"},
    {"s://u@h:80/p?q=1#f", "s://u@h:80/p?q=1#f", "s://u@h:80/p?q=1#f"},
    {"data/x", "file://data/x", "file:data/x"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.text);
    const URI uri(c.text);
    EXPECT_EQ(Utf8(uri.AsString()), c.composed);
    EXPECT_EQ(Utf8(uri.AsString(true)), c.colonOnly);
  }
  // Only absolute texts are checked for parsing back to an equal URI. The relative case is left
  // out, because its "//" form would put "data" where a host is expected.
  for (const char* absolute : {"/home/anna/x.db", "C:/data/x.db", "s://u@h:80/p?q=1#f"})
  {
    const URI uri(absolute);
    EXPECT_EQ(URI(uri.AsString()), uri) << absolute;
    EXPECT_EQ(URI(uri.AsString(true)), uri) << absolute;
  }
}

TEST(URI, DefaultIsInvalidAndEqualityComparesEveryPart)
{
  // A default URI has no parts and port -1, and neither it nor one parsed from "" is valid.
  // Setting only the port to 0 is enough to make a URI valid.
  URI empty;
  EXPECT_FALSE(empty.IsValid());
  EXPECT_EQ(empty.Port(), -1);
  EXPECT_FALSE(URI("").IsValid());
  URI port;
  port.SetPort(0);
  EXPECT_TRUE(port.IsValid());

  URI a("zip:a.fca?file=x");
  URI b = a;
  EXPECT_EQ(a, b);
  // Equality compares case: a query that differs only in one letter's case makes the URIs unequal.
  b.SetQuery("file=X");
  EXPECT_NE(a, b);
}

TEST(URI, ParseQueryGivesKeyValuePairs)
{
  // Pairs are split at '&' and a key ends at the first '='. Further '=' signs are dropped from the
  // value, so "b=2=3" gives the value "23".
  const auto pairs = URI("zip:a.fca?a=1&b=2=3").ParseQuery();
  EXPECT_EQ(pairs.Size(), 2);
  EXPECT_EQ(Utf8(pairs.ValueOf("a")), "1");
  EXPECT_EQ(Utf8(pairs.ValueOf("b")), "23");

  const auto archive = URI("zip:a.fca?file=gui/a.png&password=x").ParseQuery();
  EXPECT_EQ(Utf8(archive.ValueOf("file")), "gui/a.png");
  EXPECT_EQ(Utf8(archive.ValueOf("password")), "x");

  EXPECT_TRUE(URI("zip:a.fca").ParseQuery().IsEmpty());
}

TEST(URI, ParseQuerySkipsIncompletePairsAndKeepsUtf8Names)
{
  URI uri("zip:a.fca");
  // Empty segments and pairs with an empty key or empty value are skipped, so of "&file=&=x&&k=v&"
  // only k survives. The UTF-8 value after it is kept byte for byte.
  uri.SetQuery(String("&file=&=x&&k=v&") + String::FromUtf8("n=Stra\xc3\x9f" "e.png"));
  const auto pairs = uri.ParseQuery();
  EXPECT_EQ(pairs.Size(), 2);
  EXPECT_EQ(Utf8(pairs.ValueOf("k")), "v");
  EXPECT_EQ(Utf8(pairs.ValueOf("n")), "Stra\xc3\x9f" "e.png");
}

TEST(URI, EscapeKeepsPathCharactersAndEscapesTheRest)
{
  // Space, apostrophe, '?', '#', '&', '=' and '%' become '%' with two lower-case hex digits.
  // Letters, '/', '\\', ':' and '.' stay as they are. Each byte of a multi-byte UTF-8 character is
  // escaped on its own.
  const struct
  {
    const char* text;
    const char* escaped;
  } cases[] = {
    {"a b", "a%20b"},
    {"C:\\x/y.db", "C:\\x/y.db"},
    {"/home/o'brien/x.db", "/home/o%27brien/x.db"},
    {"a?b#c&d=e%f", "a%3fb%23c%26d%3de%25f"},
    {"Stra\xc3\x9f" "e", "Stra%c3%9fe"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(URI::Escape(String::FromUtf8(c.text))), c.escaped) << c.text;
}
