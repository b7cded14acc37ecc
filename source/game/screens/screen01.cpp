// Screen01, the dispatch screen: the tour box, the two job slots, drivers, driving order, cost
// and gain, the station rows and the map. Game time stands while it is shown, but the tour it
// shows may have changed since it was filled (the tour screen ran meanwhile, a driver fell ill
// and the tour was planned anew): every change first checks the tour as it stands, and a change
// the simulation refuses is told to the player before the screen shows the tour again.
#include "game/screens/screen01.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

// The string id of the screen's title shares the class's name and hides it here.
using DispatchScreen = class Screen01;
F_IMPLEMENT_CLASS(DispatchScreen, "Screen01", "SC01", ScreenHandler);

namespace
{
const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

bool InstanceExists(int instanceId)
{
  return instanceId >= 0 && TramixDb::Instance()->HasRow(TableId::Instance, instanceId);
}

CEGUI::ListboxItem* Placeholder(const StringId& id)
{
  return UiUtil::CreatePlaceholderItem(Text(id), static_cast<unsigned>(-1), Alignment::Centered);
}

/// A stop on a city's own node (not on a road, not at a transfer point).
bool IsPlainNode(const MapPosition& pos) { return pos.node1 != -1 && pos.IsCity(); }

/// The way back's caption for the screen that opened the dispatch: each names its screen in the
/// case German needs after "zu", which the title alone does not give.
const StringId& BackToText(const ScreenHandler& caller)
{
  struct Caller
  {
    int group;
    int sub;
    const StringId* text;
  };
  static const Caller callers[] = {{0, 0, &BackToScreen00}, {1, 1, &BackToScreen11}, {2, 1, &BackToScreen21}};
  for (const Caller& c : callers)
    if (c.group == caller.GetGroup() && c.sub == caller.GetSub())
      return *c.text;
  F_ASSERT_MSG(false, "the dispatch is opened with a way back only from the tour screen, the accepted jobs and the "
                      "occupancy calendar");
  return BackToScreen00;
}
} // namespace

Screen01::Screen01() = default;

Screen01::~Screen01()
{
  this->jobDeliveryDates.Clear();
  this->jobSlotData[1].Clear();
  this->jobSlotData[0].Clear();
  this->instanceData.Clear();
}

const F::String& Screen01::GetTitle() const { return Text(::Screen01); }

CEGUI::MultiColumnCombobox* Screen01::TourBox() const
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(this, -1));
}

CEGUI::MultiColumnCombobox* Screen01::JobBox(int slot) const
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetJobWindow(this, slot));
}

int Screen01::SelectedInstanceId() const { return this->TourBox()->GetSelectedId(); }

bool Screen01::OnLoad()
{
  static_cast<MapWindow*>(GetMapWindow(this))->SetupCities();
  this->instanceData = BindInstanceGrid(this, this->TourBox());
  for (int slot = 0; slot < 2; ++slot)
    this->jobSlotData[slot] = BindJobGrid(this, this->JobBox(slot), false);
  const auto subscribe = [this](CEGUI::Window* window, const CEGUI::String& event, auto handler) {
    this->events.Add(window->subscribeEvent(event, CEGUI::Event::Subscriber(handler, this)));
  };
  const CEGUI::String& accepted = CEGUI::MultiColumnComboboxBase::EventListSelectionAccepted;
  subscribe(this->TourBox(), accepted, &Screen01::OnVehicleAccepted);
  for (int slot = 0; slot < 2; ++slot)
    subscribe(this->JobBox(slot), accepted, &Screen01::OnJobAccepted);
  subscribe(GetAssignmentWindow(this), CEGUI::Combobox::EventListSelectionAccepted, &Screen01::OnDrivingOrderAccepted);
  subscribe(GetAcceptBtnWindow(this), CEGUI::PushButton::EventClicked, &Screen01::OnBackClicked);
  FillDrivingOrderCombo(this);
  return true;
}

void Screen01::OnUnload()
{
  this->instanceData.Clear();
  this->jobSlotData[0].Clear();
  this->jobSlotData[1].Clear();
}

void Screen01::OnActivate(const F::Ptr<ScreenHandler>&)
{
  F::String caption;
  const auto* caller = static_cast<const ScreenHandler*>(this->ActivationObject().Get());
  if (caller != nullptr)
    caption = Text(BackToText(*caller));
  GetCaptionAcceptWindow(this)->setText(caption.AsCeguiString());
  CEGUI::Window* back = GetAcceptBtnWindow(this);
  back->setEnabled(caller != nullptr);
  back->setVisible(caller != nullptr);
  this->RefreshTours();
}

void Screen01::OnDeactivate(const F::Ptr<ScreenHandler>&)
{
  ClearMultiColumnCombo(this->TourBox());
  static_cast<MapWindow*>(GetMapWindow(this))->Reset();
  this->jobDeliveryDates.Clear();
}

void Screen01::OnFrame() { static_cast<MapWindow*>(GetMapWindow(this))->Update(); }

void Screen01::RefreshTours()
{
  CEGUI::MultiColumnCombobox* box = this->TourBox();
  TramixDb* db = TramixDb::Instance();
  const int wanted = this->ActivationInt();
  // The one tour of a calling screen, as long as it exists; a tour deleted meanwhile (its last
  // job gone, its vehicle sold) leaves the list of the tours under way.
  if (wanted != -1 && this->ActivationObject().IsValid() && InstanceExists(wanted))
  {
    db->QueryInstance(wanted, this->instanceData);
    box->Refresh();
  }
  else
  {
    Game::PlanningQueries::QueryStartedInstances(this->instanceData);
    box->Refresh();
    const int rows = this->instanceData->Values()->NumRows();
    if (rows > 1)
      box->insertItemAtFront(Placeholder(SelectVehicle));
    else if (rows == 0)
      box->addItem(Placeholder(NoVehicleOnTour));
  }
  if (wanted == -1 || !box->selectItemWithID(wanted))
  {
    box->clearAllSelections();
    if (box->getItemCount() > 0)
      box->selectItemAtIndex(0);
  }
  box->setEnabled(this->instanceData->Values()->NumRows() > 1);
  this->ShowTour(box->GetSelectedId());
}

void Screen01::ShowTour(int instanceId)
{
  if (!InstanceExists(instanceId))
    instanceId = -1;
  this->ShowDetails(instanceId != -1);
  this->ShowJobSlots(instanceId);
  this->ShowDrivers(instanceId);
  this->ShowTourCostAndGain(instanceId);
  this->ShowStations(instanceId);
  ShowInstanceOnMap(instanceId, this);
}

void Screen01::ShowDetails(bool shown)
{
  // Without a tour its details have nothing to show: the map takes their place. The map is sized
  // before it is given its view, which fits the view to the map's size.
  CEGUI::Window* details = GetScreenWindow(this, "details");
  CEGUI::Window* map = GetMapWindow(this);
  CEGUI::URect area = map->getArea();
  area.d_max.d_x = shown ? details->getArea().d_min.d_x : details->getArea().d_max.d_x;
  map->setArea(area);
  details->setVisible(shown);
}

bool Screen01::OnVehicleAccepted(const CEGUI::EventArgs&)
{
  this->ShowTour(this->SelectedInstanceId());
  return true;
}

bool Screen01::OnDrivingOrderAccepted(const CEGUI::EventArgs&)
{
  const int instanceId = this->SelectedInstanceId();
  if (instanceId == -1)
    return true;
  if (!InstanceExists(instanceId))
  {
    this->ReportTourChanged();
    return true;
  }
  if (const Game::Refusal refusal = ApplyDrivingOrder(instanceId, this); refusal != Game::Refusal::None)
  {
    this->Refuse(refusal);
    return true;
  }
  this->ShowTour(instanceId);
  return true;
}

bool Screen01::OnBackClicked(const CEGUI::EventArgs&)
{
  const auto* caller = static_cast<const ScreenHandler*>(this->ActivationObject().Get());
  if (caller != nullptr)
    this->SwitchToScreen(caller->GetGroup(), caller->GetSub(), this->SelectedInstanceId(), F::Ptr<F::RefCounted>());
  return true;
}

void Screen01::Refuse(Game::Refusal refusal)
{
  ShowRefusal(refusal);
  this->RefreshTours();
}

void Screen01::ReportTourChanged()
{
  ShowRefusal(Text(DispatchTourChanged));
  this->RefreshTours();
}

bool Screen01::OnJobAccepted(const CEGUI::EventArgs& args)
{
  const int slot = GetWindowIndex(static_cast<const CEGUI::WindowEventArgs&>(args).window);
  F_ASSERT(slot >= 0 && slot < Game::Const::MaxNumJobs);
  const int instanceId = this->SelectedInstanceId();
  if (instanceId == -1)
    return true;
  CEGUI::MultiColumnCombobox* box = this->JobBox(slot);
  const CEGUI::ListboxItem* chosen = box->getSelectedItem();
  if (chosen == nullptr || box->getItemIndex(chosen) == 0)
    return true;
  if (!InstanceExists(instanceId))
  {
    this->ReportTourChanged();
    return true;
  }
  Game::Instance instance(instanceId);
  const IdList<Game::Const::MaxNumJobs> jobs = instance.JobIds();
  int select = instanceId;
  if (slot < jobs.Size())
  {
    const int jobId = jobs[slot];
    // The slot was filled before the tour moved on: the job may be on board by now, or no
    // longer the one the slot showed.
    const int shownJob = this->jobSlotData[slot]->Values()->NumRows() == 1 ? this->jobSlotData[slot]->Values()->GetInt(Attr::Id, 0) : -1;
    if (jobId != shownJob)
    {
      this->ReportTourChanged();
      return true;
    }
    if (jobs.Size() == 1)
      select = Game::Vehicle(instance.VehicleId()).LastInstanceId();
    const Game::Refusal refusal = Game::Manager::Instance()->Operations().PlanJob(jobId, -1);
    if (refusal != Game::Refusal::None)
    {
      this->Refuse(refusal);
      return true;
    }
  }
  else
  {
    // The candidates were planned when the slot was filled; the simulation plans again now
    // and may refuse (the drivers are no longer free, the windows no longer fit).
    const int jobId = static_cast<int>(chosen->getID());
    if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().PlanJob(jobId, instanceId);
        refusal != Game::Refusal::None)
    {
      this->Refuse(refusal);
      return true;
    }
  }
  this->SetActivation(select, this->ActivationObject());
  this->RefreshTours();
  return true;
}

void Screen01::ShowJobSlots(int instanceId)
{
  for (int slot = 0; slot < 2; ++slot)
  {
    ClearMultiColumnCombo(this->JobBox(slot));
    this->JobBox(slot)->setEnabled(false);
  }
  if (instanceId == -1)
    return;
  const Game::Instance instance(instanceId);
  const IdList<Game::Const::MaxNumJobs> jobs = instance.JobIds();
  for (int slot = 0; slot < 2; ++slot)
  {
    CEGUI::MultiColumnCombobox* box = this->JobBox(slot);
    bool enabled = false;
    if (slot > jobs.Size())
      continue;
    if (slot < jobs.Size())
      enabled = FillTourJobSlot(box, this->jobSlotData[slot], instance, jobs[slot]);
    else
    {
      this->jobDeliveryDates.Clear();
      Game::PlanningQueries::QueryJobsForInstance(instanceId, &this->jobDeliveryDates, this->jobSlotData[slot]);
      box->Refresh();
      if (this->jobSlotData[slot]->Values()->NumRows() > 0)
      {
        for (int i = 0; i < box->getItemCount(); ++i)
        {
          auto* item = static_cast<CEGUI::MultiColumnCombobox::Item*>(box->getListboxItemFromIndex(static_cast<size_t>(i)));
          const int jobId = static_cast<int>(item->getID());
          const F::DateTime date = this->jobDeliveryDates.ValueOrDefault(jobId, F::DateTime::MaxValue);
          F_ASSERT(date < F::DateTime::MaxValue);
          FormatJobLateness(item, jobId, date);
        }
        box->insertItemAtFront(Placeholder(NoJobScheduled));
        enabled = true;
      }
    }
    if (this->jobSlotData[slot]->Values()->NumRows() == 0)
      box->addItem(Placeholder(AssignmentNotPossible));
    box->setEnabled(enabled);
    if (box->getItemCount() > 0)
    {
      box->clearAllSelections();
      box->selectItemAtIndex(0);
    }
  }
}

void Screen01::ShowDrivers(int instanceId)
{
  F::String names[2];
  if (instanceId != -1)
  {
    const TimedIdList<Id2>::Binding drivers = Game::Instance(instanceId).Drivers(false);
    for (int k = 0; k < 2; ++k)
    {
      const int staffId = drivers.Id(k);
      if (staffId >= 0 && TramixDb::Instance()->HasRow(TableId::StaffHired, staffId))
        names[k] = Game::Staff(staffId).FullName(true);
    }
  }
  for (int k = 0; k < 2; ++k)
    ShowValue(GetDriverWindow(this, k), names[k]);
  ShowDrivingOrder(instanceId, this);
}

void Screen01::ShowTourCostAndGain(int instanceId)
{
  float cost = 0.0f;
  float gain = 0.0f;
  if (instanceId != -1)
  {
    const Game::Instance instance(instanceId);
    const float income = instance.TotalPayment() + instance.EarnedPayment();
    cost = instance.EstimatedCosts() + instance.PayedCosts();
    gain = income - cost;
  }
  ShowShippingCostAndGain(this, cost, gain);
}

void Screen01::ShowStations(int instanceId)
{
  int row = 0;
  if (instanceId != -1)
  {
    StopList stops;
    F::Array<F::DateTime> departures;
    F::Array<F::DateTime> dates = Game::Instance(instanceId).EstimateStationDates(&stops, &departures);
    F_ASSERT(stops.Size() <= NumStationRows);
    if (stops.Size() == 1)
      dates.Clear();
    int pickups = 0;
    int deliveries = 0;
    for (int i = 0; i < stops.Size() && i < dates.Size() && row < NumStationRows; ++i)
    {
      const MapStop& stop = stops[i];
      F::String caption;
      switch (stop.type)
      {
      case StopType::Pickup:
        caption = Text(PickupCaption) + F::String::FromFormat("%d", ++pickups);
        break;
      case StopType::Delivery:
        caption = Text(DeliveryCaption) + F::String::FromFormat("%d", ++deliveries);
        break;
      case StopType::Start:
        caption = Text(Departure);
        break;
      case StopType::End:
        caption = Text(Arrival);
        break;
      default:
        continue;
      }
      const F::DateTime date = dates[i];
      const F::String time = Loca::FormatWeekdayDate(date);
      const F::String place = IsPlainNode(stop.pos) ? stop.pos.ToString() : Text(CargoTransfer);
      CEGUI::Window* route = GetRouteWindow(this, row);
      FormatStationTime(place, date, departures[i], route, stop, time);
      route->setVisible(true);
      CEGUI::Window* label = GetCaptionRouteWindow(this, row);
      label->setText(caption.AsCeguiString());
      label->setVisible(true);
      ++row;
    }
  }
  for (; row < NumStationRows; ++row)
  {
    CEGUI::Window* route = GetRouteWindow(this, row);
    route->setText("");
    route->setTooltipText("");
    route->setVisible(false);
    CEGUI::Window* label = GetCaptionRouteWindow(this, row);
    label->setText("");
    label->setVisible(false);
  }
}
