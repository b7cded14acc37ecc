/*
 * Loads the GUI animation definitions of "<path>.xml" from the "animations" resource group;
 * unloading leaves them with the GUI library.
 */
#include "game/res/animationresource.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(AnimationResource, "AnimationResource", "ANIR", F::Resource::ResourceHandle);

int AnimationResource::OnLoad()
{
  CEGUI::AnimationManager::setDefaultResourceGroup("animations");
  CEGUI::AnimationManager::getSingleton().loadAnimationsFromXML((this->Path() + ".xml").AsCeguiString(), "");
  return StateLoaded;
}

void AnimationResource::OnUnload()
{
}
