// Opening and closing of stream writers.
#include "framework/io/streamwriter.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(StreamWriter, "Io::StreamWriter", "STRW", RefCounted);

StreamWriter::~StreamWriter()
{
  if (this->isOpen)
    this->Close();
}

void StreamWriter::SetStream(const Ptr<Stream>& value)
{
  F_ASSERT(!this->isOpen);
  if (!this->isOpen)
    this->stream = value;
}

bool StreamWriter::Open()
{
  F_ASSERT(!this->isOpen);
  if (this->isOpen || !this->stream.IsValid())
    return false;
  if (this->stream->IsOpen())
  {
    this->isOpen = this->stream->IsWriteable();
    this->streamWasOpen = true;
    return this->isOpen;
  }
  this->stream->SetAccessMode(Stream::WriteAccess);
  this->isOpen = this->stream->Open();
  this->streamWasOpen = false;
  return this->isOpen;
}

void StreamWriter::Close()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen)
    return;
  if (!this->streamWasOpen)
    this->stream->Close();
  this->isOpen = false;
}
} // namespace F::Io
