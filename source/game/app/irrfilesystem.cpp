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
  const auto folder = [](irr::io::path path) {
    if (path.size() > 0 && path[path.size() - 1] != '/')
      path += "/";
    return path;
  };
  // The engine tells which list it reads only by switching: its native working directory is the
  // process's own, its virtual one the folder it entered (a bitmap font reads its pictures so).
  const irr::io::EFileSystemType type = this->engine->setFileListSystem(irr::io::FILESYSTEM_NATIVE);
  const irr::io::path native = folder(this->engine->getWorkingDirectory());
  this->engine->setFileListSystem(type);
  const auto belowNative = [&native](const irr::io::path& path) {
    return path.size() > native.size() && path.subString(0, native.size()) == native
             ? path.subString(native.size(), path.size() - native.size())
             : path;
  };
  if (type == irr::io::FILESYSTEM_VIRTUAL && name.size() > 0 && name[0] != '/')
  {
    // A relative name lies in the folder the engine entered. The engine keeps an absolute folder
    // without its leading slash (a data folder given as an absolute path), so where the name is
    // not found in the folder as kept, it is looked up in the folder as named.
    const irr::io::path inFolder = folder(this->engine->getWorkingDirectory()) + name;
    if (inFolder[0] == '/' || Io::IoDevice::Instance()->FileExists(Io::URI(String::FromUtf8(inFolder.c_str()))))
      return belowNative(inFolder);
    return belowNative(irr::io::path("/") + inFolder);
  }
  // Below the process's working directory a name is taken relative to it, as the archives list
  // their files.
  return belowNative(name);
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
