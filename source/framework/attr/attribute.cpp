// Attributes: typed construction and typed reads of an attribute's value.
#include "framework/attr/attribute.h"

#include "framework/core/debug.h"

namespace F::Attr
{
// Builds attributes that pair an AttrId with a Variant value and reads them back by type. Each
// constructor stores the id and the value, then asserts that the id's attribute type matches the
// kind given. A Blob is wrapped with Variant::FromBlob, and a ready Variant is checked by mapping
// its type through AttrFromVariantType. Each getter asserts the attribute's type in the same way
// before calling the matching Variant accessor. Construction and reads therefore both tie an
// attribute to the one type its id declares.
Attribute::Attribute(const AttrId& id, int value) : id(id), value(value)
{
  F_ASSERT(id.AttrType() == Attr::IntType);
}

Attribute::Attribute(const AttrId& id, bool value) : id(id), value(value)
{
  F_ASSERT(id.AttrType() == Attr::BoolType);
}

Attribute::Attribute(const AttrId& id, float value) : id(id), value(value)
{
  F_ASSERT(id.AttrType() == Attr::FloatType);
}

Attribute::Attribute(const AttrId& id, DateTime value) : id(id), value(value)
{
  F_ASSERT(id.AttrType() == Attr::DateTimeType);
}

Attribute::Attribute(const AttrId& id, const String& value) : id(id), value(value)
{
  F_ASSERT(id.AttrType() == Attr::StringType);
}

Attribute::Attribute(const AttrId& id, const Blob& value) : id(id), value(Variant::FromBlob(value))
{
  F_ASSERT(id.AttrType() == Attr::BlobType);
}

Attribute::Attribute(const AttrId& id, const Variant& val) : id(id), value(val)
{
  F_ASSERT(id.AttrType() == Attr::AttrFromVariantType(val.GetType()));
}

int Attribute::GetInt() const
{
  F_ASSERT(this->AttrType() == Attr::IntType);
  return this->value.GetInt();
}

bool Attribute::GetBool() const
{
  F_ASSERT(this->AttrType() == Attr::BoolType);
  return this->value.GetBool();
}

float Attribute::GetFloat() const
{
  F_ASSERT(this->AttrType() == Attr::FloatType);
  return this->value.GetFloat();
}

DateTime Attribute::GetDateTime() const
{
  F_ASSERT(this->AttrType() == Attr::DateTimeType);
  return this->value.GetDateTime();
}

const String& Attribute::GetString() const
{
  F_ASSERT(this->AttrType() == Attr::StringType);
  return this->value.GetString();
}

const Blob& Attribute::GetBlob() const
{
  F_ASSERT(this->AttrType() == Attr::BlobType);
  return this->value.GetBlob();
}
} // namespace F::Attr
