#pragma once
// F::Io::ZipArchive: one mounted ZIP file, its central directory read once into a tree.
#include "framework/core/ptr.h"
#include "framework/io/arch/archive.h"
#include "framework/io/zip/zipdirentry.h"
#include "framework/io/zip/zipfileentry.h"
#include "framework/threading/criticalsection.h"

#include <minizip/unzip.h>

namespace F::Io
{
class ZipArchive : public Archive
{
  F_DECLARE_CLASS(ZipArchive);

public:
  ZipArchive() = default;
  /// The archive must be closed before its last reference goes.
  ~ZipArchive() override;

  /// Opens the archive file through the I/O device and builds the tree; false when the file
  /// does not open, is no ZIP file or its central directory is damaged.
  bool Open() override;
  void Close() override;

  /// The directory or file at a path inside the archive ('/' or '\' separated, exact case);
  /// null when absent or for the empty path.
  Ptr<ZipDirEntry> FindDirEntry(const String& path) const;
  Ptr<ZipFileEntry> FindFileEntry(const String& path) const;
  /// The root of the tree; null while closed.
  const Ptr<ZipDirEntry>& Root() const { return this->root; }

private:
  bool ReadDirectory();
  /// The directory that holds the last of the parts, created along the way when asked.
  Ptr<ZipDirEntry> WalkParts(const Array<String>& parts, int count, bool create) const;
  /// The directory that holds the path's last part, named in name; invalid when there is none.
  Ptr<ZipDirEntry> FindParent(const String& path, String& name) const;

  unzFile zipHandle = nullptr;
  int64_t archiveSize = 0;
  Ptr<ZipDirEntry> root;
  Threading::CriticalSection archiveLock;
};
} // namespace F::Io
