// The decisions of the headless player, made through the calls the game's screens make.
#include "headless/headlessplayer.h"

#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/map.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagekind.h"
#include "game/gameplay/messagemanager.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/localization/stringid.h"
#include "headless/headlessgame.h"

#include <algorithm>
#include <cmath>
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
  float perKm;
};

/// The open offers, the best payment per km first.
std::vector<Offer> OpenOffers()
{
  std::vector<Offer> offers;
  Game::Map* map = Game::Map::Instance();
  for (int id : Ids(TableId::JobsCurrent))
  {
    const Game::Job job(id);
    if (!job.IsOpen())
      continue;
    const float km = std::max(map->Distance(job.PickupCityId(), job.DeliveryCityId()), 1.0f);
    offers.push_back({id, job.Payment(), job.Payment() / km});
  }
  std::stable_sort(offers.begin(), offers.end(), [](const Offer& a, const Offer& b) { return a.perKm > b.perKm; });
  return offers;
}
} // namespace

HeadlessPlayer::HeadlessPlayer(HeadlessGame& game) : HeadlessPlayer(game, Policy()) {}

HeadlessPlayer::HeadlessPlayer(HeadlessGame& game, const Policy& policy) : game(game), policy(policy) {}

void HeadlessPlayer::PlayEvening()
{
  this->KeepAfloat();
  this->PayFines();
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
    manager.GetMessageManager()->Reply(id, pay);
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
    // The offer above the applicant's highest threshold is always accepted.
    const int salary =
        static_cast<int>(std::ceil(applicant.RequestedSalary() * (1.0f + Game::Manager::SalaryTolerance)));
    if (manager.HireStaff(applicantId, salary) < 0)
    {
      ++this->tally.applicantsDeclined;
      return;
    }
    ++this->tally.staffHired;
    ++staff;
  }
}

void HeadlessPlayer::BuyVehicles()
{
  Game::Manager& manager = this->game.Manager();
  while (DataUtil::CountLiveRows(Values(TableId::VehiclesFleet)) < this->policy.fleetTarget)
  {
    // The new motor vehicle for general cargo with the most payload for its price; a tractor
    // would need a semi-trailer as well.
    int chosen = -1;
    float bestRatio = 0.0f;
    float price = 0.0f;
    for (int id : Ids(TableId::VehiclesOffer))
    {
      const DatasetRow row = TramixDb::Instance()->FindRow(TableId::VehiclesOffer, id);
      const TableRow values = row.ToTableRow();
      if (values.GetFloat(Attr::Mileage) > 0.0f)
        continue;
      const Game::Vehicle offer(row);
      if (!offer.IsTruck() || offer.Type() == Game::VehicleType::Heavy || offer.CargoType() != Game::CargoType::General)
        continue;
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
    if (funds < (installments ? price / 2.0f : price) || manager.BuyVehicle(chosen, false, installments) < 0)
      return;
    ++this->tally.vehiclesBought;
  }
}

void HeadlessPlayer::CoupleTrailers()
{
  const std::vector<Game::Vehicle> trucks = MotorVehicles();
  for (int id : Ids(TableId::VehiclesFleet))
  {
    const Game::Vehicle trailer(id);
    if (trailer.IsTruck() || trailer.ConnectionId() > -1 || trailer.State() == Game::Vehicle::StateSold)
      continue;
    for (Game::Vehicle truck : trucks)
    {
      if (truck.ConnectionId() < 0 && truck.CanConnect(id) && truck.Connect(id))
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
  const F::DateTime now = manager.Now();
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
      const F::DateTime since = std::max(manager.EarliestStart(now), Game::Staff(*staff).HiredSince());
      if (vehicle.BindDriverFrom(0, *staff, since))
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
      if (Game::Instance(slot.Id()).AssignJob(id))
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
  for (Game::Vehicle vehicle : MotorVehicles())
  {
    if (vehicle.DriverBindings().IsEmpty())
      continue;
    int accepted = 0;
    // A second job joins the tour of the first when it fits in time and pays for its detour.
    int tourId = -1;
    for (auto offer = offers.begin(); offer != offers.end() && accepted < this->policy.jobsPerVehicle;)
    {
      int target = -1;
      if (tourId > -1 && Fits(Game::Instance(tourId), offer->id, offer->payment))
        target = tourId;
      else if (Fits(Game::Instance(vehicle.LastInstanceId()), offer->id, offer->payment))
        target = vehicle.LastInstanceId();
      if (target < 0)
      {
        ++offer;
        continue;
      }
      if (!Game::Job(offer->id).Accept(target))
      {
        ++this->tally.assignFailures;
        ++offer;
        continue;
      }
      ++this->tally.jobsAccepted;
      ++accepted;
      tourId = Game::Job(offer->id).InstanceId();
      offer = offers.erase(offer);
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
  // What the job adds to the tour's costs must leave a margin.
  if (payment >= 0.0f && costs - tour.EstimatedCosts() > payment * (1.0f - this->policy.minMargin))
    return false;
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
