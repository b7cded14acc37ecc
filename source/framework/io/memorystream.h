#pragma once
// F::Io::MemoryStream: a stream over a growable buffer of the default heap (scheme "mem").
#include "framework/io/stream.h"
#include "framework/memory/memory.h"

namespace F::Io
{
/// Grows to 32, 64, ... 1024 bytes and then in steps of 1024; SetSize reserves exactly. Closing
/// empties the stream but keeps its buffer for the next Open.
class MemoryStream : public Stream
{
  F_DECLARE_CLASS(MemoryStream);

public:
  MemoryStream() = default;
  ~MemoryStream() override;

  bool Open() override;
  void Close() override;
  bool IsMapable() const override;
  int Write(const void* data, int count) override;
  int Read(void* buffer, int count) override;
  void SetSize(int64_t size) override;
  int64_t GetSize() const override;
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  int64_t GetPosition() const override;
  bool Eof() const override;
  /// The buffer itself, without a copy.
  void* Map() override;
  void Unmap() override;

  int64_t GetCapacity() const { return this->capacity; }

private:
  void Reallocate(int64_t newCapacity);

  Memory::HeapType heapType = Memory::DefaultHeap;
  int64_t capacity = 0;
  int64_t size = 0;
  int64_t position = 0;
  unsigned char* buffer = nullptr;
};
} // namespace F::Io
