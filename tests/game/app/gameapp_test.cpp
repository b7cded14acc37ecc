/*
 * Tests GameApp's state switching, input routing, pending-resource order, screenshot naming and
 * handling of the settings file. Each FakeState writes its callbacks into the shared `calls` list
 * as "Name.what(argument)". The fixture registers three of them and empties the list, and Calls()
 * joins and empties it after every step, so each expectation sees only the calls of that step.
 * Switches come from RequestState or from the name a state's OnFrame returns, and they happen only
 * inside OnUpdate.
 */
#include "game/app/gameapp.h"

#include "framework/io/iodevice.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "game/res/soundbankresource.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace
{
// Shared by every FakeState and cleared by the fixture and by Calls(); a test that skips Calls()
// between steps sees the earlier step's calls mixed into the next.
std::vector<std::string> calls;

/// Records its calls; OnFrame answers `next` once set.
class FakeState : public StateHandler
{
public:
  // GameApp finds a state by this name, as AStateIsFoundByItsName shows.
  explicit FakeState(const char* stateName) { this->name = stateName; }
  void AddResource(const F::Ptr<F::Resource::ResourceHandle>& resource) { this->resources.Append(resource); }
  void OnAttach() override { Record("attach", ""); }
  void OnDetach() override { Record("detach", ""); }
  void OnEnter(const F::String& previous) override { Record("enter", previous.AsCharPtr()); }
  void OnLeave(const F::String& next) override { Record("leave", next.AsCharPtr()); }
  // Returns `next` on every frame; per the step table, an empty answer or the running state's own
  // name leads to no switch.
  F::String OnFrame() override { return next; }
  bool OnInput(const irr::SEvent& event) override
  {
    Record("input", event.EventType == irr::EET_KEY_INPUT_EVENT ? "key" : "other");
    // What OnEvent returns for an event that reaches this state, as the key cases show.
    return consumeInput;
  }
  F::String next;
  bool consumeInput = false;

private:
  void Record(const char* what, const char* other)
  {
    // For example "Splash.leave(MainMenu)", or "Splash.enter()" when there was no previous state.
    calls.push_back(std::string(this->Name().AsCharPtr()) + "." + what + "(" + other + ")");
  }
};

// Makes OnUpdate and UnregisterStates callable, so a test can run one update at a time and detach
// the states at a point it chooses.
class TestApp : public GameApp
{
public:
  using GameApp::OnUpdate;
  using GameApp::UnregisterStates;
};

class GameAppStates : public ::testing::Test
{
protected:
  GameAppStates()
  {
    // The second clear below drops whatever AddState recorded, so every test starts with an empty
    // record.
    calls.clear();
    for (const char* name : {"Splash", "MainMenu", "Game"})
    {
      F::Ptr<FakeState> state(new FakeState(name));
      app.AddState(F::Ptr<StateHandler>(state.Get()));
      // Kept with their own type so tests can set `next`, `consumeInput` and resources without
      // casting.
      states.push_back(state);
    }
    calls.clear();
  }
  // Detaches the states before the fixture's members are destroyed.
  ~GameAppStates() override { app.UnregisterStates(); }

  std::string Calls()
  {
    std::string text;
    for (const std::string& call : calls)
      text += call + " ";
    calls.clear();
    return text;
  }

  TestApp app;
  std::vector<F::Ptr<FakeState>> states;
};

TEST_F(GameAppStates, TheRequestedStateIsEnteredInTheNextUpdate)
{
  app.RequestState("Splash");
  // A request alone calls nothing; the switch waits for the update, and the first enter gets an
  // empty previous name.
  EXPECT_EQ("", Calls());
  app.OnUpdate();
  EXPECT_EQ("Splash.enter() ", Calls());
  EXPECT_EQ("Splash", std::string(app.CurrentState().AsCharPtr()));
}

TEST_F(GameAppStates, SwitchesFollowTheStatesAnswersAndRequestsWin)
{
  struct Step
  {
    const char* request;    // made before the update, or null
    const char* answer;     // what the current state's OnFrame returns
    const char* calls;      // what the update calls
  };
  // Traced: Splash answering "MainMenu" leaves Splash and enters MainMenu; a request for Game made
  // while MainMenu answers "Splash" wins; "Exit" only leaves Game, enters nothing and sets the
  // quit flag.
  const Step steps[] = {
    {"Splash", "", "Splash.enter() "},
    {nullptr, "", ""},
    {nullptr, "Splash", ""},
    {nullptr, "MainMenu", "Splash.leave(MainMenu) MainMenu.enter(Splash) "},
    {"Game", "Splash", "MainMenu.leave(Game) Game.enter(MainMenu) "},
    {"Exit", "", "Game.leave(Exit) "},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.calls);
    if (step.request != nullptr)
      app.RequestState(step.request);
    // Before the first update no state is current, so there is no state to give an answer to.
    if (app.CurrentState().IsValid())
      static_cast<FakeState*>(app.GetState(app.CurrentState()).Get())->next = step.answer;
    app.OnUpdate();
    EXPECT_EQ(step.calls, Calls());
  }
  EXPECT_TRUE(app.IsQuitRequested());
}

TEST_F(GameAppStates, ClosingTheWindowLeavesTheRunningStateForExitBeforeAnyDetach)
{
  app.RequestState("Game");
  app.OnUpdate();
  Calls();
  // Closing the window is this flag; the update must leave Game for "Exit" as its first call, and
  // only UnregisterStates detaches, with no state entered.
  app.SetQuitRequested();
  app.OnUpdate();
  app.UnregisterStates();
  const std::string seen = Calls();
  EXPECT_EQ(0u, seen.find("Game.leave(Exit) ")) << seen;
  EXPECT_NE(std::string::npos, seen.find("Game.detach()"));
  EXPECT_NE(std::string::npos, seen.find("Splash.detach()"));
  EXPECT_EQ(std::string::npos, seen.find("enter"));
}

// The pending list groups all states' resources by class (imagesets, animations, layouts, then
// sound banks), and a layout added by two states appears twice, giving five entries.
TEST_F(GameAppStates, PendingResourcesComeByClassImagesetsFirstAndKeepDuplicates)
{
  F::Ptr<F::Resource::ResourceHandle> layout(new LayoutResource);
  F::Ptr<F::Resource::ResourceHandle> anim(new AnimationResource);
  F::Ptr<F::Resource::ResourceHandle> imageset(new ImagesetResource);
  F::Ptr<F::Resource::ResourceHandle> sounds(new SoundBankResource);
  states[0]->AddResource(sounds);
  states[0]->AddResource(layout);
  states[0]->AddResource(anim);
  states[1]->AddResource(layout);
  states[1]->AddResource(imageset);
  const F::Array<F::Ptr<F::Resource::ResourceHandle>> pending = app.GetPendingResources();
  ASSERT_EQ(5, pending.Size());
  EXPECT_EQ(imageset, pending[0]);
  EXPECT_EQ(anim, pending[1]);
  EXPECT_EQ(layout, pending[2]);
  EXPECT_EQ(layout, pending[3]);
  EXPECT_EQ(sounds, pending[4]);
}

TEST_F(GameAppStates, AStateIsFoundByItsName)
{
  EXPECT_TRUE(app.GetState("Game").IsValid());
  EXPECT_FALSE(app.GetState("Options").IsValid());
}

irr::SEvent Key(irr::EKEY_CODE key, wchar_t character, bool pressed)
{
  // Zero-initialised, so every field the helper does not set is zero.
  irr::SEvent event = {};
  event.EventType = irr::EET_KEY_INPUT_EVENT;
  event.KeyInput.Key = key;
  event.KeyInput.Char = character;
  event.KeyInput.PressedDown = pressed;
  return event;
}

TEST_F(GameAppStates, KeysReachTheRunningStateExceptTheShellsOwn)
{
  app.RequestState("Game");
  app.OnUpdate();
  Calls();
  struct Case
  {
    const char* what;
    irr::SEvent event;
    bool stateConsumes;
    bool consumed;
    const char* calls;
  };
  irr::SEvent mouse = {};
  mouse.EventType = irr::EET_MOUSE_INPUT_EVENT;
  // Mouse events reach the state as "other". The console key, the grave accent character and
  // releases of PrintScreen or Snapshot are consumed without the state ever seeing them.
  const Case cases[] = {
    {"a letter", Key(irr::KEY_KEY_A, L'a', true), true, true, "Game.input(key) "},
    {"a letter the state leaves", Key(irr::KEY_KEY_A, L'a', true), false, false, "Game.input(key) "},
    {"the mouse", mouse, true, true, "Game.input(other) "},
    {"the console key", Key(irr::KEY_OEM_5, L'^', true), true, true, ""},
    {"the grave accent", Key(irr::KEY_KEY_0, L'`', true), true, true, ""},
    // A release takes no picture; the key is the shell's all the same.
    {"PrintScreen released", Key(irr::KEY_PRINT, 0, false), true, true, ""},
    {"Snapshot released", Key(irr::KEY_SNAPSHOT, 0, false), true, true, ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    // states[2] is Game, the running state.
    states[2]->consumeInput = c.stateConsumes;
    EXPECT_EQ(c.consumed, app.OnEvent(c.event));
    EXPECT_EQ(c.calls, Calls());
  }
}

TEST(GameApp, ScreenshotsOfOneSecondGetTheirOwnFiles)
{
  TestSupport::TempFolder folder;
  F::Ptr<F::Io::IoDevice> device(new F::Io::IoDevice);
  device->Open();
  const F::String dir = F::String::FromUtf8((folder / "").c_str());
  // The first call gets the bare time stamp; once that file exists the next gets "-2", then "-3".
  EXPECT_EQ(folder / "screenshot20130506080000.png", GameApp::ScreenshotFile(dir, "20130506080000").AsCharPtr());
  folder.Write("screenshot20130506080000.png", "x");
  EXPECT_EQ(folder / "screenshot20130506080000-2.png", GameApp::ScreenshotFile(dir, "20130506080000").AsCharPtr());
  folder.Write("screenshot20130506080000-2.png", "x");
  EXPECT_EQ(folder / "screenshot20130506080000-3.png", GameApp::ScreenshotFile(dir, "20130506080000").AsCharPtr());
  device->Close();
}
// Makes CeguiApp's ReadSettings callable from the test.
class SettingsApp : public GameApp
{
public:
  using CeguiApp::ReadSettings;
};

/// A socket is a file that exists but that no one can open for reading, root included (whom
/// rights would not stop).
void MakeUnreadableFile(const std::string& path)
{
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  // The address is zeroed and at most size minus one bytes are copied, so the path stays
  // terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // Binding creates the socket file at the path, and it remains after close. A failed ASSERT only
  // returns from this helper.
  ASSERT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  close(fd);
}

// A missing or readable file is saved with width=1024. An unreadable one gets a warning,
// SaveSettings returns false, and the socket stays in place.
TEST(GameApp, AnUnreadableSettingsFileIsNeitherFatalNorWrittenOver)
{
  F::Ptr<F::Io::IoDevice> device(new F::Io::IoDevice);
  device->Open();
  enum File
  {
    Missing,
    Readable,
    Unreadable
  };
  struct Case
  {
    const char* what;
    File file;
    bool saved;
  };
  const Case cases[] = {
    {"first start", Missing, true},
    {"a readable file", Readable, true},
    {"a file that cannot be read", Unreadable, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    TestSupport::TempFolder folder;
    const std::string path = folder / "settings.ini";
    if (c.file == Readable)
      folder.Write("settings.ini", "[game]\r\nlog=true\r\n");
    if (c.file == Unreadable)
      MakeUnreadableFile(path);
    TestSupport::FakeConsole console;
    SettingsApp app;
    app.SetSettingsFile(F::String::FromUtf8(path.c_str()));
    app.ReadSettings();
    app.GetSettings().SetInt("display", "width", 1024);
    EXPECT_EQ(app.SaveSettings(), c.saved);
    const bool warned = std::any_of(console.seen.begin(), console.seen.end(), [&](const std::string& seen) {
      // rfind from position 0 matches only when the line starts with the warning.
      return seen.rfind("warning:The settings file '" + path + "' cannot be read", 0) == 0;
    });
    EXPECT_EQ(warned, c.file == Unreadable);
    if (c.file == Unreadable)
      EXPECT_TRUE(std::filesystem::is_socket(path));
    else
      EXPECT_NE(folder.Read("settings.ini").find("width=1024"), std::string::npos);
  }
  device->Close();
}
} // namespace
