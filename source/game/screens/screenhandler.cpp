// ScreenHandler: the order of load, activation, deactivation and unload, the tabs and the panel
// item.
#include "game/screens/screenhandler.h"

#include "framework/core/debug.h"
#include "framework/core/factory.h"
#include "game/gameplay/gamemanager.h"
#include "game/gui/renderer/falagardselectablebutton.h"
#include "game/gui/tutorialdialog.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/sound/musicmanager.h"
#include "game/states/screenhost.h"

#include <CEGUI/CEGUI.h>

// The base's code "SHND" does not start with "SC", so it has no screen ordinal and no tutorial
// page.
F_IMPLEMENT_ABSTRACT_CLASS(ScreenHandler, "ScreenHandler", "SHND", F::RefCounted);

// Set by each Activate while a game is open, from the manager's earliest start after now.
F::DateTime ScreenReferenceDate;

namespace
{
bool IsScreenCode(int group, int sub)
{
  // Group 5 and sub 1 give "SC51". The length check rejects values with more than one digit or a
  // sign, such as group 10 giving "SC100".
  const F::String text = F::String::FromFormat("SC%d%d", group, sub);
  return text.Length() == 4 && F::Factory::Instance()->ClassExists(F::FourCC::FromString(text));
}

F::String CodeText(const ScreenHandler& screen) { return screen.GetRtti()->GetFourCC().ToString(); }

/// The current tab or panel item cannot be clicked again, and shows itself as the chosen one,
/// not as a faded, unavailable button.
void ShowAsCurrent(CEGUI::Window* button, bool current)
{
  // Disabling alone would draw the button faded; the selected state draws it as the chosen one
  // instead.
  button->setEnabled(!current);
  CEGUI::FalagardSelectableButton::SetSelected(button, current);
}
} // namespace

ScreenHandler::~ScreenHandler()
{
  // The activation object is dropped and the GUI subscriptions are cut, so no callback reaches a
  // destroyed screen.
  this->activationObject.Clear();
  this->events.DisconnectAll();
}

// The third and fourth characters of the class code are digits, so "SC51" gives group 5 and sub 1.
int ScreenHandler::GetGroup() const { return CodeText(*this).CharAt(2) - u'0'; }

int ScreenHandler::GetSub() const { return CodeText(*this).CharAt(3) - u'0'; }

F::String ScreenHandler::GetWindowPrefix() const
{
  // Example: group 5 and sub 1 give "51_".
  return F::String::FromFormat("%c%c_", '0' + this->GetGroup(), '0' + this->GetSub());
}

F::String ScreenHandler::MakeResourceName(int group, int sub)
{
  return F::String::FromFormat("screen%u%u", static_cast<unsigned>(group), static_cast<unsigned>(sub));
}

// Screens are numbered in code order. Within a group the subs count from 0 and stop at the first
// missing one. Example: with SC00, SC01, SC50 and SC51 registered, SC51 has ordinal 3. A sub
// behind a gap, or a group without a sub 0, gets -1.
int ScreenHandler::ScreenIndexOf(int group, int sub)
{
  int count = 0;
  for (int g = 0; g <= 9; ++g)
    for (int s = 0; s < 10 && IsScreenCode(g, s); ++s)
    {
      if (g == group && s == sub)
        return count;
      ++count;
    }
  return -1;
}

int ScreenHandler::GetScreenIndex() const
{
  const F::String code = CodeText(*this);
  // Codes not starting with "SC" have no ordinal.
  if (code.CharAt(0) != u'S' || code.CharAt(1) != u'C')
    return -1;
  return ScreenIndexOf(this->GetGroup(), this->GetSub());
}

const F::String& ScreenHandler::GetTitle() const
{
  // A function-level static, so the returned reference stays valid for the whole run.
  static const F::String empty;
  return empty;
}

bool ScreenHandler::Load()
{
  // Load must not run twice without an Unload in between.
  F_ASSERT(!this->IsLoaded());
  CEGUI::Window* window = UiUtil::FindWindow(this->GetWindowPrefix() + "screen");
  F_ASSERT(window->getParent() != nullptr);
  // The root "<prefix>screen" stays hidden and disabled until Activate.
  window->setVisible(false);
  window->setEnabled(false);
  this->rootWindow = window;
  // The panel item's number is the sub plus one: SC51 finds "panel_item_5_sub2".
  this->panelItemWindow =
    UiUtil::FindWindow(F::String::FromFormat("panel_item_%d_sub%d", this->GetGroup(), this->GetSub() + 1));
  this->events.Add(this->panelItemWindow->subscribeEvent(
    CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&ScreenHandler::OnPanelItemClicked, this)));
  this->ConnectTabButtons();
  // The loaded flag follows OnLoad, so a screen whose OnLoad fails stays unloaded even though its
  // base hooks are connected.
  this->loaded = this->OnLoad();
  return this->loaded;
}

void ScreenHandler::ConnectTabButtons()
{
  const F::String name = this->GetWindowPrefix() + "tab_btn_";
  // Counting starts at the number already hooked, so a second call hooks only further buttons. It
  // stops at the first missing "<prefix>tab_btn_N".
  for (int n = this->numTabButtons; UiUtil::WindowExists(name + F::String::FromFormat("%d", n)); ++n)
  {
    this->events.Add(UiUtil::FindWindow(name + F::String::FromFormat("%d", n))
                       ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                        CEGUI::Event::Subscriber(&ScreenHandler::OnTabButtonClicked, this)));
    ++this->numTabButtons;
  }
  // No tab is current until Activate selects one.
  this->currentTab = -1;
}

void ScreenHandler::Unload()
{
  F_ASSERT(this->IsLoaded());
  // An active screen must be deactivated before it can be unloaded.
  F_ASSERT(!this->IsActive());
  F::Printf("unloading `%s`...\n", this->GetRtti()->GetName().AsCharPtr());
  // OnUnload runs while the events are still connected, so a screen can use or drop its own
  // connections first.
  this->OnUnload();
  this->events.DisconnectAll();
  // The tab buttons' hooks went with the events; a later load counts and hooks them afresh.
  this->numTabButtons = 0;
  this->panelItemWindow = nullptr;
  this->rootWindow = nullptr;
  this->loaded = false;
}

void ScreenHandler::SetActivation(int number, const F::Ptr<F::RefCounted>& object)
{
  // These values are for the next OnActivate; Deactivate clears them after OnDeactivate.
  this->activationInt = number;
  this->activationObject = object;
}

void ScreenHandler::Activate(const F::Ptr<InGameScreen>& previous)
{
  F_ASSERT(!this->IsActive());
  this->rootWindow->setVisible(true);
  this->rootWindow->setEnabled(true);
  // The reference date is only renewed while a game is open; otherwise it keeps its last value.
  if (Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen())
    ScreenReferenceDate = Game::Manager::Instance()->EarliestStart(Game::Manager::Instance()->Now());
  ShowAsCurrent(this->panelItemWindow, true);
  if (MusicManager::HasInstance())
    MusicManager::Instance()->Play(this->GetMusicCue());
  // OnActivate runs before the active flag and the tab selection, so a screen sees itself inactive
  // and its tab unchosen there.
  this->OnActivate(F::Ptr<ScreenHandler>(static_cast<ScreenHandler*>(previous.Get())));
  this->active = true;
  if (this->numTabButtons > 0)
    this->SelectTab(this->currentTab == -1 ? 0 : this->currentTab);
  // The tutorial pages follow one another in the order of the screens' ordinals.
  const int page = this->GetScreenIndex();
  if (page >= 0)
    TutorialDialog::Show(StringId::Offset(page, &TutorialSubjectScreen00), StringId::Offset(page, &TutorialScreen00));
}

void ScreenHandler::Deactivate(const F::Ptr<InGameScreen>& next)
{
  F_ASSERT(this->IsActive());
  // OnDeactivate still sees the activation values, which are cleared only afterwards.
  this->OnDeactivate(F::Ptr<ScreenHandler>(static_cast<ScreenHandler*>(next.Get())));
  this->activationInt = -1;
  this->activationObject.Clear();
  // An open drop list is closed before its screen is hidden.
  UiUtil::CloseDropList(this->rootWindow);
  this->rootWindow->setVisible(false);
  this->rootWindow->setEnabled(false);
  ShowAsCurrent(this->panelItemWindow, false);
  this->active = false;
}

void ScreenHandler::SelectTab(int buttonIndex)
{
  F_ASSERT((buttonIndex >= 0) && (buttonIndex < this->numTabButtons));
  // A disabled tab leaves both the buttons and currentTab unchanged.
  if (!this->IsTabEnabled(buttonIndex))
    return;
  // Only the chosen button is shown as current, and only it cannot be clicked.
  for (int i = 0; i < this->numTabButtons; ++i)
    ShowAsCurrent(UiUtil::FindWindow(this->GetWindowPrefix() + F::String::FromFormat("tab_btn_%d", i)), i == buttonIndex);
  this->currentTab = buttonIndex;
}

bool ScreenHandler::OnTabButtonClicked(const CEGUI::EventArgs& args)
{
  const CEGUI::String& name = static_cast<const CEGUI::WindowEventArgs&>(args).window->getName();
  // The tab's index is its name's last character. Example: "51_tab_btn_2" gives 2.
  const int index = static_cast<int>(name[name.length() - 1]) - '0';
  if (index != this->currentTab)
    this->SelectTab(index);
  return true;
}

bool ScreenHandler::OnPanelItemClicked(const CEGUI::EventArgs&)
{
  F_ASSERT_MSG(this->host != nullptr, "the game state hands every screen it creates itself as host");
  // Asks the host to switch to this screen, with no activation values.
  this->host->SwitchScreen(F::Ptr<InGameScreen>(this), -1, F::Ptr<F::RefCounted>());
  return true;
}

bool ScreenHandler::SwitchToScreen(int group, int sub, int activationInt, const F::Ptr<F::RefCounted>& activationObject)
{
  // Without a host there is nowhere to switch, so this gives false.
  return this->host != nullptr && this->host->SwitchToScreen(group, sub, activationInt, activationObject);
}

bool ScreenHandler::IsLeavingToMainMenu() const { return this->host != nullptr && this->host->IsLeavingToMainMenu(); }

void ScreenHandler::ShowPanelAlert(bool on)
{
  if (this->host != nullptr)
    this->host->ShowPanelAlert(on);
}

bool ScreenHandler::OnInput(const irr::SEvent& event)
{
  // Only key presses reach the rule below, and only on screens that named a focus window.
  if (this->focusWindow == nullptr || event.EventType != irr::EET_KEY_INPUT_EVENT || !event.KeyInput.PressedDown)
    return false;
  const CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  // A window holding the input, as an open drop list does, steps through its own rows: taking
  // the keys to the screen's list would close it and move the list behind it.
  if (context.getModalWindow() != nullptr || context.getInputCaptureWindow() != nullptr)
    return false;
  const int key = event.KeyInput.Key;
  // The arrow keys activate the screen's list so it moves its selection. False is still returned
  // so the key goes on to the GUI.
  if (key >= irr::KEY_LEFT && key <= irr::KEY_DOWN && !this->focusWindow->isActive())
    this->focusWindow->activate();
  return false;
}
