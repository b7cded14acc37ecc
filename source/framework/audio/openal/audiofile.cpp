// Reading the audio layer's files through the I/O device.
#include "framework/audio/openal/audiofile.h"

#include "framework/io/iodevice.h"
#include "framework/io/uri.h"

#include <climits>

namespace F::Audio
{
Ptr<Io::Stream> OpenAudioFile(const String& path)
{
  // When the I/O device cannot create a stream, its null pointer is returned as it is.
  Ptr<Io::Stream> stream = Io::IoDevice::Instance()->CreateStream(Io::URI(path));
  if (!stream.IsValid())
    return stream;
  stream->SetAccessMode(Io::Stream::ReadAccess);
  stream->SetAccessPattern(Io::Stream::Sequential);
  if (!stream->Open())
    return Ptr<Io::Stream>();
  return stream;
}

bool ReadAudioFile(const String& path, std::vector<uint8_t>& bytes)
{
  Ptr<Io::Stream> stream = OpenAudioFile(path);
  if (!stream.IsValid())
    return false;
  const int64_t size = stream->GetSize();
  // Empty files and files of INT_MAX bytes or more are refused, because Read takes an int count. A
  // short read also fails. The stream is closed on every path once it has opened.
  bool ok = size > 0 && size < INT_MAX;
  if (ok)
  {
    bytes.resize(static_cast<size_t>(size));
    ok = stream->Read(bytes.data(), static_cast<int>(size)) == static_cast<int>(size);
  }
  stream->Close();
  return ok;
}

String AudioFolderOf(const String& path)
{
  const int slash = path.FindLastChar('/');
  // For example, "sounds/bank.xwb" gives "sounds/", and "bank.xwb" gives "".
  return slash == -1 ? String() : path.Substring(0, slash + 1);
}
} // namespace F::Audio
