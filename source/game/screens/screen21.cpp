// Screen21: the occupancy calendar.
#include "game/screens/screen21.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/job.h"
#include "game/gameplay/vehicle.h"
#include "game/gui/calendar.h"
#include "game/gui/comboboxex.h"
#include "game/gui/gridview.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/map/maputil.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen21Class = class Screen21;
F_IMPLEMENT_CLASS(Screen21Class, "Screen21", "SC21", ScreenHandler);

namespace
{
/// Light, medium and heavy trucks: the vehicles that drive tours.
constexpr int MotorVehicles = 7;

// Each getter casts the window that the screen helpers return. This relies on the layout giving
// the grid, the calendar and the two job and driver boxes the widget types named here.
CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }
Calendar* DayCalendar(const ScreenHandler* screen) { return static_cast<Calendar*>(GetCalendarWindow(screen)); }
CEGUI::MultiColumnCombobox* JobBox(const ScreenHandler* screen, int slot)
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetJobWindow(screen, slot));
}
CEGUI::MultiColumnCombobox* DriverBox(const ScreenHandler* screen, int slot)
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, slot));
}

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

// Builds a centered item that holds the localized text of the id. ShowDayJobs puts it first in a
// job box, or alone in it, so that index 0 always has an item to select.
CEGUI::ListboxItem* Placeholder(const StringId& id)
{
  return UiUtil::CreatePlaceholderItem(Text(id), static_cast<unsigned>(-1), Alignment::Centered);
}

// An id counts as a tour only when it is non-negative and the Instance table still has its row.
// This makes a -1 from TourAt give false, and so does a row that is gone.
bool IsInstance(int instanceId) { return instanceId >= 0 && TramixDb::Instance()->HasRow(TableId::Instance, instanceId); }

// An unknown id gives false without building an Instance. Otherwise the scheduled range must be
// non-empty: since equal to until also gives false.
bool HasSchedule(int instanceId)
{
  if (!IsInstance(instanceId))
    return false;
  const F::DateTimeRange schedule = Game::Instance(instanceId).ScheduledTime();
  return schedule.since < schedule.until;
}


/// The first shown day of the selected cell.
F::DateTime SelectedDay(const Calendar* calendar)
{
  // Cells count days row by row from the calendar's start. Row r, column c lies r*NumCols+c days
  // after StartDate, so row 0, column 0 is the start itself, and row 1, column 0 lies NumCols days
  // on.
  return calendar->StartDate() +
         F::TimeSpan(calendar->selectedRow * Calendar::NumCols + calendar->selectedColumn, 0, 0, 0);
}
} // namespace

const F::String& Screen21::GetTitle() const { return Loca::Instance()->GetString(&::Screen21); }

// A vehicle no longer in the fleet gives -1, so callers can pass SelectedVehicle's -1 straight in.
// Callers test the result with IsInstance or HasSchedule before they use it.
int Screen21::TourAt(int vehicleId, F::DateTime date)
{
  if (!Game::Vehicle::IsInFleet(vehicleId))
    return -1;
  return Game::Vehicle(vehicleId).InstanceIdAt(date);
}

// A day that holds a scheduled tour is usable even on a Sunday. A day without one is usable only
// when it is not a Sunday and the vehicle can take a service on it.
bool Screen21::IsDayUsable(int vehicleId, F::DateTime date)
{
  if (!Game::Vehicle::IsInFleet(vehicleId))
    return false;
  if (HasSchedule(TourAt(vehicleId, date)))
    return true;
  return !Game::IsSunday(date) && Game::Vehicle(vehicleId).CanScheduleServiceOn(date);
}

bool Screen21::OnLoad()
{
  CEGUI::GridView* grid = Grid(this);
  Calendar* calendar = DayCalendar(this);
  // The cells come with the first layout; a screen loaded after the GUI was scaled lays out here.
  calendar->Layout();
  // The datasets are bound to the grid and to both slots before any subscription is made, so
  // events that fire later find their data.
  this->vehicleListData = BindVehicleListGrid(this, grid);
  // Slots 0 and 1 are the two job boxes and the two driver boxes. The handlers ignore a box whose
  // index is anything else.
  for (int slot = 0; slot < 2; ++slot)
  {
    this->jobComboData[slot] = BindJobGrid(this, JobBox(this, slot), false);
    this->driverData[slot] = BindDriverCombo(this, DriverBox(this, slot));
  }
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen21::OnVehicleSelected, this)));
  this->events.Add(calendar->subscribeEvent(Calendar::EventSelectionChanged,
                                            CEGUI::Event::Subscriber(&Screen21::OnDaySelected, this)));
  this->events.Add(calendar->subscribeEvent(CEGUI::Window::EventMouseMove,
                                            CEGUI::Event::Subscriber(&Screen21::OnCalendarMouseMove, this)));
  for (int slot = 0; slot < 2; ++slot)
    this->events.Add(JobBox(this, slot)->subscribeEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted,
                                                        CEGUI::Event::Subscriber(&Screen21::OnJobAccepted, this)));
  for (int slot = 0; slot < 2; ++slot)
    this->events.Add(DriverBox(this, slot)->subscribeEvent(
      CEGUI::MultiColumnCombobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(&Screen21::OnDriverAccepted, this)));
  this->events.Add(GetAssignmentWindow(this)->subscribeEvent(
    CEGUI::Combobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(&Screen21::OnDrivingOrderAccepted, this)));
  this->events.Add(GetServiceWindow(this)->subscribeEvent(
    CEGUI::Combobox::EventListSelectionAccepted, CEGUI::Event::Subscriber(&Screen21::OnServiceAccepted, this)));
  this->events.Add(GetRouteBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                           CEGUI::Event::Subscriber(&Screen21::OnRouteClicked, this)));
  // The driving order choices are filled once here. After that, only ShowDayDrivers changes what
  // the box shows.
  FillDrivingOrderCombo(this);
  this->focusWindow = grid;
  return true;
}

void Screen21::OnUnload()
{
  // Drops the datasets bound in OnLoad.
  this->vehicleListData.Clear();
  for (int slot = 0; slot < 2; ++slot)
  {
    this->jobComboData[slot].Clear();
    this->driverData[slot].Clear();
  }
}

void Screen21::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  Calendar* calendar = DayCalendar(this);
  // The calendar opens on the month of the earliest day the manager allows planning from, measured
  // from the current game time.
  calendar->SetMonth(Game::Manager::Instance()->EarliestStart(Game::Manager::Instance()->Now()));
  ShowOccupancyLegend(this);
  // RefreshVehicles selects the first row, so a tour passed on activation replaces that default
  // selection below.
  this->RefreshVehicles();
  // The activation value is read as a tour id. Any other value stops at the IsInstance test.
  const int instanceId = this->ActivationInt();
  // A tour that ended meanwhile is no longer there to show.
  if (!IsInstance(instanceId))
    return;
  const Game::Instance instance(instanceId);
  Grid(this)->selectRowWithID(static_cast<unsigned>(instance.VehicleId()));
  // The day to show is the tour's first day or the calendar's first shown day, whichever is later.
  // If that day is not before the tour's end, the tour lies wholly before the shown weeks and no
  // day is selected.
  const F::DateTime day = std::max(instance.DateFrom(), calendar->StartDate());
  // DateToCell only tests whether the day has a cell; row and col are not read afterwards.
  int row = 0;
  int col = 0;
  // A tour beyond the shown weeks leaves the first day selected.
  if (day < instance.DateUntil() && calendar->DateToCell(day, row, col))
    calendar->SelectDate(day);
}

void Screen21::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // Clearing the selection and the cached occupancies means a later activation starts from the
  // first row, with no hover data left from this visit.
  DataUtil::SelectNone(this->vehicleListData);
  Grid(this)->Refresh();
  this->occupancies.Clear();
}

int Screen21::SelectedVehicle() const
{
  // The grid may still hold the id of a vehicle that left the fleet. Such an id, like an empty
  // selection, gives -1, and every handler checks for it.
  const int vehicleId = Grid(this)->GetSelectedId();
  return Game::Vehicle::IsInFleet(vehicleId) ? vehicleId : -1;
}

void Screen21::RefreshVehicles()
{
  TramixDb::Instance()->QueryVehiclesFleet(MotorVehicles, 0, this->vehicleListData);
  CEGUI::GridView* grid = Grid(this);
  grid->Refresh();
  grid->selectFirstRow();
  // An empty fleet selects nothing, so the handler is called directly to clear the occupancy and
  // day panels with vehicle -1.
  if (grid->getRowCount() == 0)
    this->OnVehicleSelected(CEGUI::WindowEventArgs(grid));
}

void Screen21::ShowOccupancy(int vehicleId)
{
  Game::OccupancyList list;
  // With no vehicle the list stays empty, which clears the icons. The list is also kept for the
  // hover lookup in OnCalendarMouseMove.
  if (vehicleId != -1)
    list = Game::Vehicle(vehicleId).QueryOccupancies(DayCalendar(this)->ShownRange(), Game::Occupancy::AllKinds);
  GetOccupancyIcon(this, list);
  this->occupancies = list;
}

void Screen21::ShowDayJobs(int vehicleId)
{
  for (int slot = 0; slot < 2; ++slot)
  {
    // Both boxes are emptied and disabled first, so every early return leaves them inert.
    // fittingJobs is cleared so that OnJobAccepted never plans from another day's list.
    ClearMultiColumnCombo(JobBox(this, slot));
    JobBox(this, slot)->setEnabled(false);
  }
  this->fittingJobs.Clear();
  if (vehicleId == -1)
    return;
  // An unusable day shows the placeholder in both boxes and keeps them disabled.
  if (!IsDayUsable(vehicleId, ScreenReferenceDate))
  {
    for (int slot = 0; slot < 2; ++slot)
    {
      JobBox(this, slot)->addItem(Placeholder(AssignmentNotPossible));
      JobBox(this, slot)->selectItemAtIndex(0);
    }
    return;
  }
  const int instanceId = TourAt(vehicleId, ScreenReferenceDate);
  const Game::Instance instance(instanceId);
  const IdList<Game::Const::MaxNumJobs> jobs = instance.JobIds();
  // Slots below the tour's job count show those jobs, and the first slot after them offers the
  // jobs that fit the day. With one tour job, slot 0 shows it and slot 1 offers the fitting jobs;
  // with none, slot 0 offers them and slot 1 stays empty.
  for (int slot = 0; slot < 2; ++slot)
  {
    CEGUI::MultiColumnCombobox* box = JobBox(this, slot);
    bool enabled = false;
    if (slot < jobs.Size())
      enabled = FillTourJobSlot(box, this->jobComboData[slot], instance, jobs[slot]);
    else if (slot == jobs.Size())
    {
      // The query fills two things: the map from job id to planned tour and delivery time, and the
      // slot's dataset that the box draws from.
      Game::PlanningQueries::QueryJobsForVehicle(vehicleId, ScreenReferenceDate, this->fittingJobs,
                                                 this->jobComboData[slot]);
      box->Refresh();
      if (box->getItemCount() > 0)
      {
        // Each listed job is marked with its lateness, taken from the delivery time in its fitting
        // entry. Rows that are not in the map keep their plain text.
        for (int i = 0; i < box->getItemCount(); ++i)
        {
          auto* item = static_cast<CEGUI::MultiColumnCombobox::Item*>(box->getListboxItemFromIndex(static_cast<size_t>(i)));
          const int jobId = static_cast<int>(item->getID());
          if (this->fittingJobs.Contains(jobId))
            FormatJobLateness(item, jobId, this->fittingJobs.ValueOf(jobId).deliveryTime);
        }
        // The placeholder goes in front after the loop. Index 0 is then the "no job" choice, which
        // OnJobAccepted ignores through isFirstItemSelected.
        box->insertItemAtFront(Placeholder(NoJobScheduled));
        enabled = true;
      }
    }
    // A later slot keeps no rows of an earlier day: it waits for the first one to be filled.
    else
      DataUtil::SelectNone(this->jobComboData[slot]);
    // A box with no rows gets the placeholder so that selectItemAtIndex(0) has an item to pick.
    // Its enabled state stays as computed above.
    if (this->jobComboData[slot]->Values()->NumRows() == 0 || box->getItemCount() == 0)
      box->addItem(Placeholder(AssignmentNotPossible));
    box->setEnabled(enabled);
    box->clearAllSelections();
    box->selectItemAtIndex(0);
  }
}

void Screen21::ShowDayDrivers(int vehicleId)
{
  FillDriverCombos(this->driverData, this, vehicleId, ScreenReferenceDate);
  // A wrecked vehicle, or no vehicle at all, shows the driving order of no tour.
  const bool wrecked = vehicleId != -1 && Game::Vehicle(vehicleId).IsWrecked();
  ShowDrivingOrder(vehicleId == -1 || wrecked ? -1 : TourAt(vehicleId, ScreenReferenceDate), this);
}

void Screen21::ShowDayStations(int vehicleId)
{
  StopList stops;
  F::Array<F::DateTime> dates;
  F::Array<F::DateTime> departures;
  const int instanceId = TourAt(vehicleId, ScreenReferenceDate);
  if (HasSchedule(instanceId))
    dates = Game::Instance(instanceId).EstimateStationDates(&stops, &departures);
  // Without a scheduled tour the stop list stays empty, which disables the route button.
  FillTourStationList(stops, this, &dates, &departures);
  GetRouteBtnWindow(this)->setEnabled(stops.Size() > 0);
  // A day without a tour says so where its stations would stand.
  GetScreenWindow(this, "tour_hint")->setVisible(stops.IsEmpty());
}

void Screen21::ShowChanges()
{
  // Every handler ends here, directly after an accepted change or through ReportRefusal. The
  // occupancy and each day panel are therefore read again from the game.
  this->ShowOccupancy(this->SelectedVehicle());
  this->OnDaySelected(CEGUI::WindowEventArgs(DayCalendar(this)));
}

void Screen21::ReportRefusal(Game::Refusal refusal)
{
  // The panels are redrawn before the dialog opens, so the refusal is read against the fleet as it
  // now is.
  this->ShowChanges();
  ShowRefusal(refusal);
}

bool Screen21::OnVehicleSelected(const CEGUI::EventArgs& /*args*/)
{
  this->ShowChanges();
  return true;
}

bool Screen21::OnDaySelected(const CEGUI::EventArgs& /*args*/)
{
  // ScreenReferenceDate is shared with the helpers. A selected day before the earliest allowed
  // start is moved to that start, so a past day of the month plans from the earliest start.
  ScreenReferenceDate = Game::Manager::Instance()->EarliestStart(SelectedDay(DayCalendar(this)));
  const int vehicleId = this->SelectedVehicle();
  this->ShowDayJobs(vehicleId);
  this->ShowDayDrivers(vehicleId);
  this->ShowDayStations(vehicleId);
  FillServiceCombo(ScreenReferenceDate, vehicleId, this);
  return true;
}

bool Screen21::OnCalendarMouseMove(const CEGUI::EventArgs& args)
{
  // Uses the occupancies cached by ShowOccupancy, so the hover reflects the last redraw.
  GetCalendarCellDate(this, static_cast<const CEGUI::MouseEventArgs&>(args).position, this->occupancies);
  return true;
}

bool Screen21::OnJobAccepted(const CEGUI::EventArgs& args)
{
  auto* box = static_cast<CEGUI::MultiColumnCombobox*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
  const int slot = GetWindowIndex(box);
  const int vehicleId = this->SelectedVehicle();
  if (box->isDisabled() || vehicleId == -1 || slot < 0 || slot > 1 || box->isFirstItemSelected())
    return true;
  const int instanceId = TourAt(vehicleId, ScreenReferenceDate);
  const IdList<Game::Const::MaxNumJobs> jobs = Game::Instance(instanceId).JobIds();
  // In a slot that holds one of the tour's jobs, any pick other than the first item plans that job
  // on tour -1.
  if (slot < jobs.Size())
  {
    // Cargo on board stays on its tour.
    const Game::Refusal refusal = Game::Manager::Instance()->Operations().PlanJob(jobs[slot], -1);
    if (refusal != Game::Refusal::None)
    {
      this->ReportRefusal(refusal);
      return true;
    }
    this->ShowChanges();
    return true;
  }
  // The id must come from fittingJobs. In a release build an unknown id is ignored rather than
  // planned.
  const int jobId = box->GetSelectedId();
  // The box lists the day's fitting jobs, each with the tour the list planned it on; the
  // operations refuse a job that ended or a tour that changed since.
  F_ASSERT_MSG(this->fittingJobs.Contains(jobId), "the box lists only the day's fitting jobs");
  if (!this->fittingJobs.Contains(jobId))
    return true;
  const Game::Refusal refusal =
    Game::Manager::Instance()->Operations().PlanJob(jobId, this->fittingJobs.ValueOf(jobId).instanceId);
  if (refusal != Game::Refusal::None)
  {
    this->ReportRefusal(refusal);
    return true;
  }
  this->ShowChanges();
  return true;
}

bool Screen21::OnDriverAccepted(const CEGUI::EventArgs& args)
{
  auto* box = static_cast<CEGUI::MultiColumnCombobox*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
  const int slot = GetWindowIndex(box);
  const int vehicleId = this->SelectedVehicle();
  if (box->isDisabled() || vehicleId == -1 || slot < 0 || slot > 1)
    return true;
  // The chosen staff id is bound to the slot of the box that fired, from the reference day on.
  const int staffId = box->GetSelectedId();
  // Vacation, sickness or another tour of the driver from that day on refuse the binding.
  if (const Game::Refusal refusal =
        Game::Manager::Instance()->Operations().BindDriver(vehicleId, slot, staffId, ScreenReferenceDate);
      refusal != Game::Refusal::None)
  {
    this->ReportRefusal(refusal);
    return true;
  }
  this->ShowChanges();
  return true;
}

bool Screen21::OnDrivingOrderAccepted(const CEGUI::EventArgs& /*args*/)
{
  // Without a tour on the day there is nothing to reorder. The pick counts as accepted and the
  // panels are only redrawn.
  const int instanceId = TourAt(this->SelectedVehicle(), ScreenReferenceDate);
  if (const Game::Refusal refusal = IsInstance(instanceId) ? ApplyDrivingOrder(instanceId, this) : Game::Refusal::None;
      refusal != Game::Refusal::None)
  {
    this->ReportRefusal(refusal);
    return true;
  }
  this->ShowChanges();
  return true;
}

bool Screen21::OnRouteClicked(const CEGUI::EventArgs& /*args*/)
{
  const int instanceId = TourAt(this->SelectedVehicle(), ScreenReferenceDate);
  // Only a tour with a schedule opens the route screen, and its id and this screen are passed
  // along.
  if (HasSchedule(instanceId))
    this->SwitchToScreen(0, 1, instanceId, F::Ptr<F::RefCounted>(this));
  return true;
}

namespace
{
/// The wanted condition class of the service box's selected item; -1 for none.
int WantedCondition(const ScreenHandler* screen)
{
  // The service box ids double as condition classes. An empty selection, or an id that is no
  // service class, yields -1.
  const CEGUI::ListboxItem* item = static_cast<CEGUI::ComboboxEx*>(GetServiceWindow(screen))->getSelectedItem();
  const int wanted = item != nullptr ? static_cast<int>(item->getID()) : -1;
  return Game::Condition::IsServiceClass(wanted) ? wanted : -1;
}
} // namespace

bool Screen21::OnServiceAccepted(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicle();
  const int wanted = WantedCondition(this);
  if (vehicleId == -1 || wanted == -1)
    return true;
  const Game::Vehicle vehicle(vehicleId);
  const F::DateTime date = ScreenReferenceDate;
  // While a service still runs past the date, no planned day can match, and the condition after
  // that service is compared. Otherwise the day and condition of the next planned service are
  // compared, so picking the plan that already stands asks nothing.
  const bool inService = date < vehicle.ServiceUntil();
  const F::DateTime plannedDay = inService ? F::DateTime::MinValue : vehicle.NextServiceDate().ToWholeDays().since;
  const int plannedCondition = inService ? vehicle.ConditionAfterService() : vehicle.ServiceCondition();
  if (plannedDay == date.Date() && plannedCondition == wanted)
    return true;
  if (const Game::Refusal refusal = Game::Manager::Instance()->Operations().CanServiceVehicle(vehicleId, wanted, date);
      refusal != Game::Refusal::None)
  {
    this->ReportRefusal(refusal);
    return true;
  }
  const float cost = vehicle.ServiceCostCombined(wanted);
  // A cost that is not above zero picks the text for merely moving the service. Either text gets
  // the date and the formatted cost filled in.
  F::String question = Loca::Instance()->GetString(cost > 0.0f ? &ServiceMessageFormat : &MoveServiceMessage);
  question.Replace("${0}", Loca::FormatDate(1, date));
  question.Replace("${1}", Loca::Instance()->FormatCurrency(cost));
  // The dialog returns at once. The service is ordered only in OnServiceConfirmed, which reads the
  // vehicle and the class again from the grid and the box.
  UiUtil::ShowYesNoDialog(F::String(), question, CEGUI::Event::Subscriber(&Screen21::OnServiceConfirmed, this),
                          CEGUI::Event::Subscriber(&Screen21::OnServiceDeclined, this));
  return true;
}

bool Screen21::OnServiceConfirmed(const CEGUI::EventArgs& /*args*/)
{
  const int vehicleId = this->SelectedVehicle();
  const int wanted = WantedCondition(this);
  if (vehicleId == -1 || wanted == -1)
    return true;
  // ServiceVehicle may still refuse after the question, for example when the game changed
  // meanwhile. The refusal then gets the same dialog and redraw.
  if (const Game::Refusal refusal =
        Game::Manager::Instance()->Operations().ServiceVehicle(vehicleId, wanted, ScreenReferenceDate);
      refusal != Game::Refusal::None)
  {
    this->ReportRefusal(refusal);
    return true;
  }
  this->ShowChanges();
  return true;
}

bool Screen21::OnServiceDeclined(const CEGUI::EventArgs& /*args*/)
{
  // Declining refills the box, so it shows the service as planned rather than the class just
  // picked.
  FillServiceCombo(ScreenReferenceDate, this->SelectedVehicle(), this);
  return true;
}
