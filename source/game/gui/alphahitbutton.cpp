// CEGUI::AlphaHitButton: the hit test by the drawn picture's alpha, and the click sound.
#include "game/gui/alphahitbutton.h"

#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>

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
  texture.blitToMemory(this->pixels.data());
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
