// The factory singleton: registration, lookup and creation by class code.
#include "framework/core/factory.h"

#include "framework/core/debug.h"
#include "framework/core/refcounted.h"

namespace F
{
// Deletes the factory when the runtime's exit handlers run (never after System::Exit).
struct FactoryDestroyer
{
  // Runs when the runtime's exit handlers run and deletes the factory only if one exists.
  ~FactoryDestroyer()
  {
    if (Factory::HasInstance())
      delete Factory::Instance();
  }
};

Factory* Factory::Instance()
{
  // The destroyer is a function-local static, built on the first call to Instance, so its
  // destructor is registered for exit before any factory exists.
  static FactoryDestroyer destroyer;
  if (!HasInstance())
    new Factory;
  return Singleton::Instance();
}

Factory::Factory()
{
  Singleton::Register(this);
}

Factory::~Factory()
{
  Unregister();
}

void Factory::Register(FourCC classFourCC, const String& className, const Rtti* rtti)
{
  F_ASSERT(rtti != nullptr);
  F_ASSERT(!className.IsEmpty());
  // The name is checked before the code, so a record clashing on both reports only the name. On
  // either error neither table changes, which keeps the two tables in step.
  if (this->ClassExists(className))
    Error("Class name '%s' has already been registered!", className.AsCharPtr());
  else if (this->ClassExists(classFourCC))
    Error("Class fourcc '%s' (name: %s) has already been registered!", classFourCC.ToString().AsCharPtr(),
          className.AsCharPtr());
  else
  {
    // Both tables take the same record, so lookup by name and lookup by code find one entry.
    this->nameTable.Set(className, rtti);
    this->fourCCTable.Set(classFourCC, rtti);
  }
}

bool Factory::ClassExists(const String& className) const
{
  F_ASSERT(!className.IsEmpty());
  return this->nameTable.Contains(className);
}

bool Factory::ClassExists(FourCC fourCC) const
{
  F_ASSERT(fourCC.IsValid());
  return this->fourCCTable.Contains(fourCC);
}

const Rtti* Factory::FindByFourCC(FourCC fourCC) const
{
  // An unknown code gives null, not an error; only Create reports it.
  return this->fourCCTable.ValueOrDefault(fourCC, nullptr);
}

RefCounted* Factory::Create(FourCC classFourCC) const
{
  F_ASSERT(classFourCC.IsValid());
  const Rtti* rtti = this->FindByFourCC(classFourCC);
  if (rtti == nullptr)
  {
    Error("Factory::Create('%s'): unknown class FourCC code!", classFourCC.ToString().AsCharPtr());
    return nullptr;
  }
  // A record without a creator belongs to an abstract class, and no instance can be made.
  if (rtti->GetCreator() == nullptr)
  {
    Error("Trying to create instance of abstract class '%s'!", rtti->GetName().AsCharPtr());
    return nullptr;
  }
  return rtti->GetCreator()();
}
} // namespace F
