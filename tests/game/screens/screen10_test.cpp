// The job offers screen on a new game: the cargo tabs, the suggested tours and their
// placeholders, the cost share and gain, the selection after an acceptance, and offers that
// change under the player's hands.
#include "game/screens/screen10.h"

#include "game/gameplay/instance.h"
#include "game/gameplay/map.h"
#include "jobscreenfixture.h"
#include "support/gridrows.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>

namespace
{
// The string id of the screen's title has the class's name and hides it.
using OffersScreen = class Screen10;

class Screen10Test : public TestSupport::JobScreenTest
{
protected:
  void SetUp() override
  {
    JobScreenTest::SetUp();
    // The delivery deadline is taken from the game clock plus F::TimeSpan(6, 0, 0, 0), so the
    // offer is still open when each test starts.
    liquids = AddJob("cargotype=Liquids;cargounit=l;amount=5000;payment=2000;deliveryuntil=" +
                     std::string((Game::Manager::Instance()->Now() + F::TimeSpan(6, 0, 0, 0)).ToDefaultString().AsCharPtr()));
    general = AddGeneralJob();
    // AddJob and AddGeneralJob return -1 when no job was added; a failed ASSERT here only leaves
    // SetUp.
    ASSERT_NE(-1, liquids);
    ASSERT_NE(-1, general);
    // Show(1, 0) activates the offers screen, which reads its list at that point, so both jobs
    // above are already in it.
    screen = static_cast<OffersScreen*>(Show(1, 0));
  }
  F::String Text(CEGUI::Window* window) const { return F::String::FromUtf8(window->getText().c_str()); }
  /// An amount of money, as the calculation shows it.
  static bool IsMoney(const CEGUI::Window* window)
  {
    // CEGUI hands back UTF-8, so the suffix check below compares bytes, not characters.
    const std::string text = window->getText().c_str();
    const std::string euro = u8"\u00a0€";
    // The text must be longer than the suffix, so a text that is only a non-breaking space and the
    // euro sign does not count as an amount.
    return text.size() > euro.size() && text.compare(text.size() - euro.size(), euro.size(), euro) == 0;
  }

  /// What the calculation shows while there is no estimate yet.
  const F::String Dash = F::String::FromUtf8(u8"\u2013");

  OffersScreen* screen = nullptr;
  int liquids = -1;
  int general = -1;
};

TEST_F(Screen10Test, EachTabListsTheOpenOffersOfItsCargoType)
{
  // Each case is a tab and the cargo filter the screen must report after IsTabEnabled on that tab,
  // where -1 means unfiltered: tabs 1 to 4 give filters 0 to 3, and tabs 0, 5 and 9 give no
  // filter.
  const struct
  {
    int tab;
    int filter;
  } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, -1}, {9, -1}};
  // Tab 0 comes first in the cases, so this count is set before any other unfiltered tab is
  // compared with it.
  int all = 0;
  for (const auto& c : cases)
  {
    EXPECT_TRUE(screen->IsTabEnabled(c.tab));
    EXPECT_EQ(c.filter, screen->CargoFilter()) << "tab " << c.tab;
    const std::vector<int> ids = RowIds(screen);
    for (int id : ids)
    {
      EXPECT_TRUE(Game::Job(id).IsOpen()) << id;
      if (c.filter != -1)
      {
        EXPECT_EQ(c.filter, Game::Job(id).CargoType()) << "tab " << c.tab << " job " << id;
      }
    }
    if (c.tab == 0)
      all = static_cast<int>(ids.size());
    if (c.filter == -1)
    {
      EXPECT_EQ(all, static_cast<int>(ids.size())) << "tab " << c.tab;
    }
    if (!ids.empty())
    {
      // Switching the tab selects the first listed offer.
      EXPECT_EQ(ids[0], Grid(screen)->GetSelectedId()) << "the first offer is selected";
    }
  }
  // Tab 3 has cargo filter 2, which lists the liquids job but not the general one.
  screen->IsTabEnabled(3);
  EXPECT_TRUE(Listed(screen, liquids));
  EXPECT_FALSE(Listed(screen, general));
}

TEST_F(Screen10Test, SuggestedToursPlaceholdersAndTheUndefinedCost)
{
  CEGUI::Window* cost = GetShippingcostWindow(screen);
  CEGUI::Window* gain = GetGainWindow(screen);
  // An offer that fits the start trucks: "no vehicle" first, the first tour chosen, the costs shown.
  SelectJob(screen, general);
  std::vector<int> items = ItemIds(screen);
  ASSERT_GE(items.size(), 2u) << "the start trucks can take general cargo";
  // Id -1 is the "no vehicle" entry, which always leads the list of suggested tours.
  EXPECT_EQ(-1, items[0]);
  // The first real tour, not "no vehicle", is chosen by default.
  EXPECT_EQ(items[1], Box(screen)->GetSelectedId());
  EXPECT_FALSE(Box(screen)->isDisabled());
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled());
  EXPECT_TRUE(IsMoney(cost));
  EXPECT_TRUE(IsMoney(gain));
  // "No vehicle" leaves nothing to estimate yet: both show a dash.
  ChooseItem(screen, 0);
  EXPECT_EQ(-1, Box(screen)->GetSelectedId());
  EXPECT_EQ(Dash, Text(cost));
  EXPECT_EQ(Dash, Text(gain));
  ChooseItem(screen, 1);
  EXPECT_TRUE(IsMoney(cost));
  EXPECT_TRUE(IsMoney(gain));
  // No truck carries liquids: one disabled placeholder, and still an offer that can be taken.
  SelectJob(screen, liquids);
  // Without a fitting truck, only the -1 placeholder is left.
  EXPECT_EQ(std::vector<int>{-1}, ItemIds(screen));
  EXPECT_TRUE(Box(screen)->isDisabled());
  EXPECT_EQ(Dash, Text(cost));
  EXPECT_EQ(Dash, Text(gain));
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled());
  // Accepting with no tour still takes the offer: it becomes Scheduled, has instance id -1 and no
  // refusal dialog opens.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_EQ(Game::JobState::Scheduled, JobState(liquids));
  EXPECT_EQ(-1, Game::Job(liquids).InstanceId());
  EXPECT_FALSE(Listed(screen, liquids));
  EXPECT_FALSE(DialogShown());
}

TEST_F(Screen10Test, AcceptingTakesTheOfferOntoTheTourAndSelectsTheRowBefore)
{
  ASSERT_GE(RowIds(screen).size(), 4u);
  // Row 2 accepted: row 1 is selected.
  std::vector<int> before = RowIds(screen);
  Grid(screen)->selectGridReference(CEGUI::GridRef(2, 0));
  const int tour = Box(screen)->GetSelectedId();
  Click(GetAcceptBtnWindow(screen));
  EXPECT_NE(Game::JobState::Open, JobState(before[2]));
  // The suggested tour of row 2 may be the -1 placeholder; then there is no tour whose job list
  // could be checked.
  if (tour != -1)
  {
    EXPECT_EQ(tour, Game::Job(before[2]).InstanceId());
    EXPECT_TRUE(Game::Instance(tour).JobIds().Contains(before[2]));
  }
  // The accepted row leaves the list and the row before it is selected. For example, with rows A,
  // B, C, D and C accepted, B is selected.
  EXPECT_EQ(before[1], Grid(screen)->GetSelectedId());
  // Row 0 accepted: the new first row is selected.
  before = RowIds(screen);
  Grid(screen)->selectGridReference(CEGUI::GridRef(0, 0));
  // Choosing "no vehicle" means row 0 is taken with no tour, which the instance id -1 below
  // confirms.
  ChooseItem(screen, 0);
  Click(GetAcceptBtnWindow(screen));
  EXPECT_EQ(-1, Game::Job(before[0]).InstanceId());
  // With no row before row 0, the old row 1, now first, is selected.
  EXPECT_EQ(before[1], Grid(screen)->GetSelectedId());
}

TEST_F(Screen10Test, TheJobsShareOfTheTourCostsByDistanceAndTheGainAtTheDeliveryDate)
{
  const int longJob = AddGeneralJob("pickupcity=Kiel;deliverycity=München");
  screen->IsTabEnabled(0);
  SelectJob(screen, longJob);
  const int tour = Box(screen)->GetSelectedId();
  ASSERT_NE(-1, tour);
  // At this point the long job is the only job on the tour. The general job is estimated as if it
  // joined it.
  ASSERT_TRUE(Game::Instance::AcceptJob(longJob, tour));
  Game::Map* map = Game::Map::Instance();
  const Game::Job job(general);
  const float own = map->Distance(job.PickupCityId(), job.DeliveryCityId());
  const float other = map->Distance(Game::Job(longJob).PickupCityId(), Game::Job(longJob).DeliveryCityId());
  ASSERT_GT(own, 0.0f);
  ASSERT_GT(other, own);
  const F::DateTime onTime = job.DeliveryRange().since + F::TimeSpan(0, 2, 0, 0);
  const F::DateTime late = job.DeliveryRange().until + F::TimeSpan(2, 0, 0, 0);
  F::Dictionary<int, Game::PlanningQueries::InstanceStart> starts;
  struct Case
  {
    const char* name;
    int jobId;
    int instanceId;
    F::DateTime delivery;
    float expectedCost;
    bool gainPositive;
  };
  // The cost is split by route length. For example, own 300 and other 700 give 300 / 1000 × 1000 =
  // 300 of the tour cost of 1000.
  const float share = own / (own + other) * 1000.0f;
  const Case cases[] = {
    {"on time", general, tour, onTime, share, true},
    {"very late: a fine", general, tour, late, share, false},
    {"no job", -1, tour, onTime, 0.0f, false},
    {"no tour", general, -1, onTime, 0.0f, false},
  };
  for (const Case& c : cases)
  {
    starts.Clear();
    // Judging by the expected values, the 1000 is the tour cost that EstimateJob splits among the
    // tour's jobs.
    starts[tour] = Game::PlanningQueries::InstanceStart{c.delivery, 1000.0f};
    const Game::PlanningQueries::JobEstimate figures = Game::PlanningQueries::EstimateJob(c.jobId, c.instanceId, starts);
    EXPECT_NEAR(c.expectedCost, figures.cost, 0.01f) << c.name;
    // Without a job or a tour there is no estimate, so the gain must be zero as well.
    if (c.expectedCost == 0.0f)
    {
      EXPECT_EQ(0.0f, figures.gain) << c.name;
    }
    else
    {
      float payment = 0.0f;
      // DeliveryResult writes the payment for that delivery date into the float, lowered by a fine
      // when the delivery is late.
      job.DeliveryResult(c.delivery, &payment);
      // The gain is the payment minus the cost share. For example, a payment of 2000 and a share
      // of 300 give 1700.
      EXPECT_NEAR(payment - share, figures.gain, 0.01f) << c.name;
      EXPECT_EQ(c.gainPositive, figures.gain > 0.0f) << c.name;
    }
  }
  EXPECT_LT(share, 500.0f) << "the long job of the tour takes the larger share";

  // A job the tour carries counts once, also on a full tour; one it does not carry finds no room.
  const int third = AddGeneralJob("pickupcity=Kiel;deliverycity=Hamburg");
  starts.Clear();
  starts[tour] = Game::PlanningQueries::InstanceStart{onTime, 1000.0f};
  // Alone on the tour, the long job bears the whole 1000.
  EXPECT_NEAR(1000.0f, Game::PlanningQueries::EstimateJob(longJob, tour, starts).cost, 0.01f) << "its only job";
  ASSERT_TRUE(Game::Instance::AcceptJob(general, tour));
  const struct
  {
    const char* name;
    int jobId;
    float expectedCost;
  } full[] = {
    {"the short job of the full tour", general, share},
    {"the long job of the full tour", longJob, 1000.0f - share},
    {"a job the full tour does not carry", third, 0.0f},
  };
  for (const auto& c : full)
    EXPECT_NEAR(c.expectedCost, Game::PlanningQueries::EstimateJob(c.jobId, tour, starts).cost, 0.01f) << c.name;
}

TEST_F(Screen10Test, AnOfferThatIsGoneOrTakenWhileShownIsNotBookedAndTheListIsRenewed)
{
  struct Case
  {
    const char* name;
    // The lambdas below capture nothing, so they convert to this plain function pointer.
    void (*change)(int jobId);
  };
  const Case cases[] = {
    {"withdrawn by the client", [](int jobId) { Game::Job(jobId).Destroy(nullptr, true); }},
    {"taken without a tour elsewhere", [](int jobId) { Game::Job(jobId).Accept(); }},
  };
  for (const Case& c : cases)
  {
    const int jobId = AddGeneralJob();
    screen->IsTabEnabled(0);
    SelectJob(screen, jobId);
    ASSERT_NE(-1, Box(screen)->GetSelectedId()) << c.name;
    const int tour = Box(screen)->GetSelectedId();
    const int tourJobs = Game::Instance(tour).NumJobs();
    // The offer changes after it was selected but before the click, so the screen must check it
    // again on accept.
    c.change(jobId);
    Click(GetAcceptBtnWindow(screen));
    ASSERT_TRUE(DialogShown()) << c.name;
    EXPECT_EQ(Reason(Game::Refusal::JobGone), Told()) << c.name;
    TestSupport::CloseDialog();
    EXPECT_EQ(tourJobs, Game::Instance(tour).NumJobs()) << c.name << ": nothing booked onto the tour";
    // A withdrawn job may no longer be current. One taken elsewhere stays Scheduled with no tour.
    if (IsCurrent(jobId))
    {
      EXPECT_EQ(Game::JobState::Scheduled, JobState(jobId)) << c.name;
      EXPECT_EQ(-1, Game::Job(jobId).InstanceId()) << c.name;
    }
    EXPECT_FALSE(Listed(screen, jobId)) << c.name;
    EXPECT_NE(jobId, Grid(screen)->GetSelectedId()) << c.name;
  }
}

TEST_F(Screen10Test, PickingAnOfferThatEndedSinceTheListWasReadRenewsTheList)
{
  const int jobId = AddGeneralJob();
  screen->IsTabEnabled(0);
  // The job ends after the tab read the list, so the row still shows it when it is picked.
  Game::Job(jobId).Destroy(nullptr, true);
  SelectJob(screen, jobId);
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Reason(Game::Refusal::JobGone), Told());
  TestSupport::CloseDialog();
  EXPECT_FALSE(Listed(screen, jobId));
  // After the refusal the list is read again and its first row is selected.
  EXPECT_EQ(static_cast<int>(Grid(screen)->getRowID(0)), Grid(screen)->GetSelectedId());
}

TEST_F(Screen10Test, SortingByPaymentKeepsTheChosenOfferSelectedInViewAndAcceptsThatOne)
{
  // More offers than the list shows at once, the cheapest of them far below the rest.
  for (int i = 0; i < 20; ++i)
    ASSERT_NE(-1, AddGeneralJob("payment=" + std::to_string(2000 + 10 * i)));
  // A payment of 1 puts this offer below all twenty others, whose payments run from 2000 to 2190.
  const int cheapest = AddGeneralJob("payment=1");
  screen->IsTabEnabled(0);
  CEGUI::GridView* grid = Grid(screen);
  CEGUI::Window* payment = GetScreenWindow(screen, "grid_caption_6");
  const auto clickCaption = [payment] {
    // A left click is built and fired on the caption, the way the screen's sort handler receives
    // it.
    CEGUI::MouseEventArgs click(payment);
    click.button = CEGUI::LeftButton;
    payment->fireEvent(CEGUI::Window::EventMouseClick, click, CEGUI::Window::EventNamespace);
  };
  ASSERT_FALSE(TestSupport::RowInView(*grid, grid->getRowCount() - 1)) << "the list scrolls";
  // Ascending: the cheapest offer comes first and is chosen there; descending takes it to the
  // bottom of the list.
  clickCaption();
  ASSERT_EQ(cheapest, static_cast<int>(grid->getRowID(0)));
  SelectJob(screen, cheapest);
  // The second click reverses the order, moving the chosen offer to the last row, which starts out
  // of view.
  clickCaption();
  const unsigned last = grid->getRowCount() - 1;
  ASSERT_EQ(cheapest, static_cast<int>(grid->getRowID(last)));
  EXPECT_EQ(cheapest, grid->GetSelectedId());
  EXPECT_TRUE(grid->getItemAtGridReference(CEGUI::GridRef(last, 0))->isSelected());
  EXPECT_TRUE(TestSupport::RowInView(*grid, last)) << "the offer the screen acts on is the one the player sees chosen";
  const int top = static_cast<int>(grid->getRowID(0));
  // Accept must take the selected offer, not whatever sits in row 0, so the top offer stays open.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_NE(Game::JobState::Open, JobState(cheapest));
  EXPECT_EQ(Game::JobState::Open, JobState(top));
}

TEST_F(Screen10Test, LeavingClearsTheScreenAndComingBackSelectsTheFirstOfferAgain)
{
  SelectJob(screen, general);
  // Showing another screen of group 1 empties the offers grid and resets the tour box, the accept
  // button and the cost.
  Show(1, 1);
  EXPECT_EQ(0u, Grid(screen)->getRowCount());
  EXPECT_EQ(std::vector<int>{-1}, ItemIds(screen));
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  EXPECT_EQ(Dash, Text(GetShippingcostWindow(screen)));
  // Coming back reads the list anew and selects its first row, not the earlier choice.
  Show(1, 0);
  ASSERT_GT(Grid(screen)->getRowCount(), 0u);
  EXPECT_EQ(static_cast<int>(Grid(screen)->getRowID(0)), Grid(screen)->GetSelectedId());
}
// The offer chosen already, clicked again, shows its route with the same names, its pickup's and
// delivery's among them.
TEST_F(Screen10Test, ClickingTheChosenOfferAgainKeepsTheNamesOnTheMap)
{
  const int offer = AddGeneralJob("pickupcity=Braunschweig;deliverycity=Nordhausen");
  screen->IsTabEnabled(0);
  SelectJob(screen, offer);
  const std::vector<std::string> before = MapNames(screen);
  // Each extra click on the offer that is already chosen must leave the names on the map
  // unchanged.
  for (int click = 0; click < 2; ++click)
  {
    ClickJob(screen, offer);
    const std::vector<std::string> names = MapNames(screen);
    EXPECT_EQ(before, names) << "click " << click;
    // Both the pickup city and the delivery city must be among the names shown.
    for (const int city : {Game::Job(offer).PickupCityId(), Game::Job(offer).DeliveryCityId()})
      EXPECT_TRUE(Names(names, city)) << "click " << click << " shows " << Joined(names);
  }
}
} // namespace

TEST_F(Screen10Test, AcceptIsOfferedOnlyWhereTheOperationsAllowItAndARefusedClickBooksNothing)
{
  const int jobId = AddGeneralJob();
  screen->IsTabEnabled(0);
  SelectJob(screen, jobId);
  const int tour = Box(screen)->GetSelectedId();
  ASSERT_NE(-1, tour);
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled()) << "the offer fits the suggested tour";
  const int tourJobs = Game::Instance(tour).NumJobs();
  // Another haulier takes the offer while it is shown; choosing the tour again asks anew.
  Game::Job(jobId).Accept();
  // Choosing the tour again asks whether the offer can be taken, and that answer disables accept.
  ChooseItem(screen, 1);
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  // A click that reaches the button anyway is refused with JobGone and books nothing onto the
  // tour.
  Click(GetAcceptBtnWindow(screen));
  ASSERT_TRUE(DialogShown());
  EXPECT_EQ(Reason(Game::Refusal::JobGone), Told());
  TestSupport::CloseDialog();
  EXPECT_EQ(tourJobs, Game::Instance(tour).NumJobs());
  EXPECT_EQ(-1, Game::Job(jobId).InstanceId());
}
