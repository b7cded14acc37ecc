// The path helpers of F::Io::Path.
#include "framework/io/path.h"

#include "framework/core/debug.h"
#include "framework/util/array.h"

namespace F::Io
{
namespace
{
bool IsBlank(uint32_t c)
{
  // Only spaces and tabs count as blanks; line breaks are kept.
  return c == u' ' || c == u'\t';
}

String TrimBlanks(const String& path)
{
  // "  a/b \t" becomes "a/b"; a path of blanks alone becomes "".
  const uint32_t* chars = path.CodePoints();
  int start = 0;
  int end = path.Length();
  while (start < end && IsBlank(chars[start]))
    start++;
  while (end > start && IsBlank(chars[end - 1]))
    end--;
  return path.Substring(start, end - start);
}

int FindLastSeparator(const String& path)
{
  const uint32_t* chars = path.CodePoints();
  for (int i = path.Length() - 1; i >= 0; i--)
    if (Path::IsDirectorySeparator(chars[i]))
      return i;
  return -1;
}
} // namespace

void Path::CheckInvalidPathChars(const String& path, Origin origin)
{
  // Only Input paths are checked; file-system paths pass as they are.
  if (origin == Input && path.FindInvalidPathChar() != -1)
    Error("Illegal characters in path.");
}

int Path::GetExtensionIndex(const String& path)
{
  const uint32_t* chars = path.CodePoints();
  for (int i = path.Length() - 1; i >= 0; i--)
  {
    if (chars[i] == u'.')
      return i;
    // A dot inside a folder name does not count: "dir.d/file" gives -1, while "a.tar.gz" gives 5,
    // the last dot.
    if (IsDirectorySeparator(chars[i]))
      return -1;
  }
  return -1;
}

String Path::GetFileName(const String& path, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  const int separator = FindLastSeparator(path);
  return separator == -1 ? path : path.SubstringFrom(separator + 1);
}

String Path::GetFileNameWithoutExtension(const String& path, Origin origin)
{
  // FileSystem origin, because GetFileName has already checked the text.
  return ChangeExtension(GetFileName(path, origin), String(), FileSystem);
}

String Path::GetDirectoryName(const String& path, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  // A root alone has no folder: "/" and "C:/" give "".
  if (path == GetPathRoot(path, DirectorySeparatorChar, FileSystem))
    return String();
  const int separator = FindLastSeparator(path);
  if (separator == -1)
    return String();
  // For a file in the root ("/a.txt"), the separator at index 0 is kept, giving "/".
  const String directory = path.Substring(0, separator == 0 ? 1 : separator);
  // A bare drive gets its separator: "C:\x.txt" gives "C:/".
  if (directory.Length() >= 2 && directory.CodePoints()[directory.Length() - 1] == u':')
    return String::ConcatChar(directory, DirectorySeparatorChar);
  // "a\b//c/x" gives "a/b/c".
  return NormalizeSeparators(directory, DirectorySeparatorChar, FileSystem);
}

String Path::GetPathRoot(const String& path, char16_t separator, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  const String trimmed = TrimBlanks(path);
  if (trimmed.IsEmpty())
    return String();
  const uint32_t* chars = trimmed.CodePoints();
  if (IsDirectorySeparator(chars[0]))
    return String::FromChar(separator);
  // A drive root is "C:", plus `separator` when a separator follows the colon.
  if (trimmed.Length() >= 2 && chars[1] == VolumeSeparatorChar)
  {
    String root = trimmed.Substring(0, 2);
    if (trimmed.Length() >= 3 && IsDirectorySeparator(chars[2]))
      root.AppendChar(separator);
    return root;
  }
  return String();
}

String Path::ChangeExtension(const String& path, const String& extension, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  const int dot = GetExtensionIndex(path);
  // An empty extension strips the last one: "a.txt" gives "a", and ".cfg" gives "".
  if (extension.IsEmpty())
    return dot == -1 ? path : path.Substring(0, dot);
  if (path.IsEmpty())
    return String();
  String newExtension = extension;
  // CharAt(0) is valid because the empty extension returned above.
  if (extension.CharAt(0) != u'.')
    newExtension = String(".") + extension;
  if (dot == -1)
    return path + newExtension;
  // A name that is only an extension is replaced whole: ".cfg" with "ini" gives ".ini".
  if (dot == 0)
    return newExtension;
  return path.Substring(0, dot) + newExtension;
}

String Path::NormalizeSeparators(const String& path, char16_t separator, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  String trimmed = TrimBlanks(path);
  int length = trimmed.Length();
  // The length > 1 test keeps a lone "/"; "a//b/" becomes "a/b".
  if (length > 1 && IsDirectorySeparator(trimmed.CodePoints()[length - 1]))
    length--;
  const uint32_t* chars = trimmed.CodePoints();
  String result;
  int runStart = 0;
  for (int i = 0; i < length; i++)
  {
    if (!IsDirectorySeparator(chars[i]))
      continue;
    result.Append(trimmed.Substring(runStart, i - runStart));
    result.AppendChar(separator);
    while (i + 1 < length && IsDirectorySeparator(chars[i + 1]))
      i++;
    runStart = i + 1;
  }
  result.Append(trimmed.Substring(runStart, length - runStart));
  return result;
}

String Path::Canonicalize(const String& path, char16_t separator, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  const String trimmed = TrimBlanks(path);
  // A one-character path ("." or a one-letter folder) is already canonical; reducing it to ""
  // would turn a folder built from it into the file-system root.
  if (trimmed.Length() < 2)
    return trimmed;
  const String root = GetPathRoot(trimmed, separator, FileSystem);
  int start = 0;
  if (!root.IsEmpty())
  {
    // The root's own text: "/" or "C:" with its separator, whichever `separator` is given.
    start = IsDirectorySeparator(trimmed.CodePoints()[0]) ? 1 : root.Length();
  }
  const uint32_t* chars = trimmed.CodePoints();
  const int length = trimmed.Length();
  Array<String> parts;
  int partStart = start;
  for (int i = start; i <= length; i++)
  {
    if (i < length && !IsDirectorySeparator(chars[i]))
      continue;
    if (i > partStart)
    {
      const String part = trimmed.Substring(partStart, i - partStart);
      if (part == "..")
      {
        // ".." removes the part before it, but a leading or repeated ".." stays: "a/../../b" gives
        // "../b".
        if (!parts.IsEmpty() && parts.Back() != "..")
          parts.RemoveBack();
        else
          parts.Append(part);
      }
      else if (part != ".")
        parts.Append(part);
    }
    partStart = i + 1;
  }
  // Parts follow the root: "/a/./b/../c" gives "/a/c".
  String result = root;
  for (int i = 0; i < parts.Size(); i++)
  {
    if (i > 0)
      result.AppendChar(separator);
    result.Append(parts[i]);
  }
  // A relative path that cancels out, such as "a/..", becomes ".".
  return result.IsEmpty() ? String(".") : result;
}

bool Path::IsPathRooted(const String& path, Origin origin)
{
  CheckInvalidPathChars(path, origin);
  const String trimmed = TrimBlanks(path);
  if (trimmed.IsEmpty())
    return false;
  // The check runs on trimmed text, so " /a" is rooted, and so is any text whose second character
  // is ':'.
  return IsDirectorySeparator(trimmed.CodePoints()[0]) ||
    (trimmed.Length() >= 2 && trimmed.CodePoints()[1] == VolumeSeparatorChar);
}
} // namespace F::Io
