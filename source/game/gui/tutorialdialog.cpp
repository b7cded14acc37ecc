// The tutorial pages: their flags in the game, their windows and the pause while they show.
#include "game/gui/tutorialdialog.h"

#include "framework/core/debug.h"
#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemanager.h"
#include "game/localization/stringid.h"

// The one open dialog. The constructor sets it and the destructor clears it.
TutorialDialog* TutorialDialog::instance = nullptr;

namespace
{
/// The running game's flags and speed through its manager.
class ManagerGame : public TutorialDialog::Game
{
public:
  int GetTutorialFlags() const override
  {
    // The flags live in the globals row of the game.
    return ::Game::Manager::Instance()->GlobalsRow().GetInt(F::Attr::AttrId(Attr::TutorialFlags));
  }
  void SetTutorialFlags(int flags) override
  {
    ::Game::Manager::Instance()->GlobalsRow().SetInt(F::Attr::AttrId(Attr::TutorialFlags), flags);
  }
  int GetSpeed() const override { return ::Game::Manager::Instance()->GetSpeed(); }
  void SetSpeed(int speed) override { ::Game::Manager::Instance()->SetSpeed(speed); }
};

// Tutorials switched off are stored as -1, which has every bit set, so every page counts as seen
// and none is queued.
bool Seen(int flags, int bit) { return (flags & (1 << bit)) != 0; }

const F::String Name("tutorial_dialog");
} // namespace

bool TutorialDialog::Show(const StringId* subject, const StringId* text)
{
  // Static so that it outlives any dialog, as Show(Game&) requires of its game.
  static ManagerGame managerGame;
  if (!::Game::Manager::HasInstance())
  {
    F::Warning("TutorialDialog: no running game.");
    return false;
  }
  return Show(managerGame, subject, text);
}

bool TutorialDialog::Show(Game& game, const StringId* subject, const StringId* text)
{
  // A replaced dialog hands on the speed it paused, or the game would stay paused.
  int savedSpeed = game.GetSpeed();
  if (instance != nullptr)
  {
    savedSpeed = instance->savedSpeed;
    // The destructor clears instance, so the constructor's assert holds for the new dialog.
    delete instance;
  }
  const int flags = game.GetTutorialFlags();
  std::vector<Page> pages;
  if (!Seen(flags, 0))
    pages.emplace_back(&TutorialSubjectFirst, &TutorialFirst);
  // Bit 0 is the introduction itself; it is queued only by the check above, so it is never added
  // twice.
  const int bit = BitIndex(text);
  if (bit < 0)
    F::Warning("TutorialDialog: \"%s\" is no tutorial page.", text != nullptr ? text->name : "(none)");
  else if (bit > 0 && !Seen(flags, bit))
    pages.emplace_back(subject, text);
  if (pages.empty())
  {
    // With nothing to show, the speed a replaced dialog had paused from is restored here.
    if (savedSpeed != game.GetSpeed())
      game.SetSpeed(savedSpeed);
    return false;
  }
  // The first page is shown at once; the rest wait in the dialog's queue.
  const Page first = pages.front();
  pages.erase(pages.begin());
  new TutorialDialog(game, first, std::move(pages), savedSpeed);
  return true;
}

// Does not restore the speed, unlike closing with OK.
void TutorialDialog::Destroy() { delete instance; }

int TutorialDialog::BitIndex(const StringId* text)
{
  if (text == nullptr || text->id < 0 || TutorialFirst.id < 0)
    return -1;
  // A text whose id lies three past the introduction's id gets bit 3. Ids outside the 32 bits of
  // the flags give -1.
  const int bit = text->id - TutorialFirst.id;
  return bit >= 0 && bit < 32 ? bit : -1;
}

TutorialDialog::TutorialDialog(Game& game, const Page& first, std::vector<Page> remaining, int savedSpeed)
  : DialogWin(Name, 0.75f, 0.6f), game(game), savedSpeed(savedSpeed)
{
  // Show deletes any open dialog before building a new one.
  F_ASSERT(TutorialDialog::instance == nullptr);
  instance = this;
  // The pause starts here; OnOk undoes it by restoring savedSpeed.
  this->game.SetSpeed(PauseSpeed);

  CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* content = this->Content();
  // The names built from d must match those that ShowPage and IsShowChecked look up.
  const CEGUI::String d = "tutorial_dialog";
  // The controls strip's width to height: the dialog's, times its five strips.
  const float a2 = 5.0f * 0.75f / 0.6f;

  // The page's subject names it on the title bar, as a dialog's caption does; its text begins
  // below the bar.
  this->AddCaption(F::String());
  CEGUI::Window* text = windows.createWindow("TramixLook/StaticText", d + "_content");
  text->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0.06f, 0), CEGUI::UDim(1, 0), CEGUI::UDim(0.74f, 0));
  text->setProperty("HorzFormatting", "WordWrapLeftAligned");
  text->setProperty("VertFormatting", "TopAligned");
  text->setFont("DefaultLarge");
  content->addChild(text);

  CEGUI::Window* controls = windows.createWindow("DefaultWindow", d + "_controls");
  controls->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0.8f, 0), CEGUI::UDim(1, 0), CEGUI::UDim(0.2f, 0));
  content->addChild(controls);

  CEGUI::Window* check = windows.createWindow("TramixLook/Checkbox", d + "_check");
  check->setVerticalAlignment(CEGUI::VA_CENTRE);
  // a2 = 5 × 0.75 / 0.6 = 6.25, so the box takes 0.04 of the strip's width against 0.25 of its
  // height. This keeps it square when the dialog is drawn in its 0.75 by 0.6 proportions.
  check->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(0.25f / a2, 0), CEGUI::UDim(0.25f, 0));
  controls->addChild(check);

  CEGUI::Window* checkCaption = windows.createWindow("TramixLook/Label", d + "_check_caption");
  // The label starts 1.4 box widths in, leaving a gap after the box.
  checkCaption->setArea(CEGUI::UDim(1.4f * 0.25f / a2, 0), CEGUI::UDim(0.25f, 0), CEGUI::UDim(0.6f, 0),
                        CEGUI::UDim(0.5f, 0));
  checkCaption->setFont("DefaultLarge");
  checkCaption->setText(StringId::Text(&TutorialShow).AsCeguiString());
  controls->addChild(checkCaption);

  CEGUI::Window* ok = windows.createWindow("TramixLook/Button", d + "_button_ok");
  ok->setHorizontalAlignment(CEGUI::HA_RIGHT);
  ok->setVerticalAlignment(CEGUI::VA_CENTRE);
  ok->setArea(CEGUI::UDim(0, 0), CEGUI::UDim(0, 0), CEGUI::UDim(0.2f, 0), CEGUI::UDim(0.5f, 0));
  ok->setText("OK");
  ok->subscribeEvent(CEGUI::PushButton::EventClicked, CEGUI::Event::Subscriber(&TutorialDialog::OnOk, this));
  controls->addChild(ok);

  this->ShowPage(first, std::move(remaining));
}

TutorialDialog::~TutorialDialog()
{
  F_ASSERT(TutorialDialog::instance == this);
  instance = nullptr;
}

void TutorialDialog::ShowPage(const Page& page, std::vector<Page> remaining)
{
  this->index = BitIndex(page.second);
  F_ASSERT((this->index >= 0) && (this->index < 32));
  this->pages = std::move(remaining);
  UiUtil::FindWindow("tutorial_dialog_caption")->setText(StringId::Text(page.first).AsCeguiString());
  UiUtil::FindWindow("tutorial_dialog_content")->setText(StringId::Text(page.second).AsCeguiString());
  // Each page starts with the box ticked again, so that pressing OK alone keeps the tutorials on.
  static_cast<CEGUI::ToggleButton*>(UiUtil::FindWindow("tutorial_dialog_check"))->setSelected(true);
}

bool TutorialDialog::IsShowChecked() const
{
  return static_cast<CEGUI::ToggleButton*>(UiUtil::FindWindow("tutorial_dialog_check"))->isSelected();
}

bool TutorialDialog::OnOk(const CEGUI::EventArgs&)
{
  const bool ticked = this->IsShowChecked();
  // A ticked box marks the page as seen: index 3 turns flags 1 into 9. An unticked box stores -1,
  // which switches off every tutorial.
  this->game.SetTutorialFlags(ticked ? this->game.GetTutorialFlags() | (1 << this->index) : -1);
  // Unticking also drops any queued pages.
  if (ticked && !this->pages.empty())
  {
    const Page next = this->pages.front();
    this->pages.erase(this->pages.begin());
    this->ShowPage(next, std::move(this->pages));
    return true;
  }
  this->game.SetSpeed(this->savedSpeed);
  // The destructor clears instance; nothing touches members after this line.
  delete this;
  return true;
}
