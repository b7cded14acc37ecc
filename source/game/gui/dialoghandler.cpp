/*
 * Runs one modal dialog panel at a time, either as an information with OK or as a question with
 * Yes and No, and hands the player's answer to the callback the caller gave. Attach binds the
 * panel once and routes its three buttons and its key presses to OnOk, OnYes, OnNo and OnKeyDown.
 * ShowInfo and ShowQuestion refuse while the mode is not None; otherwise they keep the callbacks
 * in the slots and show the panel modally. An answer hides the panel and resets the mode before
 * the callback runs, so the callback may open the next dialog. Close and the destructor release
 * callbacks that never ran.
 */
#include "game/gui/dialoghandler.h"

#include "framework/core/debug.h"
#include "game/gui/dialogwindow.h"

F_IMPLEMENT_CLASS(DialogHandler, "DialogHandler", "DLGH", UiEventHandler);

namespace
{
/// Takes the callback out of its slot, leaving the slot empty.
CEGUI::SubscriberSlot Take(CEGUI::SubscriberSlot& slot)
{
  // Copying the slot and then resetting the member empties the member before anything runs, so a
  // callback that opens a new dialog and stores a new slot keeps it: the steps that follow touch
  // only the copy.
  CEGUI::SubscriberSlot taken = slot;
  slot = CEGUI::SubscriberSlot();
  return taken;
}

/// A callback that is not kept: its functor belongs to the handler once given.
void Drop(const CEGUI::SubscriberSlot& slot)
{
  // Cleanup on a copy releases the functor the caller handed over. A refused dialog keeps no slot
  // that could release it later.
  CEGUI::SubscriberSlot dropped(slot);
  dropped.cleanup();
}

void Run(CEGUI::SubscriberSlot& slot, const CEGUI::EventArgs& args)
{
  // An empty slot, where no callback was given, is skipped. Cleanup afterwards releases the
  // functor, because the slot was already taken out of the member and nothing else holds it.
  if (slot.connected())
    slot(args);
  slot.cleanup();
}
} // namespace

DialogHandler::~DialogHandler()
{
  // Callbacks still waiting because a dialog is open at destruction are released here without
  // running.
  this->okSlot.cleanup();
  this->yesSlot.cleanup();
  this->noSlot.cleanup();
}

F::Ptr<DialogHandler> DialogHandler::Create() { return F::Ptr<DialogHandler>(new DialogHandler); }

void DialogHandler::Attach(CEGUI::Window* window)
{
  F_ASSERT(window != nullptr);
  // Only the first panel is kept. A later call does not subscribe the buttons a second time, so
  // each click still reaches its handler once.
  if (this->panel != nullptr)
    return;
  this->panel = window;
  this->panel->setVisible(this->mode != None);
  using CEGUI::Event;
  using CEGUI::PushButton;
  // The connections are not kept, so they last as long as the buttons and the panel do.
  this->panel->getChildRecursive("info_button_ok")
    ->subscribeEvent(PushButton::EventClicked, Event::Subscriber(&DialogHandler::OnOk, this));
  this->panel->getChildRecursive("info_button_yes")
    ->subscribeEvent(PushButton::EventClicked, Event::Subscriber(&DialogHandler::OnYes, this));
  this->panel->getChildRecursive("info_button_no")
    ->subscribeEvent(PushButton::EventClicked, Event::Subscriber(&DialogHandler::OnNo, this));
  // Keys reach OnKeyDown while the panel has input focus, which Show gives it through activate.
  this->panel->subscribeEvent(CEGUI::Window::EventKeyDown, Event::Subscriber(&DialogHandler::OnKeyDown, this));
}

bool DialogHandler::ShowInfo(const F::String& caption, const F::String& text, const CEGUI::USize& size,
                             const CEGUI::Event::Subscriber& ok)
{
  // While a dialog is open the new one is refused and its callbacks are released, so the open
  // dialog's callbacks are never replaced.
  if (this->mode != None)
  {
    Drop(ok);
    return false;
  }
  this->mode = Info;
  this->Show();
  CEGUI::DialogWindow::SetupInfo(this->panel, caption, text, size);
  // OnOk takes the callback out of this slot again before running it.
  this->okSlot = CEGUI::SubscriberSlot(ok);
  return true;
}

bool DialogHandler::ShowQuestion(const F::String& caption, const F::String& text, const F::String& yesText,
                                 const F::String& noText, const CEGUI::USize& size,
                                 const CEGUI::Event::Subscriber& yes, const CEGUI::Event::Subscriber& no)
{
  if (this->mode != None)
  {
    Drop(yes);
    Drop(no);
    return false;
  }
  this->mode = Question;
  this->Show();
  CEGUI::DialogWindow::SetupQuestion(this->panel, caption, text, yesText, noText, size);
  this->yesSlot = CEGUI::SubscriberSlot(yes);
  this->noSlot = CEGUI::SubscriberSlot(no);
  return true;
}

void DialogHandler::Show()
{
  this->panel->setVisible(true);
  // The modal state keeps input on the panel. Activating it brings the panel to the front with
  // focus, so Return and Backspace arrive.
  this->panel->setModalState(true);
  this->panel->activate();
}

void DialogHandler::Hide()
{
  this->panel->setVisible(false);
  this->panel->setModalState(false);
  // Mode None lets the next ShowInfo or ShowQuestion succeed, including one made from inside the
  // callback that runs after Hide.
  this->mode = None;
}

void DialogHandler::Close()
{
  // With no dialog open the slots are already empty.
  if (this->mode == None)
    return;
  this->Hide();
  // Taking each slot and cleaning up the copy releases the functor without calling it.
  Take(this->okSlot).cleanup();
  Take(this->yesSlot).cleanup();
  Take(this->noSlot).cleanup();
}

bool DialogHandler::OnOk(const CEGUI::EventArgs& args)
{
  // The panel is hidden and the mode reset before the callback, so the callback sees no open
  // dialog and may open another one.
  this->Hide();
  CEGUI::SubscriberSlot ok = Take(this->okSlot);
  Run(ok, args);
  return true;
}

bool DialogHandler::OnYes(const CEGUI::EventArgs& args) { return this->Answer(this->yesSlot, this->noSlot, args); }

bool DialogHandler::OnNo(const CEGUI::EventArgs& args) { return this->Answer(this->noSlot, this->yesSlot, args); }

bool DialogHandler::Answer(CEGUI::SubscriberSlot& chosen, CEGUI::SubscriberSlot& other, const CEGUI::EventArgs& args)
{
  this->Hide();
  CEGUI::SubscriberSlot answer = Take(chosen);
  // The answer not chosen is released without running.
  Take(other).cleanup();
  Run(answer, args);
  return true;
}

bool DialogHandler::OnKeyDown(const CEGUI::EventArgs& args)
{
  const auto& key = static_cast<const CEGUI::KeyEventArgs&>(args);
  // Callbacks get a window event naming the panel, like a button click, rather than the key event.
  const CEGUI::WindowEventArgs panelArgs(this->panel);
  switch (key.scancode)
  {
  // Backspace is consumed in every mode, and answers No only for a question.
  case CEGUI::Key::Backspace:
    if (this->mode == Question)
      this->OnNo(panelArgs);
    return true;
  case CEGUI::Key::Return:
  case CEGUI::Key::NumpadEnter:
    if (this->mode == Info)
      this->OnOk(panelArgs);
    else if (this->mode == Question)
      this->OnYes(panelArgs);
    return true;
  // Any other key stays unhandled and passes on to other windows.
  default:
    return false;
  }
}
