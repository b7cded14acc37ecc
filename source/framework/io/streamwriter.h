#pragma once
// F::Io::StreamWriter: the base of writers over a stream; it opens the stream for writing
// unless the stream is open already.
#include "framework/io/streamaccessor.h"

namespace F::Io
{
class StreamWriter : public StreamAccessor<Stream::WriteAccess>
{
  F_DECLARE_CLASS(StreamWriter);
};
} // namespace F::Io
