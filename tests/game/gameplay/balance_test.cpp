// The balance table: companies of 3 and 10 vehicles played by the careful headless player for four
// game years, three seeds each, without any help from the owner's private money beyond the
// starting capital. Each run prints its row: the account by quarter of play, the profit per motor
// vehicle and year, the empty share of the kilometres, servicing per kilometre and whether the
// company went bankrupt. A sound game gives a careful player a modest profit and bankrupts
// nobody who plays sensibly.
//
// The runs take minutes, so they are not part of the suite; run them with
//   build/tests/test_game_gameplay --gtest_also_run_disabled_tests --gtest_filter='*Balance*'
// (TRAMIX_LONGRUN_DAYS plays another length).
#include "headless/longrun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
struct Company
{
  int vehicles;
  uint32_t seed;
};

void PrintTo(const Company& company, std::ostream* out)
{
  *out << company.vehicles << " vehicles, seed " << company.seed;
}

class Balance : public ::testing::TestWithParam<Company>
{
};

TEST_P(Balance, DISABLED_FourYearsOfCarefulPlay)
{
  if (Headless::BuiltData().empty())
    GTEST_SKIP() << "the data build is switched off";
  Headless::HeadlessPlayer::Policy policy;
  policy.fleetTarget = GetParam().vehicles;
  Headless::LongRun run(GetParam().seed, policy);
  ASSERT_TRUE(run.Started());
  const int days = Headless::LongRun::DaysFromEnvironment(4 * 365);
  EXPECT_EQ(run.PlayDays(days), Headless::InvariantCheck::Faults());
  const Headless::LongRun::Summary summary = run.Summarize();

  std::string quarters;
  for (float account : summary.quarterAccounts)
    quarters += std::to_string(static_cast<int64_t>(account / 1000.0f)) + " ";
  char row[1024];
  std::snprintf(row, sizeof(row),
                "[ balance  ] | %2d veh. (%d motor) | seed %u | %4d days | profit/motor vehicle/year %7.0f | "
                "empty %4.1f %% | servicing %.3f/km | %6.0f km/motor vehicle/year | replaced %d | offers median %d "
                "(least %d) | %s | account by quarter (k): %s",
                GetParam().vehicles, summary.motorVehicles, GetParam().seed, summary.days,
                summary.ProfitPerVehicleYear(), summary.km > 0.0 ? 100.0 * summary.emptyKm / summary.km : 0.0,
                summary.km > 0.0 ? summary.servicing / summary.km : 0.0,
                summary.motorVehicles > 0 ? summary.km / summary.motorVehicles / (summary.days / 365.0) : 0.0,
                summary.vehiclesReplaced, summary.openOffersMedian, summary.openOffersMin,
                summary.gameOver ? "BANKRUPT" : "solvent", quarters.c_str());
  std::printf("%s\n[ summary  ] %s\n[ ledger   ]", row, summary.ToString().c_str());
  for (const auto& [kind, sum] : run.Check().SumsByKind())
    std::printf(" %s %.0f", kind.c_str(), sum);
  std::printf("\n");
  std::fflush(stdout);
  EXPECT_FALSE(summary.gameOver) << "a careful company went bankrupt";
}

INSTANTIATE_TEST_SUITE_P(Companies, Balance,
                         ::testing::Values(Company{3, 1}, Company{3, 2}, Company{3, 3}, Company{10, 1},
                                           Company{10, 2}, Company{10, 3}),
                         [](const ::testing::TestParamInfo<Company>& info) {
                           return "Vehicles" + std::to_string(info.param.vehicles) + "Seed" +
                                  std::to_string(info.param.seed);
                         });
} // namespace
