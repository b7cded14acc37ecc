// The one game host.
#include "game/gameplay/gamehost.h"

namespace Game
{
Host::Host()
{
  Register(this);
}

Host::~Host()
{
  Unregister();
}
} // namespace Game
