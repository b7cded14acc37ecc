/*
 * Turns a bool into one of the two texts given at construction; Format only picks between them.
 */
#include "game/db/booleanformatter.h"

namespace F::Db
{
BooleanFormatter::BooleanFormatter(const String& trueText, const String& falseText)
  : trueText(trueText), falseText(falseText)
{
}

String BooleanFormatter::Format(bool value) const
{
  return value ? this->trueText : this->falseText;
}
} // namespace F::Db
