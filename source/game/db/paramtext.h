#pragma once
// Parameter texts: small key-value sets stored in one text column as 'key=value;'.
//
// Keys and values may hold any text: '%' and ';' in them (and '=' in keys) are written as
// '%25', '%3B' and '%3D', so a text without those characters is written as it is, and a '%'
// that starts none of the three codes reads as itself.
#include "framework/time/datetime.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"

namespace DataUtil
{
using Params = F::Dictionary<F::String, F::String>;

/// Reads a parameter text. A piece without "=" or with an empty key gives the empty dictionary;
/// a later piece of the same key replaces the earlier value.
Params DecodeParams(const F::String& text);
/// 'key=value;' for every entry in iteration order.
F::String EncodeParams(const Params& params);
/// Replaces every '${key}' in the text by the key's value, entry by entry.
F::String ExpandParams(const F::String& text, const Params& params);

/// Stores the id text of the array with "/" in place of ";" ('3/8/').
void SetIdArrayParam(Params& params, const F::String& key, const F::Array<int>& ids);
/// The array stored under the key, or the default array when the key is missing.
F::Array<int> GetIdArrayParam(const Params& params, const F::String& key, const F::Array<int>& defaultIds);

/// The key's value read by atoi, or the default.
int GetIntParam(const Params& params, const F::String& key, int defaultValue);
/// Stores the value as "%d".
void SetIntParam(Params& params, const F::String& key, int value);
/// The key's value as a truth value, or the default; a value that is no truth value warns
/// "GetBoolParam: invalid value" and gives the default.
bool GetBoolParam(const Params& params, const F::String& key, bool defaultValue);
/// Stores "1" or "0".
void SetBoolParam(Params& params, const F::String& key, bool value);
/// The key's value read by atof, or the default.
float GetFloatParam(const Params& params, const F::String& key, float defaultValue);
/// Stores the value as "%.6f".
void SetFloatParam(Params& params, const F::String& key, float value);
/// The key's value read as a date-time text, or the default.
F::DateTime GetDateTimeParam(const Params& params, const F::String& key, F::DateTime defaultValue);
} // namespace DataUtil
