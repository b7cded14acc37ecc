// The seal of a database image: a mark and a CRC-32 in the application fields of its header.
#include "framework/db/sqlite/imageseal.h"

#include <zlib.h>

namespace F::Db
{
namespace
{
constexpr int64_t UserVersionOffset = 60;
constexpr int64_t ApplicationIdOffset = 68;
constexpr int64_t HeaderSize = 100;

uint32_t ReadBigEndian(const uint8_t* bytes)
{
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

void WriteBigEndian(uint8_t* bytes, uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

/// The CRC-32 continued over count bytes; zlib takes at most 4 GiB per call.
uLong Continue(uLong crc, const uint8_t* bytes, int64_t count)
{
  while (count > 0)
  {
    const uInt piece = count > 0x40000000 ? 0x40000000u : static_cast<uInt>(count);
    crc = crc32(crc, bytes, piece);
    bytes += piece;
    count -= piece;
  }
  return crc;
}
} // namespace

uint32_t ImageSeal::Checksum(const uint8_t* image, int64_t size)
{
  // Every byte but the two fields themselves; the mark is checked apart.
  uLong crc = crc32(0, nullptr, 0);
  crc = Continue(crc, image, UserVersionOffset);
  crc = Continue(crc, image + UserVersionOffset + 4, ApplicationIdOffset - UserVersionOffset - 4);
  crc = Continue(crc, image + ApplicationIdOffset + 4, size - ApplicationIdOffset - 4);
  return static_cast<uint32_t>(crc);
}

void ImageSeal::Seal(uint8_t* image, int64_t size)
{
  if (image == nullptr || size < HeaderSize)
    return;
  WriteBigEndian(image + ApplicationIdOffset, Mark);
  WriteBigEndian(image + UserVersionOffset, Checksum(image, size));
}

ImageSeal::State ImageSeal::Check(const uint8_t* image, int64_t size)
{
  if (image == nullptr || size < HeaderSize)
    return None;
  const uint32_t mark = ReadBigEndian(image + ApplicationIdOffset);
  const uint32_t checksum = ReadBigEndian(image + UserVersionOffset);
  if (mark == 0 && checksum == 0)
    return None;
  return mark == Mark && checksum == Checksum(image, size) ? Intact : Broken;
}
} // namespace F::Db
