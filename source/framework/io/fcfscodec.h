#pragma once
// F::Io::FcfsCodec: the key block and the body coding of the encrypted file container "fcfs".
//
// A container is a 13-byte header ("fcfs", a compressed flag, the signed 64-bit little-endian
// plain size) and a body: the content, or zlib's stream of it, XOR-ed with a key block of 8, 16
// or 32 bytes repeated over the whole body. The codec knows nothing of files: the container
// stream reads and writes the bytes, the codec turns them into content and back.
#include <cstdint>
#include <vector>

namespace F::Io
{
class FcfsCodec
{
public:
  static constexpr int HeaderSize = 13;
  static constexpr int MaxKeyLength = 32;

  struct Header
  {
    bool compressed = true;
    int64_t plainSize = 0;
  };

  /// Copies a key of 1..32 bytes (not null) into the zero-filled key block; other lengths keep
  /// the key as it was.
  void SetKey(const void* data, int length);
  int KeyLength() const { return this->keyLength; }

  /// XORs count bytes at data in place with the key block; false when there is no key.
  bool ApplyKey(void* data, int64_t count) const;

  /// Reads a header from count bytes; false when they are fewer than 13 or lack the magic.
  static bool ReadHeader(const uint8_t* bytes, int64_t count, Header& header);
  static void WriteHeader(uint8_t* bytes, const Header& header);

  /// True when a compressed body of bodyLength bytes can hold a content of plainSize bytes:
  /// plainSize is positive, below 2^32, and within what zlib can expand so many bytes into.
  /// Checked before the content's memory is taken, so that a damaged size never asks for it.
  static bool CanInflate(int64_t bodyLength, int64_t plainSize);

  /// Un-XORs a compressed body in place and inflates it into content, which holds plainSize
  /// bytes; true only when zlib accepts the stream and it yields exactly plainSize bytes.
  bool DecodeCompressed(uint8_t* body, int64_t bodyLength, uint8_t* content, int64_t plainSize) const;

  /// The largest compressed body of a content of size bytes.
  static int64_t CompressBound(int64_t size);
  /// Compresses size bytes of content into body (CompressBound(size) bytes) and XORs the
  /// result; returns the body's length, or -1 when zlib or the key fail.
  int64_t EncodeCompressed(const uint8_t* content, int64_t size, uint8_t* body) const;
  /// The whole container of size bytes of content: header and body; false when encoding fails.
  bool EncodeContainer(const uint8_t* content, int64_t size, bool compressed, std::vector<uint8_t>& bytes) const;
  /// Turns bytes, which hold a content, into the stored (uncompressed) container of it in place:
  /// the header goes in front and the key over the content. Bytes with HeaderSize bytes of spare
  /// capacity take no new memory. False when the container would exceed 2 GiB.
  bool EncodeStoredInPlace(std::vector<uint8_t>& bytes) const;

private:
  /// Writes the header of a stored container into bytes and XORs the body behind it.
  bool FinishStored(std::vector<uint8_t>& bytes) const;

  uint8_t key[MaxKeyLength] = {};
  int keyLength = 8;
};
} // namespace F::Io
