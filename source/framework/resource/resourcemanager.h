#pragma once
// F::Resource::ResourceManager: shared, use-counted resources by id, created through the
// factory by the class registered for the id's scheme.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/core/singleton.h"
#include "framework/resource/resourcehandle.h"
#include "framework/util/dictionary.h"
#include "framework/util/fourcc.h"
#include "framework/util/string.h"
#include "framework/util/uniqstring.h"

namespace F::Resource
{
/// One instance at a time, used on the main thread. Every CreateResource or LoadResource is
/// paired with one ReleaseResource; the last release unloads the resource and forgets it.
class ResourceManager : public RefCounted, public Singleton<ResourceManager>
{
  F_DECLARE_CLASS(ResourceManager);

public:
  ResourceManager();
  /// Closes an open manager.
  ~ResourceManager() override;
  static Ptr<ResourceManager> Create();

  void Open();
  /// Releases every resource as often as it is held.
  void Close();
  bool IsOpen() const { return this->isOpen; }

  /// Maps the scheme to a class derived from ResourceHandle, replacing an earlier mapping.
  void RegisterResourceType(const Rtti& resType, const String& scheme);
  /// The resource of the id, created unloaded when missing; its use count grows by 1.
  Ptr<ResourceHandle> CreateResource(const UniqString& id);
  /// As CreateResource, then loaded; a failed load is a warning and the resource is returned.
  Ptr<ResourceHandle> LoadResource(const UniqString& id);
  /// Use count - 1; at 0 the resource is unloaded (when loaded) and forgotten.
  void ReleaseResource(const Ptr<ResourceHandle>& res);
  bool HasResource(const UniqString& id) const;

private:
  bool isOpen = false;
  Dictionary<String, FourCC> resourceTypes;
  Dictionary<UniqString, Ptr<ResourceHandle>> resources;
};
} // namespace F::Resource
