#pragma once
// F::Db::BooleanFormatter: a text for true and one for false.
#include "game/db/valueformatter.h"

namespace F::Db
{
class BooleanFormatter : public ValueFormatter
{
public:
  BooleanFormatter(const String& trueText, const String& falseText);

  using ValueFormatter::Format;
  String Format(bool value) const override;

private:
  String trueText;
  String falseText;
};
} // namespace F::Db
