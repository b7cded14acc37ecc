#pragma once
// Screen20: the fleet. The grid lists the company's vehicles, each combination once under its
// motor vehicle on the all tab, one vehicle type per type tab. On a type tab the player stages
// new partners for the vehicles (the grid shows them at once) and applies them together; on
// the all tab he uncouples a combination. For the selected vehicle he sells it, plans its
// servicing and binds its drivers, which take effect at once. Whatever the game refuses is
// said in a dialog with the reason, and the fleet is shown as it is.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/dictionary.h"
#include "game/gameplay/refusal.h"
#include "game/screens/screenhandler.h"

class Screen20 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen20);

public:
  /// What a tab shows and offers.
  struct TabSetup
  {
    int vehicleFilter;
    /// Of the fleet query: 3 lists each combination once under its motor vehicle, 0 all.
    int connectionMode;
    /// The partner combo shown (-1 none).
    int partnerCombo;
    /// The grid's height in layout pixels.
    float gridHeight;
  };
  /// Tab 0 and any tab above 4 show all vehicles; 1 to 4 one type each.
  static TabSetup SetupOfTab(int tab);

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  bool IsTabEnabled(int tab) override;

  int VehicleFilter() const { return this->vehicleFilter; }
  bool ConnectionsChanged() const { return this->connectionsChanged; }
  /// The staged partners by vehicle id (-1: uncouple).
  const F::Dictionary<int, int>& PendingConnections() const { return this->pendingConnections; }

private:
  bool IsAllTab() const { return SetupOfTab(this->shownTab).partnerCombo == -1; }
  int SelectedVehicleId() const;
  /// The row of the vehicle in the grid's dataset, -1 when it is not listed.
  int FleetRowOf(int vehicleId) const;
  /// The registration the grid shows for the vehicle; empty when it is not listed.
  F::String ListedRegistration(int vehicleId) const;
  void RefreshFleet(bool keepSelection);
  void FillPartnerCombos(int vehicleId);
  void FillDrivers(int vehicleId);
  void DropStagedChanges();
  /// Says why the request was refused and shows the fleet as it is now.
  void Refuse(const F::String& reason);
  void Refuse(Game::Refusal refusal);

  bool OnVehicleSelected(const CEGUI::EventArgs& args);
  bool OnPartnerAccepted(const CEGUI::EventArgs& args);
  bool OnDriverAccepted(const CEGUI::EventArgs& args);
  bool OnServiceAccepted(const CEGUI::EventArgs& args);
  bool OnServiceConfirmed(const CEGUI::EventArgs& args);
  bool OnServiceDeclined(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);
  bool OnSellClicked(const CEGUI::EventArgs& args);
  bool OnSellConfirmed(const CEGUI::EventArgs& args);
  bool OnTabChangeConfirmed(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> fleetData;
  F::Ptr<F::Db::Dataset> truckData;
  F::Ptr<F::Db::Dataset> trailerData;
  F::Ptr<F::Db::Dataset> driverData[2];
  int shownTab = 0;
  int vehicleFilter = -1;
  bool connectionsChanged = false;
  int requestedTab = -1;
  F::Dictionary<int, int> pendingConnections;
  F::DateTime serviceDate;
  int serviceCondition = 0;
  /// The grid's height in layout pixels as shown; the layout draws the all tab's.
  float shownGridHeight = 281.0f;
};
