#include "game/db/currencyformatter.h"

#include <cmath>

namespace F::Db
{
CurrencyFormatter::CurrencyFormatter(int decimals, char16_t decimalSeparator, char16_t groupSeparator,
                                     const String& symbol)
  : NumberFormatter(decimals, decimalSeparator, groupSeparator), symbol(symbol)
{
}

String CurrencyFormatter::Format(float value) const
{
  bool whole = false;
  if (this->decimals != 0)
  {
    const float fraction = value - std::trunc(value);
    whole = std::floor(fraction * std::pow(10.0f, static_cast<float>(this->decimals)) + 0.5f) == 0.0f;
  }
  String text;
  if (whole)
  {
    // The whole part alone: a small negative amount such as -0.004 shows as "0,--", not "-0,--".
    text = String::FormatNumber(std::trunc(value) + 0.0f, 0, this->decimalSeparator, this->groupSeparator, 0);
    text.AppendChar(this->decimalSeparator);
    for (int i = 0; i < this->decimals; i++)
      text.AppendChar(u'-');
  }
  else
  {
    text = this->FormatNumber(value);
  }
  // A non-breaking space: the amount and its symbol never part at a line end.
  text.AppendChar(u'\u00A0');
  text.Append(this->symbol);
  return text;
}
} // namespace F::Db
