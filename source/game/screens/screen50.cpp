/*
 * Runs the message inbox: a grid bound to the message dataset lists the messages, and choosing one
 * marks it read through the player operations and writes its text into the content window. Check
 * boxes and the reply button are embedded in that text as window tags in place of the message's
 * placeholders. The reply button sends the indices of the ticked boxes, and any refusal refreshes
 * the list and shows the refusal. selectedMessageId carries the chosen message across requeries,
 * so RefreshMessages can select the same message again and ShowHint can say whether anything is
 * listed.
 */
#include "game/screens/screen50.h"

#include "game/gameplay/gamemanager.h"
#include "game/gameplay/message.h"
#include "game/gameplay/messagemanager.h"
#include "game/gui/gridview.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <string>

F_IMPLEMENT_CLASS(Screen50, "Screen50", "SC50", ScreenHandler);

namespace
{
// Opaque white and black as ARGB, for the colour tags around embedded controls.
constexpr uint32_t White = 0xFFFFFFFF;
constexpr uint32_t Black = 0xFF000000;
constexpr int AlignTop = 0;
constexpr int AlignBottom = 2;

CEGUI::GridView* MessageGrid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

Game::PlayerOperations& Operations() { return Game::Manager::Instance()->Operations(); }

// Fires the named grid event with the grid as sender, so its subscribers run as if the grid had
// raised it.
void FireGridEvent(CEGUI::GridView* grid, const CEGUI::String& name)
{
  CEGUI::WindowEventArgs args(grid);
  grid->fireEvent(name, args, CEGUI::GridView::EventNamespace);
}

bool Contains(const F::String& text, const F::String& part)
{
  // A plain byte search; an empty part is always found.
  return std::string(text.AsCharPtr()).find(part.AsCharPtr()) != std::string::npos;
}
} // namespace

Screen50::~Screen50() { this->messageData = F::Ptr<F::Db::Dataset>(); }

const F::String& Screen50::GetTitle() const { return Loca::Instance()->GetString(&::Screen50); }

bool Screen50::OnLoad()
{
  CEGUI::GridView* grid = MessageGrid(this);
  this->messageData = BindMessageGrid(this, grid);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen50::OnMessageSelected, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen50::OnReplyClicked, this)));
  // Starts with no choice, so the panel is cleared and the hint shown.
  this->selectedMessageId = -1;
  this->ShowMessage(-1);
  return true;
}

void Screen50::OnUnload() { this->messageData = F::Ptr<F::Db::Dataset>(); }

void Screen50::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  this->RefreshMessages();
  this->ShowPanelAlert(false);
}

void Screen50::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  CEGUI::GridView* grid = MessageGrid(this);
  // Taken before the reset so that the selection change can be announced afterwards; the contents
  // event fires only when the reset reports a change.
  const bool hadSelection = grid->GetSelectedId() >= 0;
  if (grid->resetList_impl())
    FireGridEvent(grid, CEGUI::GridView::EventContentsChanged);
  if (hadSelection)
    FireGridEvent(grid, CEGUI::GridView::EventSelectionChanged);
}

bool Screen50::OnMessageSelected(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::GridView* grid = MessageGrid(this);
  const int id = grid->GetSelectedId();
  this->selectedMessageId = id;
  if (id > -1)
  {
    const Game::Message message = Game::Message::Find(id);
    // Taken before ReadMessage marks it read: after the refresh selects the row again, this
    // handler runs a second time, finds it read and shows it.
    const bool unread = message.IsValid() && !message.IsRead();
    const Game::Refusal refused = Operations().ReadMessage(id);
    if (refused != Game::Refusal::None)
    {
      // Purged or over while it stayed on the screen: the refresh takes it off the list.
      this->selectedMessageId = -1;
      this->RefreshMessages();
      ShowRefusal(refused);
      return true;
    }
    if (unread)
    {
      // The refresh selects the row again, which shows the message now read.
      this->RefreshMessages();
      return true;
    }
  }
  this->ShowMessage(id);
  grid->moveToFront();
  return true;
}

bool Screen50::OnReplyClicked(const CEGUI::EventArgs& /*args*/)
{
  const int id = MessageGrid(this)->GetSelectedId();
  if (id < 0)
    return true;
  F::Array<int> options;
  for (int i = 0; i < Game::Message::MaxReplyOptions; ++i)
  {
    const CEGUI::Window* check = GetCheckWindow(this, i);
    // ShowMessage enables boxes in order from 0 and disables the rest, so the first disabled box
    // ends the options.
    if (check->isDisabled())
      break;
    if (static_cast<const CEGUI::ToggleButton*>(check)->isSelected())
      options.Append(i);
  }
  // The list is read again rather than trusting the id: a refused reply's message is gone
  // (purged or over while it stayed on the screen) or answered, and a reply's handler may have
  // removed or expired its message, or switched to another screen.
  const Game::Refusal refused = Operations().ReplyToMessage(id, options);
  // After an accepted reply the list is refreshed only while this screen is still active.
  if (refused != Game::Refusal::None || this->IsActive())
    this->RefreshMessages();
  if (refused != Game::Refusal::None)
    ShowRefusal(refused);
  return true;
}

void Screen50::RefreshMessages()
{
  // Saved before the requery so the same message can be selected again by id, wherever its row now
  // lies.
  const int keep = this->selectedMessageId;
  this->messageData = Game::Manager::Instance()->GetMessageManager()->QueryMessages(this->messageData);
  CEGUI::GridView* grid = MessageGrid(this);
  grid->Refresh();
  if (keep >= 0)
    grid->selectRowWithID(static_cast<unsigned>(keep));
  // The list may have come or gone without a change of the choice.
  if (grid->GetSelectedId() < 0)
    this->ShowHint(true);
}

void Screen50::ShowHint(bool shown)
{
  CEGUI::Window* hint = GetScreenWindow(this, "hint");
  hint->setVisible(shown);
  if (shown)
  {
    // The hint asks for a choice when rows exist and says there are none otherwise.
    const bool listed = MessageGrid(this)->getRowCount() > 0;
    hint->setText(Loca::Instance()->GetString(listed ? &MessageSelectHint : &MessageNoneHint).AsCeguiString());
  }
}

void Screen50::ShowMessage(int id)
{
  CEGUI::Window* content = GetContentWindow(this);
  CEGUI::Window* button = GetAcceptBtnWindow(this);
  // Everything is cleared first, so a message with fewer options shows none left over from the
  // previous one.
  content->setText(CEGUI::String());
  button->hide();
  for (int g = 0; g < Game::Message::MaxReplyOptions; ++g)
  {
    CEGUI::ToggleButton* check = static_cast<CEGUI::ToggleButton*>(GetCheckWindow(this, g));
    check->setSelected(false);
    check->disable();
    check->hide();
  }
  const Game::Message message = Game::Message::Find(id);
  this->ShowHint(!message.IsValid());
  if (!message.IsValid())
    return;

  // The content carries the company's and player's names: a "[" there must not open a tag.
  F::String text = UiUtil::FontTag(UiUtil::DefaultLargeFont) + UiUtil::EscapeMarkup(message.Content());
  const F::Array<int> chosen = message.ReplyStates();
  const bool open = !message.IsReplied();
  const CEGUI::Font* font = content->getFont();
  for (int g = 0; g < Game::Message::MaxReplyOptions; ++g)
  {
    const F::String placeholder = Game::Message::CheckPlaceholder(g);
    // Stops at the first placeholder missing from the text; an empty placeholder counts as
    // present.
    if (!placeholder.IsEmpty() && !Contains(text, placeholder))
      break;
    CEGUI::ToggleButton* check = static_cast<CEGUI::ToggleButton*>(GetCheckWindow(this, g));
    // The box goes in as a white, top-aligned window tag, and the text returns to black,
    // bottom-aligned, after it.
    text.Replace(placeholder,
                 UiUtil::ColourTag(White) + UiUtil::VertAlignmentTag(AlignTop) + UiUtil::WindowTag(check->getName().c_str()) +
                   UiUtil::ColourTag(Black) + UiUtil::VertAlignmentTag(AlignBottom));
    check->setFont(font);
    check->setSelected(std::find(chosen.begin(), chosen.end(), g) != chosen.end());
    // Ticks show the stored reply, but the boxes are locked once the message is answered.
    check->setEnabled(open);
    check->show();
  }
  const F::String placeholder = Game::Message::ButtonPlaceholder();
  if (placeholder.IsEmpty() || Contains(text, placeholder))
  {
    const F::String replacement =
      open ? UiUtil::ColourTag(White) + UiUtil::WindowTag(button->getName().c_str()) + UiUtil::ColourTag(Black) : F::String();
    text.Replace(placeholder, replacement);
    button->setVisible(open);
  }
  this->focusWindow = MessageGrid(this);
  content->setText(text.AsCeguiString());
}
