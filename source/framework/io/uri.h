#pragma once
// F::Io::URI: the address of every file, archive entry and memory stream of the system.
//
// A text without a scheme is a "file" URI, so plain paths may be given wherever a URI is
// expected: relative paths, absolute Linux paths ("/home/x/a.db") and drive paths ("C:/a").
// A ':' counts as the end of a scheme only when the text before it is a scheme name (a letter,
// then letters, digits, '+', '-' or '.'), so "data/a:b.txt" and "/tmp/x:y" stay paths.
#include "framework/util/dictionary.h"
#include "framework/util/string.h"

namespace F::Io
{
class URI
{
public:
  /// Empty parts and port -1.
  URI() = default;
  URI(const String& text) { this->Set(text); }
  URI(const char* text) { this->Set(String(text)); }

  /// Parses the text into the seven parts; an empty text leaves the URI empty.
  void Set(const String& text);
  /// Sets the local path from the code points [start, end) of text: separator runs ('/' and
  /// '\') become one '/', a network path keeps its leading "//", "/C:/x" loses the leading '/'
  /// (but "/C:x", a Linux path, keeps it), and a drive letter is upper-cased.
  void ParseLocalPath(const String& text, int start, int end);

  const String& Scheme() const { return this->scheme; }
  const String& UserInfo() const { return this->userInfo; }
  const String& Host() const { return this->host; }
  int Port() const { return this->port; }
  const String& LocalPath() const { return this->localPath; }
  const String& Query() const { return this->query; }
  const String& Fragment() const { return this->fragment; }

  void SetScheme(const String& value) { this->scheme = value; }
  void SetUserInfo(const String& value) { this->userInfo = value; }
  void SetHost(const String& value) { this->host = value; }
  void SetPort(int value) { this->port = value; }
  void SetLocalPath(const String& value) { this->localPath = value; }
  void SetQuery(const String& value) { this->query = value; }
  void SetFragment(const String& value) { this->fragment = value; }

  /// userInfo@host:port, parts left out when empty (port when negative); empty without host.
  String Authority() const;
  /// The composed text; with the flag a URI without authority gets "scheme:" instead of
  /// "scheme://" (the form SQLite expects of file names).
  String AsString(bool colonOnlyWithoutAuthority = false) const;
  /// The query's key=value pairs separated by '&'. A further '=' inside a value is dropped; a
  /// pair with an empty key or value is skipped.
  Dictionary<String, String> ParseQuery() const;
  /// Percent-escapes every byte of the UTF-8 form except letters, digits and ! ( ) * - . / : \ _
  static String Escape(const String& text);

  /// Any part is set.
  bool IsValid() const;
  bool operator==(const URI& other) const;
  bool operator!=(const URI& other) const { return !(*this == other); }

private:
  void ParseAuthority(const String& text, int start, int end);

  String scheme;
  String userInfo;
  String host;
  int port = -1;
  String localPath;
  String query;
  String fragment;
};
} // namespace F::Io
