// The demonstration program's application: log file in the profile folder, a few capped frames.
#include "demo/demoapp.h"

#include "framework/core/debug.h"

DemoApp::DemoApp(bool failOpen) : failOpen(failOpen)
{
  this->SetName("Tramix Demo");
}

bool DemoApp::OnOpen()
{
  // Returning false here makes Run find no quit request and return 1 with an error.
  if (this->failOpen)
    return false;
  F::Io::IoDevice* device = F::Io::IoDevice::Instance();
  // With the name set in the constructor, the log goes to "<documents>/My Games/Tramix
  // Demo/Logs/game.txt".
  const F::String profile =
    device->GetDocumentsDirectory() + "/My Games/" + this->GetName() + "/";
  const F::Io::URI logUri(profile + "Logs/game.txt");
  if (!device->CreateDirectory(logUri))
  {
    F::Warning("Cannot create the log folder of '%s'.", logUri.LocalPath().AsCharPtr());
    return false;
  }
  this->log = F::Io::LogFileConsoleHandler::Create();
  this->log->SetUri(logUri);
  this->GetConsole()->AttachHandler(this->log);
  this->SetMaxFps(60);
  F::Printf("%s: opened, profile folder '%s'\n", this->GetName().AsCharPtr(), profile.AsCharPtr());
  return true;
}

void DemoApp::OnClose()
{
  F::Printf("%s: %llu frames, closing\n", this->GetName().AsCharPtr(),
            static_cast<unsigned long long>(this->GetFrameCount()));
  // The close hook runs before the base closes the console, so the handler can still be detached
  // here.
  this->GetConsole()->RemoveHandler(this->log);
  this->log.Clear();
}

void DemoApp::OnUpdate()
{
  // The count is raised before this hook, so with Frames at 5 the quit comes during the fifth
  // frame and exactly five frames run.
  if (this->GetFrameCount() >= Frames)
    this->SetQuitRequested();
}

void DemoApp::OnRender()
{
  F::Printf("frame %llu\n", static_cast<unsigned long long>(this->GetFrameCount()));
}
