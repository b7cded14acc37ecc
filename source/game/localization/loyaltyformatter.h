#pragma once
// F::LoyaltyFormatter: a staff member's loyalty value as one of the four satisfaction texts.
#include "game/db/valueformatter.h"

namespace F
{
class LoyaltyFormatter : public Db::ValueFormatter
{
public:
  LoyaltyFormatter() = default;

  using Db::ValueFormatter::Format;
  /// 16 and above "very good", 11 to 15 "average", 6 to 10 "fair", 5 and below "poor".
  String Format(int value) const override;
};
} // namespace F
