#pragma once
// The allocation hooks that route zlib's working memory to the temporary heap.
#include <zlib.h>

namespace F::Io
{
/// items x size zero-filled bytes from the temporary heap (zlib's alloc_func).
voidpf ZipAlloc(voidpf opaque, uInt items, uInt size);
/// Returns a block of ZipAlloc to the temporary heap (zlib's free_func).
void ZipFree(voidpf opaque, voidpf address);
} // namespace F::Io
