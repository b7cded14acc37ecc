#pragma once
// F::Factory: the registry of class records by name and class code, which creates instances
// by class code.
#include "framework/core/rtti.h"
#include "framework/core/singleton.h"
#include "framework/util/dictionary.h"
#include "framework/util/fourcc.h"
#include "framework/util/string.h"

namespace F
{
class RefCounted;

/// The one factory exists from the first class registration on (static initialisation) and
/// is deleted when the runtime's exit handlers run. Registrations happen on the main thread
/// during static initialisation, creation on the main thread: the factory takes no lock.
class Factory : public Singleton<Factory>
{
public:
  /// The factory, created on first use.
  static Factory* Instance();

  /// Adds a record under its name and its code; a name or code registered already is an error.
  void Register(FourCC classFourCC, const String& className, const Rtti* rtti);
  bool ClassExists(const String& className) const;
  bool ClassExists(FourCC fourCC) const;
  /// The record of the class code, or null.
  const Rtti* FindByFourCC(FourCC fourCC) const;
  /// A new instance (reference count 0) of the class, or null after an error for an unknown
  /// code or an abstract class.
  RefCounted* Create(FourCC classFourCC) const;

private:
  Factory();
  ~Factory();
  friend struct FactoryDestroyer;

  Dictionary<String, const Rtti*> nameTable;
  Dictionary<FourCC, const Rtti*> fourCCTable;
};
} // namespace F
