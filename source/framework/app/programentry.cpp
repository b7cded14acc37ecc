// The program entry: heaps, the program's application, its run and the process exit.
#include "framework/app/programentry.h"

#include "framework/app/application.h"
#include "framework/core/system.h"
#include "framework/memory/memory.h"

namespace F::App
{
void RunProgram()
{
  // The same once-only flag that every allocation tests.
  if (!System::isSetup)
  {
    Memory::Setup();
    System::isSetup = true;
  }
  Application* application = CreateApplication();
  const int exitCode = application->Run();
  delete application;
  System::Exit(exitCode);
}
} // namespace F::App
