// F::Audio::GlobalSettings: the sound project's categories and variables, and the projects it
// refuses.
#include "framework/audio/openal/globalsettings.h"

#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>

using F::Audio::GlobalSettings;

namespace
{
bool Read(GlobalSettings& settings, const std::string& text)
{
  // The text is passed as pointer and length, so it needs no terminator.
  return settings.Read(text.data(), static_cast<int>(text.size()));
}
} // namespace

TEST(GlobalSettings, CategoriesHangBelowGlobalUnlessTheyNameAParent)
{
  GlobalSettings settings;
  ASSERT_TRUE(Read(settings, R"(<GlobalSettings>
    <Category name="Global" volume="0.8"/>
    <Category name="Music" volume="0.5"/>
    <Category name="Menu" parent="Music"/>
    <Variable name="MotionTempo" min="0" max="30" value="20"/>
  </GlobalSettings>)"));
  // A Category named "Global" sets the built-in category's volume instead of adding one, so three
  // declarations give three categories.
  ASSERT_EQ(settings.CategoryCount(), 3);
  EXPECT_EQ(settings.GetCategory(0).volume, 0.8f);
  EXPECT_EQ(settings.FindCategory("Music"), 1);
  // A category with no parent hangs below Global at index 0; Menu names Music, index 1.
  EXPECT_EQ(settings.GetCategory(1).parent, 0);
  EXPECT_EQ(settings.GetCategory(2).parent, 1);
  EXPECT_EQ(settings.FindCategory("Effects"), -1);
  // Variables are indexed separately from categories, so the first variable is index 0.
  ASSERT_EQ(settings.FindVariable("MotionTempo"), 0);
  EXPECT_EQ(settings.GetVariable(0).max, 30.0f);
  EXPECT_EQ(settings.GetVariable(0).initial, 20.0f);
}

TEST(GlobalSettings, ADamagedProjectIsRefusedAndKeepsOnlyGlobal)
{
  // Empty text, wrong root, unclosed tag, unknown parent, duplicate name, no name, volume above 1,
  // infinite volume, min above max, NaN value and an unknown element.
  const char* const cases[] = {
    "",
    "<Settings/>",
    "<GlobalSettings><Category name=\"Music\">",
    "<GlobalSettings><Category name=\"Music\" parent=\"Effects\"/></GlobalSettings>",
    "<GlobalSettings><Category name=\"Music\"/><Category name=\"Music\"/></GlobalSettings>",
    "<GlobalSettings><Category/></GlobalSettings>",
    "<GlobalSettings><Category name=\"Music\" volume=\"2\"/></GlobalSettings>",
    "<GlobalSettings><Category name=\"Music\" volume=\"inf\"/></GlobalSettings>",
    "<GlobalSettings><Variable name=\"T\" min=\"5\" max=\"1\"/></GlobalSettings>",
    "<GlobalSettings><Variable name=\"T\" value=\"nan\"/></GlobalSettings>",
    "<GlobalSettings><Sound name=\"x\"/></GlobalSettings>",
  };
  TestSupport::FakeConsole console;
  for (const char* text : cases)
  {
    SCOPED_TRACE(text);
    GlobalSettings settings;
    console.seen.clear();
    EXPECT_FALSE(Read(settings, text));
    EXPECT_FALSE(console.seen.empty());
    // A refused project leaves only the built-in Global category and no variables.
    EXPECT_EQ(settings.CategoryCount(), 1);
    EXPECT_EQ(settings.VariableCount(), 0);
  }
}
