// Fuzz target of the ZIP reader: any file mounted as an archive, its tree walked and every
// entry read through a "zip" stream with a fixed password.
#include "framework/io/zip/zipfilesystem.h"
#include "fuzzconsole.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
// Reads every file entry of `dir` through a "zip" URI whose local path is the archive and whose
// query names the entry and the password, then recurses into each subdirectory with its name and a
// '/' added to `path`; an entry "b.txt" under "a/" is asked for as "file=a/b.txt&password=fuzz".
void ReadEntries(F::Io::IoDevice& device, const F::Io::URI& archiveUri, const F::Ptr<F::Io::ZipDirEntry>& dir,
                 const F::String& path)
{
  for (auto it = dir->FileEntries().begin(); it != dir->FileEntries().end(); ++it)
  {
    F::Io::URI uri;
    uri.SetScheme("zip");
    uri.SetLocalPath(archiveUri.LocalPath());
    uri.SetQuery(F::String("file=") + path + it.Key() + "&password=fuzz");
    F::Ptr<F::Io::Stream> stream = device.CreateStream(uri);
    stream->SetAccessMode(F::Io::Stream::ReadAccess);
    // An entry that cannot be opened is passed over, but one that opens must deliver exactly the
    // size it reports, or the abort records a crash.
    if (!stream->Open())
      continue;
    std::vector<uint8_t> content(static_cast<size_t>(stream->GetSize()));
    if (!content.empty() && stream->Read(content.data(), static_cast<int>(content.size())) != static_cast<int>(content.size()))
      std::abort();
    stream->Close();
  }
  for (auto it = dir->DirEntries().begin(); it != dir->DirEntries().end(); ++it)
    ReadEntries(device, archiveUri, it.Value(), path + it.Key() + "/");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  // Get() must come first: it opens the IoDevice whose Instance the next line takes when none
  // exists yet.
  const std::string path = Fuzz::FuzzFolder::Get().Write("archive.zip", data, size);
  F::Io::IoDevice& device = *F::Io::IoDevice::Instance();
  F::Ptr<F::Io::ZipFileSystem> zips = F::Io::ZipFileSystem::Of(device);
  const F::Io::URI uri(F::String::FromUtf8(path.c_str()));
  // Input that does not mount as an archive ends the run here, with nothing to unmount.
  if (!zips->Mount(uri))
    return 0;
  F::Ptr<F::Io::ZipArchive> archive = zips->FindZipArchive(uri);
  archive->SetPassword("fuzz");
  ReadEntries(device, uri, archive->Root(), F::String());
  // Unmounted so the next input, written to the same path, is mounted afresh.
  zips->Unmount(uri);
  return 0;
}
