// A program on the framework's application alone, for the tests of its run from start to exit:
// it opens the framework services, writes its log file in the profile folder, runs five frames
// under the frame-rate cap and ends; "--fail-open" makes its open hook fail, as a broken
// installation would.
#include "framework/app/application.h"
#include "framework/app/programentry.h"
#include "framework/core/debug.h"
#include "framework/io/logfileconsolehandler.h"

#include <cstring>

namespace
{
bool failOpen = false;

class FrameworkApp : public F::App::Application
{
public:
  static constexpr int Frames = 5;

  FrameworkApp() { this->SetName("Tramix Demo"); }

protected:
  bool OnOpen() override
  {
    if (failOpen)
      return false;
    F::Io::IoDevice* device = F::Io::IoDevice::Instance();
    const F::String profile = device->GetDocumentsDirectory() + "/My Games/" + this->GetName() + "/";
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

  void OnClose() override
  {
    F::Printf("%s: %llu frames, closing\n", this->GetName().AsCharPtr(),
              static_cast<unsigned long long>(this->GetFrameCount()));
    this->GetConsole()->RemoveHandler(this->log);
    this->log.Clear();
  }

  void OnUpdate() override
  {
    if (this->GetFrameCount() >= Frames)
      this->SetQuitRequested();
  }

  void OnRender() override { F::Printf("frame %llu\n", static_cast<unsigned long long>(this->GetFrameCount())); }

private:
  F::Ptr<F::Io::LogFileConsoleHandler> log;
};
} // namespace

F::App::Application* CreateApplication() { return new FrameworkApp; }

int main(int argc, char** argv)
{
  failOpen = argc > 1 && std::strcmp(argv[1], "--fail-open") == 0;
  F::App::RunProgram();
}
