// Wide printf formats read by the original platform's rules (see wideformat.h).
#include "framework/util/wideformat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace F
{
namespace
{
// Formats printf-style UTF-16 text. FormatWideText walks the format, copies plain units as they
// are and parses each '%' into a Conversion: flags, width, precision, a length modifier from
// ReadSize and the letter. AppendConversion then takes the matching argument from the one va_list
// copy and appends its text. Numbers go through the 8-bit snprintf in AppendNumber and are widened
// as Latin-1. Strings and characters are widened or copied unit by unit and padded by
// AppendPadded. Arguments are read strictly in format order, '*' widths and precisions included,
// so each step must read exactly the argument its conversion names.
enum class Size
{
  Default,
  Char,
  Short,
  Long,
  LongLong,
  SizeT,
  IntMax,
  PtrDiff,
  LongDouble,
  Narrow,
  Wide,
};

/// One conversion of a format: "%-8.3ls" is flags "-", width 8, precision 3, size Long, letter 's'.
struct Conversion
{
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::Default;
  char16_t letter = 0;
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Advances `p` past every digit, but the value stops growing once it reaches 100000000, so at most
// 999999999 comes back and the int never overflows. With no digit at `p` it returns 0, which is
// how "%.s" gets precision 0.
int ReadNumber(const char16_t*& p)
{
  int n = 0;
  while (IsDigit(*p))
  {
    if (n < 100000000)
      n = n * 10 + (*p - u'0');
    p++;
  }
  return n;
}

// Length modifiers, including the original platform's I, I32, I64 and w.
Size ReadSize(const char16_t*& p)
{
  // Reads no more than the modifier itself. "I64" maps to LongLong, "I32" to Default, and a bare
  // "I" to SizeT; in "I64d", `p` ends on 'd'. A letter that is no modifier leaves `p` where it
  // was.
  switch (*p)
  {
  case u'h':
    p++;
    if (*p == u'h')
    {
      p++;
      return Size::Char;
    }
    return Size::Short;
  case u'l':
    p++;
    if (*p == u'l')
    {
      p++;
      return Size::LongLong;
    }
    return Size::Long;
  case u'w':
    p++;
    return Size::Wide;
  case u'L':
    p++;
    return Size::LongDouble;
  case u'z':
    p++;
    return Size::SizeT;
  case u'j':
    p++;
    return Size::IntMax;
  case u't':
    p++;
    return Size::PtrDiff;
  case u'I':
    if (p[1] == u'6' && p[2] == u'4')
    {
      p += 3;
      return Size::LongLong;
    }
    if (p[1] == u'3' && p[2] == u'2')
    {
      p += 3;
      return Size::Default;
    }
    p++;
    return Size::SizeT;
  default:
    return Size::Default;
  }
}

void Pad(std::u16string& out, int count)
{
  // A zero or negative count appends nothing, so a width smaller than the text, or none (-1), adds
  // no blanks.
  if (count > 0)
    out.append(static_cast<size_t>(count), u' ');
}

// A string or character conversion: precision limits the units taken, width pads with blanks.
void AppendPadded(std::u16string& out, const Conversion& conversion, const std::u16string& text)
{
  // Only the '-' flag is looked at: '0' and the other flags do not change how strings and
  // characters are padded. With width 5 and text "ab", three blanks go before the text, or after
  // it when '-' is set.
  const bool left = conversion.flags.find('-') != std::string::npos;
  const int length = static_cast<int>(text.size());
  if (!left)
    Pad(out, conversion.width - length);
  out += text;
  if (left)
    Pad(out, conversion.width - length);
}

std::u16string Latin1(const char* text, int limit)
{
  std::u16string units;
  // A negative limit takes the whole text up to its terminator; otherwise at most `limit` bytes.
  // Each byte is read as unsigned, so 0xE9 becomes U+00E9 and never a negative unit.
  for (int i = 0; text[i] != 0 && (limit < 0 || i < limit); i++)
    units += static_cast<char16_t>(static_cast<unsigned char>(text[i]));
  return units;
}

std::u16string Utf16(const char16_t* text, int limit)
{
  std::u16string units;
  for (int i = 0; text[i] != 0 && (limit < 0 || i < limit); i++)
    units += text[i];
  return units;
}

// A numeric conversion through the 8-bit printf, with width and precision spelled out.
template <class T>
void AppendNumber(std::u16string& out, const Conversion& conversion, const char* size, char letter, T value)
{
  // Rebuilds an 8-bit format for this one conversion: flags "-", width 8, size "l" and letter 'd'
  // give "%-8ld". The width and precision are written as numbers, so '*' values taken from the
  // arguments are never read by snprintf again.
  std::string format = "%" + conversion.flags;
  if (conversion.width >= 0)
    format += std::to_string(conversion.width);
  if (conversion.precision >= 0)
    format += "." + std::to_string(conversion.precision);
  format += size;
  format += letter;
  char small[128];
  // The first pass writes into the stack buffer. A result of 128 characters or more does not fit
  // there (the terminator needs room too), so a second pass formats into a string of exactly
  // length + 1. A negative length, meaning a formatting error, appends nothing.
  int length = std::snprintf(small, sizeof small, format.c_str(), value);
  if (length < 0)
    return;
  if (static_cast<size_t>(length) < sizeof small)
  {
    out += Latin1(small, length);
    return;
  }
  std::string large(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(&large[0], large.size(), format.c_str(), value);
  out += Latin1(large.c_str(), length);
}

void AppendInteger(std::u16string& out, const Conversion& conversion, char letter, va_list& args)
{
  const bool isSigned = letter == 'd' || letter == 'i';
  // Char and Short arguments arrive promoted to int, so they are read as int and narrowed by the
  // "hh" or "h" that snprintf is given. Default, Narrow, Wide and LongDouble all land in the
  // default case and read int or unsigned int.
  switch (conversion.size)
  {
  case Size::Long:
    if (isSigned)
      AppendNumber(out, conversion, "l", letter, va_arg(args, long));
    else
      AppendNumber(out, conversion, "l", letter, va_arg(args, unsigned long));
    break;
  case Size::LongLong:
    if (isSigned)
      AppendNumber(out, conversion, "ll", letter, va_arg(args, long long));
    else
      AppendNumber(out, conversion, "ll", letter, va_arg(args, unsigned long long));
    break;
  case Size::SizeT:
    AppendNumber(out, conversion, "z", letter, va_arg(args, size_t));
    break;
  case Size::IntMax:
    AppendNumber(out, conversion, "j", letter, va_arg(args, intmax_t));
    break;
  case Size::PtrDiff:
    AppendNumber(out, conversion, "t", letter, va_arg(args, ptrdiff_t));
    break;
  case Size::Char:
    AppendNumber(out, conversion, "hh", letter, va_arg(args, int));
    break;
  case Size::Short:
    AppendNumber(out, conversion, "h", letter, va_arg(args, int));
    break;
  default:
    if (isSigned)
      AppendNumber(out, conversion, "", letter, va_arg(args, int));
    else
      AppendNumber(out, conversion, "", letter, va_arg(args, unsigned int));
    break;
  }
}

void AppendConversion(std::u16string& out, const Conversion& conversion, va_list& args)
{
  const char16_t c = conversion.letter;
  switch (c)
  {
  case u'd':
  case u'i':
  case u'u':
  case u'o':
  case u'x':
  case u'X':
    AppendInteger(out, conversion, static_cast<char>(c), args);
    break;
  case u'e':
  case u'E':
  case u'f':
  case u'F':
  case u'g':
  case u'G':
  case u'a':
  case u'A':
    // Only 'L' reads a long double. Any other modifier reads a double, since float arguments are
    // promoted to double.
    if (conversion.size == Size::LongDouble)
      AppendNumber(out, conversion, "L", static_cast<char>(c), va_arg(args, long double));
    else
      AppendNumber(out, conversion, "", static_cast<char>(c), va_arg(args, double));
    break;
  case u'p':
    AppendNumber(out, conversion, "", 'p', va_arg(args, void*));
    break;
  case u'c':
  case u'C':
  {
    // In a wide format, %c is wide unless it carries 'h', while %C is narrow unless it carries 'l'
    // or 'w'. The argument is promoted to int either way: a narrow one keeps its low byte as
    // Latin-1, a wide one its low 16 bits.
    const bool narrow = conversion.size == Size::Short || (c == u'C' && conversion.size != Size::Long && conversion.size != Size::Wide);
    const int value = va_arg(args, int);
    const char16_t unit = narrow ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
    AppendPadded(out, conversion, std::u16string(1, unit));
    break;
  }
  case u's':
  case u'S':
  {
    // The same rule as for characters picks the pointer type. A null pointer of either type is
    // written as "(null)", which is padded like any text. The precision caps the units taken
    // before the padding is worked out.
    const bool narrow = conversion.size == Size::Short || (c == u'S' && conversion.size != Size::Long && conversion.size != Size::Wide);
    if (narrow)
    {
      const char* text = va_arg(args, const char*);
      AppendPadded(out, conversion, text != nullptr ? Latin1(text, conversion.precision) : u"(null)");
    }
    else
    {
      const char16_t* text = va_arg(args, const char16_t*);
      AppendPadded(out, conversion, text != nullptr ? Utf16(text, conversion.precision) : u"(null)");
    }
    break;
  }
  case u'n':
    // Writing through a pointer taken from the arguments is never done.
    va_arg(args, void*);
    break;
  // Width and flags are ignored here, so "%5%" writes a single '%'. No argument is consumed.
  case u'%':
    out += u'%';
    break;
  default:
    break;
  }
}
} // namespace

// Returns an empty string for a null format. The work is done on a va_copy that is ended before
// the return, so no argument is read from `args` itself.
std::u16string FormatWideText(const char16_t* format, va_list args)
{
  std::u16string out;
  if (format == nullptr)
    return out;
  va_list list;
  va_copy(list, args);
  const char16_t* p = format;
  while (*p != 0)
  {
    if (*p != u'%')
    {
      out += *p++;
      continue;
    }
    const char16_t* start = p++;
    Conversion conversion;
    // Flags are stored as 8-bit text because AppendNumber passes them to snprintf unchanged.
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
      conversion.flags += static_cast<char>(*p++);
    if (*p == u'*')
    {
      p++;
      // As in C, a negative '*' width means left alignment with the positive width: -6 becomes the
      // '-' flag and width 6.
      conversion.width = va_arg(list, int);
      if (conversion.width < 0)
      {
        conversion.flags += '-';
        conversion.width = -conversion.width;
      }
    }
    else if (IsDigit(*p))
      conversion.width = ReadNumber(p);
    if (*p == u'.')
    {
      p++;
      if (*p == u'*')
      {
        p++;
        // A negative '*' precision is kept as it is and counts as no precision, because both
        // AppendNumber and the string limits test for precision >= 0.
        conversion.precision = va_arg(list, int);
      }
      else
        conversion.precision = ReadNumber(p);
    }
    conversion.size = ReadSize(p);
    if (*p == 0)
    {
      // A format cut off after '%' is written as it stands.
      out.append(start, p);
      break;
    }
    // The letter is checked below 0x80 first, so the cast to char cannot turn a wide unit into a
    // listed ASCII letter. An unknown letter such as 'q' copies "%q" and everything before it,
    // like "%-5q", to the output. It consumes no argument for itself, though a '*' before it has
    // already taken one.
    conversion.letter = *p++;
    const bool known = conversion.letter < 0x80 &&
                       std::strchr("diuoxXeEfFgGaAcCsSpn%", static_cast<char>(conversion.letter)) != nullptr;
    if (known)
      AppendConversion(out, conversion, list);
    else
      out.append(start, p);
  }
  va_end(list);
  return out;
}
} // namespace F
