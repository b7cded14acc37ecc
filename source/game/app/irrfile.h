#pragma once
// F::IrrFile: an engine file (read and write faces) over a framework stream.
#include "framework/core/ptr.h"
#include "framework/io/stream.h"

#include <irrlicht.h>

namespace F
{
class IrrFile : public irr::io::IReadFile, public irr::io::IWriteFile
{
public:
  /// Takes an open stream; asserts "stream.IsValid()".
  IrrFile(const Ptr<Io::Stream>& stream, const irr::io::path& name);
  /// Closes the stream if it is still open.
  ~IrrFile() override;

  irr::s32 read(void* buffer, irr::u32 sizeToRead) override;
  irr::s32 write(const void* buffer, irr::u32 sizeToWrite) override;
  /// False only when the stream refuses the position.
  bool seek(long finalPos, bool relativeMovement = false) override;
  long getSize() const override;
  long getPos() const override;
  const irr::io::path& getFileName() const override { return this->fileName; }
  bool IsOpen() const { return this->stream->IsOpen(); }

private:
  irr::io::path fileName;
  Ptr<Io::Stream> stream;
};
} // namespace F
