// The "buttons" imageset: every image the code and the layouts name in it exists, so no icon or
// image button of the game is drawn empty.
#include "support/guienvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace
{
std::string Read(const std::filesystem::path& path)
{
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

/// The image names of "buttons" in the game's sources and layouts: the icon and shade literals
/// handed to the imageset by name, and the image references "set:buttons image:<name>".
std::set<std::string> NamesUsed()
{
  const std::regex literal("\"((icon_|gray_)[A-Za-z0-9_]+)\"");
  const std::regex reference("set: ?buttons image: ?([A-Za-z0-9_]+)");
  std::set<std::string> names;
  const std::filesystem::path root(TRAMIX_SOURCE_DIR);
  for (const char* folder : {"source", "data/gui/layouts", "data/gui/looknfeel"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
    {
      if (!entry.is_regular_file())
        continue;
      const std::string text = Read(entry.path());
      for (const std::regex* pattern : {&literal, &reference})
        for (std::sregex_iterator match(text.begin(), text.end(), *pattern), end; match != end; ++match)
          names.insert((*match)[1].str());
    }
  return names;
}

bool Defined(const std::string& name)
{
  return CEGUI::ImageManager::getSingleton().isDefined(CEGUI::String("buttons/") + name.c_str());
}

TEST(ButtonsImageset, EveryImageTheCodeNamesExists)
{
  const std::set<std::string> names = NamesUsed();
  // The calendar's and the grids' icons at least: a scan that finds fewer looked in the wrong place.
  ASSERT_GE(names.size(), 12u);
  for (const char* known : {"icon_tour", "icon_notavail", "gray_30", "icon_tour2", "icon_urgent"})
    EXPECT_EQ(names.count(known), 1u) << known;
  for (const std::string& name : names)
    EXPECT_TRUE(Defined(name)) << name;
}

TEST(ButtonsImageset, ImageButtonsHaveEveryState)
{
  // Image buttons take the name of their four state images from one stem.
  for (const char* stem : {"ok", "accept", "cancel"})
    for (const char* state : {"_btn_normal", "_btn_over", "_btn_click", "_btn_disabled"})
      EXPECT_TRUE(Defined(std::string(stem) + state)) << stem << state;
}
} // namespace
