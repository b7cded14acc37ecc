// The class record of value tables.
#include "framework/db/valuetable.h"

F_IMPLEMENT_CLASS(F::Db::ValueTable, "Db::ValueTable", "DBVT", F::Attr::AttributeTable);
