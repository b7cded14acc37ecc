#pragma once
// F::Io::Path: static helpers on path texts (file name, directory, root, extension,
// separators and canonical form).
//
// Both '/' and '\' separate path parts when a path is read. Paths that the helpers build use
// '/', the separator of the Linux file system: a directory name with '\' in it would name a
// different file there. Every helper that takes a path, apart from IsDirectorySeparator and
// GetExtensionIndex, reports "Illegal characters in path." through F::Error when the path holds
// a character of F::InvalidPathChars, unless the path comes from the file system itself: Linux
// allows every character but '\0' in its paths, and the player's home folder lies wherever the
// system put it. Names that the game's data or a player brings are checked.
#include "framework/util/string.h"

namespace F::Io
{
class Path
{
public:
  static constexpr char16_t DirectorySeparatorChar = u'/';
  static constexpr char16_t AltDirectorySeparatorChar = u'\\';
  static constexpr char16_t VolumeSeparatorChar = u':';

  /// Where a path comes from: the game's data or a player (checked), or the local file system
  /// (the home and profile folders, the working folder, a listed folder), which is not.
  enum Origin
  {
    Input,
    FileSystem
  };

  /// True for '/' and '\'.
  static bool IsDirectorySeparator(uint32_t c) { return c == u'/' || c == u'\\'; }
  /// The index of the last '.' when it follows the last separator, else -1.
  static int GetExtensionIndex(const String& path);
  /// The text after the last separator, or the whole text.
  static String GetFileName(const String& path, Origin origin = Input);
  static String GetFileNameWithoutExtension(const String& path, Origin origin = Input);
  /// The folder part of the path with '/' separators: "" for a root or a bare name, "/" for a
  /// file in the root folder, "C:/" for a file on a drive.
  static String GetDirectoryName(const String& path, Origin origin = Input);
  /// "/" style roots become `separator` alone, drive roots "C:" or "C:" + `separator`; else "".
  static String GetPathRoot(const String& path, char16_t separator, Origin origin = Input);
  /// The path with its extension replaced by `extension` (a '.' is added in front when missing)
  /// or removed when `extension` is empty.
  static String ChangeExtension(const String& path, const String& extension, Origin origin = Input);
  /// Blanks trimmed, one trailing separator dropped and each separator run made one
  /// `separator`.
  static String NormalizeSeparators(const String& path, char16_t separator, Origin origin = Input);
  /// The path with "." parts removed and each ".." removed with the part before it, joined by
  /// `separator` behind the path's root. A path that resolves to nothing is ".", so that a
  /// folder built from it stays relative.
  static String Canonicalize(const String& path, char16_t separator, Origin origin = Input);
  /// After leading blanks the path starts with a separator or has ':' as its second character.
  static bool IsPathRooted(const String& path, Origin origin = Input);
  /// Reports "Illegal characters in path." for a path from Input that holds one.
  static void CheckInvalidPathChars(const String& path, Origin origin);
};
} // namespace F::Io
