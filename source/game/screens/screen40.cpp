#include "game/screens/screen40.h"

#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(Screen40, "Screen40", "SC40", ScreenHandler);

Screen40::~Screen40() { this->transferData = F::Ptr<F::Db::Dataset>(); }

const F::String& Screen40::GetTitle() const { return Loca::Instance()->GetString(&::Screen40); }

bool Screen40::OnLoad() { return true; }

void Screen40::OnUnload() { this->transferData = F::Ptr<F::Db::Dataset>(); }

void Screen40::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/) { this->transferListStale = true; }

void Screen40::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/) { this->transferListStale = true; }

bool Screen40::IsTabEnabled(int tab)
{
  this->ShowTab(tab);
  return true;
}

bool Screen40::OnBudgetAccepted(const CEGUI::EventArgs& /*args*/)
{
  GetAcceptBtnWindow(this)->enable();
  return true;
}

F::String Screen40::PeriodCaption(bool /*sinceMonthStart*/, bool /*monthOnly*/, const F::DateTime& /*date*/) { return F::String(); }

bool Screen40::OnAcceptClicked(const CEGUI::EventArgs& /*args*/) { return true; }

void Screen40::ShowTab(int /*tab*/) {}
void Screen40::ShowCompanyStatement() {}
void Screen40::ShowCashTransfers() {}
void Screen40::ShowPrivateStatement() {}
void Screen40::SetupBudgetControls() {}
void Screen40::RefreshBudget() {}
