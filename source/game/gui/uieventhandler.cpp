/*
 * Registers UiEventHandler with the framework's runtime type information as an abstract class
 * derived from F::RefCounted.
 */
#include "game/gui/uieventhandler.h"

F_IMPLEMENT_ABSTRACT_CLASS(UiEventHandler, "UiEventHandler", "UIEH", F::RefCounted);
