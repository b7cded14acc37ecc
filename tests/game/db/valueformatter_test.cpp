// The value formatters: each overload's text as a table of cases.
#include "framework/core/ptr.h"
#include "game/db/booleanformatter.h"
#include "game/db/currencyformatter.h"
#include "game/db/genericformatter.h"
#include "game/db/numberformatterex.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace F::Db;

namespace
{
// Converts a framework string into a std::string so that EXPECT_EQ can compare it with UTF-8
// literals.
std::string Utf8(const F::String& s)
{
  return s.AsCharPtr();
}

// Overrides nothing, so each Format overload shows the base class's default text.
class Plain : public ValueFormatter
{
};
} // namespace

TEST(ValueFormatter, EveryOverloadGivesItsText)
{
  const F::Ptr<ValueFormatter> plain(new Plain);
  // A format with no conversion gives its text for true and an empty string for false.
  const F::Ptr<ValueFormatter> generic(new GenericFormatter("Yes"));
  const F::Ptr<ValueFormatter> integer(new GenericFormatter("%d"));
  const F::Ptr<ValueFormatter> real(new GenericFormatter("%.2f"));
  const F::Ptr<ValueFormatter> text(new GenericFormatter(u"<%s>"));
  const F::Ptr<ValueFormatter> date(new GenericFormatter("%Y-%m-%d"));
  const F::Ptr<ValueFormatter> boolean(new BooleanFormatter("ja", "nein"));
  // The arguments are decimal places, the decimal separator, the thousands separator and a pattern
  // in which each ${n} is replaced by the number. The cases below show 12345 as "12.345".
  const F::Ptr<ValueFormatter> km(new NumberFormatterEx(0, u',', u'.', "${n} km"));
  const F::Ptr<ValueFormatter> litres(new NumberFormatterEx(1, u',', u'.', "${n} l (${n})"));
  const F::Ptr<ValueFormatter> fixed(new NumberFormatterEx(0, u',', u'.', "ohne Zahl"));
  // Currency text puts a non-breaking space before the symbol. A value that is whole as given
  // shows its decimals as "--", so 1234.0 gives "1.234,--", while 12344.996 rounds up to
  // "12.345,00".
  const F::Ptr<ValueFormatter> money(new CurrencyFormatter(2, u',', u'.', F::String::FromUtf8("€")));
  // With no places, 99.75 gives "99": the fraction is dropped, not rounded.
  const F::Ptr<ValueFormatter> roundMoney(new CurrencyFormatter(0, u',', u'.', "EUR"));
  const F::DateTime day(2011, 3, 5);

  const struct
  {
    const char* what;
    // Each case formats lazily through a lambda that captures the formatters by reference, and the
    // loop below calls it.
    std::function<F::String()> format;
    const char* text;
  } cases[] = {
    {"default int", [&] { return plain->Format(42); }, "42"},
    {"default float", [&] { return plain->Format(3.14159f); }, "3.141590"},
    {"default bool", [&] { return plain->Format(true); }, "true"},
    {"default string", [&] { return plain->Format(F::String::FromUtf8("Größe")); }, "Größe"},
    {"default date", [&] { return plain->Format(day); }, "2011-03-05T00:00:00"},
    {"generic true", [&] { return generic->Format(true); }, "Yes"},
    {"generic false", [&] { return generic->Format(false); }, ""},
    {"generic int", [&] { return integer->Format(-3); }, "-3"},
    {"generic float", [&] { return real->Format(2.5f); }, "2.50"},
    {"generic float rounds", [&] { return real->Format(3.14159f); }, "3.14"},
    {"generic string", [&] { return text->Format(F::String::FromUtf8("Müller")); }, "<Müller>"},
    {"generic date", [&] { return date->Format(day); }, "2011-03-05"},
    {"boolean true", [&] { return boolean->Format(true); }, "ja"},
    {"boolean false", [&] { return boolean->Format(false); }, "nein"},
    {"boolean int", [&] { return boolean->Format(1); }, "1"},
    {"boolean float", [&] { return boolean->Format(1.0f); }, "1.000000"},
    {"boolean date", [&] { return boolean->Format(day); }, "2011-03-05T00:00:00"},
    {"number float", [&] { return km->Format(12345.0f); }, "12.345 km"},
    {"number int", [&] { return km->Format(12345); }, "12.345 km"},
    {"number every placeholder", [&] { return litres->Format(1234.56f); }, "1.234,6 l (1.234,6)"},
    {"number no placeholder", [&] { return fixed->Format(7); }, "ohne Zahl"},
    {"number bool", [&] { return km->Format(false); }, "false"},
    {"money", [&] { return money->Format(1234.5f); }, "1.234,50\u00a0€"},
    {"money whole", [&] { return money->Format(1234.0f); }, "1.234,--\u00a0€"},
    {"money int", [&] { return money->Format(12345); }, "12.345,--\u00a0€"},
    {"money rounds up", [&] { return money->Format(7.999f); }, "8,00\u00a0€"},
    {"money almost whole", [&] { return money->Format(12344.996f); }, "12.345,00\u00a0€"},
    {"money tiny", [&] { return money->Format(0.004f); }, "0,--\u00a0€"},
    {"money negative", [&] { return money->Format(-5.25f); }, "-5,25\u00a0€"},
    {"money no places", [&] { return roundMoney->Format(1234.0f); }, "1.234\u00a0EUR"},
    {"money no places fraction", [&] { return roundMoney->Format(99.75f); }, "99\u00a0EUR"},
  };
  // The case name is streamed into the failure message, so a failing case is named in the output.
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(c.format()), c.text) << c.what;
}
