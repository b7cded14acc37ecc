// Screen30, the staff screen, on a headless game with the real layouts: the salary, bonus and
// vacation choices, what the accept button applies, notice with and without a pending
// resignation, and the changes the game makes under the player's hands.
#include "game/screens/screen30.h"

#include "game/gameplay/company.h"
#include "game/gameplay/messagemanager.h"
#include "game/screens/screen00.h"
#include "game/gui/calendar.h"
#include "game/gui/gridview.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"
#include "game/screens/tourgame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using TestSupport::AcceptItem;
// The title's string id shares the class's name and hides it.
using StaffScreen = class Screen30;

// Adds whole days and nothing else.
F::DateTime Days(F::DateTime date, int days) { return date + F::TimeSpan(days, 0, 0, 0); }

void Click(CEGUI::Window* button)
{
  CEGUI::WindowEventArgs args(button);
  // Fires the click event directly on the button, without going through the mouse.
  button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
}

std::vector<int> ItemIds(const CEGUI::Combobox* box)
{
  std::vector<int> ids;
  // For the salary box the ids are the salary amounts. For the assignment box they are week
  // shifts, 0 meaning no move, as the move of 7 days for id 1 shows.
  for (size_t i = 0; i < box->getItemCount(); ++i)
    ids.push_back(static_cast<int>(box->getListboxItemFromIndex(i)->getID()));
  return ids;
}

/// The newest row of the Messages table, -1 when none.
int NewestMessage()
{
  const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
  int newest = -1;
  // Deleted rows stay in the table's values and are skipped. The highest remaining id is the
  // message added last.
  for (int row = 0; row < values->NumRows(); ++row)
    if (!values->IsRowDeleted(row))
      newest = std::max(newest, values->GetInt(Attr::Id, row));
  return newest;
}

std::string ItemText(const CEGUI::Combobox* box, size_t index) { return box->getListboxItemFromIndex(index)->getText().c_str(); }

int SelectedIndex(const CEGUI::Combobox* box)
{
  const CEGUI::ListboxItem* item = box->getSelectedItem();
  return item != nullptr ? static_cast<int>(box->getItemIndex(item)) : -1;
}

class Screen30Test : public TestSupport::TourGame
{
protected:
  // Each test starts on the staff screen with the employee the list selects first.
  void SetUp() override
  {
    TourGame::SetUp();
    SwitchTo(3, 0);
    ASSERT_EQ(game->CurrentScreen(), Screen(3, 0));
    staffId = Grid()->GetSelectedId();
    // Every later change and check goes through this id.
    ASSERT_GE(staffId, 0) << "a new company has employees";
    // A clean calendar: one vacation four weeks ahead, nothing else planned.
    TramixDb::Transaction transaction;
    Game::Staff employee(staffId);
    vacationStart = Days(Game::WeekStart(Manager()->Now()), 28);
    employee.SetVacationDate(0, vacationStart);
    employee.SetVacationDate(1, F::DateTime::MinValue);
    SetSickness(F::DateTime::MinValue, 0);
    Row().SetInt(Attr::Loyalty, 0);
  }

  CEGUI::GridView* Grid() const { return static_cast<CEGUI::GridView*>(GetGridWindow(Staff())); }
  StaffScreen* Staff() const { return static_cast<StaffScreen*>(Screen(3, 0).Get()); }
  // Finds a combobox of the screen by its part name, such as salary, bonus or assignment.
  CEGUI::Combobox* Box(const char* part) const { return static_cast<CEGUI::Combobox*>(GetScreenWindow(Staff(), part)); }
  TableRow Row() const { return TramixDb::Instance()->GetTableRow(TableId::StaffHired, staffId); }
  void SetSickness(F::DateTime from, int days) const
  {
    Row().SetDateTime(Attr::SickFrom, from);
    // MinValue as the start clears both dates; otherwise the sickness lasts the given number of
    // days from the start.
    Row().SetDateTime(Attr::SickUntil, from == F::DateTime::MinValue ? from : Days(from, days));
  }
  /// Selects the employee again, as a click on the row does.
  void Reselect() const
  {
    // Clearing first makes the selection a change, so data written behind the screen's back is
    // shown.
    Grid()->clearAllSelections();
    ASSERT_TRUE(Grid()->selectRowWithID(static_cast<unsigned>(staffId)));
  }
  /// A click on the calendar day.
  void PickDay(F::DateTime day) const { ASSERT_TRUE(static_cast<Calendar*>(GetCalendarWindow(Staff()))->SelectDate(day)); }
  std::string DialogText() const { return UiUtil::FindWindow("info_caption_text")->getText().c_str(); }

  int staffId = -1;
  F::DateTime vacationStart;
};

TEST_F(Screen30Test, TheSalaryListOffersTwoStepsEitherWayWithinTheBounds)
{
  const struct
  {
    int salary;
    std::vector<int> offered;
  } cases[] = {
    {500, {500, 1000, 1500}},
    {3000, {2000, 2500, 3000, 3500}},
    {3500, {2500, 3000, 3500}},
    {2000, {1000, 1500, 2000, 2500, 3000}},
  };
  const std::string down = Loca::Instance()->GetString(&SalaryDownTo).AsCharPtr();
  const std::string up = Loca::Instance()->GetString(&SalaryUpTo).AsCharPtr();
  for (const auto& c : cases)
  {
    Row().SetInt(Attr::Salary, c.salary);
    Reselect();
    CEGUI::Combobox* box = Box("salary");
    EXPECT_EQ(c.offered, ItemIds(box)) << c.salary;
    ASSERT_NE(nullptr, box->getSelectedItem());
    // The current salary is preselected in the box.
    EXPECT_EQ(c.salary, static_cast<int>(box->getSelectedItem()->getID())) << "the current salary is chosen";
    for (size_t i = 0; i < box->getItemCount(); ++i)
    {
      const int offered = c.offered[i];
      const std::string text = ItemText(box, i);
      // rfind with position 0 tests for a prefix: lower amounts start with the "down to" text,
      // higher ones with the "up to" text, and the current one with neither.
      EXPECT_EQ(offered < c.salary, text.rfind(down, 0) == 0) << text;
      EXPECT_EQ(offered > c.salary, text.rfind(up, 0) == 0) << text;
      EXPECT_NE(std::string::npos, text.find("Personalkosten")) << text;
    }
    EXPECT_FALSE(box->isDisabled());
  }
}

TEST_F(Screen30Test, AcceptAppliesTheChosenSalaryAndPaysTheBonusOnce)
{
  // From 500 the salary list is {500, 1000, 1500}, so item 1 is a raise to 1000.
  Row().SetInt(Attr::Salary, 500);
  Reselect();
  CEGUI::Window* accept = GetAcceptBtnWindow(Staff());
  EXPECT_TRUE(accept->isDisabled()) << "nothing chosen yet";
  // Five bonus items, with item 0, no bonus, preselected.
  EXPECT_EQ(5u, Box("bonus")->getItemCount());
  EXPECT_EQ(0, SelectedIndex(Box("bonus")));
  AcceptItem(Box("salary"), 1);
  // Bonus item 3 is 1500 according to the loyalty rule below, which gives +3.
  AcceptItem(Box("bonus"), 3);
  EXPECT_FALSE(accept->isDisabled());
  Click(accept);
  const Game::Staff employee(staffId);
  EXPECT_EQ(1000, employee.Salary());
  // +5 for a raise by one step, +1 for each 500 of bonus.
  EXPECT_EQ(5 + 3, employee.Loyalty());
  // Selected again: the choices show the new state and the button waits for a new choice.
  EXPECT_EQ(staffId, Grid()->GetSelectedId());
  EXPECT_EQ(1000, static_cast<int>(Box("salary")->getSelectedItem()->getID()));
  EXPECT_EQ(0, SelectedIndex(Box("bonus")));
  EXPECT_TRUE(accept->isDisabled());
  // The event is fired directly, so this checks the screen's handler and not the button's disabled
  // state.
  Click(accept);
  EXPECT_EQ(8, Game::Staff(staffId).Loyalty()) << "a second click pays nothing more";
}

TEST_F(Screen30Test, APickedVacationDayOffersTheMovesTheCalendarAllows)
{
  const F::DateTime vacationEnd = Days(vacationStart, Game::Staff::VacationDays);
  // The second vacation stands for anything planned: a tour, a training, another vacation.
  const struct
  {
    const char* what;
    F::DateTime otherVacation;
    int pickedDay;
    std::vector<int> offered;
  } cases[] = {
    {"nothing in the way", F::DateTime::MinValue, 2, {0, -3, -2, -1, 1, 2, 3}},
    {"another vacation two weeks after", Days(vacationEnd, 14), 2, {0, -3, -2, -1, 1, 2}},
    {"another vacation up to the week before", Days(vacationStart, -27), 2, {0, 1, 2, 3}},
    {"a day outside the vacation", F::DateTime::MinValue, -2, {0}},
  };
  for (const auto& c : cases)
  {
    Game::Staff(staffId).SetVacationDate(1, c.otherVacation);
    Reselect();
    PickDay(Days(vacationStart, c.pickedDay));
    const CEGUI::Combobox* box = Box("assignment");
    EXPECT_EQ(c.offered, ItemIds(box)) << c.what;
    EXPECT_EQ(0, SelectedIndex(box)) << c.what;
    // The box is enabled only when there is a move to choose.
    EXPECT_EQ(c.offered.size() > 1, !box->isDisabled()) << c.what;
  }
  Game::Staff(staffId).SetVacationDate(1, F::DateTime::MinValue);
  Reselect();
  PickDay(Days(vacationStart, 2));
  EXPECT_EQ("Urlaub um 3\xC2\xA0Wo. vorziehen", ItemText(Box("assignment"), 1));
  EXPECT_EQ("Urlaub um 1\xC2\xA0Wo. verschieben", ItemText(Box("assignment"), 4));
  // Item 4 is a shift of +1 week, so the start moves by 7 days.
  AcceptItem(Box("assignment"), 4);
  Click(GetAcceptBtnWindow(Staff()));
  EXPECT_EQ(Days(vacationStart, 7), Game::Staff(staffId).VacationRange(0).since);
  EXPECT_EQ(Game::Staff::MovedVacationLoyalty, Game::Staff(staffId).Loyalty());
}

TEST_F(Screen30Test, AVacationMoveThatNoLongerFitsIsRefusedWithAMessage)
{
  const struct
  {
    const char* what;
    // Each change happens after the move was chosen and before the accept.
    std::function<void()> change;
  } cases[] = {
    {"the employee fell ill until into the chosen week",
     [this] { SetSickness(Days(Manager()->Now(), -1), Game::Staff::VacationDays + 30); }},
    {"another vacation was planned into the chosen week",
     [this] { Game::Staff(staffId).SetVacationDate(1, Days(vacationStart, Game::Staff::VacationDays + 3)); }},
    {"the vacation was given up", [this] { Game::Staff(staffId).SetVacationDate(0, F::DateTime::MinValue); }},
    {"the vacation has moved elsewhere", [this] { Game::Staff(staffId).SetVacationDate(0, Days(vacationStart, -21)); }},
  };
  for (const auto& c : cases)
  {
    // Each case restores the SetUp calendar, since the previous change left the data altered.
    Game::Staff(staffId).SetVacationDate(0, vacationStart);
    Game::Staff(staffId).SetVacationDate(1, F::DateTime::MinValue);
    SetSickness(F::DateTime::MinValue, 0);
    Reselect();
    PickDay(Days(vacationStart, 2));
    AcceptItem(Box("assignment"), 4); // one week later
    c.change();
    // Read after the change, because the refused accept must leave the vacation as the change set
    // it.
    const F::DateTimeRange changed = Game::Staff(staffId).VacationRange(0);
    Click(GetAcceptBtnWindow(Staff()));
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.what;
    EXPECT_EQ(Loca::Instance()->GetString(&StaffVacationNotMoved).AsCharPtr(), DialogText()) << c.what;
    TestSupport::CloseDialog();
    EXPECT_TRUE(changed == Game::Staff(staffId).VacationRange(0)) << c.what << ": the vacation stays where it is";
    EXPECT_EQ(0, Game::Staff(staffId).Loyalty()) << c.what << ": no loyalty is charged";
  }
}

TEST_F(Screen30Test, NoticeEndsTheEmploymentAndDeletesAPendingResignation)
{
  const F::DateTime now = Manager()->Now();
  // Notice runs to the start of the month after next; the resigned cases set the day before that.
  const F::DateTime noticeEnd = Game::MonthStart(now).AddMonths(2);
  const struct
  {
    const char* what;
    bool resigned;
    // The resignation message's date in days from now. A message dated in the future still allows
    // notice; one dated yesterday counts as already announced.
    int messageDay;
    bool noticePossible;
  } cases[] = {
    {"no notice yet", false, 0, true},
    {"a resignation announced for later", true, 3, true},
    {"a resignation already announced", true, -1, false},
  };
  for (const auto& c : cases)
  {
    int messageId = -1;
    {
      TramixDb::Transaction transaction;
      // Not resigned: employment runs 120 months ahead, well past the notice end.
      Row().SetDateTime(Attr::HiredUntil, c.resigned ? Days(noticeEnd, -1) : now.AddMonths(120));
      if (c.resigned)
      {
        DataUtil::Params params;
        params.Set("subject_id", F::String(MsgResignationSubject.name));
        params.Set("content_id", F::String(MsgResignationMain.name));
        DataUtil::SetIntParam(params, "staff_id", staffId);
        // Adding the message writes a row to the Messages table, which NewestMessage reads right
        // after.
        Manager()->GetMessageManager()->AddMessage(1, params, true, false, Days(now, c.messageDay), F::DateTime::MinValue);
      }
    }
    if (c.resigned)
      messageId = NewestMessage();
    EXPECT_EQ(c.resigned, messageId >= 0) << c.what;
    Reselect();
    EXPECT_EQ(c.noticePossible, !GetCancelBtnWindow(Staff())->isDisabled()) << c.what;
    if (!c.noticePossible)
    {
      // The announced resignation is removed after the check, and the change is committed.
      TramixDb::Instance()->GetTableRow(TableId::Messages, messageId).DeleteRow();
      TramixDb::Instance()->CommitChanges();
      continue;
    }
    Click(GetCancelBtnWindow(Staff()));
    // After notice is given, a pending resignation message is gone.
    EXPECT_FALSE(c.resigned && TramixDb::Instance()->HasRow(TableId::Messages, messageId)) << c.what;
    if (!c.resigned)
    {
      EXPECT_EQ(noticeEnd, Game::Staff(staffId).HiredUntil()) << c.what;
    }
    // The button is disabled afterwards, so notice can be given only once.
    EXPECT_TRUE(GetCancelBtnWindow(Staff())->isDisabled()) << c.what << ": notice is given once";
  }
}

TEST_F(Screen30Test, NoticeRefusedMeanwhileKeepsTheResignationAndSaysWhy)
{
  const F::DateTime now = Manager()->Now();
  Reselect();
  // Notice is possible when the employee is selected, before the resignation below.
  ASSERT_FALSE(GetCancelBtnWindow(Staff())->isDisabled());
  // The employee resigns, and the message is out, before the click.
  const F::DateTime resigned = Days(Game::MonthStart(now).AddMonths(2), -1);
  int messageId = -1;
  {
    TramixDb::Transaction transaction;
    // The resignation is written without reselecting, so the screen still offers notice.
    Row().SetDateTime(Attr::HiredUntil, resigned);
    DataUtil::Params params;
    params.Set("content_id", F::String(MsgResignationMain.name));
    DataUtil::SetIntParam(params, "staff_id", staffId);
    Manager()->GetMessageManager()->AddMessage(1, params, true, false, Days(now, -1), F::DateTime::MinValue);
  }
  messageId = NewestMessage();
  const int loyalty = Game::Staff(staffId).Loyalty();
  Click(GetCancelBtnWindow(Staff()));
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Loca::Instance()->GetString(&StaffNoticeRefused).AsCharPtr(), DialogText());
  TestSupport::CloseDialog();
  EXPECT_TRUE(TramixDb::Instance()->HasRow(TableId::Messages, messageId)) << "the announced resignation stays";
  EXPECT_EQ(resigned, Game::Staff(staffId).HiredUntil());
  // The refusal charges no loyalty.
  EXPECT_EQ(loyalty, Game::Staff(staffId).Loyalty());
  EXPECT_TRUE(GetCancelBtnWindow(Staff())->isDisabled());
}

TEST_F(Screen30Test, ARefusedVacationMoveLeavesTheChosenSalaryAndBonusUndone)
{
  Row().SetInt(Attr::Salary, 1000);
  Reselect();
  PickDay(Days(vacationStart, 2));
  // From 1000 the salary list is {500, 1000, 1500, 2000}, so item 2 is 1500.
  AcceptItem(Box("salary"), 2);     // one step up
  AcceptItem(Box("bonus"), 2);      // 1,000
  AcceptItem(Box("assignment"), 4); // one week later
  ASSERT_FALSE(GetAcceptBtnWindow(Staff())->isDisabled());
  // The sickness covers the chosen week and makes the whole accept refused.
  SetSickness(Days(Manager()->Now(), -1), Game::Staff::VacationDays + 30);
  const float account = Manager()->GetCompany().Account();
  Click(GetAcceptBtnWindow(Staff()));
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Loca::Instance()->GetString(&StaffVacationNotMoved).AsCharPtr(), DialogText());
  TestSupport::CloseDialog();
  EXPECT_EQ(1000, Game::Staff(staffId).Salary());
  EXPECT_EQ(0, Game::Staff(staffId).Loyalty());
  // Salary, loyalty and account are all unchanged, so the refusal applies none of the three
  // choices.
  EXPECT_EQ(account, Manager()->GetCompany().Account()) << "no bonus is paid";
}

TEST_F(Screen30Test, NoticeForADriverOnATourKeepsTheTourRunning)
{
  // The clock runs on the tour screen only.
  SwitchTo(0, 0);
  // Accepting the added job on a truck returns the tour instance, or -1 when that fails.
  const int instance = AcceptOnTruck(AddJob());
  ASSERT_NE(-1, instance);
  // The highest speed lets the tour start in few frames.
  static_cast<class Screen00*>(Screen(0, 0).Get())->SetSpeed(Game::Manager::SpeedVeryFast);
  RunUntilATourRuns();
  ASSERT_FALSE(Manager()->ActiveInstanceIds().IsEmpty());
  SwitchTo(3, 0);
  int driver = -1;
  const F::Ptr<F::Attr::AttributeTable> staff = TramixDb::Instance()->Data(TableId::StaffHired)->Values();
  // The search stops at the first employee whose current instance is the tour.
  for (int row = 0; row < staff->NumRows() && driver == -1; ++row)
    if (Game::Staff(staff->GetInt(Attr::Id, row)).CurrentInstanceId() == instance)
      driver = staff->GetInt(Attr::Id, row);
  ASSERT_GE(driver, 0) << "a driver of the running tour";
  Grid()->clearAllSelections();
  ASSERT_TRUE(Grid()->selectRowWithID(static_cast<unsigned>(driver)));
  ASSERT_FALSE(GetCancelBtnWindow(Staff())->isDisabled());
  Click(GetCancelBtnWindow(Staff()));
  EXPECT_EQ(Game::MonthStart(Manager()->Now()).AddMonths(2), Game::Staff(driver).HiredUntil());
  // The driver keeps the running tour even though his employment now ends.
  EXPECT_EQ(instance, Game::Staff(driver).CurrentInstanceId()) << "the tour under way keeps its driver";
  EXPECT_EQ(DialogHandler::None, host.dialogs->GetMode());
}

TEST_F(Screen30Test, AnEmployeeWhoLeftMeanwhileIsReportedAndThePhotoLoadIsDropped)
{
  // The photo arrives from the loader after a few frames.
  CEGUI::Window* photo = GetStaffImgWindow(Staff());
  // The loader delivers the photo on a later frame. Yielding gives it time, and the frame limit
  // keeps the loop finite.
  for (int frame = 0; frame < 20000 && photo->getProperty("Image").empty(); ++frame)
  {
    host.Frame();
    std::this_thread::yield();
  }
  EXPECT_FALSE(photo->getProperty("Image").empty());

  // The employee is gone while the screen still lists him, his photo not yet shown.
  photo->setProperty("Image", "");
  Game::Staff(staffId).Delete(true);
  host.Frame();
  EXPECT_TRUE(photo->getProperty("Image").empty());
  // Each button on an employee who has left meanwhile.
  for (CEGUI::Window* button : {GetAcceptBtnWindow(Staff()), GetCancelBtnWindow(Staff())})
  {
    // First the deleted employee is still selected. For the second button, the employee then
    // selected is deleted as well.
    const int gone = Grid()->GetSelectedId();
    if (gone != staffId)
      Game::Staff(gone).Delete(true);
    Click(button);
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
    EXPECT_EQ(Loca::Instance()->GetString(&Game::RefusalText(Game::Refusal::StaffGone)).AsCharPtr(), DialogText());
    TestSupport::CloseDialog();
    // After the dialog the list no longer selects the gone employee.
    EXPECT_NE(gone, Grid()->GetSelectedId()) << "the list shows the current staff";
  }
}
} // namespace
