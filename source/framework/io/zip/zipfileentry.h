#pragma once
// F::Io::ZipFileEntry: a file node of a mounted archive's tree, which reads its entry's data.
#include "framework/core/refcounted.h"
#include "framework/core/rtti.h"
#include "framework/threading/criticalsection.h"
#include "framework/util/string.h"

#include <minizip/unzip.h>

#include <cstdint>

namespace F::Io
{
/// Every use of the archive's reader handle happens in Read under the archive's lock, so one
/// archive serves one entry read at a time.
class ZipFileEntry : public RefCounted
{
  F_DECLARE_CLASS(ZipFileEntry);

public:
  ZipFileEntry() = default;
  ZipFileEntry(unzFile zipHandle, const unz_file_pos& filePos, uint32_t uncompressedSize,
               Threading::CriticalSection* archiveLock);

  uint32_t UncompressedSize() const { return this->uncompressedSize; }

  /// Reads the whole entry into buffer (size bytes), decrypting it with the password when the
  /// entry is encrypted; returns the number of bytes read, 0 when the entry cannot be read, the
  /// password is wrong or the data is damaged (the CRC does not match).
  int Read(void* buffer, uint32_t size, const String& password) const;

private:
  unzFile zipHandle = nullptr;
  unz_file_pos filePos{};
  uint32_t uncompressedSize = 0;
  Threading::CriticalSection* archiveLock = nullptr;
};
} // namespace F::Io
