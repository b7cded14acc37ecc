// Class records and their registration with the factory.
#include "framework/core/rtti.h"

#include "framework/core/debug.h"
#include "framework/core/factory.h"

namespace F
{
Rtti::Rtti(const Rtti* parentClass, const char* className, FourCC fourCC, Creator creator, int instanceSize)
  : parentClass(parentClass), fourCC(fourCC), creator(creator), instanceSize(instanceSize)
{
  F_ASSERT(className != nullptr);
  F_ASSERT(fourCC.IsValid());
  F_ASSERT(parentClass != this);
  this->className = className;
  Factory* factory = Factory::Instance();
  // A record whose name is already registered stays out of the factory, which keeps the first one.
  if (!factory->ClassExists(this->className))
    factory->Register(this->fourCC, this->className, this);
}

bool Rtti::IsDerivedFrom(const Rtti& other) const
{
  // Walks the parent links up to the root's null parent, comparing addresses, so a record counts
  // as derived from itself.
  for (const Rtti* record = this; record != nullptr; record = record->parentClass)
    if (record == &other)
      return true;
  return false;
}
} // namespace F
