// The application singleton.
#include "framework/app/application.h"

#include "framework/core/debug.h"

namespace F::App
{
Application::Application()
{
  // Makes this object what Instance() returns until the destructor unregisters it.
  Singleton<Application>::Register(this);
}

Application::~Application()
{
  Singleton<Application>::Unregister();
}
} // namespace F::App
