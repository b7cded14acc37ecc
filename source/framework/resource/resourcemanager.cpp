// Creating, loading, counting and releasing resources by id.
#include "framework/resource/resourcemanager.h"

#include "framework/core/debug.h"
#include "framework/core/factory.h"

F_IMPLEMENT_CLASS(F::Resource::ResourceManager, "Resource::ResourceManager", "RMGR", F::RefCounted);

namespace F::Resource
{
ResourceManager::ResourceManager()
{
  Register(this);
}

ResourceManager::~ResourceManager()
{
  // Closing here releases and unloads every resource still held.
  if (this->isOpen)
    this->Close();
  Unregister();
}

Ptr<ResourceManager> ResourceManager::Create()
{
  return Ptr<ResourceManager>(new ResourceManager);
}

void ResourceManager::Open()
{
  F_ASSERT(!this->isOpen);
  this->isOpen = true;
}

void ResourceManager::Close()
{
  F_ASSERT(this->isOpen);
  // Each release takes one use from the first entry. The loop keeps hitting that entry until its
  // count reaches 0 and it is erased.
  while (!this->resources.IsEmpty())
    this->ReleaseResource(this->resources.begin().Value());
  this->isOpen = false;
}

void ResourceManager::RegisterResourceType(const Rtti& resType, const String& scheme)
{
  F_ASSERT(resType.IsDerivedFrom(ResourceHandle::RTTI));
  this->resourceTypes.Set(scheme, resType.GetFourCC());
}

Ptr<ResourceHandle> ResourceManager::CreateResource(const UniqString& id)
{
  // An id created before is shared, and only its use count grows.
  Ptr<ResourceHandle> res = this->resources.ValueOf(id);
  if (!res.IsValid())
  {
    const String scheme = GetResourceScheme(id.Get());
    // An id without ':' has no scheme and is rejected.
    if (scheme.IsEmpty())
    {
      Error("ResourceManager::CreateResource - Invalid resource id `%s`", id.Get().AsCharPtr());
      return Ptr<ResourceHandle>();
    }
    if (!this->resourceTypes.Contains(scheme))
    {
      Error("ResourceManager::CreateResource - Unknown resource scheme `%s`", scheme.AsCharPtr());
      return Ptr<ResourceHandle>();
    }
    // The scheme's registered four-character code selects the class that the factory creates.
    res = static_cast<ResourceHandle*>(Factory::Instance()->Create(this->resourceTypes.ValueOf(scheme)));
    F_ASSERT(res.IsValid());
    if (!res.IsValid())
      return res;
    res->SetId(id);
    this->resources.Set(id, res);
  }
  // Each CreateResource or LoadResource counts one use, to be matched by one ReleaseResource.
  res->IncUseCount();
  return res;
}

Ptr<ResourceHandle> ResourceManager::LoadResource(const UniqString& id)
{
  Ptr<ResourceHandle> res = this->CreateResource(id);
  F_ASSERT(res.IsValid());
  if (!res.IsValid())
    return res;
  // A resource whose earlier load failed is not loaded, so each LoadResource tries again.
  if (!res->IsLoaded())
    res->Load();
  // A resource that failed to load is still returned and counted; callers check IsLoaded.
  if (!res->IsLoaded())
    Warning("ResourceManager: Unable to load resource id='%s'", id.Get().AsCharPtr());
  return res;
}

void ResourceManager::ReleaseResource(const Ptr<ResourceHandle>& resource)
{
  // The caller's pointer may be the manager's own entry, which the removal below drops.
  Ptr<ResourceHandle> res = resource;
  F_ASSERT(res.IsValid());
  F_ASSERT(this->HasResource(res->Id()));
  if (!res.IsValid() || !this->HasResource(res->Id()))
    return;
  res->DecUseCount();
  // After two creates, the first release leaves a use count of 1 and the resource stays.
  if (res->GetUseCount() > 0)
    return;
  if (res->IsLoaded())
    res->Unload();
  // The resource is unloaded first, since a loaded handle must not be destroyed. Erasing the entry
  // drops the manager's reference.
  this->resources.Erase(this->resources.Find(res->Id()));
}

bool ResourceManager::HasResource(const UniqString& id) const
{
  return this->resources.Contains(id);
}
} // namespace F::Resource
