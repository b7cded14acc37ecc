// NewGameState: the two names, their check and the start of the game.
#include "game/states/menu/newgamestate.h"

#include "game/gui/uiutil.h"
#include "game/states/gamestate.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

// On enter, subscribes the start button and both name boxes, empties the boxes and runs the check
// once per box, so the button starts disabled; every text change runs the check again. Starting
// hands both names, as typed, to the game state before requesting it, whether from the button or
// from Return. Tab switches between the boxes; other input goes to the sub-menu's Escape handling.
F_IMPLEMENT_CLASS(NewGameState, "NewGameState", "NGST", SubMenuStateHandler);

const F::String NewGameState::Name("NewGame");

namespace
{
CEGUI::Editbox* Box(const F::String& mainWindow, const char* suffix)
{
  return static_cast<CEGUI::Editbox*>(UiUtil::FindWindow(mainWindow + suffix));
}

/// The name a box holds, as typed.
F::String NameOf(const CEGUI::Editbox* box)
{
  F::String name;
  name.AssignCeguiString(box->getText());
  return name;
}
} // namespace

NewGameState::NewGameState()
{
  this->name = Name;
  this->SetMainWindowName("menu_newgame");
}

void NewGameState::OnEnter(const F::String& previous)
{
  SubMenuStateHandler::OnEnter(previous);
  const F::String& main = this->MainWindowName();
  this->events.Add(UiUtil::FindWindow(main + "_button")
                     ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                      CEGUI::Event::Subscriber(&NewGameState::StartGame, this)));
  for (const char* suffix : {"_name", "_playername"})
  {
    CEGUI::Editbox* box = Box(main, suffix);
    this->events.Add(
      box->subscribeEvent(CEGUI::Window::EventTextChanged, CEGUI::Event::Subscriber(&NewGameState::ValidateInput, this)));
    box->setMaxTextLength(MaxNameLength);
    box->setText("");
    // Checked explicitly, so the button's state holds even if clearing the box raised no
    // text-changed event.
    this->ValidateInput(CEGUI::WindowEventArgs(box));
  }
  // Typing goes to the player's name first.
  Box(main, "_playername")->activate();
}

bool NewGameState::ValidateInput(const CEGUI::EventArgs&)
{
  const F::String& main = this->MainWindowName();
  // Only emptiness counts; a name of blanks passes.
  const bool filled = !NameOf(Box(main, "_name")).IsEmpty() && !NameOf(Box(main, "_playername")).IsEmpty();
  UiUtil::FindWindow(main + "_button")->setEnabled(filled);
  return true;
}

bool NewGameState::StartGame(const CEGUI::EventArgs&)
{
  const F::String& main = this->MainWindowName();
  const F::String company = NameOf(Box(main, "_name"));
  const F::String player = NameOf(Box(main, "_playername"));
  // Return reaches this even while the button is disabled, so the check is repeated here.
  if (company.IsEmpty() || player.IsEmpty())
    return true;
  GetGameState()->RequestNewGame(company, player);
  StateHost::Instance()->RequestState(GameState::Name);
  return true;
}

bool NewGameState::OnInput(const irr::SEvent& event)
{
  if (event.EventType == irr::EET_KEY_INPUT_EVENT && event.KeyInput.PressedDown)
  {
    const F::String& main = this->MainWindowName();
    if (event.KeyInput.Key == irr::KEY_RETURN)
    {
      // Return is taken even with a name missing; StartGame then does nothing.
      this->StartGame(CEGUI::WindowEventArgs(UiUtil::FindWindow("menu_root")));
      return true;
    }
    if (event.KeyInput.Key == irr::KEY_TAB)
    {
      // Tab from any window but the company box goes to the company box.
      if (Box(main, "_name")->isActive())
        Box(main, "_playername")->activate();
      else
        Box(main, "_name")->activate();
      return true;
    }
  }
  return SubMenuStateHandler::OnInput(event);
}
