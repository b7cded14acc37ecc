/*
 * Builds the loading screen once on attach: a backdrop root holding a centred picture above a bar,
 * whose paper-coloured fill holds the blue progress window. OnEnter takes the state host's pending
 * resources and resets the cursor. Each OnFrame first sizes the progress window from the weighted
 * share, then loads the next resource. Once the cursor is past the end, OnFrame tells the host the
 * resources are loaded and returns "MainMenu". OnLeave empties the list and OnDetach destroys the
 * windows, so OnAttach must come before OnEnter.
 */
#include "game/states/loadingstate.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "game/res/soundbankresource.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(LoadingState, "LoadingState", "LDGS", StateHandler);

const F::String LoadingState::Name = "Loading";

namespace
{
const char* const PictureImage = "loading_img";
const char* const PictureFile = "splash/loading.jpg";

// Centred windows align to the parent's centre, so the area's x and y become offsets from that
// centre rather than from the top left corner.
CEGUI::Window* CreateImage(const F::String& name, const CEGUI::URect& area, const F::String& image, bool centred)
{
  CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(UiUtil::StaticImageLook.AsCeguiString(),
                                                                            name.AsCeguiString());
  if (centred)
  {
    window->setHorizontalAlignment(CEGUI::HA_CENTRE);
    window->setVerticalAlignment(CEGUI::VA_CENTRE);
  }
  window->setArea(area);
  window->setProperty("Image", image.AsCeguiString());
  return window;
}

CEGUI::URect Area(float x, float y, float width, float height)
{
  return CEGUI::URect(CEGUI::UDim(x, 0), CEGUI::UDim(y, 0), CEGUI::UDim(x + width, 0), CEGUI::UDim(y + height, 0));
}
} // namespace

LoadingState::LoadingState() { this->name = Name; }

LoadingState::~LoadingState() { this->pending.Clear(); }

// The checks run in order and the first class that matches wins; any other type weighs 0.09.
float LoadingState::Weight(const F::Resource::ResourceHandle& resource)
{
  const F::Rtti& type = *resource.GetRtti();
  if (type.IsDerivedFrom(ImagesetResource::RTTI))
    return 0.01f;
  if (type.IsDerivedFrom(AnimationResource::RTTI))
    return 0.22f;
  if (type.IsDerivedFrom(LayoutResource::RTTI))
    return 0.76f;
  if (type.IsDerivedFrom(SoundBankResource::RTTI))
    return 0.02f;
  return 0.09f;
}

float LoadingState::Progress(const Pending& pending, int cursor)
{
  if (pending.IsEmpty())
    return 1.0f;
  float total = 0.0f;
  float done = 0.0f;
  // The loop adds every weight and takes `done` as the running total through the entry at
  // `cursor`. With weights 0.76, 0.01, 0.22 and cursor 1, done is 0.77 and total 0.99, giving
  // about 0.78. A negative cursor leaves done at 0. Every weight is positive, so total is never 0
  // here.
  for (int i = 0; i < pending.Size(); ++i)
  {
    total += Weight(*pending[i]);
    if (i == cursor)
      done = total;
  }
  // Past the end everything is loaded: the bar stays full in the frame that leaves.
  if (cursor >= pending.Size())
    done = total;
  return done / total;
}

void LoadingState::OnAttach()
{
  F_ASSERT(this->rootWindow == nullptr);
  const UiUtil::Pixels screen = UiUtil::GetScreenSize();
  // A zero height would divide by zero, so an aspect of 1 stands in for it.
  const float screenAspect = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
  // The menus' backdrop and a bar of the work areas' paper filling with motorway blue: the game's
  // look from its first picture on.
  CEGUI::Window* root = CEGUI::WindowManager::getSingleton().createWindow(
    (UiUtil::LookPrefix + "/Backdrop").AsCeguiString(), "loading_root");
  root->setArea(Area(0, 0, 1, 1));
  // Stays 0 when the picture cannot be read; the picture window then gets zero width and no image
  // name.
  float pictureAspect = 0.0f;
  CEGUI::ImageManager& images = CEGUI::ImageManager::getSingleton();
  try
  {
    if (!images.isDefined(PictureImage))
      images.addFromImageFile(PictureImage, PictureFile, "");
    const CEGUI::Sizef size = images.get(PictureImage).getRenderedSize();
    pictureAspect = size.d_height > 0.0f ? size.d_width / size.d_height : 0.0f;
  }
  catch (const CEGUI::Exception& error)
  {
    // Without its picture the screen still shows the bar.
    F::Warning("Loading picture '%s' could not be read: %s\n", PictureFile, error.getMessage().c_str());
  }
  // The width is relative to the screen width, so dividing by the screen's aspect keeps the
  // picture's own proportions. A 4:3 picture on a 16:9 screen gets 0.12 of the width and 0.16 of
  // the height: 0.12 × 1.778 / 0.16 = 1.333. The y of -0.08 lifts its centre above the screen's
  // centre.
  CEGUI::Window* picture = CreateImage("loading_root_img", Area(0, -0.08f, pictureAspect * 0.16f / screenAspect, 0.16f),
                                       pictureAspect > 0.0f ? F::String(PictureImage) : F::String(), true);
  root->addChild(picture);
  // The same division keeps the bar's pixel width at 0.6 of the screen height, whatever the
  // screen's shape.
  CEGUI::Window* bar = CreateImage("loading_root_bar", Area(0, 0.1f, 0.6f / screenAspect, 0.04f),
                                   UiUtil::ImageName("colormap", "motorway_edge"), true);
  root->addChild(bar);
  // The fill is slightly smaller than the bar, so the bar's edge image shows around it as a frame.
  CEGUI::Window* fill =
    CreateImage("loading_root_bar_fill", Area(0, 0, 0.99f, 0.85f), UiUtil::ImageName("colormap", "paper"), true);
  bar->addChild(fill);
  // Not centred, so it grows from the left edge as OnFrame changes its width.
  CEGUI::Window* progress = CreateImage("loading_root_bar_fill_progress", Area(0, 0, 1, 1),
                                        UiUtil::ImageName("colormap", "motorway_blue"), false);
  fill->addChild(progress);
  this->rootWindow = root;
  this->progressWindow = progress;
}

void LoadingState::OnDetach()
{
  F_ASSERT(this->rootWindow != nullptr);
  // Destroying the root also takes its children. Cleaning the dead pool frees them now, and the
  // cleared pointers let OnAttach's assertion hold on a later attach.
  CEGUI::WindowManager::getSingleton().destroyWindow(this->rootWindow);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  this->rootWindow = nullptr;
  this->progressWindow = nullptr;
}

void LoadingState::OnEnter(const F::String&)
{
  F_ASSERT(this->rootWindow != nullptr);
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.getMouseCursor().hide();
  context.setRootWindow(this->rootWindow);
  // Hidden until the first frame sets its width, so no bar from an earlier visit shows.
  this->progressWindow->setVisible(false);
  // Also resets the cursor, so every entry starts loading from the first resource.
  this->pending = StateHost::Instance()->GetPendingResources();
  this->loadCursor = 0;
}

void LoadingState::OnLeave(const F::String&)
{
  F_ASSERT(this->rootWindow != nullptr);
  this->pending.Clear();
  this->loadCursor = 0;
}

// Only the GUI library's exceptions are caught here. After one is caught, the early return skips
// the second warning.
void LoadingState::LoadOrWarn(F::Resource::ResourceHandle& resource)
{
  // A damaged or missing data file costs its feature, never the start: the GUI library throws for
  // files it cannot read, the other types report a failed state.
  try
  {
    resource.Load();
  }
  catch (const CEGUI::Exception& error)
  {
    F::Warning("The resource '%s' could not be read: %s\n", resource.Id().Get().AsCharPtr(), error.getMessage().c_str());
    return;
  }
  if (!resource.IsLoaded())
    F::Warning("The resource '%s' could not be loaded; the game goes on without it.\n", resource.Id().Get().AsCharPtr());
}

F::String LoadingState::OnFrame()
{
  // The width is set before this frame's load, so the drawn bar counts the resources loaded in
  // earlier frames. At the end the cursor equals the size and the share is 1.
  const float progress = this->GetProgress();
  this->progressWindow->setWidth(CEGUI::UDim(progress, 0));
  // The window is shown only while its width comes to at least a pixel.
  this->progressWindow->setVisible(this->progressWindow->getPixelSize().d_width > 0.0f);
  // One resource per frame lets the screen redraw the bar between loads.
  if (this->loadCursor >= 0 && this->loadCursor < this->pending.Size())
  {
    const F::Ptr<F::Resource::ResourceHandle>& resource = this->pending[this->loadCursor];
    // The cursor moves on before the load, so a resource that fails is never tried again.
    this->loadCursor += 1;
    // A resource two states declared, or one loaded before, is loaded once.
    if (!resource->IsLoaded())
      LoadOrWarn(*resource);
    return F::String();
  }
  // Reached in the frame after the last load, which draws the full bar before the state leaves.
  StateHost::Instance()->OnResourcesLoaded();
  return "MainMenu";
}

// Returning true consumes every event, so nothing reaches the screens behind.
bool LoadingState::OnInput(const irr::SEvent&)
{
  // Nothing reaches the GUI while loading.
  return true;
}
