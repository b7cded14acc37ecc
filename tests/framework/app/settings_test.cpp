// F::App::Settings: line parsing, loading with warnings, typed queries and saving that keeps
// the file's layout and never truncates the old file in place.
#include "framework/app/settings.h"

#include "framework/core/consolehook.h"
#include "framework/io/iodevice.h"
#include "support/fulldisk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

using F::Ptr;
using F::String;
using F::App::Settings;

namespace
{
// The hook functions are bare function pointers with no context argument, so they reach the
// fixture's report list through this global; it is null outside a fixture test.
std::vector<std::string>* recorded = nullptr;

// Each report becomes "route:text", for example "warning:Settings: ...", which is the form the
// tests compare against.
void Record(const char* route, const String& text)
{
  recorded->push_back(std::string(route) + ":" + text.AsCharPtr());
}
// The narrow and wide variants format their arguments first and then record the text the same way.
void Print(const char* format, va_list args) { Record("print", String::FromFormatArgList(format, args)); }
void Warn(const char* format, va_list args) { Record("warning", String::FromFormatArgList(format, args)); }
void Fail(const char* format, va_list args) { Record("error", String::FromFormatArgList(format, args)); }
void PrintWide(const char16_t* format, va_list args) { Record("print", String::FromFormatWideArgList(format, args)); }
void WarnWide(const char16_t* format, va_list args) { Record("warning", String::FromFormatWideArgList(format, args)); }
void FailWide(const char16_t* format, va_list args) { Record("error", String::FromFormatWideArgList(format, args)); }
// The slots are filled in the order print, warning, error for narrow formats, then the same three
// for wide formats.
const F::ConsoleHook hook{Print, Warn, Fail, PrintWide, WarnWide, FailWide};

/// An open I/O device, a folder for the files and the reports of the test.
class SettingsTest : public ::testing::Test
{
protected:
  // The report list and hook are in place before the device opens so every report from the test is
  // captured; the destructor undoes these steps in reverse order.
  SettingsTest()
  {
    recorded = &reports;
    F::SetConsoleHook(&hook);
    device->Open();
  }
  ~SettingsTest() override
  {
    device->Close();
    F::SetConsoleHook(nullptr);
    recorded = nullptr;
  }

  F::Io::URI Uri(const std::string& name) const { return F::Io::URI(String::FromUtf8((folder / name).c_str())); }
  // Each call overwrites settings.ini and loads it anew, so one test can load several texts.
  Ptr<Settings> LoadText(const std::string& text)
  {
    folder.Write("settings.ini", text);
    return Settings::Load(Uri("settings.ini"));
  }
  std::string Value(const Ptr<Settings>& settings, const char* section, const char* key)
  {
    return settings->GetValue(section, key, "<none>").AsCharPtr();
  }

  TestSupport::TempFolder folder;
  // Members are built in declaration order, so the folder exists before the device; the
  // constructor body opens the device and the destructor body closes it before the members are
  // destroyed.
  Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  std::vector<std::string> reports;
};
} // namespace

TEST(Settings, ParseLineClassifiesAndCutsComments)
{
  // Cases trace the parser's rules: text after "]" is ignored; spaces inside brackets are trimmed,
  // but a space inside a name or a missing "]" makes the section invalid; quotes are removed and
  // protect ";"; a backslash does not escape ";"; an unquoted ";" starts a comment even with no
  // space before it; an apostrophe inside the value or unmatched quotes stay literal; a key with a
  // space or an empty key is invalid.
  const struct
  {
    const char* text;
    Settings::LineKind kind;
    const char* name;
    const char* value;
  } cases[] = {
    {"", Settings::EmptyLine, "", ""},
    {" \t ", Settings::EmptyLine, "", ""},
    {"  ; note", Settings::CommentLine, "", ""},
    {"[game] trailing", Settings::SectionLine, "game", ""},
    {"[ display ]", Settings::SectionLine, "display", ""},
    {"[bad name]", Settings::InvalidSectionLine, "", ""},
    {"[open", Settings::InvalidSectionLine, "", ""},
    {"x = 1", Settings::PropertyLine, "x", "1"},
    {"y='two words' ; note", Settings::PropertyLine, "y", "two words"},
    {"key = \"a;b\"", Settings::PropertyLine, "key", "a;b"},
    {"key = a\\;b", Settings::PropertyLine, "key", "a\\;b"},
    {"key = a;b", Settings::PropertyLine, "key", "a"},
    {"key = it's ; comment", Settings::PropertyLine, "key", "it's"},
    {"key = ab;", Settings::PropertyLine, "key", "ab"},
    {"key=", Settings::PropertyLine, "key", ""},
    {"key = \"\"", Settings::PropertyLine, "key", ""},
    {"key = 'x\"", Settings::PropertyLine, "key", "'x\""},
    {"novalue", Settings::InvalidPropertyLine, "", ""},
    {"bad key = 1", Settings::InvalidPropertyLine, "", ""},
    {"= 1", Settings::InvalidPropertyLine, "", ""},
  };
  for (const auto& c : cases)
  {
    // ParseLine is static and is used here without a device or console hook.
    const Settings::Line line = Settings::ParseLine(c.text);
    EXPECT_EQ(line.kind, c.kind) << c.text;
    EXPECT_EQ(std::string(line.name.AsCharPtr()), c.name) << c.text;
    EXPECT_EQ(std::string(line.value.AsCharPtr()), c.value) << c.text;
  }
}

TEST_F(SettingsTest, LoadReadsSectionsAndProperties)
{
  // The last line has no trailing newline and is still read.
  Ptr<Settings> settings = LoadText("[a]\nx = 1\n[b]\ny='two words' ; note");
  ASSERT_TRUE(settings.IsValid());
  EXPECT_EQ(Value(settings, "a", "x"), "1");
  EXPECT_EQ(Value(settings, "b", "y"), "two words");
  EXPECT_EQ(Value(settings, "a", "y"), "<none>");
  EXPECT_TRUE(reports.empty());
  // A missing file yields an invalid pointer, not an empty Settings object.
  EXPECT_FALSE(Settings::Load(Uri("missing.ini")).IsValid());
}

TEST_F(SettingsTest, MalformedLinesAreWarnedWithTheirLineNumbersAndSkipped)
{
  const std::string file = folder / "settings.ini";
  Ptr<Settings> settings = LoadText("early=1\n[ok]\na=1\na=2\n[bad name]\nlost=1\nnovalue\n[ok2]\nb=3\n");
  ASSERT_TRUE(settings.IsValid());
  EXPECT_EQ(reports, (std::vector<std::string>{
                       "warning:file://" + file + ": Property found outside section property format at line 1, skipping.",
                       "warning:file://" + file + ": Duplicate property found at line 4, overwriting.",
                       "warning:file://" + file + ": Invalid section format at line 5.",
                       "warning:file://" + file + ": Property found outside section property format at line 6, skipping.",
                       "warning:file://" + file + ": Invalid property format at line 7."}));
  EXPECT_EQ(Value(settings, "ok", "a"), "2");
  EXPECT_FALSE(settings->HasKey("ok", "lost"));
  EXPECT_EQ(Value(settings, "ok2", "b"), "3");
  // Only "ok" and "ok2" exist: an invalid section header creates no section.
  EXPECT_EQ(settings->GetSectionNames().Size(), 2);
}

TEST_F(SettingsTest, TypedQueriesFallBackToTheirDefaults)
{
  Ptr<Settings> settings = LoadText("[game]\nfpsmax=12abc\nspeed=1.5\nvsync=On\nfullscreen=maybe\n");
  // GetInt reads the leading digits, so "12abc" gives 12 without a warning.
  EXPECT_EQ(settings->GetInt("game", "fpsmax", 120), 12);
  EXPECT_EQ(settings->GetInt("game", "missing", 120), 120);
  EXPECT_FLOAT_EQ(settings->GetFloat("game", "speed", 1.0f), 1.5f);
  EXPECT_FLOAT_EQ(settings->GetFloat("game", "missing", 0.25f), 0.25f);
  // "On" is read as true.
  EXPECT_TRUE(settings->GetBool("game", "vsync", false));
  EXPECT_FALSE(settings->GetBool("game", "missing", false));
  EXPECT_TRUE(reports.empty());

  // A typing error in the file is a warning, not the end of the program.
  EXPECT_TRUE(settings->GetBool("game", "fullscreen", true));
  // An unrecognised boolean returns the caller's default, and the warning names the value, key,
  // section and default used.
  EXPECT_EQ(reports, std::vector<std::string>{
                       "warning:Settings: invalid value 'maybe' of 'fullscreen' in section 'game', using true."});

  // SetInt stores negative numbers, and GetInt reads them back.
  settings->SetInt("game", "fpsmax", -5);
  EXPECT_EQ(settings->GetInt("game", "fpsmax", 0), -5);
}

TEST_F(SettingsTest, ToStringListsSectionsWithPropertiesAndQuotesWhereNeeded)
{
  Ptr<Settings> settings = Settings::Create();
  EXPECT_EQ(std::string(settings->ToString().AsCharPtr()), "");
  settings->SetValue("game", "name", "Meine Spedition");
  settings->SetValue("game", "datapath", "data");
  settings->SetValue("audio", "device", "");
  // Overwriting "name" keeps its first position, so game's keys stay in the order name, datapath;
  // sections appear in order of first use with a blank line between them; values containing ";" or
  // "\r" are double-quoted, and an empty value is written bare.
  settings->SetValue("game", "name", "Tramix;1");
  settings->SetValue("audio", "card", "hw\r");
  EXPECT_EQ(std::string(settings->ToString().AsCharPtr()),
            "[game]\nname=\"Tramix;1\"\ndatapath=data\n\n[audio]\ndevice=\ncard=\"hw\r\"\n");
  EXPECT_EQ(settings->GetKeys("game").Size(), 2);
  // An unknown section gives an empty key list rather than a failure.
  EXPECT_TRUE(settings->GetKeys("nothing").IsEmpty());
}

TEST_F(SettingsTest, SaveKeepsTheLayoutAndAddsPendingKeysBeforeTheNextSection)
{
  // The layout comes from the file on disk, not from the Settings object: the file's comment and
  // blank line are kept.
  folder.Write("settings.ini", "[a]\n; c\nx=1\n\n[b]\n");
  Ptr<Settings> settings = Settings::Create();
  settings->SetValue("a", "x", "1");
  settings->SetValue("a", "k", "two words");
  settings->SetValue("c", "n", "3");
  // Expected result: k is missing from the file's [a], so it goes after that section's last line
  // (the blank one) followed by a new blank line before [b]; section c is not in the file, so it
  // is appended at the end after a blank line; every written line ends in CRLF.
  ASSERT_TRUE(Settings::Save(settings, Uri("settings.ini")));
  EXPECT_EQ(folder.Read("settings.ini"),
            "[a]\r\n; c\r\nx=1\r\n\r\nk=\"two words\"\r\n\r\n[b]\r\n\r\n[c]\r\nn=3\r\n");
}

TEST_F(SettingsTest, SaveRewritesValuesDropsBrokenLinesAndKeepsUnknownKeys)
{
  // Trace: fpsmax is rewritten without its spaces and comment, other is kept and requoted because
  // of its space, "broken" is dropped, the invalid "[x y]" line stays as written, and the new key
  // empty is added at the end of [game].
  folder.Write("settings.ini", "; options\n[game]\nfpsmax = 60 ; cap\nother = keep me\nbroken\n[x y]\n[audio]\n");
  Ptr<Settings> settings = Settings::Load(Uri("settings.ini"));
  ASSERT_TRUE(settings.IsValid());
  settings->SetInt("game", "fpsmax", 120);
  settings->SetValue("game", "empty", "");
  reports.clear();
  ASSERT_TRUE(Settings::Save(settings, Uri("settings.ini")));
  EXPECT_EQ(folder.Read("settings.ini"),
            "; options\r\n[game]\r\nfpsmax=120\r\nother=\"keep me\"\r\nempty=\r\n\r\n[x y]\r\n[audio]\r\n");
  // The reports from the load were cleared first, so these two come from Save itself.
  EXPECT_EQ(reports.size(), 2u);

  Ptr<Settings> again = Settings::Load(Uri("settings.ini"));
  EXPECT_EQ(Value(again, "game", "other"), "keep me");
  EXPECT_EQ(Value(again, "game", "empty"), "");
}

TEST_F(SettingsTest, PropertiesOfABrokenSectionStayIgnoredAfterASave)
{
  // width=640 sits under an invalid section header; Save writes it back unchanged, and reloading
  // still ignores it because the header stays invalid.
  Ptr<Settings> settings = LoadText("[display]\nwidth=1280\n[bad name]\nwidth=640\n");
  ASSERT_TRUE(Settings::Save(settings, Uri("settings.ini")));
  EXPECT_EQ(folder.Read("settings.ini"), "[display]\r\nwidth=1280\r\n[bad name]\r\nwidth=640\r\n");
  Ptr<Settings> again = Settings::Load(Uri("settings.ini"));
  EXPECT_EQ(Value(again, "display", "width"), "1280");
}

TEST_F(SettingsTest, SaveReplacesTheFileInsteadOfTruncatingIt)
{
  folder.Write("settings.ini", "[game]\nfpsmax=60\n");
  // A second name of the old file shows whether the old file was changed in place.
  ASSERT_EQ(link((folder / "settings.ini").c_str(), (folder / "old.ini").c_str()), 0);
  Ptr<Settings> settings = Settings::Load(Uri("settings.ini"));
  settings->SetInt("game", "fpsmax", 30);
  ASSERT_TRUE(Settings::Save(settings, Uri("settings.ini")));
  EXPECT_EQ(folder.Read("settings.ini"), "[game]\r\nfpsmax=30\r\n");
  EXPECT_EQ(folder.Read("old.ini"), "[game]\nfpsmax=60\n");
  // After a successful save no temporary file is left beside the target.
  EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini.tmp"));

  // Saving into a folder that does not exist fails and leaves no temporary file.
  EXPECT_TRUE(Settings::Save(settings, Uri("new/settings.ini")) == false);
  EXPECT_FALSE(std::filesystem::exists(folder / "new/settings.ini.tmp"));
}

TEST_F(SettingsTest, FullDiskFailsTheSaveAndKeepsTheFile)
{
  folder.Write("settings.ini", "[game]\nfpsmax=60\n");
  Ptr<Settings> settings = Settings::Load(Uri("settings.ini"));
  settings->SetInt("game", "fpsmax", 30);
  // The FullDisk guard is given the ".tmp" suffix of the temporary file; for each of the three
  // faults, the save must fail, the original must keep its bytes and the temporary file must be
  // gone.
  for (auto fault : {TestSupport::FaultyFileStream::WriteFails, TestSupport::FaultyFileStream::SyncFails,
                     TestSupport::FaultyFileStream::WritesShort})
  {
    TestSupport::FullDisk disk(fault, ".tmp");
    EXPECT_FALSE(Settings::Save(settings, Uri("settings.ini"))) << fault;
    EXPECT_EQ(folder.Read("settings.ini"), "[game]\nfpsmax=60\n") << fault;
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.ini.tmp")) << fault;
  }
}

TEST_F(SettingsTest, ClampedNumbersComeIntoTheirRangeWithAWarningNamingTheKey)
{
  struct Case
  {
    const char* text;
    bool whole;
    float minimum;
    float maximum;
    const char* kept;
    const char* warning;
  };
  // Rules traced: an in-range value keeps its text; an out-of-range value is replaced by the
  // nearer bound and warned; text that is not a number, including "" and "nan", becomes the lower
  // bound; whole-number results are written without decimals and float results with six decimals,
  // such as 1.000000; "1e999" and "-inf" count as out of range, not as non-numbers.
  const Case cases[] = {
    {"60", true, 0, 1000, "60", nullptr},
    // What GetInt reads as 12 is in range and stays as written.
    {"12abc", true, 0, 1000, "12abc", nullptr},
    {"1000", true, 0, 1000, "1000", nullptr},
    {"1001", true, 0, 1000, "1000", "'1001' of 'n' in section 's' lies outside 0 to 1000, using 1000."},
    {"-1", true, 0, 1000, "0", "'-1' of 'n' in section 's' lies outside 0 to 1000, using 0."},
    // atoi wraps these around to -2147483648 and 276447231.
    {"2147483648", true, 0, 1000, "1000", "'2147483648' of 'n' in section 's' lies outside 0 to 1000, using 1000."},
    {"99999999999999", true, 0, 1000, "1000", "'99999999999999' of 'n' in section 's' lies outside 0 to 1000, using 1000."},
    {"-99999999999999", true, 1, 200, "1", "'-99999999999999' of 'n' in section 's' lies outside 1 to 200, using 1."},
    {"abc", true, 0, 1000, "0", "'abc' of 'n' in section 's' is not a number, using 0."},
    {"abc", true, 1, 200, "1", "'abc' of 'n' in section 's' is not a number, using 1."},
    {"", true, 0, 1000, "0", "'' of 'n' in section 's' is not a number, using 0."},
    {"0.5", false, 0, 1, "0.5", nullptr},
    {"1.5", false, 0, 1, "1.000000", "'1.5' of 'n' in section 's' lies outside 0 to 1, using 1.000000."},
    {"1e999", false, 0, 1, "1.000000", "'1e999' of 'n' in section 's' lies outside 0 to 1, using 1.000000."},
    {"-inf", false, 0, 1, "0.000000", "'-inf' of 'n' in section 's' lies outside 0 to 1, using 0.000000."},
    {"nan", false, 0, 1, "0.000000", "'nan' of 'n' in section 's' is not a number, using 0.000000."},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(std::string(c.text) + (c.whole ? " (int)" : " (float)"));
    reports.clear();
    Ptr<Settings> settings = Settings::Create();
    settings->SetValue("s", "n", c.text);
    // The bounds are stored as floats so one table covers both readers, and they are cast back for
    // ClampInt.
    const bool changed = c.whole ? settings->ClampInt("s", "n", static_cast<int>(c.minimum), static_cast<int>(c.maximum))
                                 : settings->ClampFloat("s", "n", c.minimum, c.maximum);
    // The return value is true exactly when the value was replaced and a warning was given.
    EXPECT_EQ(changed, c.warning != nullptr);
    EXPECT_EQ(Value(settings, "s", "n"), c.kept);
    EXPECT_EQ(reports, c.warning ? std::vector<std::string>{std::string("warning:Settings: ") + c.warning}
                                 : std::vector<std::string>());
  }
  // A missing key keeps its reader's default.
  Ptr<Settings> settings = Settings::Create();
  reports.clear();
  // A missing key is neither reported nor created, and ClampInt returns false.
  EXPECT_FALSE(settings->ClampInt("s", "n", 1, 200));
  EXPECT_FALSE(settings->HasKey("s", "n"));
  EXPECT_TRUE(reports.empty());
}
