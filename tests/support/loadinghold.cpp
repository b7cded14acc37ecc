// The game with its loading state held after the first resource, so the window test can take a
// screenshot of a part-filled loading bar: the splash is skipped, the first frame loads the
// first pending resource and every later frame keeps the screen as it is.
#include "framework/app/programentry.h"
#include "game/app/gameapp.h"
#include "game/states/loadingstate.h"
#include "game/states/standinstates.h"

namespace
{
class HeldLoadingState : public LoadingState
{
public:
  F::String OnFrame() override
  {
    if (this->frames++ == 0)
      return LoadingState::OnFrame();
    return F::String();
  }

private:
  int frames = 0;
};

class HeldLoadingApp : public GameApp
{
protected:
  void RegisterStates() override
  {
    this->AddState(F::Ptr<StateHandler>(new HeldLoadingState));
    for (const F::Ptr<StateHandler>& state : StandInStates::Create())
      this->AddState(state);
    this->RequestState(LoadingState::Name);
  }
};
} // namespace

F::App::Application* CreateApplication() { return new HeldLoadingApp; }

int main() { F::App::RunProgram(); }
