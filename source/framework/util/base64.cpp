// Base64 decoding, four characters to three bytes.
#include "framework/util/base64.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <cctype>
#include <cstring>

namespace
{
const char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool IsBase64(unsigned char c)
{
  // NUL counts as part of the alphabet so that padding slots, which Decode feeds in as 0, pass the
  // assertion in Value.
  return c == 0 || std::isalnum(c) || c == '+' || c == '/';
}

/// The alphabet value of c; 255 for NUL and for anything outside the alphabet.
unsigned Value(unsigned char c)
{
  F_ASSERT(IsBase64(c));
  // strchr would match the string's terminator for 0, so NUL is sent straight to 255 instead.
  const char* found = c != 0 ? std::strchr(Alphabet, c) : nullptr;
  return found != nullptr ? static_cast<unsigned>(found - Alphabet) : 255;
}
} // namespace

namespace F
{
String Base64::Decode(const String& text)
{
  const int length = text.Length();
  if (length == 0 || length % 4 != 0)
    return String();
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text.AsCharPtr());
  // This length stops at the first NUL, so any groups after an embedded NUL are never decoded.
  const int byteLength = static_cast<int>(std::strlen(text.AsCharPtr()));
  char16_t* decoded = static_cast<char16_t*>(Memory::Alloc(Memory::DefaultHeap, sizeof(char16_t) * (length / 4 * 3)));
  int count = 0;
  for (int o = 0; o + 4 <= byteLength && o < length; o += 4)
  {
    const unsigned char* group = bytes + o;
    int n = 4;
    // Only the second to fourth characters are checked for '='; the first one found sets how many
    // are real, so "QQ==" gives n = 2.
    for (int k = 1; k < 4; ++k)
    {
      if (group[k] == '=')
      {
        n = k;
        break;
      }
    }
    unsigned values[4];
    for (int k = 0; k < 4; ++k)
      values[k] = Value(k < n ? group[k] : 0);
    const unsigned p = values[0], q = values[1], r = values[2], s = values[3];
    const unsigned char out[3] = {
      static_cast<unsigned char>(((p << 2) | ((q >> 4) & 3)) & 255),
      static_cast<unsigned char>(((q << 4) | ((r >> 2) & 15)) & 255),
      static_cast<unsigned char>(((r << 6) + s) & 255),
    };
    // A group with n real characters yields n - 1 bytes: 4 give 3, 3 give 2, 2 give 1.
    for (int k = 0; k < n - 1; ++k)
      decoded[count++] = out[k];
  }
  String result;
  // Each decoded byte becomes one UTF-16 character with a value from 0 to 255.
  result.AssignWideChars(decoded, count);
  Memory::Free(Memory::DefaultHeap, decoded);
  return result;
}
} // namespace F
