// DiagramWindow: curve geometry, the draw-order rotation and the drawing into the shared target.
#include "game/gui/diagramwindow.h"

#include "framework/core/debug.h"
#include "game/gui/uihost.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

const CEGUI::String DiagramWindow::EventNamespace("DiagramWindow");
const CEGUI::String DiagramWindow::WidgetTypeName("CEGUI/DiagramWindow");
const CEGUI::String DiagramWindow::ImagesetName("ImagesetDiagramWindow_");
const std::uint32_t DiagramWindow::SeriesColours[MaxSeries] = {0xFFF4A93A, 0xFFFFE200, 0xFF33A05E,
                                                               0xFF29A3DB, 0xFFFF5E1C, 0xFFC829DB};
// instanceCount counts the live windows sharing textureTargetMap; nextImageNumber only ever grows.
int DiagramWindow::instanceCount = 0;
int DiagramWindow::nextImageNumber = 0;
CEGUI::TextureTarget* DiagramWindow::textureTargetMap = nullptr;

namespace
{
constexpr float Left = 82.0f;
constexpr float Step = 36.375f;
constexpr float ZeroLine = 508.0f;
constexpr float Unit = 23.0f;
constexpr float Lowest = 505.0f;
// Far above the target: a huge value still gives finite geometry.
constexpr float Highest = -100000.0f;
// Each series owns MaxPoints upper vertices followed by MaxPoints lower ones, so point j's pair is
// j and j + MaxPoints.
constexpr int VerticesPerSeries = 2 * DiagramWindow::MaxPoints;
// A series of one point (a company's first week) has no line to draw: a square centred on the
// point, twice as wide as a curve is thick, shows it beside the axis it lies on.
constexpr float MarkerHalf = 6.0f;

/// The y of a value, not yet kept above the zero line.
float RawY(float value) { return std::max(ZeroLine - Unit * value, Highest); }

irr::video::S3DVertex MakeVertex(float x, float y, irr::video::SColor colour, float u, float v)
{
  return irr::video::S3DVertex(x, y, 0.0f, 0.0f, 0.0f, 1.0f, colour, u, v);
}

irr::video::SMaterial MakeMaterial(irr::video::E_MATERIAL_TYPE type, irr::u8 antiAliasing)
{
  irr::video::SMaterial material;
  material.MaterialType = type;
  material.AntiAliasing = antiAliasing;
  material.Lighting = false;
  material.Wireframe = false;
  material.ColorMask = irr::video::ECP_ALL;
  // The chart's y grows downward, which turns the triangles' winding round: both sides count.
  material.BackfaceCulling = false;
  // The GUI's render target is drawn without depth: a depth test would compare against
  // whatever its depth buffer last held.
  material.ZBuffer = irr::video::ECFN_NEVER;
  material.ZWriteEnable = false;
  return material;
}
} // namespace

// Vertex colours are set here once per series; BuildCurves only moves positions.
DiagramWindow::DiagramWindow(const CEGUI::String& type, const CEGUI::String& name)
    : CEGUI::Window(type, name), clock([] { return F::DateTime::UtcNow(); })
{
  ++instanceCount;
  this->curveMaterial = MakeMaterial(irr::video::EMT_TRANSPARENT_VERTEX_ALPHA, irr::video::EAAM_FULL_BASIC);
  this->backgroundMaterial = MakeMaterial(irr::video::EMT_SOLID, irr::video::EAAM_OFF);
  const irr::video::SColor clear(0x00000000);
  const float size = static_cast<float>(TargetSize);
  // The quad covers the whole TargetSize square and is drawn first in each frame, wiping the
  // curves of the frame before.
  this->backgroundQuad[0] = MakeVertex(0.0f, 0.0f, clear, 0.0f, 0.0f);
  this->backgroundQuad[1] = MakeVertex(size, 0.0f, clear, 1.0f, 0.0f);
  this->backgroundQuad[2] = MakeVertex(0.0f, size, clear, 0.0f, 1.0f);
  this->backgroundQuad[3] = MakeVertex(size, size, clear, 1.0f, 1.0f);
  for (int s = 0; s < MaxSeries; ++s)
    for (int v = 0; v < VerticesPerSeries; ++v)
      this->curveVertices[static_cast<size_t>(s * VerticesPerSeries + v)] =
          MakeVertex(0.0f, 0.0f, irr::video::SColor(SeriesColours[s]), 0.0f, 0.0f);
}

DiagramWindow::~DiagramWindow()
{
  // Leaves the host only if endInitialisation registered this window.
  if (this->registered && UiHost::HasInstance())
    UiHost::Instance()->RemoveRenderTarget(this);
  auto& images = CEGUI::ImageManager::getSingleton();
  if (!this->imageName.empty() && images.isDefined(this->imageName))
    images.destroy(this->imageName);
  --instanceCount;
  // The last window frees the shared image collection and texture target; the next
  // endInitialisation creates them again.
  if (instanceCount == 0 && textureTargetMap != nullptr)
  {
    images.destroyImageCollection(ImagesetName, false);
    CEGUI::System::getSingleton().getRenderer()->destroyTextureTarget(textureTargetMap);
    textureTargetMap = nullptr;
  }
}

void DiagramWindow::endInitialisation()
{
  CEGUI::Window::endInitialisation();
  // Image names are never reused: a window that ends before another must not hand its name to a
  // newer window while the older one still shows it.
  this->imageName = ImagesetName + "/DiagramImage_" + CEGUI::PropertyHelper<int>::toString(nextImageNumber++);
  const CEGUI::Sizef size = this->getPixelSize();
  // The first window creates the shared target at TargetSize square; each window's image takes the
  // area from (0, 0) as large as the window was at this point.
  if (textureTargetMap == nullptr)
  {
    textureTargetMap = CEGUI::System::getSingleton().getRenderer()->createTextureTarget();
    F_ASSERT_MSG(textureTargetMap != nullptr, "the GUI renderer made no texture target for the diagrams");
    textureTargetMap->declareRenderSize(CEGUI::Sizef(TargetSize, TargetSize));
  }
  auto& image = static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", this->imageName));
  image.setTexture(&textureTargetMap->getTexture());
  image.setArea(CEGUI::Rectf(0.0f, 0.0f, size.d_width, size.d_height));
  image.setOffset(CEGUI::Vector2f(0.0f, 0.0f));
  image.setAutoScaled(CEGUI::ASM_Disabled);
  this->setProperty("Image", this->imageName);
  if (UiHost::HasInstance())
  {
    UiHost::Instance()->AddRenderTarget(this);
    this->registered = true;
  }
}

// 0 to 29, moving on every two seconds: second 37 gives slot 18.
int DiagramWindow::RotationSlot() const { return (this->clock().Second() % 60) / 2; }

int DiagramWindow::SeriesDrawnAt(int i) const
{
  if (this->builtSeries == 0)
    return -1;
  // Later draws lie on top. With 3 series and rotation 1, i = 0, 1, 2 draws series 1, 0, 2, so
  // series 2 ends up on top.
  return this->builtSeries - 1 - ((i + this->rotation) % this->builtSeries);
}

void DiagramWindow::BuildCurves()
{
  this->seriesDrawn.fill(false);
  this->builtSeries = 0;
  this->builtPoints = 0;
  // Bad counts leave nothing built; dirty makes the next frame draw only the background.
  if (this->seriesCount < 1 || this->seriesCount > MaxSeries || this->pointCount < 0 || this->pointCount > MaxPoints)
  {
    F::Warning("The diagram '%s' cannot show %d series of %d points; it stays empty.", this->getName().c_str(),
               this->seriesCount, this->pointCount);
    this->rotation = 0;
    this->dirty = true;
    return;
  }
  const int n = this->pointCount;
  for (int s = 0; s < this->seriesCount; ++s)
  {
    const float* value = this->values[s];
    // Such a series still counts in builtSeries and keeps its place in the rotation, but
    // seriesDrawn stays false, so it is skipped when drawn.
    if (n == 0 || !std::all_of(value, value + n, [](float v) { return std::isfinite(v); }))
    {
      if (n > 0)
        F::Warning("The diagram '%s' leaves out series %d: it has a value that is not a number.",
                   this->getName().c_str(), s);
      continue;
    }
    this->seriesDrawn[static_cast<size_t>(s)] = true;
    irr::video::S3DVertex* upper = &this->curveVertices[static_cast<size_t>(s * VerticesPerSeries)];
    irr::video::S3DVertex* lower = upper + MaxPoints;
    if (n == 1)
    {
      // Keeps the marker's bottom edge on or above ZeroLine: a value of 0 gives RawY 508, clamped
      // to 502, so the square spans y 496 to 508.
      const float y = std::min(RawY(value[0]), ZeroLine - MarkerHalf);
      upper[0].Pos.set(Left - MarkerHalf, y - MarkerHalf, 0.0f);
      upper[1].Pos.set(Left + MarkerHalf, y - MarkerHalf, 0.0f);
      lower[0].Pos.set(Left - MarkerHalf, y + MarkerHalf, 0.0f);
      lower[1].Pos.set(Left + MarkerHalf, y + MarkerHalf, 0.0f);
      continue;
    }
    float normalX[MaxPoints];
    float normalY[MaxPoints];
    for (int j = 0; j + 1 < n; ++j)
    {
      const float dx = Step;
      // Each segment's normal has length 3 and points up the screen, because dx is positive and
      // normalY is therefore negative.
      const float dy = RawY(value[j + 1]) - std::min(RawY(value[j]), Lowest);
      const float length = std::sqrt(dx * dx + dy * dy);
      normalX[j] = 3.0f * dy / length;
      normalY[j] = -3.0f * dx / length;
    }
    for (int j = 0; j < n; ++j)
    {
      float nx = 0.0f;
      float ny = 0.0f;
      // At an end only a vertical offset is used: scale is 9 / ny², so the offset is 9 / |ny|,
      // which is 3 / cos of the slope. This keeps the perpendicular half-width at 3 and cuts the
      // end vertically.
      if (j == 0)
        ny = normalY[0];
      else if (j == n - 1)
        ny = normalY[n - 2];
      else
      {
        // Averaging the neighbours' normals and scaling by 9 / |n|² gives an offset of 9 / |n|,
        // which grows as the bend sharpens (a mitre join). On a straight run n is (0, -3), the
        // scale is 1 and the offset is 3.
        nx = (normalX[j - 1] + normalX[j]) / 2.0f;
        ny = (normalY[j - 1] + normalY[j]) / 2.0f;
      }
      const float scale = 9.0f / (nx * nx + ny * ny);
      const float px = Left + Step * j;
      // Points below Lowest are lifted to it, and RawY's Highest bound keeps huge values finite.
      const float py = std::min(RawY(value[j]), Lowest);
      upper[j].Pos.set(px + nx * scale, py + ny * scale, 0.0f);
      lower[j].Pos.set(px - nx * scale, py - ny * scale, 0.0f);
    }
  }
  this->builtSeries = this->seriesCount;
  this->builtPoints = n;
  this->rotationSlot = this->RotationSlot();
  this->dirty = true;
  // The rotation is recomputed from the current slot with the new series count.
  this->rotation = this->rotationSlot % this->builtSeries;
}

void DiagramWindow::Update()
{
  if (!this->isEffectiveVisible() || this->builtSeries <= 0)
    return;
  const int slot = this->RotationSlot();
  // Redraws only when the two-second slot changes; otherwise dirty is left as it is.
  if (slot == this->rotationSlot)
    return;
  this->rotationSlot = slot;
  this->dirty = true;
  this->rotation = slot % this->builtSeries;
}

bool DiagramWindow::WantsFrame() const
{
  return this->dirty && this->isEffectiveVisible() && textureTargetMap != nullptr;
}

void DiagramWindow::RenderToTarget()
{
  if (!this->WantsFrame() || !UiHost::HasInstance())
    return;
  irr::IrrlichtDevice* device = UiHost::Instance()->GetDevice();
  if (device == nullptr)
    return;
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  static const irr::u16 quadIndices[6] = {0, 1, 2, 1, 3, 2};
  static const auto curveIndices = [] {
    // For each segment i there are two triangles joining upper i and i + 1 with lower i and i + 1,
    // built once and shared by every series. The first two triangles use exactly a one-point
    // marker's four vertices, which is why that case draws 2 triangles.
    std::array<irr::u16, MaxPoints * 6> list{};
    for (int i = 0; i < MaxPoints - 1; ++i)
    {
      const auto at = static_cast<size_t>(i * 6);
      list[at] = static_cast<irr::u16>(i);
      list[at + 1] = static_cast<irr::u16>(i + 1);
      list[at + 2] = static_cast<irr::u16>(i + MaxPoints);
      list[at + 3] = static_cast<irr::u16>(i + 1);
      list[at + 4] = static_cast<irr::u16>(i + MaxPoints + 1);
      list[at + 5] = static_cast<irr::u16>(i + MaxPoints);
    }
    return list;
  }();
  // Everything from here to deactivate draws into the shared target, not onto the screen.
  textureTargetMap->activate();
  driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
  driver->getMaterial2D() = this->backgroundMaterial;
  driver->setMaterial(this->backgroundMaterial);
  driver->drawVertexPrimitiveList(this->backgroundQuad, 4, quadIndices, 2, irr::video::EVT_STANDARD,
                                  irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT);
  driver->getMaterial2D() = this->curveMaterial;
  driver->setMaterial(this->curveMaterial);
  const irr::u32 triangles = this->builtPoints > 1 ? static_cast<irr::u32>(2 * this->builtPoints - 2) : 2;
  for (int i = 0; i < this->builtSeries; ++i)
  {
    const int s = this->SeriesDrawnAt(i);
    if (!this->seriesDrawn[static_cast<size_t>(s)])
      continue;
    driver->drawVertexPrimitiveList(&this->curveVertices[static_cast<size_t>(s * VerticesPerSeries)],
                                    VerticesPerSeries, curveIndices.data(), triangles, irr::video::EVT_STANDARD,
                                    irr::scene::EPT_TRIANGLES, irr::video::EIT_16BIT);
  }
  textureTargetMap->deactivate();
  this->dirty = false;
  // Asks CEGUI to redraw the window, so its image shows the updated texture.
  this->invalidate();
}
