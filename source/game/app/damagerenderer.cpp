// DamageRenderer: recording the GUI's window draws and finding what changed between two frames.
#include "game/app/damagerenderer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/GeometryBuffer.h>
#include <CEGUI/RendererModules/Irrlicht/ImageCodec.h>
#include <CEGUI/RendererModules/Irrlicht/ResourceProvider.h>
#include <CEGUI/RendererModules/Irrlicht/TextureTarget.h>
#include <GL/gl.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <limits>

/// A geometry buffer that notes every change of what it draws, and is recorded instead of drawn
/// while the renderer records the window.
class DamageRenderer::Buffer : public CEGUI::IrrlichtGeometryBuffer
{
public:
  Buffer(DamageRenderer& owner, irr::video::IVideoDriver& driver) : IrrlichtGeometryBuffer(driver), owner(owner) {}

  void draw() const override
  {
    if (!this->owner.IsRecordingWindow())
    {
      IrrlichtGeometryBuffer::draw();
      return;
    }
    this->owner.frame.push_back({this, this->Area()});
    this->drawnChanged = this->changed;
    this->changed = false;
  }
  void DrawNow() const { IrrlichtGeometryBuffer::draw(); }

  void setTranslation(const CEGUI::Vector3f& v) override
  {
    IrrlichtGeometryBuffer::setTranslation(v);
    this->Touch();
  }
  void setRotation(const CEGUI::Quaternion& r) override
  {
    IrrlichtGeometryBuffer::setRotation(r);
    this->Touch();
  }
  void setPivot(const CEGUI::Vector3f& p) override
  {
    IrrlichtGeometryBuffer::setPivot(p);
    this->Touch();
  }
  void setClippingRegion(const CEGUI::Rectf& region) override
  
  {
    IrrlichtGeometryBuffer::setClippingRegion(region);
    this->Touch();
  }
  void appendVertex(const CEGUI::Vertex& vertex) override
  
  {
    IrrlichtGeometryBuffer::appendVertex(vertex);
    this->TouchGeometry();
  }
  void appendGeometry(const CEGUI::Vertex* const vertices, CEGUI::uint count) override
  
  {
    IrrlichtGeometryBuffer::appendGeometry(vertices, count);
    this->TouchGeometry();
  }
  void setActiveTexture(CEGUI::Texture* texture) override
  
  {
    IrrlichtGeometryBuffer::setActiveTexture(texture);
    this->Touch();
  }
  void reset() override
  {
    IrrlichtGeometryBuffer::reset();
    this->TouchGeometry();
  }
  void setRenderEffect(CEGUI::RenderEffect* effect) override
  
  {
    IrrlichtGeometryBuffer::setRenderEffect(effect);
    this->Touch();
  }
  void setClippingActive(const bool active) override
  
  {
    IrrlichtGeometryBuffer::setClippingActive(active);
    this->Touch();
  }
  void setBlendMode(const CEGUI::BlendMode mode) override
  
  {
    IrrlichtGeometryBuffer::setBlendMode(mode);
    this->Touch();
  }

  /// The window area the buffer draws into, as the last draw left it.
  CEGUI::Rectf Area() const
  {
    // A rotation or an effect (extra passes, moved geometry) is not bounded here.
    if (this->d_effect != nullptr || !(this->d_rotation == irr::core::quaternion()))
      return WholeArea();
    if (!this->extentValid)
    {
      this->extent = CEGUI::Rectf(0, 0, 0, 0);
      if (!this->d_vertices.empty())
      {
        float left = std::numeric_limits<float>::max(), top = left;
        float right = std::numeric_limits<float>::lowest(), bottom = right;
        for (const irr::video::S3DVertex& v : this->d_vertices)
        {
          left = std::min(left, v.Pos.X), right = std::max(right, v.Pos.X);
          top = std::min(top, v.Pos.Y), bottom = std::max(bottom, v.Pos.Y);
        }
        this->extent = CEGUI::Rectf(left, top, right, bottom);
      }
      this->extentValid = true;
    }
    if (this->extent.getWidth() <= 0.0f || this->extent.getHeight() <= 0.0f)
      return CEGUI::Rectf(0, 0, 0, 0);
    CEGUI::Rectf area = this->extent;
    area.offset(CEGUI::Vector2f(this->d_translation.X, this->d_translation.Y));
    if (this->d_clippingActive)
    {
      area = area.getIntersection(this->d_clipRect);
      if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return CEGUI::Rectf(0, 0, 0, 0);
    }
    return area;
  }

  bool ShowsAnyOf(const std::unordered_set<const irr::video::ITexture*>& textures) const
  {
    for (const BatchInfo& batch : this->d_batches)
      if (textures.count(batch.texture) != 0)
        return true;
    return false;
  }

  static CEGUI::Rectf WholeArea()
  {
    const float far = 1.0e9f;
    return CEGUI::Rectf(-far, -far, far, far);
  }

  /// Changed since it was last recorded.
  mutable bool changed = true;
  /// Changed before it was recorded in the frame being recorded.
  mutable bool drawnChanged = true;

private:
  void Touch()
  {
    this->changed = true;
    if (this->owner.recording)
      this->owner.changedWhileRecorded = true;
  }
  void TouchGeometry()
  {
    this->extentValid = false;
    this->Touch();
  }

  DamageRenderer& owner;
  mutable CEGUI::Rectf extent;
  mutable bool extentValid = false;
};

/// A texture target that tells the renderer when it is drawn into, and keeps its draws out of the
/// window's record.
class DamageRenderer::Target : public CEGUI::IrrlichtTextureTarget
{
public:
  Target(DamageRenderer& owner, irr::video::IVideoDriver& driver) : IrrlichtTextureTarget(owner, driver), owner(owner) {}

  void activate() override
  {
    ++this->owner.targetDepth;
    this->owner.drawnTextures.insert(this->d_texture);
    IrrlichtTextureTarget::activate();
  }
  void deactivate() override
  {
    IrrlichtTextureTarget::deactivate();
    this->owner.targetDepth = std::max(this->owner.targetDepth - 1, 0);
  }
  void clear() override
  {
    IrrlichtTextureTarget::clear();
    this->owner.drawnTextures.insert(this->d_texture);
  }

private:
  DamageRenderer& owner;
};

DamageRenderer& DamageRenderer::BootstrapSystem(irr::IrrlichtDevice& device)
{
  auto* renderer = new DamageRenderer(device);
  CEGUI::IrrlichtResourceProvider& provider = createIrrlichtResourceProvider(*device.getFileSystem());
  CEGUI::IrrlichtImageCodec& codec = createIrrlichtImageCodec(*device.getVideoDriver());
  CEGUI::System::create(*renderer, &provider, nullptr, &codec);
  return *renderer;
}

DamageRenderer::DamageRenderer(irr::IrrlichtDevice& device) : IrrlichtRenderer(device) {}

DamageRenderer::~DamageRenderer() = default;

CEGUI::GeometryBuffer& DamageRenderer::createGeometryBuffer()
{
  auto* buffer = new Buffer(*this, *this->d_driver);
  this->d_geometryBuffers.push_back(buffer);
  return *buffer;
}

void DamageRenderer::destroyGeometryBuffer(const CEGUI::GeometryBuffer& buffer)
{
  // A frame being recorded draws it no more; the frame before keeps its area for the damage.
  if (this->recording)
    for (Drawn& drawn : this->frame)
      if (drawn.buffer == &buffer)
        drawn.buffer = nullptr;
  IrrlichtRenderer::destroyGeometryBuffer(buffer);
}

void DamageRenderer::destroyAllGeometryBuffers()
{
  this->frame.clear();
  this->lastFrame.clear();
  this->forgotten = true;
  IrrlichtRenderer::destroyAllGeometryBuffers();
}

CEGUI::TextureTarget* DamageRenderer::createTextureTarget()
{
  auto* target = new Target(*this, *this->d_driver);
  this->d_textureTargets.push_back(target);
  return target;
}

const DamageRegion& DamageRenderer::Record(const std::function<void()>& draw, const std::vector<CEGUI::Rectf>& changed,
                                           const std::vector<const CEGUI::GeometryBuffer*>& opaque)
{
  this->opaque = opaque;
  this->frame.clear();
  this->changedWhileRecorded = false;
  this->targetDepth = 0;
  this->recording = true;
  draw();
  this->recording = false;
  this->FindDamage();
  for (const CEGUI::Rectf& area : changed)
    this->AddArea(area);
  return this->damage;
}

void DamageRenderer::AddArea(const CEGUI::Rectf& area)
{
  this->damage.Add(area.left(), area.top(), area.right(), area.bottom());
}

void DamageRenderer::FindDamage()
{
  this->damage.Reset(static_cast<int>(this->d_displaySize.d_width), static_cast<int>(this->d_displaySize.d_height));
  // A buffer destroyed while the frame was recorded: where it was drawn is not known.
  const auto destroyed =
    std::remove_if(this->frame.begin(), this->frame.end(), [](const Drawn& drawn) { return drawn.buffer == nullptr; });
  bool whole = this->forgotten || destroyed != this->frame.end();
  this->frame.erase(destroyed, this->frame.end());
  this->match.Compare(
    this->lastFrame, this->frame, [](const Drawn& drawn) { return drawn.buffer; },
    [this](const Drawn& before, const Drawn& now) {
      return now.buffer->drawnChanged || !(before.area == now.area) ||
             (!this->drawnTextures.empty() && now.buffer->ShowsAnyOf(this->drawnTextures));
    },
    [this](const Drawn& drawn) { this->AddArea(drawn.area); });
  // Drawn twice, or in another order than before: where two overlap, the other one is on top.
  whole = whole || this->match.Reordered();
  // A buffer changed after it was recorded is drawn in its new state: its damage is not known.
  if (this->changedWhileRecorded)
    for (const Drawn& drawn : this->frame)
      if (drawn.buffer->changed)
        whole = true;
  if (whole)
    this->damage.AddWhole();
  this->drawnTextures.clear();
  this->forgotten = false;
  this->lastFrame.swap(this->frame);
}

void DamageRenderer::Replay(const PixelRect* clip, std::size_t first)
{
  CEGUI::RenderTarget& target = this->getDefaultRenderTarget();
  target.activate();
  for (std::size_t i = first; i < this->lastFrame.size(); ++i)
  {
    const Drawn& drawn = this->lastFrame[i];
    if (drawn.buffer == nullptr)
      continue;
    const CEGUI::Rectf& a = drawn.area;
    if (clip != nullptr && !PixelRect::Reach(a.left(), a.top(), a.right(), a.bottom()).Overlaps(*clip))
      continue;
    drawn.buffer->DrawNow();
  }
  target.deactivate();
}

void DamageRenderer::Redraw(const PixelRect& rect, int height)
{
  glEnable(GL_SCISSOR_TEST);
  for (const Pass& pass : this->Passes(rect))
  {
    const PixelRect& r = pass.rect;
    glScissor(r.left, height - r.bottom, r.right - r.left, r.bottom - r.top);
    if (pass.clear)
      ClearWindow();
    this->Replay(&r, pass.first);
  }
  glDisable(GL_SCISSOR_TEST);
}

std::vector<DamageRenderer::Pass> DamageRenderer::Passes(const PixelRect& rect) const
{
  std::vector<Pass> passes;
  this->AddPasses(rect, passes);
  return passes;
}

void DamageRenderer::AddPasses(const PixelRect& rect, std::vector<Pass>& passes) const
{
  if (rect.IsEmpty())
    return;
  for (std::size_t i = this->lastFrame.size(); i-- > 0;)
  {
    const Drawn& drawn = this->lastFrame[i];
    if (drawn.buffer == nullptr ||
        std::find(this->opaque.begin(), this->opaque.end(), drawn.buffer) == this->opaque.end())
      continue;
    // The pixels the buffer surely colours: its area rounded inwards, and a pixel less on each
    // side for the rasteriser's and the clipping's rounding.
    const CEGUI::Rectf& a = drawn.area;
    const PixelRect inner{std::max(rect.left, static_cast<int>(std::ceil(a.left())) + 1),
                          std::max(rect.top, static_cast<int>(std::ceil(a.top())) + 1),
                          std::min(rect.right, static_cast<int>(std::floor(a.right())) - 1),
                          std::min(rect.bottom, static_cast<int>(std::floor(a.bottom())) - 1)};
    if (inner.IsEmpty())
      continue;
    // Above, below, left and right of it the rectangle is drawn as before.
    this->AddPasses({rect.left, rect.top, rect.right, inner.top}, passes);
    this->AddPasses({rect.left, inner.bottom, rect.right, rect.bottom}, passes);
    this->AddPasses({rect.left, inner.top, inner.left, inner.bottom}, passes);
    this->AddPasses({inner.right, inner.top, rect.right, inner.bottom}, passes);
    passes.push_back({inner, i, false});
    return;
  }
  passes.push_back({rect, 0, true});
}

void DamageRenderer::ClearWindow()
{
  // The engine keeps its own record of the masks and the clear colour: they are put back.
  GLboolean colourMask[4];
  GLboolean depthMask = GL_TRUE;
  GLfloat colour[4];
  glGetBooleanv(GL_COLOR_WRITEMASK, colourMask);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, colour);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glClearColor(colour[0], colour[1], colour[2], colour[3]);
  glDepthMask(depthMask);
  glColorMask(colourMask[0], colourMask[1], colourMask[2], colourMask[3]);
}
