// The "fcfs" container stream: whole-file decode at Open, encode and safe replace at Close.
#include "framework/io/cryptfilestream.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/safefilewriter.h"

#include <climits>
#include <cstring>
#include <vector>

// Keeps the decoded content of an fcfs container in a memory stream while the container is open;
// Read, Write, Seek and Map work on it, and Write and SetSize mark it dirty. Open opens the
// underlying stream and decodes an existing, readable, non-empty file through ReadContent, whose
// place callback sizes and maps the buffer. Close and Flush run WriteBack, which encodes the
// buffer and then either replaces a "file" URI through SafeFileWriter or rewrites the inner
// stream. A failed write-back sets writeFailed and leaves dirty set, so a later Flush tries again.
F_IMPLEMENT_CLASS(F::Io::CryptFileStream, "Io::CryptFileStream", "FCFS", F::Io::Stream);

namespace F::Io
{
CryptFileStream::~CryptFileStream()
{
  if (this->IsOpen())
    this->Close();
}

void CryptFileStream::SetKey(const void* data, int length)
{
  this->codec.SetKey(data, length);
}

void CryptFileStream::SetCompressed(bool value)
{
  if (!this->IsOpen())
    this->compressed = value;
}

bool CryptFileStream::ApplyKey(void* data, int64_t count) const
{
  return this->codec.ApplyKey(data, count);
}

bool CryptFileStream::Open()
{
  F_ASSERT(!this->IsOpen());
  if (this->IsOpen())
    return false;
  IoDevice* device = IoDevice::Instance();
  const bool exists = device->FileExists(this->uri);
  // A missing file opens only with write access, and then starts empty.
  if (!exists && (this->accessMode & WriteAccess) == 0)
    return false;

  this->fileStream = device->CreateStream(this->uri);
  if (!this->fileStream.IsValid())
    return false;
  this->fileStream->SetAccessMode(this->accessMode);
  this->fileStream->SetAccessPattern(Sequential);
  if (!this->fileStream->Open())
  {
    this->fileStream = nullptr;
    return false;
  }
  this->buffer = new MemoryStream;
  this->buffer->SetAccessMode(ReadWriteAccess);
  this->buffer->SetAccessPattern(Random);
  this->buffer->Open();
  F_ASSERT(this->buffer->IsOpen());

  // Decoding happens only for an existing, readable, non-empty file. With write-only access an
  // existing file is not read, so a write-back replaces its content with only what was written.
  const bool readOld = exists && (this->accessMode & ReadAccess) != 0 && this->fileStream->GetSize() > 0;
  this->writeFailed = false;
  if (readOld && !this->ReadContainer())
  {
    this->ReleaseStreams();
    return false;
  }
  if (this->buffer->IsMapped())
    this->buffer->Unmap();
  // Filling the buffer while reading is not a change, so an unmodified container is never
  // rewritten.
  this->dirty = false;
  return Stream::Open();
}

bool CryptFileStream::ReadContainer()
{
  const bool read = ReadContent(
    *this->fileStream, this->codec,
    [this](int64_t size) -> void* {
      // The size is set before Map so the mapping spans the whole content. For size 0 this returns
      // null, which ReadContent ignores.
      this->buffer->SetSize(size);
      return size > 0 ? this->buffer->Map() : nullptr;
    },
    &this->compressed);
  if (this->buffer->IsMapped())
    this->buffer->Unmap();
  return read;
}

bool CryptFileStream::ReadContent(Stream& file, const FcfsCodec& codec, const std::function<void*(int64_t size)>& place,
                                  bool* compressed)
{
  uint8_t headerBytes[FcfsCodec::HeaderSize];
  FcfsCodec::Header header;
  const int headerRead = file.Read(headerBytes, FcfsCodec::HeaderSize);
  if (!FcfsCodec::ReadHeader(headerBytes, headerRead, header))
    return false;
  if (compressed != nullptr)
    *compressed = header.compressed;
  // The body is everything from just after the header to the end of the file.
  const int64_t bodyLength = file.GetSize() - file.GetPosition();
  // A header without a body is an empty container; place(0) still runs so the caller sizes its
  // memory to zero.
  if (bodyLength <= 0)
  {
    place(0);
    return true;
  }
  // Read takes an int count, so a body longer than INT_MAX bytes is refused.
  if (bodyLength > INT_MAX)
    return false;
  const int count = static_cast<int>(bodyLength);

  if (!header.compressed)
  {
    void* content = place(bodyLength);
    // An uncompressed body is read straight into the caller's memory and unkeyed there in place.
    return content != nullptr && file.Read(content, count) == count && codec.ApplyKey(content, bodyLength);
  }

  // Sizes are checked before any memory is taken, so a damaged header never asks for gigabytes.
  if (!FcfsCodec::CanInflate(bodyLength, header.plainSize))
    return false;
  std::vector<uint8_t> body(count);
  if (file.Read(body.data(), count) != count)
    return false;
  // Compressed bodies go through a temporary copy, because the caller's memory is sized for the
  // plain content, not the body.
  void* content = place(header.plainSize);
  return content != nullptr &&
         codec.DecodeCompressed(body.data(), bodyLength, static_cast<uint8_t*>(content), header.plainSize);
}

void CryptFileStream::Close()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return;
  if (this->IsMapped())
    this->Unmap();
  this->WriteBack();
  this->ReleaseStreams();
  this->dirty = false;
  Stream::Close();
}

bool CryptFileStream::WriteBack()
{
  if (!this->dirty)
    return true;
  std::vector<uint8_t> bytes;
  // Only "file" URIs are replaced by rename; streams of other schemes are overwritten in place.
  const bool inFileSystem = this->uri.Scheme() == "file";
  const bool written =
    this->EncodeContainer(bytes) && (inFileSystem ? this->ReplaceFile(bytes) : this->RewriteInnerStream(bytes));
  if (!written)
  {
    Warning("CryptFileStream::Close() - Error writing to file `%s`.\n", this->uri.LocalPath().AsCharPtr());
    this->writeFailed = true;
    return false;
  }
  this->dirty = false;
  return true;
}

bool CryptFileStream::EncodeContainer(std::vector<uint8_t>& bytes) const
{
  const int64_t size = this->buffer->GetSize();
  // An empty buffer is not mapped, so the codec receives null with size 0.
  const uint8_t* content = size > 0 ? static_cast<const uint8_t*>(this->buffer->Map()) : nullptr;
  const bool encoded = this->codec.EncodeContainer(content, size, this->compressed, bytes);
  if (content != nullptr)
    this->buffer->Unmap();
  return encoded;
}

bool CryptFileStream::ReplaceFile(const std::vector<uint8_t>& bytes)
{
  // The old file stays open until the new one is complete; renaming replaces it in one step.
  SafeFileWriter writer(this->uri);
  if (!writer.Write(bytes.data(), static_cast<int64_t>(bytes.size())))
    return false;
  // The old stream is closed only after the new bytes are written, so if writing fails the old
  // container stays open and unchanged.
  if (this->fileStream.IsValid() && this->fileStream->IsOpen())
    this->fileStream->Close();
  return writer.Commit();
}

bool CryptFileStream::RewriteInnerStream(const std::vector<uint8_t>& bytes)
{
  // Truncating first means a shorter container leaves no tail of the old one.
  this->fileStream->SetSize(0);
  this->fileStream->Seek(0, Begin);
  return this->fileStream->Write(bytes.data(), static_cast<int>(bytes.size())) == static_cast<int>(bytes.size());
}

void CryptFileStream::ReleaseStreams()
{
  if (this->buffer.IsValid())
  {
    if (this->buffer->IsOpen())
      this->buffer->Close();
    this->buffer = nullptr;
  }
  if (this->fileStream.IsValid())
  {
    if (this->fileStream->IsOpen())
      this->fileStream->Close();
    this->fileStream = nullptr;
  }
}

bool CryptFileStream::CanSeek() const
{
  // Seeking and mapping act on the memory copy, so any open container supports them.
  return this->IsOpen();
}

bool CryptFileStream::IsMapable() const
{
  return this->IsOpen();
}

int CryptFileStream::Write(const void* data, int count)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsWriteable());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || !this->IsWriteable() || this->IsMapped())
    return 0;
  this->dirty = true;
  return this->buffer->Write(data, count);
}

int CryptFileStream::Read(void* data, int count)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsReadable());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || !this->IsReadable() || this->IsMapped())
    return 0;
  return this->buffer->Read(data, count);
}

void CryptFileStream::SetSize(int64_t size)
{
  F_ASSERT(this->IsWriteable());
  F_ASSERT(!this->IsMapped());
  F_ASSERT(size >= 0);
  if (!this->IsWriteable() || this->IsMapped() || size < 0)
    return;
  this->dirty = true;
  this->buffer->SetSize(size);
}

int64_t CryptFileStream::GetSize() const
{
  return this->IsOpen() ? this->buffer->GetSize() : 0;
}

int64_t CryptFileStream::Seek(int64_t offset, SeekOrigin origin)
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return 0;
  return this->buffer->Seek(offset, origin);
}

int64_t CryptFileStream::GetPosition() const
{
  return this->IsOpen() ? this->buffer->GetPosition() : 0;
}

bool CryptFileStream::Flush()
{
  // The buffer is flushed before the write-back; a clean content returns true without touching the
  // file.
  return this->IsOpen() && this->buffer->Flush() && this->WriteBack();
}

bool CryptFileStream::Eof() const
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return true;
  return this->buffer->Eof();
}

void* CryptFileStream::Map()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(!this->IsMapped());
  if (!this->IsOpen() || this->IsMapped())
    return nullptr;
  // The flag is kept on this stream so Close can unmap first, before EncodeContainer maps the
  // buffer again.
  this->isMapped = true;
  return this->buffer->Map();
}

void CryptFileStream::Unmap()
{
  F_ASSERT(this->IsOpen());
  F_ASSERT(this->IsMapped());
  if (!this->IsOpen() || !this->IsMapped())
    return;
  this->buffer->Unmap();
  this->isMapped = false;
}
} // namespace F::Io
