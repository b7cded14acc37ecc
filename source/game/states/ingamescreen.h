#pragma once
// InGameScreen: what the game state needs of an in-game screen, so the states stay below the
// screens. ScreenHandler implements it; the game state creates the screens through the class
// factory by their codes "SC" + group + sub and hands each itself as the screen's host.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"

#include <irrlicht.h>

class ScreenHost;

class InGameScreen : public F::RefCounted
{
public:
  virtual int GetGroup() const = 0;
  virtual int GetSub() const = 0;
  virtual bool IsLoaded() const = 0;
  virtual bool IsActive() const = 0;
  /// The game state that created the screen; it outlives the screen's loaded time.
  virtual void SetHost(ScreenHost* host) = 0;
  /// Once per game, before OnGameStart; false leaves the screen not loaded.
  virtual bool Load() = 0;
  virtual void Unload() = 0;
  /// The values the switch hands to the screen it activates.
  virtual void SetActivation(int number, const F::Ptr<F::RefCounted>& object) = 0;
  virtual void Activate(const F::Ptr<InGameScreen>& previous) = 0;
  virtual void Deactivate(const F::Ptr<InGameScreen>& next) = 0;
  virtual bool OnGameStart() { return true; }
  virtual void OnFrame() {}
  virtual bool OnInput(const irr::SEvent& /*event*/) { return false; }

protected:
  ~InGameScreen() override = default;
};
