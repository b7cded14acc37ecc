// The headless player's evening on a new game: what it does must be what a player does on the
// screens, through the same game calls, and leave every invariant intact.
#include "headless/headlessplayer.h"

#include "game/gameplay/headlesstest.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/vehicle.h"
#include "headless/invariantcheck.h"

namespace
{
using Faults = Headless::InvariantCheck::Faults;

class Player : public TestSupport::HeadlessTest
{
protected:
  /// Runs the game to just after the first evening's offer refresh.
  void ToTheEvening()
  {
    game->RunAtFactor(Game::Manager::MaxSpeedFactor);
    game->AdvanceTo(Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
  }
};

TEST_F(Player, AnEveningPutsEveryAcceptedOfferOnAPlannedTourThatDeliversInTime)
{
  Headless::InvariantCheck check(Manager());
  ToTheEvening();
  Headless::HeadlessPlayer player(*game);
  player.PlayEvening();

  EXPECT_GT(player.Done().jobsAccepted, 0);
  EXPECT_EQ(player.Done().assignFailures, 0);
  int onTours = 0;
  for (int id : LiveIds(TableId::JobsCurrent))
  {
    const Game::Job job(id);
    if (job.IsOpen())
      continue;
    ++onTours;
    ASSERT_EQ(job.State(), Game::JobState::Assigned) << id;
    const Game::Instance tour(job.InstanceId());
    ASSERT_TRUE(tour.IsScheduled()) << id;
    StopList stations;
    const F::Array<F::DateTime> dates = tour.EstimateStationDates(&stations);
    for (int i = 0; i < stations.Size(); ++i)
    {
      // Unloading takes an hour and must end within the window.
      if (stations[i].type == StopType::Delivery && stations[i].id == id)
      {
        EXPECT_LE(F::DateTime::Max(dates[i], job.DeliveryRange().since) + F::TimeSpan(0, 1, 0, 0),
                  job.DeliveryDateUntil())
          << id;
      }
    }
  }
  EXPECT_EQ(onTours, player.Done().jobsAccepted);
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, AnEveningBuysHiresCouplesAndBindsForALargerFleet)
{
  Headless::InvariantCheck check(Manager());
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = 5;
  Headless::HeadlessPlayer player(*game, policy);
  player.Invest(250000.0f);
  ToTheEvening();
  player.PlayEvening();

  EXPECT_EQ(player.Done().vehiclesBought, 2);
  EXPECT_EQ(LiveIds(TableId::VehiclesFleet).size(), 5u);
  // Four motor vehicles want four drivers; the start company has two, and an applicant offered
  // more than the tolerance never declines.
  EXPECT_EQ(player.Done().staffHired, 2);
  EXPECT_EQ(player.Done().applicantsDeclined, 0);
  int bound = 0;
  for (int id : LiveIds(TableId::VehiclesFleet))
  {
    const Game::Vehicle vehicle(id);
    if (!vehicle.IsTruck())
    {
      EXPECT_GT(vehicle.ConnectionId(), -1) << "the trailer is coupled";
      continue;
    }
    if (!vehicle.DriverBindings().IsEmpty())
      ++bound;
  }
  EXPECT_EQ(bound, static_cast<int>(LiveIds(TableId::StaffHired).size()));
  EXPECT_EQ(check.Run(), Faults());
}

TEST_F(Player, APoliceFineIsPaidByAnsweringTheMessage)
{
  Headless::InvariantCheck check(Manager());
  DataUtil::Params params;
  params.Set("busted", "1");
  params.Set("fine", "250");
  params.Set("registration", "B-TR 1");
  Manager().GetMessageManager()->AddMessage(Game::MessageKind::PoliceCheck, params, true, false, Manager().Now(),
                                            F::DateTime::MinValue);
  // A check without a fine needs no answer.
  params.Set("busted", "0");
  params.Set("fine", "0");
  Manager().GetMessageManager()->AddMessage(Game::MessageKind::PoliceCheck, params, false, false, Manager().Now(),
                                            F::DateTime::MinValue);
  Headless::HeadlessPlayer player(*game);
  player.PayFines();
  player.PayFines();

  EXPECT_EQ(player.Done().finesPaid, 1);
  ASSERT_EQ(TransfersOf("AccPoliceFine").size(), 1u);
  EXPECT_FLOAT_EQ(TransfersOf("AccPoliceFine")[0].amount, -250.0f);
  int replied = 0;
  for (int id : LiveIds(TableId::Messages))
  {
    const Game::Message message = Game::Message::Find(id);
    if (message.Kind() == Game::MessageKind::PoliceCheck && message.IsReplied())
      ++replied;
  }
  EXPECT_EQ(replied, 1);
  EXPECT_EQ(check.Run(), Faults());
}
} // namespace
