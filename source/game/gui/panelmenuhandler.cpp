/*
 * Runs the side panel's auto-hide fade and its per-item alert animations. Init must come first: it
 * binds the windows that Reset, Update and ShowAlert then use, and sets up one empty alert slot
 * per item. Each frame, Update reads the mouse cursor's x, speeds up a fade and moves one alpha
 * that the panel shows as alpha and the hint as 1 − alpha. Alert animations are made on first use
 * and kept in their slots.
 */
#include "game/gui/panelmenuhandler.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"

#include <CEGUI/CEGUI.h>
#include <algorithm>

F_IMPLEMENT_CLASS(PanelMenuHandler, "PanelMenuHandler", "PMHD", UiEventHandler);

namespace
{
/// Opacity per second gained each second of a fade, and the top speed.
constexpr float FadeAcceleration = 30.0f;
constexpr float MaxFadeSpeed = 5.0f;
} // namespace

F::Ptr<PanelMenuHandler> PanelMenuHandler::Create() { return F::Ptr<PanelMenuHandler>(new PanelMenuHandler); }

void PanelMenuHandler::Init(bool autoHide)
{
  this->panelRoot = UiUtil::FindWindow("panel_root");
  this->panelHint = nullptr;
  if (autoHide)
  {
    this->panelHint = UiUtil::FindWindow("panel_hint");
    this->panelHint->setVisible(true);
    this->hintWidth = this->panelHint->getPixelSize().d_width;
    // A cursor past 80% of the panel's width makes a shown panel fade out; a 300-pixel panel gives
    // 240.
    this->hideThreshold = 0.8f * this->panelRoot->getPixelSize().d_width;
  }
  this->panelRoot->setAlwaysOnTop(autoHide);
  this->alerts.Clear();
  this->alerts.Fill(ItemCount, F::Ptr<AnimWrapper>());
  this->Reset();
}

void PanelMenuHandler::Reset()
{
  this->alpha = 0.0f;
  this->fadeSpeed = 0.0f;
  if (this->panelHint == nullptr)
  {
    this->panelRoot->setVisible(true);
    return;
  }
  this->panelRoot->setVisible(false);
  this->panelHint->setVisible(true);
  this->panelRoot->setAlpha(0.0f);
  this->panelHint->setAlpha(1.0f);
}

void PanelMenuHandler::Update(double frameSeconds)
{
  if (this->panelHint == nullptr)
    return;
  const float x = CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().getPosition().d_x;
  const float dt = static_cast<float>(frameSeconds);
  float direction = 0.0f;
  // While the panel is hidden, only a cursor within the hint's width starts a fade in, and that
  // fade starts from rest.
  if (this->alpha <= 0.0f)
  {
    if (x > this->hintWidth)
      return;
    this->panelRoot->setVisible(true);
    this->fadeSpeed = 0.0f;
    direction = 1.0f;
  }
  else if (x > this->hideThreshold)
    direction = -1.0f;
  else if (this->alpha < 1.0f)
    direction = 1.0f;
  else
    return;
  // At 60 frames a second the speed grows by 0.5 each frame and reaches 5 after 10 frames; at that
  // speed a full fade takes 0.2 s.
  this->fadeSpeed = std::min(this->fadeSpeed + FadeAcceleration * dt, MaxFadeSpeed);
  this->alpha = std::clamp(this->alpha + dt * this->fadeSpeed * direction, 0.0f, 1.0f);
  this->panelRoot->setAlpha(this->alpha);
  this->panelHint->setAlpha(1.0f - this->alpha);
  // Reaching either end stops the speed, so the next fade starts slow. A finished fade-out hides
  // the panel.
  if (direction > 0.0f && this->alpha >= 1.0f)
    this->fadeSpeed = 0.0f;
  else if (direction < 0.0f && this->alpha <= 0.0f)
  {
    this->fadeSpeed = 0.0f;
    this->panelRoot->setVisible(false);
    this->alpha = 0.0f;
  }
}

void PanelMenuHandler::ShowAlert(int item, bool on)
{
  F_ASSERT(item >= 0 && item < this->alerts.Size());
  F::Ptr<AnimWrapper>& slot = this->alerts[item];
  if (!slot.IsValid())
  {
    slot = AnimWrapper::Create();
    CEGUI::AnimationInstance* instance = CEGUI::AnimationManager::getSingleton().instantiateAnimation(
      F::String::FromFormat("alert_%d", item).AsCeguiString());
    instance->setTargetWindow(UiUtil::FindWindow(F::String::FromFormat("panel_item_%d", item)));
    slot->SetInstance(instance);
  }
  if (on)
    slot->Start();
  else
    slot->Stop();
}
