#include "game/app/irrfilesystem.h"

#include "framework/io/iodevice.h"
#include "framework/io/zip/zipfilesystem.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
const char* const Password = "archive-secret";

/// A NULL engine device (no display needed) with our archive, in a folder holding data/ui.fca
/// (gui/packed.txt, encrypted) and the plain file data/gui/plain.txt; the working directory is
/// that folder while the test runs.
class IrrFileSystemTest : public ::testing::Test
{
protected:
  IrrFileSystemTest()
  {
    folder.Write("src/gui/packed.txt", "from the archive");
    folder.Write("data/gui/plain.txt", "from the disk");
    folder.Write("src/gui/font.xml", "<?xml version=\"1.0\"?>\n<font type=\"bitmap\">\n"
                                     "<Texture index=\"0\" filename=\"font.png\" hasAlpha=\"true\" />\n"
                                     "<c c=\"A\" r=\"0, 0, 2, 2\" />\n</font>\n");
    WritePicture(folder / "src/gui/font.png");
    const std::string zip = "cd '" + (folder / "src") + "' && zip -q -P " + Password +
                            " ../data/ui.fca gui/packed.txt gui/font.xml gui/font.png";
    EXPECT_EQ(0, std::system(zip.c_str()));
    previous = getcwd(nullptr, 0);
    EXPECT_EQ(0, chdir(folder.path.c_str()));
    device->Open();
    auto zips = F::Io::ZipFileSystem::Of(*device);
    EXPECT_TRUE(zips->Mount(F::Io::URI("data/ui.fca")));
    zips->FindArchive(F::Io::URI("data/ui.fca"))->SetPassword(Password);
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    engine = irr::createDeviceEx(params);
    files = engine->getFileSystem();
    files->addFileArchive(new F::IrrFileSystem(files));
  }
  ~IrrFileSystemTest() override
  {
    engine->drop();
    device->Close();
    EXPECT_EQ(0, chdir(previous));
    std::free(previous);
  }

  /// A small picture written by a display-less engine of its own.
  static void WritePicture(const std::string& path)
  {
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.LoggingLevel = irr::ELL_NONE;
    irr::IrrlichtDevice* writer = irr::createDeviceEx(params);
    irr::video::IImage* image =
      writer->getVideoDriver()->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(4, 4));
    image->fill(irr::video::SColor(255, 255, 255, 255));
    EXPECT_TRUE(writer->getVideoDriver()->writeImageToFile(image, path.c_str()));
    image->drop();
    writer->drop();
  }

  /// The whole content of a file the engine opens, or "<none>".
  std::string Read(const irr::io::path& name)
  {
    irr::io::IReadFile* file = files->createAndOpenFile(name);
    if (file == nullptr)
      return "<none>";
    std::string content(static_cast<size_t>(file->getSize()), '\0');
    file->read(&content[0], static_cast<irr::u32>(content.size()));
    file->drop();
    return content;
  }

  TestSupport::TempFolder folder;
  char* previous = nullptr;
  F::Ptr<F::Io::IoDevice> device{new F::Io::IoDevice};
  irr::IrrlichtDevice* engine = nullptr;
  irr::io::IFileSystem* files = nullptr;
};

TEST_F(IrrFileSystemTest, TheEngineReadsTheDataFolderAndTheMountedArchives)
{
  const std::string cwd = folder.path;
  struct Case
  {
    std::string name;
    const char* content;
  };
  const Case cases[] = {
    {"data/gui/packed.txt", "from the archive"},
    {"data/gui/plain.txt", "from the disk"},
    // The engine asks with absolute names first: below the working directory they are the same.
    {cwd + "/data/gui/packed.txt", "from the archive"},
    {cwd + "/data/gui/plain.txt", "from the disk"},
    {"data/gui/missing.txt", "<none>"},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.content, Read(c.name.c_str())) << c.name;
    // The engine checks that a font file exists before it opens it.
    EXPECT_EQ(std::string(c.content) != "<none>", files->existFile(c.name.c_str())) << c.name;
  }
}

// The engine reads a font's pictures from the font's folder as its working directory, which for
// a folder inside an archive only the virtual file list can enter.
// A data folder may be named absolute (the settings' data path) or relative; the absolute comes
// first, before the engine keeps the font's picture under its name.
TEST_F(IrrFileSystemTest, TheGuiLoadsABitmapFontWithItsPictureFromAnArchive)
{
  const std::string names[] = {folder.path + "/data/gui/font.xml", "data/gui/font.xml"};
  for (const std::string& name : names)
  {
    const irr::io::EFileSystemType native = files->setFileListSystem(irr::io::FILESYSTEM_VIRTUAL);
    EXPECT_NE(nullptr, engine->getGUIEnvironment()->getFont(name.c_str())) << name;
    files->setFileListSystem(native);
    // The engine is back in its own working directory.
    EXPECT_EQ("from the disk", Read("data/gui/plain.txt")) << name;
  }
}

TEST_F(IrrFileSystemTest, AFileKeepsItsNameAndSeeksBothWays)
{
  irr::io::IReadFile* file = F::IrrFileSystem::OpenRead("data/gui/packed.txt");
  ASSERT_NE(nullptr, file);
  EXPECT_EQ(irr::io::path("data/gui/packed.txt"), file->getFileName());
  char text[5] = {};
  EXPECT_TRUE(file->seek(9));
  EXPECT_EQ(4, file->read(text, 4));
  EXPECT_EQ(std::string("arch"), text);
  EXPECT_TRUE(file->seek(-4, true));
  EXPECT_EQ(9, file->getPos());
  file->drop();
}

TEST_F(IrrFileSystemTest, WritingEmptiesTheFileUnlessAppending)
{
  struct Step
  {
    const char* text;
    bool append;
    const char* content;
  };
  const Step steps[] = {
    {"a long first content", false, "a long first content"},
    {"short", false, "short"},
    {" and more", true, "short and more"},
  };
  for (const Step& step : steps)
  {
    irr::io::IWriteFile* file = F::IrrFileSystem::OpenWrite((folder / "out.txt").c_str(), step.append);
    ASSERT_NE(nullptr, file);
    file->write(step.text, static_cast<irr::u32>(std::string(step.text).size()));
    file->drop();
    EXPECT_EQ(step.content, folder.Read("out.txt"));
  }
  EXPECT_EQ(nullptr, F::IrrFileSystem::OpenWrite((folder / "no/such/folder/x.txt").c_str(), false));
}
} // namespace
