/*
 * Keeps each state's declared resources. DeclareResource creates a handle through the resource
 * manager and appends it, DeclareSoundBanks declares the two audio banks, and ReleaseResources
 * hands every handle back and empties the list.
 */
#include "game/states/statehandler.h"

#include "framework/resource/resourcemanager.h"
#include "game/res/soundbankresource.h"

F_IMPLEMENT_ABSTRACT_CLASS(StateHandler, "StateHandler", "APST", F::RefCounted);

StateHandler::~StateHandler()
{
  this->resources.Clear();
  this->name.Clear();
}

F::Ptr<F::Resource::ResourceHandle> StateHandler::DeclareResource(const F::String& id)
{
  F::Ptr<F::Resource::ResourceHandle> resource =
    F::Resource::ResourceManager::Instance()->CreateResource(F::UniqString(id.AsCharPtr()));
  this->resources.Append(resource);
  return resource;
}

void StateHandler::DeclareSoundBanks(const F::String& dataFolder)
{
  this->DeclareResource("sound:" + dataFolder + "audio/waves");
  F::Ptr<F::Resource::ResourceHandle> streams = this->DeclareResource("sound:" + dataFolder + "audio/streams");
  // Streaming is set only before the bank loads; an already loaded bank is left as it is.
  if (!streams->IsLoaded())
    static_cast<SoundBankResource*>(streams.Get())->SetStreaming(true);
}

void StateHandler::ReleaseResources()
{
  for (const F::Ptr<F::Resource::ResourceHandle>& resource : this->resources)
    F::Resource::ResourceManager::Instance()->ReleaseResource(resource);
  this->resources.Clear();
}
