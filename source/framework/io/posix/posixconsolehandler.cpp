// The terminal console handler over the standard file descriptors.
#include "framework/io/posix/posixconsolehandler.h"

#include "framework/core/system.h"
#include "framework/threading/posix/posixthread.h"

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <unistd.h>

namespace F::Io
{
F_IMPLEMENT_CLASS(PosixConsoleHandler, "Io::PosixConsoleHandler", "PXCH", ConsoleHandler);

namespace
{
void WriteAll(int fd, const String& text)
{
  const char* bytes = text.AsCharPtr();
  // strlen stops at the first zero byte, so any text after an embedded zero is not written.
  size_t left = std::strlen(bytes);
  while (left > 0)
  {
    // write may take only part of the text, so the loop goes on from where it stopped. An error or
    // a zero result stops it without a report.
    const ssize_t written = write(fd, bytes, left);
    if (written < 0 && errno == EINTR)
      continue;
    if (written <= 0)
      return;
    bytes += written;
    left -= static_cast<size_t>(written);
  }
}

String WithOneLineFeed(const String& text)
{
  String line = text;
  // "abc\r\n\n" becomes "abc\n": the text ends with exactly one line feed.
  line.TrimRight("\n\r");
  line.AppendChar(u'\n');
  return line;
}
} // namespace

void PosixConsoleHandler::Print(const String& text)
{
  WriteAll(STDOUT_FILENO, text);
}

void PosixConsoleHandler::Error(const String& text)
{
  const String message = String("ERROR (Thread: ") + Threading::Thread::CurrentThread()->GetName() + "): " + text;
  WriteAll(STDERR_FILENO, WithOneLineFeed(message));
  // The fatal-error report gets the bare text, without the thread prefix.
  System::FatalError(text);
}

void PosixConsoleHandler::Warning(const String& text)
{
  WriteAll(STDERR_FILENO, WithOneLineFeed(String("WARNING: ") + text));
}

bool PosixConsoleHandler::HasInput()
{
  // When input is a pipe or a file, this never reports input.
  if (!isatty(STDIN_FILENO))
    return false;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A timeout of 0 makes poll return at once instead of waiting for input.
  return poll(&input, 1, 0) == 1 && (input.revents & POLLIN) != 0;
}

String PosixConsoleHandler::GetInput()
{
  char buffer[4096];
  // A single read call takes at most 4096 bytes; anything longer stays for the next call.
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count <= 0)
    return String();
  String line = String::FromUtf8Chars(buffer, static_cast<int>(count));
  line.TrimRight("\n\r");
  return line;
}
} // namespace F::Io
