// F::Io::CryptFileStream: "fcfs" files on disk, their round trips, refusals and safe rewrites.
#include "framework/io/cryptfilestream.h"

#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilesystem.h"
#include "support/fakeconsole.h"
#include "support/fulldisk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// Builds a key of the given length from a fixed arithmetic pattern, so each length gives a
// distinct, repeatable key.
std::string KeyOfLength(int length)
{
  std::string key;
  for (int i = 0; i < length; ++i)
    key += static_cast<char>(0x31 + i * 7);
  return key;
}

std::string Content(size_t size)
{
  std::string content;
  for (size_t i = 0; i < size; ++i)
    content += static_cast<char>("Spedition Tramix "[i % 17] ^ (i / 17 % 3));
  return content;
}

class CryptFileStreamTest : public ::testing::Test
{
protected:
  CryptFileStreamTest() { device->Open(); }
  ~CryptFileStreamTest() override { device->Close(); }

  Ptr<CryptFileStream> Container(const std::string& name, Stream::AccessMode mode, const std::string& key) const
  {
    Ptr<CryptFileStream> stream(new CryptFileStream);
    stream->SetUri(URI(String::FromUtf8((folder / name).c_str())));
    stream->SetAccessMode(mode);
    // An empty key leaves the key unset instead of passing a zero-length one.
    if (!key.empty())
      stream->SetKey(key.data(), static_cast<int>(key.size()));
    return stream;
  }

  bool Write(const std::string& name, const std::string& key, bool compressed, const std::string& content) const
  {
    Ptr<CryptFileStream> stream = Container(name, Stream::WriteAccess, key);
    stream->SetCompressed(compressed);
    if (!stream->Open())
      return false;
    // Empty content is written with SetSize(0) rather than a zero-byte Write, which also truncates
    // any earlier, longer container.
    if (!content.empty())
      stream->Write(content.data(), static_cast<int>(content.size()));
    else
      stream->SetSize(0);
    stream->Close();
    return true;
  }

  /// The content read back, or "<refused>" when Open fails.
  std::string Read(const std::string& name, const std::string& key) const
  {
    Ptr<CryptFileStream> stream = Container(name, Stream::ReadAccess, key);
    if (!stream->Open())
      return "<refused>";
    std::string content(static_cast<size_t>(stream->GetSize()), '\0');
    // Seek returns to the start before the single Read of GetSize bytes.
    stream->Seek(0, Stream::Begin);
    if (!content.empty())
      stream->Read(&content[0], static_cast<int>(content.size()));
    stream->Close();
    return content;
  }

  // The fixture destructor closes the device first; the folder is destroyed last because it is
  // declared before the device.
  TestSupport::TempFolder folder;
  Ptr<IoDevice> device{new IoDevice};
};
} // namespace

TEST_F(CryptFileStreamTest, ContentRoundTripsWithEveryKeyLength)
{
  const std::string content = Content(20000);
  for (bool compressed : {false, true})
  {
    for (int keyLength = 1; keyLength <= 32; ++keyLength)
    {
      SCOPED_TRACE(std::to_string(keyLength) + (compressed ? " compressed" : " stored"));
      const std::string key = KeyOfLength(keyLength);
      ASSERT_TRUE(Write("c.db", key, compressed, content));
      const std::string file = folder.Read("c.db");
      // Every container holds at least the 13-byte header: four magic bytes, one compression flag
      // and an eight-byte size field.
      ASSERT_GE(file.size(), 13u);
      EXPECT_EQ(std::string("fcfs") + (compressed ? '\x01' : '\x00'), file.substr(0, 5));
      // Both modes expect the same eight bytes, so the field holds the length of the plain
      // content, not the length of the stored body.
      EXPECT_EQ(std::string("\x20\x4e\0\0\0\0\0\0", 8), file.substr(5, 8));
      if (compressed)
        EXPECT_LT(file.size(), content.size());
      else
        EXPECT_EQ(13 + content.size(), file.size());
      EXPECT_EQ(content, Read("c.db", key));
    }
  }
}

TEST_F(CryptFileStreamTest, StoredBodyIsTheContentXoredWithTheKeyBlock)
{
  // XOR with zero leaves the key bytes as they are, so twenty zero bytes expose the repeating key
  // block in the stored body.
  ASSERT_TRUE(Write("s.db", "abc", false, std::string(20, '\0')));
  // A 3-byte key fills the first 3 bytes of an 8-byte block; the other 5 leave bytes unchanged.
  EXPECT_EQ(std::string("abc\0\0\0\0\0abc\0\0\0\0\0abc\0", 20), folder.Read("s.db").substr(13));
}

TEST_F(CryptFileStreamTest, EmptyContentIsTheHeaderAlone)
{
  ASSERT_TRUE(Write("e.db", "key", true, "something"));
  // Rewriting with empty content leaves nothing of the earlier 9-byte content after the header.
  ASSERT_TRUE(Write("e.db", "key", true, ""));
  // Even in compressed mode, empty content writes no body at all, only the header with a size of
  // zero.
  EXPECT_EQ(std::string("fcfs\x01\0\0\0\0\0\0\0\0", 13), folder.Read("e.db"));
  EXPECT_EQ("", Read("e.db", "key"));
}

TEST_F(CryptFileStreamTest, WrongKeysAndDamagedContainersAreRefused)
{
  const std::string content = Content(5000);
  ASSERT_TRUE(Write("good.db", "the right key", true, content));
  const std::string good = folder.Read("good.db");
  std::string flipped = good;
  // A single flipped bit in the middle of the body must make Open fail, so the body is checked
  // rather than only decoded.
  flipped[good.size() / 2] ^= 0x10;
  std::string hugeSize = good;
  hugeSize.replace(5, 8, std::string("\xff\xff\xff\xfe\0\0\0\0", 8));
  std::string negativeSize = good;
  negativeSize.replace(5, 8, std::string(8, '\xff'));
  // Every case must make Open fail: wrong or shortened keys, cut or altered bodies, size fields
  // that cannot match, headers that are too short, and another format's magic.
  const struct { const char* what; std::string bytes; std::string key; } cases[] = {
    {"wrong key", good, "the wrong key"},
    {"shorter key", good, "the right ke"},
    {"flipped body bit", flipped, "the right key"},
    {"cut body", good.substr(0, good.size() - 9), "the right key"},
    {"huge plain size", hugeSize, "the right key"},
    {"negative plain size", negativeSize, "the right key"},
    {"plain size 0 with a body", good.substr(0, 5) + std::string(8, '\0') + good.substr(13), "the right key"},
    {"short header", good.substr(0, 12), "the right key"},
    {"one byte", "f", "the right key"},
    {"foreign magic", "SQLite format 3" + std::string(100, '\0'), "the right key"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // The same bad.db is overwritten for each case, so each read sees only that case's bytes.
    folder.Write("bad.db", c.bytes);
    EXPECT_EQ("<refused>", Read("bad.db", c.key));
  }
}

TEST_F(CryptFileStreamTest, HeaderOnlyOrZeroByteFilesOpenEmpty)
{
  // Unlike the damaged cases, a zero-byte file and a bare header claiming a nonzero size both open
  // as empty content.
  const struct { const char* what; std::string bytes; } cases[] = {
    {"zero bytes", ""},
    {"header claiming content", std::string("fcfs\x01\x10\0\0\0\0\0\0\0", 13)},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    folder.Write("h.db", c.bytes);
    EXPECT_EQ("", Read("h.db", "k"));
  }
}

TEST_F(CryptFileStreamTest, StoredFileWithAnotherSizeOpensWithItsBodyLength)
{
  // The header's size field disagrees with the three-byte body that follows, and the read returns
  // the body length.
  folder.Write("s.db", std::string("fcfs\0\x63\0\0\0\0\0\0\0abc", 16));
  EXPECT_EQ("abc", Read("s.db", std::string(8, '\0')));
}

TEST_F(CryptFileStreamTest, StoredFileStaysStoredAfterAChange)
{
  ASSERT_TRUE(Write("s.db", "k", false, "old content"));
  Ptr<CryptFileStream> stream = Container("s.db", Stream::ReadWriteAccess, "k");
  // The existing file's flag overrides SetCompressed before Open, so a stored file stays stored
  // after the rewrite.
  stream->SetCompressed(true);
  ASSERT_TRUE(stream->Open());
  EXPECT_FALSE(stream->IsCompressed());
  stream->Seek(0, Stream::End);
  stream->Write("!", 1);
  stream->Close();
  // Byte 4 is the compression flag, and it is still zero.
  EXPECT_EQ('\0', folder.Read("s.db")[4]);
  EXPECT_EQ("old content!", Read("s.db", "k"));
}

TEST_F(CryptFileStreamTest, MissingFileOpensOnlyWithWriteAccess)
{
  EXPECT_EQ("<refused>", Read("missing.db", "k"));
  // A refused read-only open leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(folder / "missing.db"));
  Ptr<CryptFileStream> stream = Container("new.db", Stream::ReadWriteAccess, "k");
  ASSERT_TRUE(stream->Open());
  EXPECT_EQ(0, stream->GetSize());
  stream->Close();
  // A new container closed with no content is written as zero bytes, not as a bare header.
  EXPECT_EQ("", folder.Read("new.db"));
}

TEST_F(CryptFileStreamTest, MappedChangesAreNotWrittenButTheStreamStaysUsable)
{
  ASSERT_TRUE(Write("m.db", "k", true, "abcdef"));
  Ptr<CryptFileStream> stream = Container("m.db", Stream::ReadWriteAccess, "k");
  ASSERT_TRUE(stream->Open());
  char* mapped = static_cast<char*>(stream->Map());
  ASSERT_NE(nullptr, mapped);
  // Changes made through the mapped pointer are not written: the container still reads "abcdef"
  // after Close.
  mapped[0] = 'X';
  stream->Unmap();
  stream->Close();
  EXPECT_EQ("abcdef", Read("m.db", "k"));

  // The same stream object can be opened again, and a Map/Unmap pair does not stop a later
  // ordinary Write from reaching the file.
  ASSERT_TRUE(stream->Open());
  stream->Map();
  stream->Unmap();
  stream->Seek(0, Stream::End);
  EXPECT_EQ(1, stream->Write("g", 1));
  stream->Close();
  EXPECT_EQ("abcdefg", Read("m.db", "k"));
}

TEST_F(CryptFileStreamTest, FailedRewriteKeepsTheOldContainer)
{
  ASSERT_TRUE(Write("keep.db", "k", true, "the saved game"));
  const std::string before = folder.Read("keep.db");
  // A folder where the new file would be written makes the rewrite fail.
  std::filesystem::create_directory(folder / "keep.db.tmp");
  TestSupport::FakeConsole console;
  Ptr<CryptFileStream> stream = Container("keep.db", Stream::ReadWriteAccess, "k");
  ASSERT_TRUE(stream->Open());
  stream->Write("overwritten", 11);
  stream->Close();
  // Exactly one warning is expected, and it names the target file rather than the temporary one.
  ASSERT_EQ(1u, console.seen.size());
  EXPECT_EQ("warning:CryptFileStream::Close() - Error writing to file `" + (folder / "keep.db") + "`.\n",
            console.seen[0]);
  // The old container is byte-for-byte unchanged.
  EXPECT_EQ(before, folder.Read("keep.db"));
  EXPECT_EQ("the saved game", Read("keep.db", "k"));
}

TEST_F(CryptFileStreamTest, FullDiskFailsTheFlushAndKeepsTheOldContainer)
{
  ASSERT_TRUE(Write("keep.db", "k", true, "the saved game"));
  const std::string before = folder.Read("keep.db");
  TestSupport::FakeConsole console;
  Ptr<CryptFileStream> stream = Container("keep.db", Stream::ReadWriteAccess, "k");
  ASSERT_TRUE(stream->Open());
  // SetSize(0) followed by a write from the start replaces the whole content, so a successful
  // flush holds only "overwritten".
  stream->SetSize(0);
  stream->Seek(0, Stream::Begin);
  stream->Write("overwritten", 11);
  {
    // The fault lasts only for this scope, because disk is destroyed at the closing brace.
    TestSupport::FullDisk disk(TestSupport::FaultyFileStream::WriteFails, ".tmp");
    EXPECT_FALSE(stream->Flush()) << "a database syncing its file must learn that the write failed";
    EXPECT_TRUE(stream->WriteFailed());
  }
  EXPECT_EQ(before, folder.Read("keep.db"));
  // The content is still there to be written once the disk has room again.
  EXPECT_TRUE(stream->Flush());
  stream->Close();
  EXPECT_EQ("overwritten", Read("keep.db", "k"));
}

TEST_F(CryptFileStreamTest, RewriteLeavesNoTemporaryFile)
{
  ASSERT_TRUE(Write("t.db", "k", true, "first"));
  ASSERT_TRUE(Write("t.db", "k", true, "second"));
  // The temporary file from each rewrite is gone afterwards.
  EXPECT_FALSE(std::filesystem::exists(folder / "t.db.tmp"));
  EXPECT_EQ("second", Read("t.db", "k"));
}

TEST_F(CryptFileStreamTest, ContainerInsideAMountedArchiveOpensOnlyForReading)
{
  std::filesystem::create_directory(folder / "src");
  ASSERT_TRUE(Write("src/inner.db", "k", true, "shipped content"));
  // The zip tool builds a password-protected archive in data, so that after mounting,
  // data/inner.db is read from inside it.
  const std::string command = "mkdir -p '" + (folder / "data") + "' && cd '" + (folder / "src") + "' && zip -q -P pw '" +
                              (folder / "data/pack.zip") + "' inner.db";
  ASSERT_EQ(0, std::system(command.c_str()));
  Ptr<ZipFileSystem> zips = ZipFileSystem::Of(*device);
  const URI archive(String::FromUtf8((folder / "data/pack.zip").c_str()));
  ASSERT_TRUE(zips->Mount(archive));
  // The archive's entry is encrypted with this password, so it is set before the first read.
  zips->FindArchive(archive)->SetPassword("pw");

  EXPECT_EQ("shipped content", Read("data/inner.db", "k"));
  Ptr<CryptFileStream> writable = Container("data/inner.db", Stream::ReadWriteAccess, "k");
  // Write access to a path inside the archive is refused, and no real file is created at that path
  // on disk.
  EXPECT_FALSE(writable->Open());
  EXPECT_FALSE(std::filesystem::exists(folder / "data/inner.db"));
}
