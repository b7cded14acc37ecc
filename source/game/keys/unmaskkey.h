#pragma once
// UnmaskKey: builds one of the game's keys at run time from its stored masked text.
#include "framework/util/string.h"

/// The key of a masked text (Base64 of as many bytes as the mask has characters) and the key
/// mask (GameKeys). Asserts "encrypted.Length() == keyMask.Length()". The result is a secret:
/// hand it on, never print or log it.
F::String UnmaskKey(const F::String& maskedText, const F::String& keyMask);
