#pragma once
// Screen10: the job offers. The grid lists the open offers of the chosen cargo tab, the map
// shows the chosen offer's route, the combo box suggests the planned tours that could take it,
// with the estimated shipping cost and gain on that tour, and the accept button takes the offer
// on, into the suggested tour unless the "no vehicle" entry is chosen.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/util/dictionary.h"
#include "game/gameplay/planningqueries.h"
#include "game/screens/screenhandler.h"

namespace CEGUI
{
class GridView;
} // namespace CEGUI

/// Builds the grid's rows again from its dataset and, unlike a bare refresh, keeps the column
/// and direction it was sorted by.
void RefreshGridKeepingSort(CEGUI::GridView* grid);
/// The per-frame update of the screen's map window: scrolling inertia, zoom, tiles and labels.
void UpdateScreenMap(const ScreenHandler* screen);

class Screen10 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen10);

public:
  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;
  /// Tabs 1 to 4 show one cargo type (tab - 1); tab 0 and any tab from 5 on show all.
  bool IsTabEnabled(int tab) override;

  int CargoFilter() const { return this->cargoFilter; }

private:
  void RefreshJobs();
  void ShowSuggestedVehicles(int jobId);
  void ShowCostAndGain();
  /// Enables the accept button while the operations allow taking the chosen offer onto the
  /// chosen tour.
  void EnableAccept();

  bool OnJobSelected(const CEGUI::EventArgs& args);
  bool OnVehicleAccepted(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> jobData;
  F::Ptr<F::Db::Dataset> instanceData;
  int cargoFilter = -1;
  F::Dictionary<int, Game::PlanningQueries::InstanceStart> instanceStarts;
};
