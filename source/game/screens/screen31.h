#pragma once
// Screen31: the applicants. The grid lists who applies for a job; the selected applicant is shown
// with photo, names, birth date and qualifications, and the player offers a monthly salary. The
// applicant's answer comes in a dialog; applicants who refused are struck from the list when the
// player leaves the screen.
#include "framework/db/dataset.h"
#include "framework/util/array.h"
#include "game/gui/imageloader.h"
#include "game/screens/screenhandler.h"

#include <memory>

class DatasetRow;

namespace Game
{
class Staff;
}

class Screen31 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen31);

public:
  /// The salary the box shows on every visit.
  static constexpr int DefaultSalary = 2000;

  Screen31();
  ~Screen31() override;

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnUnload() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;

  /// The applicants whose refusal strikes them from the list when the player leaves.
  const F::Array<int>& DeclinedIds() const { return this->declinedIds; }
  /// The details text of an applicant: trainings, experience and annotations in markup.
  static F::String DetailsText(const Game::Staff& applicant);

private:
  bool OnApplicantSelected(const CEGUI::EventArgs& args);
  bool OnAcceptClicked(const CEGUI::EventArgs& args);
  bool OnInterviewClosed(const CEGUI::EventArgs& args);

  void RefreshGrid();
  /// Empties every text and the photo for a row that is not valid.
  void ShowApplicant(const DatasetRow& row);
  /// The photo's image property once loaded, else empty.
  F::String Photo(const Game::Staff& applicant);
  /// The item id of the chosen salary, 0 when none is chosen.
  int OfferedSalary() const;

  F::Ptr<F::Db::Dataset> applicantData;
  F::Array<int> declinedIds;
  std::unique_ptr<ImageLoader> imageLoader;
};
