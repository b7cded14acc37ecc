// Screen41: the five diagrams, their value and week axes and the legend.
#include "game/screens/screen41.h"

#include "framework/core/debug.h"
#include "game/gameplay/company.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/statistic.h"
#include "game/gui/diagramwindow.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/screens/screenregistry.h"

#include <CEGUI/CEGUI.h>

#include <algorithm>
#include <cmath>

// Registers Screen41 with its names and its ScreenHandler base, as the header's F_DECLARE_CLASS
// expects.
F_IMPLEMENT_CLASS(Screen41, "Screen41", "SC41", ScreenHandler);

namespace
{
// The 21 value labels span 20 label steps, which is where ComputeAxis's 20 comes from; the 23 week
// labels are one per diagram point, and each of the 6 legend places has a colour box and a text.
constexpr int ValueLabels = 21;
constexpr int WeekLabels = 23;
constexpr int Places = 6;
/// The data fill less than this many label steps.
constexpr double DataSteps = 18.0;
/// The labels are whole numbers; the axis never goes beyond what they can show.
constexpr double LabelLimit = 1.0e9;
/// The legend place (1 to 6) of each series.
constexpr int PlaceOfSeries[Places] = {1, 4, 2, 5, 3, 6};

// Every axis number is written in the large font by prefixing the font tag to the plain integer.
F::String LargeNumber(int value) { return UiUtil::FontTag("DefaultLarge") + F::String::FromFormat("%d", value); }

/// The chart with its labels as the layout draws it at 1280 x 800; the labels are placed in
/// shares of it, so that they stay at the diagram's lines whatever shape the screen area takes.
constexpr float ChartWidth = 1012.0f;
constexpr float ChartHeight = 566.0f;
/// The diagram draws for 904 x 520 (its window's size in the layout) and is stretched across the
/// chart to the room the week caption needs at its right, so that the plot reaches as far as the
/// legend below it. Its look lays the deep blue of the plot up to 902 of the 904.
constexpr float DrawnWidth = 904.0f;
constexpr float DrawnHeight = 520.0f;
constexpr float PlotRight = 940.0f;
constexpr float CaptionGap = 6.0f;
// Stretch is about 1.042 (940 / 902), so the plot edge the look draws at 902 lands on PlotRight at
// 940 and the whole 904-wide diagram becomes about 942 wide.
constexpr float Stretch = PlotRight / 902.0f;
/// The left end of a label 60 wide centred under the week's point.
float WeekLabelX(int point) { return (82.0f + 36.375f * static_cast<float>(point)) * Stretch - 30.0f; }

// Purely relative UDims with no pixel offset: a position of 506 becomes 0.5 of the chart's width,
// so each label moves and grows with the chart's window.
CEGUI::UDim ChartX(float x) { return CEGUI::UDim(x / ChartWidth, 0.0f); }
CEGUI::UDim ChartY(float y) { return CEGUI::UDim(y / ChartHeight, 0.0f); }

void Place(CEGUI::Window* window, float x, float y, float width, float height)
{
  // The rect is given by its corners, so the right and bottom edges are x + width and y + height
  // in the same shares.
  window->setArea(CEGUI::URect(ChartX(x), ChartY(y), ChartX(x + width), ChartY(y + height)));
}

void SetLabelFormat(CEGUI::Window* window, const char* horizontal, const char* vertical)
{
  // Opaque black text, with the label's alignment inside its rect, so numbers line up at one edge
  // whatever their width.
  window->setProperty("NormalTextColour", "FF000000");
  window->setProperty("HorzFormatting", horizontal);
  window->setProperty("VertFormatting", vertical);
}
} // namespace

// Drops the statistic rows held between activation and deactivation.
Screen41::~Screen41() { this->statisticRows.Clear(); }

Screen41::Axis Screen41::ComputeAxis(float min, float max, float unit)
{
  Axis axis;
  const double lowest = min;
  const double range = static_cast<double>(max) - lowest;
  // Catches NaN or infinite input, a max below the min and a unit that is zero, negative or NaN;
  // the default base 0 with a step of 50,000,000 labels the axis 0 to 1,000,000,000.
  if (!std::isfinite(lowest) || !std::isfinite(range) || range < 0.0 || !(unit > 0.0f))
  {
    // Nothing sound to centre: the widest axis, from 0.
    axis.step = static_cast<int>(LabelLimit / 20.0);
    return axis;
  }
  // The smallest whole step c with range / (c unit) < 18, computed at once rather than counted
  // up to, which for a huge range would take for ever.
  double step = std::floor(range / (DataSteps * unit)) + 1.0;
  if (step > 1.0 && range / ((step - 1.0) * unit) < DataSteps)
    step -= 1.0;
  else if (!(range / (step * unit) < DataSteps))
    step += 1.0;
  // Twenty steps of at most 50,000,000 keep the top label at 1e9, within int.
  step = std::min(step, LabelLimit / 20.0);
  const double r = std::trunc(range / (step * unit));
  // r is the number of whole steps the data fill (at most 17); pad puts half of the unused steps
  // out of 20 below the data. Continuing the example: r = 16, pad = 2.
  const double pad = std::trunc((20.0 - std::min(r, 20.0)) / 2.0);
  // One step more than the padding keeps the lowest value above the bottom label. Continuing: 0 -
  // 2 - 1 = -3, base -9, raised to 0 below, so the labels read 0 to 60 thousand. With min -5000
  // instead, trunc(-1.67) = -1 gives -4 and base -12: labels -12 to 48 around data from -5 to 45.
  const double lowestStep = std::trunc(lowest / (step * unit)) - pad - 1.0;
  // The clamp keeps the later cast to int in range.
  double base = std::clamp(lowestStep * step, -LabelLimit, LabelLimit);
  if (base < 0.0 && lowest >= 0.0)
    base = 0.0;
  axis.step = static_cast<int>(step);
  axis.base = static_cast<int>(base);
  return axis;
}

int Screen41::LastWeekOfYear(int year)
{
  // Counts whole weeks from the start of week 1 to the year's last day: 364 days give 52, so the
  // last week is 53; 363 days give 51, so it is 52.
  const F::DateTime week1 = F::DateTime::FromWeek(year, 1);
  const F::DateTime lastDay(year, 12, 31);
  const int64_t weeks = (lastDay - week1).Days() / 7;
  return weeks == 0 ? 52 : static_cast<int>(1 + weeks);
}

const F::String& Screen41::GetTitle() const { return Loca::Instance()->GetString(&::Screen41); }

CEGUI::Window* Screen41::GetXAxisWindow() const { return GetScreenWindow(this, "x_axis"); }
CEGUI::Window* Screen41::GetYAxisWindow() const { return GetScreenWindow(this, "y_axis"); }
CEGUI::Window* Screen41::GetXValueWindow(int n) const { return GetScreenWindow(this, "x_value", n); }
CEGUI::Window* Screen41::GetYValueWindow(int n) const { return GetScreenWindow(this, "y_value", n); }
// The year, colour and legend-text windows are found by the screen's window prefix and a number
// counted from 1, while the value and week labels are numbered from 0.
CEGUI::Window* Screen41::GetYearWindow(int n) const
{
  return UiUtil::FindWindow(this->GetWindowPrefix() + F::String::FromFormat("year%d", n));
}
CEGUI::Window* Screen41::GetColorWindow(int n) const
{
  return UiUtil::FindWindow(this->GetWindowPrefix() + F::String::FromFormat("color%d", n));
}
CEGUI::Window* Screen41::GetColortextWindow(int n) const
{
  return UiUtil::FindWindow(this->GetWindowPrefix() + F::String::FromFormat("colortext%d", n));
}

// The cast assumes the screen's diagram window is a DiagramWindow; ShowDiagram writes its series
// and point fields directly.
DiagramWindow* Screen41::Chart() const { return static_cast<DiagramWindow*>(GetDiagramWindow(this)); }

bool Screen41::OnLoad()
{
  // The diagram keeps its drawn height but is widened by Stretch to about 942, so its plot edge
  // reaches PlotRight.
  Place(this->Chart(), 0.0f, 0.0f, DrawnWidth * Stretch, DrawnHeight);
  CEGUI::Window* yAxis = this->GetYAxisWindow();
  SetLabelFormat(yAxis, "CentreAligned", "BottomAligned");
  Place(yAxis, 0.0f, 0.0f, 164.0f, 24.0f);
  CEGUI::Window* xAxis = this->GetXAxisWindow();
  SetLabelFormat(xAxis, "LeftAligned", "BottomAligned");
  // The week caption sits right of the plot, from 946 to the chart's 1012, at the height of the
  // bottom value label.
  Place(xAxis, PlotRight + CaptionGap, 494.0f, ChartWidth - PlotRight - CaptionGap, 24.0f);
  for (int i = 0; i < ValueLabels; ++i)
  {
    CEGUI::Window* label = this->GetYValueWindow(i);
    SetLabelFormat(label, "RightAligned", "BottomAligned");
    // Label 0 at 494 is the bottom and label 20 at 494 - 462.5 = 31.5 is the top; each step is
    // 23.125 high.
    Place(label, 0.0f, 494.0f - 23.125f * static_cast<float>(i), 58.0f, 24.0f);
  }
  for (int i = 0; i < WeekLabels; ++i)
  {
    CEGUI::Window* label = this->GetXValueWindow(i);
    SetLabelFormat(label, "CentreAligned", "TopAligned");
    // Week labels run below the plot at 522, each centred under its point by WeekLabelX.
    Place(label, WeekLabelX(i), 522.0f, 60.0f, 24.0f);
  }
  CEGUI::Window* year1 = this->GetYearWindow(1);
  SetLabelFormat(year1, "CentreAligned", "TopAligned");
  // The first year label sits under the first week; the second stays hidden until SetWeekAxis
  // finds a year change.
  Place(year1, WeekLabelX(0), 540.0f, 60.0f, 24.0f);
  CEGUI::Window* year2 = this->GetYearWindow(2);
  SetLabelFormat(year2, "CentreAligned", "TopAligned");
  Place(year2, WeekLabelX(WeekLabels - 1), 540.0f, 60.0f, 24.0f);
  year2->setVisible(false);
  for (int n = 1; n <= Places; ++n)
    this->GetColorWindow(n)->setVisible(n > 3);
  return true;
}

void Screen41::OnActivate(const F::Ptr<ScreenHandler>&)
{
  // A snapshot of the weekly statistic: each diagram drawn until deactivation uses these rows, and
  // the first row's year and week start the week axis.
  const Game::Statistic& week = Game::Manager::Instance()->GetCompany().CurrentStatistic(Game::Statistic::Week);
  this->statisticRows = week.QueryRecentRows();
  this->firstYear = week.FirstRowYear();
  this->firstWeek = week.FirstRowWeek();
}

void Screen41::OnDeactivate(const F::Ptr<ScreenHandler>&)
{
  // From here on, ShowDiagram's assertion fails until the screen is activated again.
  this->statisticRows.Clear();
  this->firstYear = 0;
  this->firstWeek = 0;
}

// The chart is updated on every frame.
void Screen41::OnFrame() { this->Chart()->Update(); }

bool Screen41::IsTabEnabled(int tab)
{
  // Choosing a tab draws its diagram; every tab index is reported enabled, and an unknown one
  // draws nothing.
  switch (tab)
  {
  case 0:
    this->ShowCompanyDiagram();
    break;
  case 1:
    this->ShowJobsDiagram();
    break;
  case 2:
    this->ShowVehiclesDiagram();
    break;
  case 3:
    this->ShowStaffDiagram();
    break;
  case 4:
    this->ShowPrivateDiagram();
    break;
  default:
    break;
  }
  return true;
}

int Screen41::SetAxis(float min, float max, float unit, int& base)
{
  const Axis axis = ComputeAxis(min, max, unit);
  for (int i = 0; i < ValueLabels; ++i)
    this->GetYValueWindow(i)->setText(LargeNumber(axis.base + i * axis.step).AsCeguiString());
  base = axis.base;
  return axis.step;
}

// Money is labelled in thousands, counts one by one.
int Screen41::SetMoneyAxis(float min, float max, int& base) { return this->SetAxis(min, max, 1000.0f, base); }

int Screen41::SetCountAxis(float min, float max, int& base) { return this->SetAxis(min, max, 1.0f, base); }

void Screen41::SetWeekAxis(int year, int week)
{
  this->GetYearWindow(1)->setText(LargeNumber(year).AsCeguiString());
  const int lastWeek = LastWeekOfYear(year);
  CEGUI::Window* year2 = this->GetYearWindow(2);
  bool year2Shown = false;
  int w = week;
  for (int i = 0; i < WeekLabels; ++i)
  {
    this->GetXValueWindow(i)->setText(LargeNumber(w).AsCeguiString());
    // Starting at week 50 of a 52-week year, the labels read 50, 51, 52, 1, 2, …; at i = 2 the
    // wrap puts the next year under the fourth label. A wrap at the last label has no label after
    // it, so the second year stays hidden, and 23 labels never reach a second wrap.
    if (w == lastWeek)
    {
      w = 1;
      if (i < WeekLabels - 1)
      {
        year2->setText(LargeNumber(year + 1).AsCeguiString());
        Place(year2, WeekLabelX(i + 1), 540.0f, 60.0f, 24.0f);
        year2Shown = true;
      }
    }
    else
      ++w;
  }
  year2->setVisible(year2Shown);
}

void Screen41::ShowDiagram(const std::vector<F::Array<float>>& series, const std::vector<const StringId*>& legend,
                           bool money, std::initializer_list<int> boxesShown, const StringId* xCaption,
                           const StringId* yCaption)
{
  F_ASSERT_MSG(this->statisticRows.IsValid(), "a diagram is drawn only while the screen is active");
  F_ASSERT(series.size() == legend.size() && series.size() <= static_cast<size_t>(Places));
  DiagramWindow* chart = this->Chart();
  chart->seriesCount = static_cast<int>(series.size());
  // Points are capped at the chart's capacity; rows past it are not drawn.
  chart->pointCount = std::min(this->statisticRows->NumRows(), DiagramWindow::MaxPoints);
  this->SetWeekAxis(this->firstYear, this->firstWeek);
  // Values that are not finite take no part in the axis: the chart leaves their series out.
  bool any = false;
  // min and max start at 0, but the first finite value replaces both; with no finite value at all
  // they stay 0 and the axis reads 0 to 20.
  float min = 0.0f;
  float max = 0.0f;
  for (const F::Array<float>& values : series)
    for (float v : values)
    {
      if (!std::isfinite(v))
        continue;
      if (!any || v < min)
        min = v;
      if (!any || v > max)
        max = v;
      any = true;
    }
  int base = 0;
  const int step = money ? this->SetMoneyAxis(min, max, base) : this->SetCountAxis(min, max, base);
  const double unit = money ? 1000.0 : 1.0;
  for (int k = 0; k < static_cast<int>(series.size()); ++k)
  {
    const F::Array<float>& values = series[static_cast<size_t>(k)];
    // Each value is stored in label steps above the bottom label: with base 0, step 3 and unit
    // 1000, 30000 becomes 10. Points past a series' end are set to 0.
    for (int j = 0; j < DiagramWindow::MaxPoints; ++j)
      chart->values[k][j] =
        j < values.Size() ? static_cast<float>((values[j] - base * unit) / (step * unit)) : 0.0f;
  }
  // The curves are built only after every value is written.
  chart->BuildCurves();
  for (int n = 1; n <= Places; ++n)
    this->GetColorWindow(n)->setVisible(std::find(boxesShown.begin(), boxesShown.end(), n) != boxesShown.end());
  const Loca* loca = Loca::Instance();
  this->GetXAxisWindow()->setText(loca->GetString(xCaption).AsCeguiString());
  this->GetYAxisWindow()->setText(loca->GetString(yCaption).AsCeguiString());
  for (int n = 1; n <= Places; ++n)
  {
    CEGUI::Window* text = this->GetColortextWindow(n);
    text->setText("");
    // The legend's key colour belongs to the text: a place without a series shows nothing.
    text->setVisible(false);
  }
  for (int k = 0; k < static_cast<int>(legend.size()); ++k)
  {
    // Series k goes to place PlaceOfSeries[k], so the third series lands in place 2.
    CEGUI::Window* text = this->GetColortextWindow(PlaceOfSeries[k]);
    text->setText(loca->GetString(legend[static_cast<size_t>(k)]).AsCeguiString());
    text->setVisible(true);
  }
}

void Screen41::ShowCompanyDiagram()
{
  using Game::Statistic;
  const F::Ptr<F::Attr::AttributeTable>& rows = this->statisticRows;
  // Five money series fill places 1, 4, 2, 5 and 3, with colour boxes only at 4, 5 and 3.
  this->ShowDiagram({Statistic::AccountSeries(rows), Statistic::RevenueSeries(rows), Statistic::StaffCostSeries(rows),
                     Statistic::VehicleCostSeries(rows), Statistic::OtherCostSeries(rows)},
                    {&StatsCompanyAccount, &StatsCompanyJobRevenues, &StatsCompanyStaffCosts, &StatsCompanyVehicleCosts,
                     &StatsCompanyOtherCosts},
                    true, {4, 5, 3}, &StatsAxisXCompany, &StatsAxisYCompany);
}

void Screen41::ShowJobsDiagram()
{
  using Game::Statistic;
  using Game::StatisticJob;
  const F::Ptr<F::Attr::AttributeTable>& rows = this->statisticRows;
  this->ShowDiagram({Statistic::JobCountSeries(rows, StatisticJob::Total), Statistic::JobCountSeries(rows, StatisticJob::Cargo),
                     Statistic::JobCountSeries(rows, StatisticJob::Liquid),
                     Statistic::JobCountSeries(rows, StatisticJob::Container),
                     Statistic::JobCountSeries(rows, StatisticJob::Heavy)},
                    {&StatsJobsTotal, &StatsJobsGeneral, &StatsJobsLiquids, &StatsJobsContainer, &StatsJobsHeavy}, false,
                    {4, 5, 3}, &StatsAxisXJobs, &StatsAxisYJobs);
}

void Screen41::ShowVehiclesDiagram()
{
  using Game::Statistic;
  using Game::StatisticVehicle;
  const F::Ptr<F::Attr::AttributeTable>& rows = this->statisticRows;
  // Six series fill all six places; the boxes shown are 4, 5 and 6.
  this->ShowDiagram({Statistic::VehicleCountSeries(rows, StatisticVehicle::Total),
                     Statistic::VehicleCountSeries(rows, StatisticVehicle::Cargo),
                     Statistic::VehicleCountSeries(rows, StatisticVehicle::Liquid),
                     Statistic::VehicleCountSeries(rows, StatisticVehicle::Container),
                     Statistic::VehicleCountSeries(rows, StatisticVehicle::Trailer),
                     Statistic::VehicleCountSeries(rows, StatisticVehicle::Semi)},
                    {&StatsVehiclesTotal, &StatsVehiclesGeneral, &StatsVehiclesLiquids, &StatsVehiclesContainer,
                     &StatsVehiclesHeavy, &StatsVehiclesHeavyTrucks},
                    false, {4, 5, 6}, &StatsAxisXVehicles, &StatsAxisYVehicles);
}

void Screen41::ShowStaffDiagram()
{
  using Game::Statistic;
  using Game::StatisticStaffDay;
  const F::Ptr<F::Attr::AttributeTable>& rows = this->statisticRows;
  // Free days are not drawn.
  this->ShowDiagram({Statistic::StaffDaySeries(rows, StatisticStaffDay::Work),
                     Statistic::StaffDaySeries(rows, StatisticStaffDay::Sick),
                     Statistic::StaffDaySeries(rows, StatisticStaffDay::Vacation),
                     Statistic::StaffDaySeries(rows, StatisticStaffDay::Inoccupied)},
                    {&StatsStaffWork, &StatsStaffSick, &StatsStaffVacation, &StatsStaffInoccupied}, false, {4, 5},
                    &StatsAxisXStaff, &StatsAxisYStaff);
}

void Screen41::ShowPrivateDiagram()
{
  using Game::Statistic;
  const F::Ptr<F::Attr::AttributeTable>& rows = this->statisticRows;
  // Three money series fill places 1, 4 and 2, with boxes at 4 and 2.
  this->ShowDiagram({Statistic::PrivateSeries(rows, 0), Statistic::PrivateSeries(rows, 1), Statistic::PrivateSeries(rows, 2)},
                    {&StatsPrivateAccount, &StatsPrivateRevenues, &StatsPrivateCosts}, true, {4, 2},
                    &StatsAxisXPrivate, &StatsAxisYPrivate);
}
