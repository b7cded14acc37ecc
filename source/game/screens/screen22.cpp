// Screen22: the vehicle dealer.
#include "game/screens/screen22.h"

#include "framework/core/debug.h"
#include "game/db/dataselection.h"
#include "game/db/datautil.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/installment.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/staff.h"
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

// The class shares its name with the string id of its title, which hides the class name
// outside the class.
using Screen22Class = class Screen22;
F_IMPLEMENT_CLASS(Screen22Class, "Screen22", "SC22", ScreenHandler);

namespace
{
// Every finance, insurance and placeholder item gets this all-ones id; finance and insurance
// choices are read back by index through SelectedIndex, and a selected placeholder is recognised
// by its position, not by this id.
constexpr unsigned NoItemId = static_cast<unsigned>(-1);
/// The finance combo's items: 0 full payment, 1 installments.
constexpr size_t InstallmentsItem = 1;
/// The insurance combo's items: 0 full cover, 1 partial cover.
constexpr size_t FullCoverItem = 0;
// ShowPaymentTerms selects this item by default for a used vehicle; OnPurchaseConfirmed treats any
// selection other than FullCoverItem, including none (-1), as partial cover.
constexpr size_t PartialCoverItem = 1;

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

CEGUI::GridView* Grid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

// Index 0 is the driver's box and 1 the co-driver's; driverData uses the same indices.
CEGUI::MultiColumnCombobox* DriverBox(const ScreenHandler* screen, int index)
{
  return static_cast<CEGUI::MultiColumnCombobox*>(GetDriverWindow(screen, index));
}

CEGUI::ComboboxEx* FinanceBox(const ScreenHandler* screen) { return static_cast<CEGUI::ComboboxEx*>(GetFinanceWindow(screen)); }

CEGUI::ComboboxEx* InsuranceBox(const ScreenHandler* screen)
{
  return static_cast<CEGUI::ComboboxEx*>(GetInsuranceWindow(screen));
}

/// The index of the combo box's selected item, -1 without a selection.
int SelectedIndex(const CEGUI::Combobox* box)
{
  const CEGUI::ListboxItem* item = box->getSelectedItem();
  return item != nullptr ? static_cast<int>(box->getItemIndex(item)) : -1;
}

// True only while the second finance item is selected; with no offer the finance list is empty,
// SelectedIndex gives -1 and the purchase counts as paid in full.
bool InstallmentsChosen(const ScreenHandler* screen)
{
  return SelectedIndex(FinanceBox(screen)) == static_cast<int>(InstallmentsItem);
}

/// A driver box with a staff member chosen: enabled and not on its placeholder.
bool DriverChosen(const CEGUI::MultiColumnCombobox* box) { return !box->isDisabled() && !box->isFirstItemSelected(); }

// Clears first so that exactly one item ends up selected; the index must be within the item count.
void SelectComboItem(CEGUI::Combobox* box, size_t index)
{
  box->clearAllSelections();
  box->setItemSelectState(index, true);
}

// Detaches the item box's shown item, only when the list has items, before the drop list is
// emptied, so the box no longer refers to an item of the old list.
void EmptyDriverBox(CEGUI::MultiColumnCombobox* box)
{
  if (box->getItemCount() > 0)
    box->getItembox()->setItem(nullptr);
  box->getDropList()->resetList();
}
} // namespace

// The leading :: picks the global string id, since inside the class the bare name Screen22 means
// the class itself.
const F::String& Screen22::GetTitle() const { return Loca::Instance()->GetString(&::Screen22); }

// Binds the offer grid and both driver boxes to their datasets and subscribes the handlers. The
// insurance box gets no handler, because affordability (CanBuyVehicle) depends only on the finance
// choice.
bool Screen22::OnLoad()
{
  CEGUI::GridView* grid = Grid(this);
  this->vehicleData = BindVehicleOfferGrid(this, grid);
  for (int i = 0; i < 2; ++i)
    this->driverData[i] = BindDriverCombo(this, DriverBox(this, i));
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen22::OnOfferSelected, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen22::OnAcceptClicked, this)));
  for (int i = 0; i < 2; ++i)
    this->events.Add(DriverBox(this, i)->subscribeEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted,
                                                        CEGUI::Event::Subscriber(&Screen22::OnDriverAccepted, this)));
  this->events.Add(FinanceBox(this)->subscribeEvent(CEGUI::Combobox::EventListSelectionAccepted,
                                                    CEGUI::Event::Subscriber(&Screen22::OnFinanceAccepted, this)));
  this->vehicleFilter = -1;
  this->focusWindow = grid;
  return true;
}

// Drops the offer dataset and both driver datasets; RefreshOffers does nothing while vehicleData
// is invalid.
void Screen22::OnUnload()
{
  this->vehicleData.Clear();
  for (F::Ptr<F::Db::Dataset>& data : this->driverData)
    data.Clear();
}

void Screen22::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // Emptying the grid runs the selection handler once more with no offer: the payment terms,
  // the drivers and the accept button are cleared and the static clip plays.
  DataUtil::SelectNone(this->vehicleData);
  Grid(this)->Refresh();
}

// Choosing a tab sets the filter and requeries the offers as a side effect, and it always returns
// true, so every tab is enabled.
bool Screen22::IsTabEnabled(int tab)
{
  switch (tab)
  {
  case 1:
    this->vehicleFilter = 6;
    break;
  case 2:
    this->vehicleFilter = Game::VehicleType::Trailer;
    break;
  case 3:
    this->vehicleFilter = Game::VehicleType::Heavy;
    break;
  case 4:
    this->vehicleFilter = Game::VehicleType::Semi;
    break;
  default:
    this->vehicleFilter = -1;
    break;
  }
  // No kept selection: the new list starts on its first row.
  this->RefreshOffers(false);
  return true;
}

// Requeries the offers with the current filter and refreshes the grid without losing the player's
// sort. With keepSelection the previously selected id is chosen again when still present, else the
// first row; when SelectRowOrFirst selects nothing, OnOfferSelected is run directly with no offer,
// so the terms, drivers and accept button are cleared.
void Screen22::RefreshOffers(bool keepSelection)
{
  if (!this->vehicleData.IsValid())
    return;
  CEGUI::GridView* grid = Grid(this);
  // Read before the query, because the query replaces the rows.
  const int selected = grid->GetSelectedId();
  TramixDb::Instance()->QueryVehiclesOffer(this->vehicleFilter, this->vehicleData);
  RefreshGridKeepingSort(grid);
  if (!SelectRowOrFirst(grid, keepSelection ? selected : -1))
    this->OnOfferSelected(CEGUI::WindowEventArgs(grid));
}

// An id of -1 counts as listed, so the no-offer path can clear the panels. A refused offer makes
// RefreshOffers select another row, which reruns OnOfferSelected for it before the refusal is
// shown.
bool Screen22::OfferStillListed(int offerId)
{
  if (offerId == -1)
    return true;
  const Game::Refusal refusal = Game::Manager::Instance()->Operations().CanChooseOffer(offerId);
  if (refusal == Game::Refusal::None)
    return true;
  this->RefreshOffers(false);
  ShowRefusal(refusal);
  return false;
}

bool Screen22::OnOfferSelected(const CEGUI::EventArgs& /*args*/)
{
  F_ASSERT(this->vehicleData.IsValid());
  const int offerId = Grid(this)->GetSelectedId();
  // The list is read on a tab, an activation or a purchase; the dealer may have sold the offer
  // since.
  if (!this->OfferStillListed(offerId))
    return true;
  // The terms come before EnableAccept, which reads the finance selection that ShowPaymentTerms
  // resets to full payment. FillDriverCombo with index 0 refills both seats.
  this->ShowPaymentTerms(offerId);
  this->FillDriverCombo(offerId, 0);
  PlayVehicleOfferClip(offerId, this);
  this->EnableAccept(offerId);
  Grid(this)->moveToFront();
  return true;
}

// Switching between full payment and installments can change whether the offer is affordable.
bool Screen22::OnFinanceAccepted(const CEGUI::EventArgs& /*args*/)
{
  this->EnableAccept(Grid(this)->GetSelectedId());
  return true;
}

// Drivers play no part here; only the offer and the payment choice go to CanBuyVehicle.
void Screen22::EnableAccept(int offerId)
{
  const bool affordable =
    offerId != -1 && Game::Manager::Instance()->Operations().CanBuyVehicle(offerId, InstallmentsChosen(this)) == Game::Refusal::None;
  GetAcceptBtnWindow(this)->setEnabled(affordable);
}

// Only the first box's choice triggers a refill. A driver in seat 0 refills seat 1 without him.
// Example: A sits in seat 0 and B in seat 1, and the player picks the placeholder in seat 0: seat
// 0 is refilled and selects B, then seat 1 is refilled without B.
bool Screen22::OnDriverAccepted(const CEGUI::EventArgs& args)
{
  const int index = GetWindowIndex(static_cast<const CEGUI::WindowEventArgs&>(args).window);
  if (index != 0)
    return true;
  const int offerId = Grid(this)->GetSelectedId();
  CEGUI::MultiColumnCombobox* first = DriverBox(this, 0);
  if (first->isFirstItemSelected())
  {
    // Without a driver the co-driver, if any, moves up into the first seat.
    CEGUI::MultiColumnCombobox* second = DriverBox(this, 1);
    const int coDriver = DriverChosen(second) ? second->GetSelectedId() : -1;
    this->FillDriverCombo(offerId, 0);
    if (coDriver == -1)
      return true;
    // A co-driver who is no longer free stays out: the first seat keeps its placeholder and
    // the second stays closed.
    if (!first->selectItemWithID(coDriver))
    {
      if (first->getItemCount() > 0)
        first->selectItemAtIndex(0);
      return true;
    }
  }
  this->FillDriverCombo(offerId, 1);
  return true;
}

// Only asks; the purchase happens in OnPurchaseConfirmed, which reads the offer, payment,
// insurance and drivers again at that time. The empty subscriber makes "no" do nothing.
bool Screen22::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  const int offerId = Grid(this)->GetSelectedId();
  if (offerId == -1 || !this->OfferStillListed(offerId))
    return true;
  // The offer row is read twice: as a table row for the dealer's price and as a Game::Vehicle for
  // the type name.
  const TableRow offer = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId).ToTableRow();
  const Game::Vehicle vehicle(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId));
  const float price = offer.GetFloat(Attr::Price);
  F::String priceText;
  if (InstallmentsChosen(this))
  {
    priceText = Text(VehiclePurchaseInstallment);
    // The installment text shows the monthly rate computed from the dealer's price, not the total.
    priceText.Replace("${0}", Loca::Instance()->FormatCurrency(Game::Installment::MonthlyRate(price)));
  }
  else
  {
    priceText = Text(VehiclePurchaseFull);
    priceText.Replace("${0}", Loca::Instance()->FormatCurrency(price));
  }
  F::String message = Text(VehiclePurchaseMsg);
  message.Replace("${desc}", vehicle.TypeName());
  message.Replace("${price}", priceText);
  UiUtil::ShowYesNoDialog(F::String(), message, CEGUI::Event::Subscriber(&Screen22::OnPurchaseConfirmed, this),
                          CEGUI::Event::Subscriber());
  return true;
}

// The selection may have changed while the dialog was open, so the offer id is read again and
// checked.
bool Screen22::OnPurchaseConfirmed(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::GridView* grid = Grid(this);
  const int offerId = grid->GetSelectedId();
  if (offerId == -1 || !this->OfferStillListed(offerId))
    return true;
  Game::PlayerOperations::Purchase purchase;
  purchase.offerId = offerId;
  // Any selection other than FullCoverItem, including none (-1), means partial cover.
  purchase.partialInsurance = SelectedIndex(InsuranceBox(this)) != static_cast<int>(FullCoverItem);
  purchase.installments = InstallmentsChosen(this);
  for (int seat = 0; seat < 2; ++seat)
  {
    const CEGUI::MultiColumnCombobox* box = DriverBox(this, seat);
    // Seats whose box is disabled or left on its placeholder stay unset in purchase.drivers.
    if (DriverChosen(box))
      purchase.drivers[static_cast<size_t>(seat)] = box->GetSelectedId();
  }
  // The money may have gone between the question and the answer, and a chosen driver may have
  // left or been planned elsewhere since the list was filled: the player is told why, and
  // nothing is bought.
  int refusedSeat = -1;
  // refusedSeat starts at -1; a value of 0 or 1 afterwards is taken as the seat whose driver
  // caused the refusal, and that seat's staff id is passed on for the message.
  const Game::Outcome bought = Game::Manager::Instance()->Operations().BuyVehicle(purchase, &refusedSeat);
  if (!bought.Done())
  {
    this->RefusePurchase(bought.refusal, refusedSeat, refusedSeat < 0 ? -1 : purchase.drivers[static_cast<size_t>(refusedSeat)]);
    return true;
  }
  const bool used = !Game::Vehicle(bought.id).IsNew();
  // The row index is taken before the refresh, which rebuilds the rows.
  const CEGUI::ListboxItem* item = grid->getNextSelected(nullptr);
  const int row = item != nullptr ? static_cast<int>(grid->getItemRowIndex(item)) : -1;
  // A new vehicle's offer stays listed, so its selection is kept; a used one is refreshed onto the
  // first row, and the lines below may move the selection.
  this->RefreshOffers(!used);
  // A used offer leaves the list when it has run: the row before it is chosen instead.
  if (used && row > -1 && grid->getRowCount() > 0)
  {
    // Example: buying from row 3 selects row 2, and buying from row 0 selects row 0 (max of -1 and
    // 0); if the list has shrunk to 2 rows, a target of 2 is clamped to row 1.
    const unsigned target = static_cast<unsigned>(std::max(row - 1, 0));
    grid->selectGridReference(CEGUI::GridRef(std::min(target, grid->getRowCount() - 1), 0));
  }
  return true;
}

// A driver refusal is reported with the driver's name and the reason text; any other refusal uses
// the generic refusal message. A vanished offer refreshes the list; otherwise the accept button is
// rechecked, since the money may have changed.
void Screen22::RefusePurchase(Game::Refusal refusal, int seat, int staffId)
{
  F::String named;
  if (seat >= 0)
  {
    // The driver is named as the list showed him: he may have left the company since.
    F::Ptr<F::Db::Dataset> drivers = this->driverData[seat];
    // The name comes from the seat's dataset as last filled; an id no longer found there yields an
    // empty name.
    const int row = DataUtil::FindRowIndexById(staffId, drivers->Values());
    named = Text(VehiclePurchaseDriverRefused);
    named.Replace("${driver}", row >= 0 ? Game::Staff(drivers, row).FullName(false) : F::String());
    named.Replace("${reason}", Text(Game::RefusalText(refusal)));
  }
  if (refusal == Game::Refusal::OfferGone)
    this->RefreshOffers(false);
  else
    this->EnableAccept(Grid(this)->GetSelectedId());
  if (seat >= 0)
    ShowRefusal(named);
  else
    ShowRefusal(refusal);
}

// Both combos are always disabled and the finance list emptied first, so with no offer (-1) the
// method stops there with both disabled.
void Screen22::ShowPaymentTerms(int offerId)
{
  CEGUI::ComboboxEx* finance = FinanceBox(this);
  CEGUI::ComboboxEx* insurance = InsuranceBox(this);
  finance->resetList();
  finance->setText(CEGUI::String());
  finance->setEnabled(false);
  insurance->setEnabled(false);
  if (offerId == -1)
    return;

  const Game::Vehicle vehicle(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId));
  Loca* loca = Loca::Instance();
  // The dealer's price from the offer row drives the payment terms; the model's list price below
  // drives the insurance.
  const float price = TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId).ToTableRow().GetFloat(Attr::Price);
  finance->addItem(UiUtil::CreateTextItem(Text(FullPayment), NoItemId, Alignment::Left));
  finance->addItem(UiUtil::CreateTextItem(Text(InstallmentPayment) + " (" +
                                            loca->FormatCurrency(Game::Installment::MonthlyRate(price)) + Text(PerMonth) + ")",
                                          NoItemId, Alignment::Left));
  // Full payment is preselected for each newly shown offer.
  SelectComboItem(finance, 0);
  finance->setEnabled(true);

  // The yearly insurance follows the list price of the model, not the dealer's price.
  const float listPrice = vehicle.Price();
  insurance->resetList();
  insurance->addItem(UiUtil::CreateTextItem(Text(InsuranceFullCover) + " (" +
                                              loca->FormatCurrency(Game::Vehicle::YearlyInsurance(listPrice, false)) +
                                              Text(PerYear) + ")",
                                            NoItemId, Alignment::Left));
  insurance->addItem(UiUtil::CreateTextItem(Text(InsurancePartCover) + " (" +
                                              loca->FormatCurrency(Game::Vehicle::YearlyInsurance(listPrice, true)) +
                                              Text(PerYear) + ")",
                                            NoItemId, Alignment::Left));
  // A new vehicle defaults to full cover, a used one to partial cover.
  SelectComboItem(insurance, vehicle.IsNew() ? FullCoverItem : PartialCoverItem);
  insurance->setEnabled(true);
}

// Fills the box at index and closes the boxes after it. Only a truck offer with free staff gets a
// filled box and moves filled on by one; otherwise every box from index on is disabled with the
// "not possible" placeholder. Example: index 0, truck, free staff: box 0 is filled and box 1 stays
// closed until a driver is accepted in box 0.
void Screen22::FillDriverCombo(int offerId, int index)
{
  int filled = index;
  if (offerId != -1 && Game::Vehicle(TramixDb::Instance()->GetRow(TableId::VehiclesOffer, offerId)).IsTruck())
  {
    Game::Manager* manager = Game::Manager::Instance();
    const F::DateTime start = manager->EarliestStart(manager->Now());
    // Availability is checked for the one day starting at the earliest start from now.
    const F::DateTimeRange day(start, start + F::TimeSpan(1, 0, 0, 0));
    // For the co-driver's box, the first box's chosen driver is left out of the query.
    const int excluded = index == 1 ? DriverBox(this, 0)->GetSelectedId() : -1;
    CEGUI::MultiColumnCombobox* box = DriverBox(this, index);
    EmptyDriverBox(box);
    // The box is bound to this dataset in OnLoad, so the Refresh below lists the query's rows.
    Game::PlanningQueries::QueryAvailableStaff(day, excluded, this->driverData[index]);
    if (this->driverData[index]->Values()->NumRows() > 0)
    {
      box->setEnabled(true);
      box->Refresh();
      for (int i = 0; i < box->getItemCount(); ++i)
      {
        CEGUI::ListboxItem* item = box->getListboxItemFromIndex(static_cast<size_t>(i));
        const int staffId = static_cast<int>(item->getID());
        // A driver bound to another vehicle stays listed, in red: taking him moves him.
        if (Game::Staff(staffId).VehicleBindings().At(start).Id(0) > -1)
          if (auto* row = dynamic_cast<CEGUI::MultiColumnCombobox::Item*>(item))
            row->SetTextColour(CEGUI::Colour(ColourVeryLate), -1);
      }
      // The placeholder is inserted after the colouring loop, so that loop saw only staff rows,
      // each with a real staff id. StringId::Offset picks a placeholder text per seat.
      box->insertItemAtFront(UiUtil::CreatePlaceholderItem(Loca::Instance()->GetString(StringId::Offset(index, &NoDriver)), NoItemId,
                                                           Alignment::Centered));
      // Each refill starts on the placeholder, meaning no driver is chosen.
      box->selectItemAtIndex(0);
      filled = index + 1;
    }
  }
  for (int i = filled; i < 2; ++i)
  {
    CEGUI::MultiColumnCombobox* box = DriverBox(this, i);
    EmptyDriverBox(box);
    box->addItem(UiUtil::CreatePlaceholderItem(Text(AssignmentNotPossible), NoItemId, Alignment::Centered));
    box->selectItemAtIndex(0);
    box->setEnabled(false);
  }
}
