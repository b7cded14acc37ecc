// Tests of the new-game set-up on the data build, with a fixed seed and computer time
// (Wednesday 2013-05-15, so the game starts on Monday 2013-05-06 at 08:00).
#include "game/gameplay/company.h"
#include "game/gameplay/managertest.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/vehicle.h"

#include <cmath>
#include <set>

namespace
{
using TestSupport::ManagerTest;

// Empty on purpose. Each test uses the game ManagerTest has started with the fixed seed and clock.
class NewGame : public ManagerTest
{
};

TEST_F(NewGame, TheCompanyStartsWithItsMoneyThreeNewVehiclesAndTwoDrivers)
{
  EXPECT_EQ(Manager().Now(), At(2013, 5, 6, 8));
  EXPECT_EQ(Manager().GlobalsRow().GetDateTime(Attr::GameTimeStart), At(2013, 5, 6, 8));
  // Both accounts are read through Company, as floats.
  EXPECT_FLOAT_EQ(Company().Account(), 10000.0f);
  EXPECT_FLOAT_EQ(Company().PrivateAccount(), 1000.0f);

  std::vector<int> types;
  // Types are collected in LiveIds order, so the comparison with {2, 7, 9} also checks the order
  // of the fleet rows.
  for (int id : LiveIds(TableId::VehiclesFleet))
  {
    const Game::Vehicle vehicle(id);
    types.push_back(vehicle.TypeId());
    EXPECT_FLOAT_EQ(vehicle.Mileage(), 0.0f);
    EXPECT_TRUE(vehicle.HasPartialInsurance());
    EXPECT_EQ(vehicle.Registration().Substring(0, 2), "B ") << vehicle.Registration().AsCharPtr();
  }
  EXPECT_EQ(types, (std::vector<int>{2, 7, 9}));

  const std::vector<int> staff = LiveIds(TableId::StaffHired);
  ASSERT_EQ(staff.size(), 2u);
  for (int id : staff)
  {
    const Game::Staff member(id);
    EXPECT_EQ(member.Salary(), 1500);
    EXPECT_TRUE(member.IsProfessional());
    // The hire date is midnight of the first day, not the game's 08:00 start.
    EXPECT_EQ(member.HiredSince(), At(2013, 5, 6, 0));
  }
}

TEST_F(NewGame, TheMarketIsWarmedUpAndTheTemporaryRowsAreGone)
{
  const int types = DataUtil::CountLiveRows(TramixDb::Instance()->Data(TableId::Vehicles)->Values());
  int fresh = 0;
  int used = 0;
  std::set<int> freshTypes;
  for (int id : LiveIds(TableId::VehiclesOffer))
  {
    const TableRow offer = Row(TableId::VehiclesOffer, id);
    if (offer.GetFloat(Attr::Mileage) > 0.0f)
      ++used;
    else
    {
      ++fresh;
      freshTypes.insert(offer.GetInt(Attr::TypeId));
    }
  }
  EXPECT_EQ(fresh, types) << "one new offer per type, the starting fleet's offers deleted";
  EXPECT_EQ(static_cast<int>(freshTypes.size()), types);
  EXPECT_GT(used, 0);
  EXPECT_FALSE(LiveIds(TableId::StaffOffer).empty());
  EXPECT_FALSE(LiveIds(TableId::JobsCurrent).empty());
  // An applicant row with a MaxValue expiry would be one of the starting drivers left behind; none
  // may remain.
  for (int id : LiveIds(TableId::StaffOffer))
    EXPECT_NE(Row(TableId::StaffOffer, id).GetDateTime(Attr::ExpiryDate), F::DateTime::MaxValue)
      << "the starting drivers' applicant rows are gone";
}

TEST_F(NewGame, TheCreditLineIsHalfTheFleetValueInWholeThousands)
{
  const float value = Company().FleetValue();
  ASSERT_GT(value, 0.0f);
  // The credit line is floor(value × 0.5 / 1000) × 1000. For 53999: 53999 × 0.5 = 26999.5, /1000 =
  // 26.9995, floored to 26, giving 26000.
  EXPECT_FLOAT_EQ(Company().CreditLine(), std::floor(value * 0.5f / 1000.0f) * 1000.0f);
  EXPECT_FLOAT_EQ(Game::Company::CreditLineOf(53999.0f), 26000.0f);
}

TEST_F(NewGame, TheWelcomeMessageNeverExpires)
{
  const std::vector<Message> welcome = MessagesWithContent("MsgWelcomeContent");
  ASSERT_EQ(welcome.size(), 1u);
  const Message& m = welcome.front();
  EXPECT_EQ(m.kind, Game::MessageKind::Localized);
  EXPECT_EQ(m.Param("subject_id"), "MsgWelcomeSubject");
  EXPECT_EQ(m.Param("greeting"), "0");
  EXPECT_EQ(m.Param("company_name"), "Spedition Test");
  EXPECT_EQ(m.date, At(2013, 5, 6, 8));
  EXPECT_TRUE(m.urgent);
  EXPECT_TRUE(m.unique);
  EXPECT_EQ(m.expiry, F::DateTime::MaxValue);
  // Two days take the clock past 08:00 purges. The MaxValue expiry keeps the message through them.
  game->AdvanceDays(2);
  EXPECT_EQ(MessagesWithContent("MsgWelcomeContent").size(), 1u) << "the 08:00 purge keeps it";
}

TEST_F(NewGame, AnyCompanyNameReachesTheWelcomeMessageWhole)
{
  // The name mixes non-ASCII letters with ';', '&', '%' and '=', and must come back from the
  // stored parameter unchanged.
  const char* const name = "Müller; Söhne & Co. 100% =";
  game.reset();
  // The old game is destroyed before the new one is built from the same options.
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->NewGame(F::String::FromUtf8(name), "Testfahrer"));
  const std::vector<Message> welcome = MessagesWithContent("MsgWelcomeContent");
  ASSERT_EQ(welcome.size(), 1u);
  EXPECT_EQ(welcome.front().Param("company_name"), name);
  EXPECT_EQ(welcome.front().Param("subject_id"), "MsgWelcomeSubject");
}

TEST_F(NewGame, TheFirstVacationsLieSixtyDaysAfterTheStartOnMondays)
{
  // 240 days are left of 2013 at the start: one vacation each.
  for (int id : LiveIds(TableId::StaffHired))
  {
    const Game::Staff member(id);
    const F::DateTimeRange first = member.VacationRange(0);
    ASSERT_FALSE(first.IsEmpty()) << id;
    EXPECT_EQ(first.since.DayOfWeek(), 1);
    // The start must lie strictly more than sixty days after 2013-05-06 08:00, fall on a Monday
    // (DayOfWeek 1), and be no later than the year's last allowed vacation start.
    EXPECT_GT(first.since, At(2013, 5, 6, 8) + Days(60));
    EXPECT_LE(first.since, Game::Staff::LastVacationStart(2013));
    EXPECT_TRUE(member.VacationRange(1).IsEmpty()) << id;
  }
}

TEST_F(NewGame, ALateStartPlansNoVacationThisYear)
{
  // The wall clock is changed before the game is built, so the new game starts from it, at
  // 2013-11-04 08:00.
  options.wallClock = At(2013, 11, 20, 12);
  game.reset();
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->NewGame());
  EXPECT_EQ(Manager().Now(), At(2013, 11, 4, 8));
  for (int id : LiveIds(TableId::StaffHired))
  {
    EXPECT_TRUE(Game::Staff(id).VacationRange(0).IsEmpty());
    EXPECT_TRUE(Game::Staff(id).VacationRange(1).IsEmpty());
  }
}

TEST_F(NewGame, TheSameSeedAndTimeGiveTheSameGame)
{
  // The snapshot covers names, registrations and the job and offer counts. Any difference in
  // seeding would show in one of them.
  auto snapshot = [&]() {
    std::vector<std::string> cells;
    for (int id : LiveIds(TableId::StaffHired))
      cells.push_back(Game::Staff(id).FullName(false).AsCharPtr());
    for (int id : LiveIds(TableId::VehiclesFleet))
      cells.push_back(Game::Vehicle(id).Registration().AsCharPtr());
    cells.push_back(std::to_string(LiveIds(TableId::JobsCurrent).size()));
    cells.push_back(std::to_string(LiveIds(TableId::VehiclesOffer).size()));
    return cells;
  };
  const std::vector<std::string> first = snapshot();
  game.reset();
  game = std::make_unique<Headless::HeadlessGame>(options);
  ASSERT_TRUE(game->NewGame());
  EXPECT_EQ(snapshot(), first);
}
} // namespace
