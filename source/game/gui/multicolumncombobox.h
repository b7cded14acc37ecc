#pragma once
// CEGUI::MultiColumnComboboxBase and CEGUI::MultiColumnCombobox: a combo box whose choices are
// rows of a dataset, drawn in aligned columns.
//
// The base follows the library's combo box, with the edit box replaced by an item box that shows
// the chosen item exactly as the list draws it: no text entry. Its three children come from the
// look under the suffixes below. The bound combo box fills the drop list with one RowItem per
// live row of the dataset's value table; each row draws one TextItem per column. The selection
// does not survive a refill: screens select again by id.
#include "framework/core/ptr.h"
#include "game/gui/dataconnection.h"
#include "game/gui/itembox.h"
#include "game/gui/textitem.h"

#include <CEGUI/Window.h>
#include <CEGUI/widgets/ComboDropList.h>
#include <CEGUI/widgets/ListboxItem.h>
#include <CEGUI/widgets/PushButton.h>

#include <memory>
#include <vector>

namespace CEGUI
{
class MultiColumnComboboxBase : public Window
{
public:
  static const String EventNamespace;
  static const String WidgetTypeName;
  static const String EventListContentsChanged;
  static const String EventListSelectionChanged;
  static const String EventSortModeChanged;
  static const String EventVertScrollbarModeChanged;
  static const String EventHorzScrollbarModeChanged;
  static const String EventDropListDisplayed;
  static const String EventDropListRemoved;
  static const String EventListSelectionAccepted;
  static const String ItemboxName;
  static const String DropListName;
  static const String ButtonName;

  MultiColumnComboboxBase(const String& type, const String& name);

  int getItemCount() const;
  /// The drop list's first selected item, or null.
  ListboxItem* getSelectedItem() const;
  ListboxItem* getListboxItemFromIndex(size_t index) const;
  int getItemIndex(const ListboxItem* item) const;
  bool isFirstItemSelected() const;
  void addItem(ListboxItem* item);
  /// At the start of the list (or in its place when the list sorts).
  void insertItemAtFront(ListboxItem* item);
  void clearAllSelections();
  /// Selected in the list, shown in the item box, the item box activated; the list rejects an
  /// item it does not hold with the library's exception.
  void selectItem(ListboxItem* item);
  /// selectItem of the item at the index; an index beyond the list is the library's exception.
  void selectItemAtIndex(unsigned index);

  Itembox* getItembox() const;
  ComboDropList* getDropList() const;
  PushButton* getPushButton() const;
  /// Shows the drop list, which takes the input until it hides itself.
  void showDropList();

  bool isSortEnabled() const;
  void setSortingEnabled(bool setting);
  bool isVertScrollbarAlwaysShown() const;
  void setShowVertScrollbar(bool setting);
  bool isHorzScrollbarAlwaysShown() const;
  void setShowHorzScrollbar(bool setting);
  bool getSingleClickEnabled() const { return this->singleClickMode; }
  void setSingleClickEnabled(bool setting);

  /// Only the children are ever hit, never the combo box itself.
  bool isHit(const Vector2f& position, const bool allowDisabled = false) const override;
  void initialiseComponents() override;

protected:
  void onFontChanged(WindowEventArgs& e) override;
  void onActivated(ActivationEventArgs& e) override;

  virtual void onListContentsChanged(WindowEventArgs& e);
  virtual void onListSelectionChanged(WindowEventArgs& e);
  virtual void onSortModeChanged(WindowEventArgs& e);
  virtual void onVertScrollbarModeChanged(WindowEventArgs& e);
  virtual void onHorzScrollbarModeChanged(WindowEventArgs& e);
  virtual void onDropListDisplayed(WindowEventArgs& e);
  virtual void onDroplistRemoved(WindowEventArgs& e);
  virtual void onListSelectionAccepted(WindowEventArgs& e);

private:
  /// Selects what the item box shows (or nothing), scrolls it into view and opens the list.
  void OpenWithShownItem();
  bool button_PressHandler(const EventArgs& e);
  bool droplist_SelectionAcceptedHandler(const EventArgs& e);
  bool droplist_HiddenHandler(const EventArgs& e);
  bool itembox_MouseDownHandler(const EventArgs& e);
  bool ListContentsChangedHandler(const EventArgs& e);
  bool ListSelectionChangedHandler(const EventArgs& e);
  bool SortModeChangedHandler(const EventArgs& e);
  bool VertScrollbarModeChangedHandler(const EventArgs& e);
  bool HorzScrollbarModeChangedHandler(const EventArgs& e);

  bool singleClickMode = false;
};

class MultiColumnCombobox : public MultiColumnComboboxBase, public IDataConnection
{
public:
  static const String WidgetTypeName;

  /// A drop-list item that screens can colour per column.
  class Item : public ListboxItem
  {
  public:
    using ListboxItem::ListboxItem;
    /// The text colour of one column's cell, or of every cell for column -1.
    virtual void SetTextColour(const Colour& colour, int column) = 0;
  };

  /// One dataset row: one text cell per column, in the column widths of the combo box.
  class RowItem : public Item
  {
  public:
    RowItem(MultiColumnCombobox* parent, int rowIndex, unsigned itemId);

    /// The cells' natural size: their widths summed, the highest of their heights.
    Sizef getPixelSize() const override;
    /// Each cell in its column's width of the target, its text kept CellGap pixels off the next
    /// column (and shortened with "…" where it is too wide).
    void draw(GeometryBuffer& buffer, const Rectf& targetRect, float alpha, const Rectf* clipper) const override;
    void SetTextColour(const Colour& colour, int column) override;

    int CellCount() const { return static_cast<int>(this->cells.size()); }
    const TextItem& Cell(int column) const { return *this->cells[static_cast<size_t>(column)]; }
    /// The pixel width of a column in a row of the given width: its scale rounded half away
    /// from zero, plus its offset.
    static float ColumnWidth(const UDim& width, float rowWidth);
    /// The room between one cell's text and the next cell's.
    static constexpr float CellGap = 8.0f;

  private:
    MultiColumnCombobox* parent;
    std::vector<std::unique_ptr<TextItem>> cells;
  };

  MultiColumnCombobox(const String& type, const String& name);
  ~MultiColumnCombobox() override;

  /// False for an empty list; else the first row selected.
  bool selectFirstItem();
  /// Clears the selection, then selects the first item in list order with the id; false, with
  /// nothing selected, when no item has it.
  bool selectItemWithID(int id);

  void AddColumn(const F::Ptr<F::Db::DataBinding>& text, const UDim& width, Alignment alignment,
                 const F::Ptr<F::Db::DataComparator>& comparator, const F::Ptr<F::Db::DataBinding>& tooltip) override;
  int NumColumns() const override { return static_cast<int>(this->columns.size()); }
  void RemoveAllColumns() override;
  void SetDataset(const F::Ptr<F::Db::Dataset>& dataset) override;
  const F::Ptr<F::Db::Dataset>& GetDataset() const override { return this->data; }
  void Refresh() override { this->RefillItems(); }
  int GetSelectedId() const override;
  Window* GetWindow() override { return this; }

  const DataColumn& Column(int index) const { return this->columns[static_cast<size_t>(index)]; }

private:
  /// One row item per live row of the bound dataset, when there are columns.
  void RefillItems();

  std::vector<DataColumn> columns;
  F::Ptr<F::Db::Dataset> data;
};
} // namespace CEGUI
