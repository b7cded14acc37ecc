#pragma once
// The opening and closing rule that stream readers and writers share.
#include "framework/io/stream.h"

namespace F::Io::StreamAccess
{
/// An open stream is used as it is when it allows the access (and `streamWasOpen` becomes
/// true); a closed one is opened with the access mode. Returns whether the stream can be used.
inline bool Open(Stream& stream, Stream::AccessMode mode, bool& streamWasOpen)
{
  if (stream.IsOpen())
  {
    streamWasOpen = true;
    return mode == Stream::ReadAccess ? stream.IsReadable() : stream.IsWriteable();
  }
  streamWasOpen = false;
  stream.SetAccessMode(mode);
  return stream.Open();
}

/// Closes the stream unless it was open before the reader or writer opened.
inline void Close(Stream& stream, bool streamWasOpen)
{
  if (!streamWasOpen)
    stream.Close();
}
} // namespace F::Io::StreamAccess
