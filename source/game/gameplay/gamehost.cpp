// The installed game host.
#include "game/gameplay/gamehost.h"

#include "framework/core/debug.h"

namespace Game
{
namespace
{
Host* singleton = nullptr;
}

Host::~Host() = default;

Host* Host::Instance()
{
  F_ASSERT_MSG(singleton != nullptr, "singleton != nullptr");
  return singleton;
}

bool Host::HasInstance()
{
  return singleton != nullptr;
}

void Host::Set(Host* host)
{
  singleton = host;
}
} // namespace Game
