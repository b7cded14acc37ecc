// F::String: printf into strings, text forms of numbers and truth values, and conversions back.
#include "framework/util/string.h"

#include "framework/core/debug.h"
#include "framework/math/matrix44.h"
#include "framework/math/vector3.h"
#include "framework/math/vector4.h"
#include "framework/memory/memory.h"
#include "framework/util/wideformat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

namespace F
{
void String::Format(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  this->FormatArgList(format, args);
  va_end(args);
}

// Formats into a 512-byte stack buffer first. Because vsnprintf returns the length the whole text
// needs, a longer result is formatted a second time into a heap buffer of the right size.
void String::FormatArgList(const char* format, va_list args)
{
  char small[512];
  va_list list;
  // Each vsnprintf pass uses up the list it gets, so every pass works on its own va_copy and
  // `args` stays unread for the second pass.
  va_copy(list, args);
  const int length = std::vsnprintf(small, sizeof small, format, list);
  va_end(list);
  // A negative count means vsnprintf failed. The string then becomes empty instead of keeping its
  // old text.
  if (length < 0)
  {
    this->Clear();
    return;
  }
  if (static_cast<size_t>(length) < sizeof small)
  {
    // The %s arguments are mostly AsCharPtr's UTF-8; read per byte, an umlaut would become two
    // characters.
    *this = FromUtf8OrLatin1(small, length);
    return;
  }
  // The first of the buffers 1024, 2048, ... bytes that holds the text and its NUL.
  size_t size = 1024;
  // Doubles from 1024 until the byte count exceeds the length, leaving room for the NUL. For
  // length 1500 this stops at 2048; for length 1024 it also goes to 2048.
  while (size <= static_cast<size_t>(length))
    size *= 2;
  char* large = static_cast<char*>(Memory::Alloc(Memory::TempHeap, size));
  va_copy(list, args);
  std::vsnprintf(large, size, format, list);
  va_end(list);
  *this = FromUtf8OrLatin1(large, length);
  // Freed only after FromUtf8OrLatin1 has read the bytes into this string.
  Memory::Free(Memory::TempHeap, large);
}

String String::FromFormat(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  String result = FromFormatArgList(format, args);
  va_end(args);
  return result;
}

String String::FromFormatArgList(const char* format, va_list args)
{
  String result;
  result.FormatArgList(format, args);
  return result;
}

void String::FormatWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  this->FormatWideArgList(format, args);
  va_end(args);
}

// The UTF-16 result goes through AssignWideChars, which joins surrogate pairs into single code
// points.
void String::FormatWideArgList(const char16_t* format, va_list args)
{
  const std::u16string text = FormatWideText(format, args);
  this->AssignWideChars(text.data(), static_cast<int>(text.size()));
}

String String::FromFormatWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  String result = FromFormatWideArgList(format, args);
  va_end(args);
  return result;
}

String String::FromFormatWideArgList(const char16_t* format, va_list args)
{
  String result;
  result.FormatWideArgList(format, args);
  return result;
}

String String::FromInt(int value, const String& format)
{
  // The format's conversions must consume exactly one int argument.
  return FromFormatWide(format.AsWideCharPtr(), value);
}

String String::FromFloat(float value, const String& format)
{
  // Passed as double, the type a float takes through variable arguments, so %f conversions read
  // it.
  return FromFormatWide(format.AsWideCharPtr(), static_cast<double>(value));
}

void String::SetFloat(float value, const String& format)
{
  this->FormatWide(format.AsWideCharPtr(), static_cast<double>(value));
}

String String::FromVector3(const Math::Vector3& value, const String& format)
{
  // The format is expected to hold three conversions that read doubles, one per component.
  return FromFormatWide(format.AsWideCharPtr(), static_cast<double>(value.x), static_cast<double>(value.y),
                        static_cast<double>(value.z));
}

String String::FromVector4(const Math::Vector4& value, const String& format)
{
  return FromFormatWide(format.AsWideCharPtr(), static_cast<double>(value.x), static_cast<double>(value.y),
                        static_cast<double>(value.z), static_cast<double>(value.w));
}

String String::FromMatrix44(const Math::Matrix44&)
{
  return String();
}

String String::FromBool(bool value)
{
  return String(value ? "true" : "false");
}

void String::SetBool(bool value)
{
  *this = value ? "true" : "false";
}

String String::FormatNumber(float value, int decimals, char16_t decimalSeparator, char16_t groupSeparator,
                            char16_t)
{
  const double number = value;
  if (std::isnan(number))
    return String("NaN");
  if (std::isinf(number))
    return String(number > 0 ? "Infinity" : "-Infinity");

  const bool negative = number < 0;
  const double magnitude = std::fabs(number);
  double integerPart = std::trunc(magnitude);
  const double fraction = magnitude - integerPart;

  // A float has at most 9 significant decimals; more digits would only repeat its error.
  if (decimals > 18)
    decimals = 18;
  // With `decimals` at 0 or below, no fraction digits and no separator are written and the
  // fraction is cut off, not rounded, so 2.7 gives "2".
  int64_t scaled = 0;
  if (decimals > 0)
  {
    const int64_t unit = static_cast<int64_t>(std::pow(10.0, decimals));
    // Rounds half up at the last kept decimal. If that carries into a whole unit, the carry moves
    // to the integer part: 2.996 with 2 decimals gives 99.6 + 0.5, floored to 100, which equals
    // the unit, so the text is "3.00".
    scaled = static_cast<int64_t>(std::floor(fraction * static_cast<double>(unit) + 0.5));
    if (scaled >= unit)
    {
      scaled = 0;
      integerPart += 1.0;
    }
  }

  // Built from the right: fraction digits, separator, grouped integer digits, sign.
  char16_t reversed[96];
  int n = 0;
  // Writes the least significant fraction digit first and keeps leading zeros: a scaled value of 5
  // with 2 decimals gives ".05".
  for (int i = 0; i < decimals; i++)
  {
    reversed[n++] = static_cast<char16_t>(u'0' + scaled % 10);
    scaled /= 10;
  }
  if (decimals > 0)
    reversed[n++] = decimalSeparator;
  char digits[48];
  // The integer part is already whole after trunc, so %.0f prints its digits exactly, with no
  // rounding.
  const int digitCount = std::snprintf(digits, sizeof digits, "%.0f", integerPart);
  for (int i = digitCount - 1, group = 0; i >= 0; i--, group++)
  {
    // `group` counts digits from the right, so a separator goes before every fourth, seventh, ...
    // digit: 1234567 with ',' gives "1,234,567".
    if (group > 0 && group % 3 == 0 && groupSeparator != 0)
      reversed[n++] = groupSeparator;
    reversed[n++] = static_cast<char16_t>(digits[i]);
  }
  if (negative)
    reversed[n++] = u'-';

  char16_t text[96];
  // Reverses the right-to-left buffer into reading order.
  for (int i = 0; i < n; i++)
    text[i] = reversed[n - 1 - i];
  String result;
  result.AssignWideChars(text, n);
  return result;
}

int String::AsInt() const
{
  // atoi reads the UTF-8 form, stops at the first character that is not part of a number, and
  // gives 0 when no number starts the text.
  return std::atoi(this->AsCharPtr());
}

float String::AsFloat() const
{
  return static_cast<float>(std::atof(this->AsCharPtr()));
}

namespace
{
// Each false word sits at an even index and its true partner at the next odd index, so AsBool
// reads the answer from the index's parity.
const char* const BoolWords[] = {"false", "true", "no", "yes", "off", "on", "0", "1"};

/// The index of the text in BoolWords, or -1.
int BoolWordIndex(const char* text)
{
  // strcasecmp ignores the case of ASCII letters only; the UTF-8 form is compared.
  for (int i = 0; i < 8; i++)
    if (strcasecmp(text, BoolWords[i]) == 0)
      return i;
  return -1;
}
} // namespace

bool String::AsBool() const
{
  const int index = BoolWordIndex(this->AsCharPtr());
  // For example, "Yes" matches index 3, which is odd, so it gives true.
  if (index != -1)
    return (index % 2) == 1;
  Error("Invalid string value for bool!");
  return false;
}

bool String::IsValidBool() const
{
  return BoolWordIndex(this->AsCharPtr()) != -1;
}

bool String::IsValidInt() const
{
  // Checks only which characters occur, not their order, so a text such as "1-+2" also passes.
  return this->ContainsOnly(" \t-+01234567890");
}

bool String::IsValidFloat() const
{
  return this->ContainsOnly(" \t-+.e1234567890");
}
} // namespace F
