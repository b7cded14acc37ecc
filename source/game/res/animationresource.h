#pragma once
// AnimationResource: "anim:<name>", the GUI animation definitions of "<name>.xml".
#include "framework/resource/resourcehandle.h"

class AnimationResource : public F::Resource::ResourceHandle
{
  F_DECLARE_CLASS(AnimationResource);

public:
  static constexpr int Priority = 20;

protected:
  int OnLoad() override;
  /// The definitions stay with the GUI library.
  void OnUnload() override;
};
