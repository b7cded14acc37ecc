#pragma once
// F::Db::GenericFormatter: one printf format (or date format) for every value type.
#include "game/db/valueformatter.h"

namespace F::Db
{
class GenericFormatter : public ValueFormatter
{
public:
  /// The format must hold one conversion that suits the values it is given ("%d", "%.2f", "%s"
  /// or date codes); for bools it is the text shown for true.
  explicit GenericFormatter(const String& format);

  String Format(const DateTime& value) const override;
  String Format(const String& value) const override;
  /// The format's text for true, the empty text for false.
  String Format(bool value) const override;
  String Format(float value) const override;
  String Format(int value) const override;

private:
  String format;
};
} // namespace F::Db
