#include "game/states/standinstates.h"

#include "framework/resource/resourcemanager.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

namespace StandInStates
{
namespace
{
// Strings are looked up by the address of their id.
const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

class MainMenuState : public StateHandler
{
public:
  MainMenuState() { this->name = "MainMenu"; }

  void OnAttach() override
  {
    F::Resource::ResourceManager* manager = F::Resource::ResourceManager::Instance();
    // These resources are only created here. They are kept in the inherited list, so they count
    // among the state's Resources().
    for (const char* id : {"anim:uianimations", "layout:game"})
      this->resources.Append(manager->CreateResource(F::UniqString(id)));
  }

  // Hands back every handle of the list and empties it, so a later attach starts from none.
  void OnDetach() override
  {
    for (const F::Ptr<F::Resource::ResourceHandle>& resource : this->resources)
      F::Resource::ResourceManager::Instance()->ReleaseResource(resource);
    this->resources.Clear();
  }

  void OnEnter(const F::String&) override
  {
    // The splash and loading screens hide the cursor.
    CEGUI::System::getSingleton().getDefaultGUIContext().getMouseCursor().show();
    CEGUI::Window* menu = UiUtil::FindWindow("menu_root");
    menu->setVisible(true);
    UiUtil::FindWindow("menu_exit")
      ->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&MainMenuState::OnExitClicked, this));
  }

  void OnLeave(const F::String&) override
  {
    // The sheet may be gone by the time the state is left, so the window is looked up only when it
    // exists.
    if (UiUtil::WindowExists("menu_root"))
      UiUtil::FindWindow("menu_root")->setVisible(false);
  }

private:
  bool OnExitClicked(const CEGUI::EventArgs&)
  {
    const F::Ptr<DialogHandler>& dialogs = UiHost::Instance()->GetDialogHandler();
    // A fixed dialog of 480 x 220 pixels: the relative parts are zero.
    const CEGUI::USize size(CEGUI::UDim(0.0f, 480.0f), CEGUI::UDim(0.0f, 220.0f));
    dialogs->ShowQuestion(Text(MainMenuExit), Text(Exit), Text(Yes), Text(No), size,
                          CEGUI::Event::Subscriber(&MainMenuState::OnExitConfirmed, this),
                          CEGUI::Event::Subscriber(&MainMenuState::OnExitCancelled, this));
    return true;
  }

  bool OnExitConfirmed(const CEGUI::EventArgs&)
  {
    StateHost::Instance()->RequestState("Exit");
    return true;
  }

  // Cancelling only marks the event handled; the menu stays.
  bool OnExitCancelled(const CEGUI::EventArgs&) { return true; }
};
} // namespace

F::Array<F::Ptr<StateHandler>> Create()
{
  F::Array<F::Ptr<StateHandler>> states;
  states.Append(F::Ptr<StateHandler>(new MainMenuState));
  return states;
}
} // namespace StandInStates
