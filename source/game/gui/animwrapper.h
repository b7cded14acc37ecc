#pragma once
// AnimWrapper: owns one running GUI animation and puts back the values of the properties it
// changes when it stops.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace CEGUI
{
class AnimationInstance;
}

class AnimWrapper : public F::RefCounted
{
  F_DECLARE_CLASS(AnimWrapper);

public:
  static F::Ptr<AnimWrapper> Create();

  /// Holds and owns the instance; an earlier one is stopped and, when owned, destroyed.
  void SetInstance(CEGUI::AnimationInstance* value);
  CEGUI::AnimationInstance* Instance() const { return this->instance; }
  /// Saves the target's values of the animated properties, then starts; nothing while running.
  void Start();
  /// Stops and sets the saved values back; nothing when not running.
  void Stop();

protected:
  AnimWrapper() = default;
  ~AnimWrapper() override;

private:
  struct SavedProperty
  {
    F::String name;
    F::String value;
  };
  void LetGo();

  CEGUI::AnimationInstance* instance = nullptr;
  bool ownsInstance = false;
  F::Array<SavedProperty> savedProperties;
};
