// F::String: blocks and copy on write, the UTF-8 and UTF-16 views, editing and searching.
#include "framework/util/string.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"
#include "framework/util/array.h"
#include "framework/util/hashcode.h"

#include <algorithm>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <new>

namespace F
{
namespace
{
using CodePoint = CEGUI::utf32;

// U+FFFD replaces input that cannot be decoded, and code points above MaxCodePoint when they are
// encoded.
constexpr CodePoint ReplacementChar = 0xFFFD;
constexpr CodePoint MaxCodePoint = 0x10FFFF;

// UTF-16 surrogate ranges: a high unit D800–DBFF followed by a low unit DC00–DFFF forms one code
// point above FFFF.
bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Code points of `count` UTF-16 units: a surrogate pair is one code point, a lone surrogate
// stays a code point of its own so that nothing is lost.
int DecodeUtf16(const char16_t* units, int count, CodePoint* out)
{
  // With out null this only counts, so callers run it twice: once to size the target and once to
  // fill it.
  int n = 0;
  for (int i = 0; i < count; i++)
  {
    const char16_t unit = units[i];
    // A pair is taken only when the high unit has a low unit right after it inside count; a high
    // unit at the very end stays alone.
    if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(units[i + 1]))
    {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      if (out != nullptr)
        out[n] = 0x10000 + ((static_cast<CodePoint>(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      i++;
    }
    else if (out != nullptr)
      out[n] = unit;
    n++;
  }
  return n;
}

// Counts units up to the terminating zero; the caller must pass a zero-terminated text.
int Utf16Length(const char16_t* text)
{
  int n = 0;
  while (text[n] != 0)
    n++;
  return n;
}

// The length of the shortest-form UTF-8 sequence of a valid code point that starts at bytes[i],
// whose code point goes to *cp; 0 when no such sequence starts there. Never reads past `length`.
int Utf8Sequence(const unsigned char* bytes, int i, int length, CodePoint* cp)
{
  // Bytes below 0x80 are ASCII and stand for themselves.
  const unsigned char lead = bytes[i];
  if (lead < 0x80)
  {
    *cp = lead;
    return 1;
  }
  int extra = 0;
  CodePoint value = 0;
  CodePoint minimum = 0;
  // Lead bytes C0 and C1 are excluded because they could only start overlong two-byte forms of
  // code points below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF)
  {
    extra = 1;
    value = lead & 0x1F;
    minimum = 0x80;
  }
  else if (lead >= 0xE0 && lead <= 0xEF)
  {
    extra = 2;
    value = lead & 0x0F;
    minimum = 0x800;
  }
  else if (lead >= 0xF0 && lead <= 0xF4)
  {
    extra = 3;
    value = lead & 0x07;
    minimum = 0x10000;
  }
  else
    return 0;
  // The sequence needs bytes i to i + extra, so i + extra must stay below length. Example: length
  // 2 with lead E2 at 0 returns 0.
  if (i + extra >= length)
    return 0;
  for (int k = 1; k <= extra; k++)
  {
    // Every continuation byte must have the form 10xxxxxx; each adds six bits to value.
    if ((bytes[i + k] & 0xC0) != 0x80)
      return 0;
    value = (value << 6) | (bytes[i + k] & 0x3F);
  }
  // These checks reject overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates (ED A0 80
  // gives D800) and values past the range (F4 90 80 80 gives 0x110000).
  if (value < minimum || value > MaxCodePoint || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  *cp = value;
  return extra + 1;
}

// Decodes well-formed UTF-8; each byte that does not start a complete, shortest-form sequence
// of a valid code point becomes U+FFFD.
int DecodeUtf8(const unsigned char* bytes, int length, CodePoint* out)
{
  // Each step writes one code point for at least one byte, so out needs room for at most length
  // code points.
  int n = 0;
  int i = 0;
  while (i < length)
  {
    CodePoint cp = 0;
    const int size = Utf8Sequence(bytes, i, length, &cp);
    // An invalid lead or broken sequence yields one U+FFFD, and decoding resumes at the next byte,
    // so later valid sequences are still found.
    out[n++] = size > 0 ? cp : ReplacementChar;
    i += size > 0 ? size : 1;
  }
  return n;
}

// Sizes must agree with EncodeUtf8: a value above MaxCodePoint counts 3 because it is written as
// U+FFFD.
int Utf8Size(CodePoint cp)
{
  if (cp < 0x80)
    return 1;
  if (cp < 0x800)
    return 2;
  if (cp < 0x10000 || cp > MaxCodePoint)
    return 3;
  return 4;
}

// Returns the position after the written bytes so calls can be chained. Example: E9 becomes C3 A9.
char* EncodeUtf8(CodePoint cp, char* out)
{
  if (cp > MaxCodePoint)
    cp = ReplacementChar;
  if (cp < 0x80)
    *out++ = static_cast<char>(cp);
  else if (cp < 0x800)
  {
    *out++ = static_cast<char>(0xC0 | (cp >> 6));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  else if (cp < 0x10000)
  {
    *out++ = static_cast<char>(0xE0 | (cp >> 12));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  else
  {
    *out++ = static_cast<char>(0xF0 | (cp >> 18));
    *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// Linear scan over the set's code points; an empty set contains nothing.
bool InSet(CodePoint cp, const String& charSet)
{
  const CodePoint* set = charSet.CodePoints();
  const int count = charSet.Length();
  for (int i = 0; i < count; i++)
    if (set[i] == cp)
      return true;
  return false;
}

// Builds a view once per text and publishes it; a thread that loses the race frees its copy,
// so strings sharing a block may take views on several threads at once.
template <class Unit, class Build>
const Unit* PublishView(std::atomic<Unit*>& view, Build build)
{
  // Fast path: a view already published is reused without building.
  Unit* existing = view.load(std::memory_order_acquire);
  if (existing != nullptr)
    return existing;
  Unit* built = build();
  // On failure compare_exchange_strong loads the winning pointer into existing, which is returned
  // after this thread's copy is freed.
  if (view.compare_exchange_strong(existing, built, std::memory_order_acq_rel))
    return built;
  Memory::Free(Memory::DefaultHeap, built);
  return existing;
}

// Upper and lower case follow Unicode whatever locale the process runs in.
locale_t CaseLocale()
{
  // A function-local static, so the locale is created once, on the first case conversion.
  static const locale_t locale = [] {
    locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    // Falls back to the "C" locale when "C.UTF-8" cannot be created.
    return unicode != static_cast<locale_t>(0) ? unicode : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

void GrowFor(CEGUI::String& s, size_t length)
{
  // Reserves only when the length will not fit, and then to the capacity Memory::GrowCapacity
  // gives for that length, so repeated appends do not reallocate each time.
  if (length > s.capacity())
    s.reserve(static_cast<size_t>(Memory::GrowCapacity(static_cast<int>(length))));
}

// '[' set at pattern position p (just after the '['), matched against `c`. Returns the
// position after the closing ']' (or the pattern's end) on a match, -1 otherwise.
int MatchSet(const CodePoint* pattern, int end, int p, CodePoint c)
{
  // Walks the set's entries until one matches c or the closing ']' is reached.
  while (p < end && pattern[p] != ']')
  {
    // A range needs a '-' followed by something other than ']'. In "[a-]", the '-' is literal.
    if (p + 2 < end && pattern[p + 1] == '-' && pattern[p + 2] != ']')
    {
      // Reversed bounds work as well: "[c-a]" matches the same as "[a-c]".
      const CodePoint low = std::min(pattern[p], pattern[p + 2]);
      const CodePoint high = std::max(pattern[p], pattern[p + 2]);
      if (c >= low && c <= high)
        break;
      p += 3;
    }
    else if (pattern[p] == c)
      break;
    else
      p++;
  }
  // No match, or an empty set "[]", fails.
  if (p >= end || pattern[p] == ']')
    return -1;
  // After a match, the rest of the set is skipped. A set without ']' returns the pattern's end.
  while (p < end && pattern[p] != ']')
    p++;
  return p < end ? p + 1 : end;
}

// One pattern element (not '*') at p against `c`: the position after it, or -1.
int MatchOne(const CodePoint* pattern, int end, int p, CodePoint c)
{
  switch (pattern[p])
  {
  // '?' matches any single code point.
  case '?':
    return p + 1;
  case '[':
    return MatchSet(pattern, end, p + 1, c);
  // A backslash makes the next pattern element literal; a backslash at the pattern's end matches
  // nothing.
  case '\\':
    return p + 1 < end && pattern[p + 1] == c ? p + 2 : -1;
  default:
    return pattern[p] == c ? p + 1 : -1;
  }
}
} // namespace

String::Data* String::AllocData()
{
  // Placement-constructs a block with one reference and views not yet built.
  void* place = Memory::Alloc(Memory::DefaultHeap, sizeof(Data));
  Data* data = new (place) Data{};
  // s points at the block's own CEGUI string; readers and writers reach the text through s.
  data->s = &data->str;
  data->refCount.store(1, std::memory_order_relaxed);
  return data;
}

void String::FreeData(Data* data)
{
  // Only called once the last reference is gone; both views are freed with the block.
  F_ASSERT(data->refCount == 0);
  data->str.~String();
  Memory::Free(Memory::DefaultHeap, data->wide.load(std::memory_order_relaxed));
  Memory::Free(Memory::DefaultHeap, data->utf8.load(std::memory_order_relaxed));
  Memory::Free(Memory::DefaultHeap, data);
}

String::Data* String::EmptyData()
{
  // Built on first use and never destroyed, so it serves every static initialiser and
  // destructor. Its own reference keeps the count above 1 while any string holds it, so it is
  // never changed in place; its views are fixed empty texts.
  static Data* const empty = [] {
    // Static storage with no destructor keeps the empty block valid through static destruction.
    alignas(Data) static unsigned char storage[sizeof(Data)];
    Data* data = new (storage) Data{};
    data->s = &data->str;
    // Fixed literal views mean PublishView never builds views for the empty block.
    data->wide.store(const_cast<char16_t*>(u""), std::memory_order_relaxed);
    data->utf8.store(const_cast<char*>(""), std::memory_order_relaxed);
    data->refCount.store(1, std::memory_order_relaxed);
    return data;
  }();
  return empty;
}

String::Data* String::TakeEmpty()
{
  Data* empty = EmptyData();
  // Each string holding the empty block counts a reference, matching the decrement in ReleaseData.
  empty->refCount.fetch_add(1, std::memory_order_relaxed);
  return empty;
}

void String::ReleaseData(Data* data)
{
  // fetch_sub returns the previous count, so 1 means this was the last holder.
  if (data->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
    FreeData(data);
}

void String::Detach()
{
  // Edit with the full length keeps all of the text, so this only makes the block private.
  this->Edit(this->Length());
}

CEGUI::String& String::Edit(int length)
{
  // A count of 1 means no other string shares this block, so the text may be changed in place.
  if (this->d->refCount.load(std::memory_order_acquire) == 1)
  {
    // A private block: its views no longer match once the text changes.
    if (this->d->wide.load(std::memory_order_relaxed) != nullptr)
      Memory::Free(Memory::DefaultHeap, this->d->wide.exchange(nullptr, std::memory_order_relaxed));
    if (this->d->utf8.load(std::memory_order_relaxed) != nullptr)
      Memory::Free(Memory::DefaultHeap, this->d->utf8.exchange(nullptr, std::memory_order_relaxed));
    return *this->d->s;
  }
  // Shared: copy only the first min(length, Length()) code points into a new block. Example:
  // Edit(0) on a shared block copies nothing, since the caller will assign.
  Data* fresh = AllocData();
  const int keep = std::min(length, this->Length());
  if (keep > 0)
    fresh->str.assign(*this->d->s, 0, static_cast<size_t>(keep));
  // The old block is released only after the copy is taken, so its text is still valid for the
  // assign.
  ReleaseData(this->d);
  this->d = fresh;
  return *this->d->s;
}

String::String() : d(TakeEmpty()) {}

String::String(const String& other) : d(other.d)
{
  this->d->refCount.fetch_add(1, std::memory_order_relaxed);
}

// The source is left holding the empty block, so its destructor and later use stay well defined.
String::String(String&& other) noexcept : d(other.d)
{
  other.d = TakeEmpty();
}

String::String(const char* text)
{
  // A null text is treated like an empty one and shares the empty block.
  const size_t length = text != nullptr ? std::strlen(text) : 0;
  if (length == 0)
    this->d = TakeEmpty();
  else
  {
    this->d = AllocData();
    this->d->str.assign(text, length);
  }
}

String::String(const char16_t* text)
{
  const int count = text != nullptr ? Utf16Length(text) : 0;
  if (count == 0)
    this->d = TakeEmpty();
  else
  {
    this->d = AllocData();
    // The first pass counts code points, so surrogate pairs shrink the size below the unit count
    // before the second pass fills it.
    this->d->str.resize(static_cast<size_t>(DecodeUtf16(text, count, nullptr)));
    DecodeUtf16(text, count, this->d->str.ptr());
  }
}

String::~String()
{
  ReleaseData(this->d);
}

String& String::operator=(const String& other)
{
  this->Assign(other);
  return *this;
}

String& String::operator=(String&& other) noexcept
{
  // The old block moves to other and is released when other is destroyed or reassigned.
  std::swap(this->d, other.d);
  return *this;
}

String& String::operator=(const char* text)
{
  this->AssignChars(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
  return *this;
}

String& String::operator=(const char16_t* text)
{
  this->AssignWideChars(text, text != nullptr ? Utf16Length(text) : 0);
  return *this;
}

void String::Assign(const String& other)
{
  // Sharing the same block already; returning here also avoids a release that could free it.
  if (this->d == other.d)
    return;
  // The new reference is taken before the old one is dropped.
  other.d->refCount.fetch_add(1, std::memory_order_relaxed);
  ReleaseData(this->d);
  this->d = other.d;
}

void String::AssignChars(const char* text, int length)
{
  if (length < 0)
  {
    Error("index and length cannot be negative");
    return;
  }
  if (text == nullptr || length == 0)
  {
    this->Clear();
    return;
  }
  // Edit(0) avoids copying old text that assign would overwrite at once.
  this->Edit(0).assign(text, static_cast<size_t>(length));
}

void String::AssignWideChars(const char16_t* text, int count)
{
  if (count < 0)
  {
    Error("index and length cannot be negative");
    return;
  }
  if (text == nullptr || count == 0)
  {
    this->Clear();
    return;
  }
  CEGUI::String& s = this->Edit(0);
  // Same two passes as the char16_t constructor: size from the code point count, then decode in
  // place.
  s.resize(static_cast<size_t>(DecodeUtf16(text, count, nullptr)));
  DecodeUtf16(text, count, s.ptr());
}

void String::AssignCeguiString(const CEGUI::String& text)
{
  if (text.empty())
    this->Clear();
  else
    this->Edit(0).assign(text);
}

void String::Clear()
{
  // Releasing is skipped when the empty block is already held, which avoids a needless decrement
  // and increment.
  if (this->d != EmptyData())
  {
    ReleaseData(this->d);
    this->d = TakeEmpty();
  }
}

String String::FromUtf8(const char* text)
{
  return FromUtf8Chars(text, text != nullptr ? static_cast<int>(std::strlen(text)) : 0);
}

String String::FromUtf8Chars(const char* text, int byteLength)
{
  String result;
  // A negative length reports an error and yields an empty string.
  if (byteLength < 0)
    Error("index and length cannot be negative");
  else if (text != nullptr && byteLength > 0)
  {
    CEGUI::String& s = result.Edit(0);
    // Sized to byteLength first, the largest count DecodeUtf8 can write, then shrunk to what it
    // wrote. Example: C3 A9 reserves 2 and keeps 1.
    s.resize(static_cast<size_t>(byteLength));
    s.resize(static_cast<size_t>(DecodeUtf8(reinterpret_cast<const unsigned char*>(text), byteLength, s.ptr())));
  }
  return result;
}

bool String::IsValidUtf8(const char* bytes, int length)
{
  const auto* units = reinterpret_cast<const unsigned char*>(bytes);
  CodePoint cp = 0;
  // Fails at the first byte that does not start a valid shortest-form sequence. An empty input is
  // valid.
  for (int i = 0; i < length;)
  {
    const int size = Utf8Sequence(units, i, length, &cp);
    if (size == 0)
      return false;
    i += size;
  }
  return true;
}

String String::FromUtf8OrLatin1(const char* bytes, int length)
{
  // Valid UTF-8 is decoded; otherwise the bytes are passed to AssignChars unchanged.
  if (IsValidUtf8(bytes, length))
    return FromUtf8Chars(bytes, length);
  String text;
  text.AssignChars(bytes, length);
  return text;
}

String String::FromChar(char16_t c)
{
  String result;
  result.AppendChar(c);
  return result;
}

void String::AppendCodePoints(const CodePoint* codePoints, int count)
{
  if (count <= 0)
    return;
  // Edit with the current length keeps the whole text when it has to copy a shared block.
  const size_t length = this->d->s->length();
  CEGUI::String& s = this->Edit(static_cast<int>(length));
  GrowFor(s, length + count);
  s.resize(length + count);
  // Copies raw code points after the old end; count must not exceed what codePoints holds.
  std::memcpy(s.ptr() + length, codePoints, count * sizeof(CodePoint));
}

void String::Append(const String& other)
{
  // Appending to an empty string just shares other's block, with no copy.
  if (this->IsEmpty() && other.IsValid())
  {
    this->Assign(other);
    return;
  }
  // Keeps the source alive and unchanged when it is this string's own block.
  const String source(other);
  this->AppendCodePoints(source.CodePoints(), source.Length());
}

String& String::operator+=(const String& other)
{
  this->Append(other);
  return *this;
}

void String::Append(const char* text)
{
  const size_t count = text != nullptr ? std::strlen(text) : 0;
  // Edit runs before the count check, so even an empty append makes the block private and drops
  // its views.
  const size_t length = this->d->s->length();
  CEGUI::String& s = this->Edit(static_cast<int>(length));
  if (count == 0)
    return;
  GrowFor(s, length + count);
  s.append(text, count);
}

void String::AppendChar(char16_t c)
{
  const size_t length = this->d->s->length();
  CEGUI::String& s = this->Edit(static_cast<int>(length));
  // One code point is added; values are stored as given, even surrogate units.
  GrowFor(s, length + 1);
  s.append(1, c);
}

void String::AppendWideChars(const char16_t* text, int count)
{
  if (count < 0)
  {
    Error("index and length cannot be negative");
    return;
  }
  if (text == nullptr || count == 0)
    return;
  const size_t length = this->d->s->length();
  CEGUI::String& s = this->Edit(static_cast<int>(length));
  // Counts code points first so the resize matches what the second pass writes after length.
  const int added = DecodeUtf16(text, count, nullptr);
  GrowFor(s, length + added);
  s.resize(length + added);
  DecodeUtf16(text, count, s.ptr() + length);
}

String String::ConcatChar(const String& text, char16_t c)
{
  String result(text);
  result.AppendChar(c);
  return result;
}

void String::Resize(int length, char16_t fill)
{
  if (length < 0)
  {
    // A negative length reports an error and leaves the text unchanged.
    Error("String::Resize - length cannot be negative");
    return;
  }
  // Edit keeps only the first length code points of a shared block; resize then trims, or pads
  // with fill.
  CEGUI::String& s = this->Edit(length);
  GrowFor(s, static_cast<size_t>(length));
  s.resize(static_cast<size_t>(length), fill);
}

void String::Insert(int index, const String& text)
{
  const int length = this->Length();
  if (index < 0 || index > length)
  {
    Error("index out of bounds");
    return;
  }
  // Inserting an empty text changes nothing, and inserting into an empty string shares text's
  // block.
  if (text.IsEmpty())
    return;
  if (this->IsEmpty())
  {
    this->Assign(text);
    return;
  }
  const String source(text);
  const int count = source.Length();
  CEGUI::String& s = this->Edit(length);
  GrowFor(s, static_cast<size_t>(length + count));
  s.resize(static_cast<size_t>(length + count));
  CodePoint* points = s.ptr();
  // Moves the tail right by count, then copies the inserted text into the gap. Example: "abef"
  // with "cd" at 2 moves "ef" to 4, then writes "cd" at 2.
  std::memmove(points + index + count, points + index, (length - index) * sizeof(CodePoint));
  std::memcpy(points + index, source.CodePoints(), count * sizeof(CodePoint));
}

void String::InsertWideChars(int index, const char16_t* text)
{
  this->Insert(index, String(text));
}

void String::EraseAt(int index)
{
  const int length = this->Length();
  // The index must name an existing code point, so it must be below length.
  if (index < 0 || index + 1 > length)
  {
    Error("index out of bounds");
    return;
  }
  CEGUI::String& s = this->Edit(length);
  CodePoint* points = s.ptr();
  // Shifts everything after index left by one, then drops the last slot.
  std::memmove(points + index, points + index + 1, (length - index - 1) * sizeof(CodePoint));
  s.resize(static_cast<size_t>(length - 1));
}

String::CharRef String::operator[](int index)
{
  // Out of range gives a reference with index -1, which reads 0 and ignores writes.
  if (index < 0 || index >= this->Length())
  {
    Error("index out of bounds");
    return CharRef(*this, -1);
  }
  // The block is made private before a writable reference is handed out, so other strings sharing
  // it are not changed.
  this->Detach();
  F_ASSERT(this->d->s->ptr()[index] <= 0xffff);
  return CharRef(*this, index);
}

String::CharRef& String::CharRef::operator=(char16_t c)
{
  // Rechecks the index because the owner may have shrunk since the reference was taken; Edit also
  // drops views of the old text.
  if (this->index >= 0 && this->index < this->owner.Length())
    this->owner.Edit(this->owner.Length()).ptr()[this->index] = c;
  return *this;
}

String::CharRef::operator char16_t() const
{
  return this->index >= 0 ? this->owner.CharAt(this->index) : 0;
}

char16_t String::CharAt(int index) const
{
  if (index < 0 || index >= this->Length())
  {
    Error("index out of bounds");
    return 0;
  }
  const CodePoint cp = this->d->s->ptr()[index];
  // Code points above FFFF do not fit one char16_t and read as 0.
  return cp <= 0xFFFF ? static_cast<char16_t>(cp) : 0;
}

const char16_t* String::AsWideCharPtr() const
{
  // Built and cached per block; the view is dropped by Edit when the text changes.
  return PublishView(this->d->wide, [this] {
    const CodePoint* points = this->CodePoints();
    const int length = this->Length();
    int units = 0;
    for (int i = 0; i < length; i++)
      units += points[i] > 0xFFFF && points[i] <= MaxCodePoint ? 2 : 1;
    auto* wide = static_cast<char16_t*>(Memory::Alloc(Memory::DefaultHeap, (units + 1) * sizeof(char16_t)));
    char16_t* out = wide;
    for (int i = 0; i < length; i++)
    {
      const CodePoint cp = points[i];
      if (cp <= 0xFFFF)
        *out++ = static_cast<char16_t>(cp);
      else if (cp <= MaxCodePoint)
      {
        *out++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
        *out++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
      }
      else
        *out++ = static_cast<char16_t>(ReplacementChar);
    }
    *out = 0;
    return wide;
  });
}

const char* String::AsCharPtr() const
{
  // Cached like the wide view; byte counts from Utf8Size match what EncodeUtf8 writes.
  return PublishView(this->d->utf8, [this] {
    const CodePoint* points = this->CodePoints();
    const int length = this->Length();
    size_t bytes = 0;
    for (int i = 0; i < length; i++)
      bytes += Utf8Size(points[i]);
    auto* utf8 = static_cast<char*>(Memory::Alloc(Memory::DefaultHeap, bytes + 1));
    char* out = utf8;
    for (int i = 0; i < length; i++)
      out = EncodeUtf8(points[i], out);
    *out = 0;
    return utf8;
  });
}

bool String::operator==(const String& other) const
{
  // Strings sharing a block are equal without comparing text.
  if (this->d == other.d)
    return true;
  const int length = this->Length();
  return length == other.Length() &&
         std::memcmp(this->CodePoints(), other.CodePoints(), length * sizeof(CodePoint)) == 0;
}

bool String::operator==(const char* text) const
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text != nullptr ? text : "");
  int i = 0;
  // Each code point is compared with one byte's unsigned value; the match needs both sides to end
  // together.
  for (; i < length && bytes[i] != 0; i++)
    if (points[i] != bytes[i])
      return false;
  return i == length && bytes[i] == 0;
}

bool String::operator<(const String& other) const
{
  const CodePoint* a = this->CodePoints();
  const CodePoint* b = other.CodePoints();
  // Ordered by code point value; a proper prefix sorts first.
  return std::lexicographical_compare(a, a + this->Length(), b, b + other.Length());
}

String String::Substring(int start, int count) const
{
  const int length = this->Length();
  // Written as start > length - count so that start + count cannot overflow.
  if (start < 0 || count < 0 || start > length - count)
  {
    Error("String::Substring - index out of bounds");
    return String();
  }
  // The whole text is returned by sharing this block.
  if (start == 0 && count == length)
    return *this;
  String result;
  if (count > 0)
    result.Edit(0).assign(*this->d->s, static_cast<size_t>(start), static_cast<size_t>(count));
  return result;
}

String String::SubstringFrom(int start) const
{
  return this->Substring(start, this->Length() - start);
}

int String::FindChar(char16_t c, int start) const
{
  const int length = this->Length();
  // start may equal length, which searches nothing and returns -1.
  if (start < 0 || start > length)
  {
    Error("index out of bounds");
    return -1;
  }
  const CodePoint* points = this->CodePoints();
  for (int i = start; i < length; i++)
    if (points[i] == c)
      return i;
  return -1;
}

int String::FindLastChar(char16_t c, int start) const
{
  const int length = this->Length();
  // A negative start searches from the last code point.
  if (start < 0)
    start = length - 1;
  else if (start >= length)
  {
    Error("index out of bounds");
    return -1;
  }
  const CodePoint* points = this->CodePoints();
  for (int i = start; i >= 0; i--)
    if (points[i] == c)
      return i;
  return -1;
}

int String::FindLastOf(const String& charSet) const
{
  const CodePoint* points = this->CodePoints();
  for (int i = this->Length() - 1; i >= 0; i--)
    if (InSet(points[i], charSet))
      return i;
  return -1;
}

int String::FindInvalidPathChar() const
{
  const String& invalid = InvalidPathChars();
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  for (int i = 0; i < length; i++)
    if (InSet(points[i], invalid))
      return i;
  return -1;
}

bool String::ContainsAny(const String& charSet) const
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  for (int i = 0; i < length; i++)
    if (InSet(points[i], charSet))
      return true;
  return false;
}

bool String::ContainsOnly(const String& charSet) const
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  // An empty text contains only set members, so it returns true, while ContainsAny on it returns
  // false.
  for (int i = 0; i < length; i++)
    if (!InSet(points[i], charSet))
      return false;
  return true;
}

bool String::MatchPattern(const String& patternText) const
{
  // Each '*' may have to give back characters; only the latest one needs to, because a later
  // '*' can absorb whatever an earlier one would have taken. This keeps the match linear in
  // the pattern for each text position instead of exponential in the number of '*'.
  const CodePoint* text = this->CodePoints();
  const int textEnd = this->Length();
  const CodePoint* pattern = patternText.CodePoints();
  const int patternEnd = patternText.Length();
  int t = 0;
  int p = 0;
  int starP = -1;
  int starT = 0;
  while (true)
  {
    // A '*' records where to resume: starP is the element after it, and starT is the text position
    // it has consumed up to.
    if (p < patternEnd && pattern[p] == '*')
    {
      starP = ++p;
      starT = t;
      // A trailing '*' matches all remaining text.
      if (p == patternEnd)
        return true;
      continue;
    }
    if (p == patternEnd && t == textEnd)
      return true;
    // Matching fails when either side has run out.
    const int next = p < patternEnd && t < textEnd ? MatchOne(pattern, patternEnd, p, text[t]) : -1;
    if (next >= 0)
    {
      p = next;
      t++;
      continue;
    }
    if (starP < 0 || starT >= textEnd)
      return false;
    // Backtrack: the latest '*' absorbs one more code point. Example: "a*c" on "abc" fails 'c'
    // against 'b', retries from t 2, then matches.
    p = starP;
    t = ++starT;
  }
}

String& String::TrimLeft(const String& charSet)
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  int count = 0;
  // Counts leading set members. If all are trimmed, the result is empty.
  while (count < length && InSet(points[count], charSet))
    count++;
  if (count > 0)
    *this = this->SubstringFrom(count);
  return *this;
}

String& String::TrimRight(const String& charSet)
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  int end = length;
  while (end > 0 && InSet(points[end - 1], charSet))
    end--;
  if (end < length)
    *this = this->Substring(0, end);
  return *this;
}

String& String::Replace(const String& pattern, const String& replacement)
{
  const int length = this->Length();
  const int patternLength = pattern.Length();
  // Empty text or empty pattern leaves the string unchanged.
  if (length == 0 || patternLength == 0)
    return *this;
  const CodePoint* points = this->CodePoints();
  const CodePoint* wanted = pattern.CodePoints();
  String result;
  int copied = 0;
  // Matches are non-overlapping, left to right. Example: "aaa" with "aa" replaced by "b" gives
  // "ba".
  for (int i = 0; i + patternLength <= length;)
  {
    if (std::memcmp(points + i, wanted, patternLength * sizeof(CodePoint)) == 0)
    {
      result.AppendCodePoints(points + copied, i - copied);
      result.AppendCodePoints(replacement.CodePoints(), replacement.Length());
      i += patternLength;
      copied = i;
    }
    else
      i++;
  }
  // copied stays 0 only when nothing matched, since every match advances past a pattern of at
  // least one code point.
  if (copied == 0)
    return *this;
  result.AppendCodePoints(points + copied, length - copied);
  *this = std::move(result);
  return *this;
}

String& String::ReplaceChar(char16_t from, char16_t to)
{
  return this->Replace(FromChar(from), FromChar(to));
}

String& String::ReplaceChars(const String& charSet, char16_t c)
{
  F_ASSERT(charSet.IsValid());
  const int length = this->Length();
  if (length == 0)
    return *this;
  // Edit makes the block private so the in-place writes affect only this string.
  CodePoint* points = this->Edit(length).ptr();
  for (int i = 0; i < length; i++)
    if (InSet(points[i], charSet))
      points[i] = c;
  return *this;
}

String& String::ToLower()
{
  const int length = this->Length();
  if (length == 0)
    return *this;
  CodePoint* points = this->Edit(length).ptr();
  // Mapped one code point at a time, so the length never changes.
  for (int i = 0; i < length; i++)
    points[i] = static_cast<CodePoint>(towlower_l(static_cast<wint_t>(points[i]), CaseLocale()));
  return *this;
}

String& String::ToUpper()
{
  const int length = this->Length();
  if (length == 0)
    return *this;
  CodePoint* points = this->Edit(length).ptr();
  for (int i = 0; i < length; i++)
    points[i] = static_cast<CodePoint>(towupper_l(static_cast<wint_t>(points[i]), CaseLocale()));
  return *this;
}

String& String::Reverse()
{
  const int length = this->Length();
  if (length == 0)
    return *this;
  CodePoint* points = this->Edit(length).ptr();
  // Code points are stored whole, so reversing never splits a surrogate pair.
  std::reverse(points, points + length);
  return *this;
}

int String::Tokenize(const String& separators, bool skipEmpty, Array<String>& tokens) const
{
  const CodePoint* points = this->CodePoints();
  const int length = this->Length();
  int appended = 0;
  int start = 0;
  // The pass runs to length, so the end of the text closes the last token like a separator.
  for (int i = 0; i <= length; i++)
  {
    if (i < length && !InSet(points[i], separators))
      continue;
    // With skipEmpty false, a text without separators is one token and the empty text none.
    if (i > start || (!skipEmpty && length > 0))
    {
      String token;
      token.AppendCodePoints(points + start, i - start);
      tokens.Append(token);
      appended++;
    }
    start = i + 1;
  }
  // Tokens are appended to what the array already holds; the return value counts only the new
  // ones.
  return appended;
}

Array<String> String::Split(const String& separators, bool skipEmpty) const
{
  Array<String> tokens;
  this->Tokenize(separators, skipEmpty, tokens);
  return tokens;
}

String String::Join(const Array<String>& elements, const String& separator)
{
  String result;
  // An empty array gives an empty string; the first element is shared by Append rather than
  // copied.
  for (int i = 0; i < elements.Size(); i++)
  {
    if (i > 0)
      result.Append(separator);
    result.Append(elements[i]);
  }
  return result;
}

uint32_t HashKey(const String& key)
{
  // Hashes the UTF-16 view's bytes up to the first zero unit, so a code point 0 inside the text
  // ends the hashed range.
  const char16_t* units = key.AsWideCharPtr();
  size_t count = 0;
  while (units[count] != 0)
    count++;
  return HashCode::Compute(units, count * sizeof(char16_t));
}

const String& InvalidPathChars()
{
  static const String chars = [] {
    char16_t units[36];
    // Control characters 0 to 31, then the four characters " < > |.
    for (int i = 0; i < 32; i++)
      units[i] = static_cast<char16_t>(i);
    units[32] = u'"';
    units[33] = u'<';
    units[34] = u'>';
    units[35] = u'|';
    String text;
    // The count is passed explicitly, so unit 0 is kept as a code point rather than ending the
    // text.
    text.AppendWideChars(units, 36);
    return text;
  }();
  return chars;
}

String operator+(const String& left, const String& right)
{
  String result(left);
  result.Append(right);
  return result;
}

String operator+(const String& left, const char* right)
{
  String result(left);
  result.Append(right);
  return result;
}

String operator+(const char* left, const String& right)
{
  String result(left);
  result.Append(right);
  return result;
}

String operator+(const char16_t* left, const String& right)
{
  // The char16_t text is decoded through the UTF-16 constructor before right is appended.
  String result(left);
  result.Append(right);
  return result;
}

String operator+(const String& left, char16_t right)
{
  // Goes through ConcatChar, which copies left and appends one code point.
  return String::ConcatChar(left, right);
}
} // namespace F
