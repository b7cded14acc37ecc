#pragma once
// F::App::Settings: an INI-style settings file held in memory, with typed queries, and written
// back into its file keeping the file's comments, blank lines and order.
//
// A file holds sections ("[name]") with properties ("key=value"), comments (lines starting
// with ';', and the rest of a line from an unquoted, unescaped ';') and blank lines. Values
// holding white space, '=', ';' or a quote are written in double quotes. Malformed lines are
// reported as warnings with their line numbers and skipped; they never stop loading or saving.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/io/uri.h"
#include "framework/util/array.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"

namespace F::App
{
class Settings : public RefCounted
{
  F_DECLARE_CLASS(Settings);

public:
  /// How the parser classifies one line of a settings file.
  enum LineKind
  {
    SectionLine = 0,
    PropertyLine = 1,
    CommentLine = 2,
    EmptyLine = 3,
    InvalidSectionLine = 4,
    InvalidPropertyLine = 5
  };
  /// One parsed line: the section name or the key and value, as its kind has them.
  struct Line
  {
    LineKind kind = EmptyLine;
    String name;
    String value;
  };

  Settings() = default;
  ~Settings() override;
  static Ptr<Settings> Create();
  /// The settings of the file, or null when it does not exist or cannot be read.
  static Ptr<Settings> Load(const Io::URI& uri);
  /// Writes the settings into the file, keeping the layout of an existing file. The file is
  /// written under a temporary name beside it and then put in its place, so that a crash while
  /// saving leaves the old file whole. False when the existing file cannot be read or the new
  /// one cannot be written. A broken section line is kept, so that its properties stay
  /// ignored instead of joining the section above.
  static bool Save(const Ptr<Settings>& settings, const Io::URI& uri);
  /// Classifies one line of a settings file.
  static Line ParseLine(const String& text);

  /// The value, or `defaultValue` when the section or the key is missing.
  String GetValue(const String& section, const String& key, const String& defaultValue) const;
  /// Sets the value, adding the section and the key at the end of their order when missing.
  void SetValue(const String& section, const String& key, const String& value);
  bool HasKey(const String& section, const String& key) const;
  Array<String> GetSectionNames() const;
  Array<String> GetKeys(const String& section) const;
  /// The leading digits of the value as by atoi (none: 0).
  int GetInt(const String& section, const String& key, int defaultValue) const;
  float GetFloat(const String& section, const String& key, float defaultValue) const;
  /// true/false, yes/no, on/off, 1/0 in any case. Any other text is reported as a warning and
  /// gives the default: a typing error in the file must not end the program.
  bool GetBool(const String& section, const String& key, bool defaultValue) const;
  void SetInt(const String& section, const String& key, int value);
  /// Brings the key's number into [minimum, maximum]: a value outside is replaced by the nearer
  /// bound, a value that starts with no number (read as 0, like GetInt) by 0 brought into the
  /// range, each with a warning naming the key. A missing key stays missing (its reader's
  /// default applies); a number in range stays as written. True when the value was replaced.
  /// The number is read wide, so a value past the int range counts as too large, not as what
  /// atoi's overflow makes of it.
  bool ClampInt(const String& section, const String& key, int minimum, int maximum);
  /// The same for a number with a fraction, as GetFloat reads it; "nan" is no number.
  bool ClampFloat(const String& section, const String& key, float minimum, float maximum);
  /// Sections in order, each "[name]" and its "key=value" lines, separated by blank lines.
  String ToString() const;
  void Clear();

private:
  struct Section
  {
    String name;
    Array<String> keys;
    Array<String> values;
    Dictionary<String, int> index;
  };

  /// The position of the section, or -1.
  int FindSection(const String& name) const;
  /// The position of the key in the section, or -1.
  static int FindKey(const Section& section, const String& key);
  bool ClampNumber(const String& section, const String& key, double minimum, double maximum, bool whole);
  static String PropertyText(const String& key, const String& value);
  static String SectionText(const String& name);

  Array<Section> sections;
  Dictionary<String, int> sectionIndex;
};
} // namespace F::App
