#pragma once
// LoadingState: the loading screen. Loads, one per frame, every resource the registered states
// declared, under a picture and a bar weighted by what each kind of resource costs, and then
// hands over to "MainMenu".
#include "framework/core/ptr.h"
#include "framework/resource/resourcehandle.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/states/statehandler.h"

namespace CEGUI
{
class Window;
}

class LoadingState : public StateHandler
{
  F_DECLARE_CLASS(LoadingState);

public:
  static const F::String Name;
  using Pending = F::Array<F::Ptr<F::Resource::ResourceHandle>>;

  LoadingState();
  ~LoadingState() override;

  /// The share of the bar a resource takes, by the first of its classes that has a weight.
  static float Weight(const F::Resource::ResourceHandle& resource);
  /// The weighted share of the resources before `cursor` (all when past the end); 1 when
  /// nothing is pending.
  static float Progress(const Pending& pending, int cursor);
  float GetProgress() const { return Progress(this->pending, this->loadCursor); }

  void OnAttach() override;
  void OnDetach() override;
  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;
  F::String OnFrame() override;
  bool OnInput(const irr::SEvent& event) override;

  /// Loads the resource; one that fails is a warning, and loading goes on with the next.
  static void LoadOrWarn(F::Resource::ResourceHandle& resource);

private:
  CEGUI::Window* rootWindow = nullptr;
  CEGUI::Window* progressWindow = nullptr;
  Pending pending;
  int loadCursor = 0;
};
