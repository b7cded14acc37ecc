#pragma once
// F::Io::StreamAccessor: what stream readers and writers share - holding the stream, opening it
// with their access mode unless it is open already, and closing only what they opened.
#include "framework/core/debug.h"
#include "framework/io/stream.h"

namespace F::Io
{
template <Stream::AccessMode Mode>
class StreamAccessor : public RefCounted
{
public:
  /// Closes the accessor when it is open.
  ~StreamAccessor() override
  {
    if (this->isOpen)
      this->Close();
  }

  void SetStream(const Ptr<Stream>& value)
  {
    F_ASSERT(!this->isOpen);
    if (!this->isOpen)
      this->stream = value;
  }
  const Ptr<Stream>& GetStream() const { return this->stream; }

  /// An already open stream must allow the access mode; a closed one is opened with it.
  virtual bool Open()
  {
    F_ASSERT(!this->isOpen);
    if (this->isOpen || !this->stream.IsValid())
      return false;
    if (this->stream->IsOpen())
    {
      this->streamWasOpen = true;
      this->isOpen = Mode == Stream::ReadAccess ? this->stream->IsReadable() : this->stream->IsWriteable();
    }
    else
    {
      this->streamWasOpen = false;
      this->stream->SetAccessMode(Mode);
      this->isOpen = this->stream->Open();
    }
    return this->isOpen;
  }

  /// Closes the stream unless it was open before Open.
  virtual void Close()
  {
    F_ASSERT(this->isOpen);
    if (!this->isOpen)
      return;
    if (!this->streamWasOpen)
      this->stream->Close();
    this->isOpen = false;
  }

  bool IsOpen() const { return this->isOpen; }

protected:
  Ptr<Stream> stream;
  bool isOpen = false;
  bool streamWasOpen = false;
};
} // namespace F::Io
