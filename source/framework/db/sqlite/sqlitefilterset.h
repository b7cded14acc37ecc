#pragma once
// F::Db::SQLiteFilterSet: the WHERE text of a filter tree and the binding of its values.
#include "framework/db/filterset.h"

namespace F::Db
{
class SQLiteFilterSet : public FilterSet
{
  F_DECLARE_CLASS(SQLiteFilterSet);

public:
  SQLiteFilterSet();
  ~SQLiteFilterSet() override;

  /// Every value becomes a "?" placeholder, in the order the comparisons were added.
  String BuildWhere() override;
  int BindValues(const Ptr<Command>& cmd, int first) override;

private:
  void RecurseBuildWhere(const Node* curNode, String& text) const;
};

/// Binds attribute values at first, first + 1, ... by their types; vectors and matrices bind
/// nothing but use up their index. Returns the number of values.
int BindAttributes(const Ptr<Command>& cmd, const Array<Attr::Attribute>& values, int first);
} // namespace F::Db
