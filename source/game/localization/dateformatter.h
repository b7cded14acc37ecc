#pragma once
// F::DateFormatter: a date cell in one of the localisation's date styles.
#include "game/db/valueformatter.h"

namespace F
{
class DateFormatter : public Db::ValueFormatter
{
public:
  /// `style` as Loca::FormatDate takes it (0 "31.12.09").
  explicit DateFormatter(int style) : style(style) {}

  using Db::ValueFormatter::Format;
  String Format(const DateTime& value) const override;

private:
  int style;
};
} // namespace F
