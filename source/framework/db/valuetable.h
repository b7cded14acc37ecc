#pragma once
// F::Db::ValueTable: the attribute table that holds the rows of a dataset or command.
#include "framework/attr/attributetable.h"

namespace F::Db
{
class ValueTable : public Attr::AttributeTable
{
  F_DECLARE_CLASS(ValueTable);
};
} // namespace F::Db
