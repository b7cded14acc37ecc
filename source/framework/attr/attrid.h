#pragma once
// F::Attr::AttrId: the identity of an attribute definition, and so of a column.
#include "framework/attr/attrdefbase.h"
#include "framework/attr/attributetype.h"

namespace F::Attr
{
class AttrId
{
public:
  AttrId() = default;
  /// Code names columns by their global definition objects, which convert implicitly.
  AttrId(const AttrDefBase& def) : defPtr(&def) {}
  /// The definition registered under the name; an unknown name is an error.
  explicit AttrId(const String& name);

  static bool IsValidAttrName(const String& name);

  bool IsValid() const { return this->defPtr != nullptr; }
  const AttrDefBase* GetDefPtr() const { return this->defPtr; }
  /// The definition's number; -1 for an invalid id.
  int Number() const { return this->defPtr != nullptr ? this->defPtr->Number() : -1; }
  const String& GetName() const;
  FourCC GetFourCC() const;
  AttributeType AttrType() const;

  int GetIntDefault() const;
  bool GetBoolDefault() const;
  float GetFloatDefault() const;
  DateTime GetDateTimeDefault() const;
  Math::Vector3 GetVector3Default() const;
  Math::Vector4 GetVector4Default() const;
  const Math::Matrix44& GetMatrix44Default() const;
  const String& GetStringDefault() const;
  const Blob& GetBlobDefault() const;

  bool operator==(const AttrId& rhs) const
  {
    F_ASSERT(this->IsValid() && rhs.IsValid());
    return this->defPtr == rhs.defPtr;
  }
  bool operator!=(const AttrId& rhs) const { return !(*this == rhs); }

private:
  const AttrDefBase* defPtr = nullptr;
};
} // namespace F::Attr
