// The video window, its render target and its decoding thread.
#include "game/gui/videowindow.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/threading/barrier.h"
#include "game/gui/picturearea.h"
#include "game/video/theoraplayer.h"

#include <CEGUI/RendererModules/Irrlicht/Texture.h>
#include <algorithm>
#include <chrono>
#include <cstring>
#include <irrlicht.h>

namespace CEGUI
{
const String VideoWindow::WidgetTypeName("CEGUI/VideoWindow");
const String VideoWindow::ImagesetPrefix("ImagesetVideoWindow_");
// ProcessQueue and UpdatePlayer compare command files with this text. A command carrying it stops
// the clip instead of playing one.
const char* const VideoWindow::SwitchOff = "[NULL]";
// PlayFile looks for this name in the failing file's folder, or uses it bare when the path has no
// slash.
const char* const VideoWindow::StaticClip = "static.ogg";

// instanceCount decides when the shared thread starts and finishes. nextNumber only grows, so
// every window's image and texture names stay distinct, even after other windows are destroyed.
int VideoWindow::instanceCount = 0;
int VideoWindow::nextNumber = 0;

namespace
{
int64_t SteadyTicks()
{
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, VideoFade::TicksPerSecond>>;
  // Ticks of 100 ns, the unit VideoFade counts in. The epoch does not matter, because only
  // differences of these values are used.
  return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Atomic because SetClock may swap it while the decoding thread loads it on every turn.
std::atomic<VideoWindow::Clock> clock{&SteadyTicks};

/// "Crop", read and written through a plain cast of the receiver: the library's member-pointer
/// property template trips the undefined-behaviour checker on a window with two bases.
class CropProperty : public Property
{
public:
  // The default text "false" matches the initial value of crop.
  CropProperty()
      : Property("Crop", "Whether the picture covers the window, cut at its edges, rather than fitting inside it.",
                 "false", true, "bool", VideoWindow::WidgetTypeName)
  {
  }
  String get(const PropertyReceiver* receiver) const override
  {
    return PropertyHelper<bool>::toString(static_cast<const VideoWindow*>(receiver)->IsCrop());
  }
  void set(PropertyReceiver* receiver, const String& value) override
  {
    static_cast<VideoWindow*>(receiver)->SetCrop(PropertyHelper<bool>::fromString(value));
  }
  Property* clone() const override { return new CropProperty(*this); }
};

// There is one instance for all windows. Each constructor passes its address to addProperty, so it
// must outlive every window.
CropProperty cropProperty;
} // namespace

/// Decodes for the current window once per frame, then waits in the render barrier until the
/// main thread has drawn.
class VideoWindow::VideoThread : public F::Threading::Thread
{
public:
  // Joins the barrier here, before Start, so the registration comes before the thread's first
  // Enter.
  explicit VideoThread(F::Threading::Barrier* barrier) : barrier(barrier)
  {
    this->barrier->AddThread();
    this->SetName("VideoThread");
  }

  void SetCurrent(VideoWindow* window)
  {
    // The turn lock makes the switch wait until a turn running for the previous window has ended.
    std::lock_guard<std::mutex> lock(this->turnMutex);
    this->current = window;
  }

  /// Returns when the window is no longer current and no turn runs for it.
  void Forget(VideoWindow* window)
  {
    // Taking the turn lock waits out a running UpdatePlayer, so the destructor can then free the
    // player. A different current window stays current.
    std::lock_guard<std::mutex> lock(this->turnMutex);
    if (this->current == window)
      this->current = nullptr;
  }

  /// Main thread: stops the thread. Outside the barrier it crosses the barrier without drawing for
  /// as long as the thread may still be held in it, and waits for its end. Inside the barrier's
  /// callback (the GUI destroys windows while it draws) the thread is held in this crossing: it
  /// is dismissed from the barrier, ends when the crossing does and is joined later.
  /// True when the thread has ended.
  bool Finish()
  {
    // Stop only asks. Run sees the request at the top of its next turn.
    this->Stop();
    // Inside the barrier's callback, the thread may be waiting in this very crossing, which cannot
    // end while the main thread waits here. Dismissing it lets the crossing finish, and the
    // destructor keeps the thread as retiredThread.
    if (this->barrier->IsOwnerInside())
    {
      this->dismissed = true;
      this->barrier->Dismiss();
      return false;
    }
    // Each crossing without callback releases the thread from one Enter. The loop repeats until
    // Run has set left, so the thread is never stranded in a crossing.
    while (!this->left)
      this->barrier->EnterWithoutCallback();
    // Joins the thread, which has already left the barrier by this point.
    this->Wait();
    return true;
  }

protected:
  void Run() override
  {
    // Each turn decodes under the turn lock but crosses the barrier outside it, so SetCurrent and
    // Forget never wait for a whole frame.
    while (!this->IsStopRequested())
    {
      {
        std::lock_guard<std::mutex> lock(this->turnMutex);
        if (this->current != nullptr)
          this->current->UpdatePlayer(clock.load()());
      }
      this->barrier->Enter();
    }
    // Dismiss has already taken a dismissed thread off the barrier.
    if (!this->dismissed)
      this->barrier->RemoveThread();
    // Set last, once the barrier no longer counts the thread; Finish polls this flag.
    this->left = true;
  }

private:
  F::Threading::Barrier* barrier;
  std::mutex turnMutex;
  VideoWindow* current = nullptr;
  std::atomic<bool> left{false};
  std::atomic<bool> dismissed{false};
};

// thread is shared by all live windows. retiredThread holds a dismissed thread until
// JoinRetiredThread waits for it.
F::Ptr<VideoWindow::VideoThread> VideoWindow::thread;
F::Ptr<VideoWindow::VideoThread> VideoWindow::retiredThread;

VideoWindow::VideoWindow(const String& type, const String& name) : Window(type, name), number(nextNumber++)
{
  // Only the first live window starts the thread, after joining one retired by an earlier last
  // window. Without a host or render barrier no thread runs, and nothing decodes unless
  // UpdatePlayer is called.
  if (instanceCount++ == 0)
  {
    JoinRetiredThread();
    F::Threading::Barrier* barrier = UiHost::HasInstance() ? UiHost::Instance()->GetRenderSync() : nullptr;
    if (barrier != nullptr)
    {
      thread = new VideoThread(barrier);
      thread->Start();
    }
  }
  // For number 3 this gives "ImagesetVideoWindow_/VideoImage_3".
  const String imageName = ImagesetPrefix + "/VideoImage_" + PropertyHelper<int>::toString(this->number);
  BasicImage& picture = static_cast<BasicImage&>(ImageManager::getSingleton().create("BasicImage", imageName));
  picture.setAutoScaled(ASM_Disabled);
  this->target = System::getSingleton().getRenderer()->createTextureTarget();
  this->image = &picture;
  // pictureSize is still 0 by 0 here, so FitTarget keeps the target's initial size and the window
  // shows the empty target.
  this->FitTarget();
  this->Show(this->target->getTexture(), this->targetSize);
  this->addProperty(&cropProperty);
  this->theoraPlayer = new TheoraPlayer;
  // Registering with the host makes the host call RenderToTarget for this window.
  if (UiHost::HasInstance())
    UiHost::Instance()->AddRenderTarget(this);
}

VideoWindow::~VideoWindow()
{
  F_ASSERT(VideoWindow::instanceCount > 0);
  // Unregistering and Forget come first, so no render call or decoding turn reaches the window
  // while its player and textures are torn down.
  if (UiHost::HasInstance())
    UiHost::Instance()->RemoveRenderTarget(this);
  if (thread.IsValid())
    thread->Forget(this);
  {
    std::lock_guard<std::mutex> lock(this->playerMutex);
    this->theoraPlayer->Stop();
  }
  ImageManager::getSingleton().destroy(*this->image);
  System::getSingleton().getRenderer()->destroyTextureTarget(this->target);
  this->ReleaseTextures();
  // The last window stops the shared thread. When this runs inside the barrier's callback, the
  // thread cannot be joined yet and is kept for JoinRetiredThread.
  if (--instanceCount == 0 && thread.IsValid())
  {
    if (!thread->Finish())
      retiredThread = thread;
    thread = nullptr;
  }
}

bool VideoWindow::HasDecodingThread() { return thread.IsValid(); }

void VideoWindow::JoinRetiredThread()
{
  if (!retiredThread.IsValid())
    return;
  retiredThread->Wait();
  retiredThread = nullptr;
}

// A null clock restores the steady clock.
void VideoWindow::SetClock(Clock newClock) { clock = newClock != nullptr ? newClock : &SteadyTicks; }

void VideoWindow::PlayFile(const F::String& file, bool loop)
{
  // Set before playing, so the next render draws even when the file fails.
  this->changed = true;
  // When Play returns false, the folder's static clip loops in its place: "videos/intro.ogg" falls
  // back to "videos/static.ogg", and a bare "intro.ogg" to "static.ogg".
  if (this->theoraPlayer->Play(F::Io::URI(file), loop))
    return;
  const std::string text = file.AsCharPtr();
  const size_t slash = text.find_last_of('/');
  const std::string fallback = (slash == std::string::npos ? std::string() : text.substr(0, slash + 1)) + StaticClip;
  // If the static clip itself failed, this returns instead of trying it again.
  if (text == fallback)
    return;
  F::Warning("VideoWindow: showing %s instead of %s.", fallback.c_str(), text.c_str());
  this->theoraPlayer->Play(F::Io::URI(fallback.c_str()), true);
}

void VideoWindow::PlayNow(const F::String& file, float fadeSeconds)
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  this->PlayFile(file, true);
  // A time of zero or less starts state None, so At reports the full picture at once.
  this->fade.Start(fadeSeconds > 0.0f ? VideoFade::SwitchingOn : VideoFade::None, fadeSeconds, clock.load()());
  // Drops a pending switch and queued commands, so neither can replace this clip later.
  this->hasPending = false;
  this->ClearQueue();
  this->paused = false;
}

void VideoWindow::QueueVideo(const VideoCommand& command, bool replace)
{
  std::lock_guard<std::mutex> lock(this->queueMutex);
  if (replace)
    this->queue.clear();
  this->queue.push_back(command);
}

void VideoWindow::Stop(float fadeSeconds)
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  if (this->theoraPlayer->IsPlaying())
  {
    this->theoraPlayer->Stop();
    if (fadeSeconds > 0.0f)
      this->fade.Start(VideoFade::SwitchingOff, fadeSeconds, clock.load()());
  }
  this->hasPending = false;
  this->ClearQueue();
  this->paused = false;
}

void VideoWindow::Pause()
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  // Only a playing clip pauses. pauseStart lets Resume move the fade's start later by the paused
  // time: 2 s of pause adds 20000000 ticks.
  if (!this->paused && this->theoraPlayer->IsPlaying())
  {
    this->pauseStart = clock.load()();
    this->paused = true;
  }
}

void VideoWindow::Resume()
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  if (this->paused && this->theoraPlayer->IsPlaying())
  {
    this->fade.Delay(clock.load()() - this->pauseStart);
    this->paused = false;
  }
}

bool VideoWindow::IsPlaying()
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  return this->theoraPlayer->IsPlaying();
}

F::Io::URI VideoWindow::GetVideoUri()
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  return this->theoraPlayer->GetUri();
}

void VideoWindow::ClearQueue()
{
  std::lock_guard<std::mutex> lock(this->queueMutex);
  this->queue.clear();
}

// Takes commands oldest first under the queue lock, so QueueVideo may run on another thread
// meanwhile.
bool VideoWindow::PopCommand(VideoCommand& command)
{
  std::lock_guard<std::mutex> lock(this->queueMutex);
  if (this->queue.empty())
    return false;
  command = this->queue.front();
  this->queue.pop_front();
  return true;
}

void VideoWindow::ProcessQueue(int64_t now)
{
  // A queued video waits for the end of a clip that does not loop, but replaces a looping one.
  if (this->fade.GetState() != VideoFade::None || (this->theoraPlayer->IsPlaying() && !this->theoraPlayer->IsLooping()))
    return;
  // Reached only while no switch runs, since any fade state other than None returns above. A
  // command with an empty file is popped and dropped.
  VideoCommand command;
  if (!this->PopCommand(command) || command.file.IsEmpty())
    return;
  // SwitchOff stops the clip at once; with fade seconds, the picture then collapses over that
  // time.
  if (command.file == SwitchOff)
  {
    if (this->theoraPlayer->IsPlaying())
    {
      this->theoraPlayer->Stop();
      if (command.fadeSeconds > 0.0f)
        this->fade.Start(VideoFade::SwitchingOff, command.fadeSeconds, now);
    }
  }
  else if (command.fadeSeconds > 0.0f && this->theoraPlayer->IsPlaying())
  {
    // The new clip waits in pending until At reports switchNow halfway through the switch, when
    // UpdatePlayer starts it.
    this->fade.Start(VideoFade::SwitchingOver, command.fadeSeconds, now);
    this->pending = command;
    this->hasPending = true;
  }
  else
  {
    // With no fade or nothing playing, the clip starts at once.
    this->PlayFile(command.file, command.loop);
  }
}

void VideoWindow::UpdatePlayer(int64_t now)
{
  std::lock_guard<std::mutex> lock(this->playerMutex);
  // RenderToTarget publishes visible. A hidden window leaves its queue, clip and lastUpdate
  // untouched, so the first turn after showing again passes the hidden time to Update.
  if (!this->visible)
    return;
  this->ProcessQueue(now);
  // The first turn starts the clock instead of catching up on time before it.
  if (this->lastUpdate < 0)
    this->lastUpdate = now;
  // 10000 ticks make a millisecond, so 333333 ticks give 33 ms, and the rest is not carried to the
  // next turn. The cap at 1 << 30 keeps the int from overflowing.
  const int milliseconds = static_cast<int>(std::min<int64_t>((now - this->lastUpdate) / 10000, 1 << 30));
  this->lastUpdate = now;
  // lastUpdate has already moved, so a paused clip does not hand the paused time to Update after
  // Resume.
  if (this->paused && this->theoraPlayer->IsPlaying())
    return;
  this->theoraPlayer->Update(milliseconds);
  const VideoFade::Progress progress = this->fade.At(now);
  // A new decoded frame or a moved switch raises changed, which makes WantsFrame ask the main
  // thread to draw.
  if (this->theoraPlayer->HasNewFrame() || progress.t != this->fadeProgress)
    this->changed = true;
  this->fadeProgress = progress.t;
  // switchNow comes once, in the middle of a SwitchingOver, so the pending clip starts as the
  // picture begins to grow again.
  if (progress.switchNow && this->hasPending)
  {
    if (this->pending.file == SwitchOff)
      this->theoraPlayer->Stop();
    else if (!this->pending.file.IsEmpty())
      this->PlayFile(this->pending.file, this->pending.loop);
    this->hasPending = false;
  }
}

void VideoWindow::onEnabled(WindowEventArgs& e)
{
  Window::onEnabled(e);
  // The window enabled last becomes the one the thread decodes for.
  if (thread.IsValid())
    thread->SetCurrent(this);
}

void VideoWindow::onDisabled(WindowEventArgs& e)
{
  Window::onDisabled(e);
  // Clears the thread's window, whichever window it was, then stops this clip without a fade.
  if (thread.IsValid())
    thread->SetCurrent(nullptr);
  this->Stop(0.0f);
}

Rectf VideoWindow::GetPictureArea() const
{
  return ::PictureArea(this->pictureSize, Rectf(Vector2f(0, 0), d_pixelSize), this->crop);
}

void VideoWindow::SetCrop(bool newCrop)
{
  if (this->crop == newCrop)
    return;
  this->crop = newCrop;
  this->invalidate();
}

void VideoWindow::FitTarget()
{
  // The target only grows: a smaller clip after a larger one is drawn over all of it, which the
  // picture area maps back to the clip's proportions.
  const Sizef before = this->target->getTexture().getSize();
  // For example, a 640x360 target and a 480x480 clip give a 640x480 target.
  if (before.d_width < this->pictureSize.d_width || before.d_height < this->pictureSize.d_height)
    this->target->declareRenderSize(Sizef(std::max(before.d_width, this->pictureSize.d_width),
                                          std::max(before.d_height, this->pictureSize.d_height)));
  // targetSize is read back from the texture, not taken from the declared size.
  this->targetSize = this->target->getTexture().getSize();
}

void VideoWindow::Show(Texture& texture, const Sizef& size)
{
  // A target that grew has a new texture of the engine under the same texture of the GUI.
  if (&texture == this->shownTexture && size == this->shownSize)
    return;
  // image is the BasicImage made in the constructor.
  auto* picture = static_cast<BasicImage*>(this->image);
  picture->setTexture(&texture);
  picture->setArea(Rectf(Vector2f(0.0f, 0.0f), size));
  this->shownTexture = &texture;
  this->shownSize = size;
  // Lets OpaqueBuffer hand out the geometry only while the frame texture itself is shown. The
  // render target used during a switch does not count.
  this->showsFrame = &texture == this->framePicture;
  this->invalidate();
}

void VideoWindow::AddChangedAreas(std::vector<Rectf>& areas) const
{
  // RenderToTarget resets the area on every call, so an empty one adds nothing.
  if (this->changedArea.getWidth() > 0.0f && this->changedArea.getHeight() > 0.0f)
    areas.push_back(this->changedArea);
}

const GeometryBuffer* VideoWindow::OpaqueBuffer() const
{
  return this->showsFrame && this->isEffectiveVisible() ? d_geometry : nullptr;
}

void VideoWindow::populateGeometryBuffer()
{
  // An all-white colour leaves the texture's pixels untinted.
  this->image->render(*d_geometry, this->GetPictureArea(), nullptr, ColourRect(Colour(0xFFFFFFFF)));
}

irr::video::ITexture* VideoWindow::UploadFrame()
{
  // Runs under the player lock from RenderToTarget, so the decoder cannot change the image while
  // it is copied.
  irr::IrrlichtDevice* device = UiHost::HasInstance() ? UiHost::Instance()->GetDevice() : nullptr;
  irr::video::IVideoDriver* driver = device != nullptr ? device->getVideoDriver() : nullptr;
  TheoraPlayer& player = *this->theoraPlayer;
  if (player.HasNewFrame())
  {
    // Clearing the flag first means each decoded frame is counted and copied once.
    player.ClearNewFrame();
    ++this->shownFrames;
    this->pictureSize = Sizef(static_cast<float>(player.GetWidth()), static_cast<float>(player.GetHeight()));
    if (driver != nullptr)
    {
      const irr::core::dimension2du size(static_cast<irr::u32>(player.GetWidth()),
                                         static_cast<irr::u32>(player.GetHeight()));
      // A clip of another size needs a new texture; WrapFrameTexture then points the GUI's texture
      // at it.
      if (this->frameTexture != nullptr && this->frameTexture->getOriginalSize() != size)
      {
        driver->removeTexture(this->frameTexture);
        this->frameTexture = nullptr;
      }
      if (this->frameTexture == nullptr)
      {
        // Mipmaps are switched off only for creating the frame texture; the driver's flag is then
        // restored for other textures.
        const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
        driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
        const std::string name = "CTheoraTexture_" + std::to_string(this->number);
        this->frameTexture = driver->addTexture(size, name.c_str(), irr::video::ECF_A8R8G8B8);
        driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
        if (this->frameTexture == nullptr)
          F::Warning("TheoraPlayer: Failed to create texture.");
        this->WrapFrameTexture();
      }
      if (this->frameTexture != nullptr)
      {
        auto* pixels = static_cast<uint8_t*>(this->frameTexture->lock(irr::video::ETLM_WRITE_ONLY));
        if (pixels == nullptr)
        {
          F::Warning("TheoraPlayer: Failed locking texture.");
        }
        else
        {
          // Rows are copied one at a time because the texture's pitch may exceed the frame's row:
          // a 640-wide frame copies 2560 bytes into each pitch-spaced row.
          const size_t row = static_cast<size_t>(player.GetWidth()) * 4;
          for (int y = 0; y < player.GetHeight(); ++y)
            std::memcpy(pixels + static_cast<size_t>(y) * this->frameTexture->getPitch(),
                        player.GetImage().data() + static_cast<size_t>(y) * row, row);
          this->frameTexture->unlock();
        }
      }
    }
  }
  // Without a frame texture, a 2 by 2 texture filled with opaque black stands in. It is made once
  // per window.
  if (this->frameTexture != nullptr)
    return this->frameTexture;
  if (this->blankTexture == nullptr && driver != nullptr)
  {
    const std::string name = "CTheoraPlayerBlankTexture_" + std::to_string(this->number);
    this->blankTexture = driver->addTexture(irr::core::dimension2du(2, 2), name.c_str(), irr::video::ECF_A8R8G8B8);
    if (this->blankTexture != nullptr)
    {
      auto* pixels = static_cast<uint8_t*>(this->blankTexture->lock(irr::video::ETLM_WRITE_ONLY));
      if (pixels != nullptr)
      {
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 2; ++x)
            reinterpret_cast<uint32_t*>(pixels + y * this->blankTexture->getPitch())[x] = 0xFF000000u;
        this->blankTexture->unlock();
      }
    }
  }
  return this->blankTexture;
}

void VideoWindow::WrapFrameTexture()
{
  // The GUI's texture is made once per window and kept when the frame texture is remade.
  if (this->framePicture == nullptr)
  {
    const String name = ImagesetPrefix + "/Frame_" + PropertyHelper<int>::toString(this->number);
    this->framePicture = &System::getSingleton().getRenderer()->createTexture(name);
  }
  // The GUI's texture only lends the engine's: it is given back before the GUI's goes.
  if (auto* picture = dynamic_cast<IrrlichtTexture*>(this->framePicture))
    picture->setIrrlichtTexture(this->frameTexture);
}

void VideoWindow::ReleaseTextures()
{
  // The GUI's texture lets go of the engine's before being destroyed. Engine textures are removed
  // only while a device exists.
  if (this->framePicture != nullptr)
  {
    if (auto* picture = dynamic_cast<IrrlichtTexture*>(this->framePicture))
      picture->setIrrlichtTexture(nullptr);
    System::getSingleton().getRenderer()->destroyTexture(*this->framePicture);
    this->framePicture = nullptr;
  }
  irr::IrrlichtDevice* device = UiHost::HasInstance() ? UiHost::Instance()->GetDevice() : nullptr;
  if (device == nullptr)
    return;
  for (irr::video::ITexture* texture : {this->frameTexture, this->blankTexture})
    if (texture != nullptr)
      device->getVideoDriver()->removeTexture(texture);
  // Clearing the pointers keeps a later call from removing the textures again.
  this->frameTexture = this->blankTexture = nullptr;
}

void VideoWindow::RenderToTarget()
{
  // Publishes visible for the decoding thread's next turn. Resetting changedArea makes
  // AddChangedAreas report only this call's change.
  this->visible = this->isEffectiveVisible();
  this->changedArea = Rectf(0.0f, 0.0f, 0.0f, 0.0f);
  if (!this->visible || !this->changed)
    return;
  float t = 1.0f;
  irr::video::ITexture* texture;
  const int shownBefore = this->shownFrames;
  {
    std::lock_guard<std::mutex> lock(this->playerMutex);
    // Cleared under the lock before the upload, so a frame decoded afterwards raises the flag
    // again instead of being lost.
    this->changed = false;
    texture = this->UploadFrame();
    t = this->fadeProgress;
  }
  // The whole picture shows the frame texture itself; only the switch draws into the target.
  if (t >= 1.0f && this->framePicture != nullptr && texture == this->frameTexture)
  {
    // At the full picture, the frame texture is shown directly and the target is unused. Only a
    // new frame reports the picture's area, moved to the screen and clipped, as changed.
    this->Show(*this->framePicture, this->pictureSize);
    if (this->shownFrames != shownBefore)
    {
      Rectf area = this->GetPictureArea();
      area.offset(this->getUnclippedOuterRect().get().getPosition());
      this->changedArea = area.getIntersection(this->getOuterRectClipper());
    }
    return;
  }
  // During a switch, or with the blank texture, the picture is drawn into the target, which the
  // window then shows.
  this->FitTarget();
  this->Show(this->target->getTexture(), this->targetSize);
  irr::IrrlichtDevice* device = UiHost::HasInstance() ? UiHost::Instance()->GetDevice() : nullptr;
  if (device == nullptr || texture == nullptr)
    return;
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  using irr::video::S3DVertex;
  using irr::video::SColor;
  const float width = this->targetSize.d_width, height = this->targetSize.d_height;
  float x[4], y[4];
  // The corners are in the target's pixels, matching the quad drawn into it.
  VideoFade::Corners(t, width, height, x, y);
  const irr::core::vector3df normal(0, 0, 1);
  const float u[4] = {0, 1, 0, 1}, v[4] = {0, 0, 1, 1};
  const float edgeX[4] = {0, width, 0, width}, edgeY[4] = {0, 0, height, height};
  const irr::u32 tint[4] = {0x18FF0000, 0x14FF0000, 0x14008000, 0x18008000};
  // Vertices 0 to 3 are the picture at the switch's corners, and 4 to 7 cover the whole target for
  // the tint. Both sets use the same texture coordinates.
  S3DVertex vertices[8];
  for (int i = 0; i < 4; ++i)
  {
    vertices[i] = S3DVertex(irr::core::vector3df(x[i], y[i], 0), normal, SColor(0xFFFFFFFF), {u[i], v[i]});
    vertices[i + 4] = S3DVertex(irr::core::vector3df(edgeX[i], edgeY[i], 0), normal, SColor(tint[i]), {u[i], v[i]});
  }
  const irr::u16 videoIndices[6] = {0, 1, 2, 1, 3, 2};
  const irr::u16 tintIndices[6] = {4, 5, 6, 5, 7, 6};

  // The target is cleared, the tint drawn over all of it with vertex alpha, and then the picture
  // drawn on top.
  this->target->clear();
  this->target->activate();
  irr::video::SMaterial tintMaterial;
  tintMaterial.Lighting = false;
  tintMaterial.MaterialType = irr::video::EMT_TRANSPARENT_VERTEX_ALPHA;
  // Only colour is written, so the tint leaves the target's alpha as the clear left it.
  tintMaterial.ColorMask = irr::video::ECP_RGB;
  driver->setMaterial(tintMaterial);
  driver->draw2DVertexPrimitiveList(vertices, 8, tintIndices, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                    irr::video::EIT_16BIT);
  irr::video::SMaterial videoMaterial;
  videoMaterial.Lighting = false;
  videoMaterial.setTexture(0, texture);
  // Clamping keeps the picture's edges from sampling the opposite side of the texture.
  videoMaterial.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP_TO_EDGE;
  videoMaterial.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP_TO_EDGE;
  driver->setMaterial(videoMaterial);
  driver->draw2DVertexPrimitiveList(vertices, 8, videoIndices, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                    irr::video::EIT_16BIT);
  this->target->deactivate();
}
} // namespace CEGUI
