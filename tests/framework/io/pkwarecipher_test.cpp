// F::Io::PkwareCipher against entries encrypted by Info-ZIP's zip -P.
#include "framework/io/zip/pkwarecipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
uint32_t Le(const std::vector<uint8_t>& bytes, size_t at, int count)
{
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + i];
  return value;
}

/// A stored entry of the text, encrypted with the password; its time is fixed so that the
/// check byte, and so the outcome of a wrong password, does not depend on the clock.
std::vector<uint8_t> ZipStoredEncrypted(const std::string& text, const std::string& password)
{
  char folder[] = "/tmp/pkwarecipherXXXXXX";
  EXPECT_NE(nullptr, mkdtemp(folder));
  const std::string dir = folder;
  std::ofstream(dir + "/entry.txt", std::ios::binary) << text;
  const std::string command = "cd " + dir + " && touch -t 202001021304.05 entry.txt && zip -q -0 -P " +
                              password + " out.zip entry.txt";
  EXPECT_EQ(0, std::system(command.c_str()));
  std::ifstream in(dir + "/out.zip", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::system(("rm -rf " + dir).c_str());
  return bytes;
}

struct LocalEntry
{
  uint32_t flag, crc, dosDate;
  std::vector<uint8_t> data;
};

LocalEntry FirstLocalEntry(const std::vector<uint8_t>& zip)
{
  LocalEntry entry;
  entry.flag = Le(zip, 6, 2);
  entry.dosDate = (Le(zip, 12, 2) << 16) | Le(zip, 10, 2);
  entry.crc = Le(zip, 14, 4);
  const size_t dataStart = 30 + Le(zip, 26, 2) + Le(zip, 28, 2);
  const size_t size = Le(zip, 18, 4);
  entry.data.assign(zip.begin() + dataStart, zip.begin() + dataStart + size);
  return entry;
}
} // namespace

TEST(PkwareCipher, DecryptsEntriesOfZipAndTellsAWrongPassword)
{
  const std::string text = "Fahrtenbuch der Spedition, Seite 1\nzweite Zeile\n";
  LocalEntry entry = FirstLocalEntry(ZipStoredEncrypted(text, "geheim"));
  ASSERT_EQ(1u, entry.flag & 1u);
  ASSERT_EQ(text.size() + F::Io::PkwareCipher::HeaderSize, entry.data.size());
  const uint8_t check = F::Io::PkwareCipher::CheckByte(entry.flag, entry.crc, entry.dosDate);

  // zip draws the encryption header at random, so a wrong password passes the one-byte check
  // once in 256 archives; then the decrypted text must still differ.
  std::vector<uint8_t> wrong = entry.data;
  F::Io::PkwareCipher wrongCipher("geheiM", 6);
  if (wrongCipher.DecryptHeader(wrong.data(), check))
  {
    wrongCipher.Decrypt(wrong.data() + 12, wrong.size() - 12);
    EXPECT_NE(text, std::string(wrong.begin() + 12, wrong.end()));
  }

  F::Io::PkwareCipher cipher("geheim", 6);
  ASSERT_TRUE(cipher.DecryptHeader(entry.data.data(), check));
  cipher.Decrypt(entry.data.data() + 12, 10);
  cipher.Decrypt(entry.data.data() + 22, entry.data.size() - 22);
  EXPECT_EQ(text, std::string(entry.data.begin() + 12, entry.data.end()));
}

TEST(PkwareCipher, CheckByteComesFromTimeWhenTheCrcFollowsTheData)
{
  EXPECT_EQ(0x12, F::Io::PkwareCipher::CheckByte(0x1, 0x12345678, 0xabcdef01));
  EXPECT_EQ(0xef, F::Io::PkwareCipher::CheckByte(0x9, 0x12345678, 0xabcdef01));
}
