// F::Md5::DigestOfFile: the MD5 digest of a file, read through the I/O device in small pieces.
#include "framework/util/md5.h"

#include "framework/io/iodevice.h"

namespace F
{
bool Md5::DigestOfFile(const Io::URI& uri, Digest& digest)
{
  Ptr<Io::Stream> stream = Io::IoDevice::Instance()->CreateStream(uri);
  if (!stream.IsValid())
    return false;
  stream->SetAccessMode(Io::Stream::ReadAccess);
  stream->SetAccessPattern(Io::Stream::Sequential);
  if (!stream->Open())
    return false;
  Context* context = Begin();
  uint8_t piece[256];
  int read;
  while ((read = stream->Read(piece, sizeof piece)) > 0)
    Update(context, piece, static_cast<size_t>(read));
  End(context, digest);
  stream->Close();
  return true;
}
} // namespace F
