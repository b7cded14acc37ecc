/*
 * Tests the display-mode helpers, which filter a raw list of modes into a sorted list without
 * duplicates and then pick the window size from it, and also the version and system texts the
 * application reports. Modes and Text build and print mode lists for comparison. ChooseDisplayMode
 * reports through its last argument whether it replaced the configured size, and each case checks
 * that flag.
 */
#include "game/app/util.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <sys/utsname.h>

namespace
{
F::Array<DisplayMode> Modes(std::initializer_list<DisplayMode> list)
{
  F::Array<DisplayMode> modes;
  for (const DisplayMode& mode : list)
    modes.Append(mode);
  return modes;
}

// Prints each mode as "WxH " with a trailing space, which the expected strings also carry.
std::string Text(const F::Array<DisplayMode>& modes)
{
  std::string text;
  for (const DisplayMode& mode : modes)
    text += std::to_string(mode.width) + "x" + std::to_string(mode.height) + " ";
  return text;
}

TEST(DisplayModes, OnlyTrueColourModesOfAUsableSizeAndShapeAreListedOnceInOrder)
{
  F::Array<RawDisplayMode> raw;
  for (const RawDisplayMode& mode : std::initializer_list<RawDisplayMode>{
         {1920, 1080, 24}, {1024, 600, 32}, {1024, 640, 32}, {1024, 768, 24}, {1366, 768, 32}, {1280, 720, 32},
         {1920, 1050, 32}, {800, 600, 32}, {1280, 1024, 16}, {1920, 1080, 32}, {1280, 1024, 32}, {0, 0, 32}})
    raw.Append(mode);
  // Only 32-bit entries remain, sorted by width then height. 1920x1080 and 1280x1024 appear once,
  // though they are also listed at other depths. 1024x600, 800x600, 1920x1050 and 0x0 are dropped
  // even at 32 bits.
  EXPECT_EQ("1024x640 1024x768 1280x720 1280x1024 1366x768 1920x1080 ", Text(FilterDisplayModes(raw)));
  EXPECT_TRUE(FilterDisplayModes(F::Array<RawDisplayMode>()).IsEmpty());
}

TEST(DisplayModes, TheChoiceKeepsAListedOrForcedSizeElseTakesTheLargestOfTheDesktopsShape)
{
  const F::Array<DisplayMode> modes = Modes({{1024, 768}, {1280, 800}, {1280, 1024}, {1440, 900}, {1920, 1080}});
  struct Case
  {
    const char* what;
    DisplayMode configured;
    bool force;
    DisplayMode desktop;
    DisplayMode expected;
    bool chosen;
  };
  // A 16:10 desktop of 1680x1050 gets 1440x900, the largest 16:10 mode listed, over 1280x800.
  // Force does not keep an unset size of 0x0. A desktop of no listed shape, such as 1366x768, gets
  // the largest mode, 1920x1080.
  const Case cases[] = {
    {"listed", {1024, 768}, false, {1920, 1080}, {1024, 768}, false},
    {"unset, 16:9 desktop", {0, 0}, false, {1920, 1080}, {1920, 1080}, true},
    {"unset, 16:10 desktop", {0, 0}, false, {1680, 1050}, {1440, 900}, true},
    {"unset, 5:4 desktop", {0, 0}, true, {1280, 1024}, {1280, 1024}, true},
    {"unset, desktop of no class", {0, 0}, false, {1366, 768}, {1920, 1080}, true},
    {"not listed, forced", {1100, 700}, true, {1920, 1080}, {1100, 700}, false},
    {"not listed, not forced", {1100, 700}, false, {1920, 1080}, {1920, 1080}, true},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Starts as the opposite of the expected value, so the check proves that the function wrote
    // it.
    bool chosen = !c.chosen;
    const DisplayMode mode = ChooseDisplayMode(modes, c.configured, c.force, c.desktop, chosen);
    EXPECT_EQ(c.expected.width, mode.width);
    EXPECT_EQ(c.expected.height, mode.height);
    EXPECT_EQ(c.chosen, chosen);
  }
}

TEST(DisplayModes, AnEmptyListKeepsTheConfiguredSize)
{
  // Starts true, so the expected false shows that the function clears it when it keeps the
  // configured size.
  bool chosen = true;
  const DisplayMode mode = ChooseDisplayMode(F::Array<DisplayMode>(), {1280, 800}, false, {0, 0}, chosen);
  EXPECT_EQ(1280, mode.width);
  EXPECT_EQ(800, mode.height);
  EXPECT_FALSE(chosen);
}

TEST(SystemReport, NamesTheVersionAndTheSystem)
{
  // The log banner's version has four numbers, and the debug shell's short form comes from it.
  const std::string version = GetProductVersion().AsCharPtr();
  EXPECT_TRUE(std::regex_match(version, std::regex("[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+"))) << version;
  EXPECT_FALSE(ShortVersion(GetProductVersion()).IsEmpty());
  // The system is this machine's: its kernel release and word size.
  struct utsname uts = {};
  ASSERT_EQ(uname(&uts), 0);
  const std::string os = GetOsDescription().AsCharPtr();
  EXPECT_NE(os.find(std::string("(kernel ") + uts.release + ")"), std::string::npos) << os;
  if (std::string(uts.machine) == "x86_64")
  {
    // ", 64-bit" is exactly eight characters, so the description must end with it.
    EXPECT_EQ(os.substr(os.size() - 8), ", 64-bit") << os;
  }
  // With no renderer the report is empty.
  EXPECT_TRUE(GetRendererReport(nullptr).IsEmpty());
}
} // namespace

namespace
{
TEST(ShortVersion, ShowsMajorAndTwoDigitsOfMinor)
{
  // The minor number is zero-padded to two digits after the major, so "1.2" gives "1.02". Fewer
  // than two parts, or a non-numeric major, gives an empty text, as "5" and "x.1" show.
  const char* const cases[][2] = {
    {"5.0.0.1", "5.00"}, {"5.12.3.4", "5.12"}, {"1.2", "1.02"}, {"5", ""}, {"", ""}, {"x.1", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c[1], std::string(ShortVersion(c[0]).AsCharPtr())) << c[0];
}
} // namespace
