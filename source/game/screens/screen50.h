#pragma once
// Screen50: the company's in-box. The grid lists the arrived messages; the selected one is shown
// beside it, with its reply options as check boxes and the reply button set into the text, and
// a hint takes its place while none is.
#include "framework/db/dataset.h"
#include "game/screens/screenhandler.h"

class Screen50 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen50);

public:
  ~Screen50() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;

  int SelectedMessageId() const { return this->selectedMessageId; }

private:
  bool OnMessageSelected(const CEGUI::EventArgs& args);
  bool OnReplyClicked(const CEGUI::EventArgs& args);

  /// Purges the expired messages, queries the list again and selects the same message when it
  /// is still listed.
  void RefreshMessages();
  /// Empties the content for -1 or a message that no longer exists.
  void ShowMessage(int id);
  /// The hint in the message's place while none is chosen: choose one, or none has come.
  void ShowHint(bool shown);

  F::Ptr<F::Db::Dataset> messageData;
  int selectedMessageId = -1;
};
