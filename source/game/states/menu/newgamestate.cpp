// NewGameState: the two names, their check and the start of the game.
#include "game/states/menu/newgamestate.h"

#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/states/gamestate.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(NewGameState, "NewGameState", "NGST", SubMenuStateHandler);

const F::String NewGameState::Name("NewGame");

namespace
{
CEGUI::Editbox* Box(const F::String& mainWindow, const char* suffix)
{
  return static_cast<CEGUI::Editbox*>(UiUtil::FindWindow(mainWindow + suffix));
}

/// The spaces a keyboard types, the no-break ones included.
const F::String Blanks(u" \u00A0\u202F");

/// The name a box holds: its text without leading and trailing spaces.
F::String NameOf(const CEGUI::Editbox* box)
{
  F::String name;
  name.AssignCeguiString(box->getText());
  return name.TrimLeft(Blanks).TrimRight(Blanks);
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
    this->ValidateInput(CEGUI::WindowEventArgs(box));
  }
  UiUtil::FindWindow(main + "_limit")
    ->setText(F::String(Loca::Instance()->GetString(&MenuNameLimit))
                .Replace("${n}", F::String::FromFormat("%d", MaxNameLength))
                .AsCeguiString());
  // The company's name is the form's first field: typing goes there first.
  Box(main, "_name")->activate();
}

bool NewGameState::ValidateInput(const CEGUI::EventArgs&)
{
  const F::String& main = this->MainWindowName();
  const CEGUI::Editbox* company = Box(main, "_name");
  const CEGUI::Editbox* player = Box(main, "_playername");
  const bool filled = !NameOf(company).IsEmpty() && !NameOf(player).IsEmpty();
  UiUtil::FindWindow(main + "_button")->setEnabled(filled);
  // A full box takes no further character: the hint says why the typing stopped.
  const bool full = company->getText().length() >= company->getMaxTextLength() ||
                    player->getText().length() >= player->getMaxTextLength();
  UiUtil::FindWindow(main + "_limit")->setVisible(full);
  return true;
}

bool NewGameState::StartGame(const CEGUI::EventArgs&)
{
  const F::String& main = this->MainWindowName();
  const F::String company = NameOf(Box(main, "_name"));
  const F::String player = NameOf(Box(main, "_playername"));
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
      this->StartGame(CEGUI::WindowEventArgs(UiUtil::FindWindow("menu_root")));
      return true;
    }
    if (event.KeyInput.Key == irr::KEY_TAB)
    {
      if (Box(main, "_name")->isActive())
        Box(main, "_playername")->activate();
      else
        Box(main, "_name")->activate();
      return true;
    }
  }
  return SubMenuStateHandler::OnInput(event);
}
