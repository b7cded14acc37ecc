#pragma once
// StateHost: what the states need of the application that runs them, in one place. The game
// application implements it over its registry of states and its GUI sheet.
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/resource/resourcehandle.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

class StateHost : public F::Singleton<StateHost>
{
public:
  /// Becomes the one host; asserts that no other exists.
  StateHost();
  virtual ~StateHost();

  /// Switches to the named state in the next update ("Exit" ends the program).
  virtual void RequestState(const F::String& name) = 0;
  /// The resources of every state: imagesets, then animations, layouts and sound banks.
  virtual F::Array<F::Ptr<F::Resource::ResourceHandle>> GetPendingResources() const = 0;
  /// Makes "root" the sheet, rescales it, resolves its texts and binds the dialog handler.
  virtual void OnResourcesLoaded() = 0;
};
