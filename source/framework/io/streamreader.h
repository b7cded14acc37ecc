#pragma once
// F::Io::StreamReader: the base of readers over a stream; it opens the stream for reading
// unless the stream is open already.
#include "framework/io/streamaccessor.h"

namespace F::Io
{
class StreamReader : public StreamAccessor<Stream::ReadAccess>
{
  F_DECLARE_CLASS(StreamReader);
};
} // namespace F::Io
