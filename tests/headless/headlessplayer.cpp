// The decisions of the headless player, made through the calls the game's screens make.
#include "headless/headlessplayer.h"

#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/playeroperations.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"
#include "headless/headlessgame.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace Headless
{
namespace
{
using Table = F::Ptr<F::Attr::AttributeTable>;

Table Values(TableId table)
{
  return TramixDb::Instance()->Data(table)->Values();
}

/// The ids of the live rows of a table, in row order.
std::vector<int> Ids(TableId table)
{
  const Table values = Values(table);
  std::vector<int> ids;
  for (int row : DataUtil::LiveRows(values))
    ids.push_back(values->GetInt(Attr::Id, row));
  return ids;
}

/// The fleet's motor vehicles that are not sold.
std::vector<Game::Vehicle> MotorVehicles()
{
  std::vector<Game::Vehicle> vehicles;
  for (int id : Ids(TableId::VehiclesFleet))
  {
    Game::Vehicle vehicle(id);
    if (vehicle.IsTruck() && vehicle.State() != Game::Vehicle::StateSold)
      vehicles.push_back(vehicle);
  }
  return vehicles;
}

/// Whether the driver slot is taken for good: a binding without end.
bool HasOpenEndedDriver(const TimedIdList<Id2>& bindings)
{
  for (const auto& binding : bindings.Bindings())
  {
    if (binding.Id(0) > -1 && binding.Until() == F::DateTime::MaxValue)
      return true;
  }
  return false;
}

bool HasOpenEndedVehicle(const TimedIdList<Id1>& bindings)
{
  for (const auto& binding : bindings.Bindings())
  {
    if (binding.Id() > -1 && binding.Until() == F::DateTime::MaxValue)
      return true;
  }
  return false;
}

struct Offer
{
  int id;
  float payment;
};

/// The open offers in table order.
std::vector<Offer> OpenOffers()
{
  std::vector<Offer> offers;
  for (int id : Ids(TableId::JobsCurrent))
  {
    const Game::Job job(id);
    if (job.IsOpen())
      offers.push_back({id, job.Payment()});
  }
  return offers;
}

/// An offer weighed for one tour of a vehicle.
struct Choice
{
  std::vector<Offer>::iterator offer;
  int tourId;
  float gain;
};

/// The kilometres of a route.
float RouteKm(const StopList& route)
{
  Game::Map* map = Game::Map::Instance();
  float km = 0.0f;
  for (int i = 0; i + 1 < route.Size(); ++i)
    km += map->PositionDistance(route[i].pos, route[i + 1].pos);
  return km;
}

/// The rough speed of a tour over a day's driving (motorway, towns, breaks), for weighing offers.
constexpr float TourSpeedKmh = 60.0f;
/// Loading and unloading.
constexpr float HandlingHours = 2.0f;

/// What a careful player reckons an offer on one tour earns per hour of the vehicle's time. The
/// tour's own route and costs per km are read once for all the offers weighed.
class TourWeigher
{
public:
  explicit TourWeigher(const Game::Instance& tour) : tour(tour), jobs(tour.JobIds()), vehicle(tour.VehicleId())
  {
    if (this->jobs.Size() >= Game::Const::MaxNumJobs)
      return;
    this->baseKm = RouteKm(tour.RouteWithJob(-1));
    float fixedRate[2];
    float consumptionMin[2];
    float consumptionMax[2];
    const int vehicles = tour.CostRates(fixedRate, consumptionMin, consumptionMax);
    for (int v = 0; v < vehicles; ++v)
      this->costPerKm +=
        fixedRate[v] + Game::Instance::EstimatedFuelPrice * (consumptionMin[v] + consumptionMax[v]) / 200.0f;
  }

  float Gain(int jobId, float payment) const
  {
    constexpr float none = std::numeric_limits<float>::lowest();
    if (this->jobs.Size() >= Game::Const::MaxNumJobs)
      return none;
    int ids[Game::Const::MaxNumJobs];
    for (int i = 0; i < this->jobs.Size(); ++i)
      ids[i] = this->jobs[i];
    ids[this->jobs.Size()] = jobId;
    IdList<Game::Const::MaxNumJobs> withJob;
    withJob.Assign(ids, this->jobs.Size() + 1);
    if (!this->vehicle.CanCarryJobs(withJob, false))
      return none;
    const float km = std::max(RouteKm(this->tour.RouteWithJob(jobId)) - this->baseKm, 0.0f);
    return (payment - km * this->costPerKm) / (km / TourSpeedKmh + HandlingHours);
  }

private:
  const Game::Instance& tour;
  const IdList<Game::Const::MaxNumJobs> jobs;
  const Game::Vehicle vehicle;
  float baseKm = 0.0f;
  float costPerKm = 0.0f;
};

/// The offers that the vehicle's tour of the evening's first job (-1: none yet) or its planning
/// slot can take, the best gain first.
std::vector<Choice> RankOffers(const Game::Vehicle& vehicle, int tourId, std::vector<Offer>& offers)
{
  std::vector<Choice> choices;
  for (int target : {tourId, vehicle.LastInstanceId()})
  {
    if (target < 0)
      continue;
    const Game::Instance tour(target);
    const TourWeigher weigher(tour);
    for (auto offer = offers.begin(); offer != offers.end(); ++offer)
    {
      const float gain = weigher.Gain(offer->id, offer->payment);
      if (gain > 0.0f)
        choices.push_back({offer, target, gain});
    }
  }
  std::stable_sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) { return a.gain > b.gain; });
  return choices;
}

/// The coupled trailer of a motor vehicle; an invalid handle without one.
Game::Vehicle Trailer(const Game::Vehicle& truck)
{
  return Game::Vehicle(truck.ConnectionId());
}

/// The dealer's price of a new vehicle of the type; 0 when none is offered.
float NewPrice(int typeId)
{
  for (int id : Ids(TableId::VehiclesOffer))
  {
    const DatasetRow row = TramixDb::Instance()->FindRow(TableId::VehiclesOffer, id);
    const TableRow values = row.ToTableRow();
    if (values.GetFloat(Attr::Mileage) <= 0.0f && Game::Vehicle(row).TypeId() == typeId)
      return values.GetFloat(Attr::Price);
  }
  return 0.0f;
}
} // namespace

HeadlessPlayer::HeadlessPlayer(HeadlessGame& game) : HeadlessPlayer(game, Policy()) {}

HeadlessPlayer::HeadlessPlayer(HeadlessGame& game, const Policy& policy) : game(game), policy(policy) {}

void HeadlessPlayer::PlayEvening()
{
  this->KeepAfloat();
  this->PayFines();
  this->ReplaceWornVehicles();
  this->BuyVehicles();
  this->HireDrivers();
  this->CoupleTrailers();
  this->BindDrivers();
  this->AcceptOffers();
}

void HeadlessPlayer::KeepAfloat()
{
  const float funds = this->game.Manager().GetCompany().AvailableFunds();
  if (!this->policy.keepAfloat || funds >= 0.0f)
    return;
  const float amount = this->policy.buyingReserve - funds;
  this->Invest(amount);
  this->tally.rescued += amount;
}

void HeadlessPlayer::PayFines()
{
  Game::Manager& manager = this->game.Manager();
  for (int id : Ids(TableId::Messages))
  {
    const Game::Message message = Game::Message::Find(id);
    if (!message.IsValid() || message.Kind() != Game::MessageKind::PoliceCheck || message.IsReplied() ||
        message.Date() > manager.Now())
      continue;
    if (DataUtil::GetFloatParam(message.Values(), "fine", 0.0f) <= 0.0f)
      continue;
    F::Array<int> pay;
    pay.Append(0);
    if (manager.Operations().ReplyToMessage(id, pay) == Game::Refusal::None)
      ++this->tally.finesPaid;
  }
}

void HeadlessPlayer::HireDrivers()
{
  Game::Manager& manager = this->game.Manager();
  const int wanted = static_cast<int>(MotorVehicles().size());
  int staff = static_cast<int>(Ids(TableId::StaffHired).size());
  while (staff < wanted)
  {
    // The most experienced professional first.
    F::Ptr<F::Db::Dataset> offers = TramixDb::Instance()->Data(TableId::StaffOffer);
    const Table values = offers->Values();
    int best = -1;
    for (int row : DataUtil::LiveRows(values))
    {
      const auto better = [&](int a, int b) {
        if (values->GetBool(Attr::Professional, a) != values->GetBool(Attr::Professional, b))
          return values->GetBool(Attr::Professional, a);
        return values->GetFloat(Attr::YearsOfExperience, a) > values->GetFloat(Attr::YearsOfExperience, b);
      };
      if (best < 0 || better(row, best))
        best = row;
    }
    if (best < 0)
      return;
    const Game::Staff applicant(offers, best);
    const int applicantId = applicant.Id();
    const int step = Finances::SalaryMargin;
    const int salary = (applicant.RequestedSalary() + step - 1) / step * step;
    // A step more lies above the applicant's highest threshold (the tolerance of the largest
    // request is below one step) and is always accepted.
    if (manager.Operations().HireStaff(applicantId, salary).Done())
    {
      ++this->tally.staffHired;
    }
    else if (manager.Operations().HireStaff(applicantId, salary + step).Done())
    {
      ++this->tally.staffHired;
      ++this->tally.salariesRaised;
    }
    else
    {
      ++this->tally.applicantsDeclined;
      return;
    }
    ++staff;
  }
}

void HeadlessPlayer::ReplaceWornVehicles()
{
  Game::Manager& manager = this->game.Manager();
  const int servicing = manager.GetCompany().ServicingCondition();
  const F::DateTime now = manager.Now();
  const auto sell = [this, &manager](Game::Vehicle& vehicle) {
    const int typeId = vehicle.TypeId();
    // The fleet screen sells no wreck, which then stays in the fleet for good; the headless
    // player disposes of it at its sale value so that its long runs keep a working fleet.
    if (vehicle.IsWrecked())
      vehicle.Sell();
    else if (manager.Operations().SellVehicle(vehicle.Id()) != Game::Refusal::None)
      return;
    this->replacements.push_back(typeId);
    ++this->tally.vehiclesReplaced;
  };
  for (Game::Vehicle truck : MotorVehicles())
  {
    Game::Vehicle trailer = Trailer(truck);
    const bool wornTruck = this->Replaceable(truck, servicing);
    const bool wornTrailer = trailer.IsValid() && this->Replaceable(trailer, servicing);
    // A worn combination takes no new jobs (AcceptOffers); it goes once its planned tours are done.
    if ((!wornTruck && !wornTrailer) || truck.IsOnTourAt(now) || truck.InstanceIdList().Size() > 1)
      continue;
    // Each half is sold alone, so that the sound half stays.
    if (trailer.IsValid() && manager.Operations().CoupleVehicle(truck.Id(), -1) != Game::Refusal::None)
      continue;
    if (wornTrailer)
      sell(trailer);
    if (wornTruck)
      sell(truck);
  }
  for (int id : Ids(TableId::VehiclesFleet))
  {
    Game::Vehicle trailer(id);
    if (!trailer.IsTruck() && trailer.ConnectionId() < 0 && trailer.State() != Game::Vehicle::StateSold &&
        this->Replaceable(trailer, servicing))
      sell(trailer);
  }
}

bool HeadlessPlayer::Replaceable(const Game::Vehicle& vehicle, int servicingCondition) const
{
  if (!IsWorn(vehicle, servicingCondition))
    return false;
  const float price = NewPrice(vehicle.TypeId());
  const float funds = this->game.Manager().GetCompany().AvailableFunds() - this->policy.buyingReserve;
  return price > 0.0f && funds + vehicle.SaleValue() >= Game::PlayerOperations::FundsToBuy(price, true);
}

bool HeadlessPlayer::IsWorn(const Game::Vehicle& vehicle, int servicingCondition)
{
  const int condition = vehicle.Condition();
  if (Game::Condition::IsWrecked(condition))
    return true;
  if (condition <= servicingCondition)
    return false;
  const float valueAfter = Game::Vehicle::Value(servicingCondition, vehicle.Price(), vehicle.Mileage()) * 0.9f;
  return vehicle.ServiceCost(servicingCondition) > valueAfter;
}

float HeadlessPlayer::OfferGain(const Game::Instance& tour, int jobId, float payment)
{
  return TourWeigher(tour).Gain(jobId, payment);
}

void HeadlessPlayer::BuyVehicles()
{
  Game::Manager& manager = this->game.Manager();
  while (DataUtil::CountLiveRows(Values(TableId::VehiclesFleet)) < this->policy.fleetTarget)
  {
    // A worn vehicle is bought again new; else the new motor vehicle for general cargo with the
    // most payload for its price (a tractor would need a semi-trailer as well).
    const int replaced = this->replacements.empty() ? -1 : this->replacements.front();
    int chosen = -1;
    float bestRatio = 0.0f;
    float price = 0.0f;
    for (int id : Ids(TableId::VehiclesOffer))
    {
      const DatasetRow row = TramixDb::Instance()->FindRow(TableId::VehiclesOffer, id);
      const TableRow values = row.ToTableRow();
      const Game::Vehicle offer(row);
      if (!offer.IsNew())
        continue;
      if (replaced > -1)
      {
        if (offer.TypeId() != replaced)
          continue;
      }
      else if (!offer.IsTruck() || offer.Type() == Game::VehicleType::Heavy ||
               offer.CargoType() != Game::CargoType::General)
      {
        continue;
      }
      const float ratio = offer.Payload(false) / values.GetFloat(Attr::Price);
      if (ratio > bestRatio)
      {
        bestRatio = ratio;
        chosen = id;
        price = values.GetFloat(Attr::Price);
      }
    }
    if (chosen < 0)
      return;
    const float funds = manager.GetCompany().AvailableFunds() - this->policy.buyingReserve;
    const bool installments = funds < price;
    if (funds < Game::PlayerOperations::FundsToBuy(price, installments) || !manager.Operations().BuyVehicle(chosen, false, installments).Done())
      return;
    ++this->tally.vehiclesBought;
    if (replaced > -1)
      this->replacements.erase(this->replacements.begin());
  }
}

void HeadlessPlayer::CoupleTrailers()
{
  Game::Manager& manager = this->game.Manager();
  const std::vector<Game::Vehicle> trucks = MotorVehicles();
  for (int id : Ids(TableId::VehiclesFleet))
  {
    const Game::Vehicle trailer(id);
    if (trailer.IsTruck() || trailer.ConnectionId() > -1 || trailer.State() == Game::Vehicle::StateSold)
      continue;
    for (Game::Vehicle truck : trucks)
    {
      if (truck.ConnectionId() < 0 && manager.Operations().CoupleVehicle(truck.Id(), id) == Game::Refusal::None)
      {
        ++this->tally.trailersCoupled;
        break;
      }
    }
  }
}

void HeadlessPlayer::BindDrivers()
{
  Game::Manager& manager = this->game.Manager();
  std::vector<int> free;
  for (int id : Ids(TableId::StaffHired))
  {
    const Game::Staff member(id);
    if (!member.IsLeaving() && !HasOpenEndedVehicle(member.VehicleBindings()))
      free.push_back(id);
  }
  for (Game::Vehicle vehicle : MotorVehicles())
  {
    if (free.empty())
      return;
    if (HasOpenEndedDriver(vehicle.DriverBindings()))
      continue;
    for (auto staff = free.begin(); staff != free.end(); ++staff)
    {
      if (manager.Operations().BindDriver(vehicle.Id(), 0, *staff, manager.Operations().EarliestDriving(*staff)) == Game::Refusal::None)
      {
        ++this->tally.driversBound;
        free.erase(staff);
        break;
      }
    }
  }
}

void HeadlessPlayer::ReplanTakenJobs()
{
  for (int id : Ids(TableId::JobsCurrent))
  {
    const Game::Job job(id);
    const Game::JobState::Code state = job.State();
    if ((state != Game::JobState::Scheduled && state != Game::JobState::ScheduledTransfer) || job.InstanceId() > -1)
      continue;
    // Any fitting tour beats the fine for giving the job up.
    for (Game::Vehicle vehicle : MotorVehicles())
    {
      const Game::Instance slot(vehicle.LastInstanceId());
      if (vehicle.DriverBindings().IsEmpty() || !this->Fits(slot, id, -1.0f))
        continue;
      if (this->game.Manager().Operations().PlanJob(id, slot.Id()) == Game::Refusal::None)
        ++this->tally.jobsReplanned;
      else
        ++this->tally.assignFailures;
      break;
    }
  }
}

void HeadlessPlayer::AcceptOffers()
{
  this->ReplanTakenJobs();
  std::vector<Offer> offers = OpenOffers();
  const int servicing = this->game.Manager().GetCompany().ServicingCondition();
  for (Game::Vehicle vehicle : MotorVehicles())
  {
    const Game::Vehicle trailer = Trailer(vehicle);
    if (vehicle.DriverBindings().IsEmpty() || this->Replaceable(vehicle, servicing) ||
        (trailer.IsValid() && this->Replaceable(trailer, servicing)))
      continue;
    int accepted = 0;
    // A second job joins the tour of the first when that earns more than a tour of its own.
    int tourId = -1;
    while (accepted < this->policy.jobsPerVehicle)
    {
      std::vector<Offer>::iterator taken = offers.end();
      for (const Choice& choice : RankOffers(vehicle, tourId, offers))
      {
        const int target = choice.tourId;
        const auto offer = choice.offer;
        if (!Fits(Game::Instance(target), offer->id, offer->payment))
          continue;
        if (this->game.Manager().Operations().AcceptJob(offer->id, target) != Game::Refusal::None)
        {
          ++this->tally.assignFailures;
          continue;
        }
        ++this->tally.jobsAccepted;
        ++accepted;
        tourId = Game::Job(offer->id).InstanceId();
        taken = offer;
        break;
      }
      if (taken == offers.end())
        break;
      offers.erase(taken);
    }
  }
}

bool HeadlessPlayer::Fits(const Game::Instance& tour, int jobId, float payment) const
{
  StopList route;
  F::Array<F::DateTime> dates;
  F::TimeSpan lateness;
  float costs = 0.0f;
  if (!tour.PlanWithJob(jobId, &route, &dates, &lateness, nullptr, &costs) || lateness.Ticks() > 0)
    return false;
  // The job's share of the tour's costs, as the offers screen shows it, must leave a margin.
  if (payment >= 0.0f)
  {
    const int delivery = route.Find(StopType::Delivery, jobId);
    F::Dictionary<int, Game::PlanningQueries::InstanceStart> starts;
    starts[tour.Id()] = {delivery > -1 && delivery < dates.Size() ? dates[delivery] : F::DateTime::MinValue, costs};
    if (Game::PlanningQueries::EstimateJob(jobId, tour.Id(), starts).cost > payment * (1.0f - this->policy.minMargin))
      return false;
  }
  // The plan's lateness counts the pickups only: every delivery, an hour's unloading included,
  // must end within its window with time to spare.
  for (int i = 0; i < route.Size(); ++i)
  {
    if (route[i].type != StopType::Delivery)
      continue;
    const F::DateTimeRange window = Game::Job(route[i].id).DeliveryRange();
    const F::DateTime delivered = F::DateTime::Max(dates[i], window.since) + F::TimeSpan(0, 1, 0, 0);
    if (delivered + this->policy.deliverySpare > window.until)
      return false;
  }
  return true;
}

void HeadlessPlayer::Invest(float amount)
{
  this->game.Manager().QueueCashTransfer(amount, AccPrivateRetransfer);
}
} // namespace Headless
