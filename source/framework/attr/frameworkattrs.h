#pragma once
// The framework's own attribute definitions: the result columns of SQLite's schema statements.
#include "framework/attr/attrdefbase.h"

namespace F::Attr
{
extern const AttrDefBase name;
extern const AttrDefBase type;
extern const AttrDefBase sql;
extern const AttrDefBase cid;
extern const AttrDefBase notnull;
extern const AttrDefBase dflt_value;
extern const AttrDefBase pk;
extern const AttrDefBase seq;
extern const AttrDefBase unique;
extern const AttrDefBase seqno;
} // namespace F::Attr
