// The framework's own attribute definitions, registered during static initialisation.
#include "framework/attr/frameworkattrs.h"

namespace F::Attr
{
// Each definition is a global built during static initialisation. The kind of its default sets the
// column type: an empty string for text columns, 0 for integer ones and false for pk and unique.
// Codes shorter than four characters are padded with underscores, as in sql_ and pk__.
const AttrDefBase name("name", FourCC("name"), 0, Variant(String()));
const AttrDefBase type("type", FourCC("type"), 0, Variant(String()));
const AttrDefBase sql("sql", FourCC("sql_"), 0, Variant(String()));
const AttrDefBase cid("cid", FourCC("cid_"), 0, Variant(0));
const AttrDefBase notnull("notnull", FourCC("ntnl"), 0, Variant(0));
const AttrDefBase dflt_value("dflt_value", FourCC("dflv"), 0, Variant(String()));
const AttrDefBase pk("pk", FourCC("pk__"), 0, Variant(false));
const AttrDefBase seq("seq", FourCC("seq_"), 0, Variant(0));
const AttrDefBase unique("unique", FourCC("uniq"), 0, Variant(false));
const AttrDefBase seqno("seqno", FourCC("sqno"), 0, Variant(0));
} // namespace F::Attr
