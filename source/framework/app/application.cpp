// The application singleton.
#include "framework/app/application.h"

#include "framework/core/debug.h"

namespace F::App
{
Application* Application::singleton = nullptr;

Application::Application()
{
  F_ASSERT(singleton == nullptr);
  singleton = this;
}

Application::~Application()
{
  F_ASSERT(singleton != nullptr);
  singleton = nullptr;
}

Application* Application::Instance()
{
  F_ASSERT(singleton != nullptr);
  return singleton;
}

bool Application::HasInstance()
{
  return singleton != nullptr;
}
} // namespace F::App
