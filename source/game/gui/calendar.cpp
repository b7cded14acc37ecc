// Calendar: layout, months, selection and image layers.
#include "game/gui/calendar.h"

#include "framework/core/debug.h"
#include "framework/time/timespan.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

const CEGUI::String Calendar::EventNamespace("Calendar");
const CEGUI::String Calendar::WidgetTypeName("CEGUI/Calendar");
const CEGUI::String Calendar::EventDateChanged("DateChanged");
const CEGUI::String Calendar::EventSelectionChanged("SelectionChanged");
const CEGUI::String Calendar::Layer1Image("Layer1Image");
const CEGUI::String Calendar::Layer2Image("Layer2Image");
const CEGUI::String Calendar::CellLook("TramixLook/CalendarCell");
const CEGUI::String Calendar::SelectorLook("TramixLook/CalendarSelector");
// The calendar's last day is 9999-12-31; its last month has no following month to name.
const F::DateTime Calendar::LastStart(9999, 11, 26);

namespace
{
// std::round rounds halves away from zero: 2.5 gives 3 and −0.5 gives −1.
float RoundHalfAway(float value) { return std::round(value); }

F::String FromCegui(const CEGUI::String& text)
{
  F::String result;
  result.AssignCeguiString(text);
  return result;
}
} // namespace

// Neighbouring cells overlap by one pixel so that they share their borders. The step between cells
// is therefore cell − 1: with cell 43, column 2 starts at left + 84.
CEGUI::Rectf Calendar::Geometry::CellArea(int row, int col) const
{
  const float x = this->left + col * (this->cell - 1.0f);
  const float y = this->top + row * (this->cell - 1.0f);
  return CEGUI::Rectf(x, y, x + this->cell, y + this->cell);
}

// Picks the largest square cell that fits both ways. n cells of side c with shared borders span
// n·c − (n − 1) pixels. With 7 columns and width 300, this gives floor(42.86 + 1) = 43, a grid 295
// wide, and left round(2.5) = 3. The grid can be one pixel wider than the window: width 301 gives
// cell 44, grid 302, and −0.5 rounds to −1, which is clamped to 0.
Calendar::Geometry Calendar::LayoutFor(float width, float height)
{
  Geometry g;
  g.cell = std::min(std::floor(width / NumCols + 1.0f), std::floor(height / NumRows + 1.0f));
  g.left = std::max(0.0f, RoundHalfAway((width - (NumCols * g.cell - (NumCols - 1))) / 2.0f));
  g.top = std::max(0.0f, RoundHalfAway((height - (NumRows * g.cell - (NumRows - 1))) / 2.0f));
  return g;
}

// Re-lays out the calendar after each UI scaling. The connection is kept so the destructor can
// disconnect it before the calendar is destroyed.
Calendar::Calendar(const CEGUI::String& type, const CEGUI::String& name) : CEGUI::Window(type, name)
{
  this->scalingFinished = CEGUI::GlobalEventSet::getSingleton().subscribeEvent(
      UiScaler::EventNamespace + "/" + UiScaler::EventScalingFinished,
      CEGUI::Event::Subscriber(&Calendar::onScalingFinished, this));
}

Calendar::~Calendar() { this->scalingFinished->disconnect(); }

bool Calendar::onScalingFinished(const CEGUI::EventArgs&)
{
  this->Layout();
  return true;
}

// Row and column are joined with no separator: for a calendar named cal, row 2 and column 5 give
// cal_25.
CEGUI::String Calendar::CellName(int row, int col) const
{
  return this->getName() + "_" + CEGUI::PropertyHelper<int>::toString(row) +
         CEGUI::PropertyHelper<int>::toString(col);
}

CEGUI::Window* Calendar::Cell(int row, int col) const { return this->getChild(this->CellName(row, col)); }

CEGUI::Window* Calendar::Selector() const { return this->getChild(this->getName() + "_selector"); }

// Existing children are found by name and reused, and only missing ones are created. Repeated
// calls after each scaling therefore move windows rather than add duplicates. Cell and Selector
// look children up by name, so this runs before SetMonth or SelectCell use them.
void Calendar::Layout()
{
  const UiUtil::Pixels size = UiUtil::GetPixelSize(this, UiUtil::GetScreenSize());
  this->geometry = LayoutFor(size.x, size.y);
  CEGUI::WindowManager& windows = CEGUI::WindowManager::getSingleton();
  auto place = [this](CEGUI::Window* window, const CEGUI::Rectf& area) {
    window->setArea(CEGUI::URect(cegui_absdim(area.left()), cegui_absdim(area.top()), cegui_absdim(area.right()),
                                 cegui_absdim(area.bottom())));
    if (window->getParent() != this)
      this->addChild(window);
  };
  for (int row = 0; row < NumRows; ++row)
    for (int col = 0; col < NumCols; ++col)
    {
      const CEGUI::String name = this->CellName(row, col);
      CEGUI::Window* cell = this->isChild(name) ? this->getChild(name) : windows.createWindow(CellLook, name);
      place(cell, this->geometry.CellArea(row, col));
    }
  const CEGUI::String selectorName = this->getName() + "_selector";
  CEGUI::Window* selector =
      this->isChild(selectorName) ? this->getChild(selectorName) : windows.createWindow(SelectorLook, selectorName);
  place(selector, this->geometry.CellArea(this->selectedRow, this->selectedColumn));
  // The selector lets the mouse pass through to the calendar and is drawn over the cells.
  selector->setMousePassThroughEnabled(true);
  selector->moveToFront();
  this->PlaceHeaders();
}

void Calendar::PlaceHeaders()
{
  // The grid keeps square cells and is narrower than the calendar on a wide screen: each weekday
  // stands over its own column, where the layout can only place it over a seventh of the window.
  const UiUtil::Pixels screen = UiUtil::GetScreenSize();
  // A header's area is in its parent's coordinates. Its x is the calendar's absolute x plus the
  // cell offset, minus the parent's absolute x. Headers that do not exist are skipped.
  const UiUtil::Pixels at = UiUtil::GetAbsolutePosition(this, screen);
  for (int col = 0; col < NumCols; ++col)
  {
    const F::String name = FromCegui(this->getName()) + F::String::FromFormat("_day_%d", col);
    if (!UiUtil::WindowExists(name))
      continue;
    CEGUI::Window* header = UiUtil::FindWindow(name);
    const CEGUI::Window* parent = header->getParent();
    const float parentX = parent != nullptr ? UiUtil::GetAbsolutePosition(parent, screen).x : 0.0f;
    const CEGUI::Rectf cell = this->geometry.CellArea(0, col);
    CEGUI::URect area = header->getArea();
    area.d_min.d_x = cegui_absdim(at.x + cell.left() - parentX);
    area.d_max.d_x = cegui_absdim(at.x + cell.right() - parentX);
    header->setArea(area);
  }
}

F::DateTimeRange Calendar::ShownRange() const
{
  // The range runs from the start date over NumDays whole days.
  return F::DateTimeRange(this->startDate, this->startDate + F::TimeSpan(NumDays, 0, 0, 0));
}

void Calendar::SetMonth(F::DateTime date)
{
  if (date > LastStart)
  {
    F::Warning("The calendar '%s' cannot show the month of %s; it shows %s.", this->getName().c_str(),
               date.ToDefaultString().AsCharPtr(), LastStart.ToDefaultString().AsCharPtr());
    date = LastStart;
  }
  // The start is the given day itself, not the first of its month, so cell (0, 0) shows that day.
  this->startDate = date.TruncateToDay();
  // The year follows the second month; the first names its own only when it lies in another.
  const F::DateTime next = this->startDate.AddMonths(1);
  const F::String first = next.GetDatePart(F::DateTime::YearPart) == this->startDate.GetDatePart(F::DateTime::YearPart)
                              ? Loca::MonthName(this->startDate.GetDatePart(F::DateTime::MonthPart))
                              : Loca::FormatDate(3, this->startDate);
  const F::String caption = first + " / " + Loca::FormatDate(3, next);
  UiUtil::FindWindow(FromCegui(this->getName()) + "_month_year")->setText(caption.AsCeguiString());
  for (int row = 0; row < NumRows; ++row)
    for (int col = 0; col < NumCols; ++col)
    {
      const F::DateTime day = this->startDate + F::TimeSpan(row * NumCols + col, 0, 0, 0);
      // The weekday headers are named after row 0's days, so they follow the start date's weekday.
      if (row == 0)
        UiUtil::FindWindow(FromCegui(this->getName()) + F::String::FromFormat("_day_%d", col))
            ->setText(Loca::DayAbbrName(day.DayOfWeek()).AsCeguiString());
      this->Cell(row, col)->setProperty("Caption",
                                        CEGUI::PropertyHelper<int>::toString(day.GetDatePart(F::DateTime::DayPart)));
    }
  // DateChanged fires before the selection resets to the first cell, so that SelectionChanged
  // follows it.
  CEGUI::WindowEventArgs dateArgs(this);
  this->onDateChanged(dateArgs);
  this->SelectCell(0, 0);
}

void Calendar::SelectCell(int row, int col)
{
  F_ASSERT((row >= 0) && (row < NumRows));
  F_ASSERT((col >= 0) && (col < NumCols));
  this->selectedRow = row;
  this->selectedColumn = col;
  // The selector takes the cell's area, overlapping borders included.
  this->Selector()->setArea(this->Cell(row, col)->getArea());
  CEGUI::WindowEventArgs args(this);
  this->onSelectionChanged(args);
}

bool Calendar::DateToCell(F::DateTime date, int& row, int& col) const
{
  // The cell comes from the day offset from the start date. With 7 columns, offset 10 gives row 1
  // and column 3. A day outside [0, NumDays) returns false and leaves row and col unchanged.
  const std::int64_t days = (date.TruncateToDay() - this->startDate).Days();
  if (days < 0 || days >= NumDays)
    return false;
  row = static_cast<int>(days / NumCols);
  col = static_cast<int>(days % NumCols);
  return true;
}

bool Calendar::SelectDate(F::DateTime date)
{
  int row = 0;
  int col = 0;
  if (!this->DateToCell(date, row, col))
  {
    F::Warning("The calendar '%s' does not show %s.", this->getName().c_str(), date.ToDefaultString().AsCharPtr());
    return false;
  }
  this->SelectCell(row, col);
  return true;
}

bool Calendar::CellAtPoint(const CEGUI::Vector2f& position, int& row, int& col) const
{
  const CEGUI::Vector2f p = CEGUI::CoordConverter::screenToWindow(*this, position);
  const Geometry& g = this->geometry;
  const float step = g.cell - 1.0f;
  row = -1;
  col = -1;
  // A cell side of 1 or less leaves no step, so no point is in a cell. row and col stay −1 on a
  // miss.
  if (step <= 0.0f || p.d_x < g.left || p.d_y < g.top || p.d_x >= g.left + NumCols * step + 1.0f ||
      p.d_y >= g.top + NumRows * step + 1.0f)
    return false;
  // The last pixel of the grid is the shared border's far side: it belongs to the last cell.
  row = std::min(static_cast<int>((p.d_y - g.top) / step), NumRows - 1);
  col = std::min(static_cast<int>((p.d_x - g.left) / step), NumCols - 1);
  return true;
}

void Calendar::onMouseButtonDown(CEGUI::MouseEventArgs& e)
{
  CEGUI::Window::onMouseButtonDown(e);
  int row = 0;
  int col = 0;
  // Clicks outside the grid select nothing and play no sound.
  if (!this->CellAtPoint(e.position, row, col))
    return;
  this->SelectCell(row, col);
  UiUtil::PlaySoundCue(this->getProperty("ClickSound"));
}

void Calendar::SetCellImage(int row, int col, int layer, const F::String& imageset, const F::String& image)
{
  F_ASSERT((row >= 0) && (row < NumRows));
  F_ASSERT((col >= 0) && (col < NumCols));
  F_ASSERT((layer >= 0) && (layer < NumImageLayers));
  // Layer 0 sets Layer1Image, and any other valid layer sets Layer2Image.
  this->Cell(row, col)->setProperty(layer == 0 ? Layer1Image : Layer2Image,
                                    UiUtil::ImageName(imageset, image).AsCeguiString());
}

bool Calendar::SetDateImage(F::DateTime date, int layer, const F::String& imageset, const F::String& image)
{
  int row = 0;
  int col = 0;
  if (!this->DateToCell(date, row, col))
  {
    F::Warning("The calendar '%s' does not show %s.", this->getName().c_str(), date.ToDefaultString().AsCharPtr());
    return false;
  }
  this->SetCellImage(row, col, layer, imageset, image);
  return true;
}

void Calendar::GetCellImage(int row, int col, F::String& imageset, F::String& image) const
{
  F_ASSERT((row >= 0) && (row < NumRows));
  F_ASSERT((col >= 0) && (col < NumCols));
  // Both outputs are cleared first, so a cell without an image yields two empty strings.
  imageset = F::String();
  image = F::String();
  // Only layer 1 is read.
  const CEGUI::Image* picture = CEGUI::PropertyHelper<CEGUI::Image*>::fromString(this->Cell(row, col)->getProperty(Layer1Image));
  if (picture == nullptr)
    return;
  const CEGUI::String& name = picture->getName();
  // The name is split at the first slash into imageset and image. A name with no slash yields only
  // the image.
  const size_t slash = name.find('/');
  if (slash == CEGUI::String::npos)
  {
    image = FromCegui(name);
    return;
  }
  imageset = FromCegui(name.substr(0, slash));
  image = FromCegui(name.substr(slash + 1));
}

bool Calendar::HasCellImage(int row, int col) const
{
  F::String imageset;
  F::String image;
  this->GetCellImage(row, col, imageset, image);
  // An image whose name has no slash has an empty imageset and counts as no image.
  return !imageset.IsEmpty();
}

bool Calendar::HasDateImage(F::DateTime date) const
{
  int row = 0;
  int col = 0;
  return this->DateToCell(date, row, col) && this->HasCellImage(row, col);
}

void Calendar::ClearImages()
{
  for (int row = 0; row < NumRows; ++row)
    for (int col = 0; col < NumCols; ++col)
    {
      CEGUI::Window* cell = this->Cell(row, col);
      // An empty property value clears both layers of every cell.
      cell->setProperty(Layer1Image, "");
      cell->setProperty(Layer2Image, "");
    }
}

void Calendar::onDateChanged(CEGUI::WindowEventArgs& e)
{
  // Redraws the calendar, then fires the event in the Calendar namespace.
  this->invalidate();
  this->fireEvent(EventDateChanged, e, EventNamespace);
}

void Calendar::onSelectionChanged(CEGUI::WindowEventArgs& e)
{
  this->invalidate();
  this->fireEvent(EventSelectionChanged, e, EventNamespace);
}
