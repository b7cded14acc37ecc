/*
 * Gives each shell test a freshly opened console with a recorder that appends every warning's text
 * to the fixture's warnings, and a shell with rows 20, line buffer 40 and history 5 over the
 * global CEGUI renderer on a 1280 by 800 area. Make rebuilds the shell with other sizes, and the
 * destructor drops the shell before it closes and releases the console.
 */
#pragma once
// A debug shell over the headless GUI, with an open console whose warnings are recorded.
#include "framework/io/console.h"
#include "game/debug/debugshell.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{
/// Keeps the warnings that reach the console.
class WarningRecorder : public F::Io::ConsoleHandler
{
public:
  explicit WarningRecorder(std::vector<std::string>& seen) : seen(seen) {}
  void Warning(const F::String& text) override { this->seen.push_back(text.AsCharPtr()); }

private:
  std::vector<std::string>& seen;
};

// Copies the texts into std::string so gtest can compare and print them.
inline std::vector<std::string> Strings(const F::Array<F::String>& texts)
{
  std::vector<std::string> out;
  for (const F::String& text : texts)
    out.push_back(text.AsCharPtr());
  return out;
}

class ShellTest : public ::testing::Test
{
protected:
  ShellTest()
  {
    this->console->Open();
    this->console->AttachHandler(F::Ptr<F::Io::ConsoleHandler>(new WarningRecorder(this->warnings)));
    this->Make(20, 40, 5);
  }
  ~ShellTest() override
  {
    this->shell.reset();
    this->console->Close();
    this->console.Clear();
  }

  void Make(int rows, int lineBuffer, int history)
  {
    // Destroys the old shell before the new one is built, so two shells never exist at once.
    this->shell.reset();
    this->shell = std::make_unique<DebugShell>(CEGUI::Rectf(0.0f, 0.0f, 1280.0f, 800.0f),
                                               CEGUI::System::getSingleton().getRenderer(), rows, lineBuffer, history);
    this->shell->SetFontName("Mono");
  }

  std::vector<std::string> Stored() const { return Strings(this->shell->GetLines()); }

  F::Ptr<F::Io::Console> console{new F::Io::Console};
  std::vector<std::string> warnings;
  std::unique_ptr<DebugShell> shell;
};
} // namespace TestSupport
