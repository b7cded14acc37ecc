#pragma once
// F::Io::ArchiveFileSystem: the file system of mounted archives, which the I/O device consults
// for "file" URIs whose files are not on disk.
#include "framework/io/filesystem.h"
#include "framework/io/uri.h"
#include "framework/core/ptr.h"

namespace F::Io
{
/// Archives are mounted by the URI of their file; paths given to the queries are local paths
/// of "file" URIs, and a mounted archive answers for the folder that holds its file.
class ArchiveFileSystem : public FileSystem
{
  F_DECLARE_CLASS(ArchiveFileSystem);

public:
  virtual bool Mount(const URI& uri) = 0;
  virtual void Unmount(const URI& uri) = 0;
  virtual bool IsArchiveMounted(const URI& uri) = 0;
  /// Rewrites a "file" URI of a file inside a mounted archive into the URI of the archive's
  /// stream; true when it did. Other URIs are left unchanged.
  virtual bool ConvertToArchiveUri(URI& uri) = 0;
};
} // namespace F::Io
