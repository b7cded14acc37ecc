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

struct Spec
{
  std::string flags;
  int width = -1;
  int precision = -1;
  Size size = Size::Default;
  char16_t conversion = 0;
};

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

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
  if (count > 0)
    out.append(static_cast<size_t>(count), u' ');
}

// A string or character conversion: precision limits the units taken, width pads with blanks.
void AppendPadded(std::u16string& out, const Spec& spec, const std::u16string& text)
{
  const bool left = spec.flags.find('-') != std::string::npos;
  const int length = static_cast<int>(text.size());
  if (!left)
    Pad(out, spec.width - length);
  out += text;
  if (left)
    Pad(out, spec.width - length);
}

std::u16string Latin1(const char* text, int limit)
{
  std::u16string units;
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
void AppendNumber(std::u16string& out, const Spec& spec, const char* size, char conversion, T value)
{
  std::string format = "%" + spec.flags;
  if (spec.width >= 0)
    format += std::to_string(spec.width);
  if (spec.precision >= 0)
    format += "." + std::to_string(spec.precision);
  format += size;
  format += conversion;
  char small[128];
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

void AppendInteger(std::u16string& out, const Spec& spec, char conversion, va_list& args)
{
  const bool isSigned = conversion == 'd' || conversion == 'i';
  switch (spec.size)
  {
  case Size::Long:
    if (isSigned)
      AppendNumber(out, spec, "l", conversion, va_arg(args, long));
    else
      AppendNumber(out, spec, "l", conversion, va_arg(args, unsigned long));
    break;
  case Size::LongLong:
    if (isSigned)
      AppendNumber(out, spec, "ll", conversion, va_arg(args, long long));
    else
      AppendNumber(out, spec, "ll", conversion, va_arg(args, unsigned long long));
    break;
  case Size::SizeT:
    AppendNumber(out, spec, "z", conversion, va_arg(args, size_t));
    break;
  case Size::IntMax:
    AppendNumber(out, spec, "j", conversion, va_arg(args, intmax_t));
    break;
  case Size::PtrDiff:
    AppendNumber(out, spec, "t", conversion, va_arg(args, ptrdiff_t));
    break;
  case Size::Char:
    AppendNumber(out, spec, "hh", conversion, va_arg(args, int));
    break;
  case Size::Short:
    AppendNumber(out, spec, "h", conversion, va_arg(args, int));
    break;
  default:
    if (isSigned)
      AppendNumber(out, spec, "", conversion, va_arg(args, int));
    else
      AppendNumber(out, spec, "", conversion, va_arg(args, unsigned int));
    break;
  }
}

void AppendConversion(std::u16string& out, const Spec& spec, va_list& args)
{
  const char16_t c = spec.conversion;
  switch (c)
  {
  case u'd':
  case u'i':
  case u'u':
  case u'o':
  case u'x':
  case u'X':
    AppendInteger(out, spec, static_cast<char>(c), args);
    break;
  case u'e':
  case u'E':
  case u'f':
  case u'F':
  case u'g':
  case u'G':
  case u'a':
  case u'A':
    if (spec.size == Size::LongDouble)
      AppendNumber(out, spec, "L", static_cast<char>(c), va_arg(args, long double));
    else
      AppendNumber(out, spec, "", static_cast<char>(c), va_arg(args, double));
    break;
  case u'p':
    AppendNumber(out, spec, "", 'p', va_arg(args, void*));
    break;
  case u'c':
  case u'C':
  {
    const bool narrow = spec.size == Size::Short || (c == u'C' && spec.size != Size::Long && spec.size != Size::Wide);
    const int value = va_arg(args, int);
    const char16_t unit = narrow ? static_cast<char16_t>(static_cast<unsigned char>(value)) : static_cast<char16_t>(value);
    AppendPadded(out, spec, std::u16string(1, unit));
    break;
  }
  case u's':
  case u'S':
  {
    const bool narrow = spec.size == Size::Short || (c == u'S' && spec.size != Size::Long && spec.size != Size::Wide);
    if (narrow)
    {
      const char* text = va_arg(args, const char*);
      AppendPadded(out, spec, text != nullptr ? Latin1(text, spec.precision) : u"(null)");
    }
    else
    {
      const char16_t* text = va_arg(args, const char16_t*);
      AppendPadded(out, spec, text != nullptr ? Utf16(text, spec.precision) : u"(null)");
    }
    break;
  }
  case u'n':
    // Writing through a pointer taken from the arguments is never done.
    va_arg(args, void*);
    break;
  case u'%':
    out += u'%';
    break;
  default:
    break;
  }
}
} // namespace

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
    Spec spec;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0')
      spec.flags += static_cast<char>(*p++);
    if (*p == u'*')
    {
      p++;
      spec.width = va_arg(list, int);
      if (spec.width < 0)
      {
        spec.flags += '-';
        spec.width = -spec.width;
      }
    }
    else if (IsDigit(*p))
      spec.width = ReadNumber(p);
    if (*p == u'.')
    {
      p++;
      if (*p == u'*')
      {
        p++;
        spec.precision = va_arg(list, int);
      }
      else
        spec.precision = ReadNumber(p);
    }
    spec.size = ReadSize(p);
    if (*p == 0)
    {
      // A format cut off after '%' is written as it stands.
      out.append(start, p);
      break;
    }
    spec.conversion = *p++;
    const bool known = spec.conversion < 0x80 &&
                       std::strchr("diuoxXeEfFgGaAcCsSpn%", static_cast<char>(spec.conversion)) != nullptr;
    if (known)
      AppendConversion(out, spec, list);
    else
      out.append(start, p);
  }
  va_end(list);
  return out;
}
} // namespace F
