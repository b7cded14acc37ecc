// F::Md5: the RFC 1321 test suite, block boundaries and feeding in pieces.
#include "framework/util/md5.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace
{
// Writes each digest byte as two lowercase hex digits, the form the reference digests use.
std::string Hex(const F::Md5::Digest& digest)
{
  std::string hex;
  char pair[3];
  for (uint8_t byte : digest.bytes)
  {
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// Feeds the message to Update in pieces of the given size, with the last piece taking whatever is
// left. An empty message leads to no Update call between Begin and End.
std::string DigestInPieces(const std::string& message, size_t piece)
{
  F::Md5::Context* context = F::Md5::Begin();
  for (size_t offset = 0; offset < message.size(); offset += piece)
    F::Md5::Update(context, message.data() + offset, std::min(piece, message.size() - offset));
  F::Md5::Digest digest;
  F::Md5::End(context, digest);
  return Hex(digest);
}
} // namespace

TEST(Md5, DigestsOfTheReferenceSuiteAndBlockBoundaries)
{
  const struct { std::string message; const char* digest; } cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
      "57edf4a22be3c955ac49da2e2107b67a"},
    // The padding fits the last block up to 55 bytes; from 56 on it needs another one.
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
  };
  for (const auto& c : cases)
  {
    // A piece longer than the message feeds it in a single Update.
    EXPECT_EQ(DigestInPieces(c.message, c.message.size() + 1), c.digest) << c.message.size() << " bytes";
    // Pieces of 63, 64 and 65 bytes sit around the 64-byte block size, so the context must carry
    // partial blocks between calls. Pieces of 1 and 3 bytes split every block.
    for (size_t piece : {1, 3, 63, 64, 65})
      EXPECT_EQ(DigestInPieces(c.message, piece), c.digest) << c.message.size() << " bytes in pieces of " << piece;
  }
}

TEST(Md5, DigestsCompareByAllBytes)
{
  F::Md5::Digest a;
  F::Md5::Digest b;
  // Two default digests compare equal.
  EXPECT_TRUE(a == b);
  // Changing only the last of the 16 bytes makes them differ, so equality reads every byte.
  b.bytes[15] = 1;
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(a != b);
}

TEST(Md5DeathTest, NullContextIsAnAssertion)
{
  // Update asserts on a null context.
  EXPECT_DEATH(F::Md5::Update(nullptr, "x", 1), "context != nullptr");
}
