#pragma once
// The game's shared static values: the name tables of its enumerations (the texts stored in the
// game database's columns), and fixed texts, numbers and colours of the game and its GUI.
#include "framework/time/timespan.h"
#include "framework/util/string.h"

#include <CEGUI/Colour.h>

namespace Game
{
namespace Names
{
/// Cargo types by value: "General", "Container", "Liquids", "Heavy".
extern const F::String CargoTypes[4];
/// Cargo units by value: "t", "l", "20'", "40'", "bulk".
extern const F::String CargoUnits[5];
/// Staff genders: "m", "f".
extern const F::String GenderLetters[2];
/// Vehicle types by value: "Light", "Medium", "Heavy", "Trailer", "Semi".
extern const F::String VehicleTypes[5];
/// Grid scroll bar modes by value: "Both", "Horizontal", "Vertical", "None".
extern const F::String ScrollBarModes[4];

/// The index of the text in a name table (compared exactly), -1 when it is none of them.
template<int N>
int IndexOf(const F::String (&table)[N], const F::String& text)
{
  for (int i = 0; i < N; ++i)
  {
    if (table[i] == text)
      return i;
  }
  return -1;
}
} // namespace Names

/// A grid cell's text for an empty value.
extern const F::String EmptyValueText;
/// Joins two texts in one grid cell.
extern const F::String JoinedValuesText;
/// Where a number formatter puts its number.
extern const F::String NumberPlaceholder;
/// The game's minute.
extern const F::TimeSpan OneMinute;
/// A threshold of the tour stepper.
extern const int TourStepThreshold;

/// The name prefix of the game's GUI look (scheme, imagesets, window types).
extern const F::String LookName;
extern const F::String LookStaticTextType;
extern const F::String LookStaticImageType;
/// The image of the selection highlight.
extern const F::String SelectionBrushImage;
/// The statistics screen's font.
extern const F::String LargeFontName;

/// Text colour of list items.
extern const CEGUI::Colour ListItemTextColour;
/// Selection colour of list items.
extern const CEGUI::Colour ListItemSelectionColour;
/// Selection colour of placeholder items.
extern const CEGUI::Colour PlaceholderSelectionColour;
/// Text colour of placeholder items.
extern const CEGUI::Colour PlaceholderTextColour;
} // namespace Game
