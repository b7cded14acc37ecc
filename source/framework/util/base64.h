#pragma once
// F::Base64: decoding of Base64 text (standard alphabet, '=' padding); there is no encoder.
#include "framework/util/string.h"

namespace F
{
class Base64
{
public:
  /// New: a string whose characters are the decoded bytes (0-255); the empty string when the
  /// text is empty or its length is not a multiple of 4. The text must be ASCII.
  static String Decode(const String& text);
};
} // namespace F
