// The load state and use count of resources, and the parts of resource ids.
#include "framework/resource/resourcehandle.h"

#include "framework/core/debug.h"

F_IMPLEMENT_ABSTRACT_CLASS(F::Resource::ResourceHandle, "Resource::ResourceHandle", "RSRC", F::RefCounted);

namespace F::Resource
{
String GetResourceScheme(const String& id)
{
  const int colon = id.FindChar(u':');
  // For "tex:a:b" the scheme is "tex" and, below, the path is "a:b".
  return colon == -1 ? String() : id.Substring(0, colon);
}

String GetResourcePath(const String& id)
{
  const int colon = id.FindChar(u':');
  return colon == -1 ? String() : id.SubstringFrom(colon + 1);
}

void ResourceHandle::Load()
{
  F_ASSERT(!this->IsLoaded());
  // OnLoad may return StateFailed. The state is then not loaded, so a later Load may try again.
  this->state = this->OnLoad();
}

void ResourceHandle::Unload()
{
  F_ASSERT(this->IsLoaded());
  this->OnUnload();
  this->state = StateUnloaded;
}

void* ResourceHandle::GetData()
{
  // The base handle has no data of its own.
  return nullptr;
}

void ResourceHandle::SetId(const UniqString& value)
{
  F_ASSERT(this->state == StateUnloaded);
  this->id = value;
}

void ResourceHandle::DecUseCount()
{
  F_ASSERT(this->useCount > 0);
  // The check keeps the count from going below zero when assertions do not stop the call.
  if (this->useCount > 0)
    --this->useCount;
}
} // namespace F::Resource
