/*
 * Runs the rewards gallery. On activation it takes the reward ids, asks the image loader for every
 * picture and then, frame by frame, places one cell per reward in list order once that reward's
 * picture has stopped loading. Selecting a cell shows the reward large in the content window and
 * sets the accept button's caption and state. Accepting asks for confirmation, then buys or sells
 * through the player operations and restarts the cell filling so the traded reward's cell gets its
 * new picture. nextCell is the shared fill cursor; -1 stops the filling.
 */
#include "game/screens/screen51.h"

#include "framework/io/iodevice.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/reward.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

#include <cmath>

// The code "SC51" gives group 5 and sub 1, so the base finds this screen's windows under the
// prefix "51_".
F_IMPLEMENT_CLASS(Screen51, "Screen51", "SC51", ScreenHandler);

namespace
{
constexpr int columns = 3;

// The grid is reached through the shared window lookup each time; no pointer is kept across
// activations.
CEGUI::GridView* Gallery(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

// A Reward is a short-lived view built from the reward manager and an id, so every call reads the
// reward's current state, owned or not.
Game::Reward RewardOf(int id) { return Game::Reward(*Game::Manager::Instance()->GetRewardManager(), id); }

/// The window's width in pixels as its parent gives it room.
float PixelWidth(const CEGUI::Window* window)
{
  const CEGUI::UDim width = window->getWidth();
  const float parent = window->getParentPixelSize().d_width;
  // The scaled part is rounded before the pixel offset is added. Example: scale 0.5 in a parent
  // 801 wide with offset 10 gives round(400.5) + 10 = 411.
  return std::round(width.d_scale * parent) + width.d_offset;
}

/// The picture as a markup image of the given width, or nothing when it did not load.
F::String PictureMarkup(const ImageLoader::Handle& picture, float width)
{
  // A picture that is still loading or that failed gives no markup, so the text still shows
  // without it.
  if (picture.state != ImageLoader::Ready)
    return F::String();
  const CEGUI::Sizef size = picture.image->getRenderedSize();
  // A zero height would divide by zero, so such an image is drawn square.
  const float aspect = size.d_height > 0.0f ? size.d_width / size.d_height : 1.0f;
  const F::String name(picture.image->getName().c_str());
  // The image name is split at its last slash into the two parts that ImageTag takes.
  const int slash = name.FindLastChar(u'/');
  // The height keeps the picture's proportions. Example: width 200 for a 400 by 300 image gives
  // aspect 1.333 and height 150.
  return UiUtil::ImageSizeTag(static_cast<int>(width), static_cast<int>(width / aspect)) +
         UiUtil::ImageTag(name.Substring(0, slash), name.SubstringFrom(slash + 1));
}
} // namespace

// The loader runs its loads on the IO device's thread pool, so pictures arrive over later frames.
Screen51::Screen51() : imageLoader(new ImageLoader(F::Io::IoDevice::Instance()->GetThreadPool())) {}

// Loaded pictures are released here as well as on deactivation, in case the screen is destroyed
// while still active.
Screen51::~Screen51() { this->imageLoader->ReleaseAll(); }

const F::String& Screen51::GetTitle() const { return Loca::Instance()->GetString(&::Screen51); }

bool Screen51::OnLoad()
{
  CEGUI::GridView* grid = Gallery(this);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen51::OnRewardSelected, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen51::OnAcceptClicked, this)));
  // The columns are rebuilt with IDs 0 to 2, each a third of the width. AddRewardCell finds a
  // cell's column by this ID.
  grid->RemoveAllColumns();
  for (unsigned c = 0; c < columns; ++c)
    grid->insertColumn(F::String::FromFormat("%d", c).AsCeguiString(), c, CEGUI::UDim(0.33333334f, 0.0f), grid->getColumnCount());
  // With the grid as focus window, the base's arrow-key handling activates it.
  this->focusWindow = grid;
  return true;
}

void Screen51::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  // The grid stays disabled until OnFrame places the first cell, so no selection can be made on an
  // empty list.
  Gallery(this)->setEnabled(false);
  // The ids are copied once per activation; rewards added later appear only on the next
  // activation.
  this->rewardIds = Game::Manager::Instance()->GetRewardManager()->RewardIds();
  this->selectedRewardId = -1;
  // Nothing is selected yet, so the content is emptied and the accept button disabled.
  this->ShowReward(-1);
  // Starting the loads also sets nextCell to 0, which lets OnFrame begin placing cells.
  this->StartImageLoads();
  this->UpdateAccountTexts();
}

void Screen51::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // Clearing the grid, the ids and the cursor leaves OnFrame with nothing to place until the next
  // activation.
  Gallery(this)->resetList();
  this->ShowReward(-1);
  this->rewardIds = F::Array<int>();
  this->nextCell = -1;
  this->selectedRewardId = -1;
  this->imageLoader->ReleaseAll();
}

void Screen51::OnFrame()
{
  CEGUI::GridView* grid = Gallery(this);
  // Each frame places as many consecutive cells as have their pictures settled and stops at the
  // first still loading. The next frame resumes at the same index.
  while (this->nextCell >= 0 && this->nextCell < this->rewardIds.Size())
  {
    const int id = this->rewardIds[this->nextCell];
    // A picture that is missing or damaged still gets its cell, without the picture: otherwise
    // it would hold back every reward after it.
    if (this->RequestPicture(RewardOf(id)).state == ImageLoader::Loading)
      break;
    this->AddRewardCell(this->nextCell, id);
    // The first placed cell enables the grid. If nothing was selected before, the top left cell is
    // selected.
    if (grid->isDisabled())
    {
      grid->setEnabled(true);
      if (!this->rewardIds.IsEmpty() && this->selectedRewardId == -1)
        grid->selectGridReference(CEGUI::GridRef(0, 0));
    }
    // A selection that survived a trade is restored when its cell is placed again. Example: index
    // 4 gives row 1, column 1.
    if (id == this->selectedRewardId)
      grid->selectGridReference(CEGUI::GridRef(this->nextCell / columns, this->nextCell % columns));
    ++this->nextCell;
  }
}

bool Screen51::OnRewardSelected(const CEGUI::EventArgs& /*args*/)
{
  // The item ID is the reward id, as set in AddRewardCell.
  const int id = Gallery(this)->GetSelectedId();
  this->ShowReward(id);
  // ShowReward runs before the id is stored, so a restart of the cells can find this id in
  // OnFrame.
  this->selectedRewardId = id;
  return true;
}

bool Screen51::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  const int id = Gallery(this)->GetSelectedId();
  // Without a selection the click does nothing.
  if (id < 0)
    return true;
  const Game::Reward reward = RewardOf(id);
  // An owned reward is offered for sale, another one for purchase.
  const Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
  if (const Game::Refusal refusal = reward.Unlocked() ? operations.CanSellReward(id) : operations.CanBuyReward(id);
      refusal != Game::Refusal::None)
  {
    ShowRefusal(refusal);
    return true;
  }
  // The localized question takes the sale value for an owned reward and the price otherwise, in
  // place of "${0}".
  F::String question = Loca::Instance()->GetString(reward.Unlocked() ? &SellRewardMsg : &BuyRewardMsg);
  const float amount = reward.Unlocked() ? reward.SaleValue() : reward.Value();
  question.Replace("${0}", Loca::Instance()->FormatCurrency(amount));
  // The no answer has no handler: declining just closes the dialog.
  UiUtil::ShowYesNoDialog(F::String(), question, CEGUI::Event::Subscriber(&Screen51::OnTradeConfirmed, this),
                          CEGUI::Event::Subscriber());
  return true;
}

bool Screen51::OnTradeConfirmed(const CEGUI::EventArgs& /*args*/)
{
  // The private account may have changed while the question was open: the reward is read anew.
  const int id = Gallery(this)->GetSelectedId();
  if (id < 0)
    return true;
  Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
  // Whether this is a sale is decided now, not from the question's state.
  const bool sale = RewardOf(id).Unlocked();
  if (const Game::Refusal refusal = sale ? operations.SellReward(id) : operations.BuyReward(id); refusal != Game::Refusal::None)
  {
    // A refused trade redraws the reward first, so the button reflects the current operations, and
    // then names the reason.
    this->ShowReward(id);
    ShowRefusal(refusal);
    return true;
  }
  if (!sale)
    UiUtil::PlaySoundCue("reward");
  // Restarting from cell 0 replaces every cell, so the traded reward shows its owned or locked
  // picture and date. The account texts show the new balances.
  this->StartImageLoads();
  this->UpdateAccountTexts();
  return true;
}

ImageLoader::Handle Screen51::RequestPicture(const Game::Reward& reward)
{
  // Locked rewards ask for a different picture path than owned ones, so a trade requests a new
  // picture.
  return this->imageLoader->Get(GetRewardImagePath(reward.Id(), !reward.Unlocked()));
}

void Screen51::StartImageLoads()
{
  // The pictures are requested up front so they load in parallel while OnFrame places cells in
  // order.
  this->nextCell = 0;
  for (int id : this->rewardIds)
    this->RequestPicture(RewardOf(id));
}

void Screen51::AddRewardCell(int index, int id)
{
  CEGUI::GridView* grid = Gallery(this);
  const Game::Reward reward = RewardOf(id);
  const unsigned row = static_cast<unsigned>(index / columns);
  const unsigned column = static_cast<unsigned>(index % columns);
  // Cells arrive in index order, so a row is added exactly when the index passes into a new row.
  // Example: index 3 with one row adds row 1.
  if (row == grid->getRowCount())
    grid->addRow(0);
  // Each picture gets a third of the grid's width less 20 pixels. Example: a 600-pixel grid gives
  // 180.
  const float width = PixelWidth(grid) / columns - 20.0f;
  // The picture is drawn in white so it is not tinted, and the text after it in black.
  F::String text = UiUtil::PaddingTag(10, 10) + UiUtil::ColourTag(0xFFFFFFFF) +
                   PictureMarkup(this->RequestPicture(reward), width) + UiUtil::ColourTag(0xFF000000) + "\n" +
                   UiUtil::PaddingTag(0, 10);
  if (reward.Unlocked())
    text += Loca::Instance()->FormatDate(reward.UnlockDate(), 0);
  else
    text += Loca::Instance()->GetString(&RewardLocked);
  // The reward id becomes the item ID that GetSelectedId returns later.
  TextItem* item = UiUtil::CreateTextItem(text, static_cast<unsigned>(id), Alignment::Centered);
  item->setTooltipText(reward.Name().AsCeguiString());
  // The column is looked up by its ID, as the header may order the columns differently from their
  // IDs.
  grid->setItem(CEGUI::GridRef(row, grid->getListHeader()->getColumnFromID(column)), item);
}

void Screen51::ShowReward(int id)
{
  F::String text;
  F::String tooltip;
  bool buy = false;
  bool sell = false;
  bool typeZero = false;
  CEGUI::Window* content = GetContentWindow(this);
  // For -1 every part stays empty: no text, no tooltip, a disabled button and an empty caption.
  if (id > -1)
  {
    const Game::Reward reward = RewardOf(id);
    // Right after a trade the new picture may still be loading: the view shows none until then.
    text = UiUtil::ColourTag(0xFFFFFFFF) + PictureMarkup(this->RequestPicture(reward), PixelWidth(content)) + "\n" +
           UiUtil::ColourTag(0xFF000000) + UiUtil::PaddingTag(10, 10) +
           (reward.Unlocked() ? Loca::Instance()->FormatDate(reward.UnlockDate(), 5)
                              : Loca::Instance()->GetString(&RewardLocked)) +
           "\n" + UiUtil::ColourTag(0xFF000000) + UiUtil::PaddingTag(0, 0) + reward.Name();
    // Buyable rewards also show their price, and keep the buy caption even when buying is refused.
    typeZero = reward.TypeId() == Game::Reward::TypeBuyable;
    if (typeZero)
      text += F::String("\n") + UiUtil::ColourTag(0xFF000000) + UiUtil::PaddingTag(0, 10) +
              Loca::Instance()->GetString(&RewardValue) + ": " + Loca::Instance()->FormatCurrency(reward.Value());
    // Only owned rewards reveal their description as tooltip.
    if (reward.Unlocked())
      tooltip = reward.Desc();
    const Game::PlayerOperations& operations = Game::Manager::Instance()->Operations();
    buy = operations.CanBuyReward(id) == Game::Refusal::None;
    sell = operations.CanSellReward(id) == Game::Refusal::None;
  }
  content->setText(text.AsCeguiString());
  content->setTooltipText(tooltip.AsCeguiString());
  // The button is enabled only while the operations allow the buy or the sale now.
  GetAcceptBtnWindow(this)->setEnabled(sell || buy);
  F::String caption;
  // Selling takes precedence over buying. A buyable reward that cannot be bought still shows the
  // buy caption, on a disabled button.
  if (sell)
    caption = Loca::Instance()->GetString(&SellReward);
  else if (buy || typeZero)
    caption = Loca::Instance()->GetString(&BuyReward);
  GetCaptionAcceptWindow(this)->setText(caption.AsCeguiString());
}

void Screen51::UpdateAccountTexts()
{
  const Game::Company& company = Game::Manager::Instance()->GetCompany();
  // The windows "<prefix>private" and "<prefix>market" show the private account and the company's
  // worth, both as currency.
  UiUtil::FindWindow(this->GetWindowPrefix() + "private")
    ->setText(Loca::Instance()->FormatCurrency(company.PrivateAccount()).AsCeguiString());
  UiUtil::FindWindow(this->GetWindowPrefix() + "market")->setText(Loca::Instance()->FormatCurrency(company.Worth()).AsCeguiString());
}
