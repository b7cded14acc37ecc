/*
 * Maps a loyalty value to one of four consecutive satisfaction texts counted from StaffVeryGood.
 */
#include "game/localization/loyaltyformatter.h"

#include "game/localization/stringid.h"

namespace F
{
String LoyaltyFormatter::Format(int value) const
{
  // Thresholds are strict: 15 gives offset 1 and 16 gives 0; negatives fall to 3.
  int offset = 3;
  if (value > 15)
    offset = 0;
  else if (value > 10)
    offset = 1;
  else if (value > 5)
    offset = 2;
  return StringId::Text(StringId::Offset(offset, &StaffVeryGood));
}
} // namespace F
