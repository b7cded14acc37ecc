#pragma once
// Screen11: the accepted jobs. The grid lists the jobs the company has taken on and not yet
// finished; for the chosen one the map shows its route, the station row its stops and the
// combo box its tour and the tours that could carry it instead. The player moves the job to
// another tour or out of every tour, cancels it, or opens the occupancy calendar or the
// dispatch screen for its tour.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/util/dictionary.h"
#include "game/gameplay/planningqueries.h"
#include "game/gameplay/refusal.h"
#include "game/screens/screenhandler.h"


class Screen11 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen11);

public:
  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;

  /// The job the screen selects when it is activated again (set by the dispatch jump).
  int ReturnJobId() const { return this->returnJobId; }

private:
  void RefreshJobs(bool selectActivationJob, bool keepSort);
  void ShowVehicles(int jobId);
  void ShowStations(int jobId);
  int GetSelectedVehicleId() const;
  /// Refills the list after the job ended or changed under the player's hands, and says so.
  void ReportChangedJob(Game::Refusal refusal);

  bool OnJobSelected(const CEGUI::EventArgs& args);
  bool OnVehicleAccepted(const CEGUI::EventArgs& args);
  bool OnCancelClicked(const CEGUI::EventArgs& args);
  bool OnVehicleClicked(const CEGUI::EventArgs& args);
  bool OnRouteClicked(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> jobData;
  F::Ptr<F::Db::Dataset> instanceData;
  F::Dictionary<int, Game::PlanningQueries::InstanceStart> instanceStarts;
  int returnJobId = -1;
};
