// The offer generator's draws for a job: amounts, random cities, working-hour windows and
// payments.
#include "game/gameplay/generator.h"

#include "framework/core/debug.h"
#include "framework/time/timespan.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/map.h"
#include "game/gameplay/session.h"

#include <algorithm>
#include <cmath>

namespace Game
{
namespace
{
const F::TimeSpan OneDay(1, 0, 0, 0);

const F::TimeSpan OneWeek(7, 0, 0, 0);
} // namespace

// The row is drawn by the framework's shared generator, so this draw does not advance `random`.
int Generator::RandomClientId() const
{
  return DataUtil::RandomRow(TramixDb::Instance()->Data(TableId::Clients)->Values()).GetInt(Attr::Id);
}

int Generator::RandomCityId() const
{
  return DataUtil::RandomRow(TramixDb::Instance()->Data(TableId::Cities)->Values()).GetInt(Attr::Id);
}

// Origin and pickup must be joined by road as well as pickup and delivery, because the estimate of
// the job dates runs origin → pickup → delivery.
bool Generator::RandomCityPair(int originCityId, int& pickupCityId, int& deliveryCityId)
{
  Map* map = Map::Instance();
  const auto acceptable = [&](int pickup, int delivery) {
    return pickup != delivery && map->Distance(pickup, delivery) > 0.0f && map->Distance(originCityId, pickup) > 0.0f;
  };
  // A map without two cities joined by road would make the draw endless: after a bounded
  // number of draws the map is scanned from a random city for the first usable pair.
  for (int attempt = 0; attempt < MaxCityDraws; ++attempt)
  {
    pickupCityId = this->RandomCityId();
    deliveryCityId = this->RandomCityId();
    if (acceptable(pickupCityId, deliveryCityId))
      return true;
  }
  const int numCities = map->NumCities();
  // Only the start of the scan comes from `random`, so the same pair is not always found first;
  // with no cities, both loops are skipped and the method reports no pair.
  const int first = numCities > 0 ? this->random.Next(numCities) : 0;
  for (int i = 0; i < numCities; ++i)
  {
    // City ids are taken to run from 1 to numCities. Each pickup tries every other city in turn,
    // so j starts at 1 to skip the pickup itself.
    pickupCityId = 1 + (first + i) % numCities;
    for (int j = 1; j < numCities; ++j)
    {
      deliveryCityId = 1 + (pickupCityId - 1 + j) % numCities;
      if (acceptable(pickupCityId, deliveryCityId))
        return true;
    }
  }
  pickupCityId = -1;
  deliveryCityId = -1;
  return false;
}

// Amounts are drawn from the category row's bounds for the cargo type; any other type carries an
// amount of 1.
float Generator::RandomAmount(const TableRow& categoryRow, Cargo& cargo)
{
  switch (cargo.type)
  {
    case CargoType::General:
    {
      // The bounds are scaled by 20 and the draw divided by 10, rounded and halved, so the amount
      // moves in half steps. With MinGeneral 1 and MaxGeneral 5, lo = 20 and hi = 100; n = 37
      // gives 3.7 + 0.5 = 4.2, floor 4, amount 2.0.
      const int lo = static_cast<int>(categoryRow.GetFloat(Attr::MinGeneral) * 20.0f);
      const int hi = static_cast<int>(categoryRow.GetFloat(Attr::MaxGeneral) * 20.0f);
      const int n = this->random.Next(lo, hi);
      const float tenth = static_cast<float>(n) * 0.1f;
      const float sum = tenth + 0.5f;
      return std::floor(sum) * 0.5f;
    }
    case CargoType::Container:
    {
      const int n = this->random.Next(static_cast<int>(categoryRow.GetFloat(Attr::MinContainer)),
                                      static_cast<int>(categoryRow.GetFloat(Attr::MaxContainer)) + 1);
      F_ASSERT_MSG(n == 1 || n == 2, "a container job carries one or two containers");
      // `cargo` is changed in place: with two containers, half the draws switch the unit to one
      // 40' container with amount 1, so the caller must use the returned cargo.
      if (n == 2 && static_cast<float>(this->random.NextDouble()) <= 0.5f)
      {
        cargo.unit = CargoUnit::Container40;
        return 1.0f;
      }
      return static_cast<float>(n);
    }
    case CargoType::Liquids:
    {
      const int n = this->random.Next(static_cast<int>(categoryRow.GetFloat(Attr::MinLiquids)),
                                      static_cast<int>(categoryRow.GetFloat(Attr::MaxLiquids)) + 1);
      // Rounded to the nearest thousand: n = 2600 gives 2.6 + 0.5 = 3.1, floor 3, amount 3000.
      const float quotient = static_cast<float>(n) / 1000.0f;
      const float sum = quotient + 0.5f;
      return std::floor(sum) * 1000.0f;
    }
    default:
      return 1.0f;
  }
}

F::DateTime Generator::NextWorkdayHour(int hour, F::DateTime date)
{
  F_ASSERT_MSG((hour >= 0) && (hour < 24), "an hour of the day lies in 0..23");
  // Example for hour 8: Saturday 17:20 rounds up to 18:00; 18 > 8 moves it to Sunday, which moves
  // it to Monday, giving Monday 08:00. Monday 07:30 rounds up to 08:00 and stays on Monday.
  F::DateTime d = date.RoundUpToHour();
  if (d.Hour() > hour)
    d = d + OneDay;
  if (IsSunday(d))
    d = d + OneDay;
  return d.Date() + F::TimeSpan(0, hour, 0, 0);
}

F::DateTimeRange Generator::AlignToWorkingHours(const F::DateTimeRange& range)
{
  // The extreme dates mark an open end, which is left untouched.
  const bool hasStart = range.since > F::DateTime::MinValue;
  const bool hasEnd = range.until < F::DateTime::MaxValue;
  F::DateTimeRange aligned = range;
  if (hasStart && hasEnd)
  {
    const F::TimeSpan length = range.until - range.since;
    aligned.since = NextWorkdayHour(8, range.since);
    // The window's length is kept from the aligned start, and then the end is pushed to 18:00 of a
    // working day.
    aligned.until = NextWorkdayHour(18, aligned.since + length);
    // Each Sunday from the start through the end adds one day to the end. Because the end grows
    // inside the loop, a day added this way can bring a further Sunday into the window.
    F::DateTime sunday = aligned.since.PreviousDayOfWeek(0);
    if (sunday < aligned.since)
      sunday = sunday + OneWeek;
    while (sunday <= aligned.until)
    {
      aligned.until = aligned.until + OneDay;
      sunday = sunday + OneWeek;
    }
  }
  else if (hasStart)
  {
    aligned.since = NextWorkdayHour(8, range.since);
  }
  else if (hasEnd)
  {
    aligned.until = NextWorkdayHour(18, range.until);
  }
  return aligned;
}

float Generator::RandomPayment(const TableRow& categoryRow, const Cargo& cargo, float amount, float value,
                               int pickupCityId, int deliveryCityId)
{
  const float minPayment = categoryRow.GetFloat(Attr::MinPayment);
  const float maxPayment = categoryRow.GetFloat(Attr::MaxPayment);
  F_ASSERT_MSG((minPayment > 0.0f) && (minPayment <= maxPayment), "the payment bounds are positive and ordered");
  const float u = static_cast<float>(this->random.NextDouble());
  // The rate is drawn evenly between the category's MinPayment and MaxPayment and then scaled by
  // the cargo's value.
  const float rate = (minPayment + (maxPayment - minPayment) * u) * value;
  const float distance = Map::Instance()->Distance(pickupCityId, deliveryCityId);
  return Payment(distance, CargoUnit::ToTonnes(cargo.unit, amount), rate,
                 CurrentSession().GlobalsRow().GetFloat(Attr::Yield));
}

float Generator::Payment(float distanceKm, float tonnes, float rate, float yieldPercent)
{
  // Short trips are paid as 50 km.
  const float distance = std::max(distanceKm, 50.0f);
  // Example: 100 km, 1 tonne, rate 1, Yield 0 gives 100^0.988 ≈ 94.7, times 1.1 ≈ 104.2, rounded
  // up to 110. With Yield 10 it is 104.2 × 1.1 ≈ 114.6, which becomes 120.
  float payment = std::pow(distance, 0.9881423f) * std::pow(tonnes, 0.4f) * rate * 1.1f;
  const float bonus = yieldPercent * 0.01f;
  // The bonus is applied only to a positive payment, and a Yield of 0 or below leaves the payment
  // unchanged.
  if (payment > 0.0f && bonus > 0.0f)
    payment = payment + payment * bonus;
  payment = std::ceil(payment / 10.0f) * 10.0f;
  F_ASSERT_MSG(payment > 0.0f, "a job pays a positive amount");
  return payment;
}
} // namespace Game
