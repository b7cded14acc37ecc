// Screen30: the staff.
#include "game/screens/screen30.h"

#include "framework/io/iodevice.h"
#include "game/db/gamecolumns.h"
#include "game/db/paramtext.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/staff.h"
#include "game/gui/calendar.h"
#include "game/gui/comboboxex.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screen10.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen30Class = class Screen30;
F_IMPLEMENT_CLASS(Screen30Class, "Screen30", "SC30", ScreenHandler);

namespace
{
// The assignment combo offers to move a vacation by 1 to 3 weeks earlier or later, never by 0.
constexpr int MaxVacationMove = 3;

CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }
Calendar* ScreenCalendar(const ScreenHandler* screen) { return static_cast<Calendar*>(GetCalendarWindow(screen)); }
CEGUI::ComboboxEx* Combo(CEGUI::Window* window) { return static_cast<CEGUI::ComboboxEx*>(window); }

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

// Negative ids (no selection) are rejected before the lookup; hired means the id has a row in
// StaffHired.
bool IsHired(int id) { return id >= 0 && TramixDb::Instance()->HasRow(TableId::StaffHired, id); }

F::DateTimeRange CalendarRange(const ScreenHandler* screen) { return ScreenCalendar(screen)->ShownRange(); }

/// "<amount> (<twice the amount> <costs>)", the salary with what it costs the company.
F::String SalaryText(int salary)
{
  Loca* loca = Loca::Instance();
  return loca->FormatCurrency(static_cast<float>(salary)) + " (" + loca->FormatCurrency(2.0f * salary) + " " +
         Text(SalaryCosts) + ")";
}

/// The id of the chosen entry; `none` when nothing is chosen.
int SelectedItemId(const CEGUI::Combobox* combo, int none)
{
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  return item != nullptr ? static_cast<int>(item->getID()) : none;
}

// The text is cleared too, so an emptied box shows no old entry.
void ResetCombo(CEGUI::Combobox* combo)
{
  combo->resetList();
  combo->setText(CEGUI::String());
}
} // namespace

// Photos load on the IO thread pool; OnFrame polls until the selected employee's photo is ready.
Screen30::Screen30() : imageLoader(new ImageLoader(F::Io::IoDevice::Instance()->GetThreadPool())) {}

Screen30::~Screen30()
{
  this->occupancies.Clear();
  this->imageLoader->ReleaseAll();
  this->employeeData.Clear();
}

const F::String& Screen30::GetTitle() const { return Loca::Instance()->GetString(&::Screen30); }

bool Screen30::OnLoad()
{
  CEGUI::GridView* grid = Grid(this);
  this->employeeData = BindStaffGrid(this, grid);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen30::OnStaffSelected, this)));
  Calendar* calendar = ScreenCalendar(this);
  // The cells exist from the first layout on; the screen paints them before any rescaling.
  calendar->Layout();
  this->events.Add(calendar->subscribeEvent(Calendar::EventSelectionChanged,
                                            CEGUI::Event::Subscriber(&Screen30::OnCalendarSelectionChanged, this)));
  this->events.Add(calendar->subscribeEvent(CEGUI::Window::EventMouseMove,
                                            CEGUI::Event::Subscriber(&Screen30::OnCalendarMouseMove, this)));
  this->events.Add(GetCancelBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen30::OnCancelClicked, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen30::OnAcceptClicked, this)));
  // All three choices share one handler, which rechecks whether Accept may be pressed.
  for (CEGUI::Window* combo : {GetSalaryWindow(this), GetBonusWindow(this), GetAssignmentWindow(this)})
    this->events.Add(combo->subscribeEvent(CEGUI::Combobox::EventListSelectionAccepted,
                                           CEGUI::Event::Subscriber(&Screen30::OnChoiceAccepted, this)));
  this->focusWindow = grid;
  return true;
}

void Screen30::OnUnload() { this->employeeData.Clear(); }

// The calendar opens on the month of the earliest start, and the grid starts on its first row with
// the default sort.
void Screen30::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  ScreenCalendar(this)->SetMonth(Game::Manager::Instance()->EarliestStart(Game::Manager::Instance()->Now()));
  this->RefreshGrid(false, false);
}

// Emptying the grid and ShowStaffMember(-1) clear the name fields and the photo; the loaded images
// and the painted occupancies are released.
void Screen30::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  Grid(this)->resetList();
  this->imageLoader->ReleaseAll();
  this->ShowStaffMember(-1);
  this->occupancies.Clear();
}

// Runs each frame while a selected employee has no photo shown. An empty result leaves the Image
// property empty, so the next frame tries again.
void Screen30::OnFrame()
{
  const int id = Grid(this)->GetSelectedId();
  CEGUI::Window* image = GetStaffImgWindow(this);
  if (id < 0 || !image->getProperty("Image").empty())
    return;
  // The row may be gone while its photo still loads (the employee left): the photo is dropped.
  if (!IsHired(id))
    return;
  const F::String photo = LoadStaffImage(Game::Staff(id).ImageId(), this->imageLoader.get());
  if (!photo.IsEmpty())
    image->setProperty("Image", photo.AsCeguiString());
}

// Shows only staff whose HiredSince is not after now. With keepSelection the previous id is
// selected again if it is still listed, else the first row; with no rows, OnStaffSelected runs
// directly so the panels are cleared.
void Screen30::RefreshGrid(bool keepSelection, bool keepSort)
{
  if (!this->employeeData.IsValid())
    return;
  this->employeeData->Filter()->Clear();
  this->employeeData->Filter()->AddLessOrEqualCheck(F::Attr::Attribute(Attr::HiredSince, Game::Manager::Instance()->Now()));
  this->employeeData->PerformQuery();
  CEGUI::GridView* grid = Grid(this);
  const int selected = grid->GetSelectedId();
  if (keepSort)
    RefreshGridKeepingSort(grid);
  else
    grid->Refresh();
  if (keepSelection && selected >= 0 && grid->selectRowWithID(static_cast<unsigned>(selected)))
    return;
  if (!grid->selectFirstRow())
    this->OnStaffSelected(CEGUI::WindowEventArgs(grid));
}

// An id that is not hired leaves all three strings empty, which clears the fields and the photo.
void Screen30::ShowStaffMember(int id)
{
  F::String lastName;
  F::String firstName;
  F::String photo;
  if (IsHired(id))
  {
    const Game::Staff employee(id);
    lastName = employee.Name();
    firstName = employee.FirstName();
    photo = LoadStaffImage(employee.ImageId(), this->imageLoader.get());
  }
  GetLastnameWindow(this)->setText(lastName.AsCeguiString());
  GetFirstnameWindow(this)->setText(firstName.AsCeguiString());
  GetStaffImgWindow(this)->setProperty("Image", photo.AsCeguiString());
}

// Stores the painted list so that OnCalendarMouseMove can describe the hovered cell; an employee
// who is not hired gets an empty list.
void Screen30::ShowOccupancy(int id)
{
  Game::OccupancyList list;
  if (IsHired(id))
    list = Game::Staff(id).QueryOccupancies(CalendarRange(this), Game::Occupancy::AllKinds);
  GetOccupancyIcon(this, list);
  this->occupancies = list;
}

// Offers the current salary and up to two margin steps either way, clipped to MinSalary and
// MaxSalary. Both boxes are disabled when the employee's HiredUntil falls within the calendar's
// shown range.
void Screen30::FillSalaryAndBonus(int id)
{
  CEGUI::ComboboxEx* salaryBox = Combo(GetSalaryWindow(this));
  CEGUI::ComboboxEx* bonusBox = Combo(GetBonusWindow(this));
  ResetCombo(salaryBox);
  ResetCombo(bonusBox);
  if (!IsHired(id))
  {
    salaryBox->setEnabled(false);
    bonusBox->setEnabled(false);
    return;
  }
  const Game::Staff employee(id);
  const bool leaving = CalendarRange(this).Includes(employee.HiredUntil());
  const int salary = employee.Salary();
  // Candidates rise with i, so one above MaxSalary ends the loop, while one below MinSalary is
  // only skipped. Example: at MinSalary plus one margin, i = -2 is skipped and the items run from
  // MinSalary to MinSalary plus three margins.
  for (int i = -2; i <= 2; ++i)
  {
    const int candidate = salary + Finances::SalaryMargin * i;
    if (candidate < Finances::MinSalary)
      continue;
    if (candidate > Finances::MaxSalary)
      break;
    F::String text = SalaryText(candidate);
    if (i != 0)
      text = Text(i < 0 ? SalaryDownTo : SalaryUpTo) + " " + text;
    salaryBox->addItem(UiUtil::CreateTextItem(text, static_cast<unsigned>(candidate), Alignment::Left));
  }
  salaryBox->handleUpdatedListItemData();
  // The current salary is preselected, so accepting without a change sends the same salary.
  salaryBox->selectItemWithID(static_cast<unsigned>(salary));
  salaryBox->setEnabled(!leaving);

  // All bonus items share the id -1; ChosenChanges reads the bonus by its index, which equals the
  // number of bonus steps, with index 0 meaning none.
  bonusBox->addItem(UiUtil::CreateTextItem(Text(NoBonus), static_cast<unsigned>(-1), Alignment::Left));
  for (int step = 1; step <= Game::PlayerOperations::MaxBonusSteps; ++step)
    bonusBox->addItem(UiUtil::CreateTextItem(
      Loca::Instance()->FormatCurrency(static_cast<float>(step * Finances::BonusMargin)) + " " + Text(Bonus),
      static_cast<unsigned>(-1), Alignment::Left));
  bonusBox->handleUpdatedListItemData();
  bonusBox->setItemSelectState(static_cast<size_t>(0), true);
  bonusBox->setEnabled(!leaving);
}

// Uses the date set by the last calendar click. Moves are offered only when a vacation slot covers
// that date before HiredUntil, and only those CanMoveVacation allows; the box is enabled only if
// at least one move was added.
void Screen30::FillAssignmentCombo(int id)
{
  const F::DateTime date = ScreenReferenceDate;
  CEGUI::ComboboxEx* box = Combo(GetAssignmentWindow(this));
  ResetCombo(box);
  box->addItem(UiUtil::CreatePlaceholderItem(Text(NoAssignments), 0, Alignment::Left));
  if (IsHired(id))
  {
    const Game::Staff employee(id);
    const int slot = date < employee.HiredUntil() ? employee.VacationSlotAt(date) : -1;
    if (slot >= 0)
    {
      for (int weeks = -MaxVacationMove; weeks <= MaxVacationMove; ++weeks)
      {
        if (weeks == 0 || !employee.CanMoveVacation(slot, weeks))
          continue;
        const F::String& format = Text(weeks < 0 ? VacationPrepone : VacationPostpone);
        // The text shows the distance without sign; the sign lives in the item id. Example: -2
        // gives the prepone text with 2.
        box->addItem(UiUtil::CreateTextItem(F::String::FromFormatWide(format.AsWideCharPtr(), weeks < 0 ? -weeks : weeks),
                                            static_cast<unsigned>(weeks), Alignment::Left));
      }
    }
  }
  box->handleUpdatedListItemData();
  box->setItemSelectState(static_cast<size_t>(0), true);
  box->setEnabled(box->getItemCount() > 1);
}

void Screen30::ReportChangedStaff(Game::Refusal refusal)
{
  this->RefreshGrid(true, true);
  ShowRefusal(refusal);
}

// Returns -1 for no selection and for an employee who has left; in the latter case the grid has
// already been refreshed and the refusal shown.
int Screen30::SelectedEmployee()
{
  const int id = Grid(this)->GetSelectedId();
  // The list is read on activation and after the player's changes; an employee may have left since.
  if (id >= 0 && !IsHired(id))
  {
    this->ReportChangedStaff(Game::Refusal::StaffGone);
    return -1;
  }
  return id;
}

// Refreshes the list after a lay-off or change, then reruns the calendar handler, which ignores
// its argument, to rebuild the vacation choices.
void Screen30::ShowChangedEmployee()
{
  this->RefreshGrid(true, true);
  // The reference date and the vacation choices as a click on the calendar's day gives them.
  this->OnCalendarSelectionChanged(CEGUI::WindowEventArgs(this->RootWindow()));
}

bool Screen30::OnStaffSelected(const CEGUI::EventArgs& /*args*/)
{
  const int id = this->SelectedEmployee();
  // A departed employee's list has been refilled, and the new selection shown.
  if (id != Grid(this)->GetSelectedId())
    return true;
  this->ShowStaffMember(id);
  this->ShowOccupancy(id);
  this->FillSalaryAndBonus(id);
  this->FillAssignmentCombo(id);
  // Accept stays disabled until a choice passes CanApplyStaffChanges; the lay-off button depends
  // only on CanLayOffStaff.
  GetAcceptBtnWindow(this)->setEnabled(false);
  GetCancelBtnWindow(this)->setEnabled(Game::Manager::Instance()->Operations().CanLayOffStaff(id) == Game::Refusal::None);
  Grid(this)->moveToFront();
  return true;
}

bool Screen30::OnCalendarSelectionChanged(const CEGUI::EventArgs& /*args*/)
{
  const Calendar* calendar = ScreenCalendar(this);
  // Cells are counted row by row from StartDate; with NumCols 7, row 2 column 3 is StartDate plus
  // 17 days.
  const F::DateTime day =
    calendar->StartDate() + F::TimeSpan(calendar->selectedRow * Calendar::NumCols + calendar->selectedColumn, 0, 0, 0);
  // The same date goes to ChosenChanges as vacationDate when the changes are applied.
  ScreenReferenceDate = Game::Manager::Instance()->EarliestStart(day);
  this->FillAssignmentCombo(Grid(this)->GetSelectedId());
  return true;
}

bool Screen30::OnCalendarMouseMove(const CEGUI::EventArgs& args)
{
  // Uses the occupancies stored by ShowOccupancy for the hovered cell.
  GetCalendarCellDate(this, static_cast<const CEGUI::MouseEventArgs&>(args).position, this->occupancies);
  return true;
}

bool Screen30::OnChoiceAccepted(const CEGUI::EventArgs& /*args*/)
{
  const int id = Grid(this)->GetSelectedId();
  GetAcceptBtnWindow(this)->setEnabled(
    Game::Manager::Instance()->Operations().CanApplyStaffChanges(this->ChosenChanges(id)) == Game::Refusal::None);
  return true;
}

bool Screen30::OnCancelClicked(const CEGUI::EventArgs& /*args*/)
{
  const int id = this->SelectedEmployee();
  if (id < 0)
    return true;
  // The list is refreshed whether or not the lay-off was refused, and the refusal is shown
  // afterwards.
  const Game::Refusal refusal = Game::Manager::Instance()->Operations().LayOffStaff(id);
  this->ShowChangedEmployee();
  if (refusal != Game::Refusal::None)
    ShowRefusal(refusal);
  return true;
}

bool Screen30::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  const int id = this->SelectedEmployee();
  if (id < 0)
    return true;
  const Game::Refusal refusal = Game::Manager::Instance()->Operations().ApplyStaffChanges(this->ChosenChanges(id));
  this->ShowChangedEmployee();
  if (refusal != Game::Refusal::None)
    ShowRefusal(refusal);
  return true;
}

// With nothing chosen, the salary falls back to 0 and the bonus to 0 steps; the vacation
// placeholder's id 0 means no move.
Game::PlayerOperations::StaffChanges Screen30::ChosenChanges(int id) const
{
  Game::PlayerOperations::StaffChanges chosen;
  chosen.staffId = id;
  chosen.salary = SelectedItemId(Combo(GetSalaryWindow(this)), 0);
  const CEGUI::Combobox* bonusBox = Combo(GetBonusWindow(this));
  const CEGUI::ListboxItem* bonus = bonusBox->getSelectedItem();
  chosen.bonusSteps = bonus != nullptr ? static_cast<int>(bonusBox->getItemIndex(bonus)) : 0;
  chosen.vacationDate = ScreenReferenceDate;
  chosen.vacationWeeks = SelectedItemId(Combo(GetAssignmentWindow(this)), 0);
  return chosen;
}
