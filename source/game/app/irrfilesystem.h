#pragma once
// F::IrrFileSystem: the engine's view of the framework's files. Registered as an archive of the
// engine's file system (the packaged engine takes no file system of ours), it is asked first
// for every file the engine or the GUI opens, and answers from the data folder on disk and the
// mounted archives through the framework's I/O device.
#include "framework/util/string.h"

#include <irrlicht.h>

namespace F
{
class IrrFileSystem : public irr::io::IFileArchive
{
public:
  /// A reference of the engine's file system is used for its working directory and its list.
  explicit IrrFileSystem(irr::io::IFileSystem* engine);
  ~IrrFileSystem() override;

  /// A file for reading, or null when it is neither on disk nor in an archive.
  static irr::io::IReadFile* OpenRead(const irr::io::path& name);
  /// A file for writing: created or emptied, or positioned at its end when appending; null
  /// when it cannot be opened.
  static irr::io::IWriteFile* OpenWrite(const irr::io::path& name, bool append);

  /// The name relative to the process's working directory when it lies below it, so that the
  /// engine's absolute requests find files in the archives too; a relative name inside a folder
  /// the engine entered virtually (a bitmap font reads its pictures so) is joined to that folder,
  /// whether the folder was named relative or absolute.
  irr::io::path ResolvePath(const irr::io::path& name) const;

  irr::io::IReadFile* createAndOpenFile(const irr::io::path& filename) override;
  irr::io::IReadFile* createAndOpenFile(irr::u32 index) override;
  /// A list that holds no names but finds every file the framework can open, so that the
  /// engine's existence checks (fonts, for one) see the archives too.
  const irr::io::IFileList* getFileList() const override { return this->files; }
  irr::io::E_FILE_ARCHIVE_TYPE getType() const override;

private:
  irr::io::IFileSystem* engine;
  irr::io::IFileList* files;
};
} // namespace F
