/*
 * IrrFile lets the engine read and write through a framework stream, forwarding each call to it.
 * The stream is closed on destruction, and sizes and positions reach the engine in the 32-bit
 * signed range.
 */
#include "game/app/irrfile.h"

#include "framework/core/debug.h"

namespace F
{
IrrFile::IrrFile(const Ptr<Io::Stream>& stream, const irr::io::path& name) : fileName(name), stream(stream)
{
  F_ASSERT(stream.IsValid());
}

IrrFile::~IrrFile()
{
  if (this->stream->IsOpen())
    this->stream->Close();
}

irr::s32 IrrFile::read(void* buffer, irr::u32 sizeToRead)
{
  return this->stream->Read(buffer, static_cast<int>(sizeToRead));
}

irr::s32 IrrFile::write(const void* buffer, irr::u32 sizeToWrite)
{
  return this->stream->Write(buffer, static_cast<int>(sizeToWrite));
}

bool IrrFile::seek(long finalPos, bool relativeMovement)
{
  // A relative seek moves from the current position, any other from the start. The stream's Seek
  // returns -1 on failure.
  return this->stream->Seek(static_cast<int64_t>(finalPos), relativeMovement ? Io::Stream::Current : Io::Stream::Begin) != -1;
}

// The 64-bit size passes through int32_t before widening to long, so the engine sees it in 32-bit
// signed range even where long is wider.
long IrrFile::getSize() const { return static_cast<long>(static_cast<int32_t>(this->stream->GetSize())); }

long IrrFile::getPos() const { return static_cast<long>(static_cast<int32_t>(this->stream->GetPosition())); }
} // namespace F
