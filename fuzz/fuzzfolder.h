#pragma once
// The I/O device and scratch folder of the fuzz targets that read their input as a file.
#include "framework/io/iodevice.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace Fuzz
{
/// Made on first use and kept for the run: an open device and a fresh folder, in memory where
/// the system has one, removed when the run ends.
class FuzzFolder
{
public:
  static FuzzFolder& Get()
  {
    static FuzzFolder folder;
    return folder;
  }

  /// The folder, without a final '/'.
  const std::string& Path() const { return this->path; }

  /// Writes the bytes to the named file in the folder and returns its path.
  std::string Write(const char* name, const uint8_t* data, size_t size) const
  {
    const std::string path = this->path + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
      std::abort();
    if (size > 0)
      std::fwrite(data, 1, size, file);
    std::fclose(file);
    return path;
  }

private:
  FuzzFolder()
  {
    // A target that runs a whole game has the game's device already.
    if (!F::Io::IoDevice::HasInstance())
    {
      this->device = new F::Io::IoDevice;
      this->device->Open();
    }
    std::string pattern = std::string(access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + "/tramix-fuzz-XXXXXX";
    if (mkdtemp(&pattern[0]) == nullptr)
      std::abort();
    this->path = pattern;
  }

  ~FuzzFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(this->path, ignored);
  }

  F::Ptr<F::Io::IoDevice> device;
  std::string path;
};
} // namespace Fuzz
