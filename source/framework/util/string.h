#pragma once
// F::String: the framework's one text type, a copy-on-write value of Unicode code points.
//
// A string holds one pointer to a shared, reference-counted block whose CEGUI::String keeps
// the code points. Copies share the block; the first change through a string whose block is
// shared gives that string a private copy. All empty strings share one static block that is
// never changed or freed, usable from any static initialiser.
//
// Character widths at the interfaces:
// - const char* texts are read one code point per byte (ISO 8859-1), never as UTF-8;
//   comparisons with them use the same rule.
// - UTF-8 comes in through FromUtf8/FromUtf8Chars and the narrow printf formats (whose result
//   is read as UTF-8 when it is well-formed UTF-8, else per byte), and goes out through
//   AsCharPtr.
// - char16_t texts are UTF-16: surrogate pairs become one code point, and AsWideCharPtr
//   writes code points above 0xFFFF as pairs, so both views are exact for all of Unicode.
// - Single 16-bit characters (FindChar, AppendChar, fill and separator characters) are
//   compared with the stored code points after zero extension.
//
// Errors in arguments (bad indexes and lengths) are reported through F::Error.
#include "framework/util/relocatable.h"

#include <CEGUI/String.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>

namespace F
{
template <class T>
class Array;

namespace Math
{
struct Vector3;
struct Vector4;
struct Matrix44;
} // namespace Math

class String
{
public:
  /// The shared block. A block with reference count 1 belongs to one string and is changed in
  /// place; the UTF-16 and UTF-8 views are built once per text and dropped on a change.
  struct Data
  {
    CEGUI::String* s;
    CEGUI::String str;
    std::atomic<char16_t*> wide;
    std::atomic<char*> utf8;
    std::atomic<int32_t> refCount;
  };

  /// Writable access to one character of a string (see operator[]).
  class CharRef
  {
  public:
    CharRef& operator=(char16_t c);
    operator char16_t() const;

  private:
    friend class String;
    CharRef(String& owner, int index) : owner(owner), index(index) {}
    String& owner;
    int index;
  };

  String();
  String(const String& other);
  String(String&& other) noexcept;
  /// ISO 8859-1 text; null gives the empty string.
  String(const char* text);
  /// UTF-16 text; null gives the empty string.
  String(const char16_t* text);
  ~String();

  String& operator=(const String& other);
  String& operator=(String&& other) noexcept;
  String& operator=(const char* text);
  String& operator=(const char16_t* text);

  /// Takes the other string's block (no text is copied).
  void Assign(const String& other);
  /// `length` bytes of ISO 8859-1 text; a null text or length 0 gives the empty string.
  void AssignChars(const char* text, int length);
  /// `count` UTF-16 units; a null text or count 0 gives the empty string.
  void AssignWideChars(const char16_t* text, int count);
  void AssignCeguiString(const CEGUI::String& text);
  void Clear();

  /// New: the NUL-terminated UTF-8 text (not null). Malformed sequences become U+FFFD.
  static String FromUtf8(const char* text);
  /// New: exactly `byteLength` bytes of UTF-8. Malformed sequences become U+FFFD.
  static String FromUtf8Chars(const char* text, int byteLength);
  /// Whether the `length` bytes are well-formed UTF-8: shortest-form sequences of code points
  /// up to U+10FFFF, no surrogates.
  static bool IsValidUtf8(const char* bytes, int length);
  /// New: the `length` bytes as UTF-8 when they are well-formed UTF-8, else one code point per
  /// byte (ISO 8859-1), for bytes that may come in either form.
  static String FromUtf8OrLatin1(const char* bytes, int length);
  /// New: a one-character string.
  static String FromChar(char16_t c);

  void Append(const String& other);
  String& operator+=(const String& other);
  /// ISO 8859-1 text (not null).
  void Append(const char* text);
  void AppendChar(char16_t c);
  /// `count` UTF-16 units; null or 0 appends nothing.
  void AppendWideChars(const char16_t* text, int count);
  /// New: `text` followed by the character.
  static String ConcatChar(const String& text, char16_t c);

  /// Length in code points.
  int Length() const { return static_cast<int>(this->d->s->length()); }
  bool IsEmpty() const { return this->d->s->length() == 0; }
  /// Not empty.
  bool IsValid() const { return !this->IsEmpty(); }

  /// Cuts the text to `length` or pads it with `fill`.
  void Resize(int length, char16_t fill);
  /// Inserts `text` before the code point at `index` (0 to Length()).
  void Insert(int index, const String& text);
  /// Inserts the NUL-terminated UTF-16 text before the code point at `index`.
  void InsertWideChars(int index, const char16_t* text);
  void EraseAt(int index);

  /// The code points, followed by a 0; valid until the text changes.
  const uint32_t* CodePoints() const { return this->d->s->ptr(); }
  /// Write access to a code point of at most 0xFFFF.
  CharRef operator[](int index);
  /// The code point at `index` as a 16-bit character; 0 for code points above 0xFFFF.
  char16_t CharAt(int index) const;
  /// The NUL-terminated UTF-16 form; valid until this string changes or is destroyed.
  const char16_t* AsWideCharPtr() const;
  /// The NUL-terminated UTF-8 form; valid until this string changes or is destroyed. It may go
  /// into the narrow printf formats as a %s argument.
  const char* AsCharPtr() const;
  /// The code points as the GUI library's string.
  const CEGUI::String& AsCeguiString() const { return *this->d->s; }

  bool operator==(const String& other) const;
  bool operator!=(const String& other) const { return !(*this == other); }
  /// Compares with ISO 8859-1 text.
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const { return !(*this == text); }
  /// Order by code points, for sorted containers.
  bool operator<(const String& other) const;
  bool operator>(const String& other) const { return other < *this; }
  bool operator<=(const String& other) const { return !(other < *this); }
  bool operator>=(const String& other) const { return !(*this < other); }

  /// New: `count` code points from `start`.
  String Substring(int start, int count) const;
  /// New: the code points from `start` to the end.
  String SubstringFrom(int start) const;
  /// The first index at or after `start` holding `c`, else -1.
  int FindChar(char16_t c, int start = 0) const;
  /// The last index at or before `start` (negative: the last index) holding `c`, else -1.
  int FindLastChar(char16_t c, int start = -1) const;
  /// The last index whose code point occurs in `charSet`, else -1.
  int FindLastOf(const String& charSet) const;
  /// The first index holding one of InvalidPathChars(), else -1.
  int FindInvalidPathChar() const;
  bool ContainsAny(const String& charSet) const;
  bool ContainsOnly(const String& charSet) const;
  /// Whole-text wildcard match: '*' any run, '?' any one character, '[a-z]' sets and ranges,
  /// '\' quotes the next character. Case-sensitive.
  bool MatchPattern(const String& pattern) const;

  /// Removes the leading code points that occur in `charSet`.
  String& TrimLeft(const String& charSet);
  /// Removes the trailing code points that occur in `charSet`.
  String& TrimRight(const String& charSet);
  /// Replaces each non-overlapping occurrence of `pattern`, searched from the left. An empty
  /// pattern changes nothing.
  String& Replace(const String& pattern, const String& replacement);
  String& ReplaceChar(char16_t from, char16_t to);
  /// Every code point that occurs in `charSet` (not empty) becomes `c`.
  String& ReplaceChars(const String& charSet, char16_t c);
  String& ToLower();
  String& ToUpper();
  String& Reverse();

  /// Appends the tokens between separator characters to `tokens` (not cleared first) and
  /// returns how many were appended. With `skipEmpty` runs of separators count as one.
  int Tokenize(const String& separators, bool skipEmpty, Array<String>& tokens) const;
  /// New: the tokens as by Tokenize.
  Array<String> Split(const String& separators, bool skipEmpty) const;
  /// New: the elements with `separator` between them.
  static String Join(const Array<String>& elements, const String& separator);

  /// printf into this string; the result is read as UTF-8 when it is well-formed UTF-8, else
  /// one code point per byte (ISO 8859-1).
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void FormatArgList(const char* format, va_list args);
  static String FromFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
  static String FromFormatArgList(const char* format, va_list args);
  /// printf with a UTF-16 format. Conversions follow the wide-format rules of the game's
  /// original platform: %s and %c take UTF-16 strings (const char16_t*) and characters,
  /// %hs and %S take ISO 8859-1 strings (const char*), %ls takes UTF-16 again.
  void FormatWide(const char16_t* format, ...);
  void FormatWideArgList(const char16_t* format, va_list args);
  static String FromFormatWide(const char16_t* format, ...);
  static String FromFormatWideArgList(const char16_t* format, va_list args);

  /// New: the value formatted with the wide format (e.g. "%d").
  static String FromInt(int value, const String& format);
  /// New: the value as a double formatted with the wide format (e.g. "%.6f").
  static String FromFloat(float value, const String& format);
  void SetFloat(float value, const String& format);
  /// New: the three components as doubles with the wide format (e.g. "%.6f,%.6f,%.6f").
  static String FromVector3(const Math::Vector3& value, const String& format);
  /// New: the four components as doubles with the wide format.
  static String FromVector4(const Math::Vector4& value, const String& format);
  /// New: the empty string; matrices have no text form.
  static String FromMatrix44(const Math::Matrix44& value);
  /// New: "true" or "false".
  static String FromBool(bool value);
  void SetBool(bool value);
  /// New: fixed-point text with `decimals` digits after `decimalSeparator` and the integer
  /// digits grouped by three with `groupSeparator` (0: no grouping). `unused` has no effect.
  static String FormatNumber(float value, int decimals, char16_t decimalSeparator,
                             char16_t groupSeparator, char16_t unused);

  /// The C library's atoi of the UTF-8 form.
  int AsInt() const;
  /// The C library's atof of the UTF-8 form, narrowed to float.
  float AsFloat() const;
  /// "true", "yes", "on", "1" and "false", "no", "off", "0" in any case of their letters;
  /// anything else is the error "Invalid string value for bool!" and false.
  bool AsBool() const;
  /// The text is one of the words AsBool accepts.
  bool IsValidBool() const;
  /// Every code point is one of " \t-+01234567890".
  bool IsValidInt() const;
  /// Every code point is one of " \t-+.e1234567890".
  bool IsValidFloat() const;

private:
  static Data* AllocData();
  static void FreeData(Data* data);
  /// The shared empty block, without taking a reference.
  static Data* EmptyData();
  /// The shared empty block with one more reference.
  static Data* TakeEmpty();
  static void ReleaseData(Data* data);
  /// Makes the block private to this string before a change.
  void Detach();
  /// Makes the block private and sized for `length` code points, the text kept up to there.
  CEGUI::String& Edit(int length);
  void AppendCodePoints(const uint32_t* codePoints, int count);

  Data* d;
};

/// The 36 characters a path must not hold: the codes 0 to 31, '"', '<', '>' and '|'.
const String& InvalidPathChars();

/// The dictionary key hash of a string: HashCode::Compute over its UTF-16 form.
uint32_t HashKey(const String& key);

/// A string is one pointer to its block, so the containers may move it as raw bytes.
template <>
struct IsBitwiseRelocatable<String> : std::true_type
{
};

String operator+(const String& left, const String& right);
String operator+(const String& left, const char* right);
String operator+(const char* left, const String& right);
String operator+(const char16_t* left, const String& right);
String operator+(const String& left, char16_t right);
} // namespace F
