// CEGUI::AlphaHitButton: the hit test by the drawn picture's alpha, and the click sound.
#include "game/gui/alphahitbutton.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Texture.h>
#include <irrlicht.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace CEGUI
{
const String AlphaHitButton::WidgetTypeName("CEGUI/AlphaHitButton");

AlphaHitButton::AlphaHitButton(const String& type, const String& name) : PushButton(type, name) {}

void AlphaHitButton::endInitialisation()
{
  PushButton::endInitialisation();
  this->setUsingAutoRenderingSurface(true);
  RenderingSurface* surface = this->getRenderingSurface();
  if (surface != nullptr)
    surface->subscribeEvent(RenderingSurface::EventRenderQueueEnded,
                            Event::Subscriber(&AlphaHitButton::onRenderQueueEnded, this));
}

bool AlphaHitButton::onRenderQueueEnded(const EventArgs& e)
{
  if (static_cast<const RenderQueueEventArgs&>(e).queueID != RQ_BASE)
    return false;
  RenderingSurface* surface = this->getRenderingSurface();
  if (surface == nullptr || !surface->isRenderingWindow())
    return false;
  Texture& texture = static_cast<RenderingWindow*>(surface)->getTextureTarget().getTexture();
  const Sizef size = texture.getSize();
  const size_t count = static_cast<size_t>(size.d_width) * static_cast<size_t>(size.d_height);
  if (count == 0)
    return false;
  const float alpha = this->getEffectiveAlpha();
  if (count == this->capacity && alpha == this->lastAlpha)
    return true;
  this->lastAlpha = alpha;
  if (count > this->capacity)
  {
    this->pixels.clear();
    this->capacity = 0;
  }
  if (this->pixels.empty())
  {
    this->pixels.assign(count, 0);
    this->capacity = count;
  }
  this->imageWidth = size.d_width;
  this->imageHeight = size.d_height;
  CopyTexture(texture, this->pixels.data());
  if (CopyIsConsistent(this->pixels.data(), size, this->getPixelSize()))
    return true;
  // The renderer gave no faithful copy: the rectangle is hit until a later copy succeeds.
  F::Warning("The button '%s' could not read back its picture; its whole rectangle is hit.", this->getName().c_str());
  this->pixels.clear();
  this->capacity = 0;
  return false;
}

void AlphaHitButton::CopyTexture(Texture& texture, std::uint32_t* pixels)
{
  // The engine's renderer copies through a lock for writing, whose unlock writes the copy back
  // into the render target (scrambled on OpenGL): a render target is only read here.
  auto* engineTexture = dynamic_cast<IrrlichtTexture*>(&texture);
  irr::video::ITexture* target = engineTexture != nullptr ? engineTexture->getIrrlichtTexture() : nullptr;
  if (target == nullptr)
  {
    texture.blitToMemory(pixels);
    return;
  }
  const size_t width = static_cast<size_t>(texture.getSize().d_width);
  const size_t height = static_cast<size_t>(texture.getSize().d_height);
  const auto* rows = static_cast<const unsigned char*>(target->lock(irr::video::ETLM_READ_ONLY));
  if (rows == nullptr || target->getColorFormat() != irr::video::ECF_A8R8G8B8 ||
      target->getSize().Width < width || target->getSize().Height < height)
  {
    // Not a picture the hit test can read: pixels everywhere beyond the window mark it failed.
    std::fill(pixels, pixels + width * height, 0xFFFFFFFFu);
    if (rows != nullptr)
      target->unlock();
    return;
  }
  for (size_t y = 0; y < height; ++y)
    std::memcpy(pixels + y * width, rows + y * target->getPitch(), width * 4);
  target->unlock();
}

bool AlphaHitButton::CopyIsConsistent(const std::uint32_t* pixels, const Sizef& texture, const Sizef& window)
{
  // The surface is cleared before the button is drawn into its top-left corner: what lies
  // beyond the window's size must be clear, or the copy is not the drawn picture.
  const size_t width = static_cast<size_t>(texture.d_width);
  const size_t height = static_cast<size_t>(texture.d_height);
  const size_t usedWidth = std::min(width, static_cast<size_t>(std::ceil(window.d_width)));
  const size_t usedHeight = std::min(height, static_cast<size_t>(std::ceil(window.d_height)));
  for (size_t y = 0; y < height; ++y)
    for (size_t x = y < usedHeight ? usedWidth : 0; x < width; ++x)
      if ((pixels[y * width + x] >> 24) > AlphaThreshold)
        return false;
  return true;
}

bool AlphaHitButton::IsOpaqueAt(const std::uint32_t* pixels, size_t count, float width, float height,
                                const Vector2f& p)
{
  if (p.d_x < 0.0f || p.d_y < 0.0f || p.d_x >= width || p.d_y >= height)
    return false;
  const size_t index = static_cast<size_t>(p.d_y) * static_cast<size_t>(width) + static_cast<size_t>(p.d_x);
  return index < count && (pixels[index] >> 24) > AlphaThreshold;
}

bool AlphaHitButton::isHit(const Vector2f& position, const bool allowDisabled) const
{
  if (this->isEffectiveDisabled())
    return false;
  if (!PushButton::isHit(position, allowDisabled))
    return false;
  if (this->pixels.empty())
    return true;
  return IsOpaqueAt(this->pixels.data(), this->capacity, this->imageWidth, this->imageHeight,
                    CoordConverter::screenToWindow(*this, position));
}

void AlphaHitButton::onMouseButtonDown(MouseEventArgs& e)
{
  PushButton::onMouseButtonDown(e);
  if (this->isPushed())
    UiUtil::PlaySoundCue(this->getProperty("ClickSound"));
}
} // namespace CEGUI
