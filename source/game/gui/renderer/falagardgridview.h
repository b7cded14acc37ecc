#pragma once
// CEGUI::FalagardGridView: draws a grid's rows in the look's item area. Besides the state
// imagery "Enabled"/"Disabled" it draws, when the look defines them, the state imageries
// "AlternateRow" under every second row, "SelectedRow" under selected rows and "HoverRow"
// under the row beneath the mouse, and keeps the items "CellPadding" pixels off the columns'
// edges.
#include "game/gui/gridview.h"

#include <vector>

namespace CEGUI
{
class FalagardGridView : public GridViewWindowRenderer
{
public:
  static const String TypeName;

  explicit FalagardGridView(const String& type);

  void render() override;
  Rectf getListRenderArea() const override;
  /// Each column's fitted width less the cell padding on both sides.
  std::vector<float> getCellTextWidths() const override;

  /// The columns' whole-pixel widths in an area: each width's scale times the area width
  /// (rounded half away from zero) plus its offset, never below 0; while they are wider than
  /// the area, one pixel is taken from each column in turn, starting again at the first, until
  /// they fit or have no pixel left (an area narrower than nothing).
  static std::vector<float> FitColumns(const std::vector<UDim>& widths, float areaWidth);
};
} // namespace CEGUI
