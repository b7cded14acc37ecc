#pragma once
// F::Io::ZipFileSystem: the mounted ZIP archives, read-only overlays of the folders that hold
// their files, and the file system of the scheme "zip".
#include "framework/core/ptr.h"
#include "framework/io/arch/archive.h"
#include "framework/io/archivefilesystem.h"
#include "framework/io/zip/ziparchive.h"
#include "framework/threading/criticalsection.h"
#include "framework/util/array.h"

namespace F::Io
{
class IoDevice;

/// An archive answers for paths below the folder of its file: with data/ui.fca mounted,
/// data/gui/x.png is gui/x.png inside it. Archives are searched in mount order, so one mounted
/// earlier hides the same path in a later one.
class ZipFileSystem : public ArchiveFileSystem
{
  F_DECLARE_CLASS(ZipFileSystem);

public:
  ZipFileSystem() = default;
  /// Unmounts every archive, the last mounted first.
  ~ZipFileSystem() override;

  /// Registers a new ZIP file system and the ZIP stream class under "zip" with the device.
  static void Register(IoDevice& device);
  /// The device's ZIP file system, or null.
  static Ptr<ZipFileSystem> Of(const IoDevice& device);

  bool Exists(const String& path) override;
  bool FileExists(const String& path) override;
  bool DirectoryExists(const String& path) override;
  Array<String> ListDirectories(const String& path, const String& pattern) override;
  Array<String> ListFiles(const String& path, const String& pattern) override;
  String GetFullPath(const String& path) override;

  /// Mounts the archive file of a "file" URI; false when it does not open as a ZIP file.
  bool Mount(const URI& uri) override;
  void Unmount(const URI& uri) override;
  bool IsArchiveMounted(const URI& uri) override;
  /// The first mounted archive whose URI equals uri in all its parts, or null.
  Ptr<Archive> FindArchive(const URI& uri) const;
  Ptr<ZipArchive> FindZipArchive(const URI& uri) const;
  /// The archives, in mount order, that hold a directory or a file at the path.
  Array<Ptr<Archive>> FindArchivesWithDirectory(const String& path) const;
  Array<Ptr<Archive>> FindArchivesWithFile(const String& path) const;
  /// Rewrites a "file" URI of a file inside a mounted archive into its "zip" URI.
  bool ConvertToArchiveUri(URI& uri) override;

  /// Keeps the last entry of an archive that could not be read (damaged data, a wrong
  /// password), so that a program that ends because a file is missing can name the damage.
  void NoteUnreadableEntry(const String& archive, const String& entry);
  /// "The file 'entry' in the archive 'path' cannot be read: the archive is damaged." for the
  /// last noted entry; "" when every entry read so far was whole.
  String DescribeUnreadableEntry() const;

private:
  /// The path inside the archive: the canonical path less the archive's folder.
  static String GetArchivePath(const ZipArchive& archive, const String& path);
  Array<String> ListNames(const String& path, const String& pattern, bool directories) const;

  Array<Ptr<ZipArchive>> archives;
  // Entries are read on the thread pool too.
  mutable Threading::CriticalSection noteLock;
  String unreadableArchive;
  String unreadableEntry;
};
} // namespace F::Io
