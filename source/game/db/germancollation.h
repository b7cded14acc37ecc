#pragma once
// The order in which a German reader expects words: letters compare without regard to case or
// umlaut first ("Äpfel" beside "Apfel", "ß" as "ss"), then an umlaut after its plain letter,
// then lower case before upper case, and the code points last. Independent of the C library's
// locale.
#include "framework/util/string.h"

namespace F::Db
{
/// Negative when a sorts before b, 0 when they are the same text, positive after.
int CompareGerman(const String& a, const String& b);
} // namespace F::Db
