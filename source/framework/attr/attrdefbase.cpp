// Attribute definitions and their name and class-code registries.
#include "framework/attr/attrdefbase.h"

#include "framework/core/debug.h"
#include "framework/util/dictionary.h"

#include <atomic>

namespace F::Attr
{
namespace
{
// Plain pointers, so that they are null before any static initialiser runs; the registries are
// made by the first registration and live until the process ends.
Dictionary<String, const AttrDefBase*>* NameRegistry = nullptr;
Dictionary<FourCC, const AttrDefBase*>* FourCCRegistry = nullptr;
/// Constant-initialised, so that it counts from 0 before any static initialiser runs.
std::atomic<int> DefinitionsMade{0};
} // namespace

AttrDefBase::AttrDefBase(const char* name, FourCC fourCC, int accessMode, const Variant& defaultValue)
  : name(name), fourCC(fourCC), accessMode(accessMode), defaultValue(defaultValue), number(DefinitionsMade++)
{
  this->Register();
}

AttrDefBase::~AttrDefBase()
{
  F_ASSERT((NameRegistry != nullptr) && (FourCCRegistry != nullptr));
  auto byName = NameRegistry->Find(this->name);
  if (byName != NameRegistry->end() && byName.Value() == this)
    NameRegistry->Erase(byName);
  // A shared code may already record a later definition; only our own entry goes.
  auto byCode = FourCCRegistry->Find(this->fourCC);
  if (byCode != FourCCRegistry->end() && byCode.Value() == this)
    FourCCRegistry->Erase(byCode);
  this->defaultValue.Clear();
  this->name.Clear();
}

void AttrDefBase::Register()
{
  F_ASSERT(!this->name.IsEmpty());
  F_ASSERT(this->fourCC.IsValid());
  if (NameRegistry == nullptr)
  {
    NameRegistry = new Dictionary<String, const AttrDefBase*>();
    NameRegistry->Reserve(4096);
  }
  if (FourCCRegistry == nullptr)
    FourCCRegistry = new Dictionary<FourCC, const AttrDefBase*>();
  if (NameRegistry->Contains(this->name))
  {
    Error("Attribute '%s' already registered!", this->name.AsCharPtr());
    return;
  }
  NameRegistry->Set(this->name, this);
  FourCCRegistry->Set(this->fourCC, this);
}

const AttrDefBase* AttrDefBase::FindByName(const String& name)
{
  F_ASSERT(NameRegistry != nullptr);
  return NameRegistry->ValueOrDefault(name, nullptr);
}

const AttrDefBase* AttrDefBase::FindByFourCC(FourCC fourCC)
{
  F_ASSERT(FourCCRegistry != nullptr);
  return FourCCRegistry->ValueOrDefault(fourCC, nullptr);
}
} // namespace F::Attr
