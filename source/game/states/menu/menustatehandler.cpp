// MenuStateHandler and SubMenuStateHandler: the menu frame, the back button and Escape.
#include "game/states/menu/menustatehandler.h"

#include "framework/core/debug.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/savegame/savegamemanager.h"
#include "game/sound/musicmanager.h"
#include "game/states/gamestate.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

// Shows the shared menu frame, background, caption and mouse cursor when a menu state is entered,
// and hides them on leave, when every subscription gathered in events is dropped. Subclasses name
// their main window once, in the constructor. Escape is routed to the per-state OnEscape, and a
// failed game start is reported once from OnFrame. SubMenuStateHandler moves the shared back
// button to a place window of its sub-menu, if there is one, and both that button and Escape
// request the main menu.
F_IMPLEMENT_ABSTRACT_CLASS(MenuStateHandler, "MenuStateHandler", "MSTH", StateHandler);
F_IMPLEMENT_CLASS(SubMenuStateHandler, "SubMenuStateHandler", "SMST", MenuStateHandler);

namespace
{
/// The main menu's background picture, one image named like its imageset.
const char* const BackgroundImage = "background";
} // namespace

MenuStateHandler::~MenuStateHandler() { this->events.DisconnectAll(); }

void MenuStateHandler::SetMainWindowName(const F::String& value)
{
  // The name is set once; a second call trips the assertion.
  F_ASSERT(!this->mainWindowName.IsValid());
  this->mainWindowName = value;
}

GameState* MenuStateHandler::GetGameState()
{
  // The cast relies on the state registered as GameState::Name being a GameState.
  F::Ptr<StateHandler> gameState = StateHost::Instance()->GetState(GameState::Name);
  F_ASSERT(gameState.IsValid());
  return static_cast<GameState*>(gameState.Get());
}

bool MenuStateHandler::IsGameRunning() { return GameState::IsGameRunning(); }

bool MenuStateHandler::HasSavegame() { return SavegameManager::Instance()->LastHandle().IsValid(); }

// Resetting StartFailed to Idle makes the next call return false, so the failure is reported once.
bool MenuStateHandler::TakeStartFailure()
{
  GameState* gameState = GetGameState();
  if (gameState->GetSubState() != GameState::StartFailed)
    return false;
  gameState->SetSubState(GameState::Idle);
  return true;
}

void MenuStateHandler::OnEnter(const F::String&)
{
  CEGUI::Window* root = UiUtil::FindWindow("menu_root");
  root->setVisible(true);
  if (this->mainWindowName.IsValid())
    UiUtil::FindWindow(this->mainWindowName)->setVisible(true);
  CEGUI::Window* background = UiUtil::FindWindow("menu_bg");
  // A background picture that failed to load leaves the backdrop alone. The picture's window
  // covers it with the picture's own proportions, at whatever size the window has when drawn.
  if (CEGUI::ImageManager::getSingleton().isDefined(BackgroundImage))
    background->setProperty("Image", BackgroundImage);
  background->setVisible(true);
  UiUtil::FindWindow("version_caption")->setVisible(true);
  CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().show();
  // Menu music starts only while no game runs and a music manager exists.
  if (!IsGameRunning() && MusicManager::HasInstance())
    MusicManager::Instance()->Play(F::UniqString("menu"));
}

void MenuStateHandler::OnLeave(const F::String&)
{
  // Dropping every subscription lets the next enter subscribe again without doubling handlers.
  this->events.DisconnectAll();
  CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().hide();
  UiUtil::FindWindow("version_caption")->setVisible(false);
  if (this->mainWindowName.IsValid())
  {
    CEGUI::Window* main = UiUtil::FindWindow(this->mainWindowName);
    UiUtil::CloseDropList(main);
    main->setVisible(false);
  }
  UiUtil::FindWindow("menu_root")->setVisible(false);
  UiUtil::FindWindow("menu_bg")->setVisible(false);
}

F::String MenuStateHandler::OnFrame()
{
  if (TakeStartFailure())
    UiUtil::ShowInfoDialog(F::String(), Loca::Instance()->GetString(&LoadGameFailed), CEGUI::Event::Subscriber());
  return F::String();
}

void SubMenuStateHandler::OnEnter(const F::String& previous)
{
  MenuStateHandler::OnEnter(previous);
  CEGUI::Window* back = UiUtil::FindWindow("menu_back");
  // The button stands inside its sub-menu's frame, at the place the panel keeps for it.
  if (this->MainWindowName().IsValid())
  {
    const F::String place = this->MainWindowName() + "_back_place";
    if (UiUtil::WindowExists(place))
    {
      CEGUI::Window* placeWindow = UiUtil::FindWindow(place);
      // The button moves into the place's parent and takes the place's area; with no place window
      // it stays where it was.
      placeWindow->getParent()->addChild(back);
      back->setArea(placeWindow->getArea());
    }
  }
  back->setVisible(true);
  // Clicks come from menu_back_button, while visibility is set on menu_back.
  this->events.Add(UiUtil::FindWindow(F::String("menu_back") + "_button")
                     ->subscribeEvent(CEGUI::PushButton::EventClicked,
                                      CEGUI::Event::Subscriber(&SubMenuStateHandler::OnBack, this)));
}

void SubMenuStateHandler::OnLeave(const F::String& next)
{
  UiUtil::FindWindow("menu_back")->setVisible(false);
  MenuStateHandler::OnLeave(next);
}

bool MenuStateHandler::OnInput(const irr::SEvent& event)
{
  // Only the press of Escape is taken; its release and any other event return false as unhandled.
  if (event.EventType != irr::EET_KEY_INPUT_EVENT || event.KeyInput.Key != irr::KEY_ESCAPE || !event.KeyInput.PressedDown)
    return false;
  // OnEscape gets window args for menu_root, as a button click would carry its window.
  return this->OnEscape(CEGUI::WindowEventArgs(UiUtil::FindWindow("menu_root")));
}

bool SubMenuStateHandler::OnEscape(const CEGUI::EventArgs& args)
{
  this->OnBack(args);
  return true;
}

bool SubMenuStateHandler::OnBack(const CEGUI::EventArgs&)
{
  StateHost::Instance()->RequestState("MainMenu");
  return true;
}
