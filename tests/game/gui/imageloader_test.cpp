// The image loader in the headless GUI, on a thread pool of its own.
#include "game/gui/imageloader.h"

#include "support/fakeconsole.h"
#include "support/guienvironment.h"
#include "support/jpegpicture.h"
#include "support/tempfolder.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <thread>

namespace
{
/// A colour JPEG of the size.
std::string Jpeg(int width, int height)
{
  return TestSupport::MakeJpeg(width, height, JCS_RGB);
}

class ImageLoaderTest : public ::testing::Test
{
protected:
  // Shutdown runs in the destructor's body while the temporary folder still exists. The members
  // are destroyed only after that.
  ImageLoaderTest() : pool(new F::Threading::ThreadPool) {}
  ~ImageLoaderTest() override { pool->Shutdown(); }

  F::String File(const std::string& name) const { return F::String::FromUtf8((folder / name).c_str()); }

  /// Asks as a screen does, once per frame, until the picture is no longer loading.
  static ImageLoader::Handle Settle(ImageLoader& loader, const F::String& file)
  {
    ImageLoader::Handle handle = loader.Get(file);
    while (handle.state == ImageLoader::Loading)
    {
      std::this_thread::yield();
      handle = loader.Get(file);
    }
    return handle;
  }

  TestSupport::TempFolder folder;
  F::Ptr<F::Threading::ThreadPool> pool;
};
} // namespace

TEST_F(ImageLoaderTest, PicturesBecomeReadyMissingOrFailed)
{
  folder.Write("staff/0001.jpg", Jpeg(96, 128));
  // The first 300 bytes of a valid JPEG give a file that exists but cannot be read, so it is
  // Failed, while the absent none.jpg is Missing.
  folder.Write("staff/broken.jpg", Jpeg(96, 128).substr(0, 300));
  folder.Write("staff/text.jpg", "not a picture");
  const struct
  {
    const char* name;
    ImageLoader::State state;
  } cases[] = {{"staff/0001.jpg", ImageLoader::Ready},
               {"staff/none.jpg", ImageLoader::Missing},
               {"staff/broken.jpg", ImageLoader::Failed},
               {"staff/text.jpg", ImageLoader::Failed}};
  TestSupport::FakeConsole console;
  ImageLoader loader(pool);
  int lastId = 0;
  for (const auto& c : cases)
  {
    const ImageLoader::Handle handle = Settle(loader, File(c.name));
    EXPECT_EQ(handle.state, c.state) << c.name;
    // Ids count up by one for each new file in the order it is first asked for, and missing or
    // failed files count too: 1, 2, 3, 4 here.
    EXPECT_EQ(handle.id, lastId + 1) << c.name;
    EXPECT_EQ(handle.image != nullptr, c.state == ImageLoader::Ready) << c.name;
    lastId = handle.id;
  }
  // A later Get of a ready file returns its image at the picture's own 96 x 128 size.
  const ImageLoader::Handle photo = loader.Get(File("staff/0001.jpg"));
  ASSERT_NE(photo.image, nullptr);
  EXPECT_EQ(photo.image->getRenderedSize(), CEGUI::Sizef(96, 128));
}

TEST_F(ImageLoaderTest, OneFileNamedTwoWaysIsOneEntry)
{
  folder.Write("staff/0002.jpg", Jpeg(32, 32));
  ImageLoader loader(pool);
  const ImageLoader::Handle first = Settle(loader, File("staff/0002.jpg"));
  // The "./x/.." path leads to the same file, so it must find the same entry and not start a
  // second load.
  const ImageLoader::Handle second = loader.Get(File("staff/./x/../0002.jpg"));
  EXPECT_EQ(first.id, second.id);
  EXPECT_EQ(first.image, second.image);
}

TEST_F(ImageLoaderTest, ReleasingWhileLoadingWaitsAndALaterRequestLoadsAgain)
{
  // The picture is large enough that the first Get still finds it Loading. Each of the five rounds
  // uses a fresh loader on the same pool.
  folder.Write("big.jpg", Jpeg(1600, 1600));
  for (int round = 0; round < 5; ++round)
  {
    ImageLoader loader(pool);
    const ImageLoader::Handle loading = loader.Get(File("big.jpg"));
    EXPECT_EQ(loading.state, ImageLoader::Loading);
    loader.ReleaseAll();
    const ImageLoader::Handle again = Settle(loader, File("big.jpg"));
    EXPECT_EQ(again.state, ImageLoader::Ready);
    // A request after ReleaseAll makes a new entry with the next id and loads the picture again
    // until it is Ready.
    EXPECT_EQ(again.id, loading.id + 1);
  }
}
