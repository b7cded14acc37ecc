// Parsing, composing and escaping of URIs, and the key-value form of their queries.
#include "framework/io/uri.h"

#include <climits>
#include <cstdlib>
#include <cwctype>
#include <string>

namespace F::Io
{
namespace
{
// Both slash kinds count, so Windows and Linux paths parse alike.
bool IsSeparator(uint32_t c)
{
  return c == '/' || c == '\\';
}

bool IsAsciiLetter(uint32_t c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(uint32_t c)
{
  return c >= '0' && c <= '9';
}

// Only a scheme name ends at the first ':'; anything else (a path with a ':' in a file name,
// a text starting with ':') is a plain path.
bool IsSchemeName(const uint32_t* text, int length)
{
  if (length == 0 || !IsAsciiLetter(text[0]))
    return false;
  for (int i = 1; i < length; i++)
  {
    const uint32_t c = text[i];
    if (!IsAsciiLetter(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.')
      return false;
  }
  return true;
}

// "C:\data" and "c:/data", but not a one-letter scheme with an authority ("s://host/p").
bool IsDrivePath(const uint32_t* text, int length)
{
  if (length <= 2 || text[1] != ':' || text[0] > 0xFFFF || !std::iswalpha(text[0]) ||
      !IsSeparator(text[2]))
    return false;
  return !(text[2] == '/' && length > 3 && text[3] == '/');
}

// Searches the half-open range [start, end) and gives -1 when c is absent.
int Find(const uint32_t* text, uint32_t c, int start, int end)
{
  for (int i = start; i < end; i++)
    if (text[i] == c)
      return i;
  return -1;
}

// The decimal value of the digits after an optional sign, clamped to the int range; no digits
// give 0.
int ParsePort(const String& text)
{
  // strtol stops at the first non-digit, so "80abc" gives 80 and "" gives 0. The clamp matters
  // where long is wider than int.
  const long value = std::strtol(text.AsCharPtr(), nullptr, 10);
  if (value > INT_MAX)
    return INT_MAX;
  if (value < INT_MIN)
    return INT_MIN;
  return static_cast<int>(value);
}
} // namespace

void URI::Set(const String& text)
{
  *this = URI();
  // The URI was reset just above, so no part of an earlier Set survives.
  const int length = text.Length();
  if (length == 0)
    return;
  const uint32_t* chars = text.CodePoints();
  const int colon = Find(chars, ':', 0, length);
  // Without a scheme the whole text is a file path, as with "C:/a" or "data/a:b.txt".
  if (colon == -1 || !IsSchemeName(chars, colon) || IsDrivePath(chars, length))
  {
    this->scheme = "file";
    this->ParseLocalPath(text, 0, length);
    return;
  }
  this->scheme = text.Substring(0, colon);
  // The scheme is stored lower-case, so "FILE:x" and "file:x" parse to the same scheme.
  this->scheme.ToLower();

  int pos = colon + 1;
  int end = length;
  bool hasAuthority = false;
  // Only "//" right after the colon introduces an authority; "file:/home/a.db" goes straight to
  // the path.
  if (end - pos >= 2 && chars[pos] == '/' && chars[pos + 1] == '/')
  {
    pos += 2;
    hasAuthority = true;
  }
  // The fragment is cut off before the query is searched, so a '?' inside the fragment stays part
  // of it.
  const int hash = Find(chars, '#', pos, end);
  if (hash != -1)
  {
    this->fragment = text.SubstringFrom(hash + 1);
    end = hash;
  }
  const int question = Find(chars, '?', pos, end);
  if (question != -1)
  {
    this->query = text.Substring(question + 1, end - question - 1);
    end = question;
  }
  if (hasAuthority)
  {
    const int slash = Find(chars, '/', pos, end);
    if (slash != -1 && slash != pos)
    {
      this->ParseAuthority(text, pos, slash);
      pos = slash + 1;
    }
  }
  if (pos < end)
    this->ParseLocalPath(text, pos, end);
}

void URI::ParseAuthority(const String& text, int start, int end)
{
  const uint32_t* chars = text.CodePoints();
  String user;
  int pos = start;
  // Example: "u@h:8080" gives user info "u", host "h" and port 8080. Without a ':' the port stays
  // -1, and "h:" gives port 0.
  const int at = Find(chars, '@', pos, end);
  if (at != -1)
  {
    user = text.Substring(pos, at - pos);
    pos = at + 1;
  }
  int portValue = -1;
  int hostEnd = end;
  const int colon = Find(chars, ':', pos, end);
  if (colon != -1)
  {
    portValue = ParsePort(text.Substring(colon + 1, end - colon - 1));
    hostEnd = colon;
  }
  this->userInfo = user;
  this->host = text.Substring(pos, hostEnd - pos);
  this->port = portValue;
}

void URI::ParseLocalPath(const String& text, int start, int end)
{
  const uint32_t* chars = text.CodePoints();
  String path;
  int pos = start;
  // "\\srv\a" keeps its network prefix and becomes "//srv/a".
  if (end - pos >= 2 && chars[pos] == '\\' && chars[pos + 1] == '\\')
  {
    path = "//";
    pos += 2;
  }
  else
  {
    // "/C:/x" is a drive path written as a URI path; "/C:x" is a Linux file in the root folder.
    int drive = pos;
    while (drive < end && IsSeparator(chars[drive]))
      drive++;
    // "/C:/x" and "/C:" start the path at the letter and give "C:/x" and "C:"; "/C:x" keeps its
    // '/'.
    if (drive > pos && end - drive >= 2 && IsAsciiLetter(chars[drive]) && chars[drive + 1] == ':' &&
        (end - drive == 2 || IsSeparator(chars[drive + 2])))
      pos = drive;
  }

  int runStart = pos;
  for (int i = pos; i < end; i++)
  {
    if (!IsSeparator(chars[i]))
      continue;
    path.Append(text.Substring(runStart, i - runStart));
    // A separator right after the network prefix joins the prefix instead of adding a third '/'.
    const bool continuesNetworkPrefix = path.Length() == 2 && i == pos && path == "//";
    if (!continuesNetworkPrefix)
      path.AppendChar(u'/');
    // Separator runs collapse into one '/': "a//b\\c" gives "a/b/c", and a trailing run stays as
    // one '/'.
    while (i + 1 < end && IsSeparator(chars[i + 1]))
      i++;
    runStart = i + 1;
  }
  path.Append(text.Substring(runStart, end - runStart));

  // Only a drive letter followed by '/' is upper-cased: "c:/data" becomes "C:/data", while "c:"
  // stays as it is.
  if (path.Length() > 2 && path.CharAt(1) == u':' && path.CharAt(2) == u'/' &&
      path.CodePoints()[0] <= 0xFFFF)
    path[0] = static_cast<char16_t>(std::towupper(static_cast<wint_t>(path.CodePoints()[0])));
  this->localPath = path;
}

String URI::Authority() const
{
  // Without a host, the user info and port are left out too.
  if (this->host.IsEmpty())
    return String();
  String text;
  if (!this->userInfo.IsEmpty())
  {
    text.Append(this->userInfo);
    text.AppendChar(u'@');
  }
  text.Append(this->host);
  if (this->port >= 0)
  {
    text.AppendChar(u':');
    text.Append(std::to_string(this->port).c_str());
  }
  return text;
}

String URI::AsString(bool colonOnlyWithoutAuthority) const
{
  String text;
  const String authority = this->Authority();
  if (!this->scheme.IsEmpty())
  {
    text.Append(this->scheme);
    text.Append(colonOnlyWithoutAuthority && authority.IsEmpty() ? ":" : "://");
  }
  if (!authority.IsEmpty())
  {
    text.Append(authority);
    // Paths parsed after an authority have no leading '/', so one is inserted between the
    // authority and the path.
    if (!this->localPath.IsEmpty() && this->localPath.CharAt(0) != u'/')
      text.AppendChar(u'/');
  }
  if (!this->localPath.IsEmpty())
  {
    if (this->localPath.Length() > 1 && this->localPath.CharAt(1) == u':')
      text.AppendChar(u'/');
    text.Append(this->localPath);
  }
  if (!this->query.IsEmpty())
  {
    text.AppendChar(u'?');
    text.Append(this->query);
  }
  if (!this->fragment.IsEmpty())
  {
    text.AppendChar(u'#');
    text.Append(this->fragment);
  }
  return text;
}

Dictionary<String, String> URI::ParseQuery() const
{
  Dictionary<String, String> pairs;
  if (this->query.IsEmpty())
    return pairs;
  // Keys and values are collected as bytes and decoded as UTF-8 once complete, so that names
  // beyond ASCII (an archive entry "gui/Straße.png") arrive intact.
  std::string key;
  std::string value;
  bool inValue = false;
  const char* bytes = this->query.AsCharPtr();
  // The loop also handles the terminating zero, so the last pair is stored at the end of the
  // query. "a=1&b=&c=3" gives a=1 and c=3; "a=b=c" gives a=bc.
  for (const char* p = bytes;; p++)
  {
    const char c = *p;
    if (c == '=')
      inValue = true;
    else if (c == '&' || c == '\0')
    {
      if (!key.empty() && !value.empty())
        pairs.Set(String::FromUtf8Chars(key.data(), static_cast<int>(key.size())),
                  String::FromUtf8Chars(value.data(), static_cast<int>(value.size())));
      key.clear();
      value.clear();
      inValue = false;
      if (c == '\0')
        break;
    }
    else
      (inValue ? value : key) += c;
  }
  return pairs;
}

String URI::Escape(const String& text)
{
  static const char hexDigits[] = "0123456789abcdef";
  std::string escaped;
  for (const char* p = text.AsCharPtr(); *p != '\0'; p++)
  {
    // Each byte of the UTF-8 form is escaped on its own, so a two-byte character becomes two
    // escapes. A space, 0x20, gives c >> 4 = 2 and c & 15 = 0, hence "%20".
    const unsigned char c = static_cast<unsigned char>(*p);
    const bool kept = IsAsciiLetter(c) || IsDigit(c) || c == '!' || c == '(' || c == ')' ||
      c == '*' || c == '-' || c == '.' || c == '/' || c == ':' || c == '\\' || c == '_';
    if (kept)
      escaped += static_cast<char>(c);
    else
    {
      escaped += '%';
      escaped += hexDigits[c >> 4];
      escaped += hexDigits[c & 15];
    }
  }
  return String(escaped.c_str());
}

bool URI::IsValid() const
{
  // A port of 0 or more is enough on its own to make the URI valid.
  return !this->scheme.IsEmpty() || !this->userInfo.IsEmpty() || !this->host.IsEmpty() ||
    this->port >= 0 || !this->localPath.IsEmpty() || !this->query.IsEmpty() ||
    !this->fragment.IsEmpty();
}

bool URI::operator==(const URI& other) const
{
  // Parts are compared as stored. Set lower-cases only the scheme, so hosts or paths that differ
  // in case are unequal.
  return this->scheme == other.scheme && this->userInfo == other.userInfo &&
    this->host == other.host && this->port == other.port &&
    this->localPath == other.localPath && this->query == other.query &&
    this->fragment == other.fragment;
}
} // namespace F::Io
