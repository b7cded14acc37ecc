// The whole-game benchmarks' virtual display: Xvfb's display number read from its pipe.
#include "gameprocess.h"

#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <thread>

namespace
{
TEST(VirtualDisplay, TheDisplayNumberIsReadUpToItsNewlineThoughItComesInPieces)
{
  // A write into a pipe whose reader is gone fails instead of ending the test.
  std::signal(SIGPIPE, SIG_IGN);
  struct Case
  {
    const char* what;
    std::vector<std::string> pieces;
    bool closeAfter;
    int number;
  };
  const Case cases[] = {
    {"one piece", {"12\n"}, true, 12},
    {"number, then newline", {"12", "\n"}, true, 12},
    {"digits apart", {"1", "2\n"}, true, 12},
    {"Xvfb ends before the newline", {"12"}, true, -1},
    {"no newline within the limit", {"12"}, false, -1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // Each piece is written once the one before it has been read (or the reader has gone), as a
    // slow Xvfb does; every write must find the reader still there.
    const auto taken = [&] {
      for (;;)
      {
        pollfd end{fds[1], 0, 0};
        int unread = 0;
        if ((poll(&end, 1, 0) == 1 && (end.revents & POLLERR) != 0) || ioctl(fds[1], FIONREAD, &unread) != 0 ||
            unread == 0)
          return;
        std::this_thread::yield();
      }
    };
    bool written = true;
    std::thread writer([&] {
      for (const std::string& piece : c.pieces)
      {
        written = write(fds[1], piece.data(), piece.size()) == static_cast<ssize_t>(piece.size()) && written;
        taken();
      }
      if (c.closeAfter)
        close(fds[1]);
    });
    // The pipe is closed once the number is read, as the virtual display does.
    EXPECT_EQ(BenchSupport::ReadDisplayNumber(fds[0], std::chrono::milliseconds(c.closeAfter ? 10000 : 50)), c.number);
    close(fds[0]);
    writer.join();
    if (!c.closeAfter)
      close(fds[1]);
    EXPECT_TRUE(written);
  }
}
} // namespace
