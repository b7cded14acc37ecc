#pragma once
// F::CurrencyFormatterColored: money through another formatter, negative amounts in red.
#include "framework/core/ptr.h"
#include "game/db/valueformatter.h"

namespace F
{
class CurrencyFormatterColored : public Db::ValueFormatter
{
public:
  explicit CurrencyFormatterColored(Ptr<Db::ValueFormatter> inner);

  using Db::ValueFormatter::Format;
  /// The inner formatter's text, after the GUI's red colour tag when the amount is below zero;
  /// empty without an inner formatter.
  String Format(float value) const override;

private:
  Ptr<Db::ValueFormatter> inner;
};
} // namespace F
