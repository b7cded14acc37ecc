#pragma once
// Screen22: the vehicle dealer. The grid lists the dealer's offers of the chosen vehicle type
// tab; for the chosen offer the screen shows its clip, the payment terms (in full or in monthly
// rates) and the insurance (full or partial cover), offers up to two free drivers for a motor
// vehicle, and buys it with them after the player's confirmation, or says why not.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "game/gameplay/refusal.h"
#include "game/screens/screenhandler.h"

class Screen22 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen22);

public:
  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  /// Tab 1 Light and Medium, 2 Trailer, 3 Heavy, 4 Semi; tab 0 and any other tab all types.
  bool IsTabEnabled(int tab) override;

  /// The vehicle type code of the offers' query, -1 for all types.
  int VehicleFilter() const { return this->vehicleFilter; }

private:
  void RefreshOffers(bool keepSelection);
  void ShowPaymentTerms(int offerId);
  void FillDriverCombo(int offerId, int index);
  void EnableAccept(int offerId);
  /// Tells the player why the purchase was refused, naming the driver of the seat (-1: none)
  /// who refused it.
  void RefusePurchase(Game::Refusal refusal, int seat, int staffId);
  /// Whether the offer is still on the dealer's list; one that has gone refreshes the list and
  /// tells the player.
  bool OfferStillListed(int offerId);

  bool OnOfferSelected(const CEGUI::EventArgs& args);
  bool OnFinanceAccepted(const CEGUI::EventArgs& args);
  bool OnDriverAccepted(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);
  bool OnPurchaseConfirmed(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> vehicleData;
  F::Ptr<F::Db::Dataset> driverData[2];
  int vehicleFilter = -1;
};
