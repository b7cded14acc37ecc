#pragma once
// DropShadow: the game's render effect "DropShadow". A window that names it is drawn twice: the
// first pass into a display-sized texture target of the effect's own, the second where the
// window is normally drawn, so that it looks as it would without the effect.
#include <CEGUI/RenderEffect.h>
#include <CEGUI/String.h>

namespace CEGUI
{
class TextureTarget;
class Window;
} // namespace CEGUI

class DropShadow : public CEGUI::RenderEffect
{
public:
  static const CEGUI::String EffectName;

  explicit DropShadow(CEGUI::Window* window);
  ~DropShadow() override;
  DropShadow(const DropShadow&) = delete;
  DropShadow& operator=(const DropShadow&) = delete;

  int getPassCount() const override { return 2; }
  /// Pass 0 draws into the effect's target, pass 1 where the window is drawn.
  void performPreRenderFunctions(const int pass) override;
  void performPostRenderFunctions() override {}
  bool realiseGeometry(CEGUI::RenderingWindow& window, CEGUI::GeometryBuffer& geometry) override;
  bool update(const float elapsed, CEGUI::RenderingWindow& window) override;

  CEGUI::TextureTarget* Target() const { return this->textureTarget; }

private:
  CEGUI::TextureTarget* textureTarget = nullptr;
};
