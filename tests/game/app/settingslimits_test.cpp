// SettingsLimits: every numeric setting the game reads is brought into a sane range, with a
// warning naming the key; the window's size stays within the display's.
#include "game/app/settingslimits.h"

#include "framework/io/iodevice.h"
#include "support/fakeconsole.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace
{
// True when some console line starts with "warning:Settings: " (rfind at position 0 is a prefix
// test) and contains the fragment naming the key and its section, e.g. "' of 'rows' in section
// 'console'".
bool Warned(const TestSupport::FakeConsole& console, const std::string& section, const std::string& key)
{
  const std::string named = "' of '" + key + "' in section '" + section + "'";
  return std::any_of(console.seen.begin(), console.seen.end(), [&](const std::string& seen) {
    return seen.rfind("warning:Settings: ", 0) == 0 && seen.find(named) != std::string::npos;
  });
}

TEST(SettingsLimits, EveryNumericKeyComesIntoItsRangeWithAWarningNamingIt)
{
  // Each key with what a value too small, too large, negative, huge and not a number becomes.
  struct Case
  {
    const char* section;
    const char* key;
    const char* tooSmall;
    const char* tooLarge;
    float tooSmallGives;
    float tooLargeGives;
    float negativeGives;
    float hugeGives;
    float notANumberGives;
  };
  // Each row is a key of SettingsLimits' table. tooSmall and tooLarge lie just outside its range,
  // and the Gives fields are what Apply must leave. For console/rows the lower bound is 1, so "0",
  // "-7" and "abc" all become 1, while "201" and both huge values become 200.
  const Case cases[] = {
    {"game", "fpsmax", "-1", "1001", 0, 1000, 0, 1000, 0},
    {"game", "autosave_interval", "-1", "1441", 0, 1440, 0, 1440, 0},
    {"display", "width", "-1", "16385", 0, 16384, 0, 16384, 0},
    {"display", "height", "-1", "16385", 0, 16384, 0, 16384, 0},
    {"console", "rows", "0", "201", 1, 200, 1, 200, 1},
    {"console", "linebuffer", "-1", "10001", 0, 10000, 0, 10000, 0},
    {"console", "history", "-1", "1001", 0, 1000, 0, 1000, 0},
    {"audio", "volume_master", "-0.01", "1.01", 0, 1, 0, 1, 0},
    {"audio", "volume_music", "-0.01", "1.01", 0, 1, 0, 1, 0},
    {"audio", "volume_effects", "-0.01", "1.01", 0, 1, 0, 1, 0},
  };
  // A key added to SettingsLimits' table without a row here fails this count before any value is
  // tried.
  ASSERT_EQ(std::size(cases), SettingsLimits::Table().size()) << "a key of the table without its row here";
  for (const Case& c : cases)
  {
    const auto limit = std::find_if(SettingsLimits::Table().begin(), SettingsLimits::Table().end(),
                                    [&](const SettingLimit& l) { return l.section == std::string(c.section) && l.key == std::string(c.key); });
    // A row here for a key that the table lacks fails at this point.
    ASSERT_NE(limit, SettingsLimits::Table().end()) << c.section << "/" << c.key;
    const struct
    {
      const char* what;
      const char* text;
      float gives;
    } values[] = {
      {"too small", c.tooSmall, c.tooSmallGives},
      {"too large", c.tooLarge, c.tooLargeGives},
      {"negative", "-7", c.negativeGives},
      // Past the int range: atoi makes 276447231 of it.
      {"huge", "99999999999999", c.hugeGives},
      {"the int maximum", "2147483647", c.hugeGives},
      {"not a number", "abc", c.notANumberGives},
    };
    for (const auto& value : values)
    {
      SCOPED_TRACE(std::string(c.section) + "/" + c.key + ", " + value.what);
      TestSupport::FakeConsole console;
      // Each value gets a fresh, empty settings object, so the warning count below covers only
      // this one key.
      F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
      settings->SetValue(c.section, c.key, value.text);
      SettingsLimits::Apply(*settings);
      // The limit's whole flag decides whether the result is read as an int or a float. The
      // default of -12345 would show if Apply removed the key instead of rewriting it.
      if (limit->whole)
        EXPECT_EQ(settings->GetInt(c.section, c.key, -12345), static_cast<int>(value.gives));
      else
        EXPECT_FLOAT_EQ(settings->GetFloat(c.section, c.key, -12345.0f), value.gives);
      EXPECT_TRUE(Warned(console, c.section, c.key));
      // Exactly one warning per corrected value, not one per bound checked.
      EXPECT_EQ(console.seen.size(), 1u);
    }
  }
}

TEST(SettingsLimits, TheTemplatesNumbersAreAllCoveredAndInRange)
{
  F::Ptr<F::Io::IoDevice> device(new F::Io::IoDevice);
  device->Open();
  F::Ptr<F::App::Settings> settings =
    F::App::Settings::Load(F::Io::URI(TRAMIX_BUILT_DATA "../data/profile/Config/settings.ini"));
  ASSERT_TRUE(settings.IsValid());
  // The text is serialised before Apply and compared at the end, so even a reformatted value that
  // stays in range counts as a change.
  const F::String before = settings->ToString();
  for (const F::String& section : settings->GetSectionNames())
    for (const F::String& key : settings->GetKeys(section))
    {
      const F::String value = settings->GetValue(section, key, "");
      // Empty values and words such as "data" or a boolean are skipped; only values that parse as
      // floats need a range.
      if (value.IsEmpty() || !value.IsValidFloat())
        continue;
      EXPECT_TRUE(std::any_of(SettingsLimits::Table().begin(), SettingsLimits::Table().end(),
                              [&](const SettingLimit& l) { return section == l.section && key == l.key; }))
        << "no range for " << section.AsCharPtr() << "/" << key.AsCharPtr();
    }
  TestSupport::FakeConsole console;
  SettingsLimits::Apply(*settings);
  // Every number the template ships already lies in its range, so Apply must stay silent.
  EXPECT_TRUE(console.seen.empty());
  EXPECT_EQ(std::string(before.AsCharPtr()), settings->ToString().AsCharPtr());
  device->Close();
}

TEST(SettingsLimits, TheWindowStaysWithinTheDisplay)
{
  struct Case
  {
    const char* what;
    const char* width;
    const char* height;
    DisplayMode display;
    DisplayMode gives;
    bool widthWarned;
    bool heightWarned;
  };
  // Each dimension is capped on its own at the display's. "wider only" warns for width alone and
  // keeps height 800, which fits under 1024. A size equal to the display's passes without warning,
  // so the bounds are inclusive. A display of 0x0 counts as unknown and leaves even 4000x3000 as
  // it is.
  const Case cases[] = {
    {"larger both ways", "20000", "20000", {1280, 800}, {1280, 800}, true, true},
    {"wider only", "1920", "800", {1280, 1024}, {1280, 800}, true, false},
    {"the display's size", "1280", "800", {1280, 800}, {1280, 800}, false, false},
    {"smaller", "1024", "768", {1280, 800}, {1024, 768}, false, false},
    {"no display known", "4000", "3000", {0, 0}, {4000, 3000}, false, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TestSupport::FakeConsole console;
    F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
    settings->SetValue("display", "width", c.width);
    settings->SetValue("display", "height", c.height);
    // FitToDisplay is separate from Apply and takes the display size from the caller.
    SettingsLimits::FitToDisplay(*settings, c.display);
    EXPECT_EQ(settings->GetInt("display", "width", 0), c.gives.width);
    EXPECT_EQ(settings->GetInt("display", "height", 0), c.gives.height);
    EXPECT_EQ(Warned(console, "display", "width"), c.widthWarned);
    EXPECT_EQ(Warned(console, "display", "height"), c.heightWarned);
  }
}
} // namespace
