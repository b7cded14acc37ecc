// Screen10: the job offers; and the two pieces the job and dispatch screens share, the grid
// refresh that keeps the sorting and the map's frame update.
#include "game/screens/screen10.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/job.h"
#include "game/gui/gridview.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen10Class = class Screen10;
F_IMPLEMENT_CLASS(Screen10Class, "Screen10", "SC10", ScreenHandler);

namespace
{
CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

CEGUI::MultiColumnCombobox* VehicleBox(const ScreenHandler* screen)
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(screen, -1));
}

/// The grid row of the selected item, -1 without a selection.
int SelectedRow(const CEGUI::GridView* grid)
{
  const CEGUI::ListboxItem* item = grid->getNextSelected(nullptr);
  return item != nullptr ? static_cast<int>(grid->getItemRowIndex(item)) : -1;
}

} // namespace

void RefreshGridKeepingSort(CEGUI::GridView* grid)
{
  CEGUI::ListHeader* header = grid->getListHeader();
  const bool hasColumns = grid->getColumnCount() > 0;
  const unsigned column = hasColumns ? header->getSortColumn() : 0;
  const CEGUI::ListHeaderSegment::SortDirection direction = grid->getSortDirection();
  grid->Refresh();
  if (!hasColumns || grid->getColumnCount() == 0)
    return;
  if (header->getSortColumn() != column)
    header->setSortColumn(column);
  if (grid->getSortDirection() != direction)
    header->setSortDirection(direction);
}

void UpdateScreenMap(const ScreenHandler* screen) { static_cast<MapWindow*>(GetMapWindow(screen))->Update(); }

const F::String& Screen10::GetTitle() const { return Loca::Instance()->GetString(&::Screen10); }

bool Screen10::OnLoad()
{
  static_cast<MapWindow*>(GetMapWindow(this))->SetupCities();
  CEGUI::GridView* grid = Grid(this);
  CEGUI::MultiColumnCombobox* vehicles = VehicleBox(this);
  this->jobData = BindJobGrid(this, grid, false);
  this->instanceData = BindInstanceGrid(this, vehicles);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen10::OnJobSelected, this)));
  this->events.Add(vehicles->subscribeEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted,
                                            CEGUI::Event::Subscriber(&Screen10::OnVehicleAccepted, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen10::OnAcceptClicked, this)));
  this->focusWindow = grid;
  return true;
}

void Screen10::OnUnload()
{
  this->jobData.Clear();
  this->instanceData.Clear();
}

void Screen10::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // Emptying the grid runs the selection handler once more with no job: the dependent windows
  // are cleared and the map shows the headquarters.
  DataUtil::SelectNone(this->jobData);
  Grid(this)->Refresh();
  static_cast<MapWindow*>(GetMapWindow(this))->Reset();
  this->instanceStarts.Clear();
}

void Screen10::OnFrame() { UpdateScreenMap(this); }

bool Screen10::IsTabEnabled(int tab)
{
  this->cargoFilter = tab >= 1 && tab <= 4 ? tab - 1 : -1;
  this->RefreshJobs();
  return true;
}

void Screen10::RefreshJobs()
{
  if (!this->jobData.IsValid())
    return;
  TramixDb::Instance()->QueryJobsByState(this->cargoFilter, F::String(), F::String(), this->jobData);
  CEGUI::GridView* grid = Grid(this);
  RefreshGridKeepingSort(grid);
  // Selecting the first row runs the selection handler; an empty grid needs the call itself.
  if (!SelectRowOrFirst(grid, -1))
    this->OnJobSelected(CEGUI::WindowEventArgs(grid));
}

bool Screen10::OnJobSelected(const CEGUI::EventArgs& /*args*/)
{
  F_ASSERT(this->jobData.IsValid());
  const int jobId = Grid(this)->GetSelectedId();
  // The list is read on a tab or an acceptance; an offer may have ended since.
  if (jobId != -1 && Game::Manager::Instance()->Operations().CanAcceptJob(jobId, -1) == Game::Refusal::JobGone)
  {
    this->RefreshJobs();
    ShowRefusal(Game::Refusal::JobGone);
    return true;
  }
  this->ShowSuggestedVehicles(jobId);
  this->ShowCostAndGain();
  ShowJobOnMap(VehicleBox(this)->GetSelectedId(), jobId, this);
  this->EnableAccept();
  Grid(this)->moveToFront();
  return true;
}

void Screen10::ShowSuggestedVehicles(int jobId)
{
  CEGUI::MultiColumnCombobox* box = VehicleBox(this);
  this->instanceStarts.Clear();
  Game::PlanningQueries::QueryInstancesForJob(jobId, &this->instanceStarts, this->instanceData);
  box->Refresh();
  const bool offered = this->instanceData->Values()->NumRows() > 0;
  unsigned selectIndex = 0;
  if (offered)
  {
    for (int i = 0; i < box->getItemCount(); ++i)
    {
      auto* item = dynamic_cast<CEGUI::MultiColumnCombobox::Item*>(box->getListboxItemFromIndex(static_cast<size_t>(i)));
      const int instanceId = item != nullptr ? static_cast<int>(item->getID()) : -1;
      if (item != nullptr && this->instanceStarts.Contains(instanceId))
        FormatJobLateness(item, jobId, this->instanceStarts.ValueOf(instanceId).deliveryTime);
    }
    box->insertItemAtFront(UiUtil::CreatePlaceholderItem(Loca::Instance()->GetString(&NoVehicle), static_cast<unsigned>(-1),
                                                         Alignment::Centered));
    selectIndex = 1;
  }
  else
    box->addItem(UiUtil::CreatePlaceholderItem(Loca::Instance()->GetString(&NoSuggestedVehicles),
                                               static_cast<unsigned>(-1), Alignment::Centered));
  box->setEnabled(offered);
  box->clearAllSelections();
  box->selectItemAtIndex(selectIndex);
}

void Screen10::ShowCostAndGain()
{
  const Game::PlanningQueries::JobEstimate figures =
    Game::PlanningQueries::EstimateJob(Grid(this)->GetSelectedId(), VehicleBox(this)->GetSelectedId(), this->instanceStarts);
  ShowShippingCostAndGain(this, figures.cost, figures.gain);
}

void Screen10::EnableAccept()
{
  const int jobId = Grid(this)->GetSelectedId();
  const int instanceId = VehicleBox(this)->GetSelectedId();
  GetAcceptBtnWindow(this)->setEnabled(
    jobId != -1 && Game::Manager::Instance()->Operations().CanAcceptJob(jobId, instanceId) == Game::Refusal::None);
}

bool Screen10::OnVehicleAccepted(const CEGUI::EventArgs& /*args*/)
{
  this->ShowCostAndGain();
  this->EnableAccept();
  return true;
}

bool Screen10::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::GridView* grid = Grid(this);
  const int jobId = grid->GetSelectedId();
  if (jobId != -1)
  {
    const int instanceId = VehicleBox(this)->GetSelectedId();
    const int row = SelectedRow(grid);
    // The offer may have expired or gone to another haulier, or the tour may no longer fit it:
    // the game then books nothing, and the player sees the list as it now stands.
    const Game::Refusal refusal = Game::Manager::Instance()->Operations().AcceptJob(jobId, instanceId);
    const bool accepted = refusal == Game::Refusal::None;
    this->RefreshJobs();
    if (accepted && row != -1 && grid->getRowCount() > 0)
    {
      const unsigned target = static_cast<unsigned>(row > 0 ? row - 1 : 0);
      grid->selectGridReference(CEGUI::GridRef(std::min(target, grid->getRowCount() - 1), 0));
    }
    if (!accepted)
    {
      const bool stillOpen = refusal != Game::Refusal::JobGone;
      if (stillOpen)
        grid->selectRowWithID(static_cast<unsigned>(jobId));
      ShowRefusal(refusal);
    }
  }
  grid->activate();
  return true;
}
