#pragma once
// Screen00: the vehicle-on-tour screen, where game time runs. It shows the road map with the
// running tours, the camera clip of the selected tour's state, its vehicle, drivers, state,
// position, remaining stations and driving order, and it holds the game layout's three speed
// buttons: the game clock runs only while this screen is current, at the speed chosen here;
// leaving the screen pauses the game and coming back resumes it.
#include "framework/util/string.h"
#include "game/screens/screenhandler.h"

class MapWindow;

namespace CEGUI
{
class VideoWindow;
}

class Screen00 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen00);

public:
  /// The clip name of a tour state; empty for states without a clip.
  static const char* ClipName(int tourState);

  const F::String& GetTitle() const override;
  bool OnInput(const irr::SEvent& event) override;
  bool OnLoad() override;
  bool OnGameStart() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;
  F::UniqString GetMusicCue() const override { return F::UniqString("motion"); }

  /// Sets the game speed (0 normal, 1 fast, 2 very fast, 4 paused); only while active.
  void SetSpeed(int speed);
  /// Enables the speed buttons for the speed and marks the button of the current speed.
  static void UpdateSpeedButtons(int speed);
  /// Passes the speed to the playing music cue.
  static void UpdateMusicTempo();
  /// Fills the whole tour view (-1: none).
  void ShowTour(int instanceId);
  /// The per-frame update of the tour view.
  void UpdateTour(int instanceId);
  /// Queues the camera clip of the tour's state; stops the camera without a running tour.
  void PlayTourClip(int instanceId);
  /// Without a chosen tour: a calm picture in the camera's place and a line saying what to do,
  /// select a running tour or plan one; with one, the camera.
  void ShowNoTour(bool shown);
  /// Where the running tour's vehicle is, as the position line shows it.
  static F::String PositionText(int instanceId);
  /// The map tooltip over a running tour's vehicle.
  static F::String TourTooltip(int instanceId);

  int ShownInstanceId() const { return this->shownInstanceId; }

private:
  MapWindow* Map() const;
  CEGUI::VideoWindow* Video() const;
  bool OnTourSelected(const CEGUI::EventArgs& args);
  bool OnMapMouseMove(const CEGUI::EventArgs& args);
  bool OnSpeedClicked(const CEGUI::EventArgs& args);
  bool OnRouteClicked(const CEGUI::EventArgs& args);
  bool OnDrivingOrderAccepted(const CEGUI::EventArgs& args);

  int shownInstanceId = -1;
  int lastInstanceId = -1;
  int lastTourState = -1;
  /// Whether tours ran when the picture without a tour was last filled.
  bool toursRunning = false;
};
