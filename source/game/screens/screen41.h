#pragma once
// Screen41: the statistics screen. Five tabs, each a line diagram of the company's weekly
// statistics over the current week and the 22 before it (money, jobs, vehicles, staff days and
// the private account). The chart draws the curves; this screen scales the series to the
// chart's label steps and writes the value, week and year labels and the legend around it.
#include "framework/attr/attributetable.h"
#include "framework/core/ptr.h"
#include "framework/util/array.h"
#include "game/localization/stringid.h"
#include "game/screens/screenhandler.h"

#include <initializer_list>
#include <vector>

class DiagramWindow;

class Screen41 : public ScreenHandler
{
  F_DECLARE_CLASS(Screen41);

public:
  Screen41() = default;

  /// The value axis: its label step and its lowest label, in axis units (thousands for money).
  struct Axis
  {
    int step = 1;
    int base = 0;
  };
  /// The axis for values from min to max with the unit of one label (1000 for money, 1 for
  /// counts): the data span less than 18 of the 21 steps, centred, the lowest label raised to 0
  /// when no value is negative. Values that are not finite, or too large for the labels, give
  /// the widest axis the labels can show.
  static Axis ComputeAxis(float min, float max, float unit);
  /// The number of the year's last week in the statistic's numbering (weeks from the Monday
  /// of the year's first ISO week), 52 or 53.
  static int LastWeekOfYear(int year);

  const F::String& GetTitle() const override;
  bool OnLoad() override;
  void OnActivate(const F::Ptr<ScreenHandler>& previous) override;
  void OnDeactivate(const F::Ptr<ScreenHandler>& next) override;
  void OnFrame() override;
  bool IsTabEnabled(int tab) override;

  /// Write the value labels and return the step, the lowest label in base.
  int SetMoneyAxis(float min, float max, int& base);
  int SetCountAxis(float min, float max, int& base);
  /// Writes the 23 week labels from that week on and the year labels under them.
  void SetWeekAxis(int year, int week);

  CEGUI::Window* GetXAxisWindow() const;
  CEGUI::Window* GetYAxisWindow() const;
  CEGUI::Window* GetXValueWindow(int n) const;
  CEGUI::Window* GetYValueWindow(int n) const;
  CEGUI::Window* GetYearWindow(int n) const;
  CEGUI::Window* GetColorWindow(int n) const;
  CEGUI::Window* GetColortextWindow(int n) const;

  const F::Ptr<F::Attr::AttributeTable>& StatisticRows() const { return this->statisticRows; }

protected:
  ~Screen41() override;

private:
  void ShowCompanyDiagram();
  void ShowJobsDiagram();
  void ShowVehiclesDiagram();
  void ShowStaffDiagram();
  void ShowPrivateDiagram();
  /// Draws the series (legend texts in series order) on the money or count axis, with the legend
  /// boxes of the places listed shown and the two axis captions.
  void ShowDiagram(const std::vector<F::Array<float>>& series, const std::vector<const StringId*>& legend, bool money,
                   std::initializer_list<int> boxesShown, const StringId* xCaption, const StringId* yCaption);
  int SetAxis(float min, float max, float unit, int& base);
  DiagramWindow* Chart() const;

  F::Ptr<F::Attr::AttributeTable> statisticRows;
  int firstYear = 0;
  int firstWeek = 0;
};
