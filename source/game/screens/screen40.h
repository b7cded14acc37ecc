#pragma once
// Screen40: the company's money. Three views (the monthly company statement, the booked cash
// transfers under a balance row, the owner's private statement) beside the budget panel: the
// servicing policy, salary changes and bonuses, the private drawing, a private bonus, a retransfer
// and special repayments, applied together by the accept button.
#include "framework/db/dataset.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"
#include "game/gameplay/playeroperations.h"
#include "game/screens/screenhandler.h"

class Screen40 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen40);

public:
  ~Screen40() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  bool IsTabEnabled(int tab) override;

  /// Enables the accept button of the screen whose handler it is; the staff screen subscribes it
  /// for its own combo boxes too.
  bool OnBudgetAccepted(const CEGUI::EventArgs& args);

  /// The bracketed period behind a statement heading: the month so far, the month, or the day.
  static F::String PeriodCaption(bool sinceMonthStart, bool monthOnly, const F::DateTime& date);

  bool TransferListStale() const { return this->transferListStale; }
  /// "40_stats": the statements' headings and labels.
  CEGUI::Window* GetStatsWindow() const;
  /// "40_stats_values": the statements' amounts, line by line beside the labels.
  CEGUI::Window* GetStatsValuesWindow() const;
  /// The position of the private drawing among the offered amounts; an amount that is none of
  /// them gives the nearest, with a warning.
  static int DrawingIndex(float drawing);

private:
  bool OnAcceptClicked(const CEGUI::EventArgs& args);
  /// The budget the panel's choices make.
  Game::PlayerOperations::Budget ChosenBudget() const;

  void ShowTab(int tab);
  void ShowCompanyStatement();
  void ShowCashTransfers();
  void ShowPrivateStatement();

  void SetupBudgetControls();
  void RefreshBudget();

  bool transferListStale = true;
  F::Ptr<F::Db::Dataset> transferData;
};
