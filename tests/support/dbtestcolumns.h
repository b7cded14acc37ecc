/*
 * Six column definitions for the database tests, each built from a name, a four-character code, a
 * number (0 for Id, 1 for the rest) and a default value: an integer, a string, a float, a date or
 * a flag.
 */
#pragma once
// The column definitions that the database tests' tables use.
#include "framework/attr/attrdefbase.h"
#include "framework/time/datetime.h"

namespace TestColumns
{
// Declared inline, so every test file that includes this header shares one object per column.
inline const F::Attr::AttrDefBase Id("Id", F::FourCC("tdb0"), 0, F::Variant(0));
inline const F::Attr::AttrDefBase Name("Name", F::FourCC("tdb1"), 1, F::Variant(F::String()));
inline const F::Attr::AttrDefBase Amount("Amount", F::FourCC("tdb2"), 1, F::Variant(0.0f));
inline const F::Attr::AttrDefBase Date("Date", F::FourCC("tdb3"), 1, F::Variant(F::DateTime()));
inline const F::Attr::AttrDefBase Flag("Flag", F::FourCC("tdb4"), 1, F::Variant(false));
inline const F::Attr::AttrDefBase Code("Code", F::FourCC("tdb5"), 1, F::Variant(F::String()));
} // namespace TestColumns
