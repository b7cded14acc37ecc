// Fuzz target of the JPEG decoding of map tiles: any bytes as a tile are decoded into a sink
// that takes any size up to 1024 x 1024; damaged data must be refused, never crash or overrun.
#include "fuzzconsole.h"
#include "framework/io/memorystream.h"
#include "game/jpeg/jpegdecode.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
class Sink : public F::ImageData
{
public:
  bool SetSize(int w, int h) override
  {
    if (w <= 0 || h <= 0 || w > 1024 || h > 1024)
      return false;
    pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    return ImageData::SetSize(w, h);
  }
  const uint8_t* GetData() const override { return pixels.data(); }
  uint8_t* GetData() override { return pixels.data(); }

private:
  std::vector<uint8_t> pixels;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Fuzz::InstallConsole(nullptr);
  F::Ptr<F::Io::Stream> stream(new F::Io::MemoryStream);
  stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
  stream->Open();
  stream->Write(data, static_cast<int>(size));
  stream->Seek(0, F::Io::Stream::Begin);
  Sink sink;
  DecodeJpeg(stream, &sink);
  stream->Close();
  return 0;
}
