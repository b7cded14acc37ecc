// The plain SQLite VFS: SQLite's file operations mapped onto framework streams.
#include "framework/db/sqlite/sqlitevfs.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/math/random.h"
#include "framework/time/datetime.h"

#include <chrono>
#include <cstring>
#include <new>
#include <thread>

namespace F::Db
{
namespace
{
// base comes first so the sqlite3_file* SQLite hands out can be cast to VfsFile*. SQLite allocates
// szOsFile raw bytes, so the stream is placement-constructed in VfsOpen and destroyed by hand in
// FileClose.
struct VfsFile
{
  sqlite3_file base;
  sqlite3_vfs* vfs;
  Ptr<Io::Stream> stream;
};

// The VFS SQLite had as its default before ours; it serves the dynamic-library operations.
sqlite3_vfs* SystemVfs()
{
  // The lookup happens once. If no VFS of that name exists, the dynamic-library operations below
  // return null or do nothing.
  static sqlite3_vfs* const system = sqlite3_vfs_find("unix");
  return system;
}

SQLiteVfs* ObjectOf(sqlite3_vfs* vfs)
{
  // pAppData is set to the owning SQLiteVfs in its constructor.
  auto* obj = static_cast<SQLiteVfs*>(vfs->pAppData);
  F_ASSERT(obj != nullptr);
  return obj;
}

// Names come from VfsFullPathname: "file:" and the absolute path. The path is taken as it is,
// so that a '#' or '?' in a folder's name does not start a fragment or a query.
Io::URI UriOf(const char* name)
{
  const String text = String::FromUtf8(name);
  static const String filePrefix("file:/");
  // Names that do not start with "file:/" go to the URI parser as they are.
  if (text.Length() <= filePrefix.Length() || text.Substring(0, filePrefix.Length()) != filePrefix)
    return Io::URI(text);
  Io::URI uri;
  uri.SetScheme(String("file"));
  // Parsing starts one character before the prefix ends, so the leading slash is kept. For
  // example, "file:/data/a#b.db" yields the local path "/data/a#b.db".
  uri.ParseLocalPath(text, filePrefix.Length() - 1, text.Length());
  return uri;
}

void SleepMilliseconds(int ms)
{
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// I/O methods ---------------------------------------------------------------------------------

int FileClose(sqlite3_file* file)
{
  auto* fileObj = reinterpret_cast<VfsFile*>(file);
  F_ASSERT(fileObj->stream.IsValid());
  if (fileObj->stream.IsValid() && fileObj->stream->IsOpen())
    fileObj->stream->Close();
  // This explicit destructor call balances the placement new in VfsOpen.
  fileObj->stream.~Ptr<Io::Stream>();
  return SQLITE_OK;
}

int FileRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
  Io::Stream* stream = reinterpret_cast<VfsFile*>(file)->stream.Get();
  if (stream->Seek(offset, Io::Stream::Begin) == -1)
    return SQLITE_IOERR_READ;
  const int read = stream->Read(buffer, amount);
  if (read == amount)
    return SQLITE_OK;
  if (read < 0)
    return SQLITE_IOERR_READ;
  // SQLite requires the unread tail of a short read to be zero-filled. For example, 100 bytes read
  // of 4096 leaves 3996 zero bytes and returns SQLITE_IOERR_SHORT_READ.
  std::memset(static_cast<char*>(buffer) + read, 0, static_cast<size_t>(amount - read));
  return SQLITE_IOERR_SHORT_READ;
}

int FileWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
  Io::Stream* stream = reinterpret_cast<VfsFile*>(file)->stream.Get();
  if (stream->Seek(offset, Io::Stream::Begin) == -1)
    return SQLITE_IOERR_WRITE;
  return stream->Write(buffer, amount) == amount ? SQLITE_OK : SQLITE_IOERR_WRITE;
}

int FileTruncate(sqlite3_file* file, sqlite3_int64 size)
{
  Io::Stream* stream = reinterpret_cast<VfsFile*>(file)->stream.Get();
  // The stream is moved to position 0 before its size changes; any other seek result is reported
  // as a truncate error.
  if (stream->Seek(0, Io::Stream::Begin) != 0)
    return SQLITE_IOERR_TRUNCATE;
  stream->SetSize(size);
  return SQLITE_OK;
}

int FileSync(sqlite3_file* file, int)
{
  return reinterpret_cast<VfsFile*>(file)->stream->Flush() ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size)
{
  F_ASSERT(size != NULL);
  *size = reinterpret_cast<VfsFile*>(file)->stream->GetSize();
  return SQLITE_OK;
}

// Locking and unlocking take no lock of any kind, so nothing separates connections or processes
// sharing the file.
int FileLock(sqlite3_file*, int)
{
  return SQLITE_OK;
}

int FileUnlock(sqlite3_file*, int)
{
  return SQLITE_OK;
}

int FileCheckReservedLock(sqlite3_file*, int* result)
{
  *result = 0;
  return SQLITE_OK;
}

// Every request but the VFS name is answered "not found", which is how SQLite expects a file
// layer to decline the many requests later versions send.
int FileControl(sqlite3_file* file, int op, void* arg)
{
  if (op != SQLITE_FCNTL_VFSNAME)
    return SQLITE_NOTFOUND;
  *static_cast<char**>(arg) = sqlite3_mprintf("%s", ObjectOf(reinterpret_cast<VfsFile*>(file)->vfs)->GetName());
  return SQLITE_OK;
}

int FileSectorSize(sqlite3_file*)
{
  // A fixed 4096-byte sector is reported whatever the underlying device is.
  return 4096;
}

int FileDeviceCharacteristics(sqlite3_file*)
{
  // This tells SQLite that an open file cannot be deleted.
  return SQLITE_IOCAP_UNDELETABLE_WHEN_OPEN;
}

// Version 1 means SQLite reads only the members up to the device characteristics. The trailing
// nulls fill the later members, which are never used.
const sqlite3_io_methods IoMethods = {
  1,
  FileClose,
  FileRead,
  FileWrite,
  FileTruncate,
  FileSync,
  FileSize,
  FileLock,
  FileUnlock,
  FileCheckReservedLock,
  FileControl,
  FileSectorSize,
  FileDeviceCharacteristics,
  nullptr,
  nullptr,
  nullptr,
  nullptr,
  nullptr,
  nullptr,
};

// VFS operations ------------------------------------------------------------------------------

int VfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
  SQLiteVfs* obj = ObjectOf(vfs);
  auto* fileObj = reinterpret_cast<VfsFile*>(file);
  // SQLite calls close only for files whose method table is set.
  fileObj->base.pMethods = nullptr;

  int resultFlags = 0;
  Io::Stream::AccessMode mode;
  // Read-only is tested first. With neither access flag, the open fails; the create flag is not
  // inspected.
  if (flags & SQLITE_OPEN_READONLY)
  {
    resultFlags = SQLITE_OPEN_READONLY;
    mode = Io::Stream::ReadAccess;
  }
  else if (flags & SQLITE_OPEN_READWRITE)
  {
    resultFlags = SQLITE_OPEN_READWRITE;
    mode = Io::Stream::ReadWriteAccess;
  }
  else
    return SQLITE_CANTOPEN;

  String path;
  if (name == nullptr)
    path = Io::IoDevice::Instance()->GetTempFileName();
  else
  {
    // A name longer than MaxPathname is rejected before any stream is made.
    if (std::strlen(name) > static_cast<size_t>(SQLiteVfs::MaxPathname))
      return SQLITE_ERROR;
    path = String::FromUtf8(name);
  }

  // CreateStream returns a null stream when opening fails, so both tests are needed.
  Ptr<Io::Stream> stream = obj->CreateStream(UriOf(path.AsCharPtr()), mode);
  if (!stream.IsValid() || !stream->IsOpen())
    return SQLITE_CANTOPEN;

  // The stream pointer is constructed in SQLite's raw memory, which holds no live object before
  // this.
  new (&fileObj->stream) Ptr<Io::Stream>(stream);
  fileObj->vfs = vfs;
  fileObj->base.pMethods = &IoMethods;
  if (outFlags != nullptr)
    *outFlags = resultFlags;
  return SQLITE_OK;
}

int VfsDelete(sqlite3_vfs*, const char* name, int)
{
  Io::IoDevice* device = Io::IoDevice::Instance();
  const Io::URI uri = UriOf(name);
  // Deletion is retried up to 10 times, sleeping 1, 2, … 10 ms, which comes to 55 ms in all.
  int retries = 0;
  while (true)
  {
    if (!device->FileExists(uri))
      return retries == 0 ? SQLITE_OK : SQLITE_IOERR_DELETE;
    if (device->DeleteFile(uri))
      return SQLITE_OK;
    if (retries >= 10)
      return SQLITE_IOERR_DELETE;
    ++retries;
    SleepMilliseconds(retries);
  }
}

int VfsAccess(sqlite3_vfs*, const char* name, int flags, int* result)
{
  *result = 0;
  Io::IoDevice* device = Io::IoDevice::Instance();
  const Io::URI uri = UriOf(name);
  switch (flags)
  {
  case SQLITE_ACCESS_EXISTS:
    *result = device->FileExists(uri) ? 1 : 0;
    break;
  case SQLITE_ACCESS_READWRITE:
  case SQLITE_ACCESS_READ:
  {
    // A probe must never create the file it asks about.
    if (!device->FileExists(uri))
      break;
    Ptr<Io::Stream> stream = device->CreateStream(uri);
    // The probe opens the file in the requested mode and closes it at once. Success is the only
    // answer recorded.
    stream->SetAccessMode(flags == SQLITE_ACCESS_READWRITE ? Io::Stream::ReadWriteAccess : Io::Stream::ReadAccess);
    if (stream->Open())
    {
      *result = 1;
      stream->Close();
    }
    break;
  }
  default:
    // Unknown flags trip the assert but still return SQLITE_OK with a result of 0.
    F_ASSERT_MSG(false, "Invalid flags argument");
  }
  return SQLITE_OK;
}

int VfsFullPathname(sqlite3_vfs* vfs, const char* name, int size, char* output)
{
  F_ASSERT(vfs->mxPathname == SQLiteVfs::MaxPathname);
  Io::URI uri = Io::IoDevice::Instance()->ResolveFullPath(UriOf(name));
  // A name that resolves to no local path is an error.
  if (uri.LocalPath().IsEmpty())
    return SQLITE_ERROR;
  const String text = uri.AsString(true);
  const char* utf8 = text.AsCharPtr();
  const size_t length = std::strlen(utf8);
  // The text plus its terminator must fit in size bytes; with size 512, at most 511 characters are
  // accepted.
  if (length >= static_cast<size_t>(size))
    return SQLITE_ERROR;
  std::memcpy(output, utf8, length + 1);
  return SQLITE_OK;
}

void* VfsDlOpen(sqlite3_vfs*, const char* fileName)
{
  sqlite3_vfs* system = SystemVfs();
  return system != nullptr ? system->xDlOpen(system, fileName) : nullptr;
}

void VfsDlError(sqlite3_vfs*, int size, char* message)
{
  sqlite3_vfs* system = SystemVfs();
  if (system != nullptr)
    system->xDlError(system, size, message);
}

void (*VfsDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
  sqlite3_vfs* system = SystemVfs();
  return system != nullptr ? system->xDlSym(system, handle, symbol) : nullptr;
}

void VfsDlClose(sqlite3_vfs*, void* handle)
{
  sqlite3_vfs* system = SystemVfs();
  if (system != nullptr)
    system->xDlClose(system, handle);
}

int VfsRandomness(sqlite3_vfs*, int size, char* buffer)
{
  // The buffer is zeroed and then filled from the shared generator, and the full size is reported
  // as produced.
  F_ASSERT(size >= static_cast<int>(sizeof(time_t)));
  std::memset(buffer, 0, static_cast<size_t>(size));
  Math::Random::Shared().NextBytes(buffer, static_cast<size_t>(size));
  return size;
}

int VfsSleep(sqlite3_vfs*, int microseconds)
{
  // The delay is rounded up to whole milliseconds: 1500 µs sleeps 2 ms and returns 2000. A result
  // below zero skips the sleep, and the slept time, not the requested time, is returned.
  const int ms = (microseconds + 999) / 1000;
  if (ms >= 0)
    SleepMilliseconds(ms);
  return ms * 1000;
}

int VfsCurrentTime(sqlite3_vfs*, double* julianDay)
{
  *julianDay = DateTime::Now().ToJulianDay();
  return SQLITE_OK;
}

int VfsGetLastError(sqlite3_vfs*, int, char*)
{
  // A return of 0 with no text means no error detail is ever supplied.
  return 0;
}
} // namespace

SQLiteVfs::SQLiteVfs(const char* vfsName)
{
  std::memset(this->name, 0, sizeof this->name);
  // The name is truncated to fit the buffer; the memset before it guarantees a terminating zero.
  std::strncpy(this->name, vfsName, sizeof this->name - 1);
  std::memset(&this->record, 0, sizeof this->record);
  // Version 1 makes SQLite ignore the later members, which the memset left zero.
  this->record.iVersion = 1;
  this->record.szOsFile = static_cast<int>(sizeof(VfsFile));
  this->record.mxPathname = MaxPathname;
  this->record.zName = this->name;
  // The record points at this object and its name buffer, so the object must stay at the same
  // address while SQLite uses the record.
  this->record.pAppData = this;
  this->record.xOpen = VfsOpen;
  this->record.xDelete = VfsDelete;
  this->record.xAccess = VfsAccess;
  this->record.xFullPathname = VfsFullPathname;
  this->record.xDlOpen = VfsDlOpen;
  this->record.xDlError = VfsDlError;
  this->record.xDlSym = VfsDlSym;
  this->record.xDlClose = VfsDlClose;
  this->record.xRandomness = VfsRandomness;
  this->record.xSleep = VfsSleep;
  this->record.xCurrentTime = VfsCurrentTime;
  this->record.xGetLastError = VfsGetLastError;
}

SQLiteVfs::~SQLiteVfs() = default;

Ptr<Io::Stream> SQLiteVfs::CreateStream(const Io::URI& uri, Io::Stream::AccessMode mode)
{
  Ptr<Io::Stream> stream = Io::IoDevice::Instance()->CreateStream(uri);
  F_ASSERT(stream.IsValid());
  if (!stream.IsValid())
    return stream;
  stream->SetAccessMode(mode);
  // Streams are set for random, synchronous access, as SQLite reads and writes pages at arbitrary
  // offsets.
  stream->SetAccessPattern(Io::Stream::Random);
  stream->SetAsyncEnabled(false);
  stream->SetWriteTimeout(10000);
  stream->SetReadTimeout(10000);
  // A stream that fails to open is turned into a null stream, which is what VfsOpen and ReadFile
  // test.
  if (!stream->Open())
    return Ptr<Io::Stream>();
  return stream;
}

// The plain VFS leaves the bytes unchanged and always reports success.
bool SQLiteVfs::EncodeFile(std::vector<uint8_t>&)
{
  return true;
}

bool SQLiteVfs::ReadFile(const Io::URI& uri, const std::function<void*(int64_t size)>& place)
{
  Ptr<Io::Stream> stream = this->CreateStream(uri, Io::Stream::ReadAccess);
  if (!stream.IsValid())
    return false;
  // The stream is closed whether or not the read succeeded.
  const bool read = ReadRest(*stream, place);
  stream->Close();
  return read;
}

bool SQLiteVfs::ReadRest(Io::Stream& stream, const std::function<void*(int64_t size)>& place)
{
  // Streams take int counts, so large files travel in pieces.
  constexpr int64_t Piece = 1 << 24;
  // Only the part from the current position to the end is read.
  const int64_t size = stream.GetSize() - stream.GetPosition();
  // place is called even for an empty rest, with 0; a negative remainder is clamped to 0.
  uint8_t* content = static_cast<uint8_t*>(place(size > 0 ? size : 0));
  if (size <= 0)
    return true;
  // A null buffer from place fails the read, unless there was nothing to read.
  bool read = content != nullptr;
  for (int64_t done = 0; read && done < size;)
  {
    // Example: 40 MiB left travels as pieces of 16, 16 and 8 MiB.
    const int count = static_cast<int>(size - done < Piece ? size - done : Piece);
    // A short piece ends the loop and makes the whole read fail.
    read = stream.Read(content + done, count) == count;
    done += count;
  }
  return read;
}
} // namespace F::Db
