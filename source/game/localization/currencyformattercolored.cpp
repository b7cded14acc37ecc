/*
 * Wraps another value formatter and puts the GUI's red colour tag before negative amounts, leaving
 * the digits to the inner formatter.
 */
#include "game/localization/currencyformattercolored.h"

namespace F
{
namespace
{
/// The ARGB colour of negative amounts.
constexpr unsigned int NegativeColour = 0xfffa0000u;
} // namespace

CurrencyFormatterColored::CurrencyFormatterColored(Ptr<Db::ValueFormatter> inner) : inner(inner) {}

String CurrencyFormatterColored::Format(float value) const
{
  if (!this->inner.IsValid())
    return String();
  // Zero and negative zero are not below zero, so they stay uncoloured; -0.5 gets the tag.
  if (value < 0.0f)
    return String::FromFormat("[colour='%08x']", NegativeColour) + this->inner->Format(value);
  return this->inner->Format(value);
}
} // namespace F
