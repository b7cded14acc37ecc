// Child lookup of archive directory nodes.
#include "framework/io/zip/zipdirentry.h"

#include "framework/core/debug.h"

F_IMPLEMENT_CLASS(F::Io::ZipDirEntry, "Io::ZipDirEntry", "ZDIE", F::RefCounted);

namespace F::Io
{
namespace
{
// The dictionary tells keys apart by hash alone; a name is found only when it is the very key.
template<class T>
Ptr<T> FindExact(const Dictionary<String, Ptr<T>>& entries, const String& name)
{
  const auto it = entries.Find(name);
  if (it == entries.end() || it.Key() != name)
    return Ptr<T>();
  return it.Value();
}
} // namespace

Ptr<ZipDirEntry> ZipDirEntry::FindDirEntry(const String& name) const
{
  return FindExact(this->dirEntries, name);
}

Ptr<ZipFileEntry> ZipDirEntry::FindFileEntry(const String& name) const
{
  return FindExact(this->fileEntries, name);
}

void ZipDirEntry::AddDirEntry(const String& name, const Ptr<ZipDirEntry>& entry)
{
  F_ASSERT(!name.IsEmpty());
  F_ASSERT(!this->dirEntries.Contains(name));
  this->dirEntries.Set(name, entry);
}

void ZipDirEntry::AddFileEntry(const String& name, const Ptr<ZipFileEntry>& entry)
{
  F_ASSERT(!name.IsEmpty());
  F_ASSERT(!this->fileEntries.Contains(name));
  this->fileEntries.Set(name, entry);
}
} // namespace F::Io
