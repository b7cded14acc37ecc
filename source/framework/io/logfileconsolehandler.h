#pragma once
// F::Io::LogFileConsoleHandler: the console handler that writes the log file.
#include "framework/io/consolehandler.h"
#include "framework/io/textwriter.h"
#include "framework/io/uri.h"

namespace F::Io
{
/// Errors, warnings and debug output become one line each, "[ERROR] ", "[WARNING] " or
/// "[DEBUG] " followed by the text without trailing white space; prints are written as they
/// are. Errors and warnings are flushed at once, so that they survive a crash.
///
/// A log that cannot be written (a full disk, a folder without rights) falls silent after one
/// warning to the other handlers; it never reports into itself. A failed write raises a warning
/// of the file stream, which would come back here and fail again without end.
class LogFileConsoleHandler : public ConsoleHandler
{
  F_DECLARE_CLASS(LogFileConsoleHandler);

public:
  LogFileConsoleHandler() = default;
  ~LogFileConsoleHandler() override;
  /// A closed handler without URI.
  static Ptr<LogFileConsoleHandler> Create();

  /// The log file; set before the handler is attached.
  void SetUri(const URI& value) { this->uri = value; }
  const URI& Uri() const { return this->uri; }

  /// Creates (or empties) the log file through the I/O device; a file that cannot be created
  /// leaves the handler open but silent.
  void Open() override;
  void Close() override;
  void Print(const String& text) override;
  void Error(const String& text) override;
  void Warning(const String& text) override;
  void DebugOut(const String& text) override;

private:
  void WriteLine(const char* prefix, const String& text, bool flush);
  void Write(const String& text, bool flush);
  /// Silences the handler and tells the other handlers once why.
  void Fail(const char* why);

  URI uri;
  Ptr<TextWriter> writer;
  bool writing = false;
  bool failed = false;
};
} // namespace F::Io
