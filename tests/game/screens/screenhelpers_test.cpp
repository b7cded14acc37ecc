// The screens' shared helpers on a new game of the game state: the driver and servicing boxes,
// the station rows, the driving order, the clips, the tour state and lateness texts, the
// occupancy calendar, the cost texts and the picture files. Windows a screen's layout lacks are
// made under the screen's root for the test.
#include "game/screens/screenhelpers.h"

#include "framework/threading/threadpool.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/calendar.h"
#include "game/gui/comboboxex.h"
#include "game/gui/imageloader.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/textitem.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screen01.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using TestSupport::GameShell;

namespace
{
std::string Utf8(const CEGUI::String& text) { return text.c_str(); }
std::string Utf8(const F::String& text) { return text.AsCharPtr(); }

// Parses the NormalTextColour property as a colour rectangle and returns its top-left corner as
// ARGB, the form in which the Colour constants are compared.
std::uint32_t ColourOf(const CEGUI::Window* window)
{
  return CEGUI::PropertyHelper<CEGUI::ColourRect>::fromString(window->getProperty("NormalTextColour")).d_top_left.getARGB();
}

// TimeSpan takes days, hours, minutes and seconds, in that order.
F::TimeSpan Days(int days) { return F::TimeSpan(days, 0, 0, 0); }
F::TimeSpan Hours(int hours) { return F::TimeSpan(0, hours, 0, 0); }

/// A list item that only records what the helpers do to it.
class ProbeItem : public CEGUI::MultiColumnCombobox::Item
{
public:
  ProbeItem() : Item("probe") {}
  void SetTextColour(const CEGUI::Colour& value, int column) override
  {
    this->colour = value.getARGB();
    this->column = column;
  }
  CEGUI::Sizef getPixelSize() const override { return CEGUI::Sizef(0.0f, 0.0f); }
  void draw(CEGUI::GeometryBuffer&, const CEGUI::Rectf&, float, const CEGUI::Rectf*) const override {}

  // Both stay zero until SetTextColour is called, so an untouched item reads colour 0 and column
  // 0.
  std::uint32_t colour = 0;
  int column = 0;
};

class ScreenHelpersTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Helfer", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    // Taken once, so every date in a test is counted from the same moment.
    now = Game::Manager::Instance()->Now();
    const F::Ptr<F::Attr::AttributeTable> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values();
    // Sorts the live fleet rows by type: 2 goes to van, 7 to truck and any other type to trailer.
    // A later row of the same kind overwrites an earlier one.
    for (int row : DataUtil::LiveRows(fleet))
    {
      const int typeId = fleet->GetInt(Attr::TypeId, row);
      const int id = fleet->GetInt(Attr::Id, row);
      (typeId == 2 ? van : typeId == 7 ? truck : trailer) = id;
    }
    const F::Ptr<F::Attr::AttributeTable> staff = TramixDb::Instance()->Data(TableId::StaffHired)->Values();
    // Every live row of hired staff. The new company has exactly two, which the driver test uses
    // as the own driver and the one bound elsewhere.
    for (int row : DataUtil::LiveRows(staff))
      drivers.push_back(staff->GetInt(Attr::Id, row));
    ASSERT_EQ(2u, drivers.size());
  }

  void TearDown() override
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    // Destroys the windows made here, last made first, then empties CEGUI's dead pool at once
    // instead of on a later frame.
    for (auto it = created.rbegin(); it != created.rend(); ++it)
      windows.destroyWindow(*it);
    windows.cleanDeadPool();
    // Closes any dialog a failed test left open, then ends the game.
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }

  /// The screen's window of that name part, made under the screen's root when its layout lacks it.
  template <class T = CEGUI::Window>
  T* Window(const ScreenHandler* screen, const char* part, int index, const char* type)
  {
    // The name is prefix + part + suffix, as the getters build it: for the screen 4/0, part
    // "driver" and index 1 it is "40_driver_1". A window the layout already has is returned as it
    // is; a missing one is made of the given type, hung under the root and recorded for TearDown.
    const F::String name = screen->GetWindowPrefix() + part + IndexSuffix(index);
    if (!UiUtil::WindowExists(name))
    {
      CEGUI::Window* window = CEGUI::WindowManager::getSingleton().createWindow(type, name.AsCeguiString());
      screen->RootWindow()->addChild(window);
      created.push_back(window);
    }
    return static_cast<T*>(UiUtil::FindWindow(name));
  }
  // Screens() is indexed by ordinal, the way ScreenHandler::ScreenIndexOf counts the screens.
  ScreenHandler* Screen(int ordinal) const { return static_cast<ScreenHandler*>(game->Screens()[ordinal].Get()); }

  /// An offer between two cities with exactly these windows.
  int AddJob(const F::DateTimeRange& pickup, const F::DateTimeRange& delivery, const char* from = "Kiel",
             const char* to = "Hannover")
  {
    Game::Manager* manager = Game::Manager::Instance();
    const Game::Cargo cargo(Game::CargoType::General, Game::CargoUnit::Tonnes, false, false);
    // The generator makes the offer from now; afterwards its four window dates are written over
    // with the given ranges.
    const int id = manager->GetGenerator()
                     ->CreateJob(-1, "Test", 0.5f, City(from), City(to), 1000.0f, now, cargo, pickup, delivery)
                     .GetInt(Attr::Id);
    // The generator fits windows to working hours; the tests need them as they stand.
    TramixDb::Transaction transaction;
    // The rows are written inside the scope of the transaction object.
    const TableRow row = TramixDb::Instance()->GetTableRow(TableId::JobsCurrent, id);
    row.SetDateTime(Attr::PickupDateFrom, pickup.since);
    row.SetDateTime(Attr::PickupDateUntil, pickup.until);
    row.SetDateTime(Attr::DeliveryDateFrom, delivery.since);
    row.SetDateTime(Attr::DeliveryDateUntil, delivery.until);
    return id;
  }
  void Couple() const
  {
    // Connects only when the truck is not yet coupled to the trailer, so a second call asks for no
    // second connection.
    if (Game::Vehicle(truck).ConnectionId() != trailer)
    {
      ASSERT_TRUE(Game::Vehicle(truck).Connect(trailer));
    }
  }
  // Midnight a week after the Monday that PreviousDayOfWeek(1) finds from today's date. The tests
  // build their windows from it in whole days and hours, so Tuesday is Days(1).
  F::DateTime NextMonday() const { return now.Date().PreviousDayOfWeek(1) + Days(7); }
  static int City(const char* name) { return Game::Map::Instance()->CityByName(F::String::FromUtf8(name)); }
  // Writes condition class and mileage straight into the fleet row. The tests use class 4 at
  // 500000 km for an irreparable vehicle.
  static void SetFleet(int vehicleId, int condition, float mileage)
  {
    TramixDb::Transaction transaction;
    const TableRow row = TramixDb::Instance()->GetTableRow(TableId::VehiclesFleet, vehicleId);
    row.SetInt(Attr::Condition, condition);
    row.SetFloat(Attr::Mileage, mileage);
  }

  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  F::DateTime now;
  int van = -1;
  int truck = -1;
  int trailer = -1;
  std::vector<int> drivers;
  std::vector<CEGUI::Window*> created;
};

TEST_F(ScreenHelpersTest, DriverBoxesSelectTheBoundDriverAndListDriversBoundElsewhereInRed)
{
  // The fleet screen's two driver boxes (the dispatch screen shows its drivers as texts).
  ScreenHandler* screen = Screen(4);
  // One dataset per box: each binding returns one, and every fill is handed both.
  F::Ptr<F::Db::Dataset> data[2];
  for (int slot = 0; slot < 2; ++slot)
    data[slot] =
      BindDriverCombo(screen, Window<CEGUI::MultiColumnCombobox>(screen, "driver", slot, "TramixLook/MultiColumnCombobox"));
  const int own = drivers[0];
  const int elsewhere = drivers[1];
  // The truck gets the first driver and the van the second, both from now.
  ASSERT_TRUE(Game::Vehicle(truck).BindDriverFrom(0, own, now));
  ASSERT_TRUE(Game::Vehicle(van).BindDriverFrom(0, elsewhere, now));

  // Filled for the truck: the first box selects the truck's own driver, and the second has nobody
  // to select and rests on its placeholder, id -1.
  FillDriverCombos(data, screen, truck, now);
  const struct
  {
    int slot;
    const char* placeholder;
    int selectedId;
  } cases[] = {{0, "- Kein Fahrer -", own}, {1, "- Kein Beifahrer -", -1}};
  for (const auto& c : cases)
  {
    auto* combo = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, c.slot));
    // At least the placeholder and one driver.
    ASSERT_GE(combo->getItemCount(), 2) << c.slot;
    EXPECT_EQ(c.placeholder, Utf8(combo->getListboxItemFromIndex(0)->getText())) << c.slot;
    EXPECT_EQ(-1, static_cast<int>(combo->getListboxItemFromIndex(0)->getID())) << c.slot;
    ASSERT_NE(nullptr, combo->getSelectedItem()) << c.slot;
    EXPECT_EQ(c.selectedId, combo->GetSelectedId()) << c.slot;
    EXPECT_FALSE(combo->isDisabled()) << c.slot;
    // The box's tooltip is the selected row's tooltip.
    EXPECT_EQ(Utf8(combo->getSelectedItem()->getTooltipText()), Utf8(combo->getTooltipText())) << c.slot;
    bool listedElsewhere = false;
    for (int i = 1; i < combo->getItemCount(); ++i)
    {
      auto* row = static_cast<CEGUI::MultiColumnCombobox::RowItem*>(combo->getListboxItemFromIndex(i));
      const int staffId = static_cast<int>(row->getID());
      // A driver bound to another vehicle is listed in ColourVeryLate and every other driver in
      // ColourNormal; the driver bound elsewhere must appear in both boxes.
      const std::uint32_t expected = staffId == elsewhere ? ColourVeryLate : ColourNormal;
      EXPECT_EQ(expected, row->Cell(0).getTextColours().d_top_left.getARGB()) << c.slot << " driver " << staffId;
      listedElsewhere |= staffId == elsewhere;
    }
    EXPECT_TRUE(listedElsewhere) << c.slot;
  }
  // The query lists the bound driver last: the selection counts the placeholder in.
  auto* first = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, 0));
  EXPECT_EQ(first->getItemCount() - 1, first->getItemIndex(first->getSelectedItem()));

  // Nobody may join the crew of an irreparable vehicle.
  SetFleet(van, 4, 500000.0f);
  // With the van irreparable, the co-driver box is left with a single line and disabled.
  FillDriverCombos(data, screen, van, now);
  auto* coDriver = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, 1));
  ASSERT_EQ(1, coDriver->getItemCount());
  EXPECT_EQ(u8"- Keine Auswahl möglich -", Utf8(coDriver->getListboxItemFromIndex(0)->getText()));
  EXPECT_EQ(-1, coDriver->GetSelectedId());
  EXPECT_TRUE(coDriver->isDisabled());

  // Without a vehicle both boxes are empty and disabled, with nothing in the item box and no
  // tooltip.
  FillDriverCombos(data, screen, -1, now);
  for (int slot = 0; slot < 2; ++slot)
  {
    auto* combo = static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, slot));
    EXPECT_EQ(0, combo->getItemCount()) << slot;
    EXPECT_TRUE(combo->isDisabled()) << slot;
    EXPECT_EQ(nullptr, combo->getItembox()->getItem()) << slot;
    EXPECT_TRUE(combo->getTooltipText().empty()) << slot;
  }
}

TEST_F(ScreenHelpersTest, TheServiceBoxOffersTheClassesOfTheWorseVehicle)
{
  const ScreenHandler* screen = Screen(1);
  // Made under the screen's root when screen 1's layout lacks them.
  CEGUI::Window* condition = Window(screen, "condition", -1, "TramixLook/StaticText");
  auto* combo = Window<CEGUI::ComboboxEx>(screen, "service", -1, "TramixLook/ComboboxEx");
  // Class 1 at 12345.6 km for the truck, class 3 at 800 km for the trailer.
  SetFleet(truck, 1, 12345.6f);
  SetFleet(trailer, 3, 800.0f);
  ASSERT_TRUE(Game::Vehicle(truck).Connect(trailer));

  // A line for each vehicle of the pair, which names its kind, the truck's first also when the
  // trailer is the one chosen.
  for (int chosen : {trailer, truck})
  {
    FillServiceCombo(F::DateTime::MinValue, chosen, screen);
    // Mileage is rounded and grouped in German notation, with a non-breaking space before km:
    // 12345.6 reads 12.346. The text is the same whichever vehicle of the pair is chosen.
    EXPECT_EQ(u8"Lkw: Gut (12.346\u00a0km)\nAnhänger: Mangelhaft (800\u00a0km)", Utf8(condition->getText())) << chosen;
  }
  const struct
  {
    int id;
    const char* text;
  } items[] = {{-1, "Keine Wartung"},
               {3, u8"Nur warten (bleibt „Mangelhaft“)"},
               {2, u8"Instandsetzen auf „Mäßig“"},
               {1, u8"Instandsetzen auf „Gut“"},
               {0, u8"Instandsetzen auf „Ausgezeichnet“"}};
  // The worse class of the pair is 3, so "keep" means staying at 3. It is followed by every better
  // class down to 0, and -1 stands for no servicing.
  ASSERT_EQ(5u, combo->getItemCount());
  for (size_t i = 0; i < 5; ++i)
  {
    EXPECT_EQ(items[i].id, static_cast<int>(combo->getListboxItemFromIndex(i)->getID())) << i;
    EXPECT_EQ(items[i].text, Utf8(combo->getListboxItemFromIndex(i)->getText())) << i;
  }
  // The first line, no servicing, is selected.
  EXPECT_EQ(combo->getListboxItemFromIndex(0), combo->getSelectedItem());
  EXPECT_FALSE(combo->isDisabled());

  // A planned servicing offers no "keep" and shows its target; the operations change it only to
  // a class better than the pair's, so keeping the condition is offered no more.
  const Game::Vehicle vehicle(truck);
  // The truck's next slot after now is booked with target class 1.
  const F::DateTime slot = vehicle.NextServiceSlot(now);
  ASSERT_TRUE(Game::Vehicle(truck).ScheduleService(1, slot));
  FillServiceCombo(slot, truck, screen);
  // With a planned servicing only classes 2, 1 and 0 are left, and the planned target 1 is
  // selected.
  ASSERT_EQ(3u, combo->getItemCount());
  EXPECT_EQ(2, static_cast<int>(combo->getListboxItemFromIndex(0)->getID()));
  ASSERT_NE(nullptr, combo->getSelectedItem());
  EXPECT_EQ(1, static_cast<int>(combo->getSelectedItem()->getID()));

  // No servicing for an irreparable vehicle, nor without a vehicle.
  for (int vehicleId : {truck, -1})
  {
    // In the first pass class 4 at 500000 km makes the truck irreparable; the second pass has no
    // vehicle.
    if (vehicleId == truck)
      SetFleet(truck, 4, 500000.0f);
    FillServiceCombo(F::DateTime::MinValue, vehicleId, screen);
    EXPECT_EQ(0u, combo->getItemCount()) << vehicleId;
    EXPECT_EQ("Wartung nicht möglich", Utf8(combo->getText())) << vehicleId;
    EXPECT_TRUE(combo->isDisabled()) << vehicleId;
    // The condition text is the dash only when there is no vehicle; for the irreparable truck it
    // is something else.
    EXPECT_EQ(vehicleId == -1, Utf8(condition->getText()) == u8"\u2013") << vehicleId << ": a dash without a vehicle";
  }
}

TEST_F(ScreenHelpersTest, AVehicleThatHasNotDrivenReadsNew)
{
  const ScreenHandler* screen = Screen(1);
  CEGUI::Window* condition = Window(screen, "condition", -1, "TramixLook/StaticText");
  Window<CEGUI::ComboboxEx>(screen, "service", -1, "TramixLook/ComboboxEx");
  ASSERT_TRUE(Game::Vehicle(truck).Connect(trailer));
  const struct
  {
    float truckKm, trailerKm;
    const char* text;
  } cases[] = {
    {0.0f, 800.0f, u8"Lkw: Neu\nAnhänger: Ausgezeichnet (800\u00a0km)"},
    {0.4f, 0.0f, u8"Lkw: Ausgezeichnet (0\u00a0km)\nAnhänger: Neu"},
    {0.0f, 0.0f, u8"Lkw: Neu\nAnhänger: Neu"},
    // Below zero too, as the dealer and the insurance choice judge a new vehicle.
    {-1.0f, 0.0f, u8"Lkw: Neu\nAnhänger: Neu"},
  };
  // "Neu" depends on the mileage itself and not on its rounding: 0.4 km shows as 0 km yet reads
  // "Ausgezeichnet", while 0 and below read "Neu".
  for (const auto& c : cases)
  {
    SetFleet(truck, 0, c.truckKm);
    SetFleet(trailer, 0, c.trailerKm);
    FillServiceCombo(F::DateTime::MinValue, truck, screen);
    EXPECT_EQ(c.text, Utf8(condition->getText()));
  }
}

TEST_F(ScreenHelpersTest, TheStationRowsCountPickupsAndDeliveriesAndPlaceTheFinalStop)
{
  const ScreenHandler* screen = Screen(1);
  // Five route windows side by side. Row r starts at x 10 + 100 × r, and all run from y 100 to
  // 130. Rows 0 to 3 also get a caption and an arrow; row 4 serves as the final-stop window.
  for (int row = 0; row <= 4; ++row)
  {
    CEGUI::Window* route = Window(screen, "route", row, "TramixLook/StaticText");
    route->setArea(CEGUI::URect(cegui_absdim(10.0f + 100.0f * row), cegui_absdim(100), cegui_absdim(100.0f + 100.0f * row),
                                cegui_absdim(130)));
    if (row < 4)
    {
      Window(screen, "caption_route", row, "TramixLook/StaticText")->setVisible(true);
      Window(screen, "route_arrow", row, "TramixLook/StaticImage")->setVisible(true);
    }
  }
  const int kiel = City("Kiel");
  const int hannover = City("Hannover");
  const int home = Game::Manager::Instance()->HeadquarterCityId();
  StopList stops;
  // The start and end frame the route; only the three stops between them fill rows.
  stops.Append(MapStop(MapPosition(home), StopType::Start, -1));
  stops.Append(MapStop(MapPosition(kiel), StopType::Pickup, 1));
  // A delivery half way between two cities is not at a city, so its row reads "Umladepunkt"
  // instead of a city name.
  stops.Append(MapStop(MapPosition(kiel, hannover, 0.5f), StopType::Delivery, 1));
  stops.Append(MapStop(MapPosition(hannover), StopType::Delivery, 2));
  stops.Append(MapStop(MapPosition(home), StopType::End, -1));
  FillTourStationList(stops, screen, nullptr, nullptr);

  const struct
  {
    const char* caption;
    F::String station;
  } rows[] = {{"Abholung 1", Game::Map::Instance()->CityName(kiel)},
              {"Lieferung 1", "Umladepunkt"},
              {"Lieferung 2", Game::Map::Instance()->CityName(hannover)}};
  for (int row = 0; row < 3; ++row)
  {
    EXPECT_EQ(rows[row].caption, Utf8(GetCaptionRouteWindow(screen, row)->getText())) << row;
    EXPECT_EQ(Utf8(rows[row].station), Utf8(GetRouteWindow(screen, row)->getText())) << row;
    EXPECT_TRUE(GetRouteWindow(screen, row)->isVisible()) << row;
    EXPECT_TRUE(GetCaptionRouteWindow(screen, row)->isVisible()) << row;
    EXPECT_TRUE(GetRouteArrowWindow(screen, row)->isVisible()) << row;
    EXPECT_EQ(ColourNormal, ColourOf(GetRouteWindow(screen, row))) << row;
    EXPECT_TRUE(GetRouteWindow(screen, row)->getTooltipText().empty()) << row;
  }
  // The unused fourth row is hidden, together with its caption and arrow.
  EXPECT_FALSE(GetRouteWindow(screen, 3)->isVisible());
  EXPECT_FALSE(GetCaptionRouteWindow(screen, 3)->isVisible());
  EXPECT_FALSE(GetRouteArrowWindow(screen, 3)->isVisible());

  CEGUI::Window* finalStop = GetRouteWindow(screen, 4);
  EXPECT_TRUE(finalStop->isVisible());
  EXPECT_EQ(Utf8(Game::Map::Instance()->CityName(home)), Utf8(finalStop->getText()));
  EXPECT_TRUE(finalStop->getTooltipText().empty());
  // One row step after the third row, lowered to the middle of the rows' height.
  EXPECT_EQ(CEGUI::UDim(0.0f, 310.0f), finalStop->getXPosition());
  const float lineHeight = finalStop->getFont() != nullptr ? finalStop->getFont()->getFontHeight() : 0.0f;
  // Rows are 30 high, so a 20-pixel font would put the text at 100 + ceil(5) = 105.
  EXPECT_EQ(CEGUI::UDim(0.0f, 100.0f + std::ceil((30.0f - lineHeight) / 2.0f)), finalStop->getYPosition());

  // With a schedule each station shows its weekday and time in its tooltip, the final stop its date.
  const F::DateTime monday = NextMonday();
  const int job = AddJob(F::DateTimeRange(monday, monday + Days(5)), F::DateTimeRange(monday, monday + Days(5)));
  StopList planned;
  planned.Append(MapStop(MapPosition(home), StopType::Start, -1));
  planned.Append(MapStop(MapPosition(kiel), StopType::Pickup, job));
  planned.Append(MapStop(MapPosition(hannover), StopType::Delivery, job));
  planned.Append(MapStop(MapPosition(home), StopType::End, -1));
  F::Array<F::DateTime> schedule;
  F::Array<F::DateTime> departures;
  // Tuesday: start at 8, pickup at 10, delivery at 14, end at 18. Pickup and delivery each depart
  // an hour after arriving.
  for (int hours : {8, 10, 14, 18})
  {
    schedule.Append(monday + Days(1) + Hours(hours));
    departures.Append(schedule.Back() + (hours == 10 || hours == 14 ? Hours(1) : F::TimeSpan()));
  }
  // Index 0 of both arrays is the start, so the pickup's row shows schedule[1] and the delivery's
  // row shows schedule[2].
  FillTourStationList(planned, screen, &schedule, &departures);
  EXPECT_EQ("Dienstag, " + Utf8(Loca::FormatDate(9, schedule[1])), Utf8(GetRouteWindow(screen, 0)->getTooltipText()));
  EXPECT_EQ("Dienstag, " + Utf8(Loca::FormatDate(9, schedule[2])), Utf8(GetRouteWindow(screen, 1)->getTooltipText()));
  EXPECT_EQ(ColourNormal, ColourOf(GetRouteWindow(screen, 1)));
  // With only two stops the third row is hidden, and the final stop moves to 210, one step after
  // row 1.
  EXPECT_FALSE(GetRouteWindow(screen, 2)->isVisible());
  EXPECT_EQ(Utf8(Loca::FormatDate(9, schedule[3])), Utf8(finalStop->getTooltipText()));
  EXPECT_EQ(CEGUI::UDim(0.0f, 210.0f), finalStop->getXPosition());
  // The delivery is judged at its departure: unloaded after its window, it shows late.
  departures[2] = monday + Days(5) + Hours(2);
  FillTourStationList(planned, screen, &schedule, &departures);
  EXPECT_EQ(ColourLate, ColourOf(GetRouteWindow(screen, 1)));
  EXPECT_EQ("Dienstag, " + Utf8(Loca::FormatDate(9, schedule[2]) + " (" + Loca::Instance()->GetString(&LateDelivery) +
                                F::String::FromUtf8(" \u2015 ") + DataUtil::DurationText(Hours(2)) + ")"),
            Utf8(GetRouteWindow(screen, 1)->getTooltipText()));

  // A route of a broken savegame with more stops than rows fills the rows and keeps the final stop.
  StopList many;
  // Three jobs give six stops for four rows. The rows take the first four stops, so the fourth
  // row's caption names the second delivery.
  for (int job = 1; job <= 3; ++job)
  {
    many.Append(MapStop(MapPosition(kiel), StopType::Pickup, job));
    many.Append(MapStop(MapPosition(hannover), StopType::Delivery, job));
  }
  many.Append(MapStop(MapPosition(home), StopType::End, -1));
  FillTourStationList(many, screen, nullptr, nullptr);
  EXPECT_EQ("Lieferung 2", Utf8(GetCaptionRouteWindow(screen, 3)->getText()));
  EXPECT_EQ(Utf8(Game::Map::Instance()->CityName(home)), Utf8(finalStop->getText()));

  // Without an end stop the final-stop window hides; no stops hide every row.
  stops.RemoveBack();
  FillTourStationList(stops, screen, nullptr, nullptr);
  EXPECT_FALSE(finalStop->isVisible());
  FillTourStationList(StopList(), screen, nullptr, nullptr);
  EXPECT_FALSE(GetRouteWindow(screen, 0)->isVisible());
}

TEST_F(ScreenHelpersTest, StationTimesAreColouredByTheStopsWindows)
{
  const ScreenHandler* screen = Screen(1);
  // A single station window is enough, because each case writes it anew.
  CEGUI::Window* station = Window(screen, "route", 0, "TramixLook/StaticText");
  // Windows on Tuesday and Wednesday of next week, 10:00 to 16:00, and one over all of Tuesday.
  const F::DateTime monday = NextMonday();
  // The pickup window is Tuesday 10:00 to 16:00 and the delivery window Wednesday 10:00 to 16:00.
  const int job = AddJob(F::DateTimeRange(monday + Days(1) + Hours(10), monday + Days(1) + Hours(16)),
                         F::DateTimeRange(monday + Days(2) + Hours(10), monday + Days(2) + Hours(16)));
  const int allDay = AddJob(F::DateTimeRange(monday + Days(1), monday + Days(2)),
                            F::DateTimeRange(monday + Days(2), monday + Days(3)));
  // Delivery windows that close on Thursday morning, during and after the first hour's unloading.
  const F::DateTimeRange tuesday(monday + Days(1) + Hours(10), monday + Days(1) + Hours(16));
  const int earlyMorning = AddJob(tuesday, F::DateTimeRange(monday + Days(2) + Hours(10), monday + Days(3) + Hours(8) +
                                                                                              F::TimeSpan(0, 0, 30, 0)));
  const int lateMorning = AddJob(tuesday, F::DateTimeRange(monday + Days(2) + Hours(10), monday + Days(3) + Hours(10)));
  const MapStop pickup(MapPosition(City("Kiel")), StopType::Pickup, job);
  const MapStop delivery(MapPosition(City("Hannover")), StopType::Delivery, job);
  const MapStop pickupAllDay(MapPosition(City("Kiel")), StopType::Pickup, allDay);
  const MapStop byEarlyMorning(MapPosition(City("Hannover")), StopType::Delivery, earlyMorning);
  const MapStop byLateMorning(MapPosition(City("Hannover")), StopType::Delivery, lateMorning);
  const F::TimeSpan halfAnHour(0, 0, 30, 0);
  // The arrival, and the departure after any wait and the hour of loading or unloading.
  const struct
  {
    const char* what;
    const MapStop* stop;
    F::DateTime date;
    F::DateTime departure;
    std::uint32_t colour;
    // Null when the stop is on time, and then no parenthesis is added to the label.
    const StringId* note;
    // Deliveries are judged at their departure. Departing 16:30 from a window that closed at 16:00
    // is half an hour late. Departing Friday 13:00 against Wednesday 16:00 is 45 hours, one day
    // and 21 hours, and counts as very late.
    F::TimeSpan duration;
  } cases[] = {
    {"pickup in its window", &pickup, monday + Days(1) + Hours(12), monday + Days(1) + Hours(13), ColourNormal, nullptr,
     F::TimeSpan()},
    {"pickup before its window", &pickup, monday + Days(1) + Hours(8), monday + Days(1) + Hours(11), ColourWaiting,
     &TourWaiting, Hours(2)},
    {"pickup before its window at night", &pickup, monday + Days(1) + Hours(5), monday + Days(1) + Hours(11),
     ColourWaiting, &TourWaiting, Hours(5)},
    {"pickup in its window at night", &pickupAllDay, monday + Days(1) + Hours(5), monday + Days(1) + Hours(9),
     ColourWaiting, &TourWaiting, Hours(3)},
    {"pickup after its window", &pickup, monday + Days(2) + Hours(9), monday + Days(2) + Hours(9), ColourLate, &Late,
     Hours(17)},
    {"delivery in its window", &delivery, monday + Days(2) + Hours(12), monday + Days(2) + Hours(13), ColourNormal,
     nullptr, F::TimeSpan()},
    {"delivery arriving in its window's last hour", &delivery, monday + Days(2) + Hours(15) + halfAnHour,
     monday + Days(2) + Hours(16) + halfAnHour, ColourLate, &LateDelivery, halfAnHour},
    {"delivery a little late", &delivery, monday + Days(2) + Hours(17), monday + Days(2) + Hours(18), ColourLate,
     &LateDelivery, Hours(2)},
    {"delivery very late", &delivery, monday + Days(4) + Hours(12), monday + Days(4) + Hours(13), ColourVeryLate,
     &VeryLateDelivery, Days(1) + Hours(21)},
    {"delivery arriving after the working day, unloaded in its window", &byLateMorning, monday + Days(2) + Hours(19),
     monday + Days(3) + Hours(9), ColourWaiting, &TourWaiting, Hours(13)},
    {"delivery arriving after the working day, unloaded after its window", &byEarlyMorning,
     monday + Days(2) + Hours(19), monday + Days(3) + Hours(9), ColourLate, &LateDelivery, halfAnHour},
  };
  // Pickups: arriving at 8:00 waits 2 hours for 10:00 and leaves at 11:00 after the hour of
  // loading, and arriving at 5:00 waits 5 hours. In the all-day window the stop leaves at 9:00, so
  // the wait runs from 5:00 to 8:00, 3 hours. Arriving Wednesday at 9:00 is 17 hours past Tuesday
  // 16:00.
  for (const auto& c : cases)
  {
    FormatStationTime("Label", c.date, c.departure, station, *c.stop, "Station");
    EXPECT_EQ("Station", Utf8(station->getText())) << c.what;
    EXPECT_EQ(c.colour, ColourOf(station)) << c.what;
    F::String tooltip = "Label";
    // The tooltip is the label, then " (", the note, " ― " and the duration, then ")". Arriving
    // Wednesday at 19:00 waits 13 hours until Thursday 8:00. A window to 10:00 lets the 9:00
    // departure count as waiting, while a window to 8:30 makes it half an hour late.
    if (c.note != nullptr)
      tooltip += " (" + Loca::Instance()->GetString(c.note) + F::String::FromUtf8(" \u2015 ") +
                 DataUtil::DurationText(c.duration) + ")";
    EXPECT_EQ(Utf8(tooltip), Utf8(station->getTooltipText())) << c.what;
  }
  // Without a label the note stands alone.
  FormatStationTime(F::String(), monday + Days(1) + Hours(8), monday + Days(1) + Hours(11), station, pickup, "Station");
  EXPECT_EQ(Utf8(Loca::Instance()->GetString(&TourWaiting) + F::String::FromUtf8(" \u2015 ") +
                 DataUtil::DurationText(Hours(2))),
            Utf8(station->getTooltipText()));
}

// A station's tooltip goes to the station only while the mouse is over it.
TEST_F(ScreenHelpersTest, AStationTakesTheTooltipOnlyUnderTheMouse)
{
  const ScreenHandler* screen = Screen(1);
  CEGUI::Window* station = Window(screen, "route", 0, "TramixLook/StaticText");
  // The stations stand in the tour's details, which the map covers while the screen shows no tour.
  static_cast<class Screen01*>(Screen(1))->ShowDetails(true);
  // The root and the station are shown so that the mouse can land on the station.
  screen->RootWindow()->setVisible(true);
  station->setVisible(true);
  CEGUI::GUIContext& context = TestSupport::GuiEnvironment::Context();
  // With a default tooltip type set, getTooltip returns a tooltip for the station.
  context.setDefaultTooltipType("TramixLook/Tooltip");
  CEGUI::Tooltip* tooltip = station->getTooltip();
  ASSERT_NE(tooltip, nullptr);
  // Cleared, so any target found later can only come from the call under test.
  tooltip->setTargetWindow(nullptr);
  const F::DateTime monday = NextMonday();
  const int job = AddJob(F::DateTimeRange(monday + Days(1) + Hours(10), monday + Days(1) + Hours(16)),
                         F::DateTimeRange(monday + Days(2) + Hours(10), monday + Days(2) + Hours(16)));
  const MapStop pickup(MapPosition(City("Kiel")), StopType::Pickup, job);
  const CEGUI::Rectf area = station->getUnclippedOuterRect().get();
  // The mouse is placed 200 pixels past the station's bottom-right corner.
  context.injectMousePosition(area.right() + 200.0f, area.bottom() + 200.0f);
  FormatStationTime("Label", monday + Days(1) + Hours(8), monday + Days(1) + Hours(11), station, pickup, "Station");
  EXPECT_NE(station, tooltip->getTargetWindow()) << "the mouse is elsewhere";
  // Then on the middle of the station, which must be the window under the mouse.
  context.injectMousePosition(area.left() + area.getWidth() / 2.0f, area.top() + area.getHeight() / 2.0f);
  ASSERT_EQ(station, context.getWindowContainingMouse()) << context.getWindowContainingMouse()->getNamePath();
  tooltip->setTargetWindow(nullptr);
  FormatStationTime("Label", monday + Days(1) + Hours(8), monday + Days(1) + Hours(11), station, pickup, "Station");
  // With the mouse over it, formatting the station points the tooltip at it.
  EXPECT_EQ(station, tooltip->getTargetWindow());
  tooltip->setTargetWindow(nullptr);
  // The shell's GUI has no default tooltip. Its type left set, the GUI would make one again for
  // the next window asked and hang it on the root, where the next one made here could not go.
  context.setDefaultTooltipType("");
}

TEST_F(ScreenHelpersTest, TheDrivingOrderIsShownAndStoredByItsIndex)
{
  const ScreenHandler* screen = Screen(1);
  auto* combo = Window<CEGUI::ComboboxEx>(screen, "assignment", -1, "TramixLook/ComboboxEx");
  // Fills the four orders in a fixed order.
  FillDrivingOrderCombo(screen);
  const char* const texts[] = {"Vorschriften einhalten", "Tempolimit missachten", "Lenkzeit missachten",
                               "Tempo und Lenkzeit missachten"};
  ASSERT_EQ(4u, combo->getItemCount());
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(texts[i], Utf8(combo->getListboxItemFromIndex(i)->getText())) << i;

  // Without a tour the box is disabled and blank.
  ShowDrivingOrder(-1, screen);
  EXPECT_TRUE(combo->isDisabled());
  EXPECT_TRUE(combo->getText().empty());

  // A planned tour of the truck with its driver.
  ASSERT_TRUE(Game::Vehicle(truck).BindDriverFrom(0, drivers[0], now));
  // The truck's last instance is the tour the new binding belongs to. Accepting a job gives it a
  // schedule, which the box needs to be enabled.
  const int tour = Game::Vehicle(truck).LastInstanceId();
  const int job = AddJob(F::DateTimeRange(now, now + Days(3)), F::DateTimeRange(now, now + Days(6)));
  ASSERT_TRUE(Game::Instance::AcceptJob(job, tour));
  ASSERT_FALSE(Game::Instance(tour).ScheduledTime().IsEmpty());
  const struct
  {
    int stored;
    size_t shown;
  } orders[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
  // Each stored order is shown at the same index.
  for (const auto& c : orders)
  {
    Game::Instance(tour).SetDriverAssignment(c.stored);
    ShowDrivingOrder(tour, screen);
    EXPECT_FALSE(combo->isDisabled()) << c.stored;
    ASSERT_NE(nullptr, combo->getSelectedItem()) << c.stored;
    EXPECT_EQ(c.shown, combo->getItemIndex(combo->getSelectedItem())) << c.stored;
  }
  // The first item stores the rules kept; any other index its own order.
  for (size_t index : {0u, 2u, 1u, 0u})
  {
    // One item is selected at a time; the sequence 0, 2, 1, 0 changes the stored order on every
    // pass.
    combo->clearAllSelections();
    combo->setItemSelectState(index, true);
    EXPECT_EQ(Game::Refusal::None, ApplyDrivingOrder(tour, screen)) << index;
    EXPECT_EQ(static_cast<int>(index), Game::Instance(tour).DriverAssignment()) << index;
  }
  // With nothing selected (the list emptied under the player) nothing is stored.
  combo->clearAllSelections();
  // Still no refusal, and the stored order stays at 0, where the last pass left it.
  EXPECT_EQ(Game::Refusal::None, ApplyDrivingOrder(tour, screen));
  EXPECT_EQ(0, Game::Instance(tour).DriverAssignment());
  // The open tour has no schedule: the rules kept, the box disabled.
  ShowDrivingOrder(Game::Vehicle(truck).LastInstanceId(), screen);
  EXPECT_TRUE(combo->isDisabled());
  EXPECT_EQ(0u, combo->getItemIndex(combo->getSelectedItem()));
}

TEST_F(ScreenHelpersTest, JobsAndToursAreShownOnTheMapAsRoutesOrTheHeadquarters)
{
  const ScreenHandler* screen = Screen(2);
  auto* map = Window<MapWindow>(screen, "map", -1, "TramixLook/MapWindow");
  // The map gets a size, and the event UiScaler raises when scaling ends is fired by hand.
  map->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(800), cegui_absdim(600)));
  CEGUI::EventArgs scaled;
  CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, scaled, UiScaler::EventNamespace);
  ASSERT_TRUE(Game::Vehicle(truck).BindDriverFrom(0, drivers[0], now));
  const int tour = Game::Vehicle(truck).LastInstanceId();
  const int offer = AddJob(F::DateTimeRange(now, now + Days(3)), F::DateTimeRange(now, now + Days(6)));
  // The taken job runs from Bremen to Kiel and joins the truck's tour; the offer keeps the default
  // Kiel to Hannover.
  const int taken = AddJob(F::DateTimeRange(now, now + Days(3)), F::DateTimeRange(now, now + Days(6)), "Bremen", "Kiel");
  ASSERT_TRUE(Game::Instance::AcceptJob(taken, tour));

  const struct
  {
    const char* what;
    int instanceId;
    int jobId;
    // -1 expects no route tour, a positive value exactly that many routes, and -2 at least two.
    int routes;
  } cases[] = {
    {"no job: the headquarters", -1, -1, -1},
    {"an offer: from the headquarters there and back", -1, offer, 3},
    {"an offer with a tour: the tour's route with it", tour, offer, -2},
    {"a job on a tour: that tour's route", -1, taken, -2},
  };
  for (const auto& c : cases)
  {
    // An offer alone runs from the headquarters to Kiel, from Kiel to Hannover and back again: 3
    // routes.
    ShowJobOnMap(c.instanceId, c.jobId, screen);
    if (c.routes == -1)
    {
      EXPECT_FALSE(map->RouteTour().IsValid()) << c.what;
      continue;
    }
    ASSERT_TRUE(map->RouteTour().IsValid()) << c.what;
    if (c.routes > 0)
      EXPECT_EQ(c.routes, map->RouteTour()->NumRoutes()) << c.what;
    else
      EXPECT_GE(map->RouteTour()->NumRoutes(), 2) << c.what;
  }
  // A tour that is not under way shows its planned route, and -1 clears the map's route.
  ShowInstanceOnMap(tour, screen);
  ASSERT_TRUE(map->RouteTour().IsValid()) << "a tour not under way shows its planned route";
  EXPECT_GE(map->RouteTour()->NumRoutes(), 2);
  ShowInstanceOnMap(-1, screen);
  EXPECT_FALSE(map->RouteTour().IsValid());
}

TEST_F(ScreenHelpersTest, FleetClipsNameTheMotorVehicleFirstAndFallBackToStatic)
{
  const ScreenHandler* screen = Screen(1);
  auto* video = Window<CEGUI::VideoWindow>(screen, "video", -1, CEGUI::VideoWindow::WidgetTypeName.c_str());
  Couple();
  const F::Ptr<F::Db::Dataset> fleet = TramixDb::Instance()->Data(TableId::VehiclesFleet);
  int trailerRow = -1;
  // Finds the trailer's row among the live rows of the fleet table.
  for (int row : DataUtil::LiveRows(fleet->Values()))
    if (fleet->Values()->GetInt(Attr::Id, row) == trailer)
      trailerRow = row;
  ASSERT_GE(trailerRow, 0);
  // The new company's truck (model 7) and trailer (model 9) couple: the data build made their clip.
  const std::string combination = "Vehicle_7+9.ogg";
  const std::filesystem::path clips = std::filesystem::path(TRAMIX_BUILT_DATA) / "video";
  ASSERT_TRUE(std::filesystem::exists(clips / combination));
  ASSERT_TRUE(std::filesystem::exists(clips / "static.ogg"));
  ASSERT_FALSE(std::filesystem::exists(clips / "Vehicle_7+999.ogg"));
  // Reads the file name after the last slash of the clip's URI.
  const auto Playing = [&] {
    const std::string uri = Utf8(video->GetVideoUri().AsString());
    return uri.substr(uri.find_last_of('/') + 1);
  };

  // The trailer's row plays the coupled pair's clip, named with the truck first: "Vehicle_" +
  // truck + "+" + trailer.
  PlayFleetVehicleClip(fleet, trailerRow, screen);
  EXPECT_EQ(combination, Playing()) << "the trailer's row names the truck first";
  // A combination without a clip falls back to static.ogg; a trailer of -1 plays the truck's own
  // clip.
  PlayVehicleClip(screen, 7, 999);
  EXPECT_EQ("static.ogg", Playing()) << "no clip of the combination";
  PlayVehicleClip(screen, 7, -1);
  EXPECT_EQ("Vehicle_7.ogg", Playing());
  // NumRows is one past the last row.
  PlayFleetVehicleClip(fleet, fleet->Values()->NumRows(), screen);
  EXPECT_EQ("static.ogg", Playing()) << "a row past the end";
  PlayVehicleOfferClip(-1, screen);
  EXPECT_EQ("static.ogg", Playing());
}

TEST_F(ScreenHelpersTest, TourStateTextsShowTheirEndWithTheDateOnlyOnAnotherDay)
{
  // Today at 15:30.
  const F::DateTime today = now.Date() + Hours(15) + F::TimeSpan(0, 0, 30, 0);
  const struct
  {
    int state;
    F::DateTime end;
    std::string text;
  } cases[] = {
    {Game::TourState::Paused, today, "Pause (bis 15:30)"},
    {Game::TourState::Waiting, today + Days(1), "Wartet (bis " + Utf8(Loca::FormatDate(6, today + Days(1))) + " 15:30)"},
    {Game::TourState::Servicing, today, "In der Werkstatt (bis 15:30)"},
    {Game::TourState::Active, today + Days(3), "Unterwegs"},
    {Game::TourState::AccidentDisastrous, today, "Folgenschwerer Unfall"},
    {Game::TourState::Inactive, today, ""},
    {Game::TourState::AtStation, today, ""},
  };
  // An end on the same day shows only its time, while an end on another day adds the date in
  // FormatDate style 6. The Active and accident states show no end, and Inactive and AtStation
  // have no text.
  for (const auto& c : cases)
    EXPECT_EQ(c.text, Utf8(GetTourStateText(c.state, c.end))) << c.state;
}

TEST_F(ScreenHelpersTest, LateJobsAreMarkedInTheirRow)
{
  const F::DateTime monday = NextMonday();
  const int job = AddJob(F::DateTimeRange(monday + Days(1) + Hours(10), monday + Days(1) + Hours(16)),
                         F::DateTimeRange(monday + Days(2) + Hours(10), monday + Days(2) + Hours(16)));
  const struct
  {
    F::DateTime delivery;
    std::uint32_t colour;
    const char* tooltip;
  } cases[] = {{monday + Days(2) + Hours(12), 0, ""},
               {monday + Days(2) + Hours(20), ColourLate, "Verspätete Lieferung"},
               {monday + Days(5) + Hours(12), ColourVeryLate, "Stark verspätete Lieferung"}};
  for (const auto& c : cases)
  {
    ProbeItem item;
    // A delivery on Wednesday at 12:00 lies in the window and leaves the item untouched, colour 0
    // and column 0. Wednesday at 20:00 is late and Saturday at 12:00 very late, and both colour
    // column -1.
    FormatJobLateness(&item, job, c.delivery);
    EXPECT_EQ(c.colour, item.colour) << c.tooltip;
    EXPECT_EQ(c.colour == 0 ? 0 : -1, item.column) << c.tooltip;
    EXPECT_EQ(c.tooltip, Utf8(item.getTooltipText()));
  }
}

class OccupancyCalendarTest : public ScreenHelpersTest
{
protected:
  void SetUp() override
  {
    ScreenHelpersTest::SetUp();
    // Screen 7's calendar, month label and one day label per column, each made if the layout lacks
    // it.
    screen = Screen(7);
    calendar = Window<Calendar>(screen, "calendar", -1, "TramixLook/Calendar");
    Window(screen, "calendar_month_year", -1, "TramixLook/Label");
    for (int c = 0; c < Calendar::NumCols; ++c)
      Window(screen, "calendar_day", c, "TramixLook/Label");
    // A size of 350 by 250 and the scaling event let the calendar lay out its cells.
    calendar->setArea(CEGUI::URect(cegui_absdim(0), cegui_absdim(0), cegui_absdim(350), cegui_absdim(250)));
    CEGUI::EventArgs args;
    CEGUI::GlobalEventSet::getSingleton().fireEvent(UiScaler::EventScalingFinished, args, UiScaler::EventNamespace);
    // The screens' icon set comes with their layouts; the test stands in for it where it is missing.
    auto& images = CEGUI::ImageManager::getSingleton();
    // Images the calendar puts into its layers. Only those not yet defined are made, and only
    // those are destroyed again in TearDown.
    for (const char* icon : {"icon_tour", "icon_scheduled", "icon_service", "icon_vacation", "icon_sick",
                             "icon_notavail", "gray_30"})
    {
      const CEGUI::String name = CEGUI::String("buttons/") + icon;
      if (!images.isDefined(name))
      {
        images.create("BasicImage", name);
        madeImages.push_back(name);
      }
    }
    UiUtil::GetColormap();
  }
  void TearDown() override
  {
    for (const CEGUI::String& name : madeImages)
      CEGUI::ImageManager::getSingleton().destroy(name);
    ScreenHelpersTest::TearDown();
  }

  /// "imageset/image" of the day's layer, empty when none.
  std::string Layer(F::DateTime day, int layer) const
  {
    int row = 0;
    int col = 0;
    // Returns "outside" when the day has no cell in the shown month.
    if (!calendar->DateToCell(day, row, col))
      return "outside";
    // Layer 0 holds the colour, layer 1 the icon.
    return Utf8(calendar->Cell(row, col)->getProperty(layer == 0 ? Calendar::Layer1Image : Calendar::Layer2Image));
  }
  CEGUI::Vector2f CentreOf(F::DateTime day) const
  {
    int row = 0;
    int col = 0;
    calendar->DateToCell(day, row, col);
    return calendar->Cell(row, col)->getUnclippedOuterRect().get().getPosition() +
           CEGUI::Vector2f(5.0f, 5.0f);
  }

  const ScreenHandler* screen = nullptr;
  Calendar* calendar = nullptr;
  std::vector<CEGUI::String> madeImages;
};

TEST_F(OccupancyCalendarTest, OccupanciesArePaintedFromTheirFirstShownDayAndSundaysMarked)
{
  // Five weeks from the Monday two weeks before the game's present.
  const F::DateTime start = now.Date().PreviousDayOfWeek(1) + Days(-14);
  // The calendar's first shown day is start.
  calendar->SetMonth(start);
  const F::DateTime wednesday = start + Days(9);
  const int tour = Game::Vehicle(truck).LastInstanceId();
  Game::OccupancyList list;
  // The tour begins three days before the first shown day and ends five hours into it, so it is
  // painted from start.
  list.InsertSorted({Game::Occupancy::Tour, F::DateTimeRange(start + Days(-3), start + Hours(5)), tour});
  // The vacation runs Wednesday to Friday. Its range ends at Saturday's midnight, so Saturday is
  // free.
  list.InsertSorted({Game::Occupancy::Vacation, F::DateTimeRange(wednesday, wednesday + Days(3)), -1});
  list.InsertSorted({Game::Occupancy::Sickness, F::DateTimeRange(start + Days(1), start + Days(4)), -1});
  GetOccupancyIcon(screen, list);
  // A free day: the other month's days are greyed.
  const auto Free = [&](F::DateTime day) {
    return day.GetDatePart(F::DateTime::MonthPart) == start.GetDatePart(F::DateTime::MonthPart) ? "" : "buttons/gray_30";
  };

  const struct
  {
    const char* what;
    F::DateTime day;
    const char* colour;
    const char* icon;
  } cases[] = {
    {"tour begun before the first shown day", start, "colormap/blue", "buttons/icon_scheduled"},
    {"day after the tour, in the past sickness", start + Days(1), Free(start + Days(1)), ""},
    {"past sickness", start + Days(3), Free(start + Days(3)), ""},
    {"Saturday after the vacation", wednesday + Days(3), Free(wednesday + Days(3)), ""},
    {"vacation Wednesday", wednesday, "colormap/red", "buttons/icon_vacation"},
    {"vacation Thursday", wednesday + Days(1), "colormap/red", ""},
    {"vacation Friday", wednesday + Days(2), "colormap/red", ""},
    {"Sunday", start + Days(6), "colormap/gray", "buttons/icon_notavail"},
    {"Sunday of the second week", start + Days(13), "colormap/gray", "buttons/icon_notavail"},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(c.colour, Layer(c.day, 0)) << c.what;
    EXPECT_EQ(c.icon, Layer(c.day, 1)) << c.what;
  }
  // Tooltips: the vacation, the Sunday, the tour not started, and nothing for a past sickness.
  const struct
  {
    F::DateTime day;
    const char* tooltip;
  } tips[] = {{wednesday + Days(1), "Urlaub"},
              {start + Days(6), "Sonntag: kein Laden, Entladen oder Abfahren"},
              {start + Days(2), ""},
              {start, "Tour geplant"}};
  for (const auto& t : tips)
  {
    // The stale text shows that each point rewrites the tooltip, even to empty.
    calendar->setTooltipText("stale");
    GetCalendarCellDate(screen, CentreOf(t.day), list);
    EXPECT_EQ(t.tooltip, Utf8(calendar->getTooltipText())) << t.tooltip;
  }
  calendar->setTooltipText("kept");
  // A point above and left of the calendar hits no cell and leaves the tooltip as it was.
  GetCalendarCellDate(screen, CEGUI::Vector2f(-50.0f, -50.0f), list);
  EXPECT_EQ("kept", Utf8(calendar->getTooltipText())) << "a point outside the cells";
}

// Without a positive cost there is no estimate yet: both show a dash, and the gain's dash is no
// loss, even right after one.
TEST_F(ScreenHelpersTest, CostAndGainAreShownForAPositiveCostOnly)
{
  const ScreenHandler* screen = Screen(3);
  CEGUI::Window* cost = Window(screen, "shippingcost", -1, "TramixLook/StaticText");
  CEGUI::Window* gain = Window(screen, "gain", -1, "TramixLook/StaticText");
  const std::string dash = "\u2013";
  const struct
  {
    float cost, gain;
    bool shown;
    std::uint32_t colour;
  } cases[] = {{250.0f, 80.0f, true, ColourNormal},
               {250.0f, 0.0f, true, ColourVeryLate},
               {250.0f, -40.0f, true, ColourVeryLate},
               {0.0f, 90.0f, false, ColourNormal}};
  for (const auto& c : cases)
  {
    // A cost of 250 shows both values, and a gain of 0 or below is shown in ColourVeryLate. A cost
    // of 0 shows two dashes, and the gain's colour returns to ColourNormal even right after the
    // negative case.
    ShowShippingCostAndGain(screen, c.cost, c.gain);
    EXPECT_EQ(c.shown ? Utf8(Loca::Instance()->FormatCurrency(c.cost)) : dash, Utf8(cost->getText())) << c.cost << c.gain;
    EXPECT_EQ(c.shown ? Utf8(Loca::Instance()->FormatCurrency(c.gain)) : dash, Utf8(gain->getText())) << c.cost << c.gain;
    EXPECT_EQ(c.colour, ColourOf(gain)) << c.cost << " " << c.gain;
  }
}

TEST_F(ScreenHelpersTest, PictureFilesAndTheStaffPhotoWhileItLoads)
{
  const std::string data = TRAMIX_BUILT_DATA;
  // Staff ids are padded to four digits, so 7 gives 0007 and 1203 stays as it is. Reward ids are
  // padded to two, locked pictures sit in their own folder, and -1 gives no path.
  EXPECT_EQ(data + "gui/imagesets/staff/0007.jpg", Utf8(GetStaffImagePath(7)));
  EXPECT_EQ(data + "gui/imagesets/staff/1203.jpg", Utf8(GetStaffImagePath(1203)));
  EXPECT_EQ(data + "gui/imagesets/rewards/locked/03.jpg", Utf8(GetRewardImagePath(3, true)));
  EXPECT_EQ(data + "gui/imagesets/rewards/12.jpg", Utf8(GetRewardImagePath(12, false)));
  EXPECT_EQ("", Utf8(GetRewardImagePath(-1, false)));

  const F::Ptr<F::Threading::ThreadPool> pool(new F::Threading::ThreadPool);
  {
    // The loader lives in its own block, so it is gone before the pool shuts down.
    ImageLoader loader(pool);
    ASSERT_TRUE(std::filesystem::exists(Utf8(GetStaffImagePath(1))));
    EXPECT_EQ("", Utf8(LoadStaffImage(1, &loader))) << "the first request starts the load";
    // Polls until the load leaves the Loading state.
    while (loader.Get(GetStaffImagePath(1)).state == ImageLoader::Loading)
      std::this_thread::yield();
    // The second request returns the name of the image that is now loaded.
    const F::String image = LoadStaffImage(1, &loader);
    const ImageLoader::Handle handle = loader.Get(GetStaffImagePath(1));
    ASSERT_EQ(ImageLoader::Ready, handle.state);
    EXPECT_EQ(Utf8(handle.image->getName()), Utf8(image));
    EXPECT_EQ("", Utf8(LoadStaffImage(3999, &loader))) << "a photo that is missing";
  }
  pool->Shutdown();
}
} // namespace
