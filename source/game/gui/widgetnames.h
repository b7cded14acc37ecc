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

namespace StaticTextFx
{
extern const CEGUI::String VertScrollbarSuffix;
extern const CEGUI::String HorzScrollbarSuffix;
extern const PropertyText Properties[8];
} // namespace StaticTextFx
} // namespace WidgetNames
