// The log-file console handler: prefixed lines through a text writer.
#include "framework/io/logfileconsolehandler.h"

#include "framework/io/iodevice.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(LogFileConsoleHandler, "Io::LogFileConsoleHandler", "LFCH", ConsoleHandler);

LogFileConsoleHandler::~LogFileConsoleHandler()
{
  // Closes an open handler before the writer is released.
  if (this->IsOpen())
    this->Close();
  this->writer.Clear();
}

Ptr<LogFileConsoleHandler> LogFileConsoleHandler::Create()
{
  return Ptr<LogFileConsoleHandler>(new LogFileConsoleHandler);
}

void LogFileConsoleHandler::Open()
{
  ConsoleHandler::Open();
  F_ASSERT(this->uri.IsValid());
  // Cleared so that reopening after a failure writes again.
  this->failed = false;
  this->writer = new TextWriter;
  this->writer->SetStream(IoDevice::Instance()->CreateStream(this->uri));
  // On failure the handler stays open but silent, since Write returns early once failed is set.
  if (!this->writer->Open())
    this->Fail("cannot be created");
}

void LogFileConsoleHandler::Close()
{
  F_ASSERT(this->IsOpen());
  if (this->writer.IsValid() && this->writer->IsOpen())
    this->writer->Close();
  this->writer.Clear();
  ConsoleHandler::Close();
}

void LogFileConsoleHandler::Fail(const char* why)
{
  this->failed = true;
  // Held during the warning, so the warning coming back through this handler is dropped by Write
  // instead of being written.
  this->writing = true;
  F::Warning("The log file '%s' %s (a full disk or a write-protected folder?); nothing more is written to it.",
             this->uri.LocalPath().AsCharPtr(), why);
  this->writing = false;
}

void LogFileConsoleHandler::Write(const String& text, bool flush)
{
  // A report raised while this handler writes (the stream's own warning about a failed write)
  // is not written into the file that just failed.
  if (this->failed || this->writing || !this->writer.IsValid() || !this->writer->IsOpen())
    return;
  this->writing = true;
  bool written = this->writer->Write(text);
  // The stream is flushed only after a successful write; a failed flush counts as a failed write.
  if (written && flush)
    written = this->writer->GetStream()->Flush();
  // Cleared before Fail, which sets it again for its own warning.
  this->writing = false;
  if (!written)
    this->Fail("cannot be written");
}

void LogFileConsoleHandler::Print(const String& text)
{
  this->Write(text, false);
}

void LogFileConsoleHandler::WriteLine(const char* prefix, const String& text, bool flush)
{
  // Needed because the line break is asked of the writer.
  if (!this->writer.IsValid())
    return;
  String line = text;
  // Trailing white space is trimmed before the writer's line break is added: Warning("disk
  // full\n") writes "[WARNING] disk full" plus one break, flushed.
  line.TrimRight(" \t\n\r\f\v");
  this->Write(String(prefix) + line + this->writer->GetLineBreak(), flush);
}

void LogFileConsoleHandler::Error(const String& text)
{
  this->WriteLine("[ERROR] ", text, true);
}

void LogFileConsoleHandler::Warning(const String& text)
{
  this->WriteLine("[WARNING] ", text, true);
}

void LogFileConsoleHandler::DebugOut(const String& text)
{
  this->WriteLine("[DEBUG] ", text, false);
}
} // namespace F::Io
