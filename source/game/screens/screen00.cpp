// Screen00, the vehicle-on-tour screen: the speed buttons and keys, the game clock's pause on
// leaving, the tour view of the selected running tour and the map's tooltip.
#include "game/screens/screen00.h"

#include "framework/audio/soundeffect.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/activeinstance.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"
#include "game/sound/musicmanager.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

// The string id of the screen's title shares the class's name and hides it here.
using TourScreen = class Screen00;
F_IMPLEMENT_CLASS(TourScreen, "Screen00", "SC00", ScreenHandler);

namespace
{
// Button n sets speed n: OnSpeedClicked reads n from the last character of the button's name, and
// UpdateSpeedButtons marks the button whose index equals the current speed.
constexpr int NumSpeedButtons = 3;
// "00_caption_info_0" ... "_4": vehicle, driver, co-driver, tour state, position.
constexpr int NumInfoCaptions = 5;
// The marks of the speed buttons in place of pictures: the button of the running speed is
// disabled in the accent colour, every button of a paused game in the plain disabled colour.
const char* const ActiveSpeedColour = "FFF2A900";
const char* const InactiveSpeedColour = "99FFFFFF";

// Returns null both when no manager exists and when one exists but is not open, so every caller
// tests a single pointer.
Game::Manager* RunningManager()
{
  return Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen() ? Game::Manager::Instance() : nullptr;
}

// -1 stands for "no tour" throughout the screen and is rejected before the manager is asked; a
// tour that has ended has no active-instance data and also counts as not running.
bool IsRunning(int instanceId)
{
  Game::Manager* manager = RunningManager();
  return instanceId != -1 && manager != nullptr && manager->GetActiveInstanceData(instanceId) != nullptr;
}

// Compares the count of active instance ids with zero; without an open manager no tour runs.
bool AnyTourRunning()
{
  const Game::Manager* manager = RunningManager();
  return manager != nullptr && manager->ActiveInstanceIds().Size() > 0;
}

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

/// A stop at a city's own node, not on a road or at a transfer point.
bool IsPlainNode(const MapPosition& pos) { return pos.node1 != -1 && pos.IsCity(); }
} // namespace

// A state outside the listed ones yields an empty name; PlayTourClip then queues nothing.
const char* Screen00::ClipName(int tourState)
{
  switch (tourState)
  {
  case Game::TourState::Active:
    return "cam_freeway";
  case Game::TourState::Paused:
    return "cam_parking";
  case Game::TourState::Waiting:
    return "cam_waiting";
  case Game::TourState::Servicing:
    return "cam_service";
  case Game::TourState::Load:
    return "cam_load";
  case Game::TourState::Unload:
    return "cam_unload";
  case Game::TourState::Police:
    return "cam_police";
  case Game::TourState::AccidentMinor:
    return "cam_accident_minor";
  case Game::TourState::AccidentMajor:
    return "cam_accident_major";
  case Game::TourState::AccidentDisastrous:
    return "cam_accident_disastrous";
  default:
    return "";
  }
}

const F::String& Screen00::GetTitle() const { return Text(::Screen00); }

MapWindow* Screen00::Map() const { return static_cast<MapWindow*>(GetMapWindow(this)); }

CEGUI::VideoWindow* Screen00::Video() const { return static_cast<CEGUI::VideoWindow*>(GetVideoWindow(this)); }

// Connects the map, zoom, speed, route and driving-order windows, keeping each subscription in
// events, then fills the driving-order combo.
bool Screen00::OnLoad()
{
  Game::Map* gameMap = Game::Map::Instance();
  MapWindow* map = this->Map();
  // The map windows share one registry of map tours; the previous view's tours go with it.
  if (gameMap->View() != nullptr && gameMap->View() != map->View())
    map->RemoveAllTours();
  // Gives the game map this screen's map view, so the map tours it registers from now on belong to
  // this window.
  gameMap->SetView(map->View());
  // Wraps subscribeEvent so that every connection made with this screen as the target ends up in
  // events.
  const auto subscribe = [this](CEGUI::Window* window, const CEGUI::String& event, auto handler) {
    this->events.Add(window->subscribeEvent(event, CEGUI::Event::Subscriber(handler, this)));
  };
  subscribe(map, MapWindow::EventInstanceSelected, &Screen00::OnTourSelected);
  subscribe(map, CEGUI::Window::EventMouseMove, &Screen00::OnMapMouseMove);
  // The zoom buttons go straight to the map window's own handlers, with the map rather than this
  // screen as the subscriber object.
  this->events.Add(GetZoomoutBtnWindow(this)->subscribeEvent(
    CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&MapWindow::OnZoomOutClicked, map)));
  this->events.Add(GetZoominBtnWindow(this)->subscribeEvent(
    CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&MapWindow::OnZoomInClicked, map)));
  for (int n = 0; n < NumSpeedButtons; ++n)
    subscribe(GetSpeedButtonWindow(n), CEGUI::PushButton::EventClicked, &Screen00::OnSpeedClicked);
  subscribe(GetRouteBtnWindow(this), CEGUI::PushButton::EventClicked, &Screen00::OnRouteClicked);
  subscribe(GetAssignmentWindow(this), CEGUI::Combobox::EventListSelectionAccepted, &Screen00::OnDrivingOrderAccepted);
  FillDrivingOrderCombo(this);
  auto* order = static_cast<CEGUI::Combobox*>(GetAssignmentWindow(this));
  // Until ShowTour runs, the order box shows its first item and stays disabled, since no tour is
  // chosen yet.
  order->setItemSelectState(static_cast<size_t>(0), true);
  order->setEnabled(false);
  return true;
}

bool Screen00::OnGameStart()
{
  // The cities are laid out only once a game has started, not at load time.
  this->Map()->SetupCities();
  return true;
}

void Screen00::OnUnload()
{
  // Returns without changes when there is no game map or it has no view, for example when the
  // screen is unloaded before OnLoad set one.
  Game::Map* gameMap = Game::Map::HasInstance() ? Game::Map::Instance() : nullptr;
  if (gameMap == nullptr || gameMap->View() == nullptr)
    return;
  this->Map()->RemoveAllTours();
  gameMap->SetView(nullptr);
}

void Screen00::OnActivate(const F::Ptr<ScreenHandler>&)
{
  // Without an open game the screen changes nothing: the clock is not resumed and the buttons keep
  // their state.
  Game::Manager* manager = RunningManager();
  if (manager == nullptr)
    return;
  manager->Resume();
  // Resume runs first, so UpdateSpeedButtons reads a running manager and enables the two buttons
  // that differ from the current speed.
  UpdateSpeedButtons(manager->GetSpeed());
  MapWindow* map = this->Map();
  // The map saw no button release or mouse leaving while the screen was away.
  map->ResetPointer();
  map->UpdateCityLabels();
  UpdateMusicTempo();
  map->ShowTourIcons(true);
  // Reselects the tour shown before the screen was left; OnTourSelected sees the same id and
  // leaves the view where the player left it.
  map->SelectTour(this->shownInstanceId);
  // -2 differs from -1 and from any selected tour id, so the next OnFrame's UpdateTour refills the
  // whole view.
  this->lastInstanceId = -2;
}

void Screen00::OnDeactivate(const F::Ptr<ScreenHandler>&)
{
  // Leaving the screen stops game time; OnActivate resumes it.
  if (Game::Manager* manager = RunningManager())
    manager->Pause();
  // Runs after Pause, so every button is disabled and takes the plain colour.
  UpdateSpeedButtons(Game::Manager::SpeedPaused);
  // shownInstanceId is saved across Reset and SelectTour(-1) and then restored, so OnActivate can
  // bring back the tour that was being watched.
  const int shown = this->shownInstanceId;
  MapWindow* map = this->Map();
  map->Reset();
  map->SelectTour(-1);
  this->shownInstanceId = shown;
}

void Screen00::OnFrame()
{
  Game::Manager* manager = RunningManager();
  if (manager == nullptr)
    return;
  // The camera clip follows the game clock: it pauses with the game and resumes at any running
  // speed.
  if (manager->GetSpeed() == Game::Manager::SpeedPaused)
    this->Video()->Pause();
  else
    this->Video()->Resume();
  this->Map()->Update();
  // Each frame passes the watched tour to UpdateTour, which decides whether to refill the view or
  // only update the position.
  this->UpdateTour(this->shownInstanceId);
}

void Screen00::SetSpeed(int speed)
{
  Game::Manager* manager = RunningManager();
  // Speed changes from keys or buttons are ignored while another screen is current, because that
  // screen keeps the game paused.
  if (!this->IsActive() || manager == nullptr)
    return;
  manager->SetSpeed(speed);
  UpdateSpeedButtons(speed);
  UpdateMusicTempo();
}

void Screen00::UpdateSpeedButtons(int speed)
{
  Game::Manager* manager = RunningManager();
  // Whether the game is paused is read from the manager, while the colour comes from the argument;
  // OnDeactivate calls this after Pause, so the two agree.
  const bool paused = manager == nullptr || manager->GetSpeed() == Game::Manager::SpeedPaused;
  const F::String colour = speed == Game::Manager::SpeedPaused ? InactiveSpeedColour : ActiveSpeedColour;
  for (int n = 0; n < NumSpeedButtons; ++n)
  {
    CEGUI::Window* button = GetSpeedButtonWindow(n);
    // A button is disabled when the game is paused or when it is the running speed; the
    // DisabledTextColour set below is what marks it.
    button->setEnabled(!paused && n != speed);
    button->setProperty("DisabledTextColour", colour.AsCeguiString());
  }
}

void Screen00::UpdateMusicTempo()
{
  if (!MusicManager::HasInstance() || !RunningManager())
    return;
  const F::Ptr<F::Audio::SoundEffect> cue = MusicManager::Instance()->GetCurrentCue();
  if (!cue.IsValid())
    return;
  const int speed = Game::Manager::Instance()->GetSpeed();
  // Fast sets the cue's MotionTempo to 20, very fast to 30, and every other speed, pause included,
  // to 0.
  cue->SetVariable("MotionTempo", speed == Game::Manager::SpeedFast ? 20.0f
                                  : speed == Game::Manager::SpeedVeryFast ? 30.0f
                                                                          : 0.0f);
}

bool Screen00::OnInput(const irr::SEvent& event)
{
  if (event.EventType != irr::EET_KEY_INPUT_EVENT)
    return ScreenHandler::OnInput(event);
  const irr::EKEY_CODE key = event.KeyInput.Key;
  const bool down = event.KeyInput.PressedDown;
  Game::Manager* manager = RunningManager();
  if (key == irr::KEY_SPACE)
  {
    if (down && manager != nullptr)
    {
      const int speed = manager->GetSpeed();
      // Space goes from pause to normal speed, and otherwise steps through the three button
      // speeds, wrapping around: 0 to 1, 1 to 2, 2 to (2+1)%3 = 0.
      this->SetSpeed(speed == Game::Manager::SpeedPaused ? Game::Manager::SpeedNormal : (speed + 1) % 3);
    }
    return true;
  }
  if (key == irr::KEY_PRIOR || key == irr::KEY_NEXT)
  {
    // Key releases and presses without an open game are still consumed, so they never reach
    // ScreenHandler.
    if (!down || manager == nullptr)
      return true;
    const F::Array<int> ids = manager->ActiveInstanceIds();
    const int n = ids.Size();
    if (n == 0)
      return true;
    // Finds the position of the tour last shown; the loop stops at the first match, and i stays -1
    // when the tour has ended or none was shown.
    int i = -1;
    for (int k = 0; k < n && i < 0; ++k)
      i = ids[k] == this->lastInstanceId ? k : -1;
    // With nothing found the first tour is taken; otherwise the index steps and wraps: with n = 3
    // and i = 0, next gives 1 and prior gives (3+0-1)%3 = 2.
    const int next = i < 0 ? 0 : key == irr::KEY_NEXT ? (i + 1) % n : (n + i - 1) % n;
    // Another tour comes into view through its selection (OnTourSelected); the one already
    // selected, the only one running perhaps, comes back into view here.
    if (ids[next] == this->shownInstanceId)
      this->Map()->FitTour(ids[next]);
    else
      this->Map()->SelectTour(ids[next]);
    return true;
  }
  return ScreenHandler::OnInput(event);
}

bool Screen00::OnTourSelected(const CEGUI::EventArgs&)
{
  const int selected = this->Map()->SelectedInstanceId();
  // A tour chosen by the keys or on the map comes into view. The tour selected again when the
  // screen comes back is no new choice: the view stays as the player left it.
  if (selected != -1 && selected != this->shownInstanceId)
    this->Map()->FitTour(selected);
  // Set even for -1, so a cleared selection empties the view on the next frame.
  this->shownInstanceId = selected;
  return true;
}

bool Screen00::OnSpeedClicked(const CEGUI::EventArgs& args)
{
  const CEGUI::String& name = static_cast<const CEGUI::WindowEventArgs&>(args).window->getName();
  // The speed is the last character of the button's name minus '0': a name ending in '2' gives
  // speed 2, and a non-digit gives a value that the range test below rejects.
  const int speed = static_cast<int>(name[name.length() - 1]) - '0';
  // Only the three buttons' speeds: a fourth digit would be no speed of the game.
  if (speed >= 0 && speed < NumSpeedButtons)
    this->SetSpeed(speed);
  return true;
}

bool Screen00::OnRouteClicked(const CEGUI::EventArgs&)
{
  // Passes the shown tour as the activation number and this screen as the activation object of the
  // screen at group 0, sub 1; Screen01 reads these as the tour to show and the way back.
  if (this->shownInstanceId != -1)
    this->SwitchToScreen(0, 1, this->shownInstanceId, F::Ptr<F::RefCounted>(this));
  return true;
}

bool Screen00::OnDrivingOrderAccepted(const CEGUI::EventArgs&)
{
  // A tour that ended since the last frame has no driving order left to change.
  if (!IsRunning(this->shownInstanceId))
    return true;
  auto* combo = static_cast<CEGUI::Combobox*>(GetAssignmentWindow(this));
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  // With no selected item the index is 0, and any index outside 1 to 3 is also sent as order 0.
  const int index = item != nullptr ? static_cast<int>(combo->getItemIndex(item)) : 0;
  const int order = index >= 1 && index <= 3 ? index : 0;
  // The box is enabled only while the order may change; a refusal meanwhile shows the tour as it is.
  if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().SetDrivingOrder(this->shownInstanceId, order);
      refusal != Game::Refusal::None)
    ShowRefusal(refusal);
  // Forces a full ShowTour on the next frame, so the box shows the order as the simulation now
  // holds it, whether the change was made or refused.
  this->lastInstanceId = -2;
  return true;
}

void Screen00::ShowTour(int instanceId)
{
  F::String name;
  F::String drivers[2];
  F::String stateText;
  int order = 0;
  StopList stops;
  F::Array<F::DateTime> dates;
  F::Array<F::DateTime> departures;
  int state = -1;
  bool orderEnabled = false;
  // A tour that is not running falls through to instanceId = -1, leaving every value empty and the
  // order at index 0, disabled.
  if (IsRunning(instanceId))
  {
    const Game::ActiveInstance instance(instanceId, true);
    const Game::Vehicle vehicle(instance.VehicleId());
    name = vehicle.Registration();
    // Driver ids below zero, or ids no longer in the hired-staff table, leave that driver's name
    // empty.
    const TimedIdList<Id2>::Binding binding = instance.Drivers(false);
    for (int k = 0; k < 2; ++k)
    {
      const int staffId = binding.Id(k);
      if (staffId >= 0 && TramixDb::Instance()->HasRow(TableId::StaffHired, staffId))
        drivers[k] = Game::Staff(staffId).FullName(true);
    }
    state = instance.State();
    stateText = GetTourStateText(state, instance.WaitUntil());
    const int flags = instance.DriverAssignment();
    // Maps the two low bits of the assignment flags to the combo index: both bits set gives 3,
    // only bit 1 gives 1, only bit 2 gives 2; for example flags 5 gives 5&3 = 1, so order 1.
    order = (flags & 3) == 3 ? 3 : (flags & 1) != 0 ? 1 : (flags & 2) != 0 ? 2 : 0;
    stops = instance.RemainingRoute();
    // Estimates the dates of the remaining stops and fills departures; the dates are passed on
    // only while a tour is shown.
    dates = instance.EstimateStationDates(&stops, &departures);
    // The box is enabled only when the simulation would accept the current order for this tour.
    orderEnabled = Game::Manager::Instance()->Operations().CanSetDrivingOrder(instanceId, flags & 3) == Game::Refusal::None;
  }
  else
    instanceId = -1;
  // Without a tour the captions hide, and their values with them.
  const auto show = [instanceId](CEGUI::Window* window, const F::String& value) {
    if (instanceId != -1)
      ShowValue(window, value);
    else
      window->setText(CEGUI::String());
  };
  show(GetVehicleNameWindow(this), name);
  for (int k = 0; k < 2; ++k)
    show(GetDriverWindow(this, k), drivers[k]);
  // PositionText returns an empty string for a tour that is not running, which matches the cleared
  // captions.
  show(GetScreenWindow(this, "vehicle_position"), PositionText(instanceId));
  show(GetScreenWindow(this, "vehicle_status"), stateText);
  auto* combo = static_cast<CEGUI::Combobox*>(GetAssignmentWindow(this));
  combo->clearAllSelections();
  combo->setItemSelectState(static_cast<size_t>(order), true);
  combo->setEnabled(orderEnabled);
  FillTourStationList(stops, this, instanceId != -1 ? &dates : nullptr, &departures);
  GetRouteBtnWindow(this)->setEnabled(instanceId != -1);
  for (int k = 0; k < NumInfoCaptions; ++k)
    GetScreenWindow(this, "caption_info", k)->setVisible(instanceId != -1);
  // Runs after the captions are set, and switches between the camera and the no-tour picture.
  this->ShowNoTour(instanceId == -1);
  this->PlayTourClip(instanceId);
  // UpdateTour compares the live state with this value to know when the view must be filled again.
  this->lastTourState = state;
}

void Screen00::ShowNoTour(bool shown)
{
  CEGUI::Window* picture = GetScreenWindow(this, "video_none");
  CEGUI::Window* hint = GetScreenWindow(this, "tour_hint");
  picture->setVisible(shown);
  hint->setVisible(shown);
  this->Video()->setVisible(!shown);
  if (!shown)
    return;
  // Stored so that UpdateTour can notice tours starting or ending while the no-tour picture is
  // shown, and refill its text.
  this->toursRunning = AnyTourRunning();
  GetScreenWindow(this, "video_none_text")
    ->setText(Text(this->toursRunning ? SelectVehicle : NoVehicleOnTour).AsCeguiString());
  hint->setText(Text(this->toursRunning ? TourSelectHint : TourNoneRunningHint).AsCeguiString());
}

void Screen00::UpdateTour(int instanceId)
{
  // A change of watched tour, or the -2 set by OnActivate and OnDrivingOrderAccepted, refills
  // everything.
  if (instanceId != this->lastInstanceId)
  {
    this->ShowTour(instanceId);
    this->lastInstanceId = instanceId;
  }
  if (!IsRunning(instanceId))
  {
    // Tours that start or end while none is chosen change what there is to do.
    if (AnyTourRunning() != this->toursRunning)
      this->ShowNoTour(true);
    return;
  }
  // A change of state refills the view, which also queues the clip for the new state.
  if (Game::ActiveInstance(instanceId, false).State() != this->lastTourState)
    this->ShowTour(instanceId);
  // Only the position changes from frame to frame without a change of state.
  ShowValue(GetScreenWindow(this, "vehicle_position"), PositionText(instanceId));
}

F::String Screen00::PositionText(int instanceId)
{
  if (!IsRunning(instanceId))
    return F::String();
  const Game::ActiveInstance instance(instanceId, false);
  const MapStop stop = instance.CurrentStop();
  // At a city's own node the stop type prefixes the place: a pickup reads as the pickup caption
  // followed by the place.
  if (IsPlainNode(stop.pos))
  {
    if (stop.type == StopType::Pickup)
      return Text(PickupCaption) + stop.pos.ToString();
    if (stop.type == StopType::Delivery)
      return Text(DeliveryCaption) + stop.pos.ToString();
    return stop.pos.ToString();
  }
  Game::ActiveInstance::Data* data = instance.GetData();
  int cityId = -1;
  // Off a plain node the stepper's next stop tells whether the vehicle is inside a city's traffic;
  // cityId stays -1 otherwise.
  data->stepper.NextStop(nullptr, &cityId);
  if (cityId != -1)
    return F::String(Text(CityTraffic)).Replace("${city}", Game::Map::Instance()->CityName(cityId));
  // On a road without a map tour no position text can be built, so the line stays empty.
  if (!data->tour.IsValid())
    return F::String();
  F::String text = data->tour->RoadName();
  const F::String city = data->tour->NextCityName();
  if (!city.IsEmpty())
    text += F::String(Text(HeadingFor)).Replace("${city}", city);
  return text;
}

void Screen00::PlayTourClip(int instanceId)
{
  // Without a tour the camera is off: the calm picture in its place says why.
  if (!IsRunning(instanceId))
  {
    this->Video()->Stop(0.0f);
    return;
  }
  const F::String name = ClipName(Game::ActiveInstance(instanceId, false).State());
  // A state without a clip leaves the video window as it is.
  if (name.IsEmpty())
    return;
  CEGUI::VideoWindow::VideoCommand command;
  command.file = StateHost::Instance()->DataFolder() + "video/" + name + ".ogg";
  command.loop = true;
  // The clip loops for as long as the state lasts, and a new clip fades in over 0.2 seconds.
  command.fadeSeconds = 0.2f;
  this->Video()->QueueVideo(command, true);
}

F::String Screen00::TourTooltip(int instanceId)
{
  const Game::Instance instance(instanceId);
  TramixDb* db = TramixDb::Instance();
  const int vehicleId = instance.VehicleId();
  // A vehicle no longer in the fleet gets no tooltip.
  if (!Game::Vehicle::IsInFleet(vehicleId))
    return F::String();
  const Game::Vehicle vehicle(vehicleId);
  F::String text = vehicle.Registration() + "\n" + vehicle.TypeName();
  // A connected vehicle's type is appended after " + " on the same line as the main vehicle's
  // type.
  const int connected = instance.ConnectionId();
  if (Game::Vehicle::IsInFleet(connected))
    text += " + " + Game::Vehicle(connected).TypeName();
  text += "\n ";
  const IdList<Game::Const::MaxNumJobs> jobs = instance.JobIds();
  // A tour with no jobs is described as the return trip to the headquarters city.
  if (jobs.Size() == 0)
  {
    const Game::Manager* manager = RunningManager();
    const int home = manager != nullptr ? manager->HeadquarterCityId() : -1;
    return text + "\n" + F::String(Text(ReturnTripTo)).Replace("${city}", Game::Map::Instance()->CityName(home));
  }
  for (int k = 0; k < jobs.Size(); ++k)
  {
    // Job ids missing from the current-jobs table are skipped, so each line describes a job that
    // still exists.
    if (!db->HasRow(TableId::JobsCurrent, jobs[k]))
      continue;
    const Game::Job job(jobs[k]);
    text += "\n";
    // An empty cargo amount text leaves just the description, without a leading space.
    const F::String cargo = job.Cargo().ToString(job.Amount(false));
    if (!cargo.IsEmpty())
      text += cargo + " ";
    text += job.CargoDesc() + " (";
    const Game::JobState::Code state = job.State();
    // Cargo on board shows its delivery city, a transfer shows the transfer caption, and any other
    // state shows the pickup city.
    if (Game::JobState::IsOnBoard(state))
      text += Text(CargoLoaded) + ", " + Text(DeliveryCaption) + ": " + job.DeliveryCityName();
    else if (state == Game::JobState::AssignedTransfer)
      text += Text(CargoTransfer);
    else
      text += Text(PickupCaption) + ": " + job.PickupCityName();
    text += ")";
  }
  return text;
}

bool Screen00::OnMapMouseMove(const CEGUI::EventArgs& args)
{
  MapWindow* map = this->Map();
  const CEGUI::Vector2f mouse = static_cast<const CEGUI::MouseEventArgs&>(args).position;
  const UiUtil::Pixels origin = UiUtil::GetAbsolutePosition(map, UiUtil::GetScreenSize());
  // The mouse position is absolute, while TourAtPoint and CityAtPoint expect coordinates relative
  // to the map window, so the map's absolute origin is subtracted.
  const CEGUI::Vector2f point(mouse.d_x - origin.x, mouse.d_y - origin.y);
  F::String text;
  const F::Ptr<Game::MapTour> tour = map->TourAtPoint(point);
  // A tour under the pointer takes precedence over a city under it.
  if (tour.IsValid())
    text = TourTooltip(tour->InstanceId());
  else
  {
    const int city = map->CityAtPoint(point);
    if (city != -1)
      text = Game::Map::Instance()->CityName(city);
  }
  // With nothing under the pointer the text is empty, which clears the previous tooltip.
  map->setTooltipText(text.AsCeguiString());
  return true;
}
