#pragma once
// F::Io::PkwareCipher: decryption of ZIP entries under the traditional PKWARE encryption.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

namespace F::Io
{
/// The stream cipher that the system's ZIP reader lacks. An encrypted entry's data starts with
/// a 12-byte header whose last byte, once decrypted, must equal the entry's check byte; the rest
/// is the (stored or deflated) entry data.
class PkwareCipher
{
public:
  static constexpr int HeaderSize = 12;

  /// Keys set up from the password's bytes.
  PkwareCipher(const char* password, size_t length);

  /// Decrypts the 12 header bytes in place; true when the last one equals checkByte, which
  /// tells a wrong password in all but 1 of 256 cases.
  bool DecryptHeader(uint8_t* header, uint8_t checkByte);
  /// Decrypts count bytes in place, continuing where the last call stopped.
  void Decrypt(uint8_t* data, size_t count);

  /// The check byte of an entry: the high byte of its CRC, or of its DOS time when the general
  /// purpose flag's bit 3 says that the CRC followed the data (as Info-ZIP writes).
  static uint8_t CheckByte(uint32_t flag, uint32_t crc, uint32_t dosDate);

private:
  void UpdateKeys(uint8_t plain);
  uint8_t KeyStreamByte() const;

  const z_crc_t* crcTable;
  uint32_t keys[3];
};
} // namespace F::Io
