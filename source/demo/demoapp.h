#pragma once
// DemoApp: the framework's demonstration program; it opens the framework services, runs a few
// frames under the frame-rate cap, writes its log file and ends.
#include "framework/app/application.h"
#include "framework/io/logfileconsolehandler.h"

class DemoApp : public F::App::Application
{
public:
  /// The number of frames the demo runs before it asks to quit.
  static constexpr int Frames = 5;

  /// @param failOpen when true the open hook fails, as a broken installation would
  explicit DemoApp(bool failOpen);

protected:
  bool OnOpen() override;
  void OnClose() override;
  void OnUpdate() override;
  void OnRender() override;

private:
  bool failOpen;
  F::Ptr<F::Io::LogFileConsoleHandler> log;
};
