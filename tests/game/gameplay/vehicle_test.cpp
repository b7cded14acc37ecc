// The vehicle's value by condition class and mileage.
#include "game/gameplay/vehicle.h"

#include <gtest/gtest.h>

namespace
{
TEST(VehicleValue, FallsWithConditionClassAndMileage)
{
  struct Case
  {
    int condition;
    float newPrice;
    float mileage;
    float value;
  } cases[] = {
    {0, 100000.0f, 0.0f, 90000.0f},
    {1, 100000.0f, 0.0f, 75000.0f},
    {2, 100000.0f, 0.0f, 50000.0f},
    {3, 100000.0f, 0.0f, 25000.0f},
    {4, 100000.0f, 0.0f, 0.0f},
    // The factor 0.999995 per km held as float is 0.99999499: 100000 km keep 60.61 %.
    {0, 100000.0f, 100000.0f, 54550.6f},
    {2, 60000.0f, 200000.0f, 11021.4f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Game::Vehicle::Value(c.condition, c.newPrice, c.mileage), c.value, 0.5f)
      << c.condition << " " << c.mileage;
}
} // namespace
