/*
 * Wraps one GUI animation instance, owns it, and undoes its effect. Start records the target's
 * present value of each animated property before starting, and Stop writes those values back after
 * stopping. Setting another instance, or destroying the wrapper, stops and destroys the old
 * instance first.
 */
#include "game/gui/animwrapper.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(AnimWrapper, "AnimWrapper", "CANW", F::RefCounted);

F::Ptr<AnimWrapper> AnimWrapper::Create() { return F::Ptr<AnimWrapper>(new AnimWrapper); }

AnimWrapper::~AnimWrapper() { this->LetGo(); }

// Stops first so the saved values are restored while the instance still exists.
void AnimWrapper::LetGo()
{
  this->Stop();
  if (this->instance != nullptr && this->ownsInstance)
    CEGUI::AnimationManager::getSingleton().destroyAnimationInstance(this->instance);
  this->instance = nullptr;
  this->ownsInstance = false;
  this->savedProperties.Clear();
}

void AnimWrapper::SetInstance(CEGUI::AnimationInstance* value)
{
  // Setting the same instance again returns early; otherwise LetGo would destroy the instance that
  // is then stored.
  if (value == this->instance)
    return;
  this->LetGo();
  this->instance = value;
  this->ownsInstance = true;
}

void AnimWrapper::Start()
{
  if (this->instance == nullptr || this->instance->isRunning())
    return;
  CEGUI::PropertySet* target = this->instance->getTarget();
  if (target != nullptr)
  {
    const CEGUI::Animation* animation = this->instance->getDefinition();
    // One value is saved per affector, in affector order.
    for (size_t i = 0; i < animation->getNumAffectors(); ++i)
    {
      const CEGUI::String& property = animation->getAffectorAtIdx(i)->getTargetProperty();
      this->savedProperties.Append(
        {F::String::FromUtf8(property.c_str()), F::String::FromUtf8(target->getProperty(property).c_str())});
    }
  }
  this->instance->start();
}

void AnimWrapper::Stop()
{
  if (this->instance == nullptr || !this->instance->isRunning())
    return;
  // Stopping comes before restoring so the animation no longer overwrites the restored values.
  // Clearing the list makes the next Start save fresh values.
  this->instance->stop();
  CEGUI::PropertySet* target = this->instance->getTarget();
  if (target != nullptr)
    for (const SavedProperty& saved : this->savedProperties)
      target->setProperty(saved.name.AsCeguiString(), saved.value.AsCeguiString());
  this->savedProperties.Clear();
}
