#pragma once
// Builds test blobs from byte lists.
#include "framework/util/blob.h"

#include <cstdint>
#include <initializer_list>

inline F::Blob BlobOf(std::initializer_list<uint8_t> bytes)
{
  F::Blob blob;
  blob.Set(static_cast<uint32_t>(bytes.size()), bytes.begin());
  return blob;
}
