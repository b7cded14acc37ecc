#pragma once
// F::Io::StreamWriter: the base of writers over a stream; it opens the stream for writing
// unless the stream is open already.
#include "framework/io/stream.h"

namespace F::Io
{
class StreamWriter : public RefCounted
{
  F_DECLARE_CLASS(StreamWriter);

public:
  StreamWriter() = default;
  /// Closes the reader when it is open.
  ~StreamWriter() override;

  void SetStream(const Ptr<Stream>& stream);
  const Ptr<Stream>& GetStream() const { return this->stream; }
  /// An already open stream must be writeable; a closed one is opened with write access.
  virtual bool Open();
  /// Closes the stream unless it was open before Open.
  virtual void Close();
  bool IsOpen() const { return this->isOpen; }

protected:
  Ptr<Stream> stream;
  bool isOpen = false;
  bool streamWasOpen = false;
};
} // namespace F::Io
