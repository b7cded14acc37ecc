#pragma once
// F::App::Application: the running application as the rest of the system reaches it, and the
// game's hook that makes it.
#include "framework/app/applicationbase.h"
#include "framework/core/singleton.h"

namespace F::App
{
/// Adds nothing to the base but the singleton through which framework and game code reach the
/// running application.
class Application : public ApplicationBase, public Singleton<Application>
{
public:
  Application();
  ~Application() override;

  using Singleton<Application>::Instance;
  using Singleton<Application>::HasInstance;
};
} // namespace F::App

/// Made by the program: allocates its application object. The program entry calls it once,
/// before any other application operation.
F::App::Application* CreateApplication();
