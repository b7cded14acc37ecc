/*
 * Fits a GUI laid out at the reference resolution to the actual display. The constructor records
 * the reference and current sizes and registers a global "scaling finished" event. Rescale first
 * converts every window's area to purely relative coordinates through MakeRelative, then places
 * the menu, panel, screen and information roots according to the display's aspect ratio, fires the
 * event and lays out the whole tree again. The text scale is the display height over the reference
 * height, which windows can read through a read-only "TextScale" property. The aspect helpers sort
 * a width and height into five known ratios.
 */
#include "game/gui/uiscaler.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"

#include <algorithm>
#include <cmath>

// Listeners subscribe to the global event as "UiScaler/ScalingFinished".
const CEGUI::String UiScaler::EventNamespace("UiScaler");
const CEGUI::String UiScaler::EventScalingFinished("ScalingFinished");

namespace
{
// Ascending order; NearestAspectClass relies on it to stop early. The index in this table is the
// aspect class.
const float AspectRatios[] = {1.25f, 4.0f / 3.0f, 1.6f, 5.0f / 3.0f, 16.0f / 9.0f};
constexpr int AspectCount = 5;

// A window whose RescaleIgnore property is true is skipped by MakeRelative together with its whole
// subtree.
bool IsIgnored(const CEGUI::Window* window)
{
  return window->isPropertyPresent("RescaleIgnore") &&
         CEGUI::PropertyHelper<bool>::fromString(window->getProperty("RescaleIgnore"));
}

// Turns a pixel rectangle into edges relative to the parent. For example, x = 100 in an
// 800-pixel-wide parent becomes a scale of 0.125.
CEGUI::URect RelativeArea(float x, float y, float w, float h, const CEGUI::Sizef& parent)
{
  return CEGUI::URect(CEGUI::UDim(x / parent.d_width, 0.0f), CEGUI::UDim(y / parent.d_height, 0.0f),
                      CEGUI::UDim((x + w) / parent.d_width, 0.0f), CEGUI::UDim((y + h) / parent.d_height, 0.0f));
}

// A top-level window measures against the root container instead of a parent.
CEGUI::Sizef ParentPixels(const CEGUI::Window* window)
{
  return window->getParent() ? window->getParent()->getPixelSize() : window->getRootContainerSize();
}

/// "TextScale": read-only, the scale at the moment it is read, so that a window made after the
/// scaler's pass scales as those made before it.
class TextScaleProperty : public CEGUI::Property
{
public:
  TextScaleProperty()
    : CEGUI::Property("TextScale", "The scale of the text, the display's height over 800: read-only.", "1", false,
                      "float", "UiScaler")
  {
  }
  // Computed on every read, so the value always follows the current screen size.
  CEGUI::String get(const CEGUI::PropertyReceiver*) const override
  {
    return CEGUI::PropertyHelper<float>::toString(UiScaler::TextScale());
  }
  // Writes are ignored; isWritable reports this to the GUI library.
  void set(CEGUI::PropertyReceiver*, const CEGUI::String&) override {}
  bool isWritable() const override { return false; }
  CEGUI::Property* clone() const override { return new TextScaleProperty(*this); }
};
// A single property object whose address AddTextScale hands to each window, so it lives at
// namespace scope for the whole program.
TextScaleProperty textScale;
} // namespace

UiScaler::UiScaler(int width, int height)
  : refSize{UiUtil::RefResolution.width, UiUtil::RefResolution.height}, curSize{width, height}
{
  F_ASSERT(this->refSize.height > 0);
  F_ASSERT(this->curSize.height > 0);
  // These ratios only last until Rescale replaces scaleX and scaleY with the screen area's own
  // scale.
  this->scaleY = static_cast<float>(height) / static_cast<float>(this->refSize.height);
  this->scaleX = static_cast<float>(width) / static_cast<float>(this->refSize.width);
  this->heightScale = static_cast<float>(height) / static_cast<float>(this->refSize.height);
  CEGUI::GlobalEventSet& events = CEGUI::GlobalEventSet::getSingleton();
  // Checked first because several scalers can be built, and the event must be added only once.
  if (!events.isEventPresent(EventNamespace + "/" + EventScalingFinished))
    events.addEvent(EventNamespace + "/" + EventScalingFinished);
}

void UiScaler::Rescale(CEGUI::Window* root)
{
  if (root == nullptr)
    return;
  // Every window becomes relative against the reference first, so the setArea calls below need
  // only the four roots.
  MakeRelative(root, this->refSize, this->curSize);
  CEGUI::Window* menuRoot = UiUtil::FindWindow("menu_root");
  CEGUI::Window* screenRoot = UiUtil::FindWindow("screen_root");
  CEGUI::Window* panelRoot = UiUtil::FindWindow("panel_root");

  const float W = static_cast<float>(this->curSize.width);
  const float H = static_cast<float>(this->curSize.height);
  const float s = H / static_cast<float>(this->refSize.height);
  // The menu is an H by H square centred horizontally. At 1920x1080, half = 420, so the menu spans
  // x = 420 to 1500.
  const float half = (W - H) / 2.0f;
  const UiUtil::Pixels ref{static_cast<float>(this->refSize.width), static_cast<float>(this->refSize.height)};
  const UiUtil::Pixels screenAt = UiUtil::GetAbsolutePosition(screenRoot, ref);
  const UiUtil::Pixels screenSize = UiUtil::GetPixelSize(screenRoot, ref);
  const float screenAspect = screenSize.x / screenSize.y;
  const UiUtil::Pixels panelSize = UiUtil::GetPixelSize(panelRoot, ref);
  // The panel keeps its reference aspect ratio at the full display height.
  const float panelWidth = panelSize.x / panelSize.y * H;

  float x = screenAt.x * s;
  float y = screenAt.y * s;
  float w = screenSize.x * s;
  float h = screenSize.y * s;
  const float a = W / H;
  // Near 16:10, the screen area keeps its scaled reference position and size unchanged.
  if (std::fabs(a - 1.6f) < 0.01f)
  {
  }
  else if (a > 1.6f)
  {
    // The screen area's own reference height: a fixed 764 would stretch a shorter area up over
    // the information bar. It never rises above its scaled place below that bar. It reaches to
    // the right edge with the margin it has at 16:10, a little wider than its drawn shape: kept
    // to that shape it would end far short of the edge and leave the backdrop showing.
    h = screenSize.y * s;
    y = std::max((H - h) / 2.0f, screenAt.y * s);
    w = W - x - (ref.x - screenAt.x - screenSize.x) * s;
  }
  else if (a < 1.4f)
  {
    // Narrow displays, such as 5:4 = 1.25 or 4:3 ≈ 1.33: the screen spans the width less 36 scaled
    // pixels, keeps its aspect ratio and is centred, but never sits above its scaled top position.
    // The panel's parent is then brought to the front.
    w = W - 36.0f * s;
    h = w / screenAspect;
    x = (W - w) / 2.0f;
    y = std::max((H - h) / 2.0f, screenAt.y * s);
    if (panelRoot->getParent() != nullptr)
      panelRoot->getParent()->moveToFront();
  }
  else
  {
    // Displays between 1.4 and 1.6, such as 3:2: the screen fills the width to the left of the
    // panel less 18 scaled pixels, and keeps its scaled x and y.
    w = W - panelWidth - 18.0f * s;
    h = w / screenAspect;
  }
  // These scales come from the final screen area. At 1920x1080 with a = 1.78, the screen keeps its
  // scaled height, so scaleY = s.
  this->scaleX = w / screenSize.x;
  this->scaleY = h / screenSize.y;
  // Every window gets 22 × scaleY, written with six decimals; a scaleY of 1.35 gives "29.700000".
  UiUtil::SetPropertyRecursive(root, "__RefSize__", F::String::FromFormat("%.6f", 22.0 * this->scaleY));

  // After MakeRelative all areas are relative, so each pixel rectangle is divided by its parent's
  // current pixel size.
  menuRoot->setArea(RelativeArea(half, 0.0f, H, H, ParentPixels(menuRoot)));
  panelRoot->setArea(RelativeArea(0.0f, 0.0f, panelWidth, H, ParentPixels(panelRoot)));
  screenRoot->setArea(RelativeArea(x, y, w, h, ParentPixels(screenRoot)));
  // The information bar spans the screen area below it, whatever the screen's shape.
  if (UiUtil::WindowExists("info_root"))
  {
    CEGUI::Window* infoRoot = UiUtil::FindWindow("info_root");
    const UiUtil::Pixels infoAt = UiUtil::GetAbsolutePosition(infoRoot, ref);
    const UiUtil::Pixels infoSize = UiUtil::GetPixelSize(infoRoot, ref);
    // Only the vertical position and height come from the reference; x and width follow the screen
    // area.
    infoRoot->setArea(RelativeArea(x, infoAt.y * s, w, infoSize.y * s, ParentPixels(infoRoot)));
  }

  CEGUI::EventArgs args;
  // Listeners run before the final layout pass, so the changes they make are laid out along with
  // the rest.
  CEGUI::GlobalEventSet::getSingleton().fireEvent(EventScalingFinished, args, EventNamespace);
  LayoutAll(root);
}

void UiScaler::MakeRelative(CEGUI::Window* window, Size ref, Size cur)
{
  if (window == nullptr || IsIgnored(window))
    return;
  const UiUtil::Pixels refPixels{static_cast<float>(ref.width), static_cast<float>(ref.height)};
  const UiUtil::Pixels parent = window->getParent() ? UiUtil::GetPixelSize(window->getParent(), refPixels) : refPixels;
  CEGUI::URect area = window->getArea();
  // When the right edge's pixel offset lies beyond the current width, its scale part is dropped,
  // so that edge comes from the offset alone.
  if (static_cast<float>(cur.width) < area.d_max.d_x.d_offset)
    area.d_max.d_x.d_scale = 0.0f;
  if (static_cast<float>(cur.height) < area.d_max.d_y.d_offset)
    area.d_max.d_y.d_scale = 0.0f;
  // The new scale is scale + offset / parent size. For example, a scale of 0.5 with an offset of
  // 40 in an 800-pixel parent gives 0.55. A parent of size zero keeps only the scale.
  auto relative = [](const CEGUI::UDim& edge, float size) {
    return CEGUI::UDim(edge.d_scale + (size != 0.0f ? edge.d_offset / size : 0.0f), 0.0f);
  };
  area.d_min.d_x = relative(area.d_min.d_x, parent.x);
  area.d_max.d_x = relative(area.d_max.d_x, parent.x);
  area.d_min.d_y = relative(area.d_min.d_y, parent.y);
  area.d_max.d_y = relative(area.d_max.d_y, parent.y);
  window->setArea(area);
  for (size_t i = 0; i < window->getChildCount(); ++i)
    MakeRelative(window->getChildAtIdx(i), ref, cur);
}

// Lays out depth-first, parent before children, across the whole tree.
void UiScaler::LayoutAll(CEGUI::Window* window)
{
  window->performChildWindowLayout();
  for (size_t i = 0; i < window->getChildCount(); ++i)
    LayoutAll(window->getChildAtIdx(i));
}

float UiScaler::TextScale()
{
  // The fonts scale by the display's height over their native height, which is the reference's.
  return UiUtil::GetScreenSize().y / static_cast<float>(UiUtil::RefResolution.height);
}

// Rounds to whole pixels: 22 reference pixels at a scale of 1.35 gives 29.7, which becomes 30.
float UiScaler::TextScaled(float referencePixels) { return std::round(referencePixels * TextScale()); }

void UiScaler::AddTextScale(CEGUI::Window* window) { window->addProperty(&textScale); }

// Returns the first class whose ratio lies within the tolerance; if none does, it returns
// NoAspect.
int UiScaler::FindAspectClass(int width, int height, float tolerance)
{
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  for (int i = 0; i < AspectCount; ++i)
    if (std::fabs(AspectRatios[i] - ratio) < tolerance)
      return i;
  return NoAspect;
}

// Stops at the first ratio that lies further away, and a tie goes to the later class. For a ratio
// of 1.5, the distances are 0.25, 0.167 and 0.1; the next ratio, 5/3, is 0.167 away, so the loop
// stops and returns 2 (1.6). A size that is not positive gives NoAspect.
int UiScaler::NearestAspectClass(int width, int height)
{
  if (width <= 0 || height <= 0)
    return NoAspect;
  const float ratio = static_cast<float>(width) / static_cast<float>(height);
  int best = 0;
  float bestDistance = std::fabs(AspectRatios[0] - ratio);
  for (int i = 1; i < AspectCount; ++i)
  {
    const float distance = std::fabs(AspectRatios[i] - ratio);
    if (distance > bestDistance)
      break;
    best = i;
    bestDistance = distance;
  }
  return best;
}
