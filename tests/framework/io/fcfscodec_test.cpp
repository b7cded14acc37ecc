// F::Io::FcfsCodec: key blocks, headers and the compressed body round trip.
#include "framework/io/fcfscodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each key byte is 0xa0 plus its index, so for lengths up to 32 the values run from 0xa0 to 0xbf.
// They never wrap to zero and can always be told apart from the zero padding of a key block.
std::vector<uint8_t> KeyOfLength(int length)
{
  std::vector<uint8_t> key(length);
  for (int i = 0; i < length; ++i)
    key[i] = static_cast<uint8_t>(0xa0 + i);
  return key;
}

// The pattern (i * 7) % 251 repeats every 251 bytes, a length that no key block of 8, 16 or 32
// bytes divides. For example, byte 40 is 280 % 251 = 29.
std::vector<uint8_t> Content(size_t size)
{
  std::vector<uint8_t> content(size);
  for (size_t i = 0; i < size; ++i)
    content[i] = static_cast<uint8_t>((i * 7) % 251);
  return content;
}
} // namespace

// The key is padded with zeros up to a block of 8, 16 or 32 bytes, the smallest of these that
// holds it. XOR-ing that block over zeros therefore writes the padded key block out again and
// again.
TEST(FcfsCodec, KeyBlockSizeFollowsKeyLength)
{
  const struct { int keyLength; int blockSize; } cases[] = {
    {1, 8}, {5, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {32, 32}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.keyLength);
    F::Io::FcfsCodec codec;
    const std::vector<uint8_t> key = KeyOfLength(c.keyLength);
    codec.SetKey(key.data(), c.keyLength);
    // An odd count exercises the byte tail behind the word-wise blocks.
    std::vector<uint8_t> zeros(3 * 32 + 5, 0);
    // ApplyKey XORs the key block over the buffer in place. The buffer is 101 bytes, so after
    // three whole 32-byte stretches there is a 5-byte remainder.
    ASSERT_TRUE(codec.ApplyKey(zeros.data(), static_cast<int64_t>(zeros.size())));
    for (size_t i = 0; i < zeros.size(); ++i)
    {
      // For a 9-byte key the block is 16 bytes. Byte 20 lies at position 4 in its block and must
      // be key[4]; byte 28 lies at position 12, past the key, and must stay 0.
      const size_t inBlock = i % c.blockSize;
      const uint8_t expected = inBlock < static_cast<size_t>(c.keyLength) ? key[inBlock] : 0;
      ASSERT_EQ(expected, zeros[i]) << "byte " << i;
    }
  }
}

TEST(FcfsCodec, KeyOfInvalidLengthKeepsThePreviousKey)
{
  F::Io::FcfsCodec codec;
  // A fresh codec reports a key length of 8 before any key has been set.
  EXPECT_EQ(8, codec.KeyLength());
  const std::vector<uint8_t> key = KeyOfLength(33);
  // A length of 4 is accepted. The lengths 0 and 33 that follow are ignored, so the 4-byte key
  // stays in force.
  codec.SetKey(key.data(), 4);
  codec.SetKey(key.data(), 0);
  codec.SetKey(key.data(), 33);
  EXPECT_EQ(4, codec.KeyLength());
  uint8_t bytes[8] = {};
  codec.ApplyKey(bytes, 8);
  // With a 4-byte key in an 8-byte block, byte 3 is the last key byte and byte 4 is padding that
  // leaves the data at zero.
  EXPECT_EQ(key[3], bytes[3]);
  EXPECT_EQ(0, bytes[4]);
}

// A codec that never had SetKey called changes no byte, although it still reports a key length of
// 8.
TEST(FcfsCodec, NoKeyLeavesBytesUnchanged)
{
  F::Io::FcfsCodec codec;
  std::vector<uint8_t> bytes = Content(40);
  const std::vector<uint8_t> original = bytes;
  codec.ApplyKey(bytes.data(), 40);
  EXPECT_EQ(original, bytes);
}

TEST(FcfsCodec, HeaderRoundTripsAndRejectsShortOrForeignBytes)
{
  uint8_t bytes[F::Io::FcfsCodec::HeaderSize];
  F::Io::FcfsCodec::WriteHeader(bytes, {true, 0x0102030405060708});
  // The header is 13 bytes: the four magic characters, a flag byte of 1 for compressed, then the
  // plain size as 8 bytes, lowest byte first.
  EXPECT_EQ(std::string("fcfs\x01\x08\x07\x06\x05\x04\x03\x02\x01", 13), std::string(bytes, bytes + 13));

  F::Io::FcfsCodec::Header header;
  ASSERT_TRUE(F::Io::FcfsCodec::ReadHeader(bytes, 13, header));
  EXPECT_TRUE(header.compressed);
  EXPECT_EQ(0x0102030405060708, header.plainSize);

  // A buffer even one byte shorter than the header is refused.
  EXPECT_FALSE(F::Io::FcfsCodec::ReadHeader(bytes, 12, header));
  // The magic is compared byte for byte, so an upper-case first letter is enough to make the
  // header foreign.
  bytes[0] = 'F';
  EXPECT_FALSE(F::Io::FcfsCodec::ReadHeader(bytes, 13, header));
}

// A stored container is the header and the content XOR-ed with the key block, whether it is
// encoded from the content or in place over it; in place, spare room for the header takes no
// new memory.
TEST(FcfsCodec, StoredContainersAreTheHeaderAndTheKeyedContentEitherWay)
{
  // The key lengths sit at both edges of each block size, so every block size is tested with a
  // short key and a full key.
  for (int keyLength : {1, 8, 9, 16, 17, 32})
  {
    // The sizes include empty content and lengths that are not multiples of any block.
    for (size_t size : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{33}, size_t{1000}})
    {
      SCOPED_TRACE(std::to_string(keyLength) + " key bytes, " + std::to_string(size) + " content bytes");
      F::Io::FcfsCodec codec;
      const std::vector<uint8_t> key = KeyOfLength(keyLength);
      codec.SetKey(key.data(), keyLength);
      const std::vector<uint8_t> content = Content(size);
      // This applies the same block rule that the first test checks.
      const size_t block = keyLength <= 8 ? 8 : keyLength <= 16 ? 16 : 32;
      std::vector<uint8_t> expected(13);
      F::Io::FcfsCodec::WriteHeader(expected.data(), {false, static_cast<int64_t>(size)});
      for (size_t i = 0; i < size; ++i)
        expected.push_back(content[i] ^ (i % block < static_cast<size_t>(keyLength) ? key[i % block] : 0));

      // The three 0xee bytes already in the vector must not survive. EncodeContainer replaces the
      // contents rather than appending to them, which the comparison with expected proves.
      std::vector<uint8_t> encoded(3, 0xee);
      ASSERT_TRUE(codec.EncodeContainer(content.data(), static_cast<int64_t>(size), false, encoded));
      EXPECT_EQ(expected, encoded);

      std::vector<uint8_t> inPlace;
      // The capacity reserved here already includes room for the header. The pointer check below
      // then shows that the content was shifted within this allocation to make space for the 13
      // header bytes.
      inPlace.reserve(size + F::Io::FcfsCodec::HeaderSize);
      inPlace.assign(content.begin(), content.end());
      const uint8_t* memory = inPlace.data();
      ASSERT_TRUE(codec.EncodeStoredInPlace(inPlace));
      EXPECT_EQ(expected, inPlace);
      EXPECT_EQ(memory, inPlace.data());
    }
  }
}

TEST(FcfsCodec, CompressedBodyRoundTripsWithEveryKeyLength)
{
  const std::vector<uint8_t> content = Content(5000);
  for (int keyLength = 1; keyLength <= 32; ++keyLength)
  {
    SCOPED_TRACE(keyLength);
    F::Io::FcfsCodec codec;
    const std::vector<uint8_t> key = KeyOfLength(keyLength);
    codec.SetKey(key.data(), keyLength);
    // CompressBound gives the largest body that EncodeCompressed can produce for 5000 plain bytes,
    // so this buffer is always big enough.
    std::vector<uint8_t> body(F::Io::FcfsCodec::CompressBound(5000));
    const int64_t length = codec.EncodeCompressed(content.data(), 5000, body.data());
    // EncodeCompressed returns the body length it used; a value above zero means success.
    ASSERT_GT(length, 0);
    std::vector<uint8_t> decoded(5000);
    // The decoder is told the exact plain size and must fill exactly that many bytes.
    ASSERT_TRUE(codec.DecodeCompressed(body.data(), length, decoded.data(), 5000));
    EXPECT_EQ(content, decoded);
  }
}

TEST(FcfsCodec, WrongKeyDamageOrWrongSizeIsRefused)
{
  const std::vector<uint8_t> content = Content(3000);
  F::Io::FcfsCodec writer;
  writer.SetKey("secret-key", 10);
  std::vector<uint8_t> encoded(F::Io::FcfsCodec::CompressBound(3000));
  const int64_t length = writer.EncodeCompressed(content.data(), 3000, encoded.data());
  ASSERT_GT(length, 0);
  // The vector is trimmed to the real body, so the "cut body" case below removes encoded bytes
  // rather than unused bound space.
  encoded.resize(length);

  F::Io::FcfsCodec wrongKey;
  // This key differs from the writer's only in its last character.
  wrongKey.SetKey("secret-kez", 10);
  std::vector<uint8_t> damaged = encoded;
  damaged[length / 2] ^= 0x40;
  // Each case holds its codec by reference and its own copy of the body.
  const struct { const char* what; const F::Io::FcfsCodec& codec; std::vector<uint8_t> body; int64_t plainSize; } cases[] = {
    {"wrong key", wrongKey, encoded, 3000},
    {"flipped bit", writer, damaged, 3000},
    {"cut body", writer, std::vector<uint8_t>(encoded.begin(), encoded.end() - 5), 3000},
    {"size too small", writer, encoded, 2999},
    {"size too large", writer, encoded, 3001},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Every case gets a fresh copy, since DecodeCompressed is handed a non-const pointer.
    std::vector<uint8_t> body = c.body;
    std::vector<uint8_t> decoded(c.plainSize);
    // Each of the five cases must fail: wrong key, flipped bit, truncated body, and a plain size
    // one byte too small or too large.
    EXPECT_FALSE(c.codec.DecodeCompressed(body.data(), static_cast<int64_t>(body.size()), decoded.data(), c.plainSize));
  }
}

TEST(FcfsCodec, ImpossiblePlainSizesAreRefusedBeforeAnyMemoryIsTaken)
{
  // The second argument is the plain size. Here 100 bytes may inflate to 50000, a ratio of 500.
  EXPECT_TRUE(F::Io::FcfsCodec::CanInflate(100, 50000));
  EXPECT_FALSE(F::Io::FcfsCodec::CanInflate(100, 0));
  EXPECT_FALSE(F::Io::FcfsCodec::CanInflate(100, -1));
  // A ratio of 400000 (10 bytes to 4000000) is refused.
  EXPECT_FALSE(F::Io::FcfsCodec::CanInflate(10, 4000000));
  // This is refused although the ratio is only 4. Because a ratio of 500 passes above, the ratio
  // alone cannot be what limits the plain size.
  EXPECT_FALSE(F::Io::FcfsCodec::CanInflate(int64_t(1) << 30, int64_t(1) << 32));
}
