#pragma once
// Screen21: the occupancy calendar. For the motor vehicle chosen in the grid, five weeks from
// today show its tours and servicing and its drivers' absences; on the day chosen in the
// calendar the player changes the tour's jobs, the drivers from that day on, the driving order
// and the servicing, or opens the tour on the dispatch screen.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "framework/util/dictionary.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/types.h"
#include "game/gameplay/planningqueries.h"
#include "game/screens/screenhandler.h"

class Screen21 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen21);

public:
  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;

  /// The tour of the vehicle at the date: the scheduled one that covers it, else the tour in
  /// planning; -1 without a vehicle.
  static int TourAt(int vehicleId, F::DateTime date);
  /// Whether the job slots can change on the date: a scheduled tour covers it, or it is a
  /// weekday free of tours and servicing.
  static bool IsDayUsable(int vehicleId, F::DateTime date);
  /// The occupancies the calendar paints for the selected vehicle.
  const Game::OccupancyList& Occupancies() const { return this->occupancies; }

private:
  int SelectedVehicle() const;
  void RefreshVehicles();
  void ShowOccupancy(int vehicleId);
  void ShowDayJobs(int vehicleId);
  void ShowDayDrivers(int vehicleId);
  void ShowDayStations(int vehicleId);
  /// Repaints the calendar and refills the day after a change.
  void ShowChanges();
  /// Tells the player that the game refused a change, then shows the day as it is.
  void ReportRefusal(Game::Refusal refusal);

  bool OnVehicleSelected(const CEGUI::EventArgs& args);
  bool OnDaySelected(const CEGUI::EventArgs& args);
  bool OnCalendarMouseMove(const CEGUI::EventArgs& args);
  bool OnJobAccepted(const CEGUI::EventArgs& args);
  bool OnDriverAccepted(const CEGUI::EventArgs& args);
  bool OnDrivingOrderAccepted(const CEGUI::EventArgs& args);
  bool OnRouteClicked(const CEGUI::EventArgs& args);
  bool OnServiceAccepted(const CEGUI::EventArgs& args);
  bool OnServiceConfirmed(const CEGUI::EventArgs& args);
  bool OnServiceDeclined(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> vehicleListData;
  F::Ptr<F::Db::Dataset> jobComboData[2];
  F::Ptr<F::Db::Dataset> driverData[2];
  F::Dictionary<int, Game::PlanningQueries::JobDate> fittingJobs;
  Game::OccupancyList occupancies;
};
