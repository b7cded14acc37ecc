// F::Io::PosixFileSystem: the documents folder, temporary files and the program path.
#include "framework/io/posix/posixfilesystem.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using F::Io::PosixFileSystem;

namespace
{
/// Sets an environment variable for one test and restores it afterwards.
class ScopedEnvironment
{
public:
  // Notes whether the variable was set, and its old value, before overwriting it, so the
  // destructor can tell restoring from unsetting.
  ScopedEnvironment(const char* name, const std::string& value) : name(name)
  {
    if (const char* old = std::getenv(name))
      saved = old, hadValue = true;
    setenv(name, value.c_str(), 1);
  }
  // Putting the environment back keeps later tests in the same process from seeing this test's
  // HOME or XDG values.
  ~ScopedEnvironment()
  {
    if (hadValue)
      setenv(name, saved.c_str(), 1);
    else
      unsetenv(name);
  }

private:
  // Only the pointer is kept, so the name must outlive the object; every caller here passes a
  // string literal.
  const char* name;
  std::string saved;
  bool hadValue = false;
};

// Each call builds its own PosixFileSystem and returns the documents folder as UTF-8 text.
std::string Documents()
{
  PosixFileSystem fileSystem;
  return fileSystem.GetDocumentsDirectory().AsCharPtr();
}
} // namespace

// XDG_DOCUMENTS_DIR is unset because the process may inherit it, and it would override both of the
// sources tested first.
TEST(PosixFileSystem, DocumentsFolderFollowsTheUserDirsFileElseHomeDocuments)
{
  TestSupport::TempFolder home;
  ScopedEnvironment homeVariable("HOME", home.path);
  ScopedEnvironment configVariable("XDG_CONFIG_HOME", home / ".config");
  unsetenv("XDG_DOCUMENTS_DIR");

  // With no user-dirs file under XDG_CONFIG_HOME, the fallback is HOME/Documents, and the lookup
  // also creates that folder.
  EXPECT_EQ(Documents(), home / "Documents");
  EXPECT_TRUE(std::filesystem::is_directory(home / "Documents"));

  // Only the documents entry of the file counts, and its $HOME is replaced by the temporary home;
  // the other entry must be ignored.
  home.Write(".config/user-dirs.dirs",
             "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
             "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  EXPECT_EQ(Documents(), home / "Dokumente");
  EXPECT_TRUE(std::filesystem::is_directory(home / "Dokumente"));

  // A set XDG_DOCUMENTS_DIR wins over the entry in the user-dirs file that still exists.
  ScopedEnvironment documentsVariable("XDG_DOCUMENTS_DIR", home / "Eigene");
  EXPECT_EQ(Documents(), home / "Eigene");
}

// The folder is still named when it cannot be made (a home that cannot be written): the game
// then says what is wrong with it, instead of failing an assertion here.
TEST(PosixFileSystem, ADocumentsFolderThatCannotBeMadeIsStillNamed)
{
  TestSupport::TempFolder home;
  home.Write("file", "x");
  // HOME names a regular file, so HOME/Documents cannot be created; the lookup must still return
  // that path.
  ScopedEnvironment homeVariable("HOME", home / "file");
  ScopedEnvironment configVariable("XDG_CONFIG_HOME", home / ".config");
  unsetenv("XDG_DOCUMENTS_DIR");
  EXPECT_EQ(Documents(), home / "file/Documents");
}

// Every call to GetTempFileName creates a new, empty regular file under a name not given before.
// The test removes both files because it owns them.
TEST(PosixFileSystem, TempFilesAreNewAndEmptyAndTheProgramPathIsThisTest)
{
  PosixFileSystem fileSystem;
  const std::string first = fileSystem.GetTempFileName().AsCharPtr();
  const std::string second = fileSystem.GetTempFileName().AsCharPtr();
  EXPECT_NE(first, second);
  EXPECT_TRUE(std::filesystem::is_regular_file(first));
  EXPECT_EQ(std::filesystem::file_size(first), 0u);
  std::filesystem::remove(first);
  std::filesystem::remove(second);

  const std::string program = fileSystem.GetProgramPath().AsCharPtr();
  // The expected name is that of the test binary built from these tests.
  EXPECT_EQ(std::filesystem::path(program).filename(), "test_framework_io");
}

// Names with non-ASCII UTF-8 bytes and a ':' must survive creating, writing and listing unchanged.
// The folder still holds the file, so DeleteDirectory is expected to report failure.
TEST(PosixFileSystem, NamesWithUmlautsAndColonsWork)
{
  TestSupport::TempFolder folder;
  PosixFileSystem fileSystem;
  const F::String dir = F::String::FromUtf8((folder / "Spielst\xc3\xa4nde").c_str());
  EXPECT_TRUE(fileSystem.CreateDirectory(dir));
  folder.Write("Spielst\xc3\xa4nde/12:30 M\xc3\xbcller.sav", "x");
  const auto names = fileSystem.ListFiles(dir, "*.sav");
  ASSERT_EQ(names.Size(), 1);
  EXPECT_STREQ(names[0].AsCharPtr(), "12:30 M\xc3\xbcller.sav");
  EXPECT_FALSE(fileSystem.DeleteDirectory(dir));
}

// Symbolic links to regular files are listed as files. A fifo, a folder, a link to the fifo and a
// dangling link are not. ListDirectories with the same pattern returns only the real folder.
TEST(PosixFileSystem, FilesAreListedOnlyWhenRegular)
{
  TestSupport::TempFolder folder;
  PosixFileSystem fileSystem;
  folder.Write("Spiel.sav", "x");
  ASSERT_EQ(symlink("Spiel.sav", (folder / "Verweis.sav").c_str()), 0);
  ASSERT_EQ(mkfifo((folder / "Rohr.sav").c_str(), 0600), 0);
  ASSERT_EQ(mkdir((folder / "Ordner.sav").c_str(), 0700), 0);
  ASSERT_EQ(symlink("Rohr.sav", (folder / "RohrVerweis.sav").c_str()), 0);
  ASSERT_EQ(symlink("fehlt.sav", (folder / "Verwaist.sav").c_str()), 0);
  std::vector<std::string> files;
  for (const F::String& name : fileSystem.ListFiles(F::String::FromUtf8(folder.path.c_str()), "*.sav"))
    files.push_back(name.AsCharPtr());
  // Sorting makes the comparison independent of the order in which the directory is read.
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"Spiel.sav", "Verweis.sav"}));
  const auto folders = fileSystem.ListDirectories(F::String::FromUtf8(folder.path.c_str()), "*.sav");
  ASSERT_EQ(folders.Size(), 1);
  EXPECT_STREQ(folders[0].AsCharPtr(), "Ordner.sav");
}
