// F::Io::Path: roots, directories, extensions, separators and canonical forms.
#include "framework/io/path.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>

using F::String;
using F::Io::Path;

namespace
{
// Converts a framework String to std::string through its char pointer, so gtest can compare it
// with plain literals and print it when a check fails.
std::string Utf8(const String& s)
{
  return s.AsCharPtr();
}

// One table row: the path text given to the function under test and the exact text it must return.
struct TextCase
{
  const char* input;
  const char* expected;
};
} // namespace

TEST(Path, GetDirectoryNameUsesTheLinuxSeparator)
{
  // Backslashes and doubled separators of either kind come out as a single '/', a trailing
  // separator is dropped before the parent is taken ("data/db/" gives "data/db"), and a root alone
  // or a bare file name has no directory, so it gives "".
  const TextCase cases[] = {
    {"C:\\a\\b.txt", "C:/a"}, {"C:\\b.txt", "C:/"},  {"/x", "/"},
    {"b.txt", ""},            {"/", ""},              {"/home/anna/x.db", "/home/anna"},
    {"a//b\\\\c/d", "a/b/c"}, {"data/db/", "data/db"},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(Utf8(Path::GetDirectoryName(c.input)), c.expected) << c.input;
}

TEST(Path, GetPathRootAndIsPathRooted)
{
  // The second argument is the separator used in the returned root: "C:\\a" with '/' gives "C:/".
  // Leading spaces are skipped before a drive, a bare "C:" keeps no separator, and the server
  // share form yields only one separator.
  EXPECT_EQ(Utf8(Path::GetPathRoot("\\\\srv\\share", u'\\')), "\\");
  EXPECT_EQ(Utf8(Path::GetPathRoot("  C:", u'/')), "C:");
  EXPECT_EQ(Utf8(Path::GetPathRoot("C:\\a", u'/')), "C:/");
  EXPECT_EQ(Utf8(Path::GetPathRoot("/home", u'/')), "/");
  EXPECT_EQ(Utf8(Path::GetPathRoot("home", u'/')), "");
  // A path counts as rooted after leading blanks when it starts with a drive letter and colon,
  // even with no separator after it ("C:x"), or with a slash. Blanks alone do not count.
  EXPECT_TRUE(Path::IsPathRooted("C:x"));
  EXPECT_TRUE(Path::IsPathRooted(" /home"));
  EXPECT_FALSE(Path::IsPathRooted("x"));
  EXPECT_FALSE(Path::IsPathRooted("   "));
}

TEST(Path, FileNamesAndExtensions)
{
  // A dot inside a folder name is not an extension, so ".x" is appended to "c". A leading dot of a
  // file name is taken as the extension, so ".profile" becomes ".x". An empty extension removes
  // the old one with its dot, and an empty path stays empty.
  EXPECT_EQ(Utf8(Path::ChangeExtension("a/b.txt", "png")), "a/b.png");
  EXPECT_EQ(Utf8(Path::ChangeExtension("a.b/c", ".x")), "a.b/c.x");
  EXPECT_EQ(Utf8(Path::ChangeExtension(".profile", "x")), ".x");
  EXPECT_EQ(Utf8(Path::ChangeExtension("a.b/c.d", "")), "a.b/c");
  EXPECT_EQ(Utf8(Path::ChangeExtension("", "x")), "");
  EXPECT_EQ(Utf8(Path::GetFileNameWithoutExtension("C:\\a\\b.tar.gz")), "b.tar");
  EXPECT_EQ(Utf8(Path::GetFileName("/home/anna/x.db")), "x.db");
  EXPECT_EQ(Utf8(Path::GetFileName("x.db")), "x.db");
  // The result is the index of the extension's dot, e.g. 3 in "a/c.d". It is -1 when the only dot
  // lies in a folder name.
  EXPECT_EQ(Path::GetExtensionIndex("a.b/c"), -1);
  EXPECT_EQ(Path::GetExtensionIndex("a/c.d"), 3);
}

TEST(Path, NormalizeSeparatorsTrimsAndCollapses)
{
  // Surrounding blanks and a trailing separator are removed, and runs of either separator become
  // one of the given kind. A lone "/" is kept because it is the root itself.
  EXPECT_EQ(Utf8(Path::NormalizeSeparators(" a//b\\\\c/ ", u'\\')), "a\\b\\c");
  EXPECT_EQ(Utf8(Path::NormalizeSeparators("/", u'/')), "/");
  EXPECT_EQ(Utf8(Path::NormalizeSeparators("//home//x/", u'/')), "/home/x");
}

TEST(Path, CanonicalizeResolvesDotsBehindTheRoot)
{
  // Each ".." removes the segment before it and "." segments vanish. A ".." that would climb above
  // a relative start or above the root is kept as text. A result that would be empty becomes ".",
  // except for empty input.
  const TextCase cases[] = {
    {"C:\\data\\..\\db\\x", "C:/db/x"},
    {"a/b/../../c", "c"},
    {"../../x", "../../x"},
    {"/home/anna/../bernd/./x", "/home/bernd/x"},
    {"/../x", "/../x"},
    {" data/ ", "data"},
    // Short and empty results stay relative instead of naming the file-system root.
    {"a", "a"},
    {".", "."},
    {"a/..", "."},
    {"./", "."},
    {"", ""},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(Utf8(Path::Canonicalize(c.input, u'/')), c.expected) << c.input;
}

// The console fake records every reported line. The two calls with a '|' together produce exactly
// one error line with this text.
TEST(Path, IllegalCharactersAreReported)
{
  TestSupport::FakeConsole console;
  Path::GetFileName("a|b");
  Path::ChangeExtension("a.txt", "|");
  ASSERT_EQ(console.seen.size(), 1u);
  EXPECT_EQ(console.seen[0], "error:Illegal characters in path.");
}
