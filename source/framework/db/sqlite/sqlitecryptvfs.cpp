// The encrypting SQLite VFS: containers for new and encrypted files, plain files left plain.
#include "framework/db/sqlite/sqlitecryptvfs.h"

#include "framework/core/debug.h"
#include "framework/io/cryptfilestream.h"
#include "framework/io/fcfscodec.h"
#include "framework/io/iodevice.h"

#include <cstring>

namespace F::Db
{
namespace
{
bool EndsWithJournal(const String& path)
{
  static const String suffix("-journal");
  return path.Length() >= suffix.Length() && path.SubstringFrom(path.Length() - suffix.Length()) == suffix;
}
} // namespace

SQLiteCryptVfs::SQLiteCryptVfs(const char* name, const void* keyBytes, int length) : SQLiteVfs(name)
{
  const bool keyValid = keyBytes != nullptr && length >= 1 && length <= 32;
  F_ASSERT(keyValid);
  if (!keyValid)
    return;
  std::memcpy(this->key, keyBytes, static_cast<size_t>(length));
  this->keyLength = length;
}

SQLiteCryptVfs::~SQLiteCryptVfs()
{
  std::memset(this->key, 0, sizeof this->key);
}

Ptr<Io::Stream> SQLiteCryptVfs::CreateStream(const Io::URI& uri, Io::Stream::AccessMode mode)
{
  Io::IoDevice* device = Io::IoDevice::Instance();
  if (device->FileExists(uri) || EndsWithJournal(uri.LocalPath()))
  {
    // The probe also creates a missing journal (when the mode may write), which then becomes
    // a container below.
    Ptr<Io::Stream> probe = device->CreateStream(uri);
    probe->SetAccessMode(static_cast<Io::Stream::AccessMode>(mode | Io::Stream::ReadAccess));
    probe->SetAccessPattern(Io::Stream::Random);
    if (!probe->Open())
      return Ptr<Io::Stream>();
    if (probe->GetSize() > 0)
    {
      char magic[4] = {};
      if (probe->Read(magic, 4) < 4 || std::memcmp(magic, "fcfs", 4) != 0)
      {
        probe->SeekToBegin();
        return probe;
      }
    }
    probe->Close();
  }

  Ptr<Io::CryptFileStream> stream(new Io::CryptFileStream);
  stream->SetUri(uri);
  stream->SetAccessMode(mode);
  stream->SetAccessPattern(Io::Stream::Random);
  stream->SetKey(this->key, this->keyLength);
  stream->SetCompressed(this->compressed);
  if (!stream->Open())
    return Ptr<Io::Stream>();
  return stream;
}

bool SQLiteCryptVfs::EncodeFile(std::vector<uint8_t>& bytes)
{
  // A whole database image (a savegame) is stored, not compressed: zlib's fastest level alone
  // takes longer than SQLite's own backup of the database, while every reader of the container
  // takes both forms.
  static_assert(Io::FcfsCodec::HeaderSize <= MaxFileHeader, "the container's header must fit the room callers leave");
  Io::FcfsCodec codec;
  codec.SetKey(this->key, this->keyLength);
  return codec.EncodeStoredInPlace(bytes);
}

bool SQLiteCryptVfs::ReadFile(const Io::URI& uri, const std::function<void*(int64_t size)>& place)
{
  Io::IoDevice* device = Io::IoDevice::Instance();
  if (!device->FileExists(uri))
    return false;
  Ptr<Io::Stream> file = device->CreateStream(uri);
  if (!file.IsValid())
    return false;
  file->SetAccessMode(Io::Stream::ReadAccess);
  file->SetAccessPattern(Io::Stream::Sequential);
  if (!file->Open())
    return false;
  char magic[4] = {};
  const bool container = file->Read(magic, 4) == 4 && std::memcmp(magic, "fcfs", 4) == 0;
  file->SeekToBegin();
  Io::FcfsCodec codec;
  codec.SetKey(this->key, this->keyLength);
  const bool read = container ? Io::CryptFileStream::ReadContent(*file, codec, place) : ReadRest(*file, place);
  file->Close();
  return read;
}
} // namespace F::Db
