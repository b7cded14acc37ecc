// The base behaviour of console handlers.
#include "framework/io/consolehandler.h"

#include "framework/core/debug.h"

namespace F::Io
{
// Gives handlers an open flag that Open and Close toggle under assertions. Output methods do
// nothing and there is no input by default, so a subclass overrides only what it handles.
F_IMPLEMENT_ABSTRACT_CLASS(ConsoleHandler, "Io::ConsoleHandler", "CHDL", RefCounted);

ConsoleHandler::~ConsoleHandler()
{
  this->isOpen = false;
}

void ConsoleHandler::Open()
{
  F_ASSERT(!this->IsOpen());
  this->isOpen = true;
}

void ConsoleHandler::Close()
{
  F_ASSERT(this->IsOpen());
  this->isOpen = false;
}

void ConsoleHandler::Update()
{
  // Only asserts that the handler is open; the base has nothing to poll.
  F_ASSERT(this->IsOpen());
}

void ConsoleHandler::Print(const String&)
{
}

void ConsoleHandler::Error(const String&)
{
}

void ConsoleHandler::Warning(const String&)
{
}

void ConsoleHandler::DebugOut(const String&)
{
}

bool ConsoleHandler::HasInput()
{
  return false;
}

String ConsoleHandler::GetInput()
{
  return String();
}
} // namespace F::Io
