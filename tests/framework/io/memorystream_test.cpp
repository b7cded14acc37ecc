// F::Io::MemoryStream and the stream base: growth, seeking, mapping and the synchronous
// fall-back of asynchronous operations.
#include "framework/io/memorystream.h"

#include "framework/io/streamasynchandle.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using F::Ptr;
using F::Io::MemoryStream;
using F::Io::Stream;
using F::Io::StreamAsyncHandle;

namespace
{
// EXPECT rather than ASSERT, so a failed Open is reported but the stream is still returned to the
// test.
Ptr<MemoryStream> OpenStream()
{
  Ptr<MemoryStream> stream(new MemoryStream);
  EXPECT_TRUE(stream->Open());
  return stream;
}
} // namespace

TEST(MemoryStream, GrowsGeometricallyToOneKilobyteThenInKilobyteSteps)
{
  Ptr<MemoryStream> stream = OpenStream();
  const std::string bytes(1500, 'x');
  // A zero-byte write allocates nothing, and the capacity stays 0.
  EXPECT_EQ(stream->Write(bytes.data(), 0), 0);
  EXPECT_EQ(stream->GetCapacity(), 0);
  const struct
  {
    int total;
    int capacity;
  } steps[] = {{10, 32}, {33, 64}, {1000, 1024}, {1025, 2048}, {1500, 2048}};
  int written = 0;
  for (const auto& step : steps)
  {
    // Only the difference is written, so the size always equals step.total.
    stream->Write(bytes.data(), step.total - written);
    written = step.total;
    EXPECT_EQ(stream->GetCapacity(), step.capacity) << step.total;
    EXPECT_EQ(stream->GetSize(), step.total);
  }
}

TEST(MemoryStream, SeekClampsToTheContentAndReadStopsAtTheEnd)
{
  Ptr<MemoryStream> stream = OpenStream();
  stream->Write("abcdef", 6);
  // Seeking before the start clamps to 0, and seeking past the end clamps to 6, the size.
  EXPECT_EQ(stream->Seek(-5, Stream::Begin), 0);
  EXPECT_EQ(stream->Seek(10, Stream::End), 6);
  EXPECT_TRUE(stream->Eof());
  // From position 6, stepping back 4 lands at 2, which leaves "cdef" to read.
  EXPECT_EQ(stream->Seek(-4, Stream::Current), 2);
  char buffer[8] = {};
  EXPECT_EQ(stream->Read(buffer, 8), 4);
  EXPECT_EQ(std::string(buffer), "cdef");
  EXPECT_EQ(stream->Read(buffer, 8), 0);
}

TEST(MemoryStream, ReopenedStreamIsEmptyAndSetSizeReservesExactly)
{
  Ptr<MemoryStream> stream = OpenStream();
  stream->Write("abc", 3);
  stream->Close();
  EXPECT_TRUE(stream->Open());
  EXPECT_EQ(stream->GetSize(), 0);
  // Close discards the content but keeps the 32-byte buffer from the earlier write, whereas a
  // first Open starts at capacity 0.
  EXPECT_EQ(stream->GetCapacity(), 32);
  stream->SetSize(100);
  // SetSize reserves exactly 100 bytes, not the next doubling. It sets the size but leaves the
  // position at 0.
  EXPECT_EQ(stream->GetCapacity(), 100);
  EXPECT_EQ(stream->GetSize(), 100);
  EXPECT_EQ(stream->GetPosition(), 0);
}

TEST(MemoryStream, MapHandsOutTheBufferAndRefusesIoUntilUnmapped)
{
  TestSupport::FakeConsole console;
  Ptr<MemoryStream> stream = OpenStream();
  stream->Write("xyz", 3);
  char* mapped = static_cast<char*>(stream->Map());
  ASSERT_NE(mapped, nullptr);
  EXPECT_EQ(std::string(mapped, 3), "xyz");
  // While mapped, Write returns 0 and Seek returns -1; both work again once the stream is
  // unmapped.
  EXPECT_EQ(stream->Write("a", 1), 0);
  EXPECT_EQ(stream->Seek(0, Stream::Begin), -1);
  stream->Unmap();
  EXPECT_EQ(stream->Seek(0, Stream::Begin), 0);
  EXPECT_EQ(stream->Write("a", 1), 1);
}

TEST(MemoryStream, ConfiguringAnOpenStreamIsRefused)
{
  TestSupport::FakeConsole console;
  Ptr<MemoryStream> stream = OpenStream();
  stream->SetAccessMode(Stream::ReadAccess);
  EXPECT_EQ(stream->GetAccessMode(), Stream::ReadWriteAccess);
  ASSERT_EQ(console.seen.size(), 1u);
  // The refusal is logged as a failed assertion, and the default read-write mode stays in force.
  EXPECT_NE(console.seen[0].find("Assertion(!this->IsOpen())"), std::string::npos);
}

TEST(MemoryStream, AsyncOperationsFinishAtOnceOnTheCallingThread)
{
  Ptr<MemoryStream> syncOnly = OpenStream();
  char buffer[4] = {};
  // Without async enabled, BeginRead gives an invalid handle.
  EXPECT_FALSE(syncOnly->BeginRead(buffer, 4).IsValid());

  Ptr<MemoryStream> stream(new MemoryStream);
  // The async flag is set before Open, since configuring an open stream is refused.
  stream->SetAsyncEnabled(true);
  stream->Open();
  int callbacks = 0;
  Ptr<StreamAsyncHandle> write =
    stream->BeginWrite("data", 4, [&](StreamAsyncHandle& handle) {
      callbacks++;
      EXPECT_EQ(handle.NumBytes(), 4);
    });
  ASSERT_TRUE(write.IsValid());
  // The handle already reports success when BeginWrite returns, and the callback has already run
  // on this thread.
  EXPECT_EQ(write->Status(), StreamAsyncHandle::AsyncSuccess);
  EXPECT_EQ(stream->EndWrite(write), 4);
  EXPECT_EQ(callbacks, 1);

  stream->SeekToBegin();
  Ptr<StreamAsyncHandle> read = stream->BeginRead(buffer, 4);
  EXPECT_EQ(stream->EndRead(read), 4);
  EXPECT_EQ(std::string(buffer, 4), "data");
}

// A Stream subclass that overrides nothing reports Eof once open. Seek returns 0, and Read returns
// -1.
TEST(MemoryStream, BaseStreamEofIsTrueWhenOpenAndNotMapped)
{
  struct PlainStream : Stream
  {
  };
  Ptr<Stream> stream(new PlainStream);
  stream->Open();
  EXPECT_TRUE(stream->Eof());
  EXPECT_EQ(stream->Seek(3, Stream::Begin), 0);
  EXPECT_EQ(stream->Read(nullptr, 0), -1);
}
