#pragma once
// Prints a window rectangle in test failures as {left,top,right,bottom}.
#include "game/gui/damageregion.h"

#include <ostream>

inline std::ostream& operator<<(std::ostream& out, const PixelRect& r)
{
  return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
