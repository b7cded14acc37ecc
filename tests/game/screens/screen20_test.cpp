// The fleet screen on a new company (a van, a truck and a trailer that fits it): what each tab
// lists and offers, the staging of couplings and their application, the question on a tab
// change, selling and the selection after it, and what the game refuses.
#include "game/screens/screen20.h"

#include "game/db/datautil.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/generator.h"
#include "game/gui/comboboxex.h"
#include "game/localization/loca.h"
#include "jobscreenfixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace
{
// The string id of the screen's title has the class's name and hides it.
using FleetScreen = class Screen20;

// Fixture for the fleet screen. It finds the new company's van, truck and trailer by vehicle type
// and gives helpers that drive the screen's widgets and dialogs as the player would, so each test
// reads its outcome from both the screen and the database.
class Screen20Test : public TestSupport::JobScreenTest
{
public:
  void SetUp() override
  {
    TestSupport::JobScreenTest::SetUp();
    // Each fleet row is checked in turn, so if two vehicles share a type, the one listed later
    // overwrites the earlier id.
    for (int id : Ids(TableId::VehiclesFleet))
    {
      const Game::Vehicle vehicle(id);
      if (vehicle.Type() == Game::VehicleType::Light)
        van = id;
      else if (vehicle.Type() == Game::VehicleType::Medium)
        truck = id;
      else if (vehicle.Type() == Game::VehicleType::Trailer)
        trailer = id;
    }
    // The cases below are written for exactly these three roles, so setup stops if any of them was
    // not found.
    ASSERT_TRUE(van != -1 && truck != -1 && trailer != -1);
  }
  /// The fleet on the tab, activated anew (from the accepted jobs) so that it is read again.
  FleetScreen* Open(int tab)
  {
    Show(1, 1);
    // The cast is unchecked and relies on the handler shown at 2,0 being the fleet screen.
    auto* screen = static_cast<FleetScreen*>(Show(2, 0));
    // The tab is chosen after the activation, so the grid and boxes show that tab's filter rather
    // than the one the activation left.
    screen->SelectTab(tab);
    return screen;
  }
  // Box 1 offers trailers to a motor vehicle and box 0 offers motor vehicles to a trailer, as the
  // per-tab cases in the first test expect.
  CEGUI::MultiColumnCombobox* Partners(const ScreenHandler* screen, int index) const
  {
    return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(screen, index));
  }
  /// The player picks the partner box's item of the vehicle (-1: the placeholder).
  void ChoosePartner(const ScreenHandler* screen, int index, int partnerId)
  {
    CEGUI::MultiColumnCombobox* box = Partners(screen, index);
    // The placeholder is the first item of the box, with id -1.
    if (partnerId == -1)
      ASSERT_TRUE(box->selectFirstItem());
    else
      ASSERT_TRUE(box->selectItemWithID(partnerId)) << "partner " << partnerId << " is not offered";
    // Selecting an item in code is not the player's acceptance. Firing the accepted event by hand
    // reaches the screen's selection handler as a real pick would.
    CEGUI::WindowEventArgs args(box);
    box->fireEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted, args,
                   CEGUI::MultiColumnCombobox::EventNamespace);
  }
  std::vector<int> PartnerIds(const ScreenHandler* screen, int index) const
  {
    std::vector<int> ids;
    // The ids are read in list order, so the expected vectors also check that the placeholder
    // comes first.
    for (int i = 0; i < Partners(screen, index)->getItemCount(); ++i)
      ids.push_back(static_cast<int>(Partners(screen, index)->getListboxItemFromIndex(static_cast<size_t>(i))->getID()));
    return ids;
  }
  /// The grid's text in the row of the vehicle and the column.
  std::string Cell(const ScreenHandler* screen, int vehicleId, unsigned column) const
  {
    // The row index is the vehicle's position in RowIds, which assumes RowIds follows the grid's
    // row order.
    const std::vector<int> ids = RowIds(screen);
    const auto it = std::find(ids.begin(), ids.end(), vehicleId);
    // The marker for an absent row is kept apart from the empty string of an empty cell. For
    // example, a coupled trailer has no row of its own on the all tab.
    if (it == ids.end())
      return "<not listed>";
    const auto row = static_cast<unsigned>(it - ids.begin());
    const CEGUI::ListboxItem* item = Grid(screen)->getItemAtGridReference(CEGUI::GridRef(row, column));
    return item != nullptr ? item->getText().c_str() : "";
  }
  // Returns -1 while the vehicle is uncoupled; coupling stores each vehicle's id in the other.
  static int Connection(int vehicleId) { return Game::Vehicle(vehicleId).ConnectionId(); }
  void Answer(bool yes)
  {
    // The mode is checked before clicking, so a missing question fails here and not on a missing
    // button. Because this assert sits in a void helper, it ends only the helper and not the test.
    ASSERT_EQ(DialogHandler::Question, host.dialogs->GetMode());
    Click(UiUtil::FindWindow(yes ? "info_button_yes" : "info_button_no"));
  }
  /// Another truck that takes the trailer too, made as the new company's vehicles are.
  int AddTruck()
  {
    // The fleet ids are recorded first so the new vehicle can be found afterwards as the one id
    // not seen before.
    const std::vector<int> before = Ids(TableId::VehiclesFleet);
    {
      // The transaction's scope ends before the fleet is read again below.
      TramixDb::Transaction transaction;
      Game::Generator* generator = Game::Manager::Instance()->GetGenerator();
      TableRow offer;
      generator->AddVehicleOffer(offer, 7, 0.0f);
      // The registration is made against the fleet rows as they stand, before the new vehicle is
      // added.
      const F::String registration =
        generator->MakeRegistration(TramixDb::Instance()->Data(TableId::VehiclesFleet)->Values(), "B");
      Game::Vehicle::CreateFromOffer(offer, registration, 1);
      // The last offer row is removed once the vehicle exists, so the offer table ends up as it
      // was.
      DataUtil::DeleteLastRow(TramixDb::Instance()->Data(TableId::VehiclesOffer));
    }
    for (int id : Ids(TableId::VehiclesFleet))
      if (std::find(before.begin(), before.end(), id) == before.end())
        return id;
    // Returned when no new id appeared; callers assert against it.
    return -1;
  }
  /// Unavailable for three days from now, or (days 0) available.
  static void SetUnavailable(int vehicleId, int days = 3)
  {
    TramixDb::Transaction transaction;
    // With days 0 the date is now itself, which the refusal test uses to make vehicles available
    // again between cases.
    Game::Vehicle(vehicleId).Row().SetDateTime(Attr::NotAvailableUntil,
                                               Game::Manager::Instance()->Now() + F::TimeSpan(days, 0, 0, 0));
  }

  // Each id stays -1 until SetUp finds a vehicle of that type.
  int van = -1;
  int truck = -1;
  int trailer = -1;
};

TEST_F(Screen20Test, EachTabListsItsVehiclesAndOffersItsPartners)
{
  // Tab 0 shows no partner box, so its grid height serves as the full height for the other tabs.
  const float allGrid = Grid(Open(0))->getPixelSize().d_height;
  // One case per tab: the vehicle filter, the vehicles listed, the index of the partner box shown
  // (-1 for none) and the caption of the accept button.
  const struct
  {
    int tab;
    int filter;
    std::vector<int> listed;
    int partnerBox;
    const char* accept;
  } cases[] = {
    {0, -1, {van, truck, trailer}, -1, "Abkoppeln"}, {1, 6, {van, truck}, 1, "Übernehmen"},
    {2, 3, {trailer}, 0, "Übernehmen"},              {3, 2, {}, 1, "Übernehmen"},
    {4, 4, {}, 0, "Übernehmen"},
  };
  for (const auto& c : cases)
  {
    FleetScreen* screen = Open(c.tab);
    EXPECT_EQ(c.filter, screen->VehicleFilter()) << c.tab;
    std::vector<int> listed = RowIds(screen);
    std::sort(listed.begin(), listed.end());
    std::vector<int> expected = c.listed;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, listed) << c.tab;
    EXPECT_EQ(c.partnerBox != -1, GetScreenWindow(screen, "grid_bottom")->isVisible()) << c.tab;
    // At most one partner box is visible, and only the one named by the case.
    for (int index = 0; index < 2; ++index)
      EXPECT_EQ(index == c.partnerBox, Partners(screen, index)->isVisible()) << c.tab << " box " << index;
    EXPECT_EQ(c.accept, std::string(GetCaptionAcceptWindow(screen)->getText().c_str())) << c.tab;
    // With a partner box the grid shrinks to 249/281 of its full height. A 281-pixel grid would
    // become 249 pixels, within one pixel of tolerance.
    const float expectedHeight = allGrid * (c.partnerBox == -1 ? 1.0f : 249.0f / 281.0f);
    EXPECT_NEAR(expectedHeight, Grid(screen)->getPixelSize().d_height, 1.0f) << c.tab;
    // An empty tab clears the details through the selection handler.
    if (c.listed.empty())
    {
      EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled()) << c.tab;
      EXPECT_TRUE(GetCancelBtnWindow(screen)->isDisabled()) << c.tab;
      EXPECT_TRUE(GetDriverWindow(screen, 0)->isDisabled()) << c.tab;
    }
  }
  // The van takes no trailer: its box says so and is disabled.
  FleetScreen* screen = Open(1);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(van)));
  EXPECT_TRUE(Partners(screen, 1)->isDisabled());
  // Only the placeholder is offered.
  EXPECT_EQ(std::vector<int>{-1}, PartnerIds(screen, 1));
  ASSERT_NE(nullptr, Partners(screen, 1)->getSelectedItem());
  EXPECT_EQ("- Kein Anhänger möglich -", std::string(Partners(screen, 1)->getSelectedItem()->getText().c_str()));
}

TEST_F(Screen20Test, CouplingsAreStagedOnTheGridAndAppliedTogether)
{
  FleetScreen* screen = Open(1);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  // Before anything is staged, the truck is offered the placeholder and the trailer.
  EXPECT_EQ((std::vector<int>{-1, trailer}), PartnerIds(screen, 1));
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  const std::string trailerModel = Game::Vehicle(trailer).TypeName().AsCharPtr();
  // Each step: the partner chosen, then what is staged and shown; the database keeps the
  // saved state until the accept.
  const struct
  {
    int chosen;
    bool staged;
  } steps[] = {{trailer, true}, {-1, false}, {trailer, true}};
  for (const auto& step : steps)
  {
    ChoosePartner(screen, 1, step.chosen);
    EXPECT_EQ(step.staged, screen->PendingConnections().Contains(truck)) << step.chosen;
    EXPECT_TRUE(screen->ConnectionsChanged()) << "stays changed until applied or dropped";
    EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled()) << step.chosen;
    EXPECT_EQ(truck, Grid(screen)->GetSelectedId()) << step.chosen;
    // Column 4 shows the staged partner's model before anything is saved.
    EXPECT_EQ(step.chosen != -1, Cell(screen, truck, 4) == trailerModel) << step.chosen;
    EXPECT_EQ(-1, Connection(truck)) << step.chosen;
  }
  // One accept writes the staged coupling to both vehicles without any question.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(trailer, Connection(truck));
  EXPECT_EQ(truck, Connection(trailer));
  EXPECT_TRUE(screen->PendingConnections().IsEmpty());
  EXPECT_FALSE(screen->ConnectionsChanged());
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  // The all tab lists the combination once, under its truck, and offers to uncouple it.
  Open(0);
  EXPECT_EQ("<not listed>", Cell(screen, trailer, 1));
  EXPECT_EQ(trailerModel, Cell(screen, truck, 4));
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  // Once a combination is selected, the cancel button's caption names the combination instead of a
  // single vehicle.
  EXPECT_EQ("Gespann verkaufen", std::string(GetCaptionCancelWindow(screen)->getText().c_str()));
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled());
  // On the all tab the accept button uncouples, as its caption in the first test says, and the
  // truck stays selected.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_EQ(-1, Connection(truck));
  EXPECT_EQ(-1, Connection(trailer));
  EXPECT_EQ(truck, Grid(screen)->GetSelectedId());
}

// Each vehicle plays the data build's clip of its model; once coupled, either of the two plays
// the clip of the combination, named with the motor vehicle first.
TEST_F(Screen20Test, EachVehiclePlaysTheClipOfItsModelOrOfItsCombination)
{
  // The clip names use the numeric model id of each vehicle.
  const auto model = [](int vehicleId) { return std::to_string(Game::Vehicle(vehicleId).TypeId()); };
  FleetScreen* screen = Open(0);
  for (int vehicleId : {van, truck, trailer})
  {
    ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(vehicleId)));
    EXPECT_EQ("Vehicle_" + model(vehicleId) + ".ogg", PlayingClip(screen)) << "vehicle " << vehicleId;
  }
  // The motor vehicle's model comes first and the trailer's second, joined by a plus sign.
  const std::string combination = "Vehicle_" + model(truck) + "+" + model(trailer) + ".ogg";
  Open(1);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  ChoosePartner(screen, 1, trailer);
  Click(GetAcceptBtnWindow(screen));
  ASSERT_EQ(trailer, Connection(truck));
  EXPECT_EQ(combination, PlayingClip(screen)) << "the truck just coupled";
  Open(2);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(trailer)));
  // Selecting the trailer on its own tab still plays the combination's clip.
  EXPECT_EQ(combination, PlayingClip(screen)) << "the coupled trailer";
}

TEST_F(Screen20Test, AStagedPartnerIsOfferedToNoOtherVehicle)
{
  const int second = AddTruck();
  ASSERT_NE(-1, second);
  FleetScreen* screen = Open(1);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(second)));
  // While nothing is staged, the second truck is offered the trailer.
  EXPECT_EQ((std::vector<int>{-1, trailer}), PartnerIds(screen, 1));
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  ChoosePartner(screen, 1, trailer);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(second)));
  // After the trailer is staged for the first truck, the second truck is offered only the
  // placeholder, even though the database is unchanged.
  EXPECT_EQ(std::vector<int>{-1}, PartnerIds(screen, 1));
  EXPECT_TRUE(Partners(screen, 1)->isDisabled());
}

TEST_F(Screen20Test, ATabChangeWithStagedCouplingsAsksFirst)
{
  const struct
  {
    bool yes;
    int tab;
    bool staged;
  } cases[] = {{false, 1, true}, {true, 2, false}};
  for (const auto& c : cases)
  {
    FleetScreen* screen = Open(1);
    ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
    ChoosePartner(screen, 1, trailer);
    Click(UiUtil::FindWindow("20_tab_btn_2"));
    // The click only raises the question; the tab stays the same until the answer.
    EXPECT_EQ(1, screen->CurrentTab()) << "asks before it switches";
    Answer(c.yes);
    EXPECT_EQ(c.tab, screen->CurrentTab()) << c.yes;
    EXPECT_EQ(c.staged, screen->ConnectionsChanged()) << c.yes;
    EXPECT_EQ(c.staged, screen->PendingConnections().Contains(truck)) << c.yes;
    // Neither answer writes the coupling.
    EXPECT_EQ(-1, Connection(truck)) << c.yes;
  }
}

TEST_F(Screen20Test, SellingAsksThenSelectsTheRowBefore)
{
  // The two extra trucks give five rows, so row 2 has a row before it.
  AddTruck();
  AddTruck();
  FleetScreen* screen = Open(0);
  const struct
  {
    unsigned row;
    unsigned selectedAfter;
  } cases[] = {{2, 1}, {0, 0}};
  for (const auto& c : cases)
  {
    // The ids are read again on each pass because the previous sale shortened the list.
    const std::vector<int> before = RowIds(screen);
    Grid(screen)->selectGridReference(CEGUI::GridRef(c.row, 0));
    const float account = Game::Manager::Instance()->GetCompany().Account();
    Click(GetCancelBtnWindow(screen));
    Answer(true);
    EXPECT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, before[c.row])) << c.row;
    EXPECT_GT(Game::Manager::Instance()->GetCompany().Account(), account) << c.row;
    EXPECT_EQ(before.size() - 1, RowIds(screen).size()) << c.row;
    // The expected selection is the id now standing in the row that should be selected.
    EXPECT_EQ(static_cast<int>(Grid(screen)->getRowID(c.selectedAfter)), Grid(screen)->GetSelectedId()) << c.row;
  }
  // No keeps the vehicle.
  const int kept = Grid(screen)->GetSelectedId();
  Click(GetCancelBtnWindow(screen));
  Answer(false);
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, kept));
}

TEST_F(Screen20Test, RefusalsAreExplainedAndChangeNothing)
{
  const struct
  {
    const char* name;
    int tab;
    // Prepares the refusal on the open fleet and does what the player does.
    void (*act)(Screen20Test& t, FleetScreen* s);
    bool coupledAfter;
    // What the player is told.
    std::string (*told)(Screen20Test& t);
  } cases[] = {
    {"coupling a trailer that became unavailable", 1,
     [](Screen20Test& t, FleetScreen* s) {
       ASSERT_TRUE(t.Grid(s)->selectRowWithID(static_cast<unsigned>(t.truck)));
       t.ChoosePartner(s, 1, t.trailer);
       // The trailer becomes unavailable after it is staged and before the accept, so the screen
       // has to check again when applying.
       SetUnavailable(t.trailer);
       t.Click(GetAcceptBtnWindow(s));
     },
     false,
     [](Screen20Test& t) {
       // The message joins the truck's registration, the reason and a localized hint, separated by
       // a blank line.
       return "Nicht übernommen für " + std::string(Game::Vehicle(t.truck).Registration().AsCharPtr()) + ". " +
              Reason(Game::Refusal::CouplingRefused) + "\n\n" +
              Loca::Instance()->GetString(&FleetCouplingRefused).AsCharPtr();
     }},
    {"uncoupling an unavailable combination", 0,
     [](Screen20Test& t, FleetScreen* s) {
       // The pair is coupled directly in the data. Switching the tab away and back makes the grid
       // read it again.
       ASSERT_TRUE(Game::Vehicle(t.truck).Connect(t.trailer));
       s->SelectTab(1);
       s->SelectTab(0);
       ASSERT_TRUE(t.Grid(s)->selectRowWithID(static_cast<unsigned>(t.truck)));
       SetUnavailable(t.truck);
       t.Click(GetAcceptBtnWindow(s));
     },
     true, [](Screen20Test&) { return Reason(Game::Refusal::CouplingRefused); }},
    {"a vehicle that left the fleet while listed", 0,
     [](Screen20Test& t, FleetScreen* s) {
       // The van is sold behind the screen while its row is still listed; selecting that row is
       // what gets refused.
       Game::Vehicle(t.van).Sell();
       ASSERT_TRUE(t.Grid(s)->selectRowWithID(static_cast<unsigned>(t.van)));
     },
     false, [](Screen20Test&) { return Reason(Game::Refusal::VehicleGone); }},
    {"a sale of a vehicle sold meanwhile on its tour", 0,
     [](Screen20Test& t, FleetScreen* s) {
       ASSERT_TRUE(t.Grid(s)->selectRowWithID(static_cast<unsigned>(t.truck)));
       t.Click(GetCancelBtnWindow(s));
       // The console changes the truck's state between the question and the yes.
       t.Run("table.set Vehicles_Fleet " + std::to_string(t.truck) + " VehicleState 2");
       t.Answer(true);
     },
     false, [](Screen20Test&) { return Reason(Game::Refusal::VehicleSold); }},
  };
  for (const auto& c : cases)
  {
    // The cases share one fixture, so each starts with both vehicles available and the truck
    // uncoupled.
    SetUnavailable(truck, 0);
    SetUnavailable(trailer, 0);
    ASSERT_TRUE(Game::Vehicle(truck).Connect(-1));
    FleetScreen* screen = Open(c.tab);
    c.act(*this, screen);
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.name;
    EXPECT_EQ(c.told(*this), Told()) << c.name;
    TestSupport::CloseDialog();
    EXPECT_EQ(c.coupledAfter ? trailer : -1, Connection(truck)) << c.name;
    EXPECT_FALSE(screen->ConnectionsChanged()) << c.name;
    const std::vector<int> listed = RowIds(screen);
    for (int id : listed)
      EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, id)) << c.name;
  }
}

TEST_F(Screen20Test, AVehicleSoldOnItsTourCannotBeSoldAgain)
{
  Run("table.set Vehicles_Fleet " + std::to_string(van) + " VehicleState 2");
  FleetScreen* screen = Open(0);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(van)));
  // The state set from the console disables the cancel button for that vehicle.
  EXPECT_TRUE(GetCancelBtnWindow(screen)->isDisabled());
  // A click that reached it all the same is told why.
  Click(GetCancelBtnWindow(screen));
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Reason(Game::Refusal::VehicleSold), Told());
  TestSupport::CloseDialog();
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, van));
}

TEST_F(Screen20Test, SellingAStagedVehicleDropsItsStagedCoupling)
{
  FleetScreen* screen = Open(1);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  ChoosePartner(screen, 1, trailer);
  // Selling the truck while it has a staged coupling.
  Click(GetCancelBtnWindow(screen));
  Answer(true);
  ASSERT_FALSE(TramixDb::Instance()->HasRow(TableId::VehiclesFleet, truck));
  EXPECT_TRUE(screen->PendingConnections().IsEmpty()) << "no hidden change is left to apply";
  // Nothing staged is left, so the accept shows no dialog and does not couple the trailer.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(-1, Connection(trailer));
}
} // namespace

TEST_F(Screen20Test, ServicingAndDriversAreOfferedWhereTheOperationsAllowThemAndARefusedChoiceChangesNothing)
{
  FleetScreen* screen = Open(0);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  auto* service = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(screen));
  EXPECT_FALSE(service->isDisabled()) << "the truck may be serviced";
  EXPECT_FALSE(GetDriverWindow(screen, 0)->isDisabled()) << "the truck may be given another driver";
  // The test needs index 1, so the service box must hold at least two items.
  ASSERT_GE(service->getItemCount(), 2u);
  const F::DateTime serviceDate = Game::Vehicle(truck).NextServiceDate().since;
  const int serviceCondition = Game::Vehicle(truck).ServiceCondition();
  // The truck is beyond repair while the choice is open: choosing a servicing is refused at once.
  {
    TramixDb::Transaction transaction;
    // The condition is written directly in the data while the box is open, so the screen only
    // finds out when the choice is applied.
    Game::Vehicle(truck).Row().SetInt(Attr::Condition, Game::Condition::Irreparable);
  }
  service->clearAllSelections();
  service->setItemSelectState(static_cast<size_t>(1), true);
  CEGUI::WindowEventArgs args(service);
  // The accepted event is fired by hand, as in ChoosePartner.
  service->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << "told, not asked";
  EXPECT_EQ(Reason(Game::Refusal::VehicleWrecked), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(serviceDate, Game::Vehicle(truck).NextServiceDate().since);
  EXPECT_EQ(serviceCondition, Game::Vehicle(truck).ServiceCondition());
  // After the refusal, servicing is no longer offered for the truck, and it is still not offered
  // after the screen is opened again.
  EXPECT_TRUE(service->isDisabled());
  Open(0);
  ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(truck)));
  EXPECT_TRUE(service->isDisabled());
}
