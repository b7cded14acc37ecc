// The game with its loading state held after the first resource, so the window test can take a
// screenshot of a part-filled loading bar: the splash is skipped, the first frame loads the
// first pending resource and every later frame keeps the screen as it is.
#include "framework/app/programentry.h"
#include "game/app/gameapp.h"
#include "game/states/loadingstate.h"
#include "game/states/menu/mainmenustate.h"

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
    this->AddState(F::Ptr<StateHandler>(new MainMenuState));
    this->RequestState(LoadingState::Name);
  }
};
} // namespace

F::App::Application* CreateApplication() { return new HeldLoadingApp; }

int main() { F::App::RunProgram(); }
