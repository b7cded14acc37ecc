#pragma once
// F::Db::ValueFormatter: turns one typed value of a database row into the text of a cell.
// Formatters are shared and never change after construction.
#include "framework/core/refcounted.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"

namespace F::Db
{
class ValueFormatter : public RefCounted
{
public:
  /// The framework's default date text ("%Y-%m-%dT%H:%M:%S").
  virtual String Format(const DateTime& value) const;
  /// The string unchanged.
  virtual String Format(const String& value) const;
  /// "true" or "false".
  virtual String Format(bool value) const;
  /// "%.6f".
  virtual String Format(float value) const;
  /// "%d".
  virtual String Format(int value) const;

protected:
  ValueFormatter() = default;
};
} // namespace F::Db
