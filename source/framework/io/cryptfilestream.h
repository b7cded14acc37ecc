#pragma once
// F::Io::CryptFileStream: a stream over one file in the encrypted container format "fcfs".
//
// The whole decoded content lives in a memory stream while the container is open; reads,
// writes and seeks work on that copy. Open reads and decodes the whole file; Close writes it
// back when the content changed, and so does Flush, which makes the content durable as a file
// stream's Flush does: a database syncing its file learns there whether the write failed. A
// file on disk is rewritten through F::Io::SafeFileWriter (a new file beside it, synced,
// checked and renamed over the old one), so that a crash or a failed write leaves the old
// container intact. The key is the owner's; it is never stored in the container.
#include "framework/core/ptr.h"
#include "framework/io/fcfscodec.h"
#include "framework/io/memorystream.h"
#include "framework/io/stream.h"

#include <functional>
#include <vector>

namespace F::Io
{
class CryptFileStream : public Stream
{
  F_DECLARE_CLASS(CryptFileStream);

public:
  CryptFileStream() = default;
  /// Closes an open container, writing back a changed content.
  ~CryptFileStream() override;

  /// Key of 1..32 bytes (data not null); other lengths keep the current key. Open and Close use
  /// the key current at that moment.
  void SetKey(const void* data, int length);
  /// Whether a container is written compressed; effective while closed, and Open takes the
  /// file's own flag.
  void SetCompressed(bool compressed);
  bool IsCompressed() const { return this->compressed; }
  /// XORs count bytes in place with the key block; false without a key.
  bool ApplyKey(void* data, int64_t count) const;
  /// Whether writing the content back failed since Open (the file then keeps its old content).
  bool WriteFailed() const { return this->writeFailed; }

  /// Reads the container from the start of an open file and decodes its content straight into
  /// the memory that place(size) gives for it; place is called once, when the header is sound,
  /// and may refuse with null unless the size is 0. False for a file that is not a container,
  /// cannot be read or does not decode. Sets compressed (when given) to the container's flag.
  static bool ReadContent(Stream& file, const FcfsCodec& codec, const std::function<void*(int64_t size)>& place,
                          bool* compressed = nullptr);

  /// False for a missing file without write access, a file that is not a container, and a
  /// body that does not decode (a wrong key on compressed content, damage).
  bool Open() override;
  void Close() override;
  bool CanSeek() const override;
  bool IsMapable() const override;
  int Write(const void* data, int count) override;
  int Read(void* buffer, int count) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() const override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetPosition() const override;
  /// Writes a changed content to the file now; false when that failed.
  bool Flush() override;
  bool Eof() const override;
  void* Map() override;
  void Unmap() override;

private:
  /// Reads and decodes the container from the open inner stream into the buffer.
  bool ReadContainer();
  /// Encodes and writes a changed content; false (with a warning) when that failed.
  bool WriteBack();
  /// The encoded container: header and body; false when encoding fails.
  bool EncodeContainer(std::vector<uint8_t>& bytes) const;
  /// Writes the container into a new file beside the old one and renames it over the old.
  bool ReplaceFile(const std::vector<uint8_t>& bytes);
  /// Writes the container over the inner stream's content (streams outside the file system).
  bool RewriteInnerStream(const std::vector<uint8_t>& bytes);
  void ReleaseStreams();

  FcfsCodec codec;
  bool compressed = true;
  bool dirty = false;
  bool writeFailed = false;
  Ptr<Stream> fileStream;
  Ptr<MemoryStream> buffer;
};
} // namespace F::Io
