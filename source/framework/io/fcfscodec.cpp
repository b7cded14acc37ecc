// The key-block XOR, header and zlib body coding of "fcfs" containers.
#include "framework/io/fcfscodec.h"

#include "framework/core/debug.h"
#include "framework/io/zip/zipalloc.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace F::Io
{
namespace
{
// These four bytes open every header; ReadHeader rejects data that lacks them.
const uint8_t Magic[4] = {'f', 'c', 'f', 's'};

/// No deflate stream expands its input by more than 1032 to 1 (a run of one byte costs at
/// least two bits per 258 bytes); a little headroom covers the zlib wrapper of tiny streams.
constexpr int64_t MaxInflateRatio = 1032;
// For example, a 10-byte body may claim up to 10*1032+1024 = 11344 plain bytes.
constexpr int64_t InflateHeadroom = 1024;

/// XORs full blocks eight bytes at a time, then the tail byte by byte against the block's first
/// bytes.
template<int BlockSize>
void XorKeyBlock(const uint8_t* key, uint8_t* data, int64_t count)
{
  // BlockSize must be a multiple of 8; memcpy moves each word without needing aligned data.
  constexpr int Words = BlockSize / 8;
  uint64_t keyWords[Words];
  std::memcpy(keyWords, key, BlockSize);
  int64_t offset = 0;
  for (; offset + BlockSize <= count; offset += BlockSize)
  {
    for (int w = 0; w < Words; ++w)
    {
      uint64_t word;
      std::memcpy(&word, data + offset + w * 8, 8);
      word ^= keyWords[w];
      std::memcpy(data + offset + w * 8, &word, 8);
    }
  }
  // The tail uses the key from its start. With 20 bytes and a 16-byte block, bytes 16..19 are
  // XOR-ed with key[0..3].
  for (int i = 0; offset + i < count; ++i)
    data[offset + i] ^= key[i];
}

void XorKeyBlock8(const uint8_t* key, uint8_t* data, int64_t count) { XorKeyBlock<8>(key, data, count); }
void XorKeyBlock16(const uint8_t* key, uint8_t* data, int64_t count) { XorKeyBlock<16>(key, data, count); }
void XorKeyBlock32(const uint8_t* key, uint8_t* data, int64_t count) { XorKeyBlock<32>(key, data, count); }

// Little-endian: byte i holds bits 8i..8i+7, and negative values go through their two's-complement
// bits.
void PutInt64(uint8_t* out, int64_t value)
{
  const uint64_t bits = static_cast<uint64_t>(value);
  for (int i = 0; i < 8; ++i)
    out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

int64_t GetInt64(const uint8_t* in)
{
  uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= static_cast<uint64_t>(in[i]) << (8 * i);
  return static_cast<int64_t>(bits);
}
} // namespace

void FcfsCodec::SetKey(const void* data, int length)
{
  F_ASSERT(data != nullptr);
  // An invalid key is ignored silently. Key bytes past length stay zero, so a 5-byte key uses an
  // 8-byte block whose last three bytes leave the data unchanged.
  if (data == nullptr || length < 1 || length > MaxKeyLength)
    return;
  std::memset(this->key, 0, sizeof this->key);
  std::memcpy(this->key, data, length);
  this->keyLength = length;
}

bool FcfsCodec::ApplyKey(void* data, int64_t count) const
{
  if (this->keyLength <= 0)
    return false;
  // Null or empty data needs nothing and counts as success.
  if (data == nullptr || count <= 0)
    return true;
  uint8_t* bytes = static_cast<uint8_t*>(data);
  // The key length picks the block size: 1..8 gives 8, 9..16 gives 16, and 17..32 gives 32.
  if (this->keyLength <= 8)
    XorKeyBlock8(this->key, bytes, count);
  else if (this->keyLength <= 16)
    XorKeyBlock16(this->key, bytes, count);
  else
    XorKeyBlock32(this->key, bytes, count);
  return true;
}

bool FcfsCodec::ReadHeader(const uint8_t* bytes, int64_t count, Header& header)
{
  if (count < HeaderSize || std::memcmp(bytes, Magic, sizeof Magic) != 0)
    return false;
  // Any nonzero flag byte means compressed; the plain size fills bytes 5..12.
  header.compressed = bytes[4] != 0;
  header.plainSize = GetInt64(bytes + 5);
  return true;
}

void FcfsCodec::WriteHeader(uint8_t* bytes, const Header& header)
{
  std::memcpy(bytes, Magic, sizeof Magic);
  bytes[4] = header.compressed ? 1 : 0;
  PutInt64(bytes + 5, header.plainSize);
}

bool FcfsCodec::CanInflate(int64_t bodyLength, int64_t plainSize)
{
  // A plain size below 2^32 keeps avail_out within uInt.
  if (plainSize <= 0 || plainSize >= (int64_t(1) << 32) || bodyLength <= 0)
    return false;
  return plainSize <= bodyLength * MaxInflateRatio + InflateHeadroom;
}

bool FcfsCodec::DecodeCompressed(uint8_t* body, int64_t bodyLength, uint8_t* content, int64_t plainSize) const
{
  if (!CanInflate(bodyLength, plainSize) || bodyLength > std::numeric_limits<uInt>::max())
    return false;
  // The body is un-XOR-ed in place, so after the call the caller's buffer no longer holds the
  // coded bytes.
  if (!this->ApplyKey(body, bodyLength))
    return false;
  z_stream stream{};
  stream.zalloc = ZipAlloc;
  stream.zfree = ZipFree;
  if (inflateInit(&stream) != Z_OK)
    return false;
  stream.next_in = body;
  stream.avail_in = static_cast<uInt>(bodyLength);
  stream.next_out = content;
  stream.avail_out = static_cast<uInt>(plainSize);
  // One call with Z_FINISH is enough because the output holds the full plain size. A stream
  // yielding more bytes does not reach Z_STREAM_END, and one yielding fewer fails the total_out
  // check.
  const int result = inflate(&stream, Z_FINISH);
  const bool complete = result == Z_STREAM_END && static_cast<int64_t>(stream.total_out) == plainSize;
  // Runs on every path after a successful init, so the zlib state is always released through
  // ZipFree.
  inflateEnd(&stream);
  return complete;
}

int64_t FcfsCodec::CompressBound(int64_t size)
{
  return static_cast<int64_t>(compressBound(static_cast<uLong>(size)));
}

int64_t FcfsCodec::EncodeCompressed(const uint8_t* content, int64_t size, uint8_t* body) const
{
  const int64_t bound = CompressBound(size);
  // A bound within uInt lets one deflate call with Z_FINISH fill the body.
  if (size <= 0 || bound > std::numeric_limits<uInt>::max())
    return -1;
  z_stream stream{};
  stream.zalloc = ZipAlloc;
  stream.zfree = ZipFree;
  if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
    return -1;
  stream.next_in = const_cast<uint8_t*>(content);
  stream.avail_in = static_cast<uInt>(size);
  stream.next_out = body;
  stream.avail_out = static_cast<uInt>(bound);
  const int result = deflate(&stream, Z_FINISH);
  const int64_t length = static_cast<int64_t>(stream.total_out);
  deflateEnd(&stream);
  // The key is applied after compression, so the XOR covers the zlib stream, not the plain
  // content.
  if (result != Z_STREAM_END || !this->ApplyKey(body, length))
    return -1;
  return length;
}

bool FcfsCodec::EncodeContainer(const uint8_t* content, int64_t size, bool compressed,
                                std::vector<uint8_t>& bytes) const
{
  // A stored body is exactly the content and a compressed one is at most its bound; the whole
  // container must fit in an int.
  const int64_t bodyCapacity = size == 0 ? 0 : compressed ? CompressBound(size) : size;
  if (size < 0 || HeaderSize + bodyCapacity > std::numeric_limits<int>::max())
    return false;
  if (!compressed)
  {
    // The content is copied straight behind the header, not into bytes zeroed first.
    bytes.clear();
    bytes.reserve(static_cast<size_t>(HeaderSize + size));
    bytes.resize(HeaderSize);
    bytes.insert(bytes.end(), content, content + size);
    return this->FinishStored(bytes);
  }
  // The buffer starts at the bound, zero-filled, and shrinks to the real body length afterwards.
  bytes.assign(static_cast<size_t>(HeaderSize + bodyCapacity), 0);
  WriteHeader(bytes.data(), {compressed, size});
  // Empty content gives a header alone, with no zlib stream.
  if (size == 0)
    return true;
  const int64_t bodyLength = this->EncodeCompressed(content, size, bytes.data() + HeaderSize);
  if (bodyLength <= 0)
    return false;
  bytes.resize(static_cast<size_t>(HeaderSize + bodyLength));
  return true;
}

bool FcfsCodec::EncodeStoredInPlace(std::vector<uint8_t>& bytes) const
{
  if (static_cast<int64_t>(bytes.size()) > std::numeric_limits<int>::max() - HeaderSize)
    return false;
  // Shifts the content 13 bytes back, inside the existing capacity if it has room.
  bytes.insert(bytes.begin(), HeaderSize, 0);
  return this->FinishStored(bytes);
}

bool FcfsCodec::FinishStored(std::vector<uint8_t>& bytes) const
{
  const int64_t size = static_cast<int64_t>(bytes.size()) - HeaderSize;
  WriteHeader(bytes.data(), {false, size});
  // An empty body needs no key; otherwise success depends on ApplyKey.
  return size == 0 || this->ApplyKey(bytes.data() + HeaderSize, size);
}
} // namespace F::Io
