#pragma once
// F::Io::StreamReader: the base of readers over a stream; it opens the stream for reading
// unless the stream is open already.
#include "framework/io/stream.h"

namespace F::Io
{
class StreamReader : public RefCounted
{
  F_DECLARE_CLASS(StreamReader);

public:
  StreamReader() = default;
  /// Closes the reader when it is open.
  ~StreamReader() override;

  void SetStream(const Ptr<Stream>& stream);
  const Ptr<Stream>& GetStream() const { return this->stream; }
  /// An already open stream must be readable; a closed one is opened with read access.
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
