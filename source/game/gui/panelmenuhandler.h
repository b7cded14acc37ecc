#pragma once
// PanelMenuHandler: the in-game side panel. On narrow screens it hides behind a hint strip and
// fades in when the mouse comes to the strip, out when the mouse leaves the panel; its buttons
// can play an alert animation.
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/gui/animwrapper.h"
#include "game/gui/uieventhandler.h"

namespace CEGUI
{
class Window;
}

class PanelMenuHandler : public UiEventHandler
{
  F_DECLARE_CLASS(PanelMenuHandler);

public:
  static constexpr int ItemCount = 6;
  static F::Ptr<PanelMenuHandler> Create();

  /// Binds "panel_root" (and, to hide the panel, "panel_hint"), makes the alert slots afresh
  /// and resets.
  void Init(bool autoHide);
  /// Hidden behind the hint in auto-hide mode, else shown.
  void Reset();
  /// One frame of the auto-hide fade after a frame of `frameSeconds`, following the mouse
  /// cursor; nothing without a hint.
  void Update(double frameSeconds);
  /// Starts or stops the alert animation "alert_<item>" on "panel_item_<item>".
  void ShowAlert(int item, bool on);

  CEGUI::Window* PanelRoot() const { return this->panelRoot; }
  /// The strip that stands for the hidden panel; null when the panel is always shown.
  CEGUI::Window* PanelHint() const { return this->panelHint; }
  float Alpha() const { return this->alpha; }
  float FadeSpeed() const { return this->fadeSpeed; }

protected:
  PanelMenuHandler() = default;
  ~PanelMenuHandler() override = default;

private:
  CEGUI::Window* panelRoot = nullptr;
  CEGUI::Window* panelHint = nullptr;
  float alpha = 1.0f;
  float fadeSpeed = 0.0f;
  float hintWidth = 0.0f;
  float hideThreshold = 0.0f;
  F::Array<F::Ptr<AnimWrapper>> alerts;
};
