// F::String: copy on write, the shared empty block, editing, searching and the UTF views.
#include "framework/util/string.h"

#include "framework/util/array.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using F::String;

namespace
{
// True only when both strings read their code points from the same block.
bool SharesBlock(const String& a, const String& b)
{
  return a.CodePoints() == b.CodePoints();
}

// Copies the UTF-16 view up to its terminating zero.
std::u16string Wide(const String& s)
{
  return s.AsWideCharPtr();
}
} // namespace

TEST(String, CopiesShareTheBlockUntilOneIsChanged)
{
  String original("Spedition");
  String copy = original;
  EXPECT_TRUE(SharesBlock(original, copy));

  // Appending to a shared copy gives it its own block and leaves the original's text alone.
  copy.AppendChar(u'!');
  EXPECT_FALSE(SharesBlock(original, copy));
  EXPECT_EQ(original, "Spedition");
  EXPECT_EQ(copy, "Spedition!");

  String other = original;
  // Writing through operator[] separates the copy in the same way.
  other[0] = u's';
  EXPECT_EQ(original, "Spedition");
  EXPECT_EQ(other, "spedition");
}

TEST(String, EmptyValuesShareOneBlockThatNeverChanges)
{
  String empty;
  String cleared("x");
  cleared.Clear();
  String assigned;
  assigned.AssignChars(nullptr, 0);
  // A zero-length substring also falls back to the empty block.
  String sub = String("abc").Substring(1, 0);
  for (const String* s : {&cleared, &assigned, &sub})
    EXPECT_TRUE(SharesBlock(*s, empty));

  // Appending to an empty string and shrinking it back to zero must leave the shared empty block
  // as it was, which the checks below read through fresh empty strings.
  String changed;
  changed.AppendChar(u'a');
  changed.Resize(0, u' ');
  EXPECT_TRUE(String().IsEmpty());
  // The empty block still ends with a zero code point, so both of its views give empty texts.
  EXPECT_EQ(String().CodePoints()[0], 0u);
  EXPECT_STREQ(String().AsCharPtr(), "");
  EXPECT_EQ(Wide(String()), u"");
}

TEST(String, EightBitTextIsReadOneCodePointPerByte)
{
  // The literal is split so that 'e' is not read as another hex digit of \xdf. The bytes 0xFC and
  // 0xDF are taken as the code points ü and ß.
  const String latin1("Gr\xfc\xdf"
                      "e");
  EXPECT_EQ(latin1.Length(), 5);
  EXPECT_EQ(latin1, String::FromUtf8("Grüße"));
  EXPECT_TRUE(latin1 == "Gr\xfc\xdf"
                       "e");
  // AsCharPtr gives UTF-8, so the two Latin-1 characters come back as two-byte sequences equal to
  // the UTF-8 literal "Grüße".
  EXPECT_STREQ(latin1.AsCharPtr(), "Grüße");
}

TEST(String, Utf8AndUtf16ViewsAreExactAcrossAllPlanes)
{
  // The cases sit on the UTF-8 length boundaries: 0x7F and 0x80, 0x7FF and 0x800, 0xFFFF, 0x10000
  // as the first surrogate pair, and 0x10FFFF as the last code point. Length counts code points,
  // so a surrogate pair counts once.
  const struct
  {
    const char* utf8;
    const char16_t* utf16;
    int length;
  } cases[] = {
    {"Straße", u"Straße", 6},
    {"ÄÖÜäöü€", u"ÄÖÜäöü€", 7},
    {"\x7f\xc2\x80", u"\x7f\x80", 2},
    {"\xdf\xbf\xe0\xa0\x80", u"\x07ff\x0800", 2},
    {"\xef\xbf\xbf", u"\xffff", 1},
    {"\xf0\x90\x80\x80", u"\xd800\xdc00", 1},
    {"😀 Lkw", u"😀 Lkw", 5},
    {"\xf4\x8f\xbf\xbf", u"\xdbff\xdfff", 1},
  };
  for (const auto& c : cases)
  {
    const String fromUtf8 = String::FromUtf8(c.utf8);
    const String fromUtf16(c.utf16);
    EXPECT_EQ(fromUtf8.Length(), c.length) << c.utf8;
    EXPECT_EQ(fromUtf8, fromUtf16) << c.utf8;
    EXPECT_STREQ(fromUtf16.AsCharPtr(), c.utf8);
    EXPECT_EQ(Wide(fromUtf8), c.utf16) << c.utf8;
  }
}

TEST(String, EveryScalarValueSurvivesBothRoundTrips)
{
  std::vector<char16_t> units;
  String all;
  // Starting at 1 keeps a zero out of the text, whose views end at a zero.
  for (char32_t cp = 1; cp <= 0x10FFFF; cp++)
  {
    // The 0x800 surrogate values are not scalar values, so they are skipped.
    if (cp >= 0xD800 && cp <= 0xDFFF)
      continue;
    if (cp < 0x10000)
      units.push_back(static_cast<char16_t>(cp));
    else
    {
      // Above 0xFFFF, the value minus 0x10000 splits into a high surrogate carrying its top 10
      // bits and a low surrogate carrying its bottom 10. For 0x10000 that gives 0xD800 and 0xDC00.
      units.push_back(static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    }
  }
  all.AppendWideChars(units.data(), static_cast<int>(units.size()));
  // The text holds 0x10FFFF values starting from 1, less the 0x800 surrogates. Code points 1 to
  // 0xFFFF without the surrogates fill indexes 0 to 0xFFFF - 0x801, so the next index holds
  // 0x10000.
  EXPECT_EQ(all.Length(), 0x10FFFF - 0x800);
  EXPECT_EQ(all.CodePoints()[0xFFFF - 0x800], 0x10000u);

  EXPECT_EQ(String::FromUtf8(all.AsCharPtr()), all);
  EXPECT_EQ(String(all.AsWideCharPtr()), all);
  EXPECT_EQ(std::u16string(all.AsWideCharPtr()), std::u16string(units.begin(), units.end()));
}

TEST(String, MalformedUtf8BecomesReplacementCharacters)
{
  // Each byte of a sequence that is cut short, overlong, a surrogate or above 0x10FFFF becomes its
  // own U+FFFD, and so does a stray continuation byte. Decoding then goes on with the next byte,
  // as "z" and "x" show.
  const struct
  {
    std::string bytes;
    const char16_t* expected;
  } cases[] = {
    {"a\xc3", u"a\xfffd"},
    {"\xe2\x82z", u"\xfffd\xfffdz"},
    {"\xc0\xaf", u"\xfffd\xfffd"},
    {"\xed\xa0\x80", u"\xfffd\xfffd\xfffd"},
    {"\xf4\x90\x80\x80", u"\xfffd\xfffd\xfffd\xfffd"},
    {"\x80x", u"\xfffdx"},
  };
  for (const auto& c : cases)
  {
    // Exactly the given bytes, so a decoder reading past them is caught under ASan.
    std::vector<char> exact(c.bytes.begin(), c.bytes.end());
    EXPECT_EQ(String::FromUtf8Chars(exact.data(), static_cast<int>(exact.size())), String(c.expected));
    EXPECT_FALSE(String::IsValidUtf8(exact.data(), static_cast<int>(exact.size()))) << c.bytes;
  }
}

TEST(String, WellFormedUtf8IsValidUpToTheLastCodePoint)
{
  // The list includes the empty text and the last code point of each UTF-8 length.
  for (const std::string bytes : {"", "Lkw", "Grüße", "€", "😀", "\x7f", "\xc2\x80", "\xef\xbf\xbf", "\xf4\x8f\xbf\xbf"})
  {
    const std::vector<char> exact(bytes.begin(), bytes.end());
    EXPECT_TRUE(String::IsValidUtf8(exact.data(), static_cast<int>(exact.size()))) << bytes;
  }
  // The length bounds the check: a sequence cut short by it is not valid.
  EXPECT_FALSE(String::IsValidUtf8("\xe2\x82\xac", 2));
}

TEST(String, LoneSurrogatesAndCodePointsAboveTheBmp)
{
  // A lone high surrogate stays a code point of its own, and the emoji after it counts as one
  // more, so the length is 4.
  const String mixed(u"a\xd800" u"b😀");
  EXPECT_EQ(mixed.Length(), 4);
  EXPECT_EQ(mixed.CharAt(1), u'\xd800');
  // CharAt gives 0 for a code point that needs a surrogate pair.
  EXPECT_EQ(mixed.CharAt(3), 0);
  EXPECT_EQ(Wide(mixed), u"a\xd800" u"b😀");
}

TEST(String, AppendsGrowByTheContainerRuleAndShortTextsStayInline)
{
  String text("a");
  // The first capacity, taken with one character, is that of the inline buffer.
  const size_t inlineCapacity = text.AsCeguiString().capacity();
  std::vector<size_t> capacities;
  for (int i = 1; i < 200; i++)
  {
    text.AppendChar(u'a');
    const size_t capacity = text.AsCeguiString().capacity();
    // Records each capacity once, at the append where it changed.
    if (capacities.empty() || capacities.back() != capacity)
      capacities.push_back(capacity);
  }
  EXPECT_EQ(text.Length(), 200);
  // The inline buffer, then F::Memory::GrowCapacity of the first length that did not fit.
  EXPECT_EQ(inlineCapacity, 31u);
  // Below 64 the steps are 8 apart, and from 64 on each step doubles.
  EXPECT_EQ(capacities, (std::vector<size_t>{31, 40, 48, 56, 64, 128, 256}));
}

TEST(String, EditingOperations)
{
  String text("Hamburg");
  text.Insert(0, "Nach ");
  text.Insert(text.Length(), String("!"));
  // Insert at index 0 prepends and at Length appends. EraseAt(4) then removes the space, leaving
  // "NachHamburg!".
  text.EraseAt(4);
  EXPECT_EQ(text, "NachHamburg!");

  String empty;
  const String inserted("Bremen");
  empty.Insert(0, inserted);
  // Inserting into an empty string takes over the inserted string's block instead of copying it.
  EXPECT_TRUE(SharesBlock(empty, inserted));

  String padded("ab");
  // Resize pads with the given character when growing and cuts off the end when shrinking.
  padded.Resize(5, u'.');
  EXPECT_EQ(padded, "ab...");
  padded.Resize(1, u'.');
  EXPECT_EQ(padded, "a");

  // operator+ accepts 8-bit and UTF-16 literals on either side and a single char16_t on the right.
  String joined = String("Kiel") + ", " + String("Ulm") + u'.';
  EXPECT_EQ(joined, "Kiel, Ulm.");
  EXPECT_EQ("A" + String("B"), "AB");
  EXPECT_EQ(u"Ä" + String("B"), String::FromUtf8("ÄB"));

  String self("ab");
  // Appending or inserting a string into itself must read the argument before changing it: "ab"
  // doubles to "abab", and inserting that at index 1 gives "a" + "abab" + "bab".
  self += self;
  self.Insert(1, self);
  EXPECT_EQ(self, "aababbab");
}

TEST(String, SubstringsAndSearches)
{
  const String text("a,b;c,d");
  // A substring spanning the whole text shares its block.
  EXPECT_TRUE(SharesBlock(text.Substring(0, text.Length()), text));
  // Substring takes a start index and a length, here 3 characters from index 2.
  EXPECT_EQ(text.Substring(2, 3), "b;c");
  EXPECT_EQ(text.SubstringFrom(4), "c,d");
  EXPECT_EQ(text.FindChar(u',', 0), 1);
  EXPECT_EQ(text.FindChar(u',', 2), 5);
  EXPECT_EQ(text.FindChar(u',', text.Length()), -1);
  EXPECT_EQ(text.FindLastChar(u','), 5);
  // The second argument of FindLastChar is where the backward search starts, so from index 4 it
  // finds the comma at 1.
  EXPECT_EQ(text.FindLastChar(u',', 4), 1);
  // On an empty string, a start of -1 gives -1.
  EXPECT_EQ(String().FindLastChar(u',', -1), -1);
  EXPECT_EQ(text.FindLastOf(";,"), 5);
  EXPECT_EQ(text.FindLastOf("xyz"), -1);
  EXPECT_TRUE(text.ContainsAny(";"));
  EXPECT_FALSE(String().ContainsAny(";"));
  // An empty string trivially contains only characters of any set, yet contains none of them.
  EXPECT_TRUE(String().ContainsOnly("x"));
  EXPECT_TRUE(String("1234").ContainsOnly("0123456789"));
  EXPECT_FALSE(String("12a4").ContainsOnly("0123456789"));

  EXPECT_EQ(F::InvalidPathChars().Length(), 36);
  // The '|' at index 4 is an invalid path character, while spaces, dots and characters beyond
  // ASCII are not.
  EXPECT_EQ(String("save|1").FindInvalidPathChar(), 4);
  EXPECT_EQ(String("Spielstand 1").FindInvalidPathChar(), -1);
  EXPECT_EQ(String::FromUtf8("Lkw 😀.sav").FindInvalidPathChar(), -1);
}

TEST(String, BadIndexesAreReportedAsErrors)
{
  // FakeConsole records each error message in seen with an "error:" prefix.
  TestSupport::FakeConsole console;
  String text("abc");
  // Each bad call below reports exactly one error and changes nothing, so the text stays "abc".
  EXPECT_TRUE(text.Substring(1, 3).IsEmpty());
  // Index 3 equals the length, which CharAt, FindLastChar and EraseAt reject, while Insert accepts
  // it, as the editing test shows, and rejects only 4.
  EXPECT_EQ(text.CharAt(3), 0);
  EXPECT_EQ(text.FindChar(u'a', 4), -1);
  EXPECT_EQ(text.FindLastChar(u'a', 3), -1);
  text.Insert(4, "x");
  text.EraseAt(3);
  text.Resize(-1, u' ');
  text.AssignChars("x", -1);
  text.AppendWideChars(u"x", -2);
  EXPECT_EQ(text, "abc");
  const std::vector<std::string> expected = {
    "error:String::Substring - index out of bounds",
    "error:index out of bounds",
    "error:index out of bounds",
    "error:index out of bounds",
    "error:index out of bounds",
    "error:index out of bounds",
    "error:String::Resize - length cannot be negative",
    "error:index and length cannot be negative",
    "error:index and length cannot be negative",
  };
  EXPECT_EQ(console.seen, expected);
}

TEST(String, MatchPattern)
{
  // '*' matches any run of characters including none, '?' exactly one, brackets a set or range
  // with '!' negating it, and a backslash makes the next character literal. A reversed range such
  // as [c-a] still matches, and a trailing backslash fails.
  const struct
  {
    const char* text;
    const char* pattern;
    bool matches;
  } cases[] = {
    {"abc", "a*", true},      {"abc", "*c", true},        {"abc", "a?c", true},
    {"abc", "[a-c]bc", true}, {"abc", "[c-a]bc", true},   {"abc", "a\\bc", true},
    {"abc", "ab", false},     {"abc", "*", true},         {"", "*", true},
    {"", "**", true},         {"", "", true},             {"", "?", false},
    {"abc", "", false},       {"abc", "[xyz]bc", false},  {"abc", "abc\\", false},
    {"abc", "a[!b]c", true},  {"a*c", "a\\*c", true},     {"abc", "a\\*c", false},
    {"save1.sav", "*.sav", true}, {"save1.sav.bak", "*.sav", false},
    {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", "a*a*a*a*a*a*a*a*a*a*a*a*b", false},
    {"abcabd", "*ab?", true}, {"mississippi", "m*iss*ppi", true}, {"abc", "[ab", false},
    {"ab", "a[b", true},
  };
  // In these cases an unclosed bracket acts as a set running to the end of the pattern, so "a[b"
  // matches "ab" while "[ab" uses up only the 'a' of "abc".
  for (const auto& c : cases)
    EXPECT_EQ(String(c.text).MatchPattern(c.pattern), c.matches) << c.text << " ~ " << c.pattern;
}

TEST(String, TrimReplaceAndCase)
{
  // TrimRight and TrimLeft strip any characters of the given set from one end, down to an empty
  // string.
  EXPECT_EQ(String("   ").TrimRight(" "), "");
  EXPECT_EQ(String("  a ").TrimLeft(" "), "a ");
  EXPECT_EQ(String(" \t").TrimLeft(" \t"), "");
  EXPECT_EQ(String("x  ").TrimRight(" "), "x");

  // Replace scans left to right without overlap and does not rescan what it inserted, so "aaa"
  // gives "ba" and each '.' becomes ".." only once. An empty pattern leaves the text as it is, and
  // an empty replacement deletes every match.
  const struct
  {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
  } replacements[] = {
    {"aaa", "aa", "b", "ba"},
    {"a.b.c", ".", "..", "a..b..c"},
    {"Lkw", "", "x", "Lkw"},
    {"", "a", "b", ""},
    {"abab", "ab", "", ""},
  };
  for (const auto& r : replacements)
    EXPECT_EQ(String(r.text).Replace(r.pattern, r.replacement), r.expected) << r.text;

  EXPECT_EQ(String("a\\b\\c").ReplaceChar(u'\\', u'/'), "a/b/c");
  EXPECT_EQ(String("a<b>c").ReplaceChars("<>", u'_'), "a_b_c");
  EXPECT_EQ(String("Lkw").Reverse(), "wkL");
  // Case mapping covers the umlauts, while ß stays unchanged in both directions.
  EXPECT_EQ(String::FromUtf8("Straße ÄÖÜ").ToLower(), String::FromUtf8("straße äöü"));
  EXPECT_EQ(String::FromUtf8("straße äöü").ToUpper(), String::FromUtf8("STRAßE ÄÖÜ"));
}

TEST(String, SharedCopiesChangedAndViewedOnSeveralThreads)
{
  // Each thread copies one shared string. Reading the UTF-8 and UTF-16 views of a copy that still
  // shares the block must give the text, and the later changes to the copy must never reach the
  // shared block.
  const String shared = String::FromUtf8("Fahrer Müller fährt nach Köln");
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; t++)
    threads.emplace_back([&shared, &failures, t] {
      for (int i = 0; i < 2000; i++)
      {
        String copy = shared;
        if (std::string(copy.AsCharPtr()) != "Fahrer Müller fährt nach Köln" ||
            Wide(copy) != u"Fahrer Müller fährt nach Köln")
          failures[t]++;
        copy.AppendChar(static_cast<char16_t>(u'0' + t));
        copy.Replace(String::FromUtf8("Köln"), "Kiel");
        String expected = String::FromUtf8("Fahrer Müller fährt nach Kiel");
        expected.AppendChar(static_cast<char16_t>(u'0' + t));
        if (copy != expected)
          failures[t]++;
      }
    });
  for (auto& thread : threads)
    thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  EXPECT_EQ(shared, String::FromUtf8("Fahrer Müller fährt nach Köln"));
}

TEST(String, TokenizeSplitAndJoin)
{
  // Tokens split at either ',' or ';'. With skipEmpty false, empty tokens before, between or after
  // delimiters are kept, so "," gives two empty tokens.
  const struct
  {
    const char* text;
    bool skipEmpty;
    std::vector<std::string> tokens;
  } cases[] = {
    {"a,,b", false, {"a", "", "b"}},
    {"a,,b", true, {"a", "b"}},
    {"a,", false, {"a", ""}},
    {",a;b,", true, {"a", "b"}},
    {"abc", false, {"abc"}},
    {"abc", true, {"abc"}},
    {",,", true, {}},
    {",", false, {"", ""}},
  };
  for (const auto& c : cases)
  {
    F::Array<String> tokens;
    // Tokenize appends after whatever the array already holds and returns only how many tokens it
    // added, so "kept" must stay at index 0.
    tokens.Append("kept");
    EXPECT_EQ(String(c.text).Tokenize(",;", c.skipEmpty, tokens), static_cast<int>(c.tokens.size())) << c.text;
    std::vector<std::string> seen;
    for (int i = 1; i < tokens.Size(); i++)
      seen.push_back(tokens[i].AsCharPtr());
    EXPECT_EQ(seen, c.tokens) << c.text;
    EXPECT_EQ(tokens[0], "kept");
  }

  F::Array<String> untouched;
  // An empty text adds no token, unlike "," which adds two.
  EXPECT_EQ(String().Tokenize(",", false, untouched), 0);
  EXPECT_TRUE(untouched.IsEmpty());

  // Skipping empty tokens treats the double space as a single break.
  const F::Array<String> parts = String("Berlin Hamburg  Kiel").Split(" ", true);
  EXPECT_EQ(parts.Size(), 3);
  EXPECT_EQ(String::Join(parts, ", "), "Berlin, Hamburg, Kiel");
  // Joining no parts gives an empty string.
  EXPECT_TRUE(String::Join(F::Array<String>(), ", ").IsEmpty());
}

TEST(String, EqualTextsHashAlikeAsDictionaryKeys)
{
  // A text built from 8-bit characters and one built from UTF-16 characters hash the same, and a
  // single changed letter changes the hash.
  EXPECT_EQ(F::HashKey(String("Io::Console")), F::HashKey(String(u"Io::Console")));
  EXPECT_NE(F::HashKey(String("Io::Console")), F::HashKey(String("Io::Consolf")));
}
