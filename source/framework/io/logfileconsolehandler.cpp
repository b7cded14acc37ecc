// The log-file console handler: prefixed lines through a text writer.
#include "framework/io/logfileconsolehandler.h"

#include "framework/io/iodevice.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(LogFileConsoleHandler, "Io::LogFileConsoleHandler", "LFCH", ConsoleHandler);

LogFileConsoleHandler::~LogFileConsoleHandler()
{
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
  this->writer = new TextWriter;
  this->writer->SetStream(IoDevice::Instance()->CreateStream(this->uri));
  this->writer->Open();
  F_ASSERT(this->writer->IsOpen());
}

void LogFileConsoleHandler::Close()
{
  F_ASSERT(this->IsOpen());
  if (this->writer.IsValid() && this->writer->IsOpen())
    this->writer->Close();
  this->writer.Clear();
  ConsoleHandler::Close();
}

void LogFileConsoleHandler::Print(const String& text)
{
  if (this->writer.IsValid() && this->writer->IsOpen())
    this->writer->Write(text);
}

void LogFileConsoleHandler::WriteLine(const char* prefix, const String& text, bool flush)
{
  if (!this->writer.IsValid() || !this->writer->IsOpen())
    return;
  String line = text;
  line.TrimRight(" \t\n\r\f\v");
  this->writer->WriteLine(String(prefix) + line);
  if (flush)
    this->writer->GetStream()->Flush();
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
