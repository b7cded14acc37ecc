#pragma once
// Calendar: 35 consecutive days as a grid of 5 rows and 7 columns from any start day, with a
// caption naming the two months shown with their year ("Dezember 2026 / Januar 2027" across a
// year's end, "Mai / Juni 2026" within one), a header of weekday abbreviations that follows the start
// day, a movable selection frame and two image layers per day.
//
// The cells ("<name>_<row><column>") and the frame ("<name>_selector") are the calendar's
// children, created on the first layout when the layout did not; the caption
// ("<name>_month_year") and the headers ("<name>_day_<column>") come from the look or the layout,
// and each layout moves the headers across to stand over their columns.
// The cells are square and centred; neighbours share their border line. Clicks are found in the
// laid-out cells, so a calendar of any shape selects the cell under the mouse.
#include "framework/time/datetime.h"
#include "framework/time/datetimerange.h"
#include "framework/util/string.h"

#include <CEGUI/Event.h>
#include <CEGUI/Window.h>

class Calendar : public CEGUI::Window
{
public:
  static const CEGUI::String EventNamespace;
  static const CEGUI::String WidgetTypeName;
  static const CEGUI::String EventDateChanged;
  static const CEGUI::String EventSelectionChanged;
  static const CEGUI::String Layer1Image;
  static const CEGUI::String Layer2Image;
  static const CEGUI::String CellLook;
  static const CEGUI::String SelectorLook;
  static constexpr int NumRows = 5;
  static constexpr int NumCols = 7;
  static constexpr int NumDays = NumRows * NumCols;
  static constexpr int NumImageLayers = 2;
  /// The last start day whose 35 days and following month the calendar can show.
  static const F::DateTime LastStart;

  /// Where the cells lie in a calendar of a size: square cells of `cell` pixels whose borders
  /// overlap by one pixel, the grid centred from (left, top).
  struct Geometry
  {
    float cell = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    CEGUI::Rectf CellArea(int row, int col) const;
  };
  static Geometry LayoutFor(float width, float height);

  Calendar(const CEGUI::String& type, const CEGUI::String& name);
  ~Calendar() override;

  /// Places (and on the first call creates) the cells and the selection frame.
  void Layout();
  /// Shows the 35 days from the date's day; a start beyond LastStart shows LastStart, with a
  /// warning.
  void SetMonth(F::DateTime date);
  void SelectCell(int row, int col);
  /// False, with a warning and the selection unchanged, for a day that is not shown.
  bool SelectDate(F::DateTime date);
  /// The cell under a screen position, in the laid-out grid.
  bool CellAtPoint(const CEGUI::Vector2f& position, int& row, int& col) const;
  void SetCellImage(int row, int col, int layer, const F::String& imageset, const F::String& image);
  /// False, with a warning, for a day that is not shown.
  bool SetDateImage(F::DateTime date, int layer, const F::String& imageset, const F::String& image);
  /// The imageset and image of layer 0, or two empty texts.
  void GetCellImage(int row, int col, F::String& imageset, F::String& image) const;
  bool HasCellImage(int row, int col) const;
  bool HasDateImage(F::DateTime date) const;
  void ClearImages();
  /// The row and column of a shown day; false for any other day.
  bool DateToCell(F::DateTime date, int& row, int& col) const;

  CEGUI::Window* Cell(int row, int col) const;
  CEGUI::Window* Selector() const;
  const F::DateTime& StartDate() const { return this->startDate; }
  /// The shown days, from the start date on.
  F::DateTimeRange ShownRange() const;

  F::DateTime startDate;
  int selectedRow = 0;
  int selectedColumn = 0;

protected:
  void onMouseButtonDown(CEGUI::MouseEventArgs& e) override;
  virtual bool onScalingFinished(const CEGUI::EventArgs& e);
  virtual void onDateChanged(CEGUI::WindowEventArgs& e);
  virtual void onSelectionChanged(CEGUI::WindowEventArgs& e);

private:
  CEGUI::String CellName(int row, int col) const;
  /// Places the weekday headers over the laid-out columns, where they exist.
  void PlaceHeaders();
  CEGUI::Event::Connection scalingFinished;
  Geometry geometry;
};
