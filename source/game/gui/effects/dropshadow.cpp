// DropShadow: the two passes and the effect's own target.
#include "game/gui/effects/dropshadow.h"

#include "framework/core/debug.h"

#include <CEGUI/CEGUI.h>

const CEGUI::String DropShadow::EffectName("DropShadow");

DropShadow::DropShadow(CEGUI::Window*)
{
  // The target is sized to the display once, at construction, so a window of any place and size
  // fits inside it; nothing shown resizes it later.
  CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
  this->textureTarget = renderer->createTextureTarget();
  F_ASSERT(this->textureTarget != nullptr);
  this->textureTarget->declareRenderSize(renderer->getDisplaySize());
}

DropShadow::~DropShadow() { CEGUI::System::getSingleton().getRenderer()->destroyTextureTarget(this->textureTarget); }

void DropShadow::performPreRenderFunctions(const int pass)
{
  // Pass 0 sends drawing into the effect's target; pass 1 restores it, so the second pass draws
  // where the window would be drawn without the effect.
  if (pass == 0)
    this->textureTarget->activate();
  else if (pass == 1)
    this->textureTarget->deactivate();
}

bool DropShadow::realiseGeometry(CEGUI::RenderingWindow&, CEGUI::GeometryBuffer&) { return true; }

bool DropShadow::update(const float, CEGUI::RenderingWindow&) { return true; }
