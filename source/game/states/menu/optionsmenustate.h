#pragma once
// OptionsMenuState: the screen resolution (from the display's modes; applied at the next start,
// with a notice) and the volumes of effects and music (live, through the sound categories; a bar
// moves by its thumb, by a click on its track and by the arrow keys).
// The settings are written once, when the menu is left after a change.
#include "game/states/menu/menustatehandler.h"
#include "game/states/statehost.h"

class OptionsMenuState : public SubMenuStateHandler
{
  F_DECLARE_CLASS(OptionsMenuState);

public:
  static const F::String Name;

  OptionsMenuState();

  void OnEnter(const F::String& previous) override;
  void OnLeave(const F::String& next) override;

  bool OnResolutionAccepted(const CEGUI::EventArgs& args);
  bool OnVolumeChanged(const CEGUI::EventArgs& args);
  /// A click on a volume bar's track beside its thumb moves the thumb towards the click.
  bool OnVolumeTrackClicked(const CEGUI::EventArgs& args);
  /// The left and right arrow keys step the volume bar that has the input focus.
  bool OnVolumeKey(const CEGUI::EventArgs& args);

  bool IsSettingsDirty() const { return this->settingsDirty; }
  bool IsResolutionNoticePending() const { return this->resolutionNotice; }
  /// The volume as the menu shows it: in [0, 1], anything else clamped.
  static float ClampVolume(float value);
  /// "<width> x <height>".
  static F::String ResolutionText(StateHost::Resolution size);

private:
  bool settingsDirty = false;
  bool resolutionNotice = false;
};
