// The game's shared static values, built in the order in which they depend on each other.
#include "game/db/gamenames.h"

namespace Game
{
namespace Names
{
// A value's position in each table is its number, and Names::IndexOf maps a stored text back to
// it.
const F::String CargoTypes[4] = {"General", "Container", "Liquids", "Heavy"};
const F::String CargoUnits[5] = {"t", "l", "20'", "40'", "bulk"};
const F::String GenderLetters[2] = {"m", "f"};
const F::String VehicleTypes[5] = {"Light", "Medium", "Heavy", "Trailer", "Semi"};
const F::String ScrollBarModes[4] = {"Both", "Horizontal", "Vertical", "None"};
} // namespace Names

const F::String EmptyValueText("-");
const F::String JoinedValuesText(" + ");
const F::String NumberPlaceholder("${n}");
const F::TimeSpan OneMinute = F::TimeSpan::FromMilliseconds(60000.0);
// The float literal truncates to the int 5000.
const int TourStepThreshold = static_cast<int>(5000.0f);

const F::String LookName("TramixLook");
// Built from LookName, which is defined earlier in this file; values in one file are initialised
// in order of definition, so this order must stay.
const F::String LookStaticTextType = LookName + "/StaticText";
const F::String LookStaticImageType = LookName + "/StaticImage";
const F::String SelectionBrushImage("SelectionBrush");
const F::String LargeFontName("DefaultLarge");

// The colours are given as 0xAARRGGBB, so the leading FF makes each one opaque.
const CEGUI::Colour ListItemTextColour(0xFF000000);
const CEGUI::Colour ListItemSelectionColour(0xFFD7D7D7);
// A copy of ListItemSelectionColour, which must therefore stay defined above it.
const CEGUI::Colour PlaceholderSelectionColour = ListItemSelectionColour;
const CEGUI::Colour PlaceholderTextColour(0xFF4E4E4E);
} // namespace Game
