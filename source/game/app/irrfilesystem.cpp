#include "game/app/irrfilesystem.h"

#include "framework/io/iodevice.h"
#include "framework/io/uri.h"
#include "game/app/irrfile.h"

namespace F
{
namespace
{
Ptr<Io::Stream> OpenStream(const irr::io::path& name, Io::Stream::AccessMode mode)
{
  Ptr<Io::Stream> stream = Io::IoDevice::Instance()->CreateStream(Io::URI(String::FromUtf8(name.c_str())));
  if (!stream.IsValid())
    return stream;
  stream->SetAccessMode(mode);
  if (!stream->Open())
    stream.Clear();
  return stream;
}
} // namespace

IrrFileSystem::IrrFileSystem(irr::io::IFileSystem* engine)
  : engine(engine), files(engine->createEmptyFileList("", false, false))
{
}

IrrFileSystem::~IrrFileSystem() { this->files->drop(); }

irr::io::IReadFile* IrrFileSystem::OpenRead(const irr::io::path& name)
{
  Ptr<Io::Stream> stream = OpenStream(name, Io::Stream::ReadAccess);
  return stream.IsValid() ? new IrrFile(stream, name) : nullptr;
}

irr::io::IWriteFile* IrrFileSystem::OpenWrite(const irr::io::path& name, bool append)
{
  // Opening for writing without append empties the file, so that a shorter new content leaves
  // no bytes of the old one behind.
  Ptr<Io::Stream> stream = OpenStream(name, append ? Io::Stream::ReadWriteAccess : Io::Stream::WriteAccess);
  if (!stream.IsValid())
    return nullptr;
  if (append && stream->Seek(0, Io::Stream::End) == -1)
    return nullptr;
  return new IrrFile(stream, name);
}

irr::io::path IrrFileSystem::ResolvePath(const irr::io::path& name) const
{
  irr::io::path cwd = this->engine->getWorkingDirectory();
  if (cwd.size() > 0 && cwd[cwd.size() - 1] != '/')
    cwd.append('/');
  if (name.size() > cwd.size() && name.subString(0, cwd.size()) == cwd)
    return name.subString(cwd.size(), name.size() - cwd.size());
  return name;
}

irr::io::IReadFile* IrrFileSystem::createAndOpenFile(const irr::io::path& filename)
{
  return OpenRead(this->ResolvePath(filename));
}

irr::io::IReadFile* IrrFileSystem::createAndOpenFile(irr::u32 index)
{
  return index < this->files->getFileCount() ? this->createAndOpenFile(this->files->getFullFileName(index)) : nullptr;
}

irr::io::E_FILE_ARCHIVE_TYPE IrrFileSystem::getType() const
{
  return static_cast<irr::io::E_FILE_ARCHIVE_TYPE>(MAKE_IRR_ID('F', 'F', 'S', 0));
}
} // namespace F
