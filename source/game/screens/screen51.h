#pragma once
// Screen51: the rewards gallery. Three pictures a row, unlocked rewards with their date, locked
// ones greyed; the selected reward large beside it, bought from the private account or sold.
#include "framework/util/array.h"
#include "game/gui/imageloader.h"
#include "game/screens/screenhandler.h"

#include <memory>

namespace Game
{
class Reward;
}

class Screen51 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen51);

public:
  Screen51();
  ~Screen51() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;

  int SelectedRewardId() const { return this->selectedRewardId; }

private:
  bool OnRewardSelected(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);
  bool OnTradeConfirmed(const CEGUI::EventArgs& args);

  /// The reward's picture in its current state; starts its load on the first request.
  ImageLoader::Handle RequestPicture(const Game::Reward& reward);
  void StartImageLoads();
  void AddRewardCell(int index, int id);
  void ShowReward(int id);
  void UpdateAccountTexts();

  std::unique_ptr<ImageLoader> imageLoader;
  F::Array<int> rewardIds;
  int nextCell = -1;
  int selectedRewardId = -1;
};
