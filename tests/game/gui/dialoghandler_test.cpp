/*
 * Loads the game layout and binds a DialogHandler to its "dialog_root" panel. The tests show
 * information and yes/no question dialogs and answer them by clicking buttons or pressing keys.
 * Each callback appends a word to `answers`, so the order of answers can be compared as one
 * string. Further tests cover a second dialog being refused while one shows, a callback opening
 * the next dialog, closing without an answer, the panel's size and position, captionless dialogs,
 * a dialog built in code, and UiUtil's standard dialogs reached through a UiHost.
 */
#include "game/gui/dialoghandler.h"

#include "game/gui/uihost.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using TestSupport::GuiEnvironment;

/// The root layout's dialog panel with a handler bound to it; records the callbacks run.
class DialogHandlerTest : public ::testing::Test
{
protected:
  DialogHandlerTest()
  {
    // The fixture uses its constructor and destructor instead of SetUp and TearDown. The whole
    // layout is loaded so the handler finds its panel and buttons by name.
    root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    handler = DialogHandler::Create();
    handler->Attach(UiUtil::FindWindow("dialog_root"));
  }
  ~DialogHandlerTest() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }

  CEGUI::Window* Panel() const { return handler->GetPanel(); }
  bool Visible(const char* name) const { return UiUtil::FindWindow(name)->isVisible(); }

  // Returns whether the handler accepted the dialog. While another dialog shows, the tests expect
  // false.
  bool ShowInfo()
  {
    return handler->ShowInfo("Hinweis", "Die Fahrt ist beendet.", Size(),
                             CEGUI::Event::Subscriber(&DialogHandlerTest::OnOk, this));
  }
  bool ShowQuestion()
  {
    return handler->ShowQuestion("Frage", F::String::FromUtf8(u8"Möchten Sie das Programm beenden?"), "Ja", "Nein", Size(),
                                 CEGUI::Event::Subscriber(&DialogHandlerTest::OnYes, this),
                                 CEGUI::Event::Subscriber(&DialogHandlerTest::OnNo, this));
  }
  /// The size the dialogs open in at 1280 x 800.
  static CEGUI::USize Size() { return CEGUI::USize(CEGUI::UDim(0, 420), CEGUI::UDim(0, 400)); }
  CEGUI::Event::Subscriber OkSlot() { return CEGUI::Event::Subscriber(&DialogHandlerTest::OnOk, this); }
  CEGUI::Event::Subscriber YesSlot() { return CEGUI::Event::Subscriber(&DialogHandlerTest::OnYes, this); }
  CEGUI::Event::Subscriber NoSlot() { return CEGUI::Event::Subscriber(&DialogHandlerTest::OnNo, this); }

  /// A key pressed while the panel has the input.
  bool Press(CEGUI::Key::Scan key) { return GuiEnvironment::Context().injectKeyDown(key); }

  /// A click with the mouse in the middle of a button.
  void Click(const char* name)
  {
    const CEGUI::Rectf rect = UiUtil::FindWindow(name)->getUnclippedOuterRect().get();
    CEGUI::GUIContext& context = GuiEnvironment::Context();
    context.injectMousePosition(rect.left() + rect.getWidth() / 2, rect.top() + rect.getHeight() / 2);
    context.injectMouseButtonDown(CEGUI::LeftButton);
    context.injectMouseButtonUp(CEGUI::LeftButton);
    context.injectMousePosition(0, 0);
  }

  // Callbacks return true, which tells CEGUI the event was handled.
  bool OnOk(const CEGUI::EventArgs&)
  {
    answers += "ok ";
    return true;
  }
  bool OnYes(const CEGUI::EventArgs&)
  {
    answers += "yes ";
    // ACallbackMayOpenTheNextDialog expects this ShowInfo to succeed. The handler must therefore
    // count as free again when it runs the yes callback.
    if (openInfoOnYes)
      answers += ShowInfo() ? "(info shown) " : "(info refused) ";
    return true;
  }
  bool OnNo(const CEGUI::EventArgs&)
  {
    answers += "no ";
    return true;
  }

  CEGUI::Window* root = nullptr;
  F::Ptr<DialogHandler> handler;
  std::string answers;
  bool openInfoOnYes = false;
};

TEST_F(DialogHandlerTest, AttachingHidesThePanel)
{
  // Attaching alone hides the panel and leaves the handler with no mode.
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_EQ(DialogHandler::None, handler->GetMode());
}

TEST_F(DialogHandlerTest, ShowsInformationsAndQuestionsWithTheirOwnButtons)
{
  ASSERT_TRUE(ShowInfo());
  EXPECT_EQ(DialogHandler::Info, handler->GetMode());
  EXPECT_TRUE(Panel()->isVisible());
  // While a dialog shows, its panel is the context's modal window.
  EXPECT_EQ(Panel(), GuiEnvironment::Context().getModalWindow());
  EXPECT_TRUE(Visible("info_button_ok"));
  EXPECT_FALSE(Visible("info_button_yes") || Visible("info_button_no") || Visible("info_caption_yes") ||
               Visible("info_caption_no"));
  EXPECT_EQ("Hinweis", UiUtil::FindWindow("info_caption_header")->getText());
  // Clicking the button runs the callback, hides the panel and releases the modal window.
  Click("info_button_ok");
  EXPECT_EQ("ok ", answers);
  EXPECT_FALSE(Panel()->isVisible());
  EXPECT_EQ(nullptr, GuiEnvironment::Context().getModalWindow());

  ASSERT_TRUE(ShowQuestion());
  EXPECT_EQ(DialogHandler::Question, handler->GetMode());
  EXPECT_FALSE(Visible("info_button_ok"));
  EXPECT_TRUE(Visible("info_button_yes") && Visible("info_button_no") && Visible("info_caption_yes") &&
              Visible("info_caption_no"));
  EXPECT_EQ("Nein", UiUtil::FindWindow("info_caption_no")->getText());
  EXPECT_EQ(reinterpret_cast<const CEGUI::utf8*>(u8"Möchten Sie das Programm beenden?"),
            UiUtil::FindWindow("info_caption_text")->getText());
  Click("info_button_no");
  // `answers` is not cleared between the two dialogs, so both answers appear in order.
  EXPECT_EQ("ok no ", answers);
  EXPECT_EQ(DialogHandler::None, handler->GetMode());
}

TEST_F(DialogHandlerTest, TheAnswersCaptionsStayInFrontOfTheirButtonsOnceTheseWereClicked)
{
  ASSERT_TRUE(ShowQuestion());
  for (const char* answer : {"yes", "no"})
  {
    CEGUI::Window* button = UiUtil::FindWindow(F::String("info_button_") + answer);
    // Activating a button raises it. Its caption label must still be drawn in front of it.
    button->activate();
    EXPECT_TRUE(UiUtil::FindWindow(F::String("info_caption_") + answer)->isInFront(*button)) << answer;
  }
}

TEST_F(DialogHandlerTest, KeysAnswerTheShowingDialog)
{
  struct Case
  {
    bool question;
    CEGUI::Key::Scan key;
    bool consumed;
    const char* answers;
    DialogHandler::Mode after;
  };
  // Return and NumpadEnter give the positive answer. Backspace answers "no" to a question but is
  // consumed without an answer by an info dialog. Escape is not consumed by either.
  const Case cases[] = {
    {false, CEGUI::Key::Return, true, "ok ", DialogHandler::None},
    {false, CEGUI::Key::NumpadEnter, true, "ok ", DialogHandler::None},
    {false, CEGUI::Key::Backspace, true, "", DialogHandler::Info},
    {false, CEGUI::Key::Escape, false, "", DialogHandler::Info},
    {true, CEGUI::Key::Return, true, "yes ", DialogHandler::None},
    {true, CEGUI::Key::NumpadEnter, true, "yes ", DialogHandler::None},
    {true, CEGUI::Key::Backspace, true, "no ", DialogHandler::None},
    {true, CEGUI::Key::Escape, false, "", DialogHandler::Question},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << (c.question ? "question, key " : "info, key ") << c.key);
    answers.clear();
    ASSERT_TRUE(c.question ? ShowQuestion() : ShowInfo());
    EXPECT_EQ(c.consumed, Press(c.key));
    EXPECT_EQ(c.answers, answers);
    EXPECT_EQ(c.after, handler->GetMode());
    // Whatever is still showing is answered, so that the next case starts without a dialog.
    if (handler->GetMode() != DialogHandler::None)
      Press(CEGUI::Key::Return);
  }
}

TEST_F(DialogHandlerTest, ASecondDialogIsRefusedWhileOneShows)
{
  ASSERT_TRUE(ShowInfo());
  // The refused question leaves the info dialog's buttons and caption untouched.
  EXPECT_FALSE(ShowQuestion());
  EXPECT_EQ(DialogHandler::Info, handler->GetMode());
  EXPECT_TRUE(Visible("info_button_ok"));
  EXPECT_EQ("Hinweis", UiUtil::FindWindow("info_caption_header")->getText());
  Press(CEGUI::Key::Return);
  EXPECT_EQ("ok ", answers);
}

TEST_F(DialogHandlerTest, ACallbackMayOpenTheNextDialog)
{
  openInfoOnYes = true;
  ASSERT_TRUE(ShowQuestion());
  Click("info_button_yes");
  EXPECT_EQ("yes (info shown) ", answers);
  EXPECT_EQ(DialogHandler::Info, handler->GetMode());
  EXPECT_TRUE(Panel()->isVisible());
  Click("info_button_ok");
  EXPECT_EQ("yes (info shown) ok ", answers);
  EXPECT_EQ(DialogHandler::None, handler->GetMode());
}

// Closed without an answer, a dialog runs neither callback, leaves no modal window behind and
// makes room for the next one.
TEST_F(DialogHandlerTest, AClosedDialogAnswersNothingAndMakesRoomForTheNext)
{
  for (const bool question : {false, true})
  {
    SCOPED_TRACE(question ? "question" : "info");
    ASSERT_TRUE(question ? ShowQuestion() : ShowInfo());
    handler->Close();
    EXPECT_EQ(DialogHandler::None, handler->GetMode());
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(nullptr, GuiEnvironment::Context().getModalWindow());
    EXPECT_EQ("", answers);
  }
  // A Close with nothing showing is expected to change nothing, so the next ShowInfo still
  // succeeds.
  handler->Close();
  ASSERT_TRUE(ShowInfo());
  Click("info_button_ok");
  EXPECT_EQ("ok ", answers) << "the new dialog answers with its own callback";
}

// The panel is centred in its parent, as wide as the size it opens in and as tall as its text
// needs: a short text leaves no empty paper, and the answers keep their distance to the foot.
TEST_F(DialogHandlerTest, ThePanelIsCentredInItsParentAndAsTallAsItsText)
{
  ASSERT_TRUE(ShowInfo());
  const CEGUI::Rectf rect = Panel()->getUnclippedOuterRect().get();
  const CEGUI::Rectf text = UiUtil::FindWindow("info_caption_text")->getUnclippedOuterRect().get();
  const CEGUI::Rectf ok = UiUtil::FindWindow("info_button_ok")->getUnclippedOuterRect().get();
  // At 1280 x 800 a 420-pixel panel is centred at (1280 - 420) / 2 = 430, with its vertical centre
  // at 800 / 2 = 400.
  EXPECT_NEAR(430, rect.left(), 1);
  EXPECT_NEAR(420, rect.getWidth(), 1);
  EXPECT_NEAR(400, (rect.top() + rect.bottom()) / 2, 1);
  EXPECT_LT(rect.getHeight(), 200) << "one line of text";
  // The text starts 48 pixels below the title bar's top, the button 16 pixels below the text, and
  // the panel ends 24 pixels below the button.
  EXPECT_NEAR(48, text.top() - rect.top(), 1) << "below the title bar";
  EXPECT_NEAR(16, ok.top() - text.bottom(), 1);
  EXPECT_NEAR(24, rect.bottom() - ok.bottom(), 1);
  Press(CEGUI::Key::Return);
  // A text longer than the panel can hold gets the whole size it opens in.
  std::string longText;
  for (int i = 0; i < 40; ++i)
    longText += "Die Fahrt ist beendet. ";
  ASSERT_TRUE(handler->ShowInfo("Hinweis", F::String::FromUtf8(longText.c_str()), Size(), OkSlot()));
  // A long text makes the panel the full 400 pixels tall, so its top sits at (800 - 400) / 2 =
  // 200.
  EXPECT_NEAR(400, Panel()->getUnclippedOuterRect().get().getHeight(), 1);
  EXPECT_NEAR(200, Panel()->getUnclippedOuterRect().get().top(), 1);
  Press(CEGUI::Key::Return);
}

// Without a caption no title bar stands empty over the text: the strip takes the body's colour,
// the caption hides and the text moves up into the strip's place.
TEST_F(DialogHandlerTest, ADialogWithoutCaptionHasNoTitleBar)
{
  struct Case
  {
    const char* caption;
    bool strip;
    float textTop;
  };
  // The second empty caption follows a captioned dialog, so the title bar must be removed again,
  // not only when starting fresh.
  const Case cases[] = {{"", false, 20.0f}, {"Frage", true, 48.0f}, {"", false, 20.0f}};
  for (const Case& c : cases)
  {
    ASSERT_TRUE(handler->ShowQuestion(c.caption, "Beenden?", "Ja", "Nein", Size(), YesSlot(), NoSlot()));
    EXPECT_EQ(c.strip, Visible("info_caption_header")) << c.caption;
    EXPECT_EQ(c.strip, Panel()->getProperty("TitleColour") != Panel()->getProperty("BodyColour")) << c.caption;
    EXPECT_EQ(c.strip, Panel()->getProperty("TitleLineColour") != Panel()->getProperty("BodyColour")) << c.caption;
    const float top = UiUtil::FindWindow("info_caption_text")->getUnclippedOuterRect().get().top() -
                      Panel()->getUnclippedOuterRect().get().top();
    EXPECT_NEAR(c.textTop, top, 1) << c.caption;
    // Backspace answers "no" and closes the question, so the next case can show its dialog.
    Press(CEGUI::Key::Backspace);
  }
}

TEST_F(DialogHandlerTest, ACodeBuiltDialogIsSizedByTheSheetsHeight)
{
  {
    // Both fractions are taken of the 800-pixel height: 0.75 * 800 = 600 wide and 0.6 * 800 = 480
    // tall, centred at (1280 - 600) / 2 = 340 and (800 - 480) / 2 = 160.
    UiUtil::DialogWin dialog("tutorial_dialog", 0.75f, 0.6f);
    const CEGUI::Rectf rect = dialog.Window()->getUnclippedOuterRect().get();
    EXPECT_NEAR(600, rect.getWidth(), 1);
    EXPECT_NEAR(480, rect.getHeight(), 1);
    EXPECT_NEAR(340, rect.left(), 1);
    EXPECT_NEAR(160, rect.top(), 1);
    EXPECT_EQ(dialog.Window(), GuiEnvironment::Context().getModalWindow());
    const CEGUI::Rectf content = dialog.Content()->getUnclippedOuterRect().get();
    // The content area is 60 pixels narrower than the window and takes 92 per cent of its height.
    EXPECT_NEAR(540, content.getWidth(), 1);
    EXPECT_NEAR(480 * 0.92f, content.getHeight(), 1);
  }
  // Leaving the scope destroys the dialog window and releases the modal window with it.
  EXPECT_FALSE(UiUtil::WindowExists("tutorial_dialog"));
  EXPECT_EQ(nullptr, GuiEnvironment::Context().getModalWindow());
}
} // namespace

namespace
{
/// The application as the toolkit sees it: the test's dialog handler and no engine.
class TestUiHost : public UiHost
{
public:
  explicit TestUiHost(const F::Ptr<DialogHandler>& handler) : handler(handler) {}
  const F::Ptr<DialogHandler>& GetDialogHandler() const override { return this->handler; }
  // No engine device is provided; the tests expect UiUtil's dialogs to need only the handler.
  irr::IrrlichtDevice* GetDevice() const override { return nullptr; }

private:
  F::Ptr<DialogHandler> handler;
};
} // namespace

TEST_F(DialogHandlerTest, TheToolkitsStandardDialogsShowThroughTheHostsHandler)
{
  // While `host` is alive, the test expects UiUtil's standard dialogs to go through `handler`.
  const TestUiHost host(handler);
  ASSERT_TRUE(UiUtil::ShowYesNoDialog("Frage", "Weiter?", YesSlot(), NoSlot()));
  EXPECT_EQ(DialogHandler::Question, handler->GetMode());
  // The toolkit's question dialog labels its answers "Ja" and "Nein".
  EXPECT_EQ("Ja", UiUtil::FindWindow("info_caption_yes")->getText()) << "written as a word, not in capitals";
  EXPECT_EQ("Nein", UiUtil::FindWindow("info_caption_no")->getText());
  EXPECT_FALSE(UiUtil::ShowInfoDialog("Hinweis", "Fertig.", OkSlot()))
    << "a second dialog waits for the first";
  // Clicking "yes" frees the handler, so the info dialog refused earlier can now be shown.
  Click("info_button_yes");
  EXPECT_EQ("yes ", answers);
  ASSERT_TRUE(UiUtil::ShowInfoDialog("Hinweis", "Fertig.", OkSlot()));
  EXPECT_EQ(DialogHandler::Info, handler->GetMode());
  Click("info_button_ok");
  EXPECT_EQ("yes ok ", answers);
}
