// The column map's growth to the highest definition number recorded.
#include "framework/attr/columnmap.h"

#include "framework/core/debug.h"

namespace F::Attr
{
void ColumnMap::Set(const AttrId& id, int column)
{
  F_ASSERT(id.IsValid());
  while (this->columns.Size() <= id.Number())
    this->columns.Append(-1);
  this->columns[id.Number()] = column;
}
} // namespace F::Attr
