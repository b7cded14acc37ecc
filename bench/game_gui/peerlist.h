#pragma once
// The GUI library's own multi-column list in the game's skin, the peer of the game's grid in the
// benchmarks.
#include <CEGUI/CEGUI.h>

namespace BenchSupport
{
/// The list's look in our skin: its header, scroll bars and item area.
inline const char* const ListLook = R"(<?xml version="1.0" ?>
<Falagard version="7">
  <WidgetLook name="Bench/MultiColumnList">
    <NamedArea name="ItemRenderingArea"><Area><Dim type="LeftEdge"><AbsoluteDim value="0" /></Dim>
      <Dim type="TopEdge"><AbsoluteDim value="24" /></Dim><Dim type="Width"><UnifiedDim scale="1" type="Width" /></Dim>
      <Dim type="Height"><UnifiedDim scale="1" type="Height" /></Dim></Area></NamedArea>
    <Child type="TramixLook/ListHeader" nameSuffix="__auto_listheader__"><Area>
      <Dim type="Width"><UnifiedDim scale="1" type="Width" /></Dim><Dim type="Height"><AbsoluteDim value="24" /></Dim></Area></Child>
    <Child type="TramixLook/VerticalScrollbar" nameSuffix="__auto_vscrollbar__"><Area>
      <Dim type="Width"><AbsoluteDim value="10" /></Dim><Dim type="Height"><UnifiedDim scale="1" type="Height" /></Dim></Area></Child>
    <Child type="TramixLook/HorizontalScrollbar" nameSuffix="__auto_hscrollbar__"><Area>
      <Dim type="Width"><UnifiedDim scale="1" type="Width" /></Dim><Dim type="Height"><AbsoluteDim value="10" /></Dim></Area></Child>
    <StateImagery name="Enabled" /><StateImagery name="Disabled" />
  </WidgetLook>
</Falagard>)";

/// The list's window type; its look is registered with the GUI the first time.
inline const char* PeerListType()
{
  static const bool registered = [] {
    CEGUI::WidgetLookManager::getSingleton().parseLookNFeelSpecificationFromString(ListLook);
    CEGUI::WindowFactoryManager::getSingleton().addFalagardWindowMapping(
        "Bench/MultiColumnList", "CEGUI/MultiColumnList", "Bench/MultiColumnList", "Core/MultiColumnList");
    return true;
  }();
  (void)registered;
  return "Bench/MultiColumnList";
}
} // namespace BenchSupport
