#pragma once
// DialogHandler: drives the one dialog panel of the layouts as an information (OK) or a
// question (Yes and No) and runs the caller's callback for the answer.
#include "framework/core/ptr.h"
#include "framework/util/string.h"
#include "game/gui/uieventhandler.h"

#include <CEGUI/CEGUI.h>

class DialogHandler : public UiEventHandler
{
  F_DECLARE_CLASS(DialogHandler);

public:
  enum Mode
  {
    None = 0,
    Info = 1,
    Question = 2
  };

  DialogHandler() = default;
  ~DialogHandler() override;
  static F::Ptr<DialogHandler> Create();

  /// Binds the panel once (later calls do nothing) and hides it.
  void Attach(CEGUI::Window* panel);
  /// False, and the callback dropped, while a dialog shows.
  bool ShowInfo(const F::String& caption, const F::String& text, const CEGUI::USize& size,
                const CEGUI::Event::Subscriber& ok);
  bool ShowQuestion(const F::String& caption, const F::String& text, const F::String& yesText,
                    const F::String& noText, const CEGUI::USize& size, const CEGUI::Event::Subscriber& yes,
                    const CEGUI::Event::Subscriber& no);
  /// Hides the dialog that shows without an answer: neither callback runs, both are dropped.
  void Close();
  Mode GetMode() const { return this->mode; }
  CEGUI::Window* GetPanel() const { return this->panel; }

  bool OnOk(const CEGUI::EventArgs& args);
  bool OnYes(const CEGUI::EventArgs& args);
  bool OnNo(const CEGUI::EventArgs& args);
  /// Closes the question and runs the chosen answer's callback; the other one is dropped.
  bool Answer(CEGUI::SubscriberSlot& chosen, CEGUI::SubscriberSlot& other, const CEGUI::EventArgs& args);
  /// Backspace answers No, Return and the keypad's Enter answer OK or Yes; other keys pass.
  bool OnKeyDown(const CEGUI::EventArgs& args);

private:
  void Show();
  void Hide();

  CEGUI::SubscriberSlot okSlot;
  CEGUI::SubscriberSlot yesSlot;
  CEGUI::SubscriberSlot noSlot;
  CEGUI::Window* panel = nullptr;
  Mode mode = None;
};
