// The id text codec: encoding, decoding into a sink, and counting of id texts.
#include "game/db/idtext.h"

#include "framework/core/debug.h"

#include <climits>
#include <cstdint>
#include <string>

namespace
{
/// Numbers decoded when the caller gives no count.
constexpr int DefaultDecodeLimit = 128;
/// Digits one number may have; a twelfth is a buffer overflow.
constexpr int MaxDigits = 11;

bool IsDigit(std::uint32_t c) { return c >= '0' && c <= '9'; }

// Sink for DecodeIdArray: the context is the F::Array<int> that receives each id.
void AppendToArray(int id, void* context) { static_cast<F::Array<int>*>(context)->Append(id); }
} // namespace

bool EncodeIds(F::String& text, const int* ids, int count)
{
  // The digits are gathered first, so that the text is changed once.
  std::string digits;
  digits.reserve(static_cast<size_t>(count) * 8);
  bool valid = true;
  // The loop stops at the first negative id. The ids before it are still appended, so the text
  // ends with that prefix and the result is false. Ids {3, 8} give "3;8;".
  for (int i = 0; i < count && valid; ++i)
  {
    valid = ids[i] >= 0;
    if (valid)
      digits.append(std::to_string(ids[i])).push_back(';');
  }
  text.Append(digits.c_str());
  if (!valid)
    F::Warning("EncodeIds: negative id encountered");
  return valid;
}

int DecodeIds(const F::String& text, void* context, int count, IdSink sink)
{
  // A negative count means the default limit of 128 numbers.
  const int limit = count >= 0 ? count : DefaultDecodeLimit;
  const std::uint32_t* c = text.CodePoints();
  int delivered = 0;
  int digits = 0;
  std::int64_t value = 0;
  // Stops once the limit is reached, leaving the rest of the text unread and unchecked.
  while (delivered < limit)
  {
    const std::uint32_t code = *c++;
    if (code == 0 || code == ';')
    {
      if (digits > 0)
      {
        // Up to 11 digits are accepted, so values above INT_MAX are clamped to INT_MAX rather than
        // wrapped.
        sink(value > INT_MAX ? INT_MAX : static_cast<int>(value), context);
        delivered++;
        digits = 0;
        value = 0;
      }
      if (code == 0)
        return delivered;
    }
    else if (IsDigit(code))
    {
      if (digits == MaxDigits)
      {
        F::Warning("DecodeIds: buffer overflow");
        // Ids already passed to the sink stay delivered even though -1 is returned.
        return -1;
      }
      value = value * 10 + static_cast<int>(code - '0');
      digits++;
    }
    else
    {
      F::Warning("DecodeIds: Invalid codepoint");
      return -1;
    }
  }
  return delivered;
}

int NumEncodedIds(const F::String& text)
{
  int entries = 0;
  bool inNumber = false;
  for (const std::uint32_t* c = text.CodePoints();; ++c)
  {
    // Empty fields are not counted: "3;;8" and "3;8;" both count 2, and the empty text counts 0.
    if (*c == 0 || *c == ';')
    {
      if (inNumber)
        entries++;
      inNumber = false;
      if (*c == 0)
        return entries;
    }
    else if (IsDigit(*c))
      inNumber = true;
    else
    {
      F::Warning("NumEncodedIds: Invalid codepoint");
      return -1;
    }
  }
}

namespace DataUtil
{
F::String EncodeIdArray(const F::Array<int>& ids)
{
  F::String text;
  if (!EncodeIds(text, ids.begin(), ids.Size()))
    return F::String();
  return text;
}

F::String EncodeIdTuple(int a, int b, int c, int d)
{
  const int ids[] = {a, b, c, d};
  int count = 0;
  // A negative argument ends the tuple, so (4, 7, -1, 9) encodes as "4;7;" and 9 is dropped.
  while (count < 4 && ids[count] >= 0)
    count++;
  F::String text;
  EncodeIds(text, ids, count);
  return text;
}

F::Array<int> DecodeIdArray(const F::String& text)
{
  F::Array<int> ids;
  // On a decode error, ids that were appended before the error are discarded, so the caller gets
  // an empty array.
  if (DecodeIds(text, &ids, -1, AppendToArray) < 0)
    ids.Clear();
  return ids;
}
} // namespace DataUtil
