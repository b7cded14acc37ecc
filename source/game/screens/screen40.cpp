/*
 * Shows the company's finances in three tabs and lets the player set the monthly budget through
 * combo boxes. The tabs are a company statement, the booked cash transfers in a grid, and a
 * private statement. OnLoad fills the fixed combo items and binds the transfer grid. Each visit
 * reads the company's current state back into the combos and marks the transfer list stale, so the
 * next show of that tab queries it again. Accepting any combo asks the operations whether the
 * whole chosen budget may be applied and enables Accept accordingly. Statement builds the two
 * aligned markup columns of each statement.
 */
#include "game/screens/screen40.h"

#include "framework/core/debug.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/playeroperations.h"
#include "game/gameplay/statistic.h"
#include "game/gui/comboboxex.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/localization/currencyformattercolored.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

F_IMPLEMENT_CLASS(Screen40, "Screen40", "SC40", ScreenHandler);

namespace
{
// Id for items whose id is never read; the wage-change items carry it and ChosenBudget maps them
// by index instead.
constexpr unsigned NoItemId = static_cast<unsigned>(-1);

using Operations = Game::PlayerOperations;
// The drawings combo gets one item per amount in this order, so an item's index is its position in
// this array.
constexpr const auto& DrawingAmounts = Operations::DrawingAmounts;

Game::Company& TheCompany() { return Game::Manager::Instance()->GetCompany(); }
Operations& TheOperations() { return Game::Manager::Instance()->Operations(); }

const F::String& Text(const StringId* id) { return Loca::Instance()->GetString(id); }
F::String Money(float amount) { return Loca::Instance()->FormatCurrency(amount); }

CEGUI::GridView* TransferGrid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }
CEGUI::Combobox* Combo(CEGUI::Window* window) { return static_cast<CEGUI::Combobox*>(window); }

float LineHeight(const F::String& font)
{
  return CEGUI::FontManager::getSingleton().get(font.AsCeguiString()).getLineSpacing();
}

// Fires the named event in the grid's own namespace, so its subscribers react as if the grid had
// raised it.
void FireGridEvent(CEGUI::GridView* grid, const CEGUI::String& name)
{
  CEGUI::WindowEventArgs args(grid);
  grid->fireEvent(name, args, CEGUI::GridView::EventNamespace);
}

// The scrollbar is found by the name the grid's property holds; with an empty name nothing is
// hidden.
void HideGridScrollbar(CEGUI::GridView* grid)
{
  const CEGUI::String name = grid->getProperty("VertScrollbarName");
  if (!name.empty())
    UiUtil::FindWindow(F::String(name.c_str()))->setVisible(false);
}

void AddItem(CEGUI::Combobox* combo, const F::String& text, unsigned id = NoItemId)
{
  combo->addItem(UiUtil::CreateTextItem(text, id, Alignment::Left));
}

void Select(CEGUI::Combobox* combo, size_t index)
{
  // Cleared first so exactly one item stays selected.
  combo->clearAllSelections();
  combo->setItemSelectState(index, true);
}

int SelectedIndex(const CEGUI::Combobox* combo)
{
  const CEGUI::ListboxItem* item = combo->getSelectedItem();
  // -1 when no item is selected.
  return item != nullptr ? static_cast<int>(combo->getItemIndex(item)) : -1;
}

/// A list of amounts offered while the operation allows each: the declining item first, the list
/// ends at the first amount refused. When even the smallest is refused only the item that says
/// so, disabled.
template <size_t N>
void OfferAmounts(CEGUI::Combobox* combo, const StringId& none, const StringId& impossible, const std::array<float, N>& amounts,
                  Game::Refusal (Operations::*allows)(float) const)
{
  const Operations& operations = TheOperations();
  // Only the smallest amount decides whether the list is offered at all; the loop then stops at
  // the first refused amount. With amounts 100, 200, 500 and 500 refused, the items are the
  // declining one, 100 and 200.
  const bool possible = (operations.*allows)(amounts.front()) == Game::Refusal::None;
  combo->resetList();
  if (possible)
  {
    AddItem(combo, Text(&none));
    for (float amount : amounts)
    {
      if ((operations.*allows)(amount) != Game::Refusal::None)
        break;
      AddItem(combo, Money(amount));
    }
  }
  else
    AddItem(combo, Text(&impossible));
  // Disabled when impossible, so the lone refusal item cannot be changed; index 0 is selected
  // either way.
  combo->setEnabled(possible);
  Select(combo, 0);
}

/// The amount of the chosen item of a list made by OfferAmounts; 0 for the declining item.
template <size_t N>
float ChosenAmount(const CEGUI::Combobox* combo, const std::array<float, N>& amounts)
{
  const int index = SelectedIndex(combo);
  // Index 0, the declining or the impossible item, maps to 0, and so does no selection (-1). Index
  // i maps to amounts[i - 1], so index 2 gives the second amount.
  return index > 0 && index <= static_cast<int>(N) ? amounts[static_cast<size_t>(index - 1)] : 0.0f;
}

/// The two columns of a statement: headings and labels on the left, amounts on the right, line
/// by line with the same fonts and paddings.
class Statement
{
public:
  // Every tag goes into both columns, so labels and values keep the same fonts and line heights.
  void Font(const F::String& font) { this->Both(UiUtil::FontTag(font)); }
  void Line(const F::String& label, const F::String& value)
  {
    // Each call ends a line in both columns at once, which keeps the two texts line for line
    // aligned.
    this->labels += label + " \n";
    this->values += value + " \n";
  }
  void Amount(const F::String& label, float value) { this->Line(label, Money(value)); }
  /// One empty line whose bottom padding is the given pixels, then the padding reset.
  void Spacer(int bottom)
  {
    this->Font(UiUtil::DefaultFont);
    this->Both(UiUtil::PaddingTag(0, bottom));
    this->Line(F::String(), F::String());
    this->Both(UiUtil::PaddingTag(0, 0));
  }
  /// The pixels its lines take in the window, as the look lays them out.
  float Height(const CEGUI::Window* window) const
  {
    // Only the labels are measured; the values carry the same tags and line breaks. The window's
    // font serves as the default for text before the first tag.
    const CEGUI::RenderedString rendered =
      window->getRenderedStringParser().parse(this->labels.AsCeguiString(), window->getFont(), nullptr);
    float height = 0.0f;
    // Sums the rendered pixel height of each line, so the result follows the fonts and paddings
    // actually in the markup.
    for (size_t line = 0; line < rendered.getLineCount(); ++line)
      height += rendered.getPixelSize(window, line).d_height;
    return height;
  }
  void Show(CEGUI::Window* left, CEGUI::Window* right) const
  {
    left->setText(this->labels.AsCeguiString());
    right->setText(this->values.AsCeguiString());
  }

private:
  void Both(const F::String& tag)
  {
    this->labels += tag;
    this->values += tag;
  }
  F::String labels;
  F::String values;
};

/// The heading's lines are the string ids that follow it in the strings table.
template <typename Value>
void Lines(Statement& statement, const StringId& heading, int count, Value value)
{
  // Each line is set in the default font. Line i takes the string 1 + i places after the heading
  // and the amount value(i), so the heading's order in the strings table must match the order of
  // the values.
  statement.Font(UiUtil::DefaultFont);
  for (int i = 0; i < count; ++i)
    statement.Amount(Text(StringId::Offset(1 + i, &heading)), value(i));
}
} // namespace

// Drops the screen's reference to the transfer dataset.
Screen40::~Screen40() { this->transferData = F::Ptr<F::Db::Dataset>(); }

const F::String& Screen40::GetTitle() const { return Loca::Instance()->GetString(&::Screen40); }

CEGUI::Window* Screen40::GetStatsWindow() const { return GetScreenWindow(this, "stats"); }

CEGUI::Window* Screen40::GetStatsValuesWindow() const { return GetScreenWindow(this, "stats_values"); }

bool Screen40::OnLoad()
{
  this->SetupBudgetControls();
  this->transferData = BindCashTransferGrid(this, TransferGrid(this));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen40::OnAcceptClicked, this)));
  // All eight combos share one handler, so any accepted choice re-checks the whole budget.
  for (CEGUI::Window* combo : {GetConstitutionWindow(this), GetIntervalsWindow(this), GetWagechangeWindow(this), GetBonusWindow(this),
                               GetAmortizationWindow(this), GetPrivatedrawingsWindow(this), GetPrivatebonusWindow(this),
                               GetRetransferWindow(this)})
    this->events.Add(combo->subscribeEvent(CEGUI::Combobox::EventListSelectionAccepted,
                                           CEGUI::Event::Subscriber(&Screen40::OnBudgetAccepted, this)));
  return true;
}

void Screen40::OnUnload() { this->transferData = F::Ptr<F::Db::Dataset>(); }

void Screen40::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  // The combos are read from the company on each visit, discarding choices not applied on an
  // earlier visit.
  this->RefreshBudget();
  this->transferListStale = true;
}

void Screen40::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  CEGUI::GridView* grid = TransferGrid(this);
  // Read before the reset, which empties the selection; the reset's return value tells whether
  // anything changed.
  const bool hadSelection = grid->getNextSelected(nullptr) != nullptr;
  if (grid->resetList_impl())
  {
    // The events are fired by hand; selection-changed fires only when a row was selected before
    // the reset.
    FireGridEvent(grid, CEGUI::GridView::EventContentsChanged);
    if (hadSelection)
      FireGridEvent(grid, CEGUI::GridView::EventSelectionChanged);
  }
  this->transferListStale = true;
}

// Showing the tab is done here as a side effect; every tab is permitted.
bool Screen40::IsTabEnabled(int tab)
{
  this->ShowTab(tab);
  return true;
}

bool Screen40::OnBudgetAccepted(const CEGUI::EventArgs& /*args*/)
{
  GetAcceptBtnWindow(this)->setEnabled(TheOperations().CanApplyBudget(this->ChosenBudget()) == Game::Refusal::None);
  return true;
}

// With sinceMonthStart the caption covers the month so far, e.g. from the 1st to the 17th. On the
// 1st, or without that flag, it shows one date, in format 3 when monthOnly is set and format 0
// otherwise.
F::String Screen40::PeriodCaption(bool sinceMonthStart, bool monthOnly, const F::DateTime& date)
{
  F::String text = "(";
  if (sinceMonthStart && date.GetDatePart(F::DateTime::DayPart) > 1)
  {
    const F::DateTime first(date.GetDatePart(F::DateTime::YearPart), date.GetDatePart(F::DateTime::MonthPart), 1);
    text += DataUtil::DateRangeText(first, date);
  }
  else
    text += Loca::FormatDate(monthOnly && !sinceMonthStart ? 3 : 0, date);
  return text + ")";
}

void Screen40::ShowTab(int tab)
{
  // Both statement texts are emptied and the grid and its head hidden, so each tab starts from an
  // empty view.
  this->GetStatsWindow()->setText(CEGUI::String());
  this->GetStatsValuesWindow()->setText(CEGUI::String());
  CEGUI::GridView* grid = TransferGrid(this);
  grid->setVisible(false);
  GetScreenWindow(this, "grid_head")->setVisible(false);
  HideGridScrollbar(grid);
  // The view's frame is captioned with the chosen tab's name.
  const F::String tabName = this->GetWindowPrefix() + F::String::FromFormat("tab_btn_%d", tab);
  // The caption is left empty when no button window exists for the tab; tabs other than 0, 1 and 2
  // show nothing but this caption.
  GetScreenWindow(this, "view_caption")
    ->setText(UiUtil::WindowExists(tabName) ? UiUtil::FindWindow(tabName)->getText() : CEGUI::String());
  switch (tab)
  {
  case 0:
    this->ShowCompanyStatement();
    break;
  case 1:
    this->ShowCashTransfers();
    break;
  case 2:
    this->ShowPrivateStatement();
    break;
  default:
    break;
  }
}

void Screen40::ShowCompanyStatement()
{
  const Game::Company& company = TheCompany();
  const Game::Statistic& month = company.CurrentStatistic(Game::Statistic::Month);
  const F::DateTime today = Game::Manager::Instance()->Now().TruncateToDay();
  // The four gaps, an empty line each and more, share what the lines leave of the window's height
  // where the frame around it does not cut it off, measured as the look lays the lines out (the
  // fonts' line spacings add up to a few pixels less at some sizes).
  const auto compose = [&](int spacer) {
    // Composed twice: once with zero gaps to measure the lines, once with the gap computed from
    // that measure.
    Statement s;
    s.Font(UiUtil::DefaultLargeBoldFont);
    s.Amount(Text(&FinanceCurrentBalance) + " " + PeriodCaption(false, false, today), company.Account());
    // A block of lines under its heading and period, with its total in bold.
    const auto block = [&](const StringId& heading, bool sinceMonthStart, bool monthOnly, int count, auto value,
                           const StringId& total, float sum) {
      s.Spacer(spacer);
      s.Font(UiUtil::DefaultLargeBoldFont);
      s.Line(Text(&heading) + " " + PeriodCaption(sinceMonthStart, monthOnly, today), F::String());
      Lines(s, heading, count, value);
      s.Font(UiUtil::DefaultBoldFont);
      s.Amount(Text(&total), sum);
    };
    // The order of these attributes must match the four strings that follow FinanceFixedCosts in
    // the strings table.
    const F::Attr::AttrDefBase* const fixed[] = {&Attr::WageCosts, &Attr::InsuranceCosts, &Attr::InstallmentCosts,
                                                 &Attr::PrivateDrawing};
    block(FinanceFixedCosts, false, true, 4, [&](int i) { return month.GetFloat(*fixed[i]); }, FinanceFixedCostsTotal,
          company.MonthlyFixedCosts());
    block(FinanceVariableCosts, true, false, Game::Company::ExpenseLines, [&](int i) { return company.MonthlyExpense(i); },
          FinanceVariableCostsTotal, company.MonthlyExpenses());
    block(FinanceRevenues, true, false, Game::Company::RevenueLines, [&](int i) { return company.MonthlyRevenue(i); },
          FinanceRevenuesTotal, company.MonthlyRevenues());

    s.Spacer(spacer);
    s.Font(UiUtil::DefaultLargeBoldFont);
    s.Line(Text(&FinanceOpenRevenues), F::String());
    s.Font(UiUtil::DefaultFont);
    s.Amount(Text(&FinancePendingCheckReceipts), company.OpenRevenues());
    return s;
  };
  CEGUI::Window* stats = this->GetStatsWindow();
  // Only the part of the window its frame does not clip counts as room.
  const float shown = std::min(stats->getPixelSize().d_height, stats->getOuterRectClipper().getHeight());
  // The spare height is split over the four spacers, one before each of the three blocks and one
  // before the open revenues. With 400 pixels shown and 320 taken, each gets 20; lines taller than
  // the room give 0.
  const int spacer = std::max(0, static_cast<int>((shown - compose(0).Height(stats)) * 0.25f));
  compose(spacer).Show(stats, this->GetStatsValuesWindow());
}

void Screen40::ShowPrivateStatement()
{
  const Game::Company& company = TheCompany();
  const float income = company.MonthlyPrivateIncome();
  const float expenses = company.CurrentStatistic(Game::Statistic::Month).GetFloat(Attr::PrivateExpenses);
  const F::DateTime today = Game::Manager::Instance()->Now().TruncateToDay();
  // The private statement's gaps are fixed at one line of the default font.
  const int spacer = static_cast<int>(LineHeight(UiUtil::DefaultFont));

  Statement s;
  s.Font(UiUtil::DefaultLargeBoldFont);
  s.Line(Text(&FinanceCurrentBalance) + " " + PeriodCaption(false, false, today), F::String());
  s.Font(UiUtil::DefaultFont);
  // The private balance goes into the left column, with an empty value cell beside it.
  s.Line(Money(company.PrivateAccount()), F::String());
  const struct
  {
    const StringId* heading;
    const StringId* label;
    float value;
    const F::String& font;
  } blocks[] = {{&FinanceAssets, &FinanceMonthlyRevenues, income, UiUtil::DefaultFont},
                {&FinanceLiabilities, &FinanceMonthlyExpenses, expenses, UiUtil::DefaultFont},
                {&FinanceMonthlyTotal, &FinanceMonthlyCashFlow, income - expenses, UiUtil::DefaultBoldFont}};
  for (const auto& block : blocks)
  {
    s.Spacer(spacer);
    s.Font(UiUtil::DefaultLargeBoldFont);
    s.Line(Text(block.heading), F::String());
    s.Font(block.font);
    s.Amount(Text(block.label), block.value);
  }
  s.Show(this->GetStatsWindow(), this->GetStatsValuesWindow());
}

void Screen40::ShowCashTransfers()
{
  CEGUI::GridView* grid = TransferGrid(this);
  grid->setVisible(true);
  GetScreenWindow(this, "grid_head")->setVisible(true);
  // The list goes without its scroll bar; the mouse wheel scrolls it.
  HideGridScrollbar(grid);
  // A list that is not stale keeps its rows, including the balance row added below.
  if (!this->transferListStale)
    return;
  this->transferListStale = false;
  F_ASSERT_MSG(this->transferData.IsValid(), "the transfer grid is bound while the screen is loaded");
  const F::DateTime now = Game::Manager::Instance()->Now();
  // Transfers queued for a later date are not booked yet.
  this->transferData->Filter()->Clear();
  this->transferData->Filter()->AddLessOrEqualCheck(F::Attr::Attribute(Attr::Date, now));
  this->transferData->PerformQuery();
  grid->Refresh();

  const F::String bold = UiUtil::FontTag(UiUtil::DefaultBoldFont);
  const F::CurrencyFormatterColored balance(Loca::Instance()->GetCurrencyFormatter());
  const struct
  {
    unsigned columnId;
    F::String text;
    Alignment alignment;
  } cells[] = {{0, bold + Loca::FormatDate(0, now), Alignment::Left},
               {1, bold + Text(&FinanceCurrentBalance), Alignment::Left},
               {2, bold + balance.Format(TheCompany().Account()), Alignment::Right}};
  // After the refresh a summary row is added with the current date, a heading and the colored
  // balance of the company account.
  const unsigned row = grid->insertRow();
  const CEGUI::ListHeader* header = grid->getListHeader();
  for (const auto& cell : cells)
  {
    // The column index is found through the header segment with the cell's id, so it follows the
    // header's current layout.
    const unsigned column = header->getColumnFromSegment(header->getSegmentFromID(cell.columnId));
    grid->setItem(CEGUI::GridRef(row, column), UiUtil::CreateTextItem(cell.text, NoItemId, cell.alignment));
  }
  // The refill showed the bar where the rows outgrow the list.
  HideGridScrollbar(grid);
}

void Screen40::SetupBudgetControls()
{
  // Resets a combo and adds the given text and id pairs in order.
  const auto fill = [](CEGUI::Window* window, std::initializer_list<std::pair<F::String, unsigned>> items) {
    CEGUI::Combobox* combo = Combo(window);
    combo->resetList();
    for (const auto& item : items)
      AddItem(combo, item.first, item.second);
  };
  // Ids 0 to 2 are what ChosenBudget reads as the servicing condition; RefreshBudget clamps the
  // company's value to the same range.
  fill(GetConstitutionWindow(this), {{Text(&ConditionExcellent), 0}, {Text(&ConditionGood), 1}, {Text(&ConditionFair), 2}});
  // The four interval names are the strings at offsets 0 to 3 from Yearly; their ids 0 to 3 become
  // the servicing interval.
  fill(GetIntervalsWindow(this), {{Text(StringId::Offset(0, &Yearly)), 0},
                                  {Text(StringId::Offset(1, &Yearly)), 1},
                                  {Text(StringId::Offset(2, &Yearly)), 2},
                                  {Text(StringId::Offset(3, &Yearly)), 3}});
  const F::String step = Money(static_cast<float>(Finances::SalaryMargin));
  // Index 1 raises the salary by one step and index 2 lowers it, as ChosenBudget maps them.
  fill(GetWagechangeWindow(this),
       {{Text(&NoChange), NoItemId}, {Text(&SalaryUpBy) + " " + step, NoItemId}, {Text(&SalaryDownBy) + " " + step, NoItemId}});
  // The item's index is the number of bonus steps: 0, 1 or 2 times the bonus margin.
  fill(GetBonusWindow(this), {{Text(&NoBonus), 0},
                              {Money(static_cast<float>(Finances::BonusMargin)) + " " + Text(&::Bonus), 1},
                              {Money(2.0f * Finances::BonusMargin) + " " + Text(&::Bonus), 2}});
  GetCreditWindow(this)->setText(Money(0.0f).AsCeguiString());
  // A lone placeholder; RefreshBudget replaces it through OfferAmounts on each visit, as it does
  // the retransfer list below.
  fill(GetAmortizationWindow(this), {{Text(&NoAmortizationPossible), NoItemId}});
  CEGUI::Combobox* drawings = Combo(GetPrivatedrawingsWindow(this));
  drawings->resetList();
  for (float amount : DrawingAmounts)
    AddItem(drawings, Money(amount));
  GetPrivateaccountWindow(this)->setText(Money(TheCompany().PrivateAccount()).AsCeguiString());
  fill(GetRetransferWindow(this), {{Text(&NoRetransferPossible), NoItemId}});
}

// Returns at the first exact match. Otherwise the nearest amount wins, the earlier one on a tie;
// with amounts 0, 500 and 1000, a drawing of 700 gives index 1.
int Screen40::DrawingIndex(float drawing)
{
  int nearest = 0;
  for (int i = 0; i < static_cast<int>(DrawingAmounts.size()); ++i)
  {
    const float amount = DrawingAmounts[static_cast<size_t>(i)];
    if (amount == drawing)
      return i;
    if (std::fabs(amount - drawing) < std::fabs(DrawingAmounts[static_cast<size_t>(nearest)] - drawing))
      nearest = i;
  }
  // A savegame edited or written elsewhere may hold any amount: the nearest choice is shown and
  // becomes the drawing when the player applies the budget.
  F::Warning("Screen40: the private drawing %.2f is none of the offered amounts; %.0f is shown", static_cast<double>(drawing),
             static_cast<double>(DrawingAmounts[static_cast<size_t>(nearest)]));
  return nearest;
}

void Screen40::RefreshBudget()
{
  const Game::Company& company = TheCompany();
  // Clamped, so an out-of-range value from the company still selects an existing item.
  Select(Combo(GetConstitutionWindow(this)), static_cast<size_t>(std::clamp(company.ServicingCondition(), 0, 2)));
  Select(Combo(GetIntervalsWindow(this)), static_cast<size_t>(std::clamp(company.ServicingInterval(), 0, 3)));
  // Salary change and bonus start at their no-change items on every refresh.
  Select(Combo(GetWagechangeWindow(this)), 0);
  Select(Combo(GetBonusWindow(this)), 0);
  GetCreditWindow(this)->setText(Money(company.CreditLine()).AsCeguiString());
  OfferAmounts(Combo(GetAmortizationWindow(this)), NoAmortization, NoAmortizationPossible, Operations::RepaymentAmounts,
               &Operations::CanRepayInstallments);
  Select(Combo(GetPrivatedrawingsWindow(this)), static_cast<size_t>(DrawingIndex(company.PrivateDrawing())));
  OfferAmounts(Combo(GetPrivatebonusWindow(this)), NoPrivateBonus, NoPrivateBonusPossible, Operations::WithdrawalAmounts,
               &Operations::CanWithdrawPrivately);
  GetPrivateaccountWindow(this)->setText(Money(company.PrivateAccount()).AsCeguiString());
  OfferAmounts(Combo(GetRetransferWindow(this)), NoRetransfer, NoRetransferPossible, Operations::RetransferAmounts,
               &Operations::CanRetransfer);
  // Accept stays disabled until an accepted combo choice passes CanApplyBudget.
  GetAcceptBtnWindow(this)->disable();
}

Game::PlayerOperations::Budget Screen40::ChosenBudget() const
{
  Game::PlayerOperations::Budget budget;
  // Without a selected item, the servicing fields keep the Budget's defaults.
  if (const CEGUI::ListboxItem* item = Combo(GetConstitutionWindow(this))->getSelectedItem())
    budget.servicingCondition = static_cast<int>(item->getID());
  if (const CEGUI::ListboxItem* item = Combo(GetIntervalsWindow(this))->getSelectedItem())
    budget.servicingInterval = static_cast<int>(item->getID());
  const int wage = SelectedIndex(Combo(GetWagechangeWindow(this)));
  budget.salarySteps = wage == 1 ? 1 : wage == 2 ? -1 : 0;
  // No selection (-1) counts as no bonus.
  budget.bonusSteps = std::max(SelectedIndex(Combo(GetBonusWindow(this))), 0);
  budget.withdrawal = ChosenAmount(Combo(GetPrivatebonusWindow(this)), Operations::WithdrawalAmounts);
  budget.retransfer = ChosenAmount(Combo(GetRetransferWindow(this)), Operations::RetransferAmounts);
  budget.repayment = ChosenAmount(Combo(GetAmortizationWindow(this)), Operations::RepaymentAmounts);
  const int drawing = SelectedIndex(Combo(GetPrivatedrawingsWindow(this)));
  // -1 stands for no selected drawing.
  budget.drawing = drawing >= 0 && drawing < static_cast<int>(DrawingAmounts.size())
                     ? DrawingAmounts[static_cast<size_t>(drawing)]
                     : -1.0f;
  return budget;
}

bool Screen40::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  Game::Manager* manager = Game::Manager::Instance();
  Game::Company& company = manager->GetCompany();
  Operations& operations = manager->Operations();
  // On a refusal the combos are reset to the company's state before the refusal is shown; on
  // success they are reread and the current tab redrawn with the new amounts.
  const Game::Refusal refusal = operations.ApplyBudget(this->ChosenBudget());
  if (refusal != Game::Refusal::None)
  {
    this->RefreshBudget();
    ShowRefusal(refusal);
    return true;
  }
  F::Printf("budget applied: account %.2f, private account %.2f\n", static_cast<double>(company.Account()),
            static_cast<double>(company.PrivateAccount()));
  this->RefreshBudget();
  this->ShowTab(this->CurrentTab());
  return true;
}
