// UnmaskKey: each key character is its masked byte combined with the mask characters at its
// position and at the mirrored position, its index and its parity.
#include "game/keys/unmaskkey.h"

#include "framework/core/debug.h"
#include "framework/util/base64.h"

#include <string.h>

namespace
{
/// Keys are this long; longer masks are cut to it.
constexpr int MaxKeyLength = 32;

unsigned char MaskByte(const F::String& keyMask, int index)
{
  const int length = keyMask.Length();
  const int mirrored = length - 1 - index;
  const unsigned parity = (index % 2) == 0 ? 0x5A : 0xA5;
  return static_cast<unsigned char>(keyMask.CharAt(index) * 3u + keyMask.CharAt(mirrored) * 5u +
                                    static_cast<unsigned>(index) * 17u + parity);
}
} // namespace

F::String UnmaskKey(const F::String& maskedText, const F::String& keyMask)
{
  const F::String encrypted = F::Base64::Decode(maskedText);
  F_ASSERT(encrypted.Length() == keyMask.Length());
  if (encrypted.Length() != keyMask.Length() || encrypted.Length() > MaxKeyLength)
    return F::String();
  char key[MaxKeyLength];
  const int length = encrypted.Length();
  for (int i = length - 1; i >= 0; --i)
    key[i] = static_cast<char>(static_cast<unsigned char>(encrypted.CharAt(i)) ^ MaskByte(keyMask, i));
  F::String result;
  result.AssignChars(key, length);
  explicit_bzero(key, sizeof key);
  return result;
}
