#pragma once
// F::Db::ImageSeal: a check of a whole database image that travels inside the image itself.
//
// SQLite's file header leaves two 32-bit fields to the application: the "application id"
// (offset 68) and the "user version" (offset 60). A sealed image carries a mark in the first and
// the CRC-32 of every other byte of the image in the second, so any damage to the file (a
// flipped bit, a cut end, a changed page) shows when it is read, whatever container carried it.
// The fields are big-endian like the rest of the header.
#include <cstdint>

namespace F::Db
{
class ImageSeal
{
public:
  enum State
  {
    /// Both fields zero, as SQLite leaves them: an image written before the seal existed.
    None,
    /// Marked, and the checksum matches the content.
    Intact,
    /// Marked with a checksum that differs, or fields that are neither zero nor a seal (a
    /// damaged mark must not pass as an old image).
    Broken,
  };

  /// The application id of a sealed image ("TX5S").
  static constexpr uint32_t Mark = 0x54583553u;

  /// Marks the image and stores its checksum; an image too short for a header stays as it is.
  static void Seal(uint8_t* image, int64_t size);
  static State Check(const uint8_t* image, int64_t size);

private:
  static uint32_t Checksum(const uint8_t* image, int64_t size);
};
} // namespace F::Db
