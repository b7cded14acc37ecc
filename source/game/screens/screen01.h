#pragma once
// Screen01: the dispatch screen. It shows one tour at a time: the jobs in its two job slots, its
// drivers, its driving order, its costs and gain, its stations with their estimated times and
// its route on the map. The player adds a job to the free slot, takes a job that is not loaded
// yet out of the tour and changes the driving order. Reached from another screen with a tour's
// instance id, it shows only that tour and a button back to that screen.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/dictionary.h"
#include "game/gameplay/refusal.h"
#include "game/screens/screenhandler.h"

namespace CEGUI
{
class MultiColumnCombobox;
}

class Screen01 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen01);

public:
  /// The number of station rows: start, two pickups, two deliveries, end.
  static constexpr int NumStationRows = 6;

  Screen01();
  ~Screen01() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;

  /// Re-queries the tour box and shows the selected tour.
  void RefreshTours();
  /// Fills the parts of the tour view for the instance (-1: none).
  void ShowTour(int instanceId);
  /// Shows the tour's details beside the map, or lets the map take their place.
  void ShowDetails(bool shown);
  void ShowJobSlots(int instanceId);
  void ShowDrivers(int instanceId);
  void ShowTourCostAndGain(int instanceId);
  void ShowStations(int instanceId);

  /// The id of the tour the box shows, -1 for none.
  int SelectedInstanceId() const;
private:
  CEGUI::MultiColumnCombobox* TourBox() const;
  CEGUI::MultiColumnCombobox* JobBox(int slot) const;
  bool OnVehicleAccepted(const CEGUI::EventArgs& args);
  bool OnJobAccepted(const CEGUI::EventArgs& args);
  bool OnDrivingOrderAccepted(const CEGUI::EventArgs& args);
  bool OnBackClicked(const CEGUI::EventArgs& args);
  /// Tells the player why the tour did not change, then shows the tour as it now stands.
  void Refuse(Game::Refusal refusal);
  /// Tells the player that the tour changed since it was shown, then shows it as it now stands.
  void ReportTourChanged();

  F::Ptr<F::Db::Dataset> instanceData;
  F::Ptr<F::Db::Dataset> jobSlotData[2];
  F::Dictionary<int, F::DateTime> jobDeliveryDates;
};
