#pragma once
// F::Attr::Attribute: an attribute id with a value of the attribute's type.
#include "framework/attr/attrid.h"

namespace F::Attr
{
/// Filter sets and sort orders keep their bound values as attributes.
class Attribute
{
public:
  Attribute() = default;
  Attribute(const AttrId& id, int value);
  Attribute(const AttrId& id, bool value);
  Attribute(const AttrId& id, float value);
  Attribute(const AttrId& id, DateTime value);
  Attribute(const AttrId& id, const String& value);
  Attribute(const AttrId& id, const Blob& value);
  /// The value's kind must match the attribute's type.
  Attribute(const AttrId& id, const Variant& value);

  const AttrId& GetAttrId() const { return this->id; }
  const Variant& GetValue() const { return this->value; }
  AttributeType AttrType() const { return this->id.AttrType(); }

  int GetInt() const;
  bool GetBool() const;
  float GetFloat() const;
  DateTime GetDateTime() const;
  const String& GetString() const;
  const Blob& GetBlob() const;

private:
  AttrId id;
  Variant value;
};
} // namespace F::Attr

template<>
struct F::IsBitwiseRelocatable<F::Attr::Attribute> : std::true_type
{
};
