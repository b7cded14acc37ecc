// Opening and closing of stream readers.
#include "framework/io/streamreader.h"

namespace F::Io
{
F_IMPLEMENT_CLASS(StreamReader, "Io::StreamReader", "STRR", RefCounted);

StreamReader::~StreamReader()
{
  if (this->isOpen)
    this->Close();
}

void StreamReader::SetStream(const Ptr<Stream>& value)
{
  F_ASSERT(!this->isOpen);
  if (!this->isOpen)
    this->stream = value;
}

bool StreamReader::Open()
{
  F_ASSERT(!this->isOpen);
  if (this->isOpen || !this->stream.IsValid())
    return false;
  if (this->stream->IsOpen())
  {
    this->isOpen = this->stream->IsReadable();
    this->streamWasOpen = true;
    return this->isOpen;
  }
  this->stream->SetAccessMode(Stream::ReadAccess);
  this->isOpen = this->stream->Open();
  this->streamWasOpen = false;
  return this->isOpen;
}

void StreamReader::Close()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen)
    return;
  if (!this->streamWasOpen)
    this->stream->Close();
  this->isOpen = false;
}
} // namespace F::Io
