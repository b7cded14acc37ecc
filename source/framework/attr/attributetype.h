#pragma once
// The attribute types of columns and attribute values, numbered like the variant kinds.
#include "framework/util/variant.h"

namespace F::Attr
{
enum AttributeType
{
  VoidType = 0,
  IntType = 1,
  BoolType = 2,
  FloatType = 3,
  DateTimeType = 4,
  Vector3Type = 5,
  Vector4Type = 6,
  Matrix44Type = 7,
  StringType = 8,
  BlobType = 9,
  InvalidType = 11,
};

/// The attribute type of a variant kind: 0 to 9 unchanged, an object reference InvalidType.
inline AttributeType AttrFromVariantType(Variant::Type type)
{
  return (type >= Variant::VoidT && type <= Variant::BlobT) ? static_cast<AttributeType>(type) : InvalidType;
}
} // namespace F::Attr
