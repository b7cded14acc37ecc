// Opening and closing of stream readers.
#include "framework/io/streamreader.h"

#include "framework/io/streamaccess.h"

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
  this->isOpen = StreamAccess::Open(*this->stream, Stream::ReadAccess, this->streamWasOpen);
  return this->isOpen;
}

void StreamReader::Close()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen)
    return;
  StreamAccess::Close(*this->stream, this->streamWasOpen);
  this->isOpen = false;
}
} // namespace F::Io
