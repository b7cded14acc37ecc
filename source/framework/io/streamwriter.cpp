// Opening and closing of stream writers.
#include "framework/io/streamwriter.h"

#include "framework/io/streamaccess.h"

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
  this->isOpen = StreamAccess::Open(*this->stream, Stream::WriteAccess, this->streamWasOpen);
  return this->isOpen;
}

void StreamWriter::Close()
{
  F_ASSERT(this->isOpen);
  if (!this->isOpen)
    return;
  StreamAccess::Close(*this->stream, this->streamWasOpen);
  this->isOpen = false;
}
} // namespace F::Io
