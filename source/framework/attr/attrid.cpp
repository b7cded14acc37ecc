// Attribute ids: lookup by name and the definition's fields.
#include "framework/attr/attrid.h"

#include "framework/core/debug.h"

namespace F::Attr
{
// The lookup happens once, here. An unknown name leaves defPtr null, so the id is invalid and
// IsValid reports false.
AttrId::AttrId(const String& name) : defPtr(AttrDefBase::FindByName(name))
{
  if (this->defPtr == nullptr)
    Error("AttrId::AttrId(): invalid attribute name '%s'", name.AsCharPtr());
}

// Uses the same lookup as the name constructor but reports no error, so a caller can test a name
// before building an id from it.
bool AttrId::IsValidAttrName(const String& name)
{
  return AttrDefBase::FindByName(name) != nullptr;
}

const String& AttrId::GetName() const
{
  F_ASSERT(this->IsValid());
  return this->defPtr->GetName();
}

FourCC AttrId::GetFourCC() const
{
  F_ASSERT(this->IsValid());
  return this->defPtr->GetFourCC();
}

// The type is not stored but derived from the kind of the default value. For example, a definition
// whose default is Variant(0) has the int kind, which maps to IntType, and a kind outside
// void..blob gives InvalidType.
AttributeType AttrId::AttrType() const
{
  F_ASSERT(this->IsValid());
  return AttrFromVariantType(this->defPtr->GetDefaultValue().GetType());
}

// Each typed default getter calls the matching variant accessor whatever kind is stored, so the
// caller picks the getter that fits AttrType.
int AttrId::GetIntDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetInt();
}

bool AttrId::GetBoolDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetBool();
}

float AttrId::GetFloatDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetFloat();
}

DateTime AttrId::GetDateTimeDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetDateTime();
}

Math::Vector3 AttrId::GetVector3Default() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetVector3();
}

Math::Vector4 AttrId::GetVector4Default() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetVector4();
}

const Math::Matrix44& AttrId::GetMatrix44Default() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetMatrix44();
}

const String& AttrId::GetStringDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetString();
}

const Blob& AttrId::GetBlobDefault() const
{
  F_ASSERT(this->defPtr != nullptr);
  return this->defPtr->GetDefaultValue().GetBlob();
}
} // namespace F::Attr
