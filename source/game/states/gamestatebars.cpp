// GameState: the information bar (date, time and balance, written only on a change), the
// loading bar over a game that is being created or loaded, and the game-over dialog.
#include "framework/core/debug.h"
#include "game/gameplay/gamemanager.h"
#include "game/gui/panelmenuhandler.h"
#include "game/localization/loca.h"
#include "game/states/gamestate.h"

#include <CEGUI/CEGUI.h>

#include <cmath>
#include <utility>

namespace
{
const char* const GameOverImage = "gameover_img";
const char* const GameOverPicture = "static/gameover.jpg";

CEGUI::UDim Rel(float scale) { return CEGUI::UDim(scale, 0.0f); }

/// A balance below zero stands on a badge in the red of money lost, which as the colour of the
/// figure itself would not read on the bar's deep blue. The badge hugs the right-aligned figure.
void ShowBalanceBadge(const CEGUI::Window* figure, bool negative)
{
  CEGUI::Window* badge = UiUtil::FindWindow("info_account_badge");
  badge->setVisible(negative);
  if (!negative)
    return;
  const float right = CEGUI::CoordConverter::asAbsolute(figure->getPosition().d_x, figure->getParentPixelSize().d_width) +
                      figure->getPixelSize().d_width;
  const float margin = 0.3f * badge->getPixelSize().d_height;
  const float width = figure->getFont()->getTextExtent(figure->getText()) + 2.0f * margin;
  badge->setXPosition(CEGUI::UDim(0.0f, right + margin - width));
  badge->setWidth(CEGUI::UDim(0.0f, width));
}
} // namespace

F::String GameState::InfoAccountText(float account)
{
  // A non-breaking space keeps the currency with its figure.
  // Rounded to whole euros ("-0" reads 0); the formatter itself cuts the fraction.
  const float whole = std::round(account) + 0.0f;
  return F::String::FormatNumber(whole == 0.0f ? 0.0f : whole, 0, u',', u'.', 0) + F::String::FromUtf8("\u00a0") +
         Loca::Instance()->GetString(&EuroText);
}

bool GameState::IsNegativeBalance(float account)
{
  // As shown: a balance that rounds to 0 is not below zero; NaN is not either.
  return std::round(account) < 0.0f;
}

void GameState::UpdateInfoBar()
{
  const int64_t second = F::TimeSpan::TicksPerSecond;
  const F::DateTime t(this->gameManager->Now().Ticks() / second * second);
  if (t != this->lastInfoTime)
  {
    // The bar shows minutes: a text set again unchanged would still redraw the GUI every frame.
    F::String text = Loca::FormatWeekdayDate(t);
    if (text != this->lastInfoText)
    {
      UiUtil::FindWindow("info_datetime")->setText(text.AsCeguiString());
      this->lastInfoText = std::move(text);
    }
    this->lastInfoTime = t;
  }
  const float a = this->gameManager->GetCompany().Account();
  // NaN never equals the remembered value, so it is written like any change.
  if (!(a == this->lastInfoAccount))
  {
    CEGUI::Window* figure = UiUtil::FindWindow("info_account");
    figure->setText(InfoAccountText(a).AsCeguiString());
    ShowBalanceBadge(figure, IsNegativeBalance(a));
    this->lastInfoAccount = a;
  }
}

void GameState::ShowLoadingBar(bool show)
{
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  if (UiUtil::WindowExists("loading_root"))
  {
    CEGUI::Window* w = UiUtil::FindWindow("loading_root");
    CEGUI::Window* sheet = context.getRootWindow();
    if (show)
    {
      UiUtil::FindWindow(F::String("loading_root") + "_bar")->setVisible(false);
      if (sheet != nullptr && sheet != w && w->getParent() != sheet)
        sheet->addChild(w);
      w->setVisible(true);
      w->moveToFront();
      context.getMouseCursor().hide();
    }
    else
    {
      if (w->getParent() != nullptr)
        w->getParent()->removeChild(w);
      context.getMouseCursor().show();
    }
  }
  if (this->panelMenu.IsValid())
  {
    this->panelMenu->Reset();
    CEGUI::Window* hint = this->panelMenu->PanelHint();
    (hint != nullptr ? hint : this->panelMenu->PanelRoot())->setVisible(!show);
  }
}

void GameState::ShowGameOver()
{
  F_ASSERT(this->gameOverScreen == nullptr);
  F_ASSERT(this->gameManager.IsValid());
  this->gameOverScreen = std::make_unique<UiUtil::DialogWin>("gameover_dialog", 1.0f, 0.9f);
  CEGUI::Window* d = this->gameOverScreen->Window();
  CEGUI::Window* c = d->getChildAtIdx(0);
  auto& windows = CEGUI::WindowManager::getSingleton();
  auto create = [&](const F::String& look, const char* suffix) {
    CEGUI::Window* w = windows.createWindow((UiUtil::LookPrefix + look).AsCeguiString(), d->getName() + suffix);
    c->addChild(w);
    return w;
  };
  // The heading on the title bar, as a dialog's caption; the picture begins below the bar.
  this->gameOverScreen->AddCaption(Loca::Instance()->GetString(&MsgSubjGameOver));
  const float top = 0.03f;
  // A missing picture leaves its place empty; the text and the button still end the game.
  float r = 0.0f;
  auto& images = CEGUI::ImageManager::getSingleton();
  try
  {
    if (!images.isDefined(GameOverImage))
      images.addFromImageFile(GameOverImage, GameOverPicture, "");
    this->gameOverImageset = true;
    const CEGUI::Sizef size = images.get(GameOverImage).getRenderedSize();
    r = size.d_height > 0.0f ? size.d_width / size.d_height * 0.55f : 0.0f;
  }
  catch (const CEGUI::Exception& error)
  {
    F::Warning("The game-over picture '%s' could not be read: %s\n", GameOverPicture, error.getMessage().c_str());
  }
  CEGUI::Window* picture = create("/StaticImage", "_img");
  picture->setHorizontalAlignment(CEGUI::HA_CENTRE);
  picture->setVerticalAlignment(CEGUI::VA_TOP);
  if (r > 0.0f)
    picture->setProperty("Image", GameOverImage);
  picture->setArea(CEGUI::URect(Rel(0), Rel(top), Rel(r / 1.1111111f), Rel(top + 0.55f)));
  const float b = top + 0.55f;
  CEGUI::Window* text = create("/StaticText", "_text");
  text->setHorizontalAlignment(CEGUI::HA_CENTRE);
  text->setVerticalAlignment(CEGUI::VA_TOP);
  // Our static text has neither frame nor background, and names its colour NormalTextColour:
  // a property the look lacks would throw and end the game at its game over. Left-aligned, as
  // the library's justified wrapping stretches the short last line of a paragraph across the box.
  text->setProperty("HorzFormatting", "WordWrapLeftAligned");
  text->setProperty("VertFormatting", "TopAligned");
  text->setProperty("Font", UiUtil::DefaultLargeFont.AsCeguiString());
  text->setProperty("NormalTextColour", "FF000000");
  text->setArea(CEGUI::URect(Rel(0), Rel(b + 0.05f), Rel(1.0f), Rel(b + 0.05f + 0.2f)));
  text->setText(Loca::Instance()->GetString(&MsgGameOver).AsCeguiString());
  CEGUI::Window* ok = create("/Button", "_button_ok");
  ok->setHorizontalAlignment(CEGUI::HA_CENTRE);
  ok->setVerticalAlignment(CEGUI::VA_BOTTOM);
  ok->setSize(CEGUI::USize(Rel(0.1215f), Rel(0.07f)));
  ok->setText("OK");
  ok->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&GameState::OnGameOverConfirmed, this));
}

bool GameState::OnGameOverConfirmed(const CEGUI::EventArgs&)
{
  F_ASSERT(this->gameOverScreen != nullptr);
  this->gameOverScreen.reset();
  if (this->gameOverImageset)
  {
    CEGUI::ImageManager::getSingleton().destroy(GameOverImage);
    CEGUI::System::getSingleton().getRenderer()->destroyTexture(GameOverImage);
    this->gameOverImageset = false;
  }
  this->subState = EndRequested;
  return true;
}
