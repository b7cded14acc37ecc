// F::Io::FileStream: access modes, positions, sizes, mapping and asynchronous operations on the
// device's thread pool.
#include "framework/io/posix/filestream.h"

#include "framework/io/iodevice.h"
#include "support/fakeconsole.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>

using F::Ptr;
using F::String;
using namespace F::Io;

namespace
{
// The fixture opens the device and hands it the pool, so streams with async enabled run their work
// there. Teardown shuts the pool down before it closes the device.
class FileStreamTest : public ::testing::Test
{
protected:
  FileStreamTest()
  {
    device->Open();
    device->SetThreadPool(pool);
  }
  ~FileStreamTest() override
  {
    pool->Shutdown();
    device->Close();
  }

  // Access mode and async flag are set before Open, because changing them on an open stream is
  // refused, as the memory stream tests show.
  Ptr<Stream> Create(const std::string& name, Stream::AccessMode mode, bool async = false)
  {
    Ptr<Stream> stream = device->CreateStream(URI(String::FromUtf8((folder / name).c_str())));
    stream->SetAccessMode(mode);
    stream->SetAsyncEnabled(async);
    return stream;
  }

  // Members are destroyed in reverse order, so the temporary folder outlives both the pool and the
  // device.
  TestSupport::TempFolder folder;
  Ptr<IoDevice> device{new IoDevice};
  Ptr<F::Threading::ThreadPool> pool{new F::Threading::ThreadPool};
};
} // namespace

TEST_F(FileStreamTest, AccessModesCreateTruncateOrKeepTheFile)
{
  // Read access never creates a file, so opening a missing file fails.
  EXPECT_FALSE(Create("missing.txt", Stream::ReadAccess)->Open());

  folder.Write("a.txt", "old content");
  Ptr<Stream> readWrite = Create("a.txt", Stream::ReadWriteAccess);
  ASSERT_TRUE(readWrite->Open());
  EXPECT_EQ(readWrite->GetSize(), 11);
  // Read-write access keeps the old content and starts at position 0. Writing 3 bytes overwrites
  // "old" and leaves " content" behind.
  EXPECT_EQ(readWrite->Write("new", 3), 3);
  readWrite->Close();
  EXPECT_EQ(folder.Read("a.txt"), "new content");

  Ptr<Stream> write = Create("a.txt", Stream::WriteAccess);
  ASSERT_TRUE(write->Open());
  // Write access truncates an existing file to zero bytes, and the stream cannot be read.
  EXPECT_EQ(write->GetSize(), 0);
  EXPECT_FALSE(write->IsReadable());
  write->Close();

  // Read-write access creates a file that does not exist.
  EXPECT_TRUE(Create("new.txt", Stream::ReadWriteAccess)->Open());
  EXPECT_FALSE(device->CreateStream(URI("mem:x"))->GetRtti() == &FileStream::RTTI);
}

TEST_F(FileStreamTest, OnlyRegularFilesOpenAndAFifoNeverBlocks)
{
  // Opened for reading or writing, a FIFO without a partner would wait for ever.
  ASSERT_EQ(mkfifo((folder / "pipe.sav").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder / "dir.sav").c_str(), 0700), 0);
  // The link points at the FIFO, so the target's type is checked and not just the link's.
  ASSERT_EQ(symlink("pipe.sav", (folder / "link.sav").c_str()), 0);
  for (const char* name : {"pipe.sav", "dir.sav", "link.sav"})
  {
    // Every non-regular target is refused in all three modes, and the stream must not be left
    // open.
    for (Stream::AccessMode mode : {Stream::ReadAccess, Stream::WriteAccess, Stream::ReadWriteAccess})
    {
      Ptr<Stream> stream = Create(name, mode);
      EXPECT_FALSE(stream->Open()) << name << " mode " << mode;
      EXPECT_FALSE(stream->IsOpen());
    }
  }
  folder.Write("plain.sav", "x");
  // A link to a regular file is followed and opens normally.
  ASSERT_EQ(symlink("plain.sav", (folder / "plainlink.sav").c_str()), 0);
  Ptr<Stream> linked = Create("plainlink.sav", Stream::ReadAccess);
  ASSERT_TRUE(linked->Open());
  char byte = 0;
  EXPECT_EQ(linked->Read(&byte, 1), 1);
  EXPECT_EQ(byte, 'x');
}

TEST_F(FileStreamTest, ReadSeekAndEndOfFile)
{
  folder.Write("r.txt", "0123456789");
  Ptr<Stream> stream = Create("r.txt", Stream::ReadAccess);
  ASSERT_TRUE(stream->Open());
  char buffer[16] = {};
  EXPECT_EQ(stream->Seek(4, Stream::Begin), 4);
  EXPECT_EQ(stream->Read(buffer, 3), 3);
  EXPECT_EQ(std::string(buffer), "456");
  // Seek returns the new position: one before the end of 10 bytes is 9.
  EXPECT_EQ(stream->Seek(-1, Stream::End), 9);
  EXPECT_FALSE(stream->Eof());
  // Eof becomes true only once a read reaches the end. Here a read of 16 bytes at position 9
  // returns 1.
  EXPECT_EQ(stream->Read(buffer, 16), 1);
  EXPECT_TRUE(stream->Eof());
  EXPECT_EQ(stream->Read(buffer, 16), 0);
  // A write on a stream opened for reading only returns -1.
  EXPECT_EQ(stream->Write("x", 1), -1);
}

TEST_F(FileStreamTest, SetSizeCutsOrExtendsAndLeavesThePositionAtTheEnd)
{
  Ptr<Stream> stream = Create("s.bin", Stream::ReadWriteAccess);
  ASSERT_TRUE(stream->Open());
  stream->Write("abcdef", 6);
  stream->SetSize(3);
  EXPECT_EQ(stream->GetSize(), 3);
  // Cutting the file moves the position to the new end, 3.
  EXPECT_EQ(stream->GetPosition(), 3);
  stream->SetSize(8);
  EXPECT_EQ(stream->GetSize(), 8);
  stream->Close();
  // Growing the file to 8 bytes fills the added bytes with zeros.
  EXPECT_EQ(folder.Read("s.bin"), std::string("abc\0\0\0\0\0", 8));
}

TEST_F(FileStreamTest, MapShowsTheContentAndWriteOnlyFilesCannotBeMapped)
{
  // The fake console records error output so the test can check the message text.
  TestSupport::FakeConsole console;
  folder.Write("m.txt", "mapped");
  Ptr<Stream> stream = Create("m.txt", Stream::ReadWriteAccess);
  ASSERT_TRUE(stream->Open());
  char* data = static_cast<char*>(stream->Map());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::string(data, 6), "mapped");
  data[0] = 'M';
  // Read is refused with -1 while the stream is mapped.
  EXPECT_EQ(stream->Read(data, 1), -1);
  stream->Unmap();
  stream->Close();
  // The change made through the mapping reaches the file by the time it is unmapped and closed.
  EXPECT_EQ(folder.Read("m.txt"), "Mapped");

  Ptr<Stream> writeOnly = Create("w.txt", Stream::WriteAccess);
  ASSERT_TRUE(writeOnly->Open());
  EXPECT_EQ(writeOnly->Map(), nullptr);
  // Exactly one message is logged, and the mapping result is null.
  EXPECT_EQ(console.seen, std::vector<std::string>{"error:FileStream::Map(): Cannot map write only file."});
}

TEST_F(FileStreamTest, AsyncWritesMoveThePositionAtOnceAndRunOnThePool)
{
  Ptr<Stream> stream = Create("async.bin", Stream::ReadWriteAccess, true);
  ASSERT_TRUE(stream->Open());
  std::atomic<int> callbacks{0};
  const std::string first(5000, 'a');
  const std::string second(3000, 'b');
  Ptr<StreamAsyncHandle> one =
    stream->BeginWrite(first.data(), 5000, [&](StreamAsyncHandle&) { callbacks++; });
  ASSERT_TRUE(one.IsValid());
  // BeginWrite advances the position at once, before the data is written. The second write is
  // therefore placed at bytes 5000 to 8000.
  EXPECT_EQ(stream->GetPosition(), 5000);
  Ptr<StreamAsyncHandle> two = stream->BeginWrite(second.data(), 3000);
  EXPECT_EQ(stream->GetPosition(), 8000);
  // The handles are ended in the opposite order to their start. Each EndWrite returns the byte
  // count of its own write.
  EXPECT_EQ(stream->EndWrite(two), 3000);
  EXPECT_EQ(stream->EndWrite(one), 5000);
  EXPECT_EQ(one->Status(), StreamAsyncHandle::AsyncSuccess);
  // Only the first write had a callback, so the count is exactly 1.
  EXPECT_EQ(callbacks.load(), 1);

  std::string back(8000, '\0');
  stream->SeekToBegin();
  Ptr<StreamAsyncHandle> read = stream->BeginRead(&back[0], 8000);
  EXPECT_EQ(stream->EndRead(read), 8000);
  EXPECT_EQ(back, first + second);
  // The async read of all 8000 bytes left the position at the end, so a plain read returns 0.
  EXPECT_EQ(stream->Read(&back[0], 10), 0);
  stream->Close();
}

TEST_F(FileStreamTest, AsyncOperationsAreRefusedWhereNotAllowed)
{
  folder.Write("x.txt", "x");
  char buffer[4];
  Ptr<Stream> sync = Create("x.txt", Stream::ReadAccess);
  ASSERT_TRUE(sync->Open());
  // A stream without async enabled gives an invalid handle from BeginRead.
  EXPECT_FALSE(sync->BeginRead(buffer, 1).IsValid());
  Ptr<Stream> readOnly = Create("x.txt", Stream::ReadAccess, true);
  ASSERT_TRUE(readOnly->Open());
  // With async enabled but read access only, BeginWrite is still refused.
  EXPECT_FALSE(readOnly->BeginWrite("y", 1).IsValid());
}
