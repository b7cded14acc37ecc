#pragma once
// CEGUI::AlphaHitButton: a push button that is hit only where its drawn picture is not (nearly)
// transparent, and that plays the click sound of its look ("ClickSound") when pressed.
//
// The button draws into a rendering surface of its own; at the end of that surface's base queue
// it copies the surface's texture into a pixel buffer, again only when the texture's pixel count
// or the button's effective alpha changed (reading a texture back is slow). A position that the
// copy does not cover (a window resized since) is not a hit. A copy that cannot be the drawn
// picture (pixels beyond the window's size in the cleared surface) counts as failed: the whole
// rectangle is hit, as before any copy.
#include <CEGUI/widgets/PushButton.h>

#include <cstdint>
#include <vector>

namespace CEGUI
{
class AlphaHitButton : public PushButton
{
public:
  static const String WidgetTypeName;
  /// Pixels with this alpha or less are transparent to the mouse.
  static constexpr std::uint32_t AlphaThreshold = 0x20;

  AlphaHitButton(const String& type, const String& name);

  bool isHit(const Vector2f& position, const bool allowDisabled = false) const override;
  void endInitialisation() override;

  /// Whether the pixel under p (window pixels) of an image of width x height ARGB pixels is
  /// opaque enough; outside the image, or beyond the pixels given, it is not.
  static bool IsOpaqueAt(const std::uint32_t* pixels, size_t count, float width, float height, const Vector2f& p);
  /// Whether a copy of a surface texture can be the drawn button: everything beyond the
  /// window's size in the texture is clear. A renderer that reads back scrambled pixels fails it.
  static bool CopyIsConsistent(const std::uint32_t* pixels, const Sizef& texture, const Sizef& window);
  /// The copied pixels (empty before the first copy, and after a copy that failed).
  const std::vector<std::uint32_t>& Pixels() const { return this->pixels; }

protected:
  void onMouseButtonDown(MouseEventArgs& e) override;
  bool onRenderQueueEnded(const EventArgs& e);

private:
  /// The texture's pixels, ARGB, row by row from the top.
  static void CopyTexture(Texture& texture, std::uint32_t* pixels);

  std::vector<std::uint32_t> pixels;
  size_t capacity = 0;
  float imageWidth = 0.0f;
  float imageHeight = 0.0f;
  float lastAlpha = 0.0f;
};
} // namespace CEGUI
