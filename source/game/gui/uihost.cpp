// The one host of the interface toolkit.
#include "game/gui/uihost.h"

UiHost::UiHost()
{
  Register(this);
}

UiHost::~UiHost()
{
  Unregister();
}
