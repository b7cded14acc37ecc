// The shell's settings keys as the accessors read them, from the shipped template and from
// files a player has edited.
#include "framework/app/settings.h"
#include "framework/io/iodevice.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
class SettingsKeys : public ::testing::Test
{
protected:
  // The device is opened before any test body runs, so both the fixture's Load and the tests'
  // direct Settings::Load calls find it open; the destructor closes it again.
  SettingsKeys() { device->Open(); }
  ~SettingsKeys() override { device->Close(); }

  F::Ptr<F::App::Settings> Load(const std::string& text)
  {
    // Each call overwrites settings.ini in the fixture's temporary folder, so a test sees only the
    // text it passed last.
    folder.Write("settings.ini", text);
    return F::App::Settings::Load(F::Io::URI(F::String::FromUtf8((folder / "settings.ini").c_str())));
  }

  TestSupport::TempFolder folder;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
};

TEST_F(SettingsKeys, TheTemplateHoldsEveryKeyAndStartsWindowedAt1280x800)
{
  // The shipped template is read from the built data tree; TRAMIX_BUILT_DATA is joined to the
  // relative path by string literal concatenation.
  F::Ptr<F::App::Settings> settings =
    F::App::Settings::Load(F::Io::URI(TRAMIX_BUILT_DATA "../data/profile/Config/settings.ini"));
  ASSERT_TRUE(settings.IsValid());
  const char* const keys[][2] = {
    {"game", "log"},          {"game", "datapath"},      {"game", "irrlog"},        {"game", "ceguilog"},
    {"game", "fpsmax"},       {"game", "frametimes"},    {"game", "framecheck"},    {"game", "skipsplash"},    {"display", "width"},      {"display", "height"},
    {"display", "fullscreen"}, {"display", "vsync"},     {"display", "force_size"}, {"console", "enabled"},
    {"console", "rows"},      {"console", "linebuffer"}, {"console", "history"},    {"console", "stats"},
    {"console", "logging"},   {"console", "run_scripts"}, {"audio", "volume_master"}, {"audio", "volume_music"},
    {"audio", "volume_effects"}};
  for (const auto& key : keys)
    EXPECT_TRUE(settings->HasKey(key[0], key[1])) << key[0] << "/" << key[1];
  // Every default passed here is the opposite of the expected value (0 for numbers, true for
  // flags), so a key that is missing or unreadable fails the check instead of passing on its
  // fallback.
  EXPECT_EQ(1280, settings->GetInt("display", "width", 0));
  EXPECT_EQ(800, settings->GetInt("display", "height", 0));
  EXPECT_FALSE(settings->GetBool("display", "fullscreen", true));
  // A frame every 16 ms: the software renderer idles in a menu at half the cores of 120.
  EXPECT_EQ(60, settings->GetInt("game", "fpsmax", 0));
  EXPECT_FALSE(settings->GetBool("game", "frametimes", true));
  EXPECT_FALSE(settings->GetBool("game", "framecheck", true));
  EXPECT_EQ("data", std::string(settings->GetValue("game", "datapath", "").AsCharPtr()));
}

TEST_F(SettingsKeys, EditedValuesReadAsThePlayerMeantOrFallBackToTheDefault)
{
  // Created before the file is loaded, so its seen list holds every message that the reads below
  // produce.
  TestSupport::FakeConsole console;
  F::Ptr<F::App::Settings> settings = Load(
    "[display]\nfullscreen=YES\nvsync=2\nwidth=1024\nheight=abc\n[game]\nfpsmax=-5\nlog=off\n[audio]\nvolume_music=1.5\n");
  ASSERT_TRUE(settings.IsValid());
  // "YES" in capitals still reads as true.
  EXPECT_TRUE(settings->GetBool("display", "fullscreen", false));
  // A word that is no boolean is reported and the default applies: a typing error in the file
  // does not end the game.
  EXPECT_FALSE(settings->GetBool("display", "vsync", false));
  // Exactly one message so far, for the rejected vsync word; the reads before it produce none.
  EXPECT_EQ(1, static_cast<int>(console.seen.size()));
  EXPECT_EQ(1024, settings->GetInt("display", "width", 0));
  // Unlike a boolean, a non-numeric integer gives 0 here, not the fallback of 800.
  EXPECT_EQ(0, settings->GetInt("display", "height", 800));
  // Reading does no range check: -5 comes back as written, and 1.5 below is likewise not clamped
  // to a volume range.
  EXPECT_EQ(-5, settings->GetInt("game", "fpsmax", 120));
  EXPECT_FALSE(settings->GetBool("game", "log", true));
  EXPECT_FLOAT_EQ(1.5f, settings->GetFloat("audio", "volume_music", 1.0f));
  // Keys that are absent, and whole sections that are absent, return the caller's default.
  EXPECT_FLOAT_EQ(1.0f, settings->GetFloat("audio", "volume_effects", 1.0f));
  EXPECT_TRUE(settings->GetBool("console", "enabled", true));
}
} // namespace
