/*
 * Formats a date cell by passing it to Loca::FormatDate with the style fixed at construction.
 */
#include "game/localization/dateformatter.h"

#include "game/localization/loca.h"

namespace F
{
String DateFormatter::Format(const DateTime& value) const { return Loca::FormatDate(this->style, value); }
} // namespace F
