#include "game/screens/screen31.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "game/db/tablerow.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/staff.h"
#include "game/gui/gridview.h"
#include "game/gui/textitem.h"
#include "game/gui/tramixmappings.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/gridbindings.h"
#include "game/screens/screen10.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

F_IMPLEMENT_CLASS(Screen31, "Screen31", "SC31", ScreenHandler);

namespace
{
constexpr int ImageIdCount = 4000;

CEGUI::GridView* ApplicantGrid(const ScreenHandler* screen) { return static_cast<CEGUI::GridView*>(GetGridWindow(screen)); }

CEGUI::Combobox* SalaryBox(const ScreenHandler* screen) { return static_cast<CEGUI::Combobox*>(GetSalaryWindow(screen)); }

const F::String& Text(const StringId& id) { return Loca::Instance()->GetString(&id); }

bool IsValidRow(const DatasetRow& row)
{
  const F::Ptr<F::Db::Dataset>& dataset = row.GetDataset();
  return dataset.IsValid() && row.RowIndex() >= 0 && row.RowIndex() < dataset->Values()->NumRows();
}

Game::Staff StaffOf(const DatasetRow& row)
{
  F::Ptr<F::Db::Dataset> dataset = row.GetDataset();
  return Game::Staff(dataset, row.RowIndex());
}

/// A savegame's photo number outside the photos is shown as no photo.
bool HasPhotoNumber(int imageId) { return imageId >= 0 && imageId < ImageIdCount; }

} // namespace

Screen31::Screen31() : imageLoader(new ImageLoader(F::Io::IoDevice::Instance()->GetThreadPool())) {}

Screen31::~Screen31()
{
  this->imageLoader->ReleaseAll();
  this->applicantData.Clear();
}

const F::String& Screen31::GetTitle() const { return Loca::Instance()->GetString(&::Screen31); }

bool Screen31::OnLoad()
{
  CEGUI::GridView* grid = ApplicantGrid(this);
  this->applicantData = BindApplicantGrid(this, grid);
  this->events.Add(grid->subscribeEvent(CEGUI::GridView::EventSelectionChanged,
                                        CEGUI::Event::Subscriber(&Screen31::OnApplicantSelected, this)));
  this->events.Add(GetAcceptBtnWindow(this)->subscribeEvent(CEGUI::PushButton::EventClicked,
                                                            CEGUI::Event::Subscriber(&Screen31::OnAcceptClicked, this)));
  CEGUI::Combobox* salaries = SalaryBox(this);
  salaries->resetList();
  for (int salary = Finances::MinSalary; salary <= Finances::MaxSalary; salary += Finances::SalaryMargin)
    salaries->addItem(UiUtil::CreateTextItem(Loca::Instance()->FormatCurrency(static_cast<float>(salary)),
                                             static_cast<unsigned>(salary), Alignment::Left));
  this->focusWindow = grid;
  return true;
}

void Screen31::OnUnload() { this->applicantData.Clear(); }

void Screen31::OnActivate(const F::Ptr<ScreenHandler>& /*previous*/)
{
  this->applicantData->PerformQuery();
  CEGUI::GridView* grid = ApplicantGrid(this);
  grid->Refresh();
  if (!grid->selectFirstRow())
    this->OnApplicantSelected(CEGUI::WindowEventArgs(grid));

  CEGUI::Combobox* salaries = SalaryBox(this);
  size_t chosen = 0;
  for (size_t i = 0; i < salaries->getItemCount(); ++i)
    if (salaries->getListboxItemFromIndex(i)->getID() == static_cast<unsigned>(DefaultSalary))
      chosen = i;
  if (salaries->getItemCount() > 0)
    salaries->setItemSelectState(chosen, true);
}

void Screen31::OnDeactivate(const F::Ptr<ScreenHandler>& /*next*/)
{
  // The marks are struck on every way out, to the menu as well: kept in the screen past it, they
  // would be lost with a game saved, ended or loaded from there.
  if (!this->declinedIds.IsEmpty())
  {
    // Applicants hired after a refusal have left the list already; when all of them have, none
    // is left to decline.
    const Game::Refusal refusal = Game::Manager::Instance()->Operations().DeclineApplicants(this->declinedIds);
    F_ASSERT_MSG(refusal == Game::Refusal::None || refusal == Game::Refusal::ApplicantGone,
                 "declining applicants is refused only when none is left");
    this->declinedIds.Clear();
  }
  ApplicantGrid(this)->resetList();
  this->imageLoader->ReleaseAll();
  this->ShowApplicant(DatasetRow());
  GetAcceptBtnWindow(this)->setEnabled(false);
}

void Screen31::OnFrame()
{
  const int id = ApplicantGrid(this)->GetSelectedId();
  if (id < 0)
    return;
  CEGUI::Window* image = GetStaffImgWindow(this);
  if (!image->getProperty("Image").empty())
    return;
  // After a hire the grid keeps the applicant's id until the dialog closes, and the photo of a
  // failed load stays empty: the row is looked up, never required.
  const DatasetRow row = TramixDb::Instance()->FindRow(TableId::StaffOffer, id);
  if (!IsValidRow(row))
    return;
  const F::String photo = this->Photo(StaffOf(row));
  if (!photo.IsEmpty())
    image->setProperty("Image", photo.AsCeguiString());
}

bool Screen31::OnApplicantSelected(const CEGUI::EventArgs& /*args*/)
{
  CEGUI::GridView* grid = ApplicantGrid(this);
  const int id = grid->GetSelectedId();
  this->ShowApplicant(TramixDb::Instance()->FindRow(TableId::StaffOffer, id));
  grid->moveToFront();
  // A missing salary is explained by the click.
  GetAcceptBtnWindow(this)->setEnabled(
    id > -1 && Game::Manager::Instance()->Operations().CanHireStaff(id, this->OfferedSalary()) != Game::Refusal::FundsShort);
  return true;
}

bool Screen31::OnAcceptClicked(const CEGUI::EventArgs& /*args*/)
{
  const int id = ApplicantGrid(this)->GetSelectedId();
  if (id < 0)
    return true;
  // A subscriber holds its slot until an event connection frees it: each is made where a dialog
  // takes it.
  const auto closed = [this] { return CEGUI::Event::Subscriber(&Screen31::OnInterviewClosed, this); };
  const bool marked = this->declinedIds.Contains(id);
  const Game::Outcome hired = Game::Manager::Instance()->Operations().HireStaff(id, this->OfferedSalary());
  if (!hired.Done())
  {
    // A second refusal in one visit takes the mark away again, a third sets it anew.
    if (hired.refusal == Game::Refusal::ApplicantDeclined)
    {
      if (marked)
        this->declinedIds.Remove(id);
      else
        this->declinedIds.Append(id);
    }
    // After the applicant's answer, or his absence (hired in the meantime, or gone elsewhere), the
    // list is read again when the dialog closes; an offer that could not be made changes nothing.
    const bool answered = hired.refusal == Game::Refusal::ApplicantDeclined || hired.refusal == Game::Refusal::ApplicantGone;
    UiUtil::ShowInfoDialog(Text(StaffInterview), Text(Game::RefusalText(hired.refusal)),
                           answered ? closed() : CEGUI::Event::Subscriber());
    return true;
  }
  const F::String date = Loca::Instance()->FormatDate(Game::Staff(hired.id).HiredSince(), 5);
  const F::String text = F::String::FromFormatWide(Text(StaffOfferAccepted).AsWideCharPtr(), date.AsWideCharPtr());
  UiUtil::ShowInfoDialog(Text(StaffInterview), text, closed());
  return true;
}

bool Screen31::OnInterviewClosed(const CEGUI::EventArgs& /*args*/)
{
  this->RefreshGrid();
  return true;
}

void Screen31::RefreshGrid()
{
  this->applicantData->PerformQuery();
  CEGUI::GridView* grid = ApplicantGrid(this);
  const int selected = grid->GetSelectedId();
  RefreshGridKeepingSort(grid);
  if (selected >= 0 && grid->selectRowWithID(static_cast<unsigned>(selected)))
    return;
  if (!grid->selectFirstRow())
    this->OnApplicantSelected(CEGUI::WindowEventArgs(grid));
}

void Screen31::ShowApplicant(const DatasetRow& row)
{
  F::String details, lastName, firstName, birthDate, photo;
  if (IsValidRow(row))
  {
    const Game::Staff applicant = StaffOf(row);
    lastName = applicant.Name();
    firstName = applicant.FirstName();
    birthDate = Loca::Instance()->FormatDate(applicant.BirthDate(), 0);
    details = DetailsText(applicant);
    if (!HasPhotoNumber(applicant.ImageId()))
      F::Warning("applicant id=%d has the photo number %d, outside the photos", applicant.Id(), applicant.ImageId());
    photo = this->Photo(applicant);
  }
  GetScreenWindow(this, "details")->setText(details.AsCeguiString());
  ShowValue(GetLastnameWindow(this), lastName);
  ShowValue(GetFirstnameWindow(this), firstName);
  ShowValue(GetBirthdateWindow(this), birthDate);
  GetStaffImgWindow(this)->setProperty("Image", photo.AsCeguiString());
}

F::String Screen31::DetailsText(const Game::Staff& applicant)
{
  F::String trainings = F::StaffQualificationsText(applicant, "\n");
  if (trainings.IsEmpty())
    trainings = Text(None);
  F::String years = Text(StaffExperienceYears);
  years.Replace("${0}", F::String::FromFormat("%d", applicant.YearsOfExperience()));

  const F::String bold = UiUtil::FontTag(UiUtil::DefaultLargeBoldFont);
  const F::String normal = UiUtil::FontTag(UiUtil::DefaultLargeFont);
  const F::String separator = "\n \n";
  return bold + Text(StaffTraining) + "\n" + normal + trainings + separator + bold + Text(StaffExperience) + "\n" +
         normal + years + separator + bold + Text(StaffAnnotations) + "\n" + normal + Text(None);
}

F::String Screen31::Photo(const Game::Staff& applicant)
{
  const int imageId = applicant.ImageId();
  if (!HasPhotoNumber(imageId))
    return F::String();
  return LoadStaffImage(imageId, this->imageLoader.get());
}

int Screen31::OfferedSalary() const
{
  const CEGUI::ListboxItem* item = SalaryBox(this)->getSelectedItem();
  return item != nullptr ? static_cast<int>(item->getID()) : 0;
}
