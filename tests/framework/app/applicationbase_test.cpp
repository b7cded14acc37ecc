// F::App::ApplicationBase: the services around the open hook, the turn order of the frame loop
// and the quiet end of a failed open with a quit request.
#include "framework/app/application.h"
#include "framework/util/uniqstring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace F::App;

namespace
{
/// Records its hooks; quits in the turn given, or fails its open hook.
class ScriptedApp : public Application
{
public:
  // quitInTurn is matched against the frame count in OnUpdate, openResult is what OnOpen hands
  // back to Run, and quitInOpen makes OnOpen ask for a quit before it returns.
  explicit ScriptedApp(int quitInTurn, bool openResult = true, bool quitInOpen = false)
    : quitInTurn(quitInTurn), openResult(openResult), quitInOpen(quitInOpen)
  {
  }

  std::vector<std::string> calls;
  // Only true if, at the moment the open hook runs, every service OnOpen checks is already up, so
  // the test can tell that the services are opened before the hook rather than after it.
  bool servicesWereOpen = false;

protected:
  bool OnOpen() override
  {
    servicesWereOpen = GetConsole()->IsOpen() && GetIoDevice()->IsOpen() &&
      GetThreadPool().IsValid() && F::Io::IoDevice::Instance() == GetIoDevice().Get() &&
      GetMainThread()->GetName() == "MainThread" && GetTimer().IsRunning();
    // The frame count is recorded with the entry, so the trace shows that open runs at count 0 and
    // each input hook at the number of its own turn.
    calls.push_back("open " + std::to_string(GetFrameCount()));
    if (quitInOpen)
      SetQuitRequested();
    return openResult;
  }
  void OnClose() override { calls.push_back("close"); }
  void OnProcessInput() override { calls.push_back("input " + std::to_string(GetFrameCount())); }
  void OnUpdate() override
  {
    calls.push_back("update");
    // GetFrameCount is unsigned (the tests compare it with 2u), so it is cast for the comparison;
    // the quit is asked for during update, so the render of that same turn is still expected
    // before close.
    if (static_cast<int>(GetFrameCount()) == quitInTurn)
      SetQuitRequested();
  }
  void OnRender() override { calls.push_back("render"); }

private:
  int quitInTurn;
  bool openResult;
  bool quitInOpen;
};
} // namespace

TEST(ApplicationBase, RunsTurnsUntilAQuitAndClosesAfterTheTurnThatAskedForIt)
{
  // With 2: open at count 0, turns 1 and 2 each run input, update and render, the update of turn 2
  // asks to quit, and the loop stops with the count at 2.
  ScriptedApp app(2);
  app.SetMaxFps(1000);
  EXPECT_EQ(app.Run(), 0);
  EXPECT_TRUE(app.servicesWereOpen);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"open 0", "input 1", "update", "render", "input 2",
                                                 "update", "render", "close"}));
  EXPECT_FALSE(app.IsOpen());
  // After Run returns, the console and I/O device pointers are expected to be released and the I/O
  // device singleton gone.
  EXPECT_FALSE(app.GetConsole().IsValid());
  EXPECT_FALSE(app.GetIoDevice().IsValid());
  EXPECT_FALSE(F::Io::IoDevice::HasInstance());
  EXPECT_EQ(app.GetFrameCount(), 2u);
}

TEST(ApplicationBase, AFailedOpenWithAQuitRequestEndsQuietlyWithExitCodeZero)
{
  {
    // The open hook fails but has asked for a quit, so Run is expected to return 0 and run no turn
    // and no close hook.
    ScriptedApp app(1, false, true);
    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.calls, std::vector<std::string>{"open 0"});
    EXPECT_FALSE(app.IsOpen());
  }
  // These checks sit outside the block so they run after the application is destroyed, showing
  // that neither the console nor the application singleton outlives it.
  EXPECT_FALSE(F::Io::Console::HasInstance());
  EXPECT_FALSE(Application::HasInstance());
}

TEST(ApplicationBase, InternedStringsStillHeldAfterTheCloseHookStopTheProgram)
{
  class Holder : public ScriptedApp
  {
  public:
    Holder() : ScriptedApp(1) {}
  protected:
    bool OnOpen() override
    {
      // The member still holds an interned string after the close hook, so the table-size
      // assertion expected at shutdown fires; EXPECT_DEATH runs the block in a child process
      // because it ends the program.
      name = F::UniqString("TruckName");
      return true;
    }
    F::UniqString name;
  };
  EXPECT_DEATH(
    {
      Holder app;
      app.Run();
    },
    "Assertion\\(UniqString::ReferenceTableSize\\(\\) == 0\\) failed!");
}

TEST(ApplicationBase, ASecondApplicationCanRunAfterTheFirstIsGone)
{
  // Each pass builds a fresh application; Instance must point at the live one, which only works if
  // the first one's destruction freed the singleton slot.
  for (int i = 0; i < 2; i++)
  {
    ScriptedApp app(1);
    EXPECT_EQ(Application::Instance(), &app);
    EXPECT_EQ(app.Run(), 0);
  }
}
