#pragma once
// A fixture for tests on the game map: a copy of the template game open, and the game map on
// the shipped road network of the data build.
#include "game/db/gamedbtest.h"
#include "game/gameplay/map.h"

namespace TestSupport
{
class GameMapTest : public GameDbTest
{
protected:
  void SetUp() override
  {
    GameDbTest::SetUp();
    if (IsSkipped())
      return;
    ASSERT_TRUE(OpenTemplate());
    map = new Game::Map;
    ASSERT_TRUE(map->Open(F::String::FromUtf8(BuiltData().c_str())));
  }
  void TearDown() override
  {
    if (map.IsValid() && map->IsOpen())
      map->Close();
    map.Clear();
  }

  F::Ptr<Game::Map> map;
};
} // namespace TestSupport
