#pragma once
// ImagesetResource: "imageset:<name>", the GUI imageset of "<name>.imageset" (images
// "<name>/<image>" on the texture "<name>"), or of one image file when a file name is set.
#include "framework/resource/resourcehandle.h"
#include "framework/util/string.h"

class ImagesetResource : public F::Resource::ResourceHandle
{
  F_DECLARE_CLASS(ImagesetResource);

public:
  static constexpr int Priority = 10;
  void SetImageFile(const F::String& file) { this->imageFile = file; }
  const F::String& ImageFile() const { return this->imageFile; }
  /// The name of the loaded image collection; empty when not loaded.
  const F::String& Imageset() const { return this->imageset; }

protected:
  int OnLoad() override;
  void OnUnload() override;

private:
  F::String imageFile;
  F::String imageset;
};
