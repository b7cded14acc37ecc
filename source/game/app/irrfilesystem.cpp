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

// The engine asks its archives' lists whether a file exists before it opens a font; the
// archives are far too many files to enumerate, so the list looks each name up instead.
class FileLookup : public irr::io::IFileList
{
public:
  FileLookup(const IrrFileSystem* owner, irr::io::IFileList* empty) : owner(owner), empty(empty) {}
  ~FileLookup() override { this->empty->drop(); }

  irr::u32 getFileCount() const override { return 0; }
  const irr::io::path& getFileName(irr::u32 index) const override { return this->empty->getFileName(index); }
  const irr::io::path& getFullFileName(irr::u32 index) const override { return this->empty->getFullFileName(index); }
  irr::u32 getFileSize(irr::u32 /*index*/) const override { return 0; }
  irr::u32 getFileOffset(irr::u32 /*index*/) const override { return 0; }
  irr::u32 getID(irr::u32 /*index*/) const override { return 0; }
  bool isDirectory(irr::u32 /*index*/) const override { return false; }
  irr::s32 findFile(const irr::io::path& filename, bool isFolder) const override
  {
    const Io::URI uri(String::FromUtf8(this->owner->ResolvePath(filename).c_str()));
    const Io::IoDevice* io = Io::IoDevice::Instance();
    return (isFolder ? io->DirectoryExists(uri) : io->FileExists(uri)) ? 0 : -1;
  }
  const irr::io::path& getPath() const override { return this->empty->getPath(); }
  irr::u32 addItem(const irr::io::path& /*fullPath*/, irr::u32 /*offset*/, irr::u32 /*size*/, bool /*isDirectory*/,
                   irr::u32 /*id*/) override
  {
    return 0;
  }
  void sort() override {}

private:
  const IrrFileSystem* owner;
  irr::io::IFileList* empty;
};
} // namespace

IrrFileSystem::IrrFileSystem(irr::io::IFileSystem* engine)
  : engine(engine), files(new FileLookup(this, engine->createEmptyFileList("", false, false)))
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
  // The virtual working directory is one of our relative folders; the native one is absolute.
  if (cwd.size() > 0 && cwd[0] != '/' && name.size() > 0 && name[0] != '/')
    return cwd + name;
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
