/*
 * Shows each splash picture in turn, centred on a white background and scaled to fit the screen.
 * OnEnter builds the windows and registers one image per picture. OnFrame moves to the next
 * picture on the first frame, after a cut or once the display time has passed. OnLeave destroys
 * the windows, images and textures. Time is counted in clock ticks from shownAt.
 */
#include "game/states/splashstate.h"

#include "framework/core/debug.h"
#include "framework/io/console.h"
#include "framework/time/posix/systemclock.h"
#include "framework/time/timespan.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(SplashState, "SplashState", "SPLS", StateHandler);

const F::String SplashState::Name = "Splash";

namespace
{
const char* const Pictures[] = {"splash/quill.jpg", "splash/title.jpg"};
}

// The pictures' times are spans, which a wall clock set back or forward would stretch or cut.
SplashState::SplashState() : clock(&F::Time::SystemClock::MonotonicTicks) { this->name = Name; }

SplashState::~SplashState() { this->images.Clear(); }

SplashState::Fraction SplashState::FitToScreen(float pictureWidth, float pictureHeight, float screenWidth,
                                               float screenHeight)
{
  // A zero or negative screen size would divide by zero or flip signs, so the picture gets no area
  // instead.
  if (screenWidth <= 0.0f || screenHeight <= 0.0f)
    return {0.0f, 0.0f};
  Fraction size = {pictureWidth / screenWidth, pictureHeight / screenHeight};
  // Example: a 3840 x 1080 picture on a 1920 x 1080 screen gives 2 x 1, scaled here to 1 x 0.5; a
  // 960 x 540 one stays 0.5 x 0.5 and is never enlarged.
  if (size.width > 1.0f)
  {
    size.height /= size.width;
    size.width = 1.0f;
  }
  // Checked after the width, so a picture too large both ways ends within 1 x 1: 2000 x 4000 on
  // 1000 x 1000 gives 2 x 4, then 1 x 2, then 0.5 x 1.
  if (size.height > 1.0f)
  {
    size.width /= size.height;
    size.height = 1.0f;
  }
  return size;
}

void SplashState::OnEnter(const F::String&)
{
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.getMouseCursor().hide();
  CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* root = windows.createWindow("DefaultWindow", "splash_root");
  context.setRootWindow(root);
  CEGUI::Window* background = windows.createWindow(UiUtil::StaticImageLook.AsCeguiString(), "splash_bg");
  background->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
  background->setProperty("Image", UiUtil::ImageName("colormap", "white").AsCeguiString());
  root->addChild(background);
  CEGUI::Window* picture = windows.createWindow(UiUtil::StaticImageLook.AsCeguiString(), "splash_img");
  picture->setHorizontalAlignment(CEGUI::HA_CENTRE);
  picture->setVerticalAlignment(CEGUI::VA_CENTRE);
  root->addChild(picture);
  CEGUI::ImageManager& imageManager = CEGUI::ImageManager::getSingleton();
  // Both branches append, so slot i of images matches Pictures[i].
  for (int i = 0; i < static_cast<int>(sizeof(Pictures) / sizeof(Pictures[0])); ++i)
  {
    const F::String image = F::String::FromFormat("splash_img_%d", i);
    try
    {
      // An image already defined under that name is kept and not loaded a second time.
      if (!imageManager.isDefined(image.AsCeguiString()))
        imageManager.addFromImageFile(image.AsCeguiString(), Pictures[i], "");
      this->images.Append(image);
    }
    catch (const CEGUI::Exception& error)
    {
      // A missing picture leaves its slot white; the start goes on.
      F::Warning("Splash picture '%s' could not be read: %s\n", Pictures[i], error.getMessage().c_str());
      this->images.Append(F::String());
    }
  }
  // -1 makes the first OnFrame show picture 0 at once.
  this->current = -1;
}

void SplashState::OnLeave(const F::String&)
{
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  CEGUI::Window* sheet = context.getRootWindow();
  // The context lets go of the sheet before it is destroyed; cleanDeadPool then frees the windows
  // that destroyWindow only marked.
  context.setRootWindow(nullptr);
  if (sheet != nullptr)
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(sheet);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  // Empty slots loaded nothing; each loaded image is destroyed together with the texture of the
  // same name.
  for (const F::String& image : this->images)
    if (image.IsValid())
    {
      CEGUI::ImageManager::getSingleton().destroy(image.AsCeguiString());
      CEGUI::System::getSingleton().getRenderer()->destroyTexture(image.AsCeguiString());
    }
  this->images.Clear();
  this->current = -1;
}

double SplashState::Elapsed() const
{
  // At 100 ns a tick, 25,000,000 ticks since the picture appeared read as 2.5 seconds.
  return static_cast<double>(this->clock() - this->shownAt) / F::TimeSpan::TicksPerSecond;
}

F::String SplashState::OnFrame()
{
  // Advances on the first frame, after input cut the picture short, or once it has been up
  // imageDuration (5 s).
  if (this->current == -1 || this->cutShort || this->Elapsed() >= this->imageDuration)
  {
    this->current += 1;
    // Past the last picture the state asks for "Loading", and the last picture stays on screen.
    if (this->current == this->images.Size())
      return "Loading";
    CEGUI::Window* picture = UiUtil::FindWindow("splash_img");
    const F::String& image = this->images[this->current];
    CEGUI::Sizef pixels(0.0f, 0.0f);
    // An unreadable picture keeps a 0 x 0 size, so its window gets no area and only white shows.
    if (image.IsValid())
      pixels = CEGUI::ImageManager::getSingleton().get(image.AsCeguiString()).getRenderedSize();
    const UiUtil::Pixels screen = UiUtil::GetScreenSize();
    const Fraction size = FitToScreen(pixels.d_width, pixels.d_height, screen.x, screen.y);
    picture->setArea(CEGUI::URect(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(size.width, 0),
                                  CEGUI::UDim(size.height, 0)));
    picture->setProperty("Image", image.AsCeguiString());
    F::Printf("Splash picture %d of %d shown.\n", this->current + 1, this->images.Size());
    // The timer and the cut mark restart with each picture, so input on one never ends the next.
    this->shownAt = this->clock();
    this->cutShort = false;
  }
  return F::String();
}

bool SplashState::OnInput(const irr::SEvent& event)
{
  const bool input = event.EventType == irr::EET_KEY_INPUT_EVENT || event.EventType == irr::EET_MOUSE_INPUT_EVENT;
  // Input counts only once a picture is up and has been shown for skipDelay (1 s); a key 0.4 s in
  // is ignored.
  if (input && this->current >= 0 && this->Elapsed() >= this->skipDelay)
    this->cutShort = true;
  // Nothing reaches the GUI during the splash.
  return true;
}
