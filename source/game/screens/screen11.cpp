// Screen11: the accepted jobs.
#include "game/screens/screen11.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gui/gridview.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/map/maputil.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screen10.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen11Class = class Screen11;
F_IMPLEMENT_CLASS(Screen11Class, "Screen11", "SC11", ScreenHandler);

namespace
{
// Casts the layout's grid window to the game's GridView; every grid call in this file goes through
// it.
CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

CEGUI::MultiColumnCombobox* VehicleBox(const ScreenHandler* screen)
{
  // Asks for the vehicle window with index -1, where the fleet screen asks for its boxes 0 and 1;
  // this screen uses only this one box.
  return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(screen, -1));
}

Game::PlayerOperations& Operations() { return Game::Manager::Instance()->Operations(); }

/// The job of the id while it is still one of the company's current jobs.
bool IsCurrentJob(int jobId) { return Operations().CanPlanJob(jobId, -1) != Game::Refusal::JobGone; }

} // namespace

const F::String& Screen11::GetTitle() const { return Loca::Instance()->GetString(&::Screen11); }

// Binds the job grid and the tour box to datasets and routes their events to the handlers below.
// The subscriptions are kept in the screen's event list. The job grid is bound with true, where
// the offers screen binds the same kind of grid with false.
bool Screen11::OnLoad()
{
  static_cast<MapWindow*>(GetMapWindow(this))->SetupCities();
  CEGUI::GridView* grid = Grid(this);
  CEGUI::MultiColumnCombobox* vehicles = VehicleBox(this);
  this->jobData = BindJobGrid(this, grid, true);
  this->instanceData = BindInstanceGrid(this, vehicles);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen11::OnJobSelected, this)));
  this->events.Add(vehicles->subscribeEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted,
                                            CEGUI::Event::Subscriber(&Screen11::OnVehicleAccepted, this)));
  this->events.Add(GetCancelBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen11::OnCancelClicked, this)));
  this->events.Add(GetVehicleBtnWindow(this)->subscribeEvent(
    CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&Screen11::OnVehicleClicked, this)));
  this->events.Add(GetRouteBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                           CEGUI::Event::Subscriber(&Screen11::OnRouteClicked, this)));
  this->focusWindow = grid;
  return true;
}

void Screen11::OnUnload()
{
  // RefreshJobs checks jobData.IsValid, so between unload and the next load it does nothing.
  this->jobData.Clear();
  this->instanceData.Clear();
}

void Screen11::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  // Only a job remembered by the dispatch jump is selected again, whatever number the
  // switching screen passed.
  this->SetActivation(this->returnJobId, this->ActivationObject());
  // Sorting starts afresh on each activation. The selection goes to the job just put into the
  // activation; -1 falls back to the first row.
  this->RefreshJobs(true, false);
}

void Screen11::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // As on the offers screen, emptying the grid runs the selection handler once more with no job,
  // so the dependent windows are cleared.
  DataUtil::SelectNone(this->jobData);
  Grid(this)->Refresh();
  static_cast<MapWindow*>(GetMapWindow(this))->Reset();
  this->instanceStarts.Clear();
  // Reset here. OnRouteClicked sets it again after its switch, because this deactivation runs
  // inside that switch.
  this->returnJobId = -1;
}

void Screen11::OnFrame() { UpdateScreenMap(this); }

// Re-queries the accepted jobs and rebuilds the grid, then selects a row. A selected row runs
// OnJobSelected through the grid event; an empty grid selects nothing, so the handler is called
// directly to clear the dependent windows.
void Screen11::RefreshJobs(bool selectActivationJob, bool keepSort)
{
  if (!this->jobData.IsValid())
    return;
  TramixDb::Instance()->QueryJobsFromState(F::String(), F::String(), this->jobData);
  // Read after the query: it is the job id last put into the activation, by OnActivate,
  // OnVehicleAccepted or OnCancelClicked.
  const int target = this->ActivationInt();
  CEGUI::GridView* grid = Grid(this);
  if (keepSort)
    RefreshGridKeepingSort(grid);
  else
    grid->Refresh();
  if (!SelectRowOrFirst(grid, selectActivationJob ? target : -1))
    this->OnJobSelected(CEGUI::WindowEventArgs(grid));
}

bool Screen11::OnJobSelected(const CEGUI::EventArgs& /*args*/)
{
  F_ASSERT(this->jobData.IsValid());
  const int jobId = Grid(this)->GetSelectedId();
  // The list is read on activation and after the player's changes; a job may have ended since.
  if (jobId != -1 && !IsCurrentJob(jobId))
  {
    // ReportChangedJob re-queries, so the ended job is no longer listed and the selection moves to
    // another row before the refusal is shown.
    this->ReportChangedJob(Game::Refusal::JobGone);
    return true;
  }
  this->ShowVehicles(jobId);
  this->ShowStations(jobId);
  // Passes -1 where the offers screen passes the chosen tour.
  ShowJobOnMap(-1, jobId, this);
  GetCancelBtnWindow(this)->setEnabled(Operations().CanCancelJob(jobId) == Game::Refusal::None);
  Grid(this)->moveToFront();
  return true;
}

// Fills the tour box with the tours that could take the job, and records their start data in
// instanceStarts. For a job not on board, each listed tour gets the job's lateness, and a "no
// vehicle" entry with id -1 goes to the front. Example: a loaded job on tour 7 gets no such entry,
// tour 7 is selected, and the box is disabled unless the cargo is a transfer.
void Screen11::ShowVehicles(int jobId)
{
  CEGUI::MultiColumnCombobox* box = VehicleBox(this);
  this->instanceStarts.Clear();
  Game::PlanningQueries::QueryInstancesForJob(jobId, &this->instanceStarts, this->instanceData);
  box->Refresh();
  const bool offered = this->instanceData->Values()->NumRows() > 0;
  bool loaded = false;
  bool transfer = false;
  int current = -1;
  if (jobId != -1)
  {
    const Game::Job job(jobId);
    const Game::JobState::Code state = job.State();
    loaded = Game::JobState::IsOnBoard(state);
    transfer = Game::JobState::IsTransfer(state);
    current = job.InstanceId();
    if (offered && !loaded)
    {
      for (int i = 0; i < box->getItemCount(); ++i)
      {
        auto* item =
          dynamic_cast<CEGUI::MultiColumnCombobox::Item*>(box->getListboxItemFromIndex(static_cast<size_t>(i)));
        const int instanceId = item != nullptr ? static_cast<int>(item->getID()) : -1;
        if (item != nullptr && this->instanceStarts.Contains(instanceId))
          FormatJobLateness(item, jobId, this->instanceStarts.ValueOf(instanceId).deliveryTime);
      }
      box->insertItemAtFront(UiUtil::CreatePlaceholderItem(Loca::Instance()->GetString(&NoVehicle),
                                                           static_cast<unsigned>(-1), Alignment::Centered));
    }
  }
  if (!offered)
    box->addItem(UiUtil::CreatePlaceholderItem(Loca::Instance()->GetString(&NoSuggestedVehicles),
                                               static_cast<unsigned>(-1), Alignment::Centered));
  // Tries the job's own tour first. A job with no tour falls to index 0, which is the "no vehicle"
  // entry when tours were offered, or "no suggested vehicles" when none were.
  if (current != -1)
    box->selectItemWithID(current);
  else if (box->getItemCount() > 0)
  {
    box->clearAllSelections();
    box->selectItemAtIndex(0);
  }
  // Loaded cargo stays on its tour; loaded transfer cargo may only move to another tour.
  box->setEnabled(offered && (!loaded || transfer));
  // The vehicle button only makes sense for a job that already has a tour.
  GetVehicleBtnWindow(this)->setEnabled(current != -1);
}

// A job with no tour shows just its pickup and delivery cities, with no dates. A job on a tour
// shows all of that tour's stations, with the tour's estimated arrival and departure times.
void Screen11::ShowStations(int jobId)
{
  StopList stops;
  F::Array<F::DateTime> dates;
  F::Array<F::DateTime> departures;
  bool scheduled = false;
  if (jobId != -1)
  {
    const Game::Job job(jobId);
    const int instanceId = job.InstanceId();
    if (instanceId == -1)
    {
      stops.Add(MapPosition(job.PickupCityId()), StopType::Pickup, jobId);
      stops.Add(MapPosition(job.DeliveryCityId()), StopType::Delivery, jobId);
    }
    else
    {
      dates = Game::Instance(instanceId).EstimateStationDates(&stops, &departures);
      scheduled = true;
    }
  }
  FillTourStationList(stops, this, scheduled ? &dates : nullptr, &departures);
  // Depends on ShowVehicles having run first in OnJobSelected: it reads the tour box's selection.
  GetRouteBtnWindow(this)->setEnabled(this->GetSelectedVehicleId() != -1);
}

// Gives -1 for a placeholder entry and for a tour whose row no longer exists. Otherwise it gives
// the tour's vehicle.
int Screen11::GetSelectedVehicleId() const
{
  const int instanceId = VehicleBox(this)->GetSelectedId();
  if (instanceId == -1 || !TramixDb::Instance()->HasRow(TableId::Instance, instanceId))
    return -1;
  return Game::Instance(instanceId).VehicleId();
}

void Screen11::ReportChangedJob(Game::Refusal refusal)
{
  // The list is refilled before the message, so the player reads the reason over the jobs as they
  // now stand. The sort is kept and the activation job is reselected.
  this->RefreshJobs(true, true);
  ShowRefusal(refusal);
}

bool Screen11::OnVehicleAccepted(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::MultiColumnCombobox* box = VehicleBox(this);
  if (box->isDisabled())
    return true;
  const int jobId = Grid(this)->GetSelectedId();
  if (jobId == -1)
    return true;
  // Set before any check, so both the refusal path and the success refresh land on this job again.
  this->SetActivation(jobId, this->ActivationObject());
  if (!IsCurrentJob(jobId))
  {
    this->ReportChangedJob(Game::Refusal::JobGone);
    return true;
  }
  const int current = Game::Job(jobId).InstanceId();
  const int chosen = box->GetSelectedId();
  // chosen is -1 when the "no vehicle" entry is picked, and is passed to PlanJob as it stands.
  // Picking the job's own tour plans nothing.
  if (chosen == current)
    return true;
  // A new tour takes the job over from its old one only once it has planned it, so a refusal
  // leaves the job where it was.
  const Game::Refusal refusal = Operations().PlanJob(jobId, chosen);
  if (refusal != Game::Refusal::None)
  {
    this->ReportChangedJob(refusal);
    return true;
  }
  this->RefreshJobs(true, true);
  return true;
}

bool Screen11::OnCancelClicked(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::GridView* grid = Grid(this);
  const int jobId = grid->GetSelectedId();
  if (jobId == -1)
    return true;
  const CEGUI::ListboxItem* item = grid->getNextSelected(nullptr);
  // Taken before the job is cancelled, because the refresh rebuilds the rows.
  const int row = item != nullptr ? static_cast<int>(grid->getItemRowIndex(item)) : -1;
  // Cargo on board cannot be cancelled; the job then stays, on its tour, untouched.
  const Game::Refusal refusal = Operations().CancelJob(jobId);
  if (refusal != Game::Refusal::None)
  {
    if (refusal != Game::Refusal::JobGone)
      this->SetActivation(jobId, this->ActivationObject());
    this->ReportChangedJob(refusal);
    return true;
  }
  this->RefreshJobs(false, true);
  // Selects the neighbour above the cancelled row, clamped to the new count. Example: cancelling
  // row 3 of 4 selects row 2; if only 2 rows remain, min(2, 1) gives row 1. Cancelling row 0
  // leaves RefreshJobs' first-row selection.
  if (row > 0 && grid->getRowCount() > 0)
    grid->selectGridReference(
      CEGUI::GridRef(std::min(static_cast<unsigned>(row - 1), grid->getRowCount() - 1), 0));
  return true;
}

bool Screen11::OnVehicleClicked(const CEGUI::EventArgs& /*args*/)
{
  const int instanceId = VehicleBox(this)->GetSelectedId();
  // Passes the tour's instance id and this screen as the activation object. The "no vehicle" entry
  // (-1) opens nothing.
  if (instanceId != -1)
    this->SwitchToScreen(2, 1, instanceId, F::Ptr<F::RefCounted>(this));
  return true;
}

bool Screen11::OnRouteClicked(const CEGUI::EventArgs& /*args*/)
{
  const int instanceId = VehicleBox(this)->GetSelectedId();
  if (instanceId == -1)
    return true;
  // Read before the switch, whose deactivation of this screen selects nothing in the grid.
  const int jobId = Grid(this)->GetSelectedId();
  this->SwitchToScreen(0, 1, instanceId, F::Ptr<F::RefCounted>(this));
  // The switch deactivated this screen, which forgets the job; remember it for the return.
  this->returnJobId = jobId;
  return true;
}
