#pragma once
// The names that the game's coming GUI widgets publish (window types, event namespaces and
// events, child windows, image set prefixes) and the texts of their properties. The widgets
// register and fire under these names; layouts and screens refer to them. A widget that lands
// takes its names into its own class (as DialogWindow and UiScaler do) and leaves this list.
#include <CEGUI/String.h>

namespace WidgetNames
{
/// Name, default value and help text of one widget property.
struct PropertyText
{
  const char* name;
  const char* defaultValue;
  const char* help;
};

namespace AlphaHitButton
{
extern const CEGUI::String WidgetTypeName;
}

namespace Calendar
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String EventNamespace;
extern const CEGUI::String EventDateChanged;
extern const CEGUI::String EventSelectionChanged;
extern const CEGUI::String Layer1ImageProperty;
extern const CEGUI::String Layer2ImageProperty;
} // namespace Calendar

namespace CaptionedButton
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String CaptionSuffix;
} // namespace CaptionedButton

namespace ComboboxEx
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String DropListTypeName;
} // namespace ComboboxEx

namespace DiagramWindow
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String ImagesetPrefix;
} // namespace DiagramWindow

namespace GridView
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String EventNamespace;
extern const CEGUI::String EventSelectModeChanged;
extern const CEGUI::String EventSelectionChanged;
extern const CEGUI::String EventContentsChanged;
extern const CEGUI::String EventSortColChanged;
extern const CEGUI::String EventSortDirChanged;
extern const CEGUI::String EventColSized;
extern const CEGUI::String EventColMoved;
/// The window class that the grid's window renderer names as its target.
extern const CEGUI::String WindowClass;
extern const CEGUI::String RendererTypeName;
extern const CEGUI::String HeaderChildName;
extern const PropertyText Properties[14];
} // namespace GridView

namespace Itembox
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String WindowClass;
extern const CEGUI::String RendererTypeName;
} // namespace Itembox

namespace ListboxEx
{
extern const CEGUI::String WidgetTypeName;
}

namespace MapWindow
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String EventNamespace;
extern const CEGUI::String EventInstanceSelected;
extern const CEGUI::String ImagesetPrefix;
} // namespace MapWindow

namespace MultiColumnCombobox
{
extern const CEGUI::String WidgetTypeName;
extern const CEGUI::String EventNamespace;
extern const CEGUI::String EventListContentsChanged;
extern const CEGUI::String EventListSelectionChanged;
extern const CEGUI::String EventSortModeChanged;
extern const CEGUI::String EventVertScrollbarModeChanged;
extern const CEGUI::String EventHorzScrollbarModeChanged;
extern const CEGUI::String EventDropListDisplayed;
extern const CEGUI::String EventDropListRemoved;
extern const CEGUI::String EventListSelectionAccepted;
extern const CEGUI::String ItemboxChildName;
extern const CEGUI::String DropListChildName;
extern const CEGUI::String ButtonChildName;
extern const PropertyText Properties[4];
} // namespace MultiColumnCombobox

namespace StaticTextFx
{
extern const CEGUI::String VertScrollbarSuffix;
extern const CEGUI::String HorzScrollbarSuffix;
extern const PropertyText Properties[8];
} // namespace StaticTextFx
} // namespace WidgetNames
