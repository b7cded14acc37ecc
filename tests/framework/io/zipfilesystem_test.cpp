// F::Io::ZipFileSystem with ZipArchive and ZipStream: encrypted archives made by Info-ZIP's zip,
// mounted over their folder and read through "file" URIs.
#include "framework/io/zip/zipfilesystem.h"

#include "framework/io/iodevice.h"
#include "framework/io/zip/zipstream.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

using F::Array;
using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// The same password encrypts the fixture archive through zip's -P option and is handed to the
// mounted archive by Mount, so reads succeed only while both agree.
const char Password[] = "Kx7-pw.42";

// Builds deterministic, highly repetitive text so that it compresses well and equal sizes give
// equal strings; each line is numbered by the length so far modulo 97. For example, the first line
// is numbered 0 and is 33 characters long, so the second line is numbered 33.
std::string Text(size_t size)
{
  std::string text;
  while (text.size() < size)
    text += "Tour " + std::to_string(text.size() % 97) + ": Hamburg - Berlin, 284 km\n";
  // The loop overshoots by up to one line; cutting back gives exactly size characters, so the last
  // line may be partial.
  return text.substr(0, size);
}

// Listings come back in no order the tests rely on, so the names are converted to std::string and
// sorted before they are compared with a sorted expectation.
std::vector<std::string> Sorted(const Array<String>& names)
{
  std::vector<std::string> result;
  for (const String& name : names)
    result.push_back(name.AsCharPtr());
  std::sort(result.begin(), result.end());
  return result;
}

/// A data folder with the archive ui.fca: gui/x.png (stored), gui/both.txt, big.txt
/// (deflated), gui/empty.txt (0 bytes), the empty folder gui/music/, and sub/deep/y.txt listed
/// before its folders.
class ZipFileSystemTest : public ::testing::Test
{
protected:
  // Builds the sources under src, packs them into data/ui.fca, then writes loose files into data
  // beside the archive, so that disk and archive both hold gui/both.txt.
  ZipFileSystemTest()
  {
    folder.Write("src/gui/x.png", "archive picture");
    folder.Write("src/gui/both.txt", "archive copy");
    folder.Write("src/gui/empty.txt", "");
    folder.Write("src/big.txt", Text(100000));
    folder.Write("src/sub/deep/y.txt", "deep");
    // Zip runs from src. The first zip stores gui/x.png uncompressed (-0). The second adds the
    // other files and the explicit folder entries, placed after sub/deep/y.txt, to the same
    // archive through ../data. The empty folder gui/music is created only afterwards and added as
    // a folder entry without -P.
    Zip("data/ui.fca", Password, "-0 gui/x.png && zip -q -P '" + std::string(Password) +
                                     "' ../data/ui.fca big.txt gui/both.txt gui/empty.txt sub/deep/y.txt sub/deep/ sub/ && mkdir -p gui/music && zip -q ../data/ui.fca gui/music/");
    folder.Write("data/gui/both.txt", "disk copy");
    folder.Write("data/gui/disk.txt", "only on disk");
    // The device must be open before streams are created through it; the destructor closes it
    // again.
    device->Open();
  }
  ~ZipFileSystemTest() override { device->Close(); }

  // Runs one shell command: it creates data, changes into src so that entry names are relative to
  // it, and passes -P only for a non-empty password, so an empty password yields an unencrypted
  // archive.
  void Zip(const std::string& archive, const std::string& password, const std::string& arguments)
  {
    const std::string command = "mkdir -p '" + (folder / "data") + "' && cd '" + (folder / "src") + "' && zip -q " +
                                (password.empty() ? "" : "-P '" + password + "' ") + "'" + (folder / archive) + "' " +
                                arguments;
    // A failed ASSERT inside a helper ends only this helper, not the test, and prints the command
    // that failed.
    ASSERT_EQ(0, std::system(command.c_str())) << command;
  }

  // Turns a path under the temp folder into an absolute URI, so every test addresses the same
  // files the fixture wrote.
  URI Uri(const std::string& name) const { return URI(String::FromUtf8((folder / name).c_str())); }

  // Fetches the zip file system tied to this device on each call rather than keeping it.
  Ptr<ZipFileSystem> Zips() const { return ZipFileSystem::Of(*device); }

  // Mounting does not check the password: it is set on the archive only after a successful mount.
  // This is why a wrong or empty password still mounts and fails later, at read time.
  bool Mount(const std::string& archive, const String& password)
  {
    if (!Zips()->Mount(Uri(archive)))
      return false;
    Zips()->FindArchive(Uri(archive))->SetPassword(password);
    return true;
  }

  /// The content of a file read through the device, or "<none>" when it does not open.
  std::string ReadFile(const URI& uri) const
  {
    // A null stream means the device found nothing to serve the URI.
    Ptr<Stream> stream = device->CreateStream(uri);
    if (!stream.IsValid())
      return "<none>";
    stream->SetAccessMode(Stream::ReadAccess);
    if (!stream->Open())
      return "<none>";
    // The buffer is sized from the stream before reading, so a stream whose size disagrees with
    // its data shows up in the checks below.
    std::string content(static_cast<size_t>(stream->GetSize()), '\0');
    // An empty entry skips Read entirely, so &content[0] is never taken on an empty string.
    const int read = content.empty() ? 0 : stream->Read(&content[0], static_cast<int>(content.size()));
    // All bytes must arrive from a single Read call; a short read fails here even if later calls
    // could deliver the rest.
    EXPECT_EQ(static_cast<int>(content.size()), read);
    // After reading exactly GetSize() bytes, the stream must report end of file.
    EXPECT_TRUE(stream->Eof());
    stream->Close();
    return content;
  }

  TestSupport::TempFolder folder;
  // Each fixture gets its own device, opened in the constructor and closed in the destructor.
  Ptr<IoDevice> device{new IoDevice};
};
} // namespace

TEST_F(ZipFileSystemTest, FilesOfAMountedEncryptedArchiveReadThroughFileUris)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  EXPECT_EQ("archive picture", ReadFile(Uri("data/gui/x.png")));
  EXPECT_EQ(Text(100000), ReadFile(Uri("data/big.txt")));
  EXPECT_EQ("deep", ReadFile(Uri("data/sub/deep/y.txt")));
  // Dot segments in the path must resolve to the same archive entry.
  EXPECT_EQ("archive picture", ReadFile(Uri("data/gui/../gui/./x.png")));
  EXPECT_EQ("", ReadFile(Uri("data/gui/empty.txt")));
  // Entry lookup is case sensitive, so GUI does not match gui.
  EXPECT_EQ("<none>", ReadFile(Uri("data/GUI/x.png")));
  EXPECT_EQ("<none>", ReadFile(Uri("data/gui/missing.png")));
  EXPECT_TRUE(device->FileExists(Uri("data/gui/x.png")));
  // sub/deep counts as a directory of the mounted archive.
  EXPECT_TRUE(device->DirectoryExists(Uri("data/sub/deep")));
  // An existing file is not also reported as a directory.
  EXPECT_FALSE(device->DirectoryExists(Uri("data/gui/x.png")));
}

// The archive is read through a read-ahead buffer: a directory far larger than the buffer,
// entries that span its edges or exceed it, read in an order that jumps back and forth.
TEST_F(ZipFileSystemTest, ManyEntriesOfAnySizeReadBackWhateverTheOrder)
{
  // Pairs of archive path and expected content, kept in creation order.
  std::vector<std::pair<std::string, std::string>> files;
  uint32_t seed = 12345;
  // A fixed-seed linear congruential generator makes the contents the same on every run.
  auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
  // For i = 0, 97, 194, 291, 388, 485 and 582 the entry is 70000 + i random bytes; the other 593
  // entries have 0 to 2999 bytes.
  for (int i = 0; i < 600; ++i)
  {
    // Random bytes do not deflate: some entries take more room in the archive than the buffer.
    const size_t size = i % 97 == 0 ? 70000 + i : next() % 3000;
    std::string content(size, '\0');
    // Each byte is the top byte of the next generator value.
    for (char& c : content)
      c = static_cast<char>(next() >> 24);
    // Names of over 100 characters make the central directory of 600 entries hold more than 60000
    // bytes of names.
    files.emplace_back("many/" + std::string(100, 'n') + std::to_string(i) + ".bin", content);
    folder.Write("src/" + files.back().first, content);
  }
  // -r packs the many folder recursively, keeping the many/ prefix in each entry name.
  Zip("data/many.fca", Password, "-r many");
  ASSERT_TRUE(Mount("data/many.fca", Password));
  for (size_t i = 0; i < files.size(); ++i)
  {
    // Alternates between both ends: i = 0, 1, 2, 3 read entries 0, 599, 1, 598, so each of the 600
    // entries is read exactly once while the position jumps across the archive.
    const auto& file = files[i % 2 == 0 ? i / 2 : files.size() - 1 - i / 2];
    ASSERT_EQ(file.second, ReadFile(Uri("data/" + file.first))) << file.first;
  }
}

TEST_F(ZipFileSystemTest, FileUriBecomesAZipUriWithThePassword)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  // Backslash separators must be accepted and turned into the entry name gui/x.png.
  URI uri = Uri("data\\gui\\x.png");
  // Conversion rewrites uri in place and reports whether a mounted archive holds the path.
  ASSERT_TRUE(Zips()->ConvertToArchiveUri(uri));
  EXPECT_EQ(String("zip"), uri.Scheme());
  EXPECT_EQ(String::FromUtf8((folder / "data/ui.fca").c_str()), uri.LocalPath());
  // The query names the entry relative to the archive's folder and carries the archive's password.
  EXPECT_EQ(String("file=gui/x.png&password=") + String(Password), uri.Query());
  // The converted zip URI is readable directly through the device.
  EXPECT_EQ("archive picture", ReadFile(uri));

  URI outside = Uri("elsewhere/gui/x.png");
  // A path outside every mounted archive's folder is not converted.
  EXPECT_FALSE(Zips()->ConvertToArchiveUri(outside));
  EXPECT_EQ(Uri("elsewhere/gui/x.png"), outside);
}

TEST_F(ZipFileSystemTest, FileOnDiskWinsAndListingsShowBoth)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  // gui/both.txt exists both on disk and in the archive; the disk copy is served.
  EXPECT_EQ("disk copy", ReadFile(Uri("data/gui/both.txt")));
  EXPECT_EQ("only on disk", ReadFile(Uri("data/gui/disk.txt")));
  // The listing merges disk and archive names; both.txt, present in both, appears once.
  EXPECT_EQ((std::vector<std::string>{"both.txt", "disk.txt", "empty.txt", "x.png"}),
            Sorted(device->ListFiles(Uri("data/gui"), "*")));
  EXPECT_EQ((std::vector<std::string>{"x.png"}), Sorted(device->ListFiles(Uri("data/gui"), "*.png")));
  // music comes only from the archive's folder entry gui/music/.
  EXPECT_EQ((std::vector<std::string>{"music"}), Sorted(device->ListDirectories(Uri("data/gui"), "*")));
  EXPECT_EQ((std::vector<std::string>{"deep"}), Sorted(device->ListDirectories(Uri("data/sub"), "*")));
  // The empty archived folder lists no files.
  EXPECT_TRUE(device->ListFiles(Uri("data/gui/music"), "*").IsEmpty());
  // The archive's own folder is not one of its directories, so its top level is not listed.
  EXPECT_EQ((std::vector<std::string>{"gui"}), Sorted(device->ListDirectories(Uri("data"), "*")));
}

TEST_F(ZipFileSystemTest, ArchiveFolderItselfIsNoDirectoryOfTheArchive)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  // When queried with plain paths, the archive's folder itself is not one of the archive's
  // directories.
  EXPECT_FALSE(Zips()->DirectoryExists((folder / "data").c_str()));
  EXPECT_FALSE(Zips()->FileExists((folder / "data/x.png").c_str()));
  // Exactly one mounted archive holds gui/x.png, and exactly one holds the gui directory.
  EXPECT_EQ(1, Zips()->FindArchivesWithFile((folder / "data/gui/x.png").c_str()).Size());
  EXPECT_EQ(1, Zips()->FindArchivesWithDirectory((folder / "data/gui").c_str()).Size());
}

TEST_F(ZipFileSystemTest, WrongOrMissingPasswordIsRefusedWithAWarning)
{
  // A wrong password and an empty one must both be refused the same way.
  for (const char* password : {"wrong", ""})
  {
    SCOPED_TRACE(password);
    // Mount succeeds whatever the password, since the password is only set afterwards.
    ASSERT_TRUE(Mount("data/ui.fca", password));
    // Captures console output into seen, so the messages can be counted.
    TestSupport::FakeConsole console;
    EXPECT_EQ("<none>", ReadFile(Uri("data/big.txt")));
    EXPECT_EQ("<none>", ReadFile(Uri("data/gui/x.png")));
    // Two refused reads, one of a compressed entry and one of a stored entry, leave exactly two
    // console messages.
    EXPECT_EQ(2u, console.seen.size());
    // Unmounting lets the next pass mount the same archive with another password.
    Zips()->Unmount(Uri("data/ui.fca"));
  }
}

TEST_F(ZipFileSystemTest, ArchiveMountedFirstHidesTheSamePathInALaterOne)
{
  // Overwrites the source after the fixture packed ui.fca, so only second.zip holds this text.
  folder.Write("src/gui/x.png", "second archive");
  // An empty password makes Zip omit -P, giving an unencrypted archive.
  Zip("data/second.zip", "", "gui/x.png");
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  ASSERT_TRUE(Mount("data/second.zip", ""));
  // Both archives hold gui/x.png; the one mounted first is served.
  EXPECT_EQ("archive picture", ReadFile(Uri("data/gui/x.png")));
  EXPECT_EQ(2, Zips()->FindArchivesWithFile((folder / "data/gui/x.png").c_str()).Size());
  // Once ui.fca is unmounted, the path falls through to second.zip.
  Zips()->Unmount(Uri("data/ui.fca"));
  EXPECT_FALSE(Zips()->IsArchiveMounted(Uri("data/ui.fca")));
  EXPECT_EQ("second archive", ReadFile(Uri("data/gui/x.png")));
}

TEST_F(ZipFileSystemTest, EntryStreamsAreReadOnlyAndSeekWithinTheirSize)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  URI uri = Uri("data/gui/x.png");
  // The stream is created from the zip URI, so it reads the entry itself.
  ASSERT_TRUE(Zips()->ConvertToArchiveUri(uri));
  Ptr<Stream> stream = device->CreateStream(uri);
  ASSERT_TRUE(stream.IsValid());
  stream->SetAccessMode(Stream::ReadWriteAccess);
  // Entry streams refuse an access mode that allows writing.
  EXPECT_FALSE(stream->Open());
  stream->SetAccessMode(Stream::ReadAccess);
  ASSERT_TRUE(stream->Open());
  // Seeks clamp to the 15-byte entry: 100 from the start stops at 15, 15 - 100 stops at 0, and End
  // - 5 gives 10.
  EXPECT_EQ(15, stream->Seek(100, Stream::Begin));
  EXPECT_EQ(0, stream->Seek(-100, Stream::Current));
  EXPECT_EQ(10, stream->Seek(-5, Stream::End));
  char bytes[8];
  // From offset 10, only 5 of the 8 requested bytes remain.
  EXPECT_EQ(5, stream->Read(bytes, 8));
  EXPECT_EQ("cture", std::string(bytes, 5));
  EXPECT_EQ(0, stream->Read(bytes, 8));
  // Write returns -1 on a read-only entry stream.
  EXPECT_EQ(-1, stream->Write("x", 1));
  // Map exposes the content from its start, regardless of the read position, which is at the end
  // here.
  const char* mapped = static_cast<const char*>(stream->Map());
  ASSERT_NE(nullptr, mapped);
  EXPECT_EQ("archive", std::string(mapped, 7));
  stream->Unmap();
  stream->Close();

  URI missingEntry = uri;
  // Replacing the query names an entry the archive lacks and drops the password.
  missingEntry.SetQuery("file=gui/none.png");
  Ptr<Stream> missing = device->CreateStream(missingEntry);
  missing->SetAccessMode(Stream::ReadAccess);
  EXPECT_FALSE(missing->Open());
}

// A program that ends because an archived file is missing names the archive and the file.
TEST_F(ZipFileSystemTest, TheLastEntryThatCouldNotBeReadIsNamed)
{
  ASSERT_TRUE(Mount("data/ui.fca", Password));
  // Captures the warning that the failed read below prints.
  TestSupport::FakeConsole console;
  // Before any failure, and after a successful read, there is nothing to describe.
  EXPECT_EQ("", std::string(Zips()->DescribeUnreadableEntry().AsCharPtr()));
  EXPECT_NE("<none>", ReadFile(Uri("data/gui/x.png")));
  EXPECT_EQ("", std::string(Zips()->DescribeUnreadableEntry().AsCharPtr()));
  // A wrong password makes the next read fail, and that failure is described as a damaged archive,
  // naming both entry and archive path.
  Zips()->FindArchive(Uri("data/ui.fca"))->SetPassword("wrong");
  EXPECT_EQ("<none>", ReadFile(Uri("data/gui/x.png")));
  EXPECT_EQ("The file 'gui/x.png' in the archive '" + folder / "data/ui.fca" +
              "' cannot be read: the archive is damaged.",
            std::string(Zips()->DescribeUnreadableEntry().AsCharPtr()));
}

TEST_F(ZipFileSystemTest, DamagedArchivesAreRefusedWithoutACrash)
{
  // Bytes of the fixture's valid archive, the base for the damaged variants.
  const std::string good = folder.Read("data/ui.fca");
  // The first central directory record claims 2 GB for its entry in a file of a few kilobytes.
  std::string hugeEntry = good;
  // PK\x01\x02 is the ZIP central directory header signature; the first match is the first entry's
  // record.
  const size_t record = hugeEntry.find("PK\x01\x02");
  ASSERT_NE(std::string::npos, record);
  // In the ZIP format, the 8 bytes at offset 20 of a central directory record are the compressed
  // and uncompressed sizes, so both are overwritten.
  hugeEntry.replace(record + 20, 8, std::string("\xf0\xff\xff\x7f\xf0\xff\xff\x7f", 8));
  // Cutting the last 30 bytes removes the end-of-central-directory record, which is at least 22
  // bytes, so that archive cannot mount. Overwriting bytes 100 to 299 with 200 x keeps the length
  // and the directory intact, so that archive mounts with broken entry data.
  const struct { const char* what; std::string bytes; bool mounts; } cases[] = {
    {"not a zip file", "just some text, no archive at all", false},
    {"empty file", "", false},
    {"cut in the central directory", good.substr(0, good.size() - 30), false},
    {"damaged entry data", good.substr(0, 100) + std::string(200, 'x') + good.substr(300), true},
    {"entry sizes beyond the archive", hugeEntry, true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    // Every case rewrites the same path, which is why a mounted case is unmounted at the end of
    // its pass.
    folder.Write("data/bad.fca", c.bytes);
    TestSupport::FakeConsole console;
    // Only the mount result is checked; the reads below merely must not crash.
    ASSERT_EQ(c.mounts, Mount("data/bad.fca", Password));
    if (!c.mounts)
      continue;
    for (const char* name : {"data/big.txt", "data/gui/x.png", "data/gui/both.txt"})
      ReadFile(Uri(name));
    Zips()->Unmount(Uri("data/bad.fca"));
  }
}
