// The standard dialogs of the interface toolkit, shown through the game application's one
// dialog handler.
#include "framework/core/debug.h"
#include "game/app/gameapp.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"

namespace UiUtil
{
// Shows the info and yes/no dialogs through the dialog handler that GameApp holds, at
// DialogSize(). Without a handler the assertion fires and the function returns false without
// showing anything; otherwise it returns what the handler's show call returns.
bool ShowInfoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& ok)
{
  const F::Ptr<DialogHandler>& handler = GameApp::Instance()->GetDialogHandler();
  F_ASSERT(handler.IsValid());
  if (!handler.IsValid())
    return false;
  return handler->ShowInfo(caption, text, DialogSize(), ok);
}

bool ShowYesNoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& yes,
                     const CEGUI::Event::Subscriber& no)
{
  const F::Ptr<DialogHandler>& handler = GameApp::Instance()->GetDialogHandler();
  F_ASSERT(handler.IsValid());
  if (!handler.IsValid())
    return false;
  // The button captions are read from the localization and upper-cased before they reach the
  // dialog.
  F::String yesText = Loca::Instance()->GetString(&Yes);
  F::String noText = Loca::Instance()->GetString(&No);
  return handler->ShowQuestion(caption, text, yesText.ToUpper(), noText.ToUpper(), DialogSize(), yes, no);
}
} // namespace UiUtil
