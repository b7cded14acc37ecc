#pragma once
// F::Attr::AttrDefBase: one named, typed attribute definition and the registries that find it.
#include "framework/util/fourcc.h"
#include "framework/util/string.h"
#include "framework/util/variant.h"

namespace F::Attr
{
/// A global object per attribute, registered by its constructor during static initialisation
/// and unregistered by its destructor at process exit. The default value's kind is the
/// attribute's type.
class AttrDefBase
{
public:
  /// @param name unique among all definitions, not empty (case-sensitive)
  /// @param fourCC the class code, not 0; codes may be shared, the last registered is recorded
  /// @param accessMode 0 or 1, stored only
  AttrDefBase(const char* name, FourCC fourCC, int accessMode, const Variant& defaultValue);
  ~AttrDefBase();
  AttrDefBase(const AttrDefBase&) = delete;
  AttrDefBase& operator=(const AttrDefBase&) = delete;

  const String& GetName() const { return this->name; }
  FourCC GetFourCC() const { return this->fourCC; }
  int GetAccessMode() const { return this->accessMode; }
  const Variant& GetDefaultValue() const { return this->defaultValue; }
  /// The definition's own number, counted from 0 in the order the definitions were made;
  /// tables find their columns by it.
  int Number() const { return this->number; }

  /// The definition registered under the name, or null.
  static const AttrDefBase* FindByName(const String& name);
  /// The definition last registered under the code, or null.
  static const AttrDefBase* FindByFourCC(FourCC fourCC);

private:
  void Register();

  String name;
  FourCC fourCC;
  int accessMode;
  Variant defaultValue;
  int number;
};
} // namespace F::Attr
