// The one state host.
#include "game/states/statehost.h"

StateHost::StateHost()
{
  Register(this);
}

StateHost::~StateHost()
{
  Unregister();
}
