#pragma once
// The framework's one reading of printf formats given as UTF-16 text.
//
// The game's wide formats follow the rules of its original platform: in a wide format, %s and
// %c take wide arguments (here UTF-16: const char16_t* and char16_t) and %S, %hs, %C and %hc
// take 8-bit ones (const char*, char; ISO 8859-1). glibc's wide printf reads %s as 8-bit text
// and has 32-bit wchar_t, so the wide formats are never handed to it; numbers are formatted by
// the 8-bit printf, one conversion at a time.
#include <cstdarg>
#include <string>

namespace F
{
/// Formats `format` with `args` as described above into UTF-16 text. %n writes nothing.
std::u16string FormatWideText(const char16_t* format, va_list args);
} // namespace F
