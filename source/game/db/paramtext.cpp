// Parameter texts: reading, writing and expanding 'key=value;' texts, and their typed values.
#include "game/db/paramtext.h"

#include "framework/core/debug.h"
#include "game/db/idtext.h"

namespace DataUtil
{
namespace
{
int HexValue(std::uint32_t c)
{
  if (c >= '0' && c <= '9')
    return static_cast<int>(c - '0');
  if (c >= 'A' && c <= 'F')
    return static_cast<int>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f')
    return static_cast<int>(c - 'a' + 10);
  return -1;
}

// Values keep '=' because DecodeParams splits each piece at its first '='; only keys must hide it.
F::String Escape(const F::String& text, bool isKey)
{
  F::String escaped(text);
  // '%' first, so that the codes written for the others stay as they are.
  escaped.Replace("%", "%25").Replace(";", "%3B");
  if (isKey)
    escaped.Replace("=", "%3D");
  return escaped;
}

// plain collects the text before each decoded code; copied marks where the untouched rest begins.
F::String Unescape(const F::String& text)
{
  if (text.FindChar(u'%') < 0)
    return text;
  F::String plain;
  const std::uint32_t* points = text.CodePoints();
  const int length = text.Length();
  int copied = 0;
  // Stopping two before the end keeps both hex digits in range.
  for (int i = 0; i + 2 < length; ++i)
  {
    if (points[i] != '%')
      continue;
    const int high = HexValue(points[i + 1]);
    const int low = HexValue(points[i + 2]);
    const int code = high < 0 || low < 0 ? -1 : high * 16 + low;
    // Only these three codes decode, with hex digits in either case; "a%3Bb%zz" becomes "a;b%zz".
    if (code != '%' && code != ';' && code != '=')
      continue;
    plain += text.Substring(copied, i - copied);
    plain.AppendChar(static_cast<char16_t>(code));
    i += 2;
    // Skipping past both digits means the decoded character never starts another code, so "%2541"
    // gives "%41".
    copied = i + 1;
  }
  return plain + text.SubstringFrom(copied);
}
} // namespace

Params DecodeParams(const F::String& text)
{
  Params params;
  const F::Array<F::String> pieces = text.Split(";", true);
  for (const F::String& piece : pieces)
  {
    const int equals = piece.FindChar(u'=');
    // equals is -1 without '=' and 0 for an empty key; either also discards the pieces already
    // read. Any later '=' stays in the value.
    if (equals <= 0)
      return Params();
    params.Set(Unescape(piece.Substring(0, equals)), Unescape(piece.SubstringFrom(equals + 1)));
  }
  return params;
}

F::String EncodeParams(const Params& params)
{
  F::String text;
  for (auto it = params.begin(); it != params.end(); ++it)
    text += Escape(it.Key(), true) + "=" + Escape(it.Value(), false) + ";";
  return text;
}

F::String ExpandParams(const F::String& text, const Params& params)
{
  F::String expanded(text);
  // Replacements run in iteration order on the growing result, so a value holding '${other}' may
  // be expanded by a later entry.
  for (auto it = params.begin(); it != params.end(); ++it)
    expanded.Replace("${" + it.Key() + "}", it.Value());
  return expanded;
}

void SetIdArrayParam(Params& params, const F::String& key, const F::Array<int>& ids)
{
  // EncodeParams would escape ';' to '%3B', so '/' stands in.
  params.Set(key, EncodeIdArray(ids).ReplaceChar(u';', u'/'));
}

F::Array<int> GetIdArrayParam(const Params& params, const F::String& key, const F::Array<int>& defaultIds)
{
  auto it = params.Find(key);
  // The default goes through the same encode and decode, so a default with a negative id reads as
  // the empty array, and only its first 128 ids survive.
  F::String text = it != params.end() ? it.Value() : EncodeIdArray(defaultIds);
  return DecodeIdArray(text.ReplaceChar(u'/', u';'));
}

int GetIntParam(const Params& params, const F::String& key, int defaultValue)
{
  return params.ValueOrDefault(key, F::String::FromFormat("%d", defaultValue)).AsInt();
}

void SetIntParam(Params& params, const F::String& key, int value) { params.Set(key, F::String::FromFormat("%d", value)); }

bool GetBoolParam(const Params& params, const F::String& key, bool defaultValue)
{
  // The default text is always a valid truth value, so only a stored value can warn.
  const F::String value = params.ValueOrDefault(key, defaultValue ? "1" : "0");
  if (!value.IsValidBool())
  {
    F::Warning("GetBoolParam: invalid value");
    return defaultValue;
  }
  return value.AsBool();
}

void SetBoolParam(Params& params, const F::String& key, bool value) { params.Set(key, value ? "1" : "0"); }

float GetFloatParam(const Params& params, const F::String& key, float defaultValue)
{
  // The default is formatted and read back too, so it comes out rounded to six decimals.
  return params.ValueOrDefault(key, F::String::FromFormat("%.6f", defaultValue)).AsFloat();
}

void SetFloatParam(Params& params, const F::String& key, float value)
{
  params.Set(key, F::String::FromFormat("%.6f", static_cast<double>(value)));
}

F::DateTime GetDateTimeParam(const Params& params, const F::String& key, F::DateTime defaultValue)
{
  return F::DateTime::Parse(params.ValueOrDefault(key, defaultValue.ToDefaultString()));
}
} // namespace DataUtil
