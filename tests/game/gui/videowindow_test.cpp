// The video window in the headless GUI: its decoding turns, queue and fallback, and its decoding
// thread crossing a render barrier that the test owns.
#include "game/gui/videowindow.h"

#include "framework/threading/barrier.h"
#include "game/gui/dialoghandler.h"
#include "support/fakeconsole.h"
#include "support/guienvironment.h"
#include "support/recordedgeometry.h"
#include "support/tempfolder.h"
#include "support/testclips.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <gtest/gtest.h>
#include <vector>

using CEGUI::VideoWindow;
using TestSupport::Rgb;

namespace
{
constexpr int64_t Ms = VideoFade::TicksPerSecond / 1000;

std::atomic<int64_t> now{0};
int64_t FakeClock() { return now.load(); }

/// The application as the video window sees it: no engine, the test's barrier (or none), and
/// the list of windows drawn in each crossing.
class VideoHost : public UiHost, public F::ICallable
{
public:
  explicit VideoHost(bool withBarrier) : barrier(withBarrier ? new F::Threading::Barrier(this) : nullptr) {}
  ~VideoHost() override { delete this->barrier; }
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->handler; }
  irr::IrrlichtDevice* GetDevice() const override { return nullptr; }
  F::Threading::Barrier* GetRenderSync() override { return this->barrier; }
  void AddRenderTarget(IRenderTargetWindow* window) override { this->targets.push_back(window); }
  void RemoveRenderTarget(IRenderTargetWindow* window) override
  {
    this->targets.erase(std::remove(this->targets.begin(), this->targets.end(), window), this->targets.end());
  }
  /// One drawn frame, 40 ms after the last. The clock moves while the decoding thread waits in
  /// the barrier, so that its turns never see the time change under them.
  void Call() override
  {
    now += 40 * Ms;
    for (IRenderTargetWindow* target : this->targets)
      target->RenderToTarget();
    if (this->duringDraw)
      std::exchange(this->duringDraw, nullptr)();
  }
  void Frame() { this->barrier->Enter(); }

  F::Threading::Barrier* barrier;
  std::vector<IRenderTargetWindow*> targets;
  /// Runs once in the next drawn frame, as the GUI's clean-up of destroyed windows does.
  std::function<void()> duringDraw;
  F::Ptr<DialogHandler> handler;
};

class VideoWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    VideoWindow::SetClock(&FakeClock);
    now = 1000 * VideoFade::TicksPerSecond;
    std::vector<Rgb> red(25, Rgb{220, 20, 20}), blue(25, Rgb{20, 20, 220});
    folder.Write("red.ogg", TestSupport::MakeColourClip(32, 32, red));
    folder.Write("blue.ogg", TestSupport::MakeColourClip(32, 32, blue));
    folder.Write("static.ogg", TestSupport::MakeColourClip(32, 32, {{90, 90, 90}, {160, 160, 160}}));
  }
  void TearDown() override { VideoWindow::SetClock(nullptr); }

  static CEGUI::VideoWindow* Create()
  {
    auto* window = static_cast<CEGUI::VideoWindow*>(
      CEGUI::WindowManager::getSingleton().createWindow(CEGUI::VideoWindow::WidgetTypeName));
    // Enabled is the default, so the thread learns of the window by an explicit enable.
    window->setEnabled(false);
    window->setEnabled(true);
    return window;
  }
  static void Destroy(CEGUI::VideoWindow* window)
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  F::String File(const char* name) const { return F::String::FromUtf8((folder / name).c_str()); }

  TestSupport::TempFolder folder;
};

} // namespace

TEST_F(VideoWindowTest, TheDecodingThreadDecodesForTheEnabledWindowOncePerFrame)
{
  VideoHost host(true);
  VideoWindow* window = Create();
  EXPECT_TRUE(VideoWindow::HasDecodingThread());
  EXPECT_EQ(host.barrier->GetNumThreads(), 2);
  window->PlayNow(File("red.ogg"), 0.0f);
  for (int i = 0; i < 10; ++i)
    host.Frame();
  // Each turn decodes the frame due 40 ms later; the first drawn frame only publishes visibility.
  EXPECT_GE(window->GetShownFrames(), 8);
  EXPECT_LE(window->GetShownFrames(), 10);
  Destroy(window);
  EXPECT_FALSE(VideoWindow::HasDecodingThread());
  EXPECT_EQ(host.barrier->GetNumThreads(), 1);
}

// The last window goes while its thread decodes or waits in the barrier: the thread must end
// without the main thread drawing, and a new window must start a new one.
TEST_F(VideoWindowTest, DestroyingTheLastWindowWhileItDecodesEndsTheThread)
{
  VideoHost host(true);
  for (int round = 0; round < 60; ++round)
  {
    VideoWindow* window = Create();
    window->PlayNow(File(round % 2 ? "red.ogg" : "blue.ogg"), 0.5f);
    for (int i = 0; i < round % 5; ++i)
      host.Frame();
    const int64_t drawn = host.barrier->GetCrossingCount();
    Destroy(window);
    ASSERT_FALSE(VideoWindow::HasDecodingThread());
    EXPECT_EQ(host.barrier->GetNumThreads(), 1);
    EXPECT_EQ(host.barrier->GetCrossingCount(), drawn) << "the thread's end drew a frame";
    EXPECT_EQ(VideoWindow::GetInstanceCount(), 0);
  }
  host.Frame();
}

// The GUI destroys windows while it draws, when the decoding thread is held in the barrier: the
// thread leaves the barrier with that frame and is joined afterwards.
TEST_F(VideoWindowTest, DestroyingTheLastWindowWhileTheFrameIsDrawnEndsTheThread)
{
  VideoHost host(true);
  for (int round = 0; round < 20; ++round)
  {
    VideoWindow* window = Create();
    window->PlayNow(File("red.ogg"), 0.0f);
    for (int i = 0; i < round % 3; ++i)
      host.Frame();
    host.duringDraw = [window] { Destroy(window); };
    host.Frame();
    EXPECT_FALSE(VideoWindow::HasDecodingThread());
    VideoWindow::JoinRetiredThread();
    EXPECT_EQ(host.barrier->GetNumThreads(), 1);
    host.Frame();
  }
}

TEST_F(VideoWindowTest, TwoWindowsShareTheThreadUntilTheLastGoes)
{
  VideoHost host(true);
  VideoWindow* first = Create();
  VideoWindow* second = Create();
  first->PlayNow(File("red.ogg"), 0.0f);
  second->PlayNow(File("blue.ogg"), 0.0f);
  for (int i = 0; i < 5; ++i)
    host.Frame();
  Destroy(second);
  EXPECT_TRUE(VideoWindow::HasDecodingThread());
  first->setEnabled(false);
  first->setEnabled(true);
  const int before = first->GetShownFrames();
  for (int i = 0; i < 5; ++i)
    host.Frame();
  EXPECT_FALSE(first->IsPlaying()) << "disabling stops the video";
  EXPECT_EQ(first->GetShownFrames(), before);
  first->PlayNow(File("red.ogg"), 0.0f);
  for (int i = 0; i < 5; ++i)
    host.Frame();
  EXPECT_GT(first->GetShownFrames(), before);
  Destroy(first);
  EXPECT_FALSE(VideoWindow::HasDecodingThread());
}

TEST_F(VideoWindowTest, QueuedVideosWaitForAClipThatDoesNotLoopAndReplaceALoopingOne)
{
  VideoHost host(false);
  VideoWindow* window = Create();
  window->RenderToTarget();
  const F::String red = File("red.ogg"), blue = File("blue.ogg");
  // Replace drops what was queued before.
  window->QueueVideo({File("static.ogg"), false, 0.0f}, false);
  window->QueueVideo({red, false, 0.0f}, true);
  window->UpdatePlayer(now);
  EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(red).AsString());
  window->QueueVideo({blue, true, 0.0f}, false);
  for (int i = 0; i < 10; ++i)
    window->UpdatePlayer(now += 40 * Ms);
  EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(red).AsString()) << "red does not loop: blue waits";
  for (int i = 0; i < 20; ++i)
    window->UpdatePlayer(now += 40 * Ms);
  EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(blue).AsString());
  // Blue loops: a queued video with a fade switches over in two halves.
  window->QueueVideo({red, true, 2.0f}, false);
  window->UpdatePlayer(now += 40 * Ms);
  window->UpdatePlayer(now += 500 * Ms);
  EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(blue).AsString());
  window->UpdatePlayer(now += 500 * Ms);
  EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(red).AsString());
  window->QueueVideo({VideoWindow::SwitchOff, false, 0.0f}, false);
  window->UpdatePlayer(now += 1000 * Ms);
  window->UpdatePlayer(now += 40 * Ms);
  EXPECT_FALSE(window->IsPlaying());
  Destroy(window);
}

TEST_F(VideoWindowTest, AClipThatCannotBePlayedFallsBackToTheStaticClip)
{
  VideoHost host(false);
  VideoWindow* window = Create();
  folder.Write("broken.ogg", "OggS but nothing of a video");
  for (const char* name : {"missing.ogg", "broken.ogg"})
  {
    TestSupport::FakeConsole console;
    window->PlayNow(File(name), 0.0f);
    EXPECT_TRUE(window->IsPlaying()) << name;
    EXPECT_EQ(window->GetVideoUri().AsString(), F::Io::URI(File("static.ogg")).AsString()) << name;
    EXPECT_FALSE(console.seen.empty());
  }
  std::filesystem::remove(folder / "static.ogg");
  {
    TestSupport::FakeConsole console;
    window->PlayNow(File("missing.ogg"), 0.0f);
    EXPECT_FALSE(window->IsPlaying());
  }
  Destroy(window);
}

TEST_F(VideoWindowTest, TheClipKeepsItsFramesProportionsCentredInOrCoveringTheWindow)
{
  VideoHost host(false);
  folder.Write("narrow.ogg", TestSupport::MakeColourClip(64, 48, {{200, 30, 30}, {30, 200, 30}}));
  VideoWindow* window = Create();
  window->setSize(CEGUI::USize(CEGUI::UDim(0.0f, 320.0f), CEGUI::UDim(0.0f, 180.0f)));
  // Where the window draws its picture in the next frame; without an engine nothing else marks
  // the window for drawing anew.
  const auto drawn = [&] {
    window->RenderToTarget();
    window->invalidate();
    window->render();
    return TestSupport::RecordedGeometry::Bounds(window->getGeometryBuffer());
  };
  EXPECT_EQ(CEGUI::Rectf(0, 0, 320, 180), drawn()) << "before its first picture";
  window->PlayNow(File("narrow.ogg"), 0.0f);
  window->UpdatePlayer(now += 40 * Ms);
  EXPECT_EQ(CEGUI::Rectf(40, 0, 280, 180), drawn());
  ASSERT_GT(window->GetShownFrames(), 0);
  EXPECT_EQ(window->GetPictureArea(), drawn());
  window->PlayNow(File("red.ogg"), 0.0f);
  window->UpdatePlayer(now += 40 * Ms);
  EXPECT_EQ(CEGUI::Rectf(70, 0, 250, 180), drawn()) << "a square clip after it";
  // With Crop (as the layouts set it) the clip covers the window, which cuts what overhangs.
  window->setProperty("Crop", "true");
  EXPECT_EQ(CEGUI::Rectf(0, -70, 320, 250), drawn());
  window->PlayNow(File("narrow.ogg"), 0.0f);
  window->UpdatePlayer(now += 40 * Ms);
  EXPECT_EQ(CEGUI::Rectf(0, -30, 320, 210), drawn());
  Destroy(window);
}

// The GUI draws as often as it likes (the mouse moves, 120 frames a second): the window asks for
// a frame, and draws its target, only for a new picture of the clip or a step of its switch.
TEST_F(VideoWindowTest, AClipAsksForFramesAtItsOwnRateAndItsSwitchAtEveryStep)
{
  VideoHost host(false);
  VideoWindow* window = Create();
  window->PlayNow(File("red.ogg"), 0.0f);
  window->RenderToTarget();
  EXPECT_FALSE(window->WantsFrame()) << "the first picture is drawn";
  // Turns of the decoder 8 ms apart; the frames the window asks for, each drawn at once.
  const auto wanted = [&](int turns) {
    int frames = 0;
    for (int i = 0; i < turns; ++i)
    {
      window->UpdatePlayer(now += 8 * Ms);
      if (window->WantsFrame())
      {
        ++frames;
        window->RenderToTarget();
      }
    }
    return frames;
  };
  const int shown = window->GetShownFrames();
  const int second = wanted(125);
  EXPECT_NEAR(second, 25, 1) << "a second of a clip at 25 frames a second";
  EXPECT_EQ(window->GetShownFrames() - shown, second) << "each frame asked for shows a new picture";
  window->Pause();
  EXPECT_EQ(wanted(50), 0) << "paused";
  window->Resume();
  window->Stop(0.5f);
  EXPECT_EQ(wanted(50), 50) << "the switch-off moves at every turn";
  EXPECT_LE(wanted(50), 13) << "until it has ended";
  EXPECT_EQ(wanted(50), 0) << "switched off";
  window->hide();
  window->RenderToTarget();
  window->PlayNow(File("blue.ogg"), 0.0f);
  EXPECT_FALSE(window->WantsFrame()) << "hidden";
  Destroy(window);
}

TEST_F(VideoWindowTest, PauseHoldsTheVideoAndAHiddenWindowDoesNotDecode)
{
  VideoHost host(false);
  VideoWindow* window = Create();
  window->RenderToTarget();
  window->PlayNow(File("red.ogg"), 0.0f);
  window->RenderToTarget();
  const int first = window->GetShownFrames();
  window->Pause();
  for (int i = 0; i < 5; ++i)
    window->UpdatePlayer(now += 40 * Ms);
  window->RenderToTarget();
  EXPECT_EQ(window->GetShownFrames(), first);
  window->Resume();
  window->UpdatePlayer(now += 40 * Ms);
  window->RenderToTarget();
  EXPECT_EQ(window->GetShownFrames(), first + 1);
  window->hide();
  window->RenderToTarget();
  window->UpdatePlayer(now += 40 * Ms);
  window->show();
  window->RenderToTarget();
  EXPECT_EQ(window->GetShownFrames(), first + 1);
  Destroy(window);
}
