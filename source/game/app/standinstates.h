#pragma once
// The states that stand in for the splash, loading and menu states until those are built: a
// loading state that loads every declared GUI resource at once, and a main menu whose only
// working entry ends the program after asking.
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/app/statehandler.h"

namespace StandInStates
{
/// "Loading" and "MainMenu".
F::Array<F::Ptr<StateHandler>> Create();
}
