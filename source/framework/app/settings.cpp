// Parsing, querying, rendering and saving of settings files.
#include "framework/app/settings.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/memorystream.h"
#include "framework/io/safefilewriter.h"
#include "framework/io/textreader.h"
#include "framework/io/textwriter.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <vector>

namespace F::App
{
// Loads, queries, changes and saves settings text, with ParseLine as the one classifier that both
// Load and Save apply to each line. A Settings holds an ordered array of sections, each with
// parallel key and value arrays and a dictionary from key to position; sectionIndex maps section
// names to positions the same way. Save reads the existing file again and copies it line by line.
// It gives known keys their current values in place, adds missing keys at the end of their section
// and missing sections at the end. The whole text is built in memory before SafeFileWriter writes
// it. The typed getters and the clamps all pass through GetValue and SetValue as text.
F_IMPLEMENT_CLASS(Settings, "App::Settings", "STNG", RefCounted);

namespace
{
// Built once on first call and shared by Trimmed and by the right trim of line content in
// ParseLine.
const String& TrimSet()
{
  static const String set(" \t\n\r\f\v");
  return set;
}

String Trimmed(const String& text)
{
  String result = text;
  result.TrimLeft(TrimSet());
  result.TrimRight(TrimSet());
  return result;
}

// A name needs at least one character, and each must be '_', '-' or alphanumeric by iswalnum under
// the current locale, so "my key" or "a.b" make the line an invalid section or property.
bool IsValidName(const String& name)
{
  if (name.IsEmpty())
    return false;
  const uint32_t* chars = name.CodePoints();
  for (int i = 0; i < name.Length(); i++)
  {
    const uint32_t c = chars[i];
    if (c != u'_' && c != u'-' && !std::iswalnum(static_cast<wint_t>(c)))
      return false;
  }
  return true;
}

// A quote counts as escaped when the single character before it is a backslash; nothing further
// back is examined.
bool IsUnescapedQuote(const uint32_t* chars, int i, uint32_t quote)
{
  return chars[i] == quote && (i == 0 || chars[i - 1] != u'\\');
}

// A ';' lies inside quotes when an unescaped quote of one kind stands before it and another
// of the same kind after it.
bool IsInsideQuotes(const uint32_t* chars, int length, int pos)
{
  // Example: in a="x;y" the ';' at position 4 has an unescaped '"' at 2 before it and at 6 after
  // it, so it belongs to the value. The quotes are not checked for pairing, only for presence on
  // both sides.
  for (const uint32_t quote : {uint32_t(u'"'), uint32_t(u'\'')})
  {
    bool before = false;
    for (int i = pos - 1; i >= 0 && !before; i--)
      before = IsUnescapedQuote(chars, i, quote);
    bool after = false;
    for (int i = pos + 1; i < length && !after; i++)
      after = IsUnescapedQuote(chars, i, quote);
    if (before && after)
      return true;
  }
  return false;
}

// Both failure paths and an empty file return an empty array, so readable is what tells them
// apart. It starts false so that every early return reports failure.
Array<String> ReadLines(const Io::URI& uri, bool& readable)
{
  readable = false;
  Ptr<Io::Stream> stream = Io::IoDevice::Instance()->CreateStream(uri);
  F_ASSERT(stream.IsValid());
  if (!stream.IsValid())
    return Array<String>();
  stream->SetAccessMode(Io::Stream::ReadAccess);
  stream->SetAccessPattern(Io::Stream::Sequential);
  Ptr<Io::TextReader> reader(new Io::TextReader);
  reader->SetStream(stream);
  if (!reader->Open())
    return Array<String>();
  readable = true;
  Array<String> lines = reader->ReadLines();
  reader->Close();
  return lines;
}

// The line number is passed as unsigned to match the %u in the shared formats below.
void WarnAtLine(const char16_t* format, const Io::URI& uri, int lineNumber)
{
  WarningWide(format, uri.AsString().AsWideCharPtr(), static_cast<unsigned>(lineNumber));
}

// Shared by Load and Save so that both report a bad line with the same text and the same 1-based
// line number.
const char16_t OutsideSection[] = u"%s: Property found outside section property format at line %u, skipping.";
const char16_t DuplicateProperty[] = u"%s: Duplicate property found at line %u, overwriting.";
const char16_t InvalidSection[] = u"%s: Invalid section format at line %u.";
const char16_t InvalidProperty[] = u"%s: Invalid property format at line %u.";
} // namespace

Settings::~Settings()
{
  this->Clear();
}

Ptr<Settings> Settings::Create()
{
  return Ptr<Settings>(new Settings);
}

Settings::Line Settings::ParseLine(const String& text)
{
  Line line;
  const uint32_t* chars = text.CodePoints();
  const int length = text.Length();
  // Only spaces and tabs are skipped before the kind is chosen; a line holding nothing else stays
  // EmptyLine, the default kind of Line.
  int start = 0;
  while (start < length && (chars[start] == u' ' || chars[start] == u'\t'))
    start++;
  if (start == length)
    return line;
  if (chars[start] == u';')
  {
    line.kind = CommentLine;
    return line;
  }
  int end = length;
  // Finds where a trailing comment starts: the first ';' that is not preceded by a backslash and
  // not inside quotes, while a ';' as the last character always cuts. Example: in key=a;b the ';'
  // at position 5 has no quotes around it, so the content is key=a. An escaped ';' stays in the
  // value together with its backslash.
  for (int i = start + 1; i < length; i++)
  {
    if (chars[i] != u';' || chars[i - 1] == u'\\')
      continue;
    if (i == length - 1 || !IsInsideQuotes(chars, length, i))
    {
      end = i;
      break;
    }
  }
  String content = text.Substring(start, end - start);
  // Only the right end needs trimming: the left was skipped above, and text cut before a comment
  // may end in blanks.
  content.TrimRight(TrimSet());
  if (content.IsEmpty())
    return line;

  // A line starting with '[' is never a property. Text after the first ']' is ignored, so "[a] x"
  // is section a, while a line with no ']' or with a bad name is InvalidSectionLine.
  if (content.CharAt(0) == u'[')
  {
    const int close = content.FindChar(u']', 1);
    line.kind = InvalidSectionLine;
    if (close == -1)
      return line;
    const String name = Trimmed(content.Substring(1, close - 1));
    if (IsValidName(name))
    {
      line.kind = SectionLine;
      line.name = name;
    }
    return line;
  }

  // The kind stays InvalidPropertyLine unless every check below passes. The key is everything
  // before the first '=', so the value may itself contain '='.
  line.kind = InvalidPropertyLine;
  const int equals = content.FindChar(u'=');
  if (equals == -1)
    return line;
  const String key = Trimmed(content.Substring(0, equals));
  if (!IsValidName(key))
    return line;
  String value = Trimmed(content.SubstringFrom(equals + 1));
  const int valueLength = value.Length();
  // One pair of matching outer quotes of either kind is removed, and escapes inside are kept as
  // written. Example: "a b" has length 5 with '"' first and last, so it becomes a b; a lone '"' of
  // length 1, or "x' with mismatched quotes, is kept.
  if (valueLength >= 2)
  {
    const uint32_t first = value.CodePoints()[0];
    if ((first == u'"' || first == u'\'') && value.CodePoints()[valueLength - 1] == first)
      value = value.Substring(1, valueLength - 2);
  }
  line.kind = PropertyLine;
  line.name = key;
  line.value = value;
  return line;
}

Ptr<Settings> Settings::Load(const Io::URI& uri)
{
  F_ASSERT(uri.IsValid());
  Io::IoDevice* device = Io::IoDevice::Instance();
  if (!device->FileExists(uri))
    return Ptr<Settings>();
  bool readable = false;
  const Array<String> lines = ReadLines(uri, readable);
  if (!readable)
    return Ptr<Settings>();

  Ptr<Settings> settings = Create();
  // The current section is empty before the first valid header and is cleared by a broken one.
  // Properties under a broken header are therefore warned about and dropped instead of joining the
  // section above.
  String section;
  for (int i = 0; i < lines.Size(); i++)
  {
    const int lineNumber = i + 1;
    const Line line = ParseLine(lines[i]);
    switch (line.kind)
    {
    case SectionLine:
      section = line.name;
      break;
    case PropertyLine:
      if (section.IsEmpty())
        WarnAtLine(OutsideSection, uri, lineNumber);
      else
      {
        // A repeated key keeps the last value: SetValue overwrites it in place, and the key keeps
        // its first position.
        if (settings->HasKey(section, line.name))
          WarnAtLine(DuplicateProperty, uri, lineNumber);
        settings->SetValue(section, line.name, line.value);
      }
      break;
    case InvalidSectionLine:
      WarnAtLine(InvalidSection, uri, lineNumber);
      section.Clear();
      break;
    case InvalidPropertyLine:
      WarnAtLine(InvalidProperty, uri, lineNumber);
      break;
    case CommentLine:
    case EmptyLine:
      break;
    }
  }
  return settings;
}

bool Settings::Save(const Ptr<Settings>& settings, const Io::URI& uri)
{
  F_ASSERT(settings.IsValid());
  F_ASSERT(uri.IsValid());
  if (!settings.IsValid() || !uri.IsValid())
    return false;
  Io::IoDevice* device = Io::IoDevice::Instance();
  Array<String> fileLines;
  if (device->FileExists(uri))
  {
    bool readable = false;
    fileLines = ReadLines(uri, readable);
    if (!readable)
      return false;
  }

  // What the file already holds, by position in the settings: the rest is written where it
  // belongs (keys at the end of their section, sections at the end of the file).
  const Array<Section>& sections = settings->sections;
  // sectionInFile marks, by index into sections, the sections whose header the file has. keyInFile
  // is re-sized for each matched section and marks which of its keys the file already holds.
  std::vector<bool> sectionInFile(static_cast<size_t>(sections.Size()), false);
  std::vector<bool> keyInFile;
  int current = -1;
  Array<String> output;
  // Ends the section being copied by appending the keys of sections[current] that the file lacked.
  // It then resets current to -1, so a second call adds nothing. blankLineAfter separates the
  // added keys from the next header and is false at the end of the file.
  const auto writePendingKeys = [&](bool blankLineAfter) {
    if (current == -1)
      return;
    const Section& properties = sections[current];
    bool written = false;
    for (int k = 0; k < properties.keys.Size(); k++)
      if (!keyInFile[static_cast<size_t>(k)])
      {
        output.Append(PropertyText(properties.keys[k], properties.values[k]));
        written = true;
      }
    if (blankLineAfter && written)
      output.Append(String());
    current = -1;
  };

  // Set by any valid header, even one the settings do not know, and cleared by a broken one; its
  // only use is the warning for properties outside a section.
  bool inSection = false;
  for (int i = 0; i < fileLines.Size(); i++)
  {
    const int lineNumber = i + 1;
    const Line line = ParseLine(fileLines[i]);
    switch (line.kind)
    {
    case SectionLine:
      writePendingKeys(true);
      inSection = true;
      // A section that the file has but the settings lack gets -1, so its properties keep their
      // file values and nothing is added to it.
      current = settings->FindSection(line.name);
      if (current != -1)
      {
        sectionInFile[static_cast<size_t>(current)] = true;
        keyInFile.assign(static_cast<size_t>(sections[current].keys.Size()), false);
      }
      output.Append(fileLines[i]);
      break;
    case PropertyLine:
    {
      if (!inSection)
        WarnAtLine(OutsideSection, uri, lineNumber);
      // A key the settings hold is written with its current value at the file's position. Any
      // other property keeps the file's value, but both are rebuilt by PropertyText, so the
      // original spacing and any trailing comment on the line are not kept.
      const int k = current == -1 ? -1 : FindKey(sections[current], line.name);
      if (k != -1)
      {
        output.Append(PropertyText(line.name, sections[current].values[k]));
        keyInFile[static_cast<size_t>(k)] = true;
      }
      else
        output.Append(PropertyText(line.name, line.value));
      break;
    }
    case InvalidSectionLine:
      WarnAtLine(InvalidSection, uri, lineNumber);
      // The keys still pending belong to the section above the broken line. The line itself
      // stays: without it the properties below would join the section above on the next load
      // and override its values, while with it they stay ignored until the user mends it.
      writePendingKeys(true);
      output.Append(fileLines[i]);
      inSection = false;
      break;
    // Nothing is appended for this kind, so an invalid property line is left out of the saved
    // file.
    case InvalidPropertyLine:
      WarnAtLine(InvalidProperty, uri, lineNumber);
      break;
    case CommentLine:
    case EmptyLine:
      output.Append(fileLines[i]);
      break;
    }
  }
  writePendingKeys(false);

  // Sections never met in the file are appended in settings order, each after a blank line unless
  // the output is still empty. Unlike ToString, a section with no keys is still written, as a bare
  // header.
  for (int s = 0; s < sections.Size(); s++)
  {
    if (sectionInFile[static_cast<size_t>(s)])
      continue;
    if (!output.IsEmpty())
      output.Append(String());
    output.Append(SectionText(sections[s].name));
    for (int k = 0; k < sections[s].keys.Size(); k++)
      output.Append(PropertyText(sections[s].keys[k], sections[s].values[k]));
  }

  // The new text replaces the old file only once it is complete on the disk.
  Ptr<Io::MemoryStream> text(new Io::MemoryStream);
  text->SetAccessMode(Io::Stream::ReadWriteAccess);
  text->Open();
  Ptr<Io::TextWriter> writer(new Io::TextWriter);
  writer->SetStream(text.Get());
  if (!writer->Open())
    return false;
  bool written = true;
  // WriteLine comes first in the && so that every line is attempted even after a failure; written
  // only records whether all of them succeeded.
  for (const String& line : output)
    written = writer->WriteLine(line) && written;
  const int64_t size = text->GetSize();
  // An empty output is not mapped: Write then receives a null pointer with size 0, and Unmap is
  // skipped to match.
  const void* bytes = size > 0 ? text->Map() : nullptr;
  Io::SafeFileWriter file(uri);
  written = written && file.Write(bytes, size);
  if (size > 0)
    text->Unmap();
  writer->Close();
  text->Close();
  // Commit is reached only when every write succeeded, because && skips it after the first false.
  return written && file.Commit();
}

int Settings::FindSection(const String& name) const
{
  // The index knows names by their hashes: no entry, no section of that name. Only names whose
  // hashes collide share an entry, and then the list decides.
  const int index = this->sectionIndex.ValueOrDefault(name, -1);
  if (index == -1 || this->sections[index].name == name)
    return index;
  for (int i = 0; i < this->sections.Size(); i++)
    if (this->sections[i].name == name)
      return i;
  return -1;
}

// The same lookup as FindSection, against the section's own key index, with IndexOf settling a
// shared hash entry.
int Settings::FindKey(const Section& section, const String& key)
{
  const int index = section.index.ValueOrDefault(key, -1);
  if (index == -1 || section.keys[index] == key)
    return index;
  return section.keys.IndexOf(key);
}

String Settings::GetValue(const String& section, const String& key, const String& defaultValue) const
{
  const int s = this->FindSection(section);
  if (s == -1)
    return defaultValue;
  const int k = FindKey(this->sections[s], key);
  return k == -1 ? defaultValue : this->sections[s].values[k];
}

void Settings::SetValue(const String& section, const String& key, const String& value)
{
  int s = this->FindSection(section);
  if (s == -1)
  {
    Section added;
    added.name = section;
    // A new section goes at the end of the order, and its position is recorded so that FindSection
    // finds it directly.
    this->sections.Append(added);
    s = this->sections.Size() - 1;
    this->sectionIndex.Set(section, s);
  }
  Section& target = this->sections[s];
  const int k = FindKey(target, key);
  if (k != -1)
  {
    target.values[k] = value;
    return;
  }
  target.keys.Append(key);
  target.values.Append(value);
  // keys, values and index stay in step: the index maps the key to the slot that was just appended
  // to both arrays.
  target.index.Set(key, target.keys.Size() - 1);
}

bool Settings::HasKey(const String& section, const String& key) const
{
  const int s = this->FindSection(section);
  return s != -1 && FindKey(this->sections[s], key) != -1;
}

Array<String> Settings::GetSectionNames() const
{
  Array<String> names;
  for (const Section& section : this->sections)
    names.Append(section.name);
  return names;
}

Array<String> Settings::GetKeys(const String& section) const
{
  const int s = this->FindSection(section);
  return s == -1 ? Array<String>() : this->sections[s].keys;
}

int Settings::GetInt(const String& section, const String& key, int defaultValue) const
{
  // The default also goes through text: it is formatted with %d and parsed back by AsInt.
  return this->GetValue(section, key, String::FromInt(defaultValue, "%d")).AsInt();
}

float Settings::GetFloat(const String& section, const String& key, float defaultValue) const
{
  // The default is formatted with six decimals and parsed back, so a default of 1e-7 becomes
  // "0.000000" and is returned as 0.
  return this->GetValue(section, key, String::FromFloat(defaultValue, "%.6f")).AsFloat();
}

bool Settings::GetBool(const String& section, const String& key, bool defaultValue) const
{
  const String value = this->GetValue(section, key, String::FromBool(defaultValue));
  if (value.IsValidBool())
    return value.AsBool();
  WarningWide(u"Settings: invalid value '%s' of '%s' in section '%s', using %s.", value.AsWideCharPtr(),
              key.AsWideCharPtr(), section.AsWideCharPtr(), defaultValue ? u"true" : u"false");
  return defaultValue;
}

void Settings::SetInt(const String& section, const String& key, int value)
{
  this->SetValue(section, key, String::FromInt(value, "%d"));
}

bool Settings::ClampInt(const String& section, const String& key, int minimum, int maximum)
{
  return this->ClampNumber(section, key, minimum, maximum, true);
}

bool Settings::ClampFloat(const String& section, const String& key, float minimum, float maximum)
{
  return this->ClampNumber(section, key, minimum, maximum, false);
}

bool Settings::ClampNumber(const String& section, const String& key, double minimum, double maximum, bool whole)
{
  F_ASSERT(minimum <= maximum);
  if (!this->HasKey(section, key))
    return false;
  const String text = this->GetValue(section, key, String());
  // strtoll and strtod read what atoi and atof read, but saturate instead of wrapping around.
  const char* start = text.AsCharPtr();
  char* end = nullptr;
  // whole picks strtoll for ints and strtod otherwise, and end == start means that no digits were
  // read. Example: "abc" reads nothing, so the number becomes 0; for the range 5 to 10 the value 5
  // is stored with the not-a-number warning.
  double number = whole ? static_cast<double>(std::strtoll(start, &end, 10)) : std::strtod(start, &end);
  const bool isNumber = end != start && !std::isnan(number);
  if (!isNumber)
    number = 0.0;
  // Example: "300" in the range 0 to 255 is kept as 255 and stored as "255". "7x" reads 7, lies in
  // range, and returns false with the text left as "7x".
  const double kept = number < minimum ? minimum : number > maximum ? maximum : number;
  if (isNumber && kept == number)
    return false;
  const String value = whole ? String::FromInt(static_cast<int>(kept), "%d")
                             : String::FromFloat(static_cast<float>(kept), "%.6f");
  // Only the warning uses this text; %g prints a float bound of 0.5 as 0.5, not 0.500000.
  const String bounds = whole ? String::FromFormat("%d to %d", static_cast<int>(minimum), static_cast<int>(maximum))
                              : String::FromFormat("%g to %g", minimum, maximum);
  if (isNumber)
    Warning("Settings: '%s' of '%s' in section '%s' lies outside %s, using %s.", text.AsCharPtr(), key.AsCharPtr(),
            section.AsCharPtr(), bounds.AsCharPtr(), value.AsCharPtr());
  else
    Warning("Settings: '%s' of '%s' in section '%s' is not a number, using %s.", text.AsCharPtr(), key.AsCharPtr(),
            section.AsCharPtr(), value.AsCharPtr());
  this->SetValue(section, key, value);
  return true;
}

String Settings::PropertyText(const String& key, const String& value)
{
  F_ASSERT(key.IsValid());
  // An empty value is written as "key=", which loads back as the empty value.
  // Besides the six quoting characters, the other white space that reading trims from a value's
  // ends: a value ending in a carriage return must not lose it on the next load.
  if (value.ContainsAny(" \t=;\"'\r\n\f\v"))
    return key + "=\"" + value + "\"";
  // Example: the value a b is written as key="a b", while the value x is written as key=x.
  return key + "=" + value;
}

String Settings::SectionText(const String& name)
{
  F_ASSERT(name.IsValid());
  return String("[") + name + "]";
}

String Settings::ToString() const
{
  String text;
  for (const Section& section : this->sections)
  {
    // Sections without keys are left out here, though Save still writes them as bare headers.
    if (section.keys.IsEmpty())
      continue;
    if (!text.IsEmpty())
      text.Append("\n");
    text.Append(SectionText(section.name));
    text.Append("\n");
    for (int k = 0; k < section.keys.Size(); k++)
    {
      text.Append(PropertyText(section.keys[k], section.values[k]));
      text.Append("\n");
    }
  }
  return text;
}

void Settings::Clear()
{
  // Each section's keys, values and key index go with its array entry; sectionIndex is cleared too
  // so that no position outlives its section.
  this->sections.Clear();
  this->sectionIndex.Clear();
}
} // namespace F::App
