// Reading one entry: raw bytes through the ZIP reader, our own PKWARE decryption, zlib
// inflation and the CRC check (the system's ZIP reader is built without decryption).
#include "framework/io/zip/zipfileentry.h"

#include "framework/core/debug.h"
#include "framework/io/zip/pkwarecipher.h"
#include "framework/io/zip/zipalloc.h"
#include "framework/threading/lock.h"

#include <zlib.h>

#include <cstring>
#include <vector>

F_IMPLEMENT_CLASS(F::Io::ZipFileEntry, "Io::ZipFileEntry", "ZFIE", F::RefCounted);

namespace F::Io
{
namespace
{
constexpr uint32_t EncryptedFlag = 1u;
constexpr uint32_t StrongEncryptionFlag = 0x40u;
constexpr int Stored = 0;
constexpr int Deflated = Z_DEFLATED;
constexpr int ReadPiece = 16 * 1024;

bool Inflate(const uint8_t* data, uint32_t length, void* buffer, uint32_t size)
{
  z_stream stream{};
  stream.zalloc = ZipAlloc;
  stream.zfree = ZipFree;
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
    return false;
  stream.next_in = const_cast<uint8_t*>(data);
  stream.avail_in = length;
  stream.next_out = static_cast<Bytef*>(buffer);
  stream.avail_out = size;
  const int result = inflate(&stream, Z_FINISH);
  const bool complete = result == Z_STREAM_END && stream.total_out == size;
  inflateEnd(&stream);
  return complete;
}
} // namespace

ZipFileEntry::ZipFileEntry(unzFile zipHandle, const unz_file_pos& filePos, uint32_t uncompressedSize,
                           Threading::CriticalSection* archiveLock)
  : zipHandle(zipHandle), filePos(filePos), uncompressedSize(uncompressedSize), archiveLock(archiveLock)
{
}

int ZipFileEntry::Read(void* buffer, uint32_t size, const String& password) const
{
  F_ASSERT(this->zipHandle != nullptr);
  if (this->zipHandle == nullptr || size != this->uncompressedSize)
    return 0;
  unz_file_info info;
  std::vector<uint8_t> raw;
  {
    Threading::Lock lock(this->archiveLock);
    unz_file_pos position = this->filePos;
    if (unzGoToFilePos(this->zipHandle, &position) != UNZ_OK)
      return 0;
    if (unzGetCurrentFileInfo(this->zipHandle, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      return 0;
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(this->zipHandle, &method, &level, 1) != UNZ_OK)
      return 0;
    // Read in pieces rather than by the recorded size, so a damaged size cannot ask for memory
    // that the archive does not hold. Room for the size the caller has already made room for
    // spares growing the bytes of a large entry (a font) piece by piece.
    raw.reserve(static_cast<size_t>(size) + PkwareCipher::HeaderSize);
    uint8_t piece[ReadPiece];
    int got;
    while ((got = unzReadCurrentFile(this->zipHandle, piece, ReadPiece)) > 0)
    {
      raw.insert(raw.end(), piece, piece + got);
    }
    const int closed = unzCloseCurrentFile(this->zipHandle);
    if (got < 0 || closed != UNZ_OK)
      return 0;
  }
  if ((info.flag & StrongEncryptionFlag) != 0 || info.uncompressed_size != size)
    return 0;

  uint8_t* data = raw.data();
  uint32_t length = static_cast<uint32_t>(raw.size());
  if ((info.flag & EncryptedFlag) != 0)
  {
    const char* passwordBytes = password.AsCharPtr();
    if (password.IsEmpty() || length < PkwareCipher::HeaderSize)
      return 0;
    PkwareCipher cipher(passwordBytes, std::strlen(passwordBytes));
    const uint8_t check = PkwareCipher::CheckByte(info.flag, info.crc, info.dosDate);
    if (!cipher.DecryptHeader(data, check))
      return 0;
    data += PkwareCipher::HeaderSize;
    length -= PkwareCipher::HeaderSize;
    cipher.Decrypt(data, length);
  }

  if (size == 0)
    return 0;
  if (info.compression_method == Stored)
  {
    if (length != size)
      return 0;
    std::memcpy(buffer, data, size);
  }
  else if (info.compression_method != Deflated || !Inflate(data, length, buffer, size))
    return 0;
  if (crc32(0, static_cast<const Bytef*>(buffer), size) != info.crc)
    return 0;
  return static_cast<int>(size);
}
} // namespace F::Io
