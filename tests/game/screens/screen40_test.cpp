// The finances on a new game and on a company played for two years: the period captions, the
// statements' lines in the order of their string families, the statement against the month's
// ledger, the balance row of the transfers, the budget's offers at their limits, one apply that
// books every choice, one refused as a whole, and a stored drawing that none of the offered
// amounts is.
#include "game/screens/screen40.h"

#include "framework/db/dataset.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/statistic.h"
#include "game/gui/gridview.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"
#include "game/savegame/savegamemanager.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/drawnlayout.h"
#include "support/gameshell.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using TestSupport::GameShell;

namespace
{
// The class shares its name with the string id of its title.
using FinancesScreen = class Screen40;

std::string Utf8(const CEGUI::String& text) { return text.c_str(); }
std::string Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCharPtr(); }
/// A cell's text without its leading font tag.
CEGUI::String Untagged(const CEGUI::String& text)
{
  const size_t end = text.find(']');
  return end == CEGUI::String::npos ? text : CEGUI::String(text, end + 1);
}
std::string Money(float amount) { return Loca::Instance()->FormatCurrency(amount).AsCharPtr(); }

/// The lines of a statement column as the player reads them: tags gone, the trailing blank cut.
std::vector<std::string> Lines(const CEGUI::Window* window)
{
  std::vector<std::string> lines;
  std::string line;
  bool inTag = false;
  for (char c : Utf8(window->getText()))
  {
    if (c == '[')
      inTag = true;
    else if (c == ']' && inTag)
      inTag = false;
    else if (c == '\n')
    {
      if (!line.empty() && line.back() == ' ')
        line.pop_back();
      lines.push_back(line);
      line.clear();
    }
    else if (!inTag)
      line += c;
  }
  return lines;
}

/// The statement's labels and amounts, empty lines left out, as pairs.
std::vector<std::pair<std::string, std::string>> Rows(const FinancesScreen* screen)
{
  const std::vector<std::string> labels = Lines(screen->GetStatsWindow());
  const std::vector<std::string> values = Lines(screen->GetStatsValuesWindow());
  EXPECT_EQ(labels.size(), values.size());
  std::vector<std::pair<std::string, std::string>> rows;
  for (size_t i = 0; i < labels.size() && i < values.size(); ++i)
    if (!labels[i].empty() || !values[i].empty())
      rows.emplace_back(labels[i], values[i]);
  return rows;
}

std::vector<std::string> Items(const CEGUI::Window* window)
{
  const auto* combo = static_cast<const CEGUI::Combobox*>(window);
  std::vector<std::string> items;
  for (size_t i = 0; i < combo->getItemCount(); ++i)
    items.push_back(Utf8(combo->getListboxItemFromIndex(i)->getText()));
  return items;
}

class Screen40Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Finanzen", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    Attach();
  }
  void TearDown() override
  {
    if (host.dialogs->GetMode() != DialogHandler::None)
      TestSupport::CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }
  void Attach()
  {
    screen = static_cast<FinancesScreen*>(game->FindScreen(4, 0).Get());
    ASSERT_NE(nullptr, screen);
    ASSERT_EQ(F::String("Screen40"), screen->GetRtti()->GetName());
  }

  /// The finances entered anew, from the statistics.
  void Open()
  {
    game->SwitchScreen(game->FindScreen(4, 1), -1, F::Ptr<F::RefCounted>());
    game->SwitchScreen(game->FindScreen(4, 0), -1, F::Ptr<F::RefCounted>());
  }
  void Click(CEGUI::Window* button)
  {
    CEGUI::WindowEventArgs click(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, click, CEGUI::PushButton::EventNamespace);
  }
  void ClickTab(int tab) { Click(UiUtil::FindWindow(F::String::FromFormat("40_tab_btn_%d", tab))); }
  /// The item chosen in the drop list as the player does it.
  void Choose(CEGUI::Window* window, size_t index)
  {
    auto* combo = static_cast<CEGUI::Combobox*>(window);
    ASSERT_LT(index, combo->getItemCount()) << window->getName();
    combo->clearAllSelections();
    combo->setItemSelectState(index, true);
    CEGUI::WindowEventArgs args(combo);
    combo->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
  }
  static Game::Company& Company() { return Game::Manager::Instance()->GetCompany(); }
  static float MonthColumn(const F::Attr::AttrDefBase& column)
  {
    return Company().CurrentStatistic(Game::Statistic::Month).GetFloat(column);
  }

  TestSupport::ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  FinancesScreen* screen = nullptr;
};

TEST_F(Screen40Test, PeriodCaptionsShowTheMonthSoFarTheMonthOrTheDay)
{
  const struct
  {
    bool sinceMonthStart, monthOnly;
    F::DateTime date;
    const char* caption;
  } cases[] = {
    {true, false, F::DateTime(2013, 3, 1), "(01.03.13)"},               // the first: only that day
    {true, false, F::DateTime(2013, 3, 15, 14, 30, 0), "(01.03.\u2013" "15.03.13)"},
    {true, true, F::DateTime(2013, 12, 31), "(01.12.\u2013" "31.12.13)"},  // the month so far wins
    {false, true, F::DateTime(2013, 3, 15), "(März 2013)"},
    {false, false, F::DateTime(2014, 1, 2), "(02.01.14)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.caption, std::string(FinancesScreen::PeriodCaption(c.sinceMonthStart, c.monthOnly, c.date).AsCharPtr()))
      << c.date.ToDefaultString().AsCharPtr();
}

TEST_F(Screen40Test, TheStatementsListTheirLinesInTheOrderOfTheirStringFamilies)
{
  Open();
  ClickTab(0);
  const F::DateTime today = Game::Manager::Instance()->Now().TruncateToDay();
  auto caption = [&](bool since, bool month) { return std::string(FinancesScreen::PeriodCaption(since, month, today).AsCharPtr()); };
  const std::vector<std::string> company = {
    Text(FinanceCurrentBalance) + " " + caption(false, false),
    Text(FinanceFixedCosts) + " " + caption(false, true), "Personalkosten", "Versicherungen", "Raten", "Privatentnahme",
    "Summe Fixkosten",
    Text(FinanceVariableCosts) + " " + caption(true, false), "Verwaltung, Gebühren, Strafen", "Kraftstoff und Maut",
    "Fahrzeugkäufe", "Wartung und Reparaturen", "Prämien", "Sondertilgungen", "Überziehungszinsen", "Summe variable Kosten",
    Text(FinanceRevenues) + " " + caption(true, false), "Auftragserlöse", "Fahrzeugverkäufe", "Versicherungsleistungen",
    "Privateinlagen", "Guthabenzinsen", "Summe Einnahmen",
    "Ausstehende Zahlungen", "Erwartete Zahlungseingänge"};
  std::vector<std::string> labels;
  for (const auto& row : Rows(screen))
    labels.push_back(row.first);
  EXPECT_EQ(company, labels);
  // Four gaps between five blocks, each one spacer line.
  EXPECT_EQ(25u + 4u, Lines(screen->GetStatsWindow()).size());
  EXPECT_EQ(Money(Company().Account()), Rows(screen)[0].second);

  ClickTab(2);
  const float income = Company().MonthlyPrivateIncome();
  const float expenses = MonthColumn(Attr::PrivateExpenses);
  const std::vector<std::pair<std::string, std::string>> expected = {
    {Text(FinanceCurrentBalance) + " " + caption(false, false), ""},
    {Money(Company().PrivateAccount()), ""},
    {"Zugänge", ""}, {"Einnahmen im Monat", Money(income)},
    {"Abgänge", ""}, {"Ausgaben im Monat", Money(expenses)},
    {"Monatsbilanz", ""}, {"Überschuss/Fehlbetrag", Money(income - expenses)}};
  EXPECT_EQ(expected, Rows(screen));
  EXPECT_FALSE(GetGridWindow(screen)->isVisible());
}

// The company's statement spreads its blocks over its window at each size the game is played in,
// down to the last line (the expected payments), which ends inside the window where the frame
// around it does not cut it off.
TEST_F(Screen40Test, TheStatementEndsInsideItsWindowAtEverySize)
{
  CEGUI::Window* root = UiUtil::FindWindow("root");
  // As the game scales its layouts once for its screen, each size starts from them as drawn.
  const TestSupport::DrawnLayout drawn(root);
  const CEGUI::Sizef sizes[] = {{1024, 768}, {1920, 1080}, {1280, 800}};
  for (const CEGUI::Sizef& size : sizes)
  {
    SCOPED_TRACE(testing::Message() << size.d_width << "x" << size.d_height);
    drawn.Restore();
    CEGUI::System::getSingleton().notifyDisplaySizeChanged(size);
    UiScaler(static_cast<int>(size.d_width), static_cast<int>(size.d_height)).Rescale(root);
    Open();
    ClickTab(0);
    for (const CEGUI::Window* column : {screen->GetStatsWindow(), screen->GetStatsValuesWindow()})
    {
      const CEGUI::RenderedString text = column->getRenderedStringParser().parse(column->getText(), column->getFont(), nullptr);
      float height = 0.0f;
      for (size_t line = 0; line < text.getLineCount(); ++line)
        height += text.getPixelSize(column, line).d_height;
      const float shown = std::min(column->getPixelSize().d_height, column->getOuterRectClipper().getHeight());
      EXPECT_LE(height, shown) << column->getName();
      // The gaps take up the rest, to the last pixels that four gaps cannot share.
      EXPECT_GT(height, shown - 4.0f) << column->getName();
    }
  }
}

TEST_F(Screen40Test, TheTransfersStartWithTheBalanceAndListOnlyWhatIsBooked)
{
  Open();
  ClickTab(1);
  auto* grid = static_cast<CEGUI::GridView*>(GetGridWindow(screen));
  ASSERT_TRUE(grid->isVisible());
  EXPECT_FALSE(screen->TransferListStale());
  const unsigned rows = grid->getRowCount();
  ASSERT_GE(rows, 1u);
  // The balance row names the balance in words, on one line, under captions that name the columns;
  // its bold date fits its column.
  EXPECT_EQ(Text(FinanceCurrentBalance), Utf8(Untagged(grid->getItemAtGridReference(CEGUI::GridRef(0, 1))->getText())));
  EXPECT_TRUE(GetScreenWindow(screen, "grid_head")->isVisible());
  const CEGUI::String date = grid->getItemAtGridReference(CEGUI::GridRef(0, 0))->getText();
  const float dateWidth = CEGUI::FontManager::getSingleton().get("DefaultBold").getTextExtent(Untagged(date));
  const float padding = CEGUI::PropertyHelper<float>::fromString(grid->getProperty("CellPadding"));
  EXPECT_LE(dateWidth + 2.0f * padding, grid->getListHeader()->getSegmentFromColumn(0).getPixelSize().d_width)
    << Utf8(date) << ": the date between the cell's paddings";
  EXPECT_NE(std::string::npos,
            Utf8(grid->getItemAtGridReference(CEGUI::GridRef(0, 2))->getText()).find(Money(Company().Account())));
  // A transfer queued for next week waits; one booked now shows when the screen is entered again.
  Game::Manager* manager = Game::Manager::Instance();
  manager->QueueCashTransfer(-100.0f, AccBonusAll, DataUtil::Params(), manager->Now() + F::TimeSpan(7, 0, 0, 0));
  manager->QueueCashTransfer(-200.0f, AccBonusAll);
  ClickTab(0);
  EXPECT_FALSE(GetScreenWindow(screen, "grid_head")->isVisible()) << "no captions over a statement";
  ClickTab(1);
  EXPECT_EQ(rows, grid->getRowCount()) << "switching tabs within one visit does not requery";
  Open();
  ClickTab(1);
  EXPECT_EQ(rows + 1, grid->getRowCount());
}

// The list goes without its scroll bar, also when it holds more than it shows, after its refill
// and when the tab is chosen again within one visit; the mouse wheel scrolls it then.
TEST_F(Screen40Test, TheTransfersHideTheirScrollBarAndScrollByTheWheel)
{
  Open();
  ClickTab(1);
  auto* grid = static_cast<CEGUI::GridView*>(GetGridWindow(screen));
  CEGUI::Scrollbar* bar = grid->getVertScrollbar();
  ASSERT_NE(nullptr, bar);
  EXPECT_FALSE(bar->isVisible());
  Game::Manager* manager = Game::Manager::Instance();
  for (int i = 0; i < 40; ++i)
    manager->QueueCashTransfer(-10.0f, AccBonusAll);
  Open();
  ClickTab(1);
  ASSERT_GT(grid->getTotalRowHeight(), grid->getListRenderArea().getHeight()) << "40 transfers more";
  EXPECT_FALSE(bar->isVisible()) << "after the refill";
  ClickTab(0);
  ClickTab(1);
  EXPECT_FALSE(bar->isVisible()) << "the tab chosen again";
  CEGUI::GUIContext& gui = CEGUI::System::getSingleton().getDefaultGUIContext();
  const CEGUI::Rectf area = grid->getUnclippedOuterRect().get();
  gui.injectMousePosition((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
  ASSERT_EQ(grid, gui.getWindowContainingMouse());
  ASSERT_EQ(0.0f, bar->getScrollPosition());
  gui.injectMouseWheelChange(-2);
  EXPECT_FLOAT_EQ(2 * bar->getStepSize(), bar->getScrollPosition());
  EXPECT_FALSE(bar->isVisible());
  gui.injectMousePosition(0.0f, 0.0f);
}

TEST_F(Screen40Test, OneTimePaymentsAreOfferedFromFiveThousandAndRetransfersKeepOneMonthsDrawing)
{
  const struct
  {
    float account, privateAccount, drawing;
    size_t bonusItems;
    size_t retransferItems;
  } cases[] = {
    {5000.0f, 6000.0f, 1000.0f, 2, 2},          // exactly 5,000 of funds; exactly drawing + 5,000
    {4999.99f, 5999.99f, 1000.0f, 1, 1},        // a cent less of each
    {20000.0f, 21000.0f, 1000.0f, 4, 4},        // 5,000 .. 20,000
    {1.0e6f, 1.0e6f, 20000.0f, 7, 7},           // everything
  };
  for (const auto& c : cases)
  {
    {
      TramixDb::Transaction transaction;
      Company().SetAccount(c.account);
      Company().SetCreditLine(0.0f);
      Company().SetPrivateAccount(c.privateAccount);
      Company().SetPrivateDrawing(c.drawing);
    }
    Open();
    const std::vector<std::string> bonus = Items(GetPrivatebonusWindow(screen));
    EXPECT_EQ(c.bonusItems, bonus.size()) << c.account;
    EXPECT_EQ(c.bonusItems > 1, !GetPrivatebonusWindow(screen)->isDisabled()) << c.account;
    EXPECT_EQ(c.bonusItems > 1 ? Text(NoPrivateBonus) : Text(NoPrivateBonusPossible), bonus[0]);
    // A drawing from the company is no bonus ("Prämie" is the staff's): the box names the drawing
    // its label ("40_private_label_2") names.
    const std::string label = Text(CptnPrivateBonus);
    EXPECT_NE(std::string::npos, bonus[0].find(label)) << label << " / " << bonus[0];
    for (const std::string& item : bonus)
      EXPECT_EQ(std::string::npos, item.find(u8"Prämie")) << item;
    const std::vector<std::string> retransfer = Items(GetRetransferWindow(screen));
    EXPECT_EQ(c.retransferItems, retransfer.size()) << c.privateAccount;
    EXPECT_EQ(c.retransferItems > 1 ? Text(NoRetransfer) : Text(NoRetransferPossible), retransfer[0]);
    EXPECT_EQ(c.retransferItems > 1, !GetRetransferWindow(screen)->isDisabled()) << c.privateAccount;
    if (c.retransferItems > 1)
    {
      EXPECT_EQ(Money(5000.0f), retransfer[1]);
    }
    // Repayments only while installments run: the new company's trucks are paid for.
    EXPECT_EQ(Company().MonthlyInstallments() > 0.0f && c.account >= 5000.0f,
              !GetAmortizationWindow(screen)->isDisabled());
    EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  }
}

TEST_F(Screen40Test, ApplyingBooksEveryChoiceOnceAndShowsTheNewFigures)
{
  {
    TramixDb::Transaction transaction;
    Company().SetAccount(100000.0f);
    Company().SetPrivateAccount(50000.0f);
  }
  Open();
  ClickTab(0);
  const float account = Company().Account();
  const float privateAccount = Company().PrivateAccount();
  const float drawn = MonthColumn(Attr::PrivateDrawing);
  const float retransferred = MonthColumn(Attr::PrivateRetransfer);
  const float bonuses = MonthColumn(Attr::BonusPayment);
  Choose(GetConstitutionWindow(screen), 0);
  EXPECT_FALSE(GetAcceptBtnWindow(screen)->isDisabled());
  Choose(GetIntervalsWindow(screen), 3);
  Choose(GetBonusWindow(screen), 2);
  Choose(GetPrivatedrawingsWindow(screen), 2);  // 4,000 a month
  Choose(GetPrivatebonusWindow(screen), 2);     // 10,000 now
  Choose(GetRetransferWindow(screen), 1);       // 5,000 back
  Click(GetAcceptBtnWindow(screen));

  EXPECT_EQ(0, Company().ServicingCondition());
  EXPECT_EQ(3, Company().ServicingInterval());
  EXPECT_EQ(4000.0f, Company().PrivateDrawing());
  const float staffBonus = MonthColumn(Attr::BonusPayment) - bonuses;
  EXPECT_EQ(1000.0f * static_cast<float>(Company().NumStaff()), staffBonus);
  EXPECT_FLOAT_EQ(account - staffBonus - 10000.0f + 5000.0f, Company().Account());
  EXPECT_FLOAT_EQ(privateAccount + 10000.0f - 5000.0f, Company().PrivateAccount());
  // The private bonus counts once among the month's drawings, as its transfer says.
  EXPECT_FLOAT_EQ(drawn + 10000.0f, MonthColumn(Attr::PrivateDrawing));
  EXPECT_FLOAT_EQ(retransferred + 5000.0f, MonthColumn(Attr::PrivateRetransfer));
  // The panel shows the new state and waits for the next choice; the statement is rebuilt.
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
  EXPECT_EQ(Money(Company().PrivateAccount()), Utf8(GetPrivateaccountWindow(screen)->getText()));
  EXPECT_EQ(Money(4000.0f), Utf8(GetPrivatedrawingsWindow(screen)->getText()));
  EXPECT_EQ(Text(NoPrivateBonus), Utf8(GetPrivatebonusWindow(screen)->getText()));
  EXPECT_EQ(Money(Company().Account()), Rows(screen)[0].second);
}

TEST_F(Screen40Test, ABudgetRefusedMeanwhileChangesNothingAndSaysWhy)
{
  {
    TramixDb::Transaction transaction;
    Company().SetAccount(100000.0f);
    Company().SetPrivateAccount(50000.0f);
  }
  Open();
  const int condition = Company().ServicingCondition();
  const float bonuses = MonthColumn(Attr::BonusPayment);
  Choose(GetConstitutionWindow(screen), condition == 0 ? 1 : 0);
  Choose(GetBonusWindow(screen), 1);
  Choose(GetPrivatebonusWindow(screen), 2); // 10,000 now
  // The money is spent before the click.
  {
    TramixDb::Transaction transaction;
    Company().SetAccount(6000.0f);
    Company().SetCreditLine(0.0f);
  }
  Click(GetAcceptBtnWindow(screen));
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  EXPECT_EQ(Text(Game::RefusalText(Game::Refusal::FundsShort)), Utf8(UiUtil::FindWindow("info_caption_text")->getText()));
  TestSupport::CloseDialog();
  EXPECT_EQ(condition, Company().ServicingCondition());
  EXPECT_EQ(6000.0f, Company().Account());
  EXPECT_EQ(50000.0f, Company().PrivateAccount());
  EXPECT_EQ(bonuses, MonthColumn(Attr::BonusPayment));
  EXPECT_EQ(Text(NoPrivateBonus), Utf8(GetPrivatebonusWindow(screen)->getText())) << "the choices start anew";
  EXPECT_TRUE(GetAcceptBtnWindow(screen)->isDisabled());
}

TEST_F(Screen40Test, AStoredDrawingThatIsNoneOfTheAmountsShowsTheNearestAndIsMendedOnApply)
{
  const struct
  {
    float stored;
    float shown;
  } cases[] = {{1500.0f, 1000.0f}, {1600.0f, 2000.0f}, {0.0f, 1000.0f}, {25000.0f, 20000.0f}, {9999.5f, 10000.0f}};
  for (const auto& c : cases)
  {
    {
      TramixDb::Transaction transaction;
      Company().SetPrivateDrawing(c.stored);
    }
    Open();
    EXPECT_EQ(Money(c.shown), Utf8(GetPrivatedrawingsWindow(screen)->getText())) << c.stored;
    Choose(GetBonusWindow(screen), 0);
    Click(GetAcceptBtnWindow(screen));
    EXPECT_EQ(c.shown, Company().PrivateDrawing()) << c.stored;
  }
}

/// A company of the headless player after two years, loaded by the game state.
class Screen40PlayedTest : public Screen40Test
{
protected:
  static void SetUpTestSuite()
  {
    saved = new std::string(std::filesystem::temp_directory_path() / ("finances-" + std::to_string(getpid()) + ".sav"));
    const std::string command = std::string(TRAMIX_PLAYEDGAME) + " 730 4 '" + *saved + "' > /dev/null";
    ASSERT_EQ(0, std::system(command.c_str()));
  }
  static void TearDownTestSuite()
  {
    std::filesystem::remove(*saved);
    delete saved;
  }
  void SetUp() override
  {
    std::filesystem::copy_file(*saved, GameShell::Folder() / "Savegames/Played.sav",
                               std::filesystem::copy_options::overwrite_existing);
    SavegameManager::Instance()->Refresh();
    ASSERT_FALSE(SavegameManager::Instance()->Handles().IsEmpty());
    host.Switch("MainMenu");
    game->RequestLoadGame(SavegameManager::Instance()->Handles()[0]);
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    Attach();
  }
  static std::string* saved;
};
std::string* Screen40PlayedTest::saved = nullptr;

TEST_F(Screen40PlayedTest, TheStatementAddsUpAndAgreesWithTheMonthsLedger)
{
  Open();
  ClickTab(0);
  const std::vector<std::pair<std::string, std::string>> rows = Rows(screen);
  ASSERT_EQ(25u, rows.size());
  // The month's transfers, summed by the statement line their kind books into.
  const F::DateTime now = Game::Manager::Instance()->Now();
  const F::DateTime monthStart(now.GetDatePart(F::DateTime::YearPart), now.GetDatePart(F::DateTime::MonthPart), 1);
  std::map<std::string, double> ledger;
  const F::Ptr<F::Attr::AttributeTable> transfers = TramixDb::Instance()->Data(TableId::CashTransfers)->Values();
  int counted = 0;
  for (int row : DataUtil::LiveRows(transfers))
  {
    const F::DateTime date = transfers->GetDateTime(Attr::Date, row);
    if (date < monthStart || date > now)
      continue;
    F::Attr::AttrId column;
    float sign = 0.0f;
    if (Game::Statistic::KindColumn(transfers->GetString(Attr::StringId, row), column, sign))
    {
      ledger[column.GetName().AsCharPtr()] += sign * transfers->GetFloat(Attr::Amount, row);
      ++counted;
    }
  }
  ASSERT_GT(counted, 0);
  // Row of the line, its column, and the row of its block's total.
  const struct
  {
    size_t row;
    const F::Attr::AttrDefBase* column;
    size_t total;
  } lines[] = {{2, &Attr::WageCosts, 6},         {3, &Attr::InsuranceCosts, 6},     {4, &Attr::InstallmentCosts, 6},
               {5, &Attr::PrivateDrawing, 6},    {8, &Attr::Overhead, 15},          {9, &Attr::FuelCosts, 15},
               {10, &Attr::VehiclePurchase, 15}, {11, &Attr::MaintenanceCosts, 15}, {12, &Attr::BonusPayment, 15},
               {13, &Attr::ExtraExtinctions, 15}, {14, &Attr::InterestOverdraft, 15}, {17, &Attr::JobRevenues, 22},
               {18, &Attr::VehicleDisposal, 22}, {19, &Attr::InsurancePayment, 22}, {20, &Attr::PrivateRetransfer, 22},
               {21, &Attr::InterestAccount, 22}};
  std::map<size_t, double> totals;
  for (const auto& line : lines)
  {
    const double booked = ledger[line.column->GetName().AsCharPtr()];
    EXPECT_EQ(Money(static_cast<float>(booked)), rows[line.row].second) << rows[line.row].first;
    totals[line.total] += booked;
  }
  // Each total is the sum of its lines.
  ASSERT_EQ(3u, totals.size());
  for (const auto& total : totals)
    EXPECT_EQ(Money(static_cast<float>(total.second)), rows[total.first].second) << rows[total.first].first;
  EXPECT_EQ(Money(Company().Account()), rows[0].second);
  EXPECT_EQ(Money(Company().OpenRevenues()), rows[24].second);
}
} // namespace
