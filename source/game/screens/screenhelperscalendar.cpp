// The screens' calendar, cost and image helpers.
#include "framework/core/debug.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/instance.h"
#include "game/gameplay/types.h"
#include "game/gui/calendar.h"
#include "game/gui/imageloader.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenhelpers.h"
#include "game/screens/screenregistry.h"
#include "game/states/statehost.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>

namespace
{
// Icons go into a day's layer 1 from this imageset and fills into layer 0 from the colour
// imageset; the "gray_30" shade of other-month days is the one layer-0 image taken from the icon
// imageset.
const F::String IconImageset("buttons");
const F::String ColourImageset("colormap");
// The step of every day loop below; each loop stops at an exclusive end date.
const F::TimeSpan OneDay(1, 0, 0, 0);

/// How an occupancy is painted; no icon when it is not drawn.
struct Paint
{
  // A null icon tells GetOccupancyIcon to skip the entry; the colour is ignored then.
  const char* icon = nullptr;
  const char* colour = nullptr;
};

// The range is half-open: an occupancy from Monday 08:00 until Tuesday 08:00 is no longer current
// at Tuesday 08:00 itself.
bool IsCurrent(const Game::Occupancy& occupancy, F::DateTime now)
{
  return occupancy.range.since <= now && now < occupancy.range.until;
}

/// How an occupancy of the kind is painted, when it covers the current time or not.
Paint PaintOf(int kind, bool current)
{
  // Only Tour and Sickness depend on `current`: a tour switches between the running and scheduled
  // icon, and a past sickness is not drawn at all.
  switch (kind)
  {
  case Game::Occupancy::None:
    return {};
  case Game::Occupancy::Tour:
    return {current ? "icon_tour" : "icon_scheduled", "blue"};
  case Game::Occupancy::Servicing:
    return {"icon_service", "yellow"};
  case Game::Occupancy::VehicleNotAvailable:
    return {"icon_service", "dark_yellow"};
  case Game::Occupancy::Vacation:
    return {"icon_vacation", "red"};
  case Game::Occupancy::Sickness:
    // A sickness that is over no longer keeps anybody from work.
    if (!current)
      return {};
    return {"icon_sick", "green"};
  case Game::Occupancy::Training:
    return {"icon_notavail", "yellow"};
  case Game::Occupancy::AfterEmployment:
  case Game::Occupancy::StaffNotAvailable:
    return {"icon_notavail", "gray"};
  default:
    // In release builds an unknown kind falls through to no paint, so the calendar skips it.
    F_ASSERT_MSG(false, "an occupancy kind lies in 0..8");
    return {};
  }
}

// Returns null for None and unknown kinds, which lets GetCalendarCellDate fall back to the Sunday
// text.
const StringId* TooltipOf(const Game::Occupancy& occupancy, F::DateTime now)
{
  switch (occupancy.kind)
  {
  case Game::Occupancy::Tour:
    // Unlike PaintOf, which judges a tour by its time range, the tooltip asks the instance's
    // state, so a started tour reads as active even outside its range.
    return Game::Instance(occupancy.id).State() != Game::TourState::Inactive ? &TipTourActive : &TipTourScheduled;
  case Game::Occupancy::Servicing:
    return &TipVehicleService;
  case Game::Occupancy::VehicleNotAvailable:
    return &TipVehicleNA;
  case Game::Occupancy::Vacation:
    return &TipStaffVacation;
  case Game::Occupancy::Sickness:
    return IsCurrent(occupancy, now) ? &TipStaffSick : nullptr;
  case Game::Occupancy::Training:
    return &TipStaffTraining;
  case Game::Occupancy::AfterEmployment:
    return &TipStaffLaidOff;
  case Game::Occupancy::StaffNotAvailable:
    return &TipStaffNA;
  default:
    return nullptr;
  }
}

/// The calendar's legend: each colour and icon a day can show, with its day's tooltip.
struct LegendKey
{
  // The kind and `current` are passed to PaintOf, so each key shows exactly the paint the calendar
  // uses.
  int kind;
  bool current;
  const StringId* text;
};
// Entry i is written to window "key_i". AfterEmployment has no entry because it paints the same as
// StaffNotAvailable, and sickness appears only in its current form because a past one is not
// drawn.
const LegendKey Legend[] = {{Game::Occupancy::Tour, true, &TipTourActive},
                            {Game::Occupancy::Tour, false, &TipTourScheduled},
                            {Game::Occupancy::Servicing, true, &TipVehicleService},
                            {Game::Occupancy::VehicleNotAvailable, true, &TipVehicleNA},
                            {Game::Occupancy::Vacation, true, &TipStaffVacation},
                            {Game::Occupancy::Sickness, true, &TipStaffSick},
                            {Game::Occupancy::Training, true, &TipStaffTraining},
                            {Game::Occupancy::StaffNotAvailable, true, &TipStaffNA}};

// The cast relies on the screen's calendar window being a Calendar.
Calendar* ScreenCalendar(const ScreenHandler* screen) { return static_cast<Calendar*>(GetCalendarWindow(screen)); }

// Ids 0..3999 fit the four digits of the "%04d" file name.
void CheckImageId(int imageId) { F_ASSERT_MSG(imageId >= 0 && imageId < 4000, "imageId >= 0 && imageId < 4000"); }
} // namespace

void GetOccupancyIcon(const ScreenHandler* screen, const Game::OccupancyList& occupancies)
{
  Calendar* calendar = ScreenCalendar(screen);
  // The old paint is cleared before the range checks, so an unset calendar ends up blank rather
  // than stale.
  calendar->ClearImages();
  const F::DateTime start = calendar->StartDate();
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return;
  const F::DateTime end = calendar->ShownRange().until;
  const F::DateTime now = Game::Manager::Instance()->Now();
  // From the last entry to the first: of two overlapping entries the earlier one stays on top.
  for (int i = occupancies.Size() - 1; i >= 0; --i)
  {
    const Game::Occupancy& occupancy = occupancies[i];
    const Paint paint = PaintOf(occupancy.kind, IsCurrent(occupancy, now));
    if (paint.icon == nullptr)
      continue;
    // Partial days count whole. For example, since Monday 14:00 until Wednesday 10:00 gives first
    // = Monday 00:00 and last = Thursday 00:00, which paints Monday through Wednesday.
    const F::DateTime first = std::max(start, occupancy.range.since.Date());
    const F::DateTime last = std::min(end, occupancy.range.until.RoundUpToDay());
    // Occupancies wholly before or after the shown days paint nothing.
    if (first >= last)
      continue;
    // The icon marks only the first shown day, while the colour fills every day.
    calendar->SetDateImage(first, 1, IconImageset, paint.icon);
    for (F::DateTime day = first; day < last; day = day + OneDay)
      calendar->SetDateImage(day, 0, ColourImageset, paint.colour);
  }
  const int startMonth = start.GetDatePart(F::DateTime::MonthPart);
  // Once the day passes `sunday`, `sunday` moves on by a week, so on each day it holds the coming
  // Sunday.
  F::DateTime sunday = start.PreviousDayOfWeek(0);
  for (F::DateTime day = start; day < end; day = day + OneDay)
  {
    if (day > sunday)
      sunday = sunday + F::TimeSpan(7, 0, 0, 0);
    // Days already painted by an occupancy keep that paint; the Sunday and other-month marks only
    // fill empty days.
    if (calendar->HasDateImage(day))
      continue;
    if (day == sunday)
    {
      calendar->SetDateImage(day, 0, ColourImageset, "gray");
      calendar->SetDateImage(day, 1, IconImageset, "icon_notavail");
    }
    else if (day.GetDatePart(F::DateTime::MonthPart) != startMonth)
      calendar->SetDateImage(day, 0, IconImageset, "gray_30");
  }
}

void ShowOccupancyLegend(const ScreenHandler* screen)
{
  for (int i = 0; i < static_cast<int>(sizeof(Legend) / sizeof(Legend[0])); ++i)
  {
    const Paint paint = PaintOf(Legend[i].kind, Legend[i].current);
    // The screen must hold one "key" window for each legend entry.
    CEGUI::Window* key = GetScreenWindow(screen, "key", i);
    key->setText(Loca::Instance()->GetString(Legend[i].text).AsCeguiString());
    key->setProperty("KeyColour", UiUtil::ImageName(ColourImageset, paint.colour).AsCeguiString());
    key->setProperty("KeyIcon", UiUtil::ImageName(IconImageset, paint.icon).AsCeguiString());
  }
}

void GetCalendarCellDate(const ScreenHandler* screen, const CEGUI::Vector2f& point,
                         const Game::OccupancyList& occupancies)
{
  Calendar* calendar = ScreenCalendar(screen);
  int row = 0;
  int col = 0;
  // A point outside the grid leaves the current tooltip as it is.
  if (!calendar->CellAtPoint(point, row, col))
    return;
  const F::DateTime start = calendar->StartDate();
  if (start == F::DateTime::MinValue || start == F::DateTime::MaxValue)
    return;
  // The cell's index in reading order is its day offset from the calendar's start, so row r,
  // column c is day r * NumCols + c.
  const F::DateTime day = start + F::TimeSpan(row * Calendar::NumCols + col, 0, 0, 0);
  const StringId* text = TooltipOf(occupancies.FindAt(day), Game::Manager::Instance()->Now());
  // The Sunday text is used only when no occupancy explains the day.
  if (text == nullptr && Game::IsSunday(day))
    text = &TipSunday;
  CEGUI::Tooltip* tooltip = calendar->getTooltip();
  // The tooltip may be shared, so it is pointed at the calendar before its text is set.
  if (tooltip != nullptr && tooltip->getTargetWindow() != calendar)
    tooltip->setTargetWindow(calendar);
  // An empty text clears the tooltip on a day with nothing to say.
  calendar->setTooltipText(text != nullptr ? Loca::Instance()->GetString(text).AsCeguiString() : CEGUI::String());
}

void ShowShippingCostAndGain(const ScreenHandler* screen, float cost, float gain)
{
  CEGUI::Window* costWindow = GetShippingcostWindow(screen);
  CEGUI::Window* gainWindow = GetGainWindow(screen);
  // A zero or negative cost counts as no estimate, so both windows show the dash.
  const bool estimated = cost > 0.0f;
  ShowValue(costWindow, estimated ? Loca::Instance()->FormatCurrency(cost) : F::String());
  ShowValue(gainWindow, estimated ? Loca::Instance()->FormatCurrency(gain) : F::String());
  // Without an estimate the dash is no loss: it shows in the normal colour.
  gainWindow->setProperty("NormalTextColour", CEGUI::PropertyHelper<CEGUI::Colour>::toString(CEGUI::Colour(
                                                estimated && gain <= 0.0f ? ColourVeryLate : ColourNormal)));
}

F::String GetStaffImagePath(int imageId)
{
  CheckImageId(imageId);
  // Id 42 gives the data folder followed by "gui/imagesets/staff/0042.jpg".
  return StateHost::Instance()->DataFolder() + F::String::FromFormat("gui/imagesets/staff/%04d.jpg", imageId);
}

F::String LoadStaffImage(int imageId, ImageLoader* imageLoader)
{
  CheckImageId(imageId);
  F_ASSERT_MSG(imageLoader != nullptr, "imageLoader != nullptr");
  // The loader can answer before the image is ready; any state other than Ready, or a missing
  // image, returns an empty text, and the caller asks again later.
  const ImageLoader::Handle handle = imageLoader->Get(GetStaffImagePath(imageId));
  if (handle.state != ImageLoader::Ready || handle.image == nullptr)
    return F::String();
  // The library names an image "imageset/image"; that name is the property's value.
  F::String name;
  name.AssignCeguiString(handle.image->getName());
  return name;
}

F::String GetRewardImagePath(int rewardId, bool locked)
{
  if (rewardId < 0)
    return F::String();
  // Reward 7 locked gives the data folder followed by "gui/imagesets/rewards/locked/07.jpg".
  return StateHost::Instance()->DataFolder() + "gui/imagesets/rewards/" + (locked ? "locked/" : "") +
         F::String::FromFormat("%02d.jpg", rewardId);
}
