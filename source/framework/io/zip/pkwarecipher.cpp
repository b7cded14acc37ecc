// The key schedule and byte stream of the traditional PKWARE ZIP encryption.
#include "framework/io/zip/pkwarecipher.h"

namespace F::Io
{
// Keys start at three fixed constants, and each password byte is then fed through UpdateKeys as if
// it were plaintext; a length of 0 leaves the constants unchanged.
PkwareCipher::PkwareCipher(const char* password, size_t length)
  : crcTable(get_crc_table()), keys{0x12345678u, 0x23456789u, 0x34567890u}
{
  for (size_t i = 0; i < length; ++i)
    this->UpdateKeys(static_cast<uint8_t>(password[i]));
}

bool PkwareCipher::DecryptHeader(uint8_t* header, uint8_t checkByte)
{
  // This advances the key state by twelve bytes, so the entry data must be decrypted afterwards
  // with the same object and not with a fresh one.
  this->Decrypt(header, HeaderSize);
  return header[HeaderSize - 1] == checkByte;
}

void PkwareCipher::Decrypt(uint8_t* data, size_t count)
{
  for (size_t i = 0; i < count; ++i)
  {
    const uint8_t plain = data[i] ^ this->KeyStreamByte();
    // The keys are updated with the decrypted byte and not the ciphertext, so each byte must be
    // deciphered before UpdateKeys runs.
    data[i] = plain;
    this->UpdateKeys(plain);
  }
}

uint8_t PkwareCipher::CheckByte(uint32_t flag, uint32_t crc, uint32_t dosDate)
{
  // Bit 3 means the CRC followed the data, so the second byte of the DOS time word is compared
  // instead.
  if ((flag & 8u) != 0)
    return static_cast<uint8_t>(dosDate >> 8);
  return static_cast<uint8_t>(crc >> 24);
}

void PkwareCipher::UpdateKeys(uint8_t plain)
{
  this->keys[0] = this->crcTable[(this->keys[0] ^ plain) & 0xffu] ^ (this->keys[0] >> 8);
  this->keys[1] = (this->keys[1] + (this->keys[0] & 0xffu)) * 134775813u + 1u;
  this->keys[2] = this->crcTable[(this->keys[2] ^ (this->keys[1] >> 24)) & 0xffu] ^ (this->keys[2] >> 8);
}

uint8_t PkwareCipher::KeyStreamByte() const
{
  // The key byte is bits 8 to 15 of temp × (temp ^ 1), where temp is the low 16 bits of keys[2]
  // with bit 1 forced on.
  const uint32_t temp = (this->keys[2] & 0xffffu) | 2u;
  return static_cast<uint8_t>((temp * (temp ^ 1u)) >> 8);
}
} // namespace F::Io
