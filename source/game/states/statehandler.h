#pragma once
// StateHandler: the base of the application's named states (splash, loading, menus, game).
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/resource/resourcehandle.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

#include <irrlicht.h>

class StateHandler : public F::RefCounted
{
  F_DECLARE_CLASS(StateHandler);

public:
  const F::String& Name() const { return this->name; }
  /// The GUI resources the state needs, filled by the state (as a rule in OnAttach).
  const F::Array<F::Ptr<F::Resource::ResourceHandle>>& Resources() const { return this->resources; }

  virtual void OnAttach() {}
  virtual void OnDetach() {}
  virtual void OnEnter(const F::String& /*previous*/) {}
  virtual void OnLeave(const F::String& /*next*/) {}
  /// The name of the next state; empty to stay.
  virtual F::String OnFrame() { return F::String(); }
  /// True when the state consumed the event.
  virtual bool OnInput(const irr::SEvent& /*event*/) { return false; }

protected:
  StateHandler() = default;
  ~StateHandler() override;

  /// Creates the resource (loaded later, by the loading state) and keeps it in the state's list.
  F::Ptr<F::Resource::ResourceHandle> DeclareResource(const F::String& id);
  /// The sound banks "waves" (in memory) and "streams" (streamed) of the data folder's "audio/".
  void DeclareSoundBanks(const F::String& dataFolder);
  /// Releases every declared resource.
  void ReleaseResources();

  F::String name;
  F::Array<F::Ptr<F::Resource::ResourceHandle>> resources;
};
