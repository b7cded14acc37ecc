// The names and property texts that the game's GUI widgets publish.
#include "game/gui/widgetnames.h"

namespace WidgetNames
{
namespace GridView
{
// The grid's names are namespace-scope constants built during static initialisation; code in
// another file that reads them before main may find them not yet built, since the order across
// files is unspecified.
const CEGUI::String WidgetTypeName("CEGUI/GridView");
// The event namespace and WindowClass hold the same text but are separate constants, so changing
// one leaves the other as it is.
const CEGUI::String EventNamespace("GridView");
// Event names are matched as exact strings, so renaming one changes the text every subscriber must
// use.
const CEGUI::String EventSelectModeChanged("SelectModeChanged");
const CEGUI::String EventSelectionChanged("SelectionChanged");
const CEGUI::String EventContentsChanged("ContentsChanged");
const CEGUI::String EventSortColChanged("SortColChanged");
const CEGUI::String EventSortDirChanged("SortDirChanged");
const CEGUI::String EventColSized("ColSized");
const CEGUI::String EventColMoved("ColMoved");
const CEGUI::String WindowClass("GridView");
// The renderer name and the widget type name share the text after their prefixes, a pattern
// Itembox follows too.
const CEGUI::String RendererTypeName("Falagard/GridView");
const CEGUI::String HeaderChildName("__auto_listheader__");
// The count 14 must match the header's declaration: with fewer initialisers the remaining entries
// would hold null pointers, and with more the build fails. Each default is a property value as
// text, such as "True" for the booleans; the last two entries are the set-only and the read-only
// properties named in their help.
const PropertyText Properties[14] = {
  {"ColumnsMovable", "True",
   "Property to get/set the setting for user moving of the column headers.  Value is either \"True\" or \"False\"."},
  {"ColumnsSizable", "True",
   "CEGUI::Property to get/set the setting for user sizing of the column headers.  Value is either \"True\" or \"False\"."},
  {"ColumnHeadersVisible", "True",
   "Property to get/set the 'column headers visible' setting for the column headers bar of the grid view.  Value is "
   "either \"True\" or \"False\"."},
  {"ScrollBarMode", "Both",
   "Property to get/set the scrollbar mode setting of the list.  Value is the text of one of the ScrollBarMode "
   "enumerated value names."},
  {"ForceHorzScrollbar", "False",
   "Property to get/set the 'always show' setting for the horizontal scroll bar of the list box.  Value is either "
   "\"True\" or \"False\"."},
  {"ForceVertScrollbar", "False",
   "Property to get/set the 'always show' setting for the vertical scroll bar of the list box.  Value is either "
   "\"True\" or \"False\"."},
  {"SelectionMode", "RowSingle",
   "Property to get/set the selection mode setting of the list.  Value is the text of one of the SelectionMode "
   "enumerated value names."},
  {"MultiSelect", "False",
   "Property to get/set the multi select setting of the list.  Value is either \"True\" or \"False\"."},
  {"PreventDeselect", "False",
   "Property to get/set the prevent deselect setting of the list. Value is either \"True\" or \"False\"."},
  {"SortColumnID", "0",
   "Property to get/set the current sort column (via ID code).  Value is an unsigned integer number."},
  {"SortDirection", "None",
   "Property to get/set the sort direction setting of the list.  Value is the text of one of the SortDirection "
   "enumerated value names."},
  {"SortSettingEnabled", "True",
   "Property to get/set the setting for for user modification of the sort column & direction.  Value is either "
   "\"True\" or \"False\"."},
  {"ColumnHeader", "", "Property to set up a column (there is no getter for this property)"},
  {"RowCount", "", "Property to access the number of rows in the list (read only)"},
};
} // namespace GridView

namespace Itembox
{
// Itembox publishes only its type, window class and renderer names; it has no event or property
// texts here.
const CEGUI::String WidgetTypeName("CEGUI/Itembox");
const CEGUI::String WindowClass("Itembox");
const CEGUI::String RendererTypeName("Falagard/Itembox");
} // namespace Itembox

namespace ListboxEx
{
// ListboxEx has only its type name.
const CEGUI::String WidgetTypeName("CEGUI/ListboxEx");
}

namespace StaticTextFx
{
// StaticTextFx has no type name here: only the two scrollbar name suffixes and its property texts.
const CEGUI::String VertScrollbarSuffix("_vscroll");
const CEGUI::String HorzScrollbarSuffix("_hscroll");
// Eight entries, matching the header's count. Colour defaults follow the help's aarrggbb form, so
// FFFFFFFF is opaque white in all four corners; the two extents are read-only values that default
// to 0.
const PropertyText Properties[8] = {
  {"TextColours", "tl:FFFFFFFF tr:FFFFFFFF bl:FFFFFFFF br:FFFFFFFF",
   "Property to get/set the text colours for the FalagardStaticTextFx widget.  Value is \"tl:[aarrggbb] "
   "tr:[aarrggbb] bl:[aarrggbb] br:[aarrggbb]\"."},
  {"TextColor", "FFFFFFFF",
   "Property to get/set the text colour for the FalagardStaticTextFx widget.  Value is \"[aarrggbb]\"."},
  {"ShadowColor", "FFFFFFFF",
   "Property to get/set the text colours for the FalagardStaticTextFx widget.  Value is \"[aarrggbb]\"."},
  {"ShadowOffset", "x:0 y:0",
   "Property to get/set the text shadow offset FalagardStaticTextFx widget.  Value is \"Vector2\"."},
  {"VertFormatting", "VertCentred",
   "Property to get/set the vertical formatting mode.  Value is one of the VertFormatting strings."},
  {"HorzFormatting", "LeftAligned",
   "Property to get/set the horizontal formatting mode.  Value is one of the HorzFormatting strings."},
  {"HorzExtent", "0",
   "Property to get the current horizontal extent of the formatted text string.  Value is a float indicating the "
   "pixel extent."},
  {"VertExtent", "0",
   "Property to get the current vertical extent of the formatted text string.  Value is a float indicating the "
   "pixel extent."},
};
} // namespace StaticTextFx
} // namespace WidgetNames
