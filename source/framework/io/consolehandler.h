#pragma once
// F::Io::ConsoleHandler: one receiver of the console's output (the terminal, the log file, the
// game's debug shell).
#include "framework/core/refcounted.h"
#include "framework/util/string.h"

namespace F::Io
{
/// The base receives nothing and has no input. The console opens a handler when it is attached
/// and closes it when it is removed; every call arrives under the console's lock.
class ConsoleHandler : public RefCounted
{
  F_DECLARE_CLASS(ConsoleHandler);

public:
  ~ConsoleHandler() override;

  virtual void Open();
  virtual void Close();
  virtual void Update();
  virtual void Print(const String& text);
  virtual void Error(const String& text);
  virtual void Warning(const String& text);
  virtual void DebugOut(const String& text);
  virtual bool HasInput();
  virtual String GetInput();

  bool IsOpen() const { return this->isOpen; }

protected:
  ConsoleHandler() = default;

private:
  bool isOpen = false;
};
} // namespace F::Io
