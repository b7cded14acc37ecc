#pragma once
// F::Resource::ResourceHandle: the base of every loadable resource, named by "scheme:path".
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/util/string.h"
#include "framework/util/uniqstring.h"

namespace F::Resource
{
/// The text before the first ':' of an id; empty when there is none.
String GetResourceScheme(const String& id);
/// The text after the first ':' of an id; empty when there is none.
String GetResourcePath(const String& id);

/// Carries the id, the load state and the use count that the manager keeps; subclasses do the
/// actual loading and unloading. A loaded resource must be unloaded before it is destroyed.
class ResourceHandle : public RefCounted
{
  F_DECLARE_CLASS(ResourceHandle);

public:
  enum State
  {
    StateUnloaded = 0,
    StateLoaded = 1,
    /// Tried and not loaded.
    StateFailed = 2
  };

  virtual void Load();
  virtual void Unload();
  virtual void* GetData();

  const UniqString& Id() const { return this->id; }
  /// Set once, while unloaded.
  void SetId(const UniqString& value);
  String Path() const { return GetResourcePath(this->id.Get()); }
  int GetState() const { return this->state; }
  bool IsLoaded() const { return this->state == StateLoaded; }
  int GetUseCount() const { return this->useCount; }
  void IncUseCount() { ++this->useCount; }
  void DecUseCount();

protected:
  ResourceHandle() = default;
  ~ResourceHandle() override = default;
  /// Loads the resource; returns the new state.
  virtual int OnLoad() = 0;
  virtual void OnUnload() = 0;

private:
  UniqString id;
  int state = StateUnloaded;
  int useCount = 0;
};
} // namespace F::Resource
