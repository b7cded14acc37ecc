#pragma once
// CEGUI::VideoWindow: shows an Ogg Theora video with a television-like switch-on and switch-off.
// All video windows share one decoding thread, which decodes for the window enabled last and
// crosses the host's render barrier once per frame. The thread only decodes into memory; textures
// are made and filled on the main thread while it draws, only when a new picture or a step of the
// switch is due: a playing clip costs what its frames cost to decode and draw, however often the
// GUI is drawn. The window shows the clip's frame texture itself, opaque, and during a switch a
// render target at least as large as the frames, into which the switch draws the picture. Either
// keeps the clip's own proportions, centred and as large as fits inside the window, or with "Crop"
// covering the window, cut at its edges.
#include "framework/core/ptr.h"
#include "framework/io/uri.h"
#include "framework/threading/posix/posixthread.h"
#include "framework/util/string.h"
#include "game/gui/rendertargetwindow.h"
#include "game/gui/uihost.h"
#include "game/gui/videofade.h"

#include <CEGUI/CEGUI.h>
#include <atomic>
#include <deque>
#include <mutex>

class TheoraPlayer;
namespace irr::video
{
class ITexture;
}

namespace CEGUI
{
class VideoWindow : public Window, public IRenderTargetWindow
{
public:
  static const String WidgetTypeName;
  static const String ImagesetPrefix;
  /// The file text of a command that switches the video off.
  static const char* const SwitchOff;
  /// Clips that cannot be played are replaced by this file of the same folder.
  static const char* const StaticClip;
  /// The time of the decoding turns, in ticks of 100 ns; tests put their own clock in.
  using Clock = int64_t (*)();

  struct VideoCommand
  {
    F::String file;
    bool loop = true;
    float fadeSeconds = 0.0f;
  };

  VideoWindow(const String& type, const String& name);
  ~VideoWindow() override;

  /// Plays the file at once, looping, with a switch-on of that many seconds; empties the queue.
  void PlayNow(const F::String& file, float fadeSeconds);
  void QueueVideo(const VideoCommand& command, bool replace);
  /// Stops at once, with a switch-off of that many seconds; empties the queue.
  void Stop(float fadeSeconds);
  void Pause();
  void Resume();
  bool IsPlaying();
  F::Io::URI GetVideoUri();

  /// Main thread, in the render phase: draws the current frame into the window's target when it
  /// changed.
  void RenderToTarget() override;
  /// While shown, when a new picture or a step of the switch waits to be drawn.
  bool WantsFrame() const override { return this->changed && this->isEffectiveVisible(); }
  /// Where the last RenderToTarget put a new picture into the frame texture that the window shows.
  void AddChangedAreas(std::vector<Rectf>& areas) const override;
  /// The window's own drawing while it shows the frame texture, whose pixels are all opaque.
  const GeometryBuffer* OpaqueBuffer() const override;
  /// One decoding turn at the time now; on the decoding thread (tests call it directly).
  void UpdatePlayer(int64_t now);

  /// Pictures handed from the decoder to the main thread so far.
  int GetShownFrames() const { return this->shownFrames; }
  /// Where the picture is drawn, in the window's pixels: the last shown clip's frame fitted inside
  /// the window (or with Crop covering it), or the whole window before the first.
  Rectf GetPictureArea() const;
  /// Whether the picture covers the window, cut at its edges, rather than fitting inside it.
  void SetCrop(bool crop);
  bool IsCrop() const { return this->crop; }
  /// Live video windows, and whether their decoding thread runs.
  static int GetInstanceCount() { return instanceCount; }
  static bool HasDecodingThread();
  /// Waits for a thread that ended with a window destroyed while the frame was drawn; the
  /// application calls it when it closes (a new first window does it as well).
  static void JoinRetiredThread();
  static void SetClock(Clock clock);

protected:
  void onEnabled(WindowEventArgs& e) override;
  void onDisabled(WindowEventArgs& e) override;
  void populateGeometryBuffer() override;

private:
  class VideoThread;

  /// Plays the file, or the folder's static clip when it cannot be played.
  void PlayFile(const F::String& file, bool loop);
  void ProcessQueue(int64_t now);
  bool PopCommand(VideoCommand& command);
  void ClearQueue();
  /// Textures of the driver, made here on the main thread; the picture is copied in when new.
  irr::video::ITexture* UploadFrame();
  /// Lends the frame texture to the GUI's texture that the window draws.
  void WrapFrameTexture();
  void ReleaseTextures();
  /// Makes the render target at least as large as the picture.
  void FitTarget();
  /// Shows that area of the texture, the window drawn anew when it changes.
  void Show(Texture& texture, const Sizef& size);

  static int instanceCount;
  static int nextNumber;
  static F::Ptr<VideoThread> thread;
  static F::Ptr<VideoThread> retiredThread;

  int number;
  Image* image = nullptr;
  TextureTarget* target = nullptr;
  Sizef targetSize{0.0f, 0.0f};
  bool crop = false;
  F::Ptr<TheoraPlayer> theoraPlayer;
  std::mutex playerMutex;
  std::mutex queueMutex;
  std::deque<VideoCommand> queue;
  VideoCommand pending;
  bool hasPending = false;
  VideoFade fade;
  /// The switch's progress (1: the full picture), written by the decoding turn under the player
  /// lock.
  float fadeProgress = 1.0f;
  /// A new picture or another progress of the switch since the target was last drawn.
  std::atomic<bool> changed{true};
  int64_t lastUpdate = -1;
  bool paused = false;
  int64_t pauseStart = 0;
  /// Published by the main thread for the decoding thread, which must not ask the GUI.
  std::atomic<bool> visible{false};
  irr::video::ITexture* blankTexture = nullptr;
  irr::video::ITexture* frameTexture = nullptr;
  /// The frame texture as the GUI draws it; main thread, with an engine only.
  Texture* framePicture = nullptr;
  /// What the window shows, and whether that is the frame texture; main thread.
  const Texture* shownTexture = nullptr;
  Sizef shownSize{0.0f, 0.0f};
  bool showsFrame = false;
  /// The window's part that the last RenderToTarget changed without drawing anew, in the GUI's
  /// pixels.
  Rectf changedArea{0.0f, 0.0f, 0.0f, 0.0f};
  /// The frame size of the clip shown last; main thread.
  Sizef pictureSize{0.0f, 0.0f};
  std::atomic<int> shownFrames{0};
};
} // namespace CEGUI
