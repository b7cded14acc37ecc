// The vehicle's value, which the offers of used vehicles are priced from.
#include "game/gameplay/vehicle.h"

#include "framework/core/debug.h"

#include <cmath>

namespace Game
{
float Vehicle::Value(int condition, float newValue, float mileage)
{
  F_ASSERT_MSG(newValue > 0.0f, "newValue > 0.0f");
  F_ASSERT_MSG(mileage >= 0.0f, "mileage >= 0.0f");
  F_ASSERT_MSG((condition >= 0) && (condition < Condition::Count), "(condition >= 0) && (condition < Condition::Count)");
  static const float Percentage[Condition::Count] = {90.0f, 75.0f, 50.0f, 25.0f, 0.0f};
  if (condition < 0 || condition >= Condition::Count)
    return 0.0f;
  return (Percentage[condition] * newValue * 0.01f) * std::pow(0.999995f, mileage);
}
} // namespace Game
