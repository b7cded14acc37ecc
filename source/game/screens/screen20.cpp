// Screen20: the fleet.
#include "game/screens/screen20.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/gamecolumns.h"
#include "game/db/datautil.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/comboboxex.h"
#include "game/gui/gridview.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screen10.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>
#include <algorithm>
#include <utility>
#include <vector>

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen20Class = class Screen20;
F_IMPLEMENT_CLASS(Screen20Class, "Screen20", "SC20", ScreenHandler);

namespace
{
// The grid heights of the all tab and of the four type tabs. IsTabEnabled scales by their ratio;
// for example, going from the all tab to a type tab scales the grid by 249/281.
constexpr float AllTabGridHeight = 281.0f;
constexpr float TypeTabGridHeight = 249.0f;
// Added to both heights for the scrollbar's ratio. The same switch scales the scrollbar by 253/285
// rather than 249/281.
constexpr float ScrollbarExtra = 4.0f;

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

// Index 0 is the box bound to truckData, index 1 the box bound to trailerData, as in OnLoad.
CEGUI::MultiColumnCombobox* PartnerBox(const ScreenHandler* screen, int index)
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(screen, index));
}

/// Combo 1 offers trailers to a motor vehicle, combo 0 motor vehicles to a trailer.
int PartnerComboOf(const Game::Vehicle& vehicle) { return vehicle.IsTruck() ? 1 : 0; }

/// The sell button stays offered for a vehicle on its tour, whose click says why it cannot be
/// sold now; a sold or wrecked vehicle offers nothing.
bool SaleOffered(Game::Refusal refusal)
{
  return refusal == Game::Refusal::None || refusal == Game::Refusal::VehicleOnTour;
}

void SetCaption(CEGUI::Window* caption, const StringId& text) { caption->setText(Text(text).AsCeguiString()); }

// Scales both the relative and the absolute part of the height, so a window sized by either
// follows. Example: UDim(0.5, 100) scaled by 0.5 becomes UDim(0.25, 50).
void ScaleHeight(CEGUI::Window* window, float factor)
{
  const CEGUI::UDim height = window->getHeight();
  window->setHeight(CEGUI::UDim(height.d_scale * factor, height.d_offset * factor));
}

// The "no" handler of dialogs whose refusal needs no action.
bool NoHandler(const CEGUI::EventArgs&) { return true; }
} // namespace

// Tabs 2 and 4 carry the filters 3 and 4, which FillDrivers treats as trailer lists, and show
// partner box 0. Tabs 1 and 3 show box 1. Any other tab is the all tab: it has no partner box (-1)
// and the taller grid.
Screen20::TabSetup Screen20::SetupOfTab(int tab)
{
  switch (tab)
  {
  case 1:
    return {6, 0, 1, TypeTabGridHeight};
  case 2:
    return {3, 0, 0, TypeTabGridHeight};
  case 3:
    return {2, 0, 1, TypeTabGridHeight};
  case 4:
    return {4, 0, 0, TypeTabGridHeight};
  default:
    return {-1, 3, -1, AllTabGridHeight};
  }
}

const F::String& Screen20::GetTitle() const { return Loca::Instance()->GetString(&::Screen20); }

// Binds the fleet grid, the two partner boxes and the two driver boxes to their datasets. Both
// partner boxes share one handler, and both driver boxes share one, which tells the slots apart by
// window index. The accept button stays disabled until a coupling is staged or a coupled vehicle
// is selected.
bool Screen20::OnLoad()
{
  CEGUI::GridView* grid = Grid(this);
  this->fleetData = BindFleetGrid(this, grid);
  this->truckData = BindFleetCombo0(this, PartnerBox(this, 0));
  this->trailerData = BindFleetCombo1(this, PartnerBox(this, 1));
  for (int slot = 0; slot < 2; ++slot)
    this->driverData[slot] =
      BindDriverCombo(this, static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(this, slot)));

  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen20::OnVehicleSelected, this)));
  for (int index = 0; index < 2; ++index)
    this->events.Add(PartnerBox(this, index)->subscribeEvent(
      CEGUI::MultiColumnCombobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(&Screen20::OnPartnerAccepted, this)));
  for (int slot = 0; slot < 2; ++slot)
    this->events.Add(GetDriverWindow(this, slot)->subscribeEvent(
      CEGUI::MultiColumnCombobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(&Screen20::OnDriverAccepted, this)));
  this->events.Add(GetServiceWindow(this)->subscribeEvent(CEGUI::Combobox::EventListSelectionAccepted,
                                                          CEGUI::Event::Subscriber(&Screen20::OnServiceAccepted, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen20::OnAcceptClicked, this)));
  this->events.Add(GetCancelBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen20::OnSellClicked, this)));

  this->connectionsChanged = false;
  GetAcceptBtnWindow(this)->setEnabled(false);
  this->requestedTab = -1;
  this->focusWindow = grid;
  return true;
}

void Screen20::OnUnload()
{
  this->fleetData.Clear();
  this->truckData.Clear();
  this->trailerData.Clear();
  for (F::Ptr<F::Db::Dataset>& data : this->driverData)
    data.Clear();
  // Staged couplings go with the datasets, so none outlives the screen's data.
  this->pendingConnections.Clear();
}

// Couplings staged on an earlier visit are dropped, so RefreshFleet writes none of them into the
// grid again.
void Screen20::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/) { this->DropStagedChanges(); }

void Screen20::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // Emptying the grid runs the selection handler once more with no vehicle: the detail windows
  // are cleared and the clip stops.
  DataUtil::SelectNone(this->fleetData);
  Grid(this)->Refresh();
}

// Forgets the staged couplings. The grid's rows keep the staged values until the next RefreshFleet
// re-queries the saved ones.
void Screen20::DropStagedChanges()
{
  this->pendingConnections.Clear();
  this->connectionsChanged = false;
  GetAcceptBtnWindow(this)->setEnabled(false);
}

// With staged couplings, the tab change is held back (false) and the player is asked. On yes,
// OnTabChangeConfirmed drops the couplings and selects the remembered tab. Otherwise this sets the
// grid's filter and height, the captions and the visible partner box for the tab, then refills the
// list from its first row.
bool Screen20::IsTabEnabled(int tab)
{
  if (this->connectionsChanged)
  {
    this->requestedTab = tab;
    UiUtil::ShowYesNoDialog(Text(SubjectWarning), Text(TextCancelAssignments),
                            CEGUI::Event::Subscriber(&Screen20::OnTabChangeConfirmed, this),
                            CEGUI::Event::Subscriber(&NoHandler));
    return false;
  }
  const TabSetup setup = SetupOfTab(tab);
  // The base class makes the tab current only after this call; the refill below reads this one.
  this->shownTab = tab;
  this->vehicleFilter = setup.vehicleFilter;
  CEGUI::GridView* grid = Grid(this);
  // The heights are scaled from those shown, so that they follow the screen's scaling whatever
  // form the areas have.
  ScaleHeight(grid, setup.gridHeight / this->shownGridHeight);
  if (grid->getVertScrollbar() != nullptr)
    ScaleHeight(grid->getVertScrollbar(), (setup.gridHeight + ScrollbarExtra) / (this->shownGridHeight + ScrollbarExtra));
  this->shownGridHeight = setup.gridHeight;

  const bool typeTab = setup.partnerCombo != -1;
  // Type tabs show the area below the grid. Their accept button connects, and their cancel button
  // sells the single vehicle. On the all tab, accept disconnects and cancel sells the combination.
  GetScreenWindow(this, "grid_bottom")->setVisible(typeTab);
  SetCaption(GetCaptionAcceptWindow(this), typeTab ? ButtonVehicleConnect : ButtonVehicleDisconnect);
  SetCaption(GetCaptionCancelWindow(this), typeTab ? ButtonSellVehicle : ButtonSellVehicleCombination);
  for (int index = 0; index < 2; ++index)
    PartnerBox(this, index)->setVisible(index == setup.partnerCombo);
  this->RefreshFleet(false);
  return true;
}

// Gives -1 both for no selection and for a listed vehicle that has since left the fleet, so the
// handlers never act on a stale id.
int Screen20::SelectedVehicleId() const
{
  const int vehicleId = Grid(this)->GetSelectedId();
  return Game::Vehicle::IsInFleet(vehicleId) ? vehicleId : -1;
}

// A row index into the dataset, not into the sorted grid. Gives -1 for an unbound dataset, a
// negative id, an unlisted vehicle or a deleted row.
int Screen20::FleetRowOf(int vehicleId) const
{
  if (!this->fleetData.IsValid() || vehicleId < 0)
    return -1;
  const F::Ptr<F::Attr::AttributeTable> values = this->fleetData->Values();
  const int row = DataUtil::FindRowIndexById(vehicleId, values);
  return row >= 0 && !values->IsRowDeleted(row) ? row : -1;
}

F::String Screen20::ListedRegistration(int vehicleId) const
{
  const int row = this->FleetRowOf(vehicleId);
  // Gives an empty string for a vehicle not listed.
  return row >= 0 ? this->fleetData->Values()->GetString(Attr::Registration, row) : F::String();
}

void Screen20::RefreshFleet(bool keepSelection)
{
  if (!this->fleetData.IsValid())
    return;
  CEGUI::GridView* grid = Grid(this);
  // Read before the query rebuilds the rows, so that the same vehicle can be reselected after it.
  const int kept = grid->GetSelectedId();
  TramixDb::Instance()->QueryVehiclesFleet(this->vehicleFilter, this->IsAllTab() ? 3 : 0, this->fleetData);
  // The query shows the saved couplings. The staged ones stay on the grid until they are applied
  // or dropped; those that name a vehicle no longer in the fleet are dropped now, so that no
  // hidden change is applied later.
  for (auto it = this->pendingConnections.begin(); it != this->pendingConnections.end();)
  {
    const int partner = it.Value();
    // A partner of -1 stages an uncoupling, so only a real partner must still be in the fleet.
    // Example: staged {12: 30}, with vehicle 30 sold, is erased; {12: -1} stays while 12 is in the
    // fleet.
    if (!Game::Vehicle::IsInFleet(it.Key()) || (partner != -1 && !Game::Vehicle::IsInFleet(partner)))
    {
      it = this->pendingConnections.Erase(it);
      continue;
    }
    const int row = this->FleetRowOf(it.Key());
    if (row >= 0)
      this->fleetData->Values()->SetInt(Attr::ConnectionId, row, partner);
    ++it;
  }
  RefreshGridKeepingSort(grid);
  // An empty grid selects nothing, so the handler is called directly to clear the detail windows.
  if (!SelectRowOrFirst(grid, keepSelection ? kept : -1))
    this->OnVehicleSelected(CEGUI::WindowEventArgs(grid));
}

// Both overloads show the message first, then re-query with the selection kept, so the player sees
// the fleet as it now stands.
void Screen20::Refuse(const F::String& reason)
{
  ShowRefusal(reason);
  this->RefreshFleet(true);
}

void Screen20::Refuse(Game::Refusal refusal)
{
  ShowRefusal(refusal);
  this->RefreshFleet(true);
}

bool Screen20::OnVehicleSelected(const CEGUI::EventArgs& /*args*/)
{
  F_ASSERT(this->truckData.IsValid() && this->trailerData.IsValid());
  const int listed = Grid(this)->GetSelectedId();
  // The list is read on activation, a tab and the player's changes; a vehicle sold on its tour
  // may have left the fleet since.
  if (listed != -1 && !Game::Vehicle::IsInFleet(listed))
  {
    // Refuse re-queries the fleet and selects a row again, which runs this handler anew.
    this->Refuse(Game::Refusal::VehicleGone);
    return true;
  }
  const int vehicleId = listed;
  this->FillPartnerCombos(vehicleId);
  this->FillDrivers(vehicleId);
  FillServiceCombo(F::DateTime::MinValue, vehicleId, this);
  PlayFleetVehicleClip(this->fleetData, this->FleetRowOf(vehicleId), this);

  bool accept = false;
  bool sell = false;
  if (vehicleId != -1)
  {
    const Game::Vehicle vehicle(vehicleId);
    const bool connected = vehicle.ConnectionId() > -1;
    // On the all tab, accept uncouples, so it is offered only for a coupled vehicle that is not
    // wrecked. The sell caption follows whether the vehicle is coupled.
    if (this->IsAllTab())
    {
      accept = connected && !vehicle.IsWrecked();
      SetCaption(GetCaptionCancelWindow(this), connected ? ButtonSellVehicleCombination : ButtonSellVehicle);
    }
    else
      accept = this->connectionsChanged;
    sell = SaleOffered(Game::Manager::Instance()->Operations().CanSellVehicle(vehicleId));
  }
  else
    accept = !this->IsAllTab() && this->connectionsChanged;
  GetAcceptBtnWindow(this)->setEnabled(accept);
  GetCancelBtnWindow(this)->setEnabled(sell);
  Grid(this)->moveToFront();
  return true;
}

// Only the current tab's partner box is filled. A motor vehicle is offered trailers (trailerData,
// box 1) and a trailer is offered motor vehicles (truckData, box 0). Partners staged for other
// vehicles are excluded. Example: staged {12: 30, 14: 31}, with vehicle 12 showing 30, gives
// excluded = [31], so 30 stays offered to 12.
void Screen20::FillPartnerCombos(int vehicleId)
{
  bool enable[2] = {false, false};
  // A box filled with partners keeps them even when disabled: the current partner stays shown.
  bool filled[2] = {false, false};
  const StringId* placeholder = &AssignmentNotPossible;
  const int comboIndex = SetupOfTab(this->shownTab).partnerCombo;
  const int row = this->FleetRowOf(vehicleId);
  if (comboIndex != -1 && vehicleId != -1 && row >= 0)
  {
    F::Ptr<F::Db::Dataset> fleet = this->fleetData;
    const Game::Vehicle vehicle(fleet, row);
    const int index = PartnerComboOf(vehicle);
    CEGUI::MultiColumnCombobox* combo = PartnerBox(this, index);
    F::Ptr<F::Db::Dataset>& data = vehicle.IsTruck() ? this->trailerData : this->truckData;
    data->Sort()->Clear();
    const int shown = vehicle.ConnectionId();
    F::Array<int> excluded;
    for (auto it = this->pendingConnections.begin(); it != this->pendingConnections.end(); ++it)
      if (it.Value() != -1 && it.Value() != shown)
        excluded.Append(it.Value());
    Game::PlanningQueries::QueryAssignableVehicles(vehicleId, excluded, data);
    if (data->Values()->NumRows() > 0)
    {
      combo->Refresh();
      filled[index] = true;
      // The "none" entry, with id -1, is added only when the vehicle has no partner or may be
      // uncoupled. A coupled vehicle that may not be uncoupled shows its partner in a disabled
      // box.
      if (shown == -1 || Game::Manager::Instance()->Operations().CanCoupleVehicle(vehicleId, -1) == Game::Refusal::None)
      {
        const StringId* none = &NoTruck;
        switch (vehicle.Type())
        {
        case Game::VehicleType::Medium:
          none = &NoTrailer;
          break;
        case Game::VehicleType::Heavy:
          none = &NoSemiTrailer;
          break;
        case Game::VehicleType::Semi:
          none = &NoSemiTruck;
          break;
        default:
          break;
        }
        combo->insertItemAtFront(UiUtil::CreatePlaceholderItem(Text(*none), static_cast<unsigned>(-1), Alignment::Centered));
        enable[index] = true;
      }
      if (shown == -1)
        combo->selectFirstItem();
      else
        combo->selectItemWithID(shown);
    }
    else if (vehicle.Type() == Game::VehicleType::Light)
      placeholder = &CannotConnectTrailer;
  }
  // Boxes left unfilled are emptied. A visible one gets a single placeholder, selected, so it
  // never shows a stale list.
  for (int index = 0; index < 2; ++index)
  {
    CEGUI::MultiColumnCombobox* combo = PartnerBox(this, index);
    combo->setEnabled(enable[index]);
    if (filled[index])
      continue;
    ClearMultiColumnCombo(combo);
    if (combo->isVisible())
    {
      combo->addItem(UiUtil::CreatePlaceholderItem(Text(*placeholder), static_cast<unsigned>(-1), Alignment::Centered));
      combo->selectFirstItem();
    }
  }
}

void Screen20::FillDrivers(int vehicleId)
{
  // Trailers take no drivers; their motor vehicle does.
  const TabSetup setup = SetupOfTab(this->shownTab);
  // With -1, the driver boxes are filled for no vehicle.
  if (setup.vehicleFilter == 3 || setup.vehicleFilter == 4 || (vehicleId != -1 && !Game::Vehicle(vehicleId).IsTruck()))
    vehicleId = -1;
  FillDriverCombos(this->driverData, this, vehicleId, ScreenReferenceDate);
}

bool Screen20::OnPartnerAccepted(const CEGUI::EventArgs& /*args*/)
{
  // The all tab shows no partner box, so there is nothing to stage.
  if (this->IsAllTab())
    return true;
  const int vehicleId = this->SelectedVehicleId();
  const int row = this->FleetRowOf(vehicleId);
  if (vehicleId == -1 || row < 0)
    return true;
  F::Ptr<F::Db::Dataset> fleet = this->fleetData;
  const Game::Vehicle shownVehicle(fleet, row);
  CEGUI::MultiColumnCombobox* combo = PartnerBox(this, PartnerComboOf(shownVehicle));
  if (combo->isDisabled())
    return true;
  // stored comes from the saved vehicle; shown comes from the grid's dataset row, which may hold a
  // staged value.
  const int stored = Game::Vehicle(vehicleId).ConnectionId();
  const int shown = shownVehicle.ConnectionId();
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  // An enabled box always has the "none" entry at index 0, so index 0 means uncoupling (-1).
  const int chosen = item == nullptr || combo->getItemIndex(item) == 0 ? -1 : static_cast<int>(item->getID());
  if (chosen == shown)
    return true;
  // Picking the saved partner undoes the staging instead of staging a no-op. Example: saved 30,
  // staged 31, pick 30 erases the entry; pick 32 stages {vehicle: 32}.
  if (chosen == stored)
  {
    auto it = this->pendingConnections.Find(vehicleId);
    if (it != this->pendingConnections.end())
      this->pendingConnections.Erase(it);
  }
  else
    this->pendingConnections.Set(vehicleId, chosen);
  this->fleetData->Values()->SetInt(Attr::ConnectionId, row, chosen);
  CEGUI::GridView* grid = Grid(this);
  this->connectionsChanged = true;
  RefreshGridKeepingSort(grid);
  // The sort may move the changed row, so the vehicle is found again by id; if it is not listed,
  // the first row is selected.
  grid->clearAllSelections();
  if (!grid->selectRowWithID(static_cast<unsigned>(vehicleId)) && grid->getRowCount() > 0)
    grid->selectFirstRow();
  GetAcceptBtnWindow(this)->setEnabled(true);
  return true;
}

bool Screen20::OnDriverAccepted(const CEGUI::EventArgs& args)
{
  CEGUI::Window* window = static_cast<const CEGUI::WindowEventArgs&>(args).window;
  // Both driver boxes share this handler; the window index gives the slot.
  const int slot = GetWindowIndex(window);
  F_ASSERT(slot == 0 || slot == 1);
  const int vehicleId = this->SelectedVehicleId();
  auto* combo = static_cast<CEGUI::MultiColumnCombobox*>(window);
  if (vehicleId == -1 || combo->isDisabled())
    return true;
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  if (item == nullptr)
    return true;
  const int staffId = static_cast<int>(item->getID());
  const F::DateTime since = Game::Manager::Instance()->EarliestStart(Game::Manager::Instance()->Now());
  const Game::Refusal refusal = Game::Manager::Instance()->Operations().BindDriver(vehicleId, slot, staffId, since);
  // Refilled whatever the outcome, so the boxes show the binding as it now stands rather than the
  // player's pick.
  this->FillDrivers(vehicleId);
  if (refusal != Game::Refusal::None)
    ShowRefusal(refusal);
  return true;
}

bool Screen20::OnServiceAccepted(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicleId();
  auto* combo = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(this));
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  if (vehicleId == -1 || item == nullptr)
    return true;
  const int wanted = static_cast<int>(item->getID());
  // Only entries naming a service class act; other entries of the box do nothing.
  if (!Game::Condition::IsServiceClass(wanted))
    return true;
  const Game::Vehicle vehicle(vehicleId);
  F::DateTime date = Game::Manager::Instance()->Now().RoundUpToHour();
  // A vehicle in service keeps the current hour. Otherwise the date moves to the vehicle's next
  // service slot from that hour.
  if (!vehicle.IsBeingServiced())
    date = vehicle.NextServiceSlot(date);
  // Asked before the question, so that no refused servicing is offered at a price.
  if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().CanServiceVehicle(vehicleId, wanted, date);
      refusal != Game::Refusal::None)
  {
    FillServiceCombo(F::DateTime::MinValue, vehicleId, this);
    ShowRefusal(refusal);
    return true;
  }
  const float cost = vehicle.ServiceCostCombined(wanted);
  // A free service is worded as a move of the service rather than a charge.
  F::String text = Text(cost > 0.0f ? ServiceMessageFormat : MoveServiceMessage);
  text.Replace("${0}", Loca::FormatDate(1, date));
  text.Replace("${1}", Loca::Instance()->FormatCurrency(cost));
  // Kept for OnServiceConfirmed, which runs only after the dialog closes.
  this->serviceDate = date;
  this->serviceCondition = wanted;
  UiUtil::ShowYesNoDialog(F::String(), text, CEGUI::Event::Subscriber(&Screen20::OnServiceConfirmed, this),
                          CEGUI::Event::Subscriber(&Screen20::OnServiceDeclined, this));
  return true;
}

bool Screen20::OnServiceConfirmed(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicleId();
  if (vehicleId == -1)
    return true;
  const Game::Refusal refusal =
    Game::Manager::Instance()->Operations().ServiceVehicle(vehicleId, this->serviceCondition, this->serviceDate);
  // Refilled either way, so the box shows the service as the game now has it.
  FillServiceCombo(F::DateTime::MinValue, vehicleId, this);
  if (refusal != Game::Refusal::None)
    ShowRefusal(refusal);
  return true;
}

bool Screen20::OnServiceDeclined(const CEGUI::EventArgs& /*args*/)
{
  // Refilled as after a refusal, so the declined choice is not left showing.
  FillServiceCombo(F::DateTime::MinValue, this->SelectedVehicleId(), this);
  return true;
}

bool Screen20::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  // On the all tab, accept uncouples the selected vehicle's saved coupling. A refusal refreshes
  // through Refuse.
  if (this->IsAllTab())
  {
    const int vehicleId = this->SelectedVehicleId();
    if (vehicleId == -1 || Game::Vehicle(vehicleId).ConnectionId() == -1)
      return true;
    if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().CoupleVehicle(vehicleId, -1);
        refusal != Game::Refusal::None)
    {
      this->Refuse(refusal);
      return true;
    }
    this->RefreshFleet(true);
    return true;
  }
  if (!this->connectionsChanged)
    return true;
  // Each staged change is applied on its own; a refused one leaves its vehicles as they were
  // and the others stand. Each reason is told once, with the vehicles it refused.
  std::vector<std::pair<Game::Refusal, F::String>> refused;
  // Example: 12→30 and 14→31 refused for reason A, and 15→-1 for reason B, give [(A, "reg12,
  // reg14"), (B, "reg15")] and so two paragraphs.
  for (auto it = this->pendingConnections.begin(); it != this->pendingConnections.end(); ++it)
  {
    const Game::Refusal refusal = Game::Manager::Instance()->Operations().CoupleVehicle(it.Key(), it.Value());
    if (refusal == Game::Refusal::None)
      continue;
    const auto told = std::find_if(refused.begin(), refused.end(), [refusal](const auto& r) { return r.first == refusal; });
    if (told == refused.end())
      refused.emplace_back(refusal, this->ListedRegistration(it.Key()));
    else
      told->second += ", " + this->ListedRegistration(it.Key());
  }
  // Dropped before the refresh in Refuse or RefreshFleet, which would otherwise write the staged
  // values into the grid again.
  this->DropStagedChanges();
  if (!refused.empty())
  {
    F::String text;
    for (const auto& [refusal, vehicles] : refused)
    {
      F::String paragraph = Text(FleetCouplingRefusal);
      paragraph.Replace("${vehicles}", vehicles);
      paragraph.Replace("${reason}", Text(Game::RefusalText(refusal)));
      text += paragraph + "\n\n";
    }
    this->Refuse(text + Text(FleetCouplingRefused));
    return true;
  }
  this->RefreshFleet(true);
  return true;
}

// Checks before asking. A vehicle on its tour keeps this button enabled, and its reason is given
// here, with no price offered.
bool Screen20::OnSellClicked(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicleId();
  if (vehicleId == -1)
    return true;
  if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().CanSellVehicle(vehicleId);
      refusal != Game::Refusal::None)
  {
    ShowRefusal(refusal);
    return true;
  }
  const Game::Vehicle vehicle(vehicleId);
  F::String text = Text(VehicleSaleMsg);
  text.Replace("${vehicle_kind}", Text(vehicle.ConnectionId() > -1 ? VehicleCombination : VehicleSingle));
  // The price is SaleValueCombined, and the wording names a combination when the vehicle is
  // coupled.
  text.Replace("${price}", Loca::Instance()->FormatCurrency(vehicle.SaleValueCombined()));
  UiUtil::ShowYesNoDialog(F::String(), text, CEGUI::Event::Subscriber(&Screen20::OnSellConfirmed, this),
                          CEGUI::Event::Subscriber(&NoHandler));
  return true;
}

bool Screen20::OnSellConfirmed(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicleId();
  if (vehicleId == -1)
    return true;
  // SellVehicle can still refuse, since the dialog was open while the game went on.
  if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().SellVehicle(vehicleId);
      refusal != Game::Refusal::None)
  {
    this->Refuse(refusal);
    return true;
  }
  CEGUI::GridView* grid = Grid(this);
  const CEGUI::ListboxItem* item = grid->getNextSelected(nullptr);
  const int row = item != nullptr ? static_cast<int>(grid->getItemRowIndex(item)) : -1;
  this->RefreshFleet(false);
  // Selects the row above the sold one, clamped. Example: selling row 0 keeps row 0; selling row 5
  // of 6 gives row 4, and min(4, 4) keeps it.
  if (row != -1 && grid->getRowCount() > 0)
    grid->selectGridReference(
      CEGUI::GridRef(std::min(static_cast<unsigned>(std::max(row - 1, 0)), grid->getRowCount() - 1), 0));
  return true;
}

bool Screen20::OnTabChangeConfirmed(const CEGUI::EventArgs& /*args*/)
{
  // Dropping first clears connectionsChanged, without which IsTabEnabled would ask again for this
  // tab.
  this->DropStagedChanges();
  const int tab = this->requestedTab;
  this->requestedTab = -1;
  // requestedTab is reset first and bounds-checked against the tab buttons, so a stale or
  // out-of-range value selects nothing.
  if (tab >= 0 && tab < this->NumTabButtons())
    this->SelectTab(tab);
  return true;
}
