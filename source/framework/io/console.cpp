// The console: handler list, fan-out under one re-entrant lock and the core's report seam.
#include "framework/io/console.h"

#include "framework/core/consolehook.h"
#include "framework/io/posix/posixconsolehandler.h"
#include "framework/threading/lock.h"

namespace F::Io
{
// Sends each print, warning and error to the attached handlers in attach order, under one
// re-entrant critical section, and drops reports that arrive while the console is closed. The
// constructor installs a table of hook functions so the core's reports go through the singleton;
// the destructor removes the table before unregistering. Open attaches the terminal handler, and
// Close removes handlers from the back. The ArgList forms format the text first; Print, SendError
// and SendWarning then take the lock and check the open flag again.
F_IMPLEMENT_CLASS(Console, "Io::Console", "CONS", RefCounted);

namespace
{
// Each hook forwards to the singleton, so it must only be reachable while a console exists; the
// constructor and destructor install and remove it.
void HookPrint(const char* format, va_list args)
{
  Console::Instance()->PrintArgList(format, args);
}

void HookWarning(const char* format, va_list args)
{
  Console::Instance()->WarningArgList(format, args);
}

void HookError(const char* format, va_list args)
{
  Console::Instance()->ErrorArgList(format, args);
}

void HookPrintWide(const char16_t* format, va_list args)
{
  Console::Instance()->PrintWideArgList(format, args);
}

void HookWarningWide(const char16_t* format, va_list args)
{
  Console::Instance()->WarningWideArgList(format, args);
}

void HookErrorWide(const char16_t* format, va_list args)
{
  Console::Instance()->ErrorWideArgList(format, args);
}

// A namespace-scope object lives for the whole program, so the pointer handed to SetConsoleHook
// stays valid.
const ConsoleHook hook{HookPrint, HookWarning, HookError, HookPrintWide, HookWarningWide, HookErrorWide};
} // namespace

Console::Console()
{
  Register(this);
  // Recorded only so Update can assert it is called on this same thread.
  this->creatorThread = Threading::Thread::CurrentThread();
  SetConsoleHook(&hook);
}

Console::~Console()
{
  {
    Threading::Lock lock(&this->criticalSection);
    // Closing and removing the hook happen under the lock, so no fan-out can run between them on
    // another thread.
    if (this->isOpen)
      this->Close();
    SetConsoleHook(nullptr);
    Unregister();
  }
  // Handlers left after Close, if any, are released after the lock is dropped.
  this->handlers.Clear();
}

void Console::Open()
{
  Threading::Lock lock(&this->criticalSection);
  F_ASSERT(!this->IsOpen());
  this->AttachHandler(Ptr<ConsoleHandler>(new PosixConsoleHandler));
  this->isOpen = true;
}

void Console::Close()
{
  Threading::Lock lock(&this->criticalSection);
  F_ASSERT(this->IsOpen());
  while (!this->handlers.IsEmpty())
    this->RemoveHandler(this->handlers.Back());
  this->isOpen = false;
}

void Console::AttachHandler(const Ptr<ConsoleHandler>& handler)
{
  if (!handler.IsValid())
    return;
  Threading::Lock lock(&this->criticalSection);
  // The handler is opened before it is appended, so it never receives text while closed.
  handler->Open();
  this->handlers.Append(handler);
}

void Console::RemoveHandler(const Ptr<ConsoleHandler>& handler)
{
  if (!handler.IsValid())
    return;
  Threading::Lock lock(&this->criticalSection);
  // Copied first because Close passes a reference into this very array, which EraseIndex would
  // invalidate; the copy also keeps the handler alive while it closes.
  const Ptr<ConsoleHandler> removed = handler;
  const int index = this->handlers.IndexOf(removed);
  F_ASSERT(index != -1);
  if (index == -1)
    return;
  removed->Close();
  this->handlers.EraseIndex(index);
}

void Console::Update()
{
  Threading::Lock lock(&this->criticalSection);
  F_ASSERT(Threading::Thread::CurrentThread() == this->creatorThread);
  for (const Ptr<ConsoleHandler>& handler : this->handlers)
    handler->Update();
}

void Console::Print(const String& text)
{
  Threading::Lock lock(&this->criticalSection);
  if (!this->isOpen)
    return;
  for (int i = 0; i < this->handlers.Size(); i++)
    this->handlers[i]->Print(text);
}

void Console::PrintArgList(const char* format, va_list args)
{
  // This unlocked check only skips formatting text that would be dropped; Print checks again under
  // the lock.
  if (this->isOpen)
    this->Print(String::FromFormatArgList(format, args));
}

void Console::PrintWideArgList(const char16_t* format, va_list args)
{
  if (this->isOpen)
    this->Print(String::FromFormatWideArgList(format, args));
}

void Console::Error(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  this->ErrorArgList(format, args);
  va_end(args);
}

void Console::ErrorArgList(const char* format, va_list args)
{
  if (this->isOpen)
    this->SendError(String::FromFormatArgList(format, args));
}

void Console::ErrorWideArgList(const char16_t* format, va_list args)
{
  if (this->isOpen)
    this->SendError(String::FromFormatWideArgList(format, args));
}

void Console::WarningArgList(const char* format, va_list args)
{
  if (this->isOpen)
    this->SendWarning(String::FromFormatArgList(format, args));
}

void Console::WarningWideArgList(const char16_t* format, va_list args)
{
  if (this->isOpen)
    this->SendWarning(String::FromFormatWideArgList(format, args));
}

void Console::SendError(const String& text)
{
  Threading::Lock lock(&this->criticalSection);
  // Checked under the lock because another thread may have closed the console after the caller's
  // unlocked check.
  if (!this->isOpen)
    return;
  for (int i = 0; i < this->handlers.Size(); i++)
    this->handlers[i]->Error(text);
}

void Console::SendWarning(const String& text)
{
  Threading::Lock lock(&this->criticalSection);
  if (!this->isOpen)
    return;
  for (int i = 0; i < this->handlers.Size(); i++)
    this->handlers[i]->Warning(text);
}
} // namespace F::Io
