#pragma once
// A full disk for one test: the I/O device's file stream fails, as a full disk makes it fail,
// for the files whose path ends in a given text.
#include "framework/io/iodevice.h"
#include "framework/io/posix/filestream.h"

#include <string>

namespace TestSupport
{
// A template, so that every test file may include the class record.
template <int Variant>
class FaultyFileStreamOf : public F::Io::FileStream
{
public:
  static ::F::Rtti RTTI;
  const ::F::Rtti* GetRtti() const override { return &RTTI; }

  enum Fault
  {
    NoFault,
    /// Every write is refused.
    WriteFails,
    /// Writes seem to succeed, but the sync reports that the data did not reach the disk.
    SyncFails,
    /// Writes report success but only half of each lands.
    WritesShort,
  };
  static Fault& CurrentFault()
  {
    static Fault fault = NoFault;
    return fault;
  }
  static std::string& Suffix()
  {
    static std::string suffix;
    return suffix;
  }

  int Write(const void* data, int count) override
  {
    if (!this->Hit())
      return FileStream::Write(data, count);
    if (CurrentFault() == WriteFails)
      return -1;
    if (CurrentFault() == WritesShort)
    {
      FileStream::Write(data, count / 2);
      return count;
    }
    return FileStream::Write(data, count);
  }
  bool Flush() override { return (!this->Hit() || CurrentFault() != SyncFails) && FileStream::Flush(); }

private:
  bool Hit() const
  {
    const std::string path = this->uri.LocalPath().AsCharPtr();
    const std::string& suffix = Suffix();
    return CurrentFault() != NoFault && path.size() >= suffix.size() &&
           path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
  }
};

template <int Variant>
::F::Rtti FaultyFileStreamOf<Variant>::RTTI(&F::Io::FileStream::RTTI, "Test::FaultyFileStream", ::F::FourCC("TFFS"),
                                            []() -> ::F::RefCounted* { return new FaultyFileStreamOf<Variant>; },
                                            static_cast<int>(sizeof(FaultyFileStreamOf<Variant>)));
using FaultyFileStream = FaultyFileStreamOf<0>;

/// While it exists, the device's "file" streams fail with the fault for paths ending in the suffix.
class FullDisk
{
public:
  FullDisk(FaultyFileStream::Fault fault, const std::string& suffix)
  {
    FaultyFileStream::CurrentFault() = fault;
    FaultyFileStream::Suffix() = suffix;
    F::Io::IoDevice::Instance()->RegisterStreamClass(F::String("file"), FaultyFileStream::RTTI);
  }
  ~FullDisk()
  {
    F::Io::IoDevice::Instance()->RegisterStreamClass(F::String("file"), F::Io::FileStream::RTTI);
    FaultyFileStream::CurrentFault() = FaultyFileStream::NoFault;
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
};
} // namespace TestSupport
