#pragma once
// Screen30: the staff. The grid lists the employees whose employment has begun; for the chosen
// one the photo, the names and five weeks of occupancies are shown. The player sets a new
// salary, pays a bonus, moves the vacation under the picked calendar day by up to three weeks,
// or gives notice.
#include "framework/core/ptr.h"
#include "framework/db/dataset.h"
#include "game/gameplay/playeroperations.h"
#include "game/gameplay/types.h"
#include "game/gui/imageloader.h"
#include "game/screens/screenhandler.h"

#include <memory>


class Screen30 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen30);

public:
  Screen30();
  ~Screen30() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;

private:
  void RefreshGrid(bool keepSelection, bool keepSort);
  void ShowStaffMember(int id);
  void ShowOccupancy(int id);
  void FillSalaryAndBonus(int id);
  void FillAssignmentCombo(int id);
  /// Refills the list after the employee left under the player's hands, and says so.
  void ReportChangedStaff(Game::Refusal refusal);
  /// The selected employee; -1 when none, or when the employee has left meanwhile (reported).
  int SelectedEmployee();
  /// The list, the calendar and the choices again after a change to the selected employee.
  void ShowChangedEmployee();
  /// What the player chose for the employee, as one decision.
  Game::PlayerOperations::StaffChanges ChosenChanges(int id) const;

  bool OnStaffSelected(const CEGUI::EventArgs& args);
  bool OnCalendarSelectionChanged(const CEGUI::EventArgs& args);
  bool OnCalendarMouseMove(const CEGUI::EventArgs& args);
  bool OnChoiceAccepted(const CEGUI::EventArgs& args);
  bool OnCancelClicked(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);

  F::Ptr<F::Db::Dataset> employeeData;
  std::unique_ptr<ImageLoader> imageLoader;
  Game::OccupancyList occupancies;
};
