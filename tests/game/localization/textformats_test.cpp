// German dates, times, durations and money with the shipped texts, and the game's formatters
// that read them.
#include "framework/time/timespan.h"
#include "game/db/datautil.h"
#include "game/localization/currencyformattercolored.h"
#include "game/localization/dateformatter.h"
#include "game/localization/locatest.h"
#include "game/localization/loyaltyformatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using TestSupport::ShippedTexts;

namespace
{

// AsCharPtr yields UTF-8 here, so results compare directly with the UTF-8 literals below.
std::string Utf8(const F::String& s)
{
  return s.AsCharPtr();
}
} // namespace

TEST_F(ShippedTexts, DatesInEveryStyle)
{
  // Day and month below 10 show the zero padding, and hour 14 shows the 24-hour clock.
  const F::DateTime date(2012, 1, 5, 14, 7, 0);
  const F::DateTime march(2012, 3, 9, 8, 0, 0);
  const struct
  {
    int style;
    F::DateTime date;
    const char* text;
  } cases[] = {
    {0, date, "05.01.12"},
    {1, date, "05.01.2012"},
    {2, date, "05.01."},
    {3, date, "Januar 2012"},
    {4, date, "Jan. 2012"},
    {5, date, "5. Januar 2012"},
    {6, date, "05. Jan."},
    {7, date, "05. Jan. 2012"},
    {8, date, "14:07"},
    {9, date, "05.01.12 14:07"},
    {3, march, "März 2012"},
    {6, march, "09. März"},
    {8, march, "08:00"},
    {9, F::DateTime(1999, 12, 31, 23, 59, 0), "31.12.99 23:59"},
    {5, F::DateTime(2011, 12, 24), "24. Dezember 2011"},
    {10, date, ""},
    {-1, date, ""},
  };
  // Styles 0 to 9 are defined; 10 and -1 give an empty text.
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(Loca::FormatDate(c.style, c.date)), c.text) << c.style;
}

TEST_F(ShippedTexts, WeekdayAndMonthNames)
{
  const char* days[] = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  for (int day = 0; day < 7; ++day)
    EXPECT_EQ(Utf8(Loca::DayAbbrName(day)), days[day]);
  const char* months[] = {"Januar", "Februar", "März",      "April",   "Mai",      "Juni",
                          "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
  for (int month = 1; month <= 12; ++month)
    EXPECT_EQ(Utf8(Loca::MonthName(month)), months[month - 1]);
  EXPECT_EQ(Utf8(Loca::MonthAbbrName(2)), "Feb.");
  // March's abbreviation in the shipped texts is the full name, with no dot.
  EXPECT_EQ(Utf8(Loca::MonthAbbrName(3)), "März");
}

TEST_F(ShippedTexts, DurationsAndDateRanges)
{
  const struct
  {
    F::TimeSpan span;
    const char* text;
  } durations[] = {
    {F::TimeSpan(0), "0 Tage"},
    {F::TimeSpan(0, 0, 0, 20), "1 Minute"},
    {F::TimeSpan(0, 1, 35, 0), "1 Stunde, 35 Minuten"},
    {F::TimeSpan(0, 23, 59, 59), "1 Tag"},
    {F::TimeSpan(2, 13, 40, 0), "2 Tage, 14 Stunden"},
    {F::TimeSpan(1, 1, 10, 0), "1 Tag, 1 Stunde"},
  };
  // Only the two largest units are shown, rounded to the nearest: 2 days 13:40 gives "2 Tage, 14
  // Stunden", and 23:59:59 rounds up to "1 Tag". A span of 20 seconds shows as "1 Minute", and
  // zero as "0 Tage".
  for (const auto& c : durations)
    EXPECT_EQ(Utf8(DataUtil::DurationText(c.span)), c.text) << c.text;

  const struct
  {
    F::DateTime from;
    F::DateTime until;
    const char* text;
  } ranges[] = {
    {F::DateTime::MinValue, F::DateTime::MaxValue, "Jederzeit"},
    {F::DateTime::MinValue, F::DateTime(2010, 4, 7), "Bis 07.04.10"},
    {F::DateTime(2010, 3, 5), F::DateTime::MaxValue, "Ab 05.03.10"},
    {F::DateTime(2010, 3, 5), F::DateTime(2010, 4, 7), "05.03.\u201307.04.10"},
  };
  // MinValue and MaxValue stand for open ends. A closed range joins its dates with an en dash and
  // drops the year from the first date.
  for (const auto& c : ranges)
    EXPECT_EQ(Utf8(DataUtil::DateRangeText(c.from, c.until)), c.text) << c.text;
}

TEST_F(ShippedTexts, MoneyAsAGermanReaderWritesIt)
{
  const struct
  {
    float amount;
    const char* text;
  } cases[] = {
    {12345.0f, "12.345,--\u00a0€"},
    {12344.996f, "12.345,00\u00a0€"},
    {1234.5f, "1.234,50\u00a0€"},
    {1234.0f, "1.234,--\u00a0€"},
    {0.004f, "0,--\u00a0€"},
    {-0.004f, "0,--\u00a0€"},
    {-5.25f, "-5,25\u00a0€"},
    {7.999f, "8,00\u00a0€"},
    {0.0f, "0,--\u00a0€"},
    {-1234567.0f, "-1.234.567,--\u00a0€"},
    {999.99f, "999,99\u00a0€"},
    {0.01f, "0,01\u00a0€"},
  };
  // Amounts round to cents, and a whole input shows ",--". So 12344.996 rounds to 12345 but shows
  // ",00", because it was not whole before rounding. -0.004 rounds to 0 and loses its sign.
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(loca->FormatCurrency(c.amount)), c.text) << c.amount;
  // The integer overload also formats as money.
  EXPECT_EQ(Utf8(loca->GetCurrencyFormatter()->Format(300)), "300,--\u00a0€");
}

TEST_F(ShippedTexts, NegativeMoneyIsColouredRed)
{
  const F::CurrencyFormatterColored colored(loca->GetCurrencyFormatter());
  const F::CurrencyFormatterColored empty{F::Ptr<F::Db::ValueFormatter>()};
  const struct
  {
    float amount;
    const char* text;
  } cases[] = {
    {-0.01f, "[colour='fffa0000']-0,01\u00a0€"},
    {-1500.0f, "[colour='fffa0000']-1.500,--\u00a0€"},
    {0.0f, "0,--\u00a0€"},
    {-0.0f, "0,--\u00a0€"},
    {12.5f, "12,50\u00a0€"},
  };
  for (const auto& c : cases)
  {
    // Only amounts below zero get the red colour tag; 0.0 and -0.0 do not. A formatter built
    // without an inner formatter gives an empty text for every amount.
    EXPECT_EQ(Utf8(colored.Format(c.amount)), c.text) << c.amount;
    EXPECT_EQ(Utf8(empty.Format(c.amount)), "") << c.amount;
  }
  // Only the float overload is money.
  EXPECT_EQ(Utf8(colored.Format(-3)), "-3");
}

TEST_F(ShippedTexts, LoyaltyBands)
{
  const F::LoyaltyFormatter loyalty;
  const struct
  {
    int value;
    const StringId* text;
  } cases[] = {
    {30, &StaffVeryGood}, {16, &StaffVeryGood}, {15, &StaffAverage}, {11, &StaffAverage},
    {10, &StaffFair},     {6, &StaffFair},      {5, &StaffPoor},     {-10, &StaffPoor},
  };
  // Bands taken from the cases: above 15 very good, 11 to 15 average, 6 to 10 fair, 5 and below
  // poor.
  for (const auto& c : cases)
    EXPECT_EQ(loyalty.Format(c.value), StringId::Text(c.text)) << c.value;
  // A bool or a float is not a loyalty value and is written plainly.
  EXPECT_EQ(Utf8(loyalty.Format(true)), "true");
  EXPECT_EQ(Utf8(loyalty.Format(2.5f)), "2.500000");
}

TEST_F(ShippedTexts, DateFormatterWritesDatesInItsStyleAndOtherValuesAsTheDefaults)
{
  const F::DateTime date(2009, 12, 31, 23, 5, 0);
  const struct
  {
    int style;
    const char* text;
  } cases[] = {{0, "31.12.09"}, {1, "31.12.2009"}, {9, "31.12.09 23:05"}, {42, ""}};
  // Style 42 is outside 0..9 and gives an empty text, as in Loca::FormatDate.
  for (const auto& c : cases)
    EXPECT_EQ(Utf8(F::DateFormatter(c.style).Format(date)), c.text) << c.style;
  const F::DateFormatter dates(0);
  // Values that are not dates are written as plain text.
  EXPECT_EQ(Utf8(dates.Format(7)), "7");
  EXPECT_EQ(Utf8(dates.Format(F::String("Text"))), "Text");
}
