// The class record of the archive file-system interface.
#include "framework/io/archivefilesystem.h"

namespace F::Io
{
F_IMPLEMENT_ABSTRACT_CLASS(ArchiveFileSystem, "Io::ArchiveFileSystem", "ACFS", FileSystem);
} // namespace F::Io
