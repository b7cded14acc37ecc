// Road distances with their caches, and the ranking of stop orders by length.
#include "game/map/mapdistances.h"

#include "game/map/route.h"
#include "game/map/routemap.h"

#include <algorithm>

namespace
{
int Factorial(int n)
{
  // An int holds n! only up to n = 12; a tour of MaxNumJobs jobs needs at most 4! = 24.
  int result = 1;
  for (int i = 2; i <= n; ++i)
    result *= i;
  return result;
}

bool Contains(const std::vector<int>& ids, int id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// Appends the stop of each id of the sequence: a Pickup the first time a job is met unless it
/// is loaded already, else its Delivery; the position comes from the job stops.
template<class Visit>
void WalkSequence(const std::vector<int>& sequence, std::vector<int> loaded, const StopList& jobStops, Visit visit)
{
  // loaded is a copy, so every walk starts from the caller's set. A job id met twice gives Pickup
  // and then Delivery; a job already loaded appears once and gives only its Delivery.
  for (int id : sequence)
  {
    StopType::Code type = StopType::Delivery;
    if (!Contains(loaded, id))
    {
      type = StopType::Pickup;
      loaded.push_back(id);
    }
    visit(type, id, jobStops.PositionOf(type, id));
  }
}
} // namespace

float MapDistances::RouteKm(int fromId, int toId)
{
  F::Ptr<Route> route = this->routeMap != nullptr ? this->routeMap->FindNodeRoute(fromId, toId) : F::Ptr<Route>();
  F_ASSERT(route.IsValid());
  // After the assertion, a missing route or a closed map counts as 0 km.
  return route.IsValid() ? route->LengthKm() : 0.0f;
}

float MapDistances::Distance(int id1, int id2)
{
  F_ASSERT((id1 > 0) && (id2 > 0));
  if (id1 == id2 || id1 == -1 || id2 == -1)
    return 0.0f;
  // A pair that touches a non-city node is measured every time and never enters the cache.
  if (((id1 | id2) & RouteMap::NonCityBit) != 0)
    return this->RouteKm(id1, id2);
  const int hi = std::max(id1, id2);
  const int lo = std::min(id1, id2);
  // Ordering the pair first makes (3, 5) and (5, 3) share one key: 5 | (3 << 16) = 0x30005.
  const uint32_t key = static_cast<uint32_t>(hi) | (static_cast<uint32_t>(lo) << 16);
  const auto cached = this->cache.find(key);
  // A negative stored value counts as unknown and is measured again.
  if (cached != this->cache.end() && cached->second >= 0.0f)
    return cached->second;
  const float km = this->RouteKm(lo, hi);
  this->cache[key] = km;
  return km;
}

float MapDistances::PositionDistance(const MapPosition& fromPos, const MapPosition& toPos)
{
  if (!fromPos.IsValid() || !toPos.IsValid())
    return 0.0f;
  const int fromNode = fromPos.NodeId();
  const int toNode = toPos.NodeId();
  // Two positions on nodes go through the node cache; a point between nodes needs a route search.
  if (fromNode != -1 && toNode != -1)
    return this->Distance(fromNode, toNode);
  F::Ptr<Route> route = this->routeMap != nullptr ? this->routeMap->FindRoute(fromPos, toPos) : F::Ptr<Route>();
  F_ASSERT(route.IsValid());
  return route.IsValid() ? route->LengthKm() : 0.0f;
}

float MapDistances::CallDistance(const MapPosition& a, const MapPosition& b, std::vector<PairDistance>& callCache)
{
  if (a == b)
    return 0.0f;
  // City pairs are already cached across calls by Distance, so only other pairs use the per-call
  // list, which is searched in both directions.
  if (a.IsCity() && b.IsCity())
    return this->PositionDistance(a, b);
  // Keyed by the positions themselves: two pairs with one hash never share a distance.
  for (const PairDistance& known : callCache)
    if ((known.a == a && known.b == b) || (known.a == b && known.b == a))
      return known.km;
  const float km = this->PositionDistance(a, b);
  callCache.push_back(PairDistance{a, b, km});
  return km;
}

int MapDistances::NumStopOrders(const StopList& stops)
{
  if (stops.IsEmpty() || !stops.DeliveriesPaired())
    return 0;
  const int deliveries = stops.Count(StopType::Delivery);
  const int pickups = stops.Count(StopType::Pickup);
  F_ASSERT_MSG(pickups <= deliveries, "a paired stop list has no pickup without its delivery");
  // Each of the (d + p)! arrangements is counted 2^p times, once for each order of a job's two
  // equal entries. Two jobs with pickups give 4! / 4 = 6; one pickup with two deliveries gives 3!
  // / 2 = 3.
  return Factorial(deliveries + pickups) / (1 << pickups);
}

StopList MapDistances::OrderStops(const MapPosition& fromPos, const MapPosition& endPos, const StopList& jobStops,
                                  int rank)
{
  F_ASSERT(fromPos.IsValid());
  F_ASSERT(rank >= 0);
  StopList result;
  // An empty job list still has one order: only the Start and, when given, the End.
  const int numOrders = jobStops.IsEmpty() ? 1 : NumStopOrders(jobStops);
  if (!fromPos.IsValid() || rank < 0 || rank >= numOrders)
    return result;

  std::vector<int> pickups, jobs;
  for (const MapStop& stop : jobStops)
  {
    std::vector<int>& ids = stop.type == StopType::Pickup ? pickups : jobs;
    // Stops other than Pickup and Delivery are left out. Each delivery names a job, while the
    // pickups only mark which jobs still need loading.
    if (stop.type != StopType::Pickup && stop.type != StopType::Delivery)
      continue;
    F_ASSERT_MSG(static_cast<int>(ids.size()) < MaxNumJobs, "a tour holds at most MaxNumJobs jobs");
    // Past MaxNumJobs entries of one kind, further ids are dropped after the assertion.
    if (static_cast<int>(ids.size()) < MaxNumJobs)
      ids.push_back(stop.id);
  }
  F_ASSERT(pickups.size() <= jobs.size());
  result.Add(fromPos, StopType::Start, -1);

  // With one order there is nothing to rank: each job, in list order, gets its pickup if it has
  // one, then its delivery.
  if (numOrders == 1)
  {
    for (int job : jobs)
    {
      if (Contains(pickups, job))
        result.Add(jobStops.PickupPosition(job), StopType::Pickup, job);
      result.Add(jobStops.DeliveryPosition(job), StopType::Delivery, job);
    }
    if (endPos.IsValid())
      result.Add(endPos, StopType::End, -1);
    return result;
  }

  std::vector<int> sequence, loaded;
  // A job that needs a pickup appears twice in the sequence, a job already loaded once. Job 7 with
  // a pickup and job 9 without give the sequence 7, 7, 9 and loaded {9}.
  for (int job : jobs)
  {
    sequence.push_back(job);
    if (Contains(pickups, job))
      sequence.push_back(job);
    else
      loaded.push_back(job);
  }
  // Sorting gives the smallest permutation, so next_permutation visits every distinct order once,
  // in lexicographic order, and returns false after the last.
  std::sort(sequence.begin(), sequence.end());

  struct Candidate
  {
    float total;
    int permutation;
  };
  std::vector<Candidate> candidates;
  std::vector<PairDistance> callCache;
  std::vector<int> order = sequence;
  int permutation = 0;
  do
  {
    float total = 0.0f;
    MapPosition previous = fromPos;
    // previous is reset for each permutation and carried from stop to stop by the lambda.
    WalkSequence(order, loaded, jobStops, [&](StopType::Code, int, const MapPosition& pos) {
      total += this->CallDistance(previous, pos, callCache);
      previous = pos;
    });
    if (endPos.IsValid())
      total += this->CallDistance(previous, endPos, callCache);
    candidates.push_back(Candidate{total, permutation++});
  } while (std::next_permutation(order.begin(), order.end()));
  F_ASSERT_MSG(permutation == numOrders, "every order of the stops was tried once");
  // stable_sort keeps equal totals in enumeration order, so the rank of a tie is deterministic.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.total < b.total; });
  if (rank >= static_cast<int>(candidates.size()))
    return StopList();

  // Only permutation indices are kept, so the chosen order is rebuilt by stepping next_permutation
  // that many times from the sorted sequence.
  order = sequence;
  for (int i = 0; i < candidates[rank].permutation; ++i)
    std::next_permutation(order.begin(), order.end());
  WalkSequence(order, loaded, jobStops,
               [&](StopType::Code type, int id, const MapPosition& pos) { result.Add(pos, type, id); });
  if (endPos.IsValid())
    result.Add(endPos, StopType::End, -1);
  return result;
}
