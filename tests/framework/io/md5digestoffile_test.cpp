// F::Md5::DigestOfFile: digests of files on disk and inside mounted archives.
#include "framework/util/md5.h"

#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilesystem.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using F::Md5;
using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// Each byte becomes two lowercase hex digits; the 3-byte buffer leaves room for snprintf's
// terminator.
std::string Hex(const Md5::Digest& digest)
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

class Md5DigestOfFileTest : public ::testing::Test
{
protected:
  Md5DigestOfFileTest() { device->Open(); }
  ~Md5DigestOfFileTest() override { device->Close(); }

  URI Uri(const std::string& name) const { return URI(String::FromUtf8((folder / name).c_str())); }

  TestSupport::TempFolder folder;
  Ptr<IoDevice> device{new IoDevice};
};
} // namespace

TEST_F(Md5DigestOfFileTest, DigestsFilesOfEverySizeAroundThePieceSize)
{
  const struct { const char* name; std::string content; const char* digest; } cases[] = {
    {"empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
    {"abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"a256", std::string(256, 'a'), "81109eec5aa1a284fb5327b10e9c16b9"},
    {"a1000", std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    folder.Write(c.name, c.content);
    Md5::Digest digest;
    ASSERT_TRUE(Md5::DigestOfFile(Uri(c.name), digest));
    // The digests are compared as lowercase hex strings.
    EXPECT_EQ(c.digest, Hex(digest));
  }
}

TEST_F(Md5DigestOfFileTest, MissingFileLeavesTheDigestUnwritten)
{
  Md5::Digest digest;
  // A marker byte shows whether a failed call wrote into the digest.
  digest.bytes[0] = 0x5a;
  EXPECT_FALSE(Md5::DigestOfFile(Uri("missing.sav"), digest));
  EXPECT_EQ(0x5a, digest.bytes[0]);
}

TEST_F(Md5DigestOfFileTest, FileInsideAMountedArchiveIsDigestedThroughIt)
{
  folder.Write("src/inner.txt", "abc");
  // This needs the zip command-line tool. inner.txt goes into the root of a password-protected
  // archive in the data folder.
  const std::string command = "mkdir -p '" + (folder / "data") + "' && cd '" + (folder / "src") + "' && zip -q -P pw '" +
                              (folder / "data/pack.zip") + "' inner.txt";
  ASSERT_EQ(0, std::system(command.c_str()));
  Ptr<ZipFileSystem> zips = ZipFileSystem::Of(*device);
  ASSERT_TRUE(zips->Mount(Uri("data/pack.zip")));
  // The password is set on the mounted archive before any entry is read.
  zips->FindArchive(Uri("data/pack.zip"))->SetPassword("pw");
  Md5::Digest digest;
  // data/inner.txt is not on disk. It is found inside the archive mounted at data/pack.zip, whose
  // entries appear in the folder that holds the archive. Its digest matches the plain "abc" file
  // above.
  ASSERT_TRUE(Md5::DigestOfFile(Uri("data/inner.txt"), digest));
  EXPECT_EQ("900150983cd24fb0d6963f7d28e17f72", Hex(digest));
}
