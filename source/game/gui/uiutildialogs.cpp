// The standard dialogs of the interface toolkit, shown through the application's one dialog
// handler.
#include "framework/core/debug.h"
#include "game/gui/dialoghandler.h"
#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"

namespace UiUtil
{
namespace
{
DialogHandler& Dialogs()
{
  const F::Ptr<DialogHandler>& handler = UiHost::Instance()->GetDialogHandler();
  F_ASSERT_MSG(handler.IsValid(), "a dialog is asked for before the GUI's sheet bound the dialog handler");
  return *handler;
}
} // namespace

bool ShowInfoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& ok)
{
  return Dialogs().ShowInfo(caption, text, DialogSize(), ok);
}

bool ShowYesNoDialog(const F::String& caption, const F::String& text, const CEGUI::Event::Subscriber& yes,
                     const CEGUI::Event::Subscriber& no)
{
  // The answers as written ("Ja", "Nein"): capitals would shout at the player.
  return Dialogs().ShowQuestion(caption, text, Loca::Instance()->GetString(&Yes), Loca::Instance()->GetString(&No),
                                DialogSize(), yes, no);
}
} // namespace UiUtil
