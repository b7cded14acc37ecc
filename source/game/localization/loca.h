#pragma once
// Loca: the game's localisation. Reads one language's texts from "db/strings.db", gives every
// string id its number, and formats dates and money the German way without touching the C
// library's locale.
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/time/datetime.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"
#include "game/db/currencyformatter.h"
#include "game/db/textsource.h"
#include "game/localization/stringid.h"

class Loca : public F::Singleton<Loca>, public DataUtil::TextSource
{
public:
  /// Reads the language ("de" reads the table StringsDE) from "db/strings.db" below the data
  /// folder (ending in '/'). A strings database that cannot be read is a warning; the game then
  /// shows the string ids' names in place of their texts.
  Loca(const F::String& language, const F::String& dataFolder);
  ~Loca() override;
  Loca(const Loca&) = delete;
  Loca& operator=(const Loca&) = delete;

  /// The text of the string id: the empty text for null, its name when the strings database
  /// has no row for it.
  const F::String& GetString(const StringId* stringId) const;
  /// The text stored under the number, else the empty text.
  const F::String& GetString(int number) const;

  /// Dates and times by style: 0 "05.01.12", 1 "05.01.2012", 2 "05.01.", 3 "Januar 2012",
  /// 4 "Jan. 2012", 5 "05. Januar 2012", 6 "05. Jan.", 7 "05. Jan. 2012", 8 "14:07",
  /// 9 "05.01.12 14:07"; any other style gives the empty text.
  static F::String FormatDate(int style, F::DateTime date);
  /// 0 for a Sunday, 1 for a Monday ...
  static int Weekday(F::DateTime date);
  /// "<weekday>, dd.mm.yy hh:mm": the information bar's time and a tour stop's.
  static F::String FormatWeekdayDate(F::DateTime date);
  /// The weekday's abbreviation, 0 = Sunday; asserts a day below 7, a negative day is empty.
  static const F::String& DayAbbrName(int day);
  /// The month's name, 1 = January; asserts 1 to 12.
  static const F::String& MonthName(int month);
  static const F::String& MonthAbbrName(int month);

  /// The amount as money, e.g. "1.234,50 €".
  F::String FormatCurrency(float amount) const;
  const F::Ptr<F::Db::CurrencyFormatter>& GetCurrencyFormatter() const { return this->currencyFormatter; }

  F::String GetString(const char* key) const override;
  F::String FormatDate(F::DateTime date, int style) const override;

  /// Texts by string-id number.
  F::Dictionary<int, F::String> texts;
  F::Ptr<F::Db::CurrencyFormatter> currencyFormatter;

private:
  void Load(const F::String& language, const F::String& dataFolder);
  /// Gives every string id its row; the names of those without a row become their texts.
  void Resolve(const F::Array<F::String>& names, const F::Array<F::String>& rowTexts);
  void ResolveAliases();
  /// The names shown for string ids without a row, by their place in StringId::NameIndex.
  F::Dictionary<int, F::String> missingTexts;
};
