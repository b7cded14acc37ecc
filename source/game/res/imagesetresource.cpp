/*
 * Registers a GUI imageset with the image manager on load, either from a whole ".imageset"
 * definition or from one image file, and removes it on unload. The stored imageset name shows
 * whether the resource is loaded and names the collection to destroy.
 */
#include "game/res/imagesetresource.h"

#include "framework/core/debug.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(ImagesetResource, "ImagesetResource", "ISRS", F::Resource::ResourceHandle);

int ImagesetResource::OnLoad()
{
  F_ASSERT(this->imageset.IsEmpty());
  auto& images = CEGUI::ImageManager::getSingleton();
  const F::String name = this->Path();
  if (this->imageFile.IsValid())
  {
    // One image named like the imageset, on a texture of that name; an existing one is reused.
    if (!images.isDefined(name.AsCeguiString()))
      images.addFromImageFile(name.AsCeguiString(), this->imageFile.AsCeguiString(), "");
  }
  else
    images.loadImageset((name + ".imageset").AsCeguiString(), "");
  this->imageset = name;
  return StateLoaded;
}

void ImagesetResource::OnUnload()
{
  F_ASSERT(this->imageset.IsValid());
  auto& images = CEGUI::ImageManager::getSingleton();
  if (this->imageFile.IsValid())
  {
    // The single image sits on a texture named like the imageset, so that texture goes with the
    // image.
    images.destroy(this->imageset.AsCeguiString());
    CEGUI::System::getSingleton().getRenderer()->destroyTexture(this->imageset.AsCeguiString());
  }
  else
    images.destroyImageCollection(this->imageset.AsCeguiString());
  this->imageset.Clear();
}
