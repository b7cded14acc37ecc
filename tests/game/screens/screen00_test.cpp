// Screen00, the vehicle-on-tour screen, on a headless game with the real layouts: the speed
// buttons' states, Space and the page keys, the pause on leaving and the resume on coming back,
// the tour view of a running tour and its driving order, and what the view says without one.
#include "game/screens/screen00.h"

#include "game/gui/mapwindow/mapwindow.h"
#include "game/localization/loca.h"
#include "game/map/routemap.h"
#include "game/screens/screenregistry.h"
#include "game/screens/tourgame.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using TestSupport::Key;
// The title's string id shares the class's name and hides it.
using TourScreen = class Screen00;

class Screen00Test : public TestSupport::TourGame
{
protected:
  TourScreen* Tour() const { return static_cast<TourScreen*>(this->Screen(0, 0).Get()); }
  static F::String EnabledButtons()
  {
    F::String text;
    for (int n = 0; n < 3; ++n)
      text += GetSpeedButtonWindow(n)->isDisabled() ? "-" : F::String::FromFormat("%d", n);
    return text;
  }
  /// A running tour with a job from Kiel, shown on the screen.
  int StartTour()
  {
    const int instance = AcceptOnTruck(AddJob());
    EXPECT_NE(-1, instance);
    this->Tour()->SetSpeed(Game::Manager::SpeedVeryFast);
    this->RunUntilATourRuns();
    return instance;
  }
  MapWindow* Map() const { return static_cast<MapWindow*>(GetMapWindow(this->Tour())); }
  /// The map pixels of a running tour's vehicle and of the stops ahead of it.
  static std::vector<RoutePoint> WayAhead(int instanceId)
  {
    const Game::ActiveInstance running(instanceId, false);
    std::vector<RoutePoint> points{running.GetData()->tour->CurrentPixel()};
    const StopList stops = running.RemainingRoute();
    Game::Map* map = Game::Map::Instance();
    for (int i = 0; i < stops.Size(); ++i)
    {
      const MapPosition& at = stops[i].pos;
      const bool city = (at.node1 & 0x10000) == 0 && at.node2 == -1;
      points.push_back(city ? map->CityPosition(at.node1) : map->Routes()->PositionToPixel(at));
    }
    return points;
  }
  /// Whether the map window shows all the points.
  bool Shows(const std::vector<RoutePoint>& points) const
  {
    const MapNavigation& view = this->Map()->Navigation();
    for (const RoutePoint& at : points)
    {
      float x = 0.0f;
      float y = 0.0f;
      view.MapToWindow(at.x, at.y, x, y);
      if (x < 0.0f || y < 0.0f || x > 2.0f * view.halfWidth || y > 2.0f * view.halfHeight)
        return false;
    }
    return true;
  }
  /// Shows the city farthest from the point, at zoom 1.
  void LookAwayFrom(const RoutePoint& at) const
  {
    Game::Map* map = Game::Map::Instance();
    int farthest = 1;
    float distance = 0.0f;
    for (int city = 1; city <= map->NumCities(); ++city)
    {
      const RoutePoint there = map->CityPosition(city);
      const float d = (there.x - at.x) * (there.x - at.x) + (there.y - at.y) * (there.y - at.y);
      if (d > distance)
      {
        distance = d;
        farthest = city;
      }
    }
    this->Map()->ShowCity(farthest);
  }
  static CEGUI::GUIContext& Context() { return CEGUI::System::getSingleton().getDefaultGUIContext(); }
  /// The screen point of a map pixel in the map window's present view.
  CEGUI::Vector2f ScreenPoint(const RoutePoint& at) const
  {
    float x = 0.0f;
    float y = 0.0f;
    this->Map()->Navigation().MapToWindow(at.x, at.y, x, y);
    return this->Map()->getUnclippedOuterRect().get().getPosition() + CEGUI::Vector2f(x, y);
  }
  void ClickAt(const CEGUI::Vector2f& at) const
  {
    Context().injectMousePosition(at.d_x, at.d_y);
    ASSERT_EQ(this->Map(), Context().getWindowContainingMouse()) << "nothing covers the map there";
    Context().injectMouseButtonDown(CEGUI::LeftButton);
    Context().injectMouseButtonUp(CEGUI::LeftButton);
  }
};

TEST_F(Screen00Test, TheSpeedButtonsFollowTheSpeedAndLeavingPauses)
{
  ASSERT_EQ(game->CurrentScreen(), Screen(0, 0));
  // A new game starts at normal speed on this screen.
  EXPECT_EQ(Game::Manager::SpeedNormal, Manager()->GetSpeed());
  const struct
  {
    int speed;
    const char* enabled;
  } cases[] = {{0, "-12"}, {1, "0-2"}, {2, "01-"}, {0, "-12"}};
  for (const auto& c : cases)
  {
    Tour()->SetSpeed(c.speed);
    EXPECT_EQ(c.speed, Manager()->GetSpeed());
    EXPECT_EQ(F::String(c.enabled), EnabledButtons()) << "speed " << c.speed;
  }
  // A click on a speed button sets its speed.
  CEGUI::WindowEventArgs click(GetSpeedButtonWindow(2));
  GetSpeedButtonWindow(2)->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(Game::Manager::SpeedVeryFast, Manager()->GetSpeed());
  // Leaving pauses the clock and disables every button; coming back resumes the same speed.
  SwitchTo(0, 1);
  EXPECT_EQ(Game::Manager::SpeedPaused, Manager()->GetSpeed());
  EXPECT_EQ(F::String("---"), EnabledButtons());
  const F::DateTime stopped = Manager()->Now();
  host.Frame();
  EXPECT_EQ(stopped, Manager()->Now()) << "game time passes only on the tour screen";
  Tour()->SetSpeed(Game::Manager::SpeedNormal);
  EXPECT_EQ(Game::Manager::SpeedPaused, Manager()->GetSpeed()) << "the speed is set only while the screen is shown";
  SwitchTo(0, 0);
  EXPECT_EQ(Game::Manager::SpeedVeryFast, Manager()->GetSpeed());
  EXPECT_EQ(F::String("01-"), EnabledButtons());
  host.Frame();
  EXPECT_LT(stopped, Manager()->Now());
}

TEST_F(Screen00Test, SpaceStepsThroughTheSpeedsOnKeyDown)
{
  const struct
  {
    int from;
    int to;
  } cases[] = {{Game::Manager::SpeedPaused, 0}, {0, 1}, {1, 2}, {2, 0}};
  for (const auto& c : cases)
  {
    Manager()->SetSpeed(c.from);
    EXPECT_TRUE(Tour()->OnInput(Key(irr::KEY_SPACE)));
    EXPECT_EQ(c.to, Manager()->GetSpeed()) << "from " << c.from;
    EXPECT_TRUE(Tour()->OnInput(Key(irr::KEY_SPACE, false))) << "the release is consumed";
    EXPECT_EQ(c.to, Manager()->GetSpeed()) << "the release changes nothing";
  }
  // Other keys go to the base: not consumed.
  EXPECT_FALSE(Tour()->OnInput(Key(irr::KEY_KEY_A)));
}

TEST_F(Screen00Test, ThePageKeysSelectTheRunningToursInTurn)
{
  // Without a running tour the keys do nothing.
  EXPECT_TRUE(Tour()->OnInput(Key(irr::KEY_NEXT)));
  EXPECT_EQ(-1, Tour()->ShownInstanceId());
  const int first = AcceptOnTruck(AddJob("Kiel", "Hannover"));
  const int second = AcceptOnTruck(AddJob("Kiel", "Bremen"), 1);
  ASSERT_NE(-1, first);
  ASSERT_NE(-1, second);
  Tour()->SetSpeed(Game::Manager::SpeedVeryFast);
  for (int i = 0; i < 400 && Manager()->ActiveInstanceIds().Size() < 2; ++i)
    host.Frame();
  SwitchTo(0, 1);
  const F::Array<int> ids = Manager()->ActiveInstanceIds();
  ASSERT_EQ(2, ids.Size());
  SwitchTo(0, 0);
  // The keys step from the tour shown last; the view is refilled on the next frame.
  const struct
  {
    irr::EKEY_CODE key;
    int shown;
  } steps[] = {{irr::KEY_NEXT, ids[0]}, {irr::KEY_NEXT, ids[1]}, {irr::KEY_NEXT, ids[0]}, {irr::KEY_PRIOR, ids[1]},
               {irr::KEY_PRIOR, ids[0]}};
  for (const auto& step : steps)
  {
    Tour()->OnFrame();
    EXPECT_TRUE(Tour()->OnInput(Key(step.key)));
    EXPECT_TRUE(Tour()->OnInput(Key(step.key, false)));
    EXPECT_EQ(step.shown, Tour()->ShownInstanceId());
  }
  // The selection survives leaving the screen.
  SwitchTo(0, 1);
  SwitchTo(0, 0);
  EXPECT_EQ(ids[0], Tour()->ShownInstanceId());
}

TEST_F(Screen00Test, ATourChosenByKeyOrOnTheMapComesIntoViewWithTheWayItHasStillToGo)
{
  const int instance = StartTour();
  ASSERT_EQ(1, Manager()->ActiveInstanceIds().Size());
  // The keys, first choosing the tour, then choosing it again after the player looked away.
  for (const irr::EKEY_CODE key : {irr::KEY_NEXT, irr::KEY_PRIOR})
  {
    LookAwayFrom(WayAhead(instance)[0]);
    ASSERT_FALSE(Shows({WayAhead(instance)[0]})) << "key " << key;
    EXPECT_TRUE(Tour()->OnInput(Key(key)));
    Tour()->OnFrame();
    EXPECT_EQ(instance, Tour()->ShownInstanceId()) << "key " << key;
    EXPECT_TRUE(Shows(WayAhead(instance))) << "key " << key;
  }
  // On the map: a click on the chosen vehicle lets it go, a second click chooses it again.
  F::Array<MapPosition> vehicle;
  vehicle.Append(Game::ActiveInstance(instance, false).GetData()->tour->CurrentPosition());
  Map()->FitView(vehicle);
  ASSERT_FALSE(Shows(WayAhead(instance))) << "the vehicle alone, close up";
  const CEGUI::Vector2f at = ScreenPoint(WayAhead(instance)[0]);
  ClickAt(at);
  EXPECT_EQ(-1, Tour()->ShownInstanceId());
  EXPECT_FALSE(Shows(WayAhead(instance))) << "letting a tour go moves nothing";
  ClickAt(at);
  EXPECT_EQ(instance, Tour()->ShownInstanceId());
  EXPECT_TRUE(Shows(WayAhead(instance)));
  // Coming back to the screen keeps the view the player left.
  LookAwayFrom(WayAhead(instance)[0]);
  SwitchTo(0, 1);
  SwitchTo(0, 0);
  EXPECT_EQ(instance, Tour()->ShownInstanceId());
  EXPECT_FALSE(Shows({WayAhead(instance)[0]}));
}

TEST_F(Screen00Test, ComingBackForgetsADragAndAHoverBegunBeforeLeaving)
{
  const int berlin = Game::Map::Instance()->CityByName(F::String::FromUtf8("Berlin"));
  Map()->ShowCity(berlin);
  // The mouse comes to rest on Berlin (from wherever a test before left it), shows its name and
  // presses a button; the screen is left before the button comes up.
  const CEGUI::Vector2f at = ScreenPoint(Game::Map::Instance()->CityPosition(berlin));
  Context().injectMousePosition(0.0f, 0.0f);
  Context().injectMousePosition(at.d_x, at.d_y);
  ASSERT_EQ(Map(), Context().getWindowContainingMouse());
  ASSERT_FALSE(Map()->getTooltipText().empty());
  Context().injectMouseButtonDown(CEGUI::LeftButton);
  ASSERT_EQ(MapNavigation::ViewDragging, Map()->Navigation().state);
  SwitchTo(0, 1);
  SwitchTo(0, 0);
  EXPECT_EQ(MapNavigation::ViewIdle, Map()->Navigation().state);
  EXPECT_TRUE(Map()->getTooltipText().empty());
  // Moving the mouse without a button pressed no longer drags the map.
  const MapNavigation::View before = Map()->Navigation().Applied();
  Context().injectMousePosition(at.d_x - 150.0f, at.d_y - 100.0f);
  Tour()->OnFrame();
  Tour()->OnFrame();
  EXPECT_EQ(before.x, Map()->Navigation().Applied().x);
  EXPECT_EQ(before.y, Map()->Navigation().Applied().y);
  Context().injectMouseButtonUp(CEGUI::LeftButton);
}

TEST_F(Screen00Test, TheTourViewShowsTheRunningTourAndItsClip)
{
  // Nothing selected: empty texts (their captions hide), the route button disabled.
  Tour()->OnFrame();
  EXPECT_EQ("", GetVehicleNameWindow(Tour())->getText());
  EXPECT_EQ("", GetDriverWindow(Tour(), 1)->getText()) << "no dash beside a hidden caption";
  EXPECT_TRUE(GetRouteBtnWindow(Tour())->isDisabled());
  EXPECT_TRUE(GetAssignmentWindow(Tour())->isDisabled());
  const int instance = StartTour();
  ASSERT_EQ(1, Manager()->ActiveInstanceIds().Size());
  ASSERT_EQ(instance, Manager()->ActiveInstanceIds()[0]);
  static_cast<MapWindow*>(GetMapWindow(Tour()))->SelectTour(instance);
  EXPECT_EQ(instance, Tour()->ShownInstanceId());
  Tour()->OnFrame();
  const Game::ActiveInstance running(instance, false);
  EXPECT_EQ(Game::Vehicle(running.VehicleId()).Registration().AsCeguiString(), GetVehicleNameWindow(Tour())->getText());
  EXPECT_NE("", GetDriverWindow(Tour(), 0)->getText());
  EXPECT_STREQ(u8"\u2013", GetDriverWindow(Tour(), 1)->getText().c_str()) << "a dash for the co-driver it has not";
  EXPECT_FALSE(GetRouteBtnWindow(Tour())->isDisabled());
  EXPECT_EQ(TourScreen::PositionText(instance).AsCeguiString(), GetScreenWindow(Tour(), "vehicle_position")->getText());
  EXPECT_FALSE(TourScreen::PositionText(instance).IsEmpty());
  // The clip of the state, and none for a state without one.
  EXPECT_STREQ("cam_freeway", TourScreen::ClipName(Game::TourState::Active));
  EXPECT_STREQ("", TourScreen::ClipName(Game::TourState::AtStation));
  // A driving order chosen here is stored in the running tour.
  TestSupport::AcceptItem(static_cast<CEGUI::Combobox*>(GetAssignmentWindow(Tour())), 3);
  EXPECT_EQ(3, Game::Instance(instance).DriverAssignment() & 3);
  // The route button opens the dispatch screen on this tour, with the way back.
  CEGUI::WindowEventArgs click(GetRouteBtnWindow(Tour()));
  GetRouteBtnWindow(Tour())->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  EXPECT_EQ(Screen(0, 1), game->CurrentScreen());
  EXPECT_EQ(instance, static_cast<ScreenHandler*>(Screen(0, 1).Get())->ActivationInt());
}

// Without a chosen tour the camera gives way to a calm picture that says what to do: plan a tour
// while none runs, choose one once one does; a chosen tour brings the camera and its captions.
TEST_F(Screen00Test, WithoutAChosenTourTheScreenSaysWhatToDo)
{
  const auto visible = [this](const char* part) { return GetScreenWindow(Tour(), part)->isVisible(); };
  const auto text = [this](const char* part) { return GetScreenWindow(Tour(), part)->getText(); };
  const auto string = [](const StringId& id) { return Loca::Instance()->GetString(&id).AsCeguiString(); };
  Tour()->OnFrame();
  EXPECT_TRUE(visible("video_none"));
  EXPECT_FALSE(GetVideoWindow(Tour())->isVisible()) << "no noise of a camera without signal";
  EXPECT_FALSE(visible("caption_info_0")) << "no caption over an empty value";
  EXPECT_EQ(string(NoVehicleOnTour), text("video_none_text"));
  EXPECT_EQ(string(TourNoneRunningHint), text("tour_hint"));
  EXPECT_TRUE(visible("tour_hint"));
  const int instance = StartTour();
  Tour()->OnFrame();
  EXPECT_EQ(string(SelectVehicle), text("video_none_text")) << "a tour runs now: choose it";
  EXPECT_EQ(string(TourSelectHint), text("tour_hint"));
  Map()->SelectTour(instance);
  Tour()->OnFrame();
  EXPECT_FALSE(visible("video_none"));
  EXPECT_FALSE(visible("tour_hint"));
  EXPECT_TRUE(GetVideoWindow(Tour())->isVisible());
  EXPECT_TRUE(visible("caption_info_0"));
  Map()->SelectTour(-1);
  Tour()->OnFrame();
  EXPECT_TRUE(visible("video_none"));
  EXPECT_FALSE(GetVideoWindow(Tour())->isVisible());
}

TEST_F(Screen00Test, ADrivingOrderWithoutATourChangesNothing)
{
  const int instance = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, instance);
  TestSupport::AcceptItem(static_cast<CEGUI::Combobox*>(GetAssignmentWindow(Tour())), 2);
  EXPECT_EQ(0, Game::Instance(instance).DriverAssignment() & 3);
}

TEST_F(Screen00Test, TheTourViewOfACrewRestingWhereItJustDeliveredListsNoDeliveredJob)
{
  const int jobId = AddJob();
  const int instance = AcceptOnTruck(jobId);
  ASSERT_NE(-1, instance);
  // A game minute a frame, so that the unloading is seen.
  Manager()->GlobalsRow().SetInt(Attr::SpeedVeryFast, 600);
  this->Tour()->SetSpeed(Game::Manager::SpeedVeryFast);
  const auto state = [instance] {
    return TramixDb::Instance()->HasRow(TableId::Instance, instance) ? Game::Instance(instance).State()
                                                                     : Game::TourState::Aborted;
  };
  for (int i = 0; i < 20000 && state() != Game::TourState::Unload; ++i)
    host.Frame();
  ASSERT_EQ(Game::TourState::Unload, state());
  // The crew's time runs out while it unloads: it rests where it delivered.
  const auto setDebug = [instance](int mode) {
    TramixDb::Transaction transaction;
    TramixDb::Instance()->GetTableRow(TableId::Instance, instance).SetInt(Attr::Debug, mode);
  };
  setDebug(2);
  for (int i = 0; i < 600 && state() != Game::TourState::Paused; ++i)
    host.Frame();
  setDebug(0);
  ASSERT_EQ(Game::TourState::Paused, state());
  ASSERT_FALSE(TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId));

  static_cast<MapWindow*>(GetMapWindow(Tour()))->SelectTour(instance);
  Tour()->OnFrame();
  EXPECT_EQ(instance, Tour()->ShownInstanceId());
  EXPECT_FALSE(GetCaptionRouteWindow(Tour(), 0)->isVisible()) << "the delivery is done, nothing is left to deliver";
}
} // namespace
