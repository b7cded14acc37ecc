// The shell's Linux layer: the file lock behind the single-instance guard and the profile lock,
// and the reasons given for folders the game cannot write.
#include "game/app/posix/platform.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

TEST(Platform, ASecondLockOnOneFileIsRefusedUntilTheFirstIsGone)
{
  TestSupport::TempFolder folder;
  // The lock lasts as long as its object: a second FileLock on the same path is refused with no
  // problem text, and after reset() a third one takes it.
  auto first = std::make_unique<Platform::FileLock>(folder / ".lock");
  EXPECT_TRUE(first->Held());
  EXPECT_FALSE(first->HeldElsewhere());
  {
    const Platform::FileLock second(folder / ".lock");
    EXPECT_FALSE(second.Held());
    EXPECT_TRUE(second.HeldElsewhere());
    EXPECT_EQ(second.Problem(), "");
  }
  first.reset();
  const Platform::FileLock third(folder / ".lock");
  EXPECT_TRUE(third.Held());
}

TEST(Platform, ALockThatCannotBeCreatedSaysWhy)
{
  TestSupport::TempFolder folder;
  folder.Write("file", "x");
  // "file" is a regular file, so the lock cannot be created below it; the lock is neither held nor
  // held elsewhere, and Problem gives the system's message.
  const Platform::FileLock lock(folder / "file/.lock");
  EXPECT_FALSE(lock.Held());
  EXPECT_FALSE(lock.HeldElsewhere());
  EXPECT_EQ(lock.Problem(), "Not a directory");
}

TEST(Platform, FolderProblemsAreNamedInTheSystemsWords)
{
  TestSupport::TempFolder folder;
  folder.Write("file", "x");
  folder.Write("readonly/x", "x");
  std::filesystem::permissions(folder / "readonly", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  struct Case
  {
    const char* what;
    std::string path;
    std::string problem;
  };
  // A missing folder below a writable one reports no problem; each path is checked with the second
  // argument both true and false, and the result must be the same.
  const Case cases[] = {
    {"an existing folder", folder.path, ""},
    {"a missing folder below a writable one", folder / "a/b/c/", ""},
    {"a file in the way", folder / "file/My Games", "Not a directory"},
    // Rights do not stop root.
    {"a folder without the right to write", folder / "readonly/sub", geteuid() == 0 ? "" : "Permission denied"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(Platform::FolderProblem(c.path, true), c.problem) << c.what;
    EXPECT_EQ(Platform::FolderProblem(c.path, false), c.problem) << c.what;
  }
  // Gives the write right back so the temporary folder can be removed.
  std::filesystem::permissions(folder / "readonly", std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::add);
}
