// The dealer screen on a new game: the vehicle type tabs, the payment terms and the insurance
// chosen for new and used offers, the driver boxes with the co-driver moving up, purchases new
// and used, in cash and in rates, and money or offers that are gone by the time the player buys.
#include "game/screens/screen22.h"

#include "game/db/datautil.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/staff.h"
#include "game/gui/comboboxex.h"
#include "game/localization/loca.h"
#include "jobscreenfixture.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace
{
// The string id of the screen's title has the class's name and hides it.
using DealerScreen = class Screen22;

// Copies the CEGUI text's bytes into a std::string so that expectations can compare plain strings.
std::string Utf8(const CEGUI::String& text) { return text.c_str(); }
// Looks the id up in the active localization, so expectations follow the loaded language instead
// of fixed literals.
std::string Text(const StringId& id) { return Loca::Instance()->GetString(&id).AsCharPtr(); }
// Formats the amount with the game's own currency formatting, so expected item texts match what
// the screen builds.
std::string Money(float amount) { return Loca::Instance()->FormatCurrency(amount).AsCharPtr(); }

class Screen22Test : public TestSupport::JobScreenTest
{
protected:
  // Every test starts on the dealer screen with a new company and its first tab active.
  void SetUp() override
  {
    JobScreenTest::SetUp();
    // Five million in the account makes every offer affordable unless a test lowers the account
    // itself.
    company().SetAccount(5000000.0f);
    screen = static_cast<DealerScreen*>(Show(2, 2));
    ASSERT_EQ(0, screen->CurrentTab());
  }
  static Game::Company& company() { return Game::Manager::Instance()->GetCompany(); }
  // Builds the vehicle from the dealer's offer row, not from the company's fleet.
  static Game::Vehicle Offer(int offerId) { return Game::Vehicle(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId)); }
  static float OfferPrice(int offerId)
  {
    // The price the dealer asks for this offer, which can differ from the model's list price.
    return TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId).ToTableRow().GetFloat(Attr::Price);
  }
  /// The first offer that is (not) used and is (not) a motor vehicle.
  static int FindOffer(bool used, bool truck)
  {
    // A new offer needs zero mileage and zero condition, while a used one only needs some mileage.
    // For example, an offer with mileage 0 but a nonzero condition matches neither. The search
    // returns -1 when nothing fits, and SelectOffer asserts on that.
    for (int id : Ids(TableId::VehiclesOffer))
    {
      const Game::Vehicle offer = Offer(id);
      if ((offer.Mileage() > 0.0f) == used && (used || offer.Condition() == 0) && offer.IsTruck() == truck)
        return id;
    }
    return -1;
  }
  CEGUI::MultiColumnCombobox* Driver(int slot) const
  {
    // Slot 0 is the driver box and slot 1 the co-driver box.
    return static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, slot));
  }
  CEGUI::ComboboxEx* Finance() const { return static_cast<CEGUI::ComboboxEx*>(GetFinanceWindow(screen)); }
  CEGUI::ComboboxEx* Insurance() const { return static_cast<CEGUI::ComboboxEx*>(GetInsuranceWindow(screen)); }
  bool AcceptEnabled() const { return !GetAcceptBtnWindow(screen)->isDisabled(); }
  static std::vector<std::string> Items(const CEGUI::Combobox* box)
  {
    std::vector<std::string> texts;
    // Texts are collected in list order, so comparisons also check the order of the items.
    for (size_t i = 0; i < box->getItemCount(); ++i)
      texts.push_back(Utf8(box->getListboxItemFromIndex(i)->getText()));
    return texts;
  }
  static int Selected(const CEGUI::Combobox* box)
  {
    const CEGUI::ListboxItem* item = box->getSelectedItem();
    // The index of the selected item in the list, or -1 when nothing is selected.
    return item != nullptr ? static_cast<int>(box->getItemIndex(item)) : -1;
  }
  std::vector<int> DriverIds(int slot) const
  {
    std::vector<int> ids;
    // Item ids in list order. The first item is the placeholder with id -1, so a box with only the
    // placeholder yields {-1}.
    for (int i = 0; i < Driver(slot)->getItemCount(); ++i)
      ids.push_back(static_cast<int>(Driver(slot)->getListboxItemFromIndex(static_cast<size_t>(i))->getID()));
    return ids;
  }
  std::string DriverText(int slot, int index) const
  {
    return Utf8(Driver(slot)->getListboxItemFromIndex(static_cast<size_t>(index))->getText());
  }
  void SelectOffer(int offerId)
  {
    ASSERT_NE(-1, offerId);
    // The tab test shows that this call also activates the tab. Tab 0 lists every offer, so any
    // offer id found in the table can then be selected in the grid.
    screen->IsTabEnabled(0);
    ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(offerId))) << "offer " << offerId;
  }
  /// The player picks the driver box's item at the index, as the list accepts it.
  void ChooseDriver(int slot, int index)
  {
    CEGUI::MultiColumnCombobox* box = Driver(slot);
    // Clearing first leaves exactly one selected item before the accept event is raised.
    box->clearAllSelections();
    box->selectItemAtIndex(static_cast<unsigned>(index));
    CEGUI::WindowEventArgs args(box);
    // The screen reacts to the accept event, so it is fired by hand after the selection, as a
    // player's choice would raise it.
    box->fireEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted, args,
                   CEGUI::MultiColumnCombobox::EventNamespace);
  }
  void ChooseTerm(CEGUI::Combobox* box, int index)
  {
    box->clearAllSelections();
    // Selects by position: finance 0 is cash and 1 is rates; insurance 0 is full cover and 1 is
    // part cover.
    box->setItemSelectState(static_cast<size_t>(index), true);
    CEGUI::WindowEventArgs args(box);
    box->fireEvent(CEGUI::Combobox::EventListSelectionAccepted, args, CEGUI::Combobox::EventNamespace);
  }
  void Answer(const char* button)
  {
    // Asserting on the question mode makes a missing dialog fail the test instead of clicking a
    // button that is not in use.
    ASSERT_EQ(DialogHandler::Question, host.dialogs->GetMode());
    Click(UiUtil::FindWindow(button));
  }
  std::string DialogText() const { return Utf8(UiUtil::FindWindow("info_caption_text")->getText()); }
  static bool HasInstallment(int vehicleId)
  {
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Installments)->Values();
    // Deleted rows stay in the table's values, so they are skipped; any remaining row for the
    // vehicle counts.
    for (int row = 0; row < values->NumRows(); ++row)
      if (!values->IsRowDeleted(row) && values->GetInt(Attr::VehicleId, row) == vehicleId)
        return true;
    return false;
  }
  static int FleetSize() { return static_cast<int>(Ids(TableId::VehiclesFleet).size()); }

  // Set in SetUp and valid for the whole test.
  DealerScreen* screen = nullptr;
};

TEST_F(Screen22Test, EachTabListsTheOffersOfItsVehicleTypes)
{
  using T = Game::VehicleType;
  // Each case gives the tab, the filter the screen should report and the vehicle types its rows
  // may have. A filter of -1 means unfiltered.
  const struct
  {
    int tab;
    int filter;
    std::vector<int> types;
  } cases[] = {{0, -1, {T::Light, T::Medium, T::Heavy, T::Trailer, T::Semi}},
               {1, 6, {T::Light, T::Medium}},
               {2, T::Trailer, {T::Trailer}},
               {3, T::Heavy, {T::Heavy}},
               {4, T::Semi, {T::Semi}},
               {7, -1, {T::Light, T::Medium, T::Heavy, T::Trailer, T::Semi}}};
  // Taken once, because the unfiltered tabs must list every offer of the table.
  const size_t all = Ids(TableId::VehiclesOffer).size();
  for (const auto& c : cases)
  {
    // Switches to the tab, as the filter checked next shows.
    EXPECT_TRUE(screen->IsTabEnabled(c.tab));
    // Tab 1 reports a filter value that is none of the single type constants, and its rows may be
    // light or medium vehicles.
    EXPECT_EQ(c.filter, screen->VehicleFilter()) << "tab " << c.tab;
    const std::vector<int> ids = RowIds(screen);
    ASSERT_FALSE(ids.empty()) << "tab " << c.tab;
    for (int id : ids)
    {
      const int type = Offer(id).Type();
      EXPECT_NE(c.types.end(), std::find(c.types.begin(), c.types.end(), type)) << "tab " << c.tab << " offer " << id;
    }
    // Only the unfiltered tabs, 0 and 7, must show the full count. The other tabs are checked row
    // by row above.
    if (c.filter == -1)
    {
      EXPECT_EQ(all, ids.size());
    }
    // After each switch the first row is selected, so the details always refer to a listed offer.
    EXPECT_EQ(ids[0], Grid(screen)->GetSelectedId()) << "the first offer is selected";
  }
}

// Every model the dealer offers has its clip from the data build: no offer shows static noise,
// and every model of the game is offered new.
TEST_F(Screen22Test, EachOfferPlaysTheClipOfItsModel)
{
  std::set<int> offered;
  // Runs on tab 0, which lists all offers.
  for (int offerId : RowIds(screen))
  {
    SelectOffer(offerId);
    const int model = Offer(offerId).TypeId();
    // The clip name is built from the model id, so each model needs its own clip file.
    EXPECT_EQ("Vehicle_" + std::to_string(model) + ".ogg", PlayingClip(screen)) << "offer " << offerId;
    offered.insert(model);
  }
  const F::Ptr<F::Attr::AttributeTable> models = TramixDb::Instance()->Data(TableId::Vehicles)->Values();
  // The distinct models seen on the list must number the rows of the Vehicles table, so every
  // model has at least one offer.
  EXPECT_EQ(static_cast<size_t>(models->NumRows()), offered.size());
  Grid(screen)->clearAllSelections();
  // With no offer selected the clip falls back to the noise clip.
  EXPECT_EQ("static.ogg", PlayingClip(screen)) << "no offer chosen";
}

TEST_F(Screen22Test, PaymentTermsAndTheInsuranceChosenForNewAndUsedOffers)
{
  const struct
  {
    bool used;
    bool truck;
    int insurance;
  } cases[] = {{false, true, 0}, {true, true, 1}, {false, false, 0}, {true, false, 1}};
  for (const auto& c : cases)
  {
    const int offerId = FindOffer(c.used, c.truck);
    SelectOffer(offerId);
    const float price = OfferPrice(offerId);
    // The insurance follows the model's list price, whatever the dealer asks for this one.
    const float listPrice = TramixDb::Instance()
                              ->GetRow(TableId::Vehicles, Offer(offerId).TypeId())
                              .ToTableRow()
                              .GetFloat(Attr::Price);
    const std::vector<std::string> finance = {
      Text(FullPayment), Text(InstallmentPayment) + " (" + Money(Game::Installment::MonthlyRate(price)) + "/Monat)"};
    // The yearly premiums are 5% and 2% of the list price. For example, a list price of 100,000
    // gives 5,000 for full cover and 2,000 for part cover.
    const std::vector<std::string> insurance = {Text(InsuranceFullCover) + " (" + Money(listPrice * 0.05f) + "/Jahr)",
                                                Text(InsurancePartCover) + " (" + Money(listPrice * 0.02f) + "/Jahr)"};
    EXPECT_EQ(finance, Items(Finance())) << offerId;
    // Cash is preselected for every offer.
    EXPECT_EQ(0, Selected(Finance()));
    EXPECT_EQ(insurance, Items(Insurance())) << offerId;
    EXPECT_EQ(c.insurance, Selected(Insurance())) << "used " << c.used;
    EXPECT_FALSE(Finance()->isDisabled());
    EXPECT_FALSE(Insurance()->isDisabled());
    EXPECT_TRUE(AcceptEnabled());
  }
  // Without an offer nothing can be chosen or bought.
  Grid(screen)->clearAllSelections();
  EXPECT_EQ(-1, Grid(screen)->GetSelectedId());
  EXPECT_TRUE(Finance()->isDisabled());
  EXPECT_TRUE(Insurance()->isDisabled());
  EXPECT_FALSE(AcceptEnabled());
  // Without an offer, both driver boxes are closed and hold only the placeholder.
  for (int slot = 0; slot < 2; ++slot)
  {
    EXPECT_TRUE(Driver(slot)->isDisabled());
    EXPECT_EQ(std::vector<int>{-1}, DriverIds(slot));
  }
  const int before = FleetSize();
  // Even a click fired by hand on the disabled button must neither ask anything nor add a vehicle.
  Click(GetAcceptBtnWindow(screen));
  EXPECT_FALSE(DialogShown());
  EXPECT_EQ(before, FleetSize());
}

TEST_F(Screen22Test, DriverBoxesAndTheCoDriverMovingUp)
{
  // Both of the new company's drivers are free for a purchase, though bound to its trucks.
  SelectOffer(FindOffer(false, true));
  const std::vector<int> staff = DriverIds(0);
  // The placeholder plus the company's two drivers.
  ASSERT_EQ(3u, staff.size());
  const int a = staff[1];
  const int b = staff[2];
  EXPECT_EQ("- " + Text(NoDriver) + " -", DriverText(0, 0));
  // Until a driver is chosen, the co-driver box shows only its "assignment not possible"
  // placeholder.
  EXPECT_EQ("- " + Text(AssignmentNotPossible) + " -", DriverText(1, 0));

  const struct
  {
    int slot;
    int index;
    int driver;
    std::vector<int> coDrivers;
    // Each step picks the item at the index in the slot's current list. The fields give the driver
    // then selected, the co-driver list and the co-driver then selected.
    int coDriver;
  } steps[] = {
    {0, 1, a, {-1, b}, -1},  // a driver: the second box offers the other one
    {1, 1, a, {-1, b}, b},   // a co-driver: the first box stays
    {0, 0, b, {-1, a}, -1},  // no driver: the co-driver moves up, the second box is offered again
    {0, 0, -1, {-1}, -1},    // no driver and no co-driver: the second box is closed
  };
  for (const auto& s : steps)
  {
    // In the second step, index 1 of slot 1 is b, because the co-driver list is {-1, b} at that
    // point.
    ChooseDriver(s.slot, s.index);
    EXPECT_EQ(s.driver, Driver(0)->GetSelectedId()) << s.slot << s.index;
    EXPECT_EQ(s.coDrivers, DriverIds(1)) << s.slot << s.index;
    EXPECT_EQ(s.coDriver, Driver(1)->GetSelectedId()) << s.slot << s.index;
    // The co-driver box is disabled exactly when no driver is chosen.
    EXPECT_EQ(s.driver == -1, Driver(1)->isDisabled()) << s.slot << s.index;
  }
  EXPECT_EQ("- " + Text(AssignmentNotPossible) + " -", DriverText(1, 0));
  ChooseDriver(0, 1);
  // Once a driver is chosen again, the co-driver placeholder changes to "no co-driver".
  EXPECT_EQ("- " + Text(NoCoDriver) + " -", DriverText(1, 0));

  // A trailer takes no drivers.
  SelectOffer(FindOffer(false, false));
  // A new offer that is not a motor vehicle leaves both driver boxes closed with only the
  // placeholder.
  for (int slot = 0; slot < 2; ++slot)
  {
    EXPECT_TRUE(Driver(slot)->isDisabled());
    EXPECT_EQ(std::vector<int>{-1}, DriverIds(slot));
  }
}

TEST_F(Screen22Test, BuyingNewAndUsedInCashOrInRates)
{
  const struct
  {
    bool used;
    bool installments;
    int insurance;
    int drivers;
  } cases[] = {{false, false, 0, 1}, {false, true, 1, 2}, {true, false, 1, 0}, {true, true, 0, 1}};
  Game::Manager* manager = Game::Manager::Instance();
  for (const auto& c : cases)
  {
    const int offerId = FindOffer(c.used, true);
    SelectOffer(offerId);
    // The grid row of the selected offer, kept to check which row is selected once a used offer
    // has left the list.
    const int row = static_cast<int>(Grid(screen)->getItemRowIndex(Grid(screen)->getNextSelected(nullptr)));
    // The list before the purchase. A used offer's row is gone afterwards, so the expected
    // selection is looked up here.
    const std::vector<int> rowsBefore = RowIds(screen);
    const float price = OfferPrice(offerId);
    const std::string model = Offer(offerId).TypeName().AsCharPtr();
    ChooseTerm(Finance(), c.installments ? 1 : 0);
    ChooseTerm(Insurance(), c.insurance);
    std::vector<int> drivers;
    for (int slot = 0; slot < c.drivers; ++slot)
    {
      // Index 1 is the first free driver in each box. In slot 1 this is the driver not taken by
      // slot 0.
      ChooseDriver(slot, 1);
      drivers.push_back(Driver(slot)->GetSelectedId());
    }
    // Taken right before the click, after all choices, so the difference is the purchase alone.
    const float account = company().Account();
    const int fleet = FleetSize();
    Click(GetAcceptBtnWindow(screen));
    // The question names the monthly rate for rates and the full price for cash.
    const std::string priceText = c.installments ? "in Monatsraten zu je " + Money(Game::Installment::MonthlyRate(price))
                                                 : "für " + Money(price);
    EXPECT_EQ("Möchten Sie „" + model + "“ " + priceText + " kaufen?", DialogText());
    Answer("info_button_yes");
    EXPECT_FALSE(DialogShown());

    ASSERT_EQ(fleet + 1, FleetSize());
    // The bought vehicle is taken as the last fleet id.
    const Game::Vehicle bought(Ids(TableId::VehiclesFleet).back());
    EXPECT_EQ(model, bought.TypeName().AsCharPtr());
    EXPECT_EQ(c.insurance == 1, bought.HasPartialInsurance());
    const float paid = account - company().Account();
    // Cash pays the price at once, rates start next month; either may pay this month's
    // insurance (the account's float keeps half a euro at this size).
    const float insurance = Game::Company::MonthlyInsuranceOf(bought.InsurancePerYear());
    const float base = c.installments ? 0.0f : price;
    // For cash at a price of 80,000 with 200 of monthly insurance, the amount paid must lie
    // between 79,999 and 80,201. For rates the range is -1 to 201.
    EXPECT_GE(paid, base - 1.0f) << "used " << c.used << " installments " << c.installments;
    EXPECT_LE(paid, base + insurance + 1.0f) << "used " << c.used << " installments " << c.installments;
    // An installment row exists for the vehicle only when rates were chosen.
    EXPECT_EQ(c.installments, HasInstallment(bought.Id()));
    // The binding is read at the earliest start from now. Each seat holds the driver chosen for
    // it, or -1 when none was chosen.
    const TimedIdList<Id2>::Binding binding = bought.DriverBindingAt(manager->EarliestStart(manager->Now()));
    for (int slot = 0; slot < 2; ++slot)
    {
      EXPECT_EQ(slot < c.drivers ? drivers[static_cast<size_t>(slot)] : -1, binding.Id(slot)) << slot;
    }
    // A new offer stays on the list and selected; a used one goes, and the row before it is chosen.
    if (c.used)
    {
      EXPECT_FALSE(Listed(screen, offerId));
      // With the offer in row 3, for example, the row expected to be selected is rowsBefore[2].
      EXPECT_EQ(rowsBefore[static_cast<size_t>(std::max(row - 1, 0))], Grid(screen)->GetSelectedId());
    }
    else
      EXPECT_EQ(offerId, Grid(screen)->GetSelectedId());
  }
}

TEST_F(Screen22Test, NotEnoughMoneyDisablesTheButtonAndABuyThatLostItsMoneyBooksNothing)
{
  const int offerId = FindOffer(false, true);
  const float price = OfferPrice(offerId);
  // Rates need half the price at hand, cash the whole price; the credit line counts as money.
  const struct
  {
    float account;
    float credit;
    bool installments;
    bool enabled;
  } cases[] = {{price, 0.0f, false, true},          {price - 1.0f, 0.0f, false, false},
               {price - 1.0f, 1.0f, false, true},    {price * 0.5f, 0.0f, true, true},
               {price * 0.5f - 1.0f, 0.0f, true, false}, {-price, price * 1.5f, true, true}};
  for (const auto& c : cases)
  {
    company().SetAccount(c.account);
    company().SetCreditLine(c.credit);
    // Selection and term are set again after each money change, and the button is read only after
    // the term choice.
    SelectOffer(offerId);
    ChooseTerm(Finance(), c.installments ? 1 : 0);
    EXPECT_EQ(c.enabled, AcceptEnabled()) << c.account << " " << c.credit << " " << c.installments;
  }

  company().SetAccount(price);
  company().SetCreditLine(0.0f);
  SelectOffer(offerId);
  // The question is opened while the money is still enough. It then drops by 1 before the answer.
  Click(GetAcceptBtnWindow(screen));
  company().SetAccount(price - 1.0f);
  const int fleet = FleetSize();
  Answer("info_button_yes");
  ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode());
  // The answer is refused with the short-funds text instead of booking the purchase.
  EXPECT_EQ(Text(Game::RefusalText(Game::Refusal::FundsShort)), DialogText());
  TestSupport::CloseDialog();
  EXPECT_EQ(fleet, FleetSize());
  // Nothing is charged: the account stays at the value set before the answer.
  EXPECT_FLOAT_EQ(price - 1.0f, company().Account());
  // Price - 1 is no longer enough for cash, so the button stays off.
  EXPECT_FALSE(AcceptEnabled());
}

TEST_F(Screen22Test, APurchaseIsPaidAtOnceSoTheSameMoneyBuysOnlyOnce)
{
  const int offerId = FindOffer(false, true);
  const float price = OfferPrice(offerId);
  // Half the price is left after the purchase, which is not enough for a second cash buy.
  company().SetAccount(price * 1.5f);
  company().SetCreditLine(0.0f);
  SelectOffer(offerId);
  // One frame lets the information bar show the account before the purchase.
  host.Frame();
  const std::string shown = Utf8(UiUtil::FindWindow("info_account")->getText());
  Click(GetAcceptBtnWindow(screen));
  Answer("info_button_yes");
  // The clock stands still on this screen; the payment is booked all the same, and the
  // information bar shows it on the next frame.
  EXPECT_LT(company().Account(), price * 0.5f + 0.01f);
  EXPECT_EQ(offerId, Grid(screen)->GetSelectedId());
  // The offer is still listed and selected, but the money left cannot buy it again.
  EXPECT_FALSE(AcceptEnabled());
  host.Frame();
  EXPECT_NE(shown, Utf8(UiUtil::FindWindow("info_account")->getText()));
}

TEST_F(Screen22Test, AnOfferGoneBeforeTheClickOrBeforeTheAnswerIsNotBought)
{
  const struct
  {
    const char* when;
    // In the first case the offer is deleted before the click, so no question comes. In the second
    // it is deleted between the question and the answer.
    bool asked;
  } cases[] = {{"before the click", false}, {"before the answer", true}};
  for (const auto& c : cases)
  {
    // Each case looks the offer up again, because the previous case deleted the offer it used.
    const int offerId = FindOffer(true, true);
    SelectOffer(offerId);
    const int fleet = FleetSize();
    const float account = company().Account();
    if (c.asked)
      Click(GetAcceptBtnWindow(screen));
    DatasetRow row = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId);
    DataUtil::DeleteRow(row);
    // Requerying makes the offer table drop the deleted row before the screen acts on it.
    TramixDb::Instance()->Requery(TableId::VehiclesOffer);
    if (c.asked)
      Answer("info_button_yes");
    else
      Click(GetAcceptBtnWindow(screen));
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.when;
    EXPECT_EQ(Text(VehicleOfferGone), DialogText());
    TestSupport::CloseDialog();
    EXPECT_EQ(fleet, FleetSize()) << c.when;
    EXPECT_FLOAT_EQ(account, company().Account()) << c.when;
    EXPECT_FALSE(Listed(screen, offerId)) << c.when;
    // Some other offer is selected after the gone one leaves the list.
    EXPECT_NE(-1, Grid(screen)->GetSelectedId()) << c.when;
  }
}
// A truck and its drivers are bought together or not at all: a chosen driver who can no longer
// take it refuses the whole purchase, and the dialog names him and says why.
TEST_F(Screen22Test, ADriverWhoCannotTakeTheVehicleAnyMoreStopsThePurchaseAndIsNamed)
{
  const struct
  {
    const char* what;
    int seat;
    Game::Refusal refusal;
  } cases[] = {{"the driver starts only next month", 0, Game::Refusal::DriverRefused},
               {"the co-driver has left the company", 1, Game::Refusal::StaffGone}};
  Game::Manager* manager = Game::Manager::Instance();
  for (const auto& c : cases)
  {
    const int offerId = FindOffer(false, true);
    SelectOffer(offerId);
    ChooseDriver(0, 1);
    ChooseDriver(1, 1);
    // Both boxes were given their first free driver, so both seats must be filled.
    const int drivers[2] = {Driver(0)->GetSelectedId(), Driver(1)->GetSelectedId()};
    ASSERT_NE(-1, drivers[0]) << c.what;
    ASSERT_NE(-1, drivers[1]) << c.what;
    const int refused = drivers[c.seat];
    const std::string name = Game::Staff(refused).FullName(false).AsCharPtr();
    // The other driver's bindings, kept to show that a refused purchase leaves them untouched.
    const std::string bindings = Game::Staff(drivers[1 - c.seat]).Row().GetString(Attr::VehicleBindingList).AsCharPtr();
    // Kept so the hire date can be restored and the next case finds the driver available again.
    const F::DateTime hiredSince = Game::Staff(refused).HiredSince();
    Click(GetAcceptBtnWindow(screen));
    // Between the question and the answer.
    if (c.refusal == Game::Refusal::StaffGone)
      Game::Staff(refused).Delete(true);
    else
    {
      TramixDb::Transaction transaction;
      // A hire date 30 days from now means the driver is not yet employed when the vehicle would
      // start. The change is made inside a transaction.
      Game::Staff(refused).Row().SetDateTime(Attr::HiredSince, manager->Now() + F::TimeSpan(30, 0, 0, 0));
    }
    const int fleet = FleetSize();
    const float account = company().Account();
    Answer("info_button_yes");
    ASSERT_EQ(DialogHandler::Info, host.dialogs->GetMode()) << c.what;
    // The refusal names the driver and appends the refusal's own text.
    EXPECT_EQ("Das Fahrzeug ist nicht gekauft: " + name + " kann es nicht übernehmen.\n\n" +
                Text(Game::RefusalText(c.refusal)),
              DialogText())
      << c.what;
    TestSupport::CloseDialog();
    EXPECT_EQ(fleet, FleetSize()) << c.what;
    EXPECT_FLOAT_EQ(account, company().Account()) << c.what;
    // The offer stays listed, because nothing was bought.
    EXPECT_TRUE(Listed(screen, offerId)) << c.what;
    EXPECT_EQ(bindings, Game::Staff(drivers[1 - c.seat]).Row().GetString(Attr::VehicleBindingList).AsCharPtr())
      << c.what << ": the other driver stays where he was";
    if (c.refusal == Game::Refusal::DriverRefused)
    {
      TramixDb::Transaction transaction;
      // Restored in a transaction, as the change was.
      Game::Staff(refused).Row().SetDateTime(Attr::HiredSince, hiredSince);
    }
  }
}
} // namespace
