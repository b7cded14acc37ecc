#pragma once
// The state that stands in for the menus until those are built: a main menu that declares the
// GUI's layout and animations and whose only working entry ends the program after asking.
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/states/statehandler.h"

namespace StandInStates
{
/// "MainMenu".
F::Array<F::Ptr<StateHandler>> Create();
}
