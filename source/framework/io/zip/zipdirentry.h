#pragma once
// F::Io::ZipDirEntry: a directory node of a mounted archive's tree.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/io/zip/zipfileentry.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"

namespace F::Io
{
/// Children are keyed by the exact, case-sensitive name of one path component; a directory and
/// a file may share a name.
class ZipDirEntry : public RefCounted
{
  F_DECLARE_CLASS(ZipDirEntry);

public:
  ZipDirEntry() = default;

  /// Null when absent.
  Ptr<ZipDirEntry> FindDirEntry(const String& name) const;
  Ptr<ZipFileEntry> FindFileEntry(const String& name) const;
  /// The name must not be empty and not be present yet.
  void AddDirEntry(const String& name, const Ptr<ZipDirEntry>& entry);
  void AddFileEntry(const String& name, const Ptr<ZipFileEntry>& entry);

  const Dictionary<String, Ptr<ZipDirEntry>>& DirEntries() const { return this->dirEntries; }
  const Dictionary<String, Ptr<ZipFileEntry>>& FileEntries() const { return this->fileEntries; }

private:
  Dictionary<String, Ptr<ZipDirEntry>> dirEntries;
  Dictionary<String, Ptr<ZipFileEntry>> fileEntries;
};
} // namespace F::Io
