#pragma once
// The screens' registry: the class records of the in-game screens (codes "SC" + group + sub),
// the window naming helpers, and the screens that are, for now, the screen handler with their
// layout, tabs and panel item.
#include "framework/util/string.h"

namespace CEGUI
{
class Window;
}

namespace ScreenRegistry
{
/// Makes sure the screens' class records are linked into the program (the game state creates
/// the screens through the class factory only).
void Link();
} // namespace ScreenRegistry

/// Empty for a negative index, else "_" + index.
F::String IndexSuffix(int index);
/// The number after the last '_' of the window's name; -1 when there is none.
int GetWindowIndex(const CEGUI::Window* window);
