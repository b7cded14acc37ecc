// Tests of the game's shared static values: the name tables and the values built from others.
#include "game/db/gamenames.h"

#include <gtest/gtest.h>

TEST(GameNames, TablesMapValuesToTheirTexts)
{
  // Name tables are indexed by the value they name, so VehicleTypes[3] is the text for value 3.
  EXPECT_EQ(Game::Names::VehicleTypes[3], "Trailer");
  EXPECT_EQ(Game::Names::CargoUnits[2], "20'");
  EXPECT_EQ(Game::Names::IndexOf(Game::Names::CargoTypes, "Liquids"), 2);
  // IndexOf compares case-sensitively and gives -1 when no entry matches.
  EXPECT_EQ(Game::Names::IndexOf(Game::Names::CargoTypes, "liquids"), -1);
  EXPECT_EQ(Game::Names::IndexOf(Game::Names::ScrollBarModes, "None"), 3);
}

TEST(GameNames, ValuesBuiltAtStartUp)
{
  // 600,000,000 ticks per minute is 10,000,000 ticks per second.
  EXPECT_EQ(Game::OneMinute.Ticks(), 600000000);
  EXPECT_EQ(Game::TourStepThreshold, 5000);
  EXPECT_EQ(Game::LookStaticTextType, "TramixLook/StaticText");
  EXPECT_EQ(Game::LookStaticImageType, "TramixLook/StaticImage");
  EXPECT_EQ(Game::PlaceholderSelectionColour.getARGB(), 0xFFD7D7D7u);
  EXPECT_EQ(Game::PlaceholderTextColour.getARGB(), 0xFF4E4E4Eu);
}
