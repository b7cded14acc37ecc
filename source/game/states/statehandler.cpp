#include "game/states/statehandler.h"

F_IMPLEMENT_ABSTRACT_CLASS(StateHandler, "StateHandler", "APST", F::RefCounted);

StateHandler::~StateHandler()
{
  this->resources.Clear();
  this->name.Clear();
}
