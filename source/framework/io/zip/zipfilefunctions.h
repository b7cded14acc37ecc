#pragma once
// The ZIP reader's file functions over framework streams, so that archives are read through
// the I/O device.
#include <minizip/ioapi.h>

namespace F::Io
{
/// Fills the table handed to unzOpen2: files are opened by path as read-only, random-access,
/// synchronous streams, read through a read-ahead buffer; writing is refused.
void fill_file_functions(zlib_filefunc_def* functions);
} // namespace F::Io
