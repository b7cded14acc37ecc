/*
 * Checks MapLoader, which keeps a pyramid of JPEG map tiles in a fixed set of textures: SetView
 * chooses the wanted tiles, Update starts decode jobs through the job runner and installs finished
 * results, and GetTexture returns what is installed. The fixture keeps every job instead of
 * running it, so a test chooses when decoding happens and can change the view in between. Fake
 * textures from the texture maker expose their pixel memory, lock count and upload count. Tiles
 * are written under map/ in a temporary folder as level-column-row.jpg, and one test runs the jobs
 * on a real thread pool instead.
 */
#include "game/gui/mapwindow/maploader.h"

#include "framework/io/iodevice.h"
#include "framework/threading/threadpool.h"
#include "support/fakeconsole.h"
#include "support/jpegpicture.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Runnable = F::Ptr<F::Threading::Runnable>;

/// A texture with real pixel memory and a pitch wider than its rows.
class FakeTexture : public irr::video::ITexture
{
public:
  // Rows hold 1024 bytes of pixels and 16 of padding, so a copy that steps by 256 x 4 instead of
  // the pitch shows up.
  static constexpr int Pitch = 256 * 4 + 16;
  explicit FakeTexture(const char* name) : ITexture(name), pixels(Pitch * 256, 0) {}
  // Counts locks so render-target filling can be shown to use none; each unlock counts as one
  // upload.
  void* lock(irr::video::E_TEXTURE_LOCK_MODE, irr::u32) override
  {
    ++locks;
    return pixels.data();
  }
  void unlock() override { ++uploads; }
  const irr::core::dimension2du& getOriginalSize() const override { return size; }
  const irr::core::dimension2du& getSize() const override { return size; }
  irr::video::E_DRIVER_TYPE getDriverType() const override { return irr::video::EDT_NULL; }
  irr::video::ECOLOR_FORMAT getColorFormat() const override { return irr::video::ECF_A8R8G8B8; }
  irr::u32 getPitch() const override { return Pitch; }
  void regenerateMipMapLevels(void*) override {}
  bool isRenderTarget() const override { return renderTarget; }

  std::vector<uint8_t> pixels;
  int locks = 0;
  int uploads = 0;
  bool renderTarget = false;
  irr::core::dimension2du size{256, 256};
};

/// A tile picture: 256 x 256 by default, colour or grey.
std::string MakeJpeg(int size, int components)
{
  // Three components give an RGB picture, any other count a grey one.
  return TestSupport::MakeJpeg(size, size, components == 3 ? JCS_RGB : JCS_GRAYSCALE);
}

/// An I/O device, a folder of tiles and loaders with fake textures and a job runner that keeps
/// the jobs until the test runs them.
class MapLoaderTest : public ::testing::Test
{
protected:
  MapLoaderTest()
  {
    // The I/O device stays open until the loaders have gone in the destructor.
    this->io->Open();
  }
  ~MapLoaderTest() override
  {
    // A loader waits for its jobs when it ends, so the kept ones run first.
    this->RunJobs();
    // Loaders end before the I/O device closes.
    this->loaders.clear();
    this->io->Close();
  }

  /// A loader that lives as long as the test; its textures are render targets when asked.
  MapLoader* MakeLoader(int tilesX, int tilesY, int buffers = 4, bool shared = false,
                        irr::IrrlichtDevice* device = nullptr, bool renderTargets = false)
  {
    // The second argument makes five textures per tile of the tilesX by tilesY view, 5 for a 1 x 1
    // loader; buffers caps the jobs started at once, so two buffers start two jobs.
    this->loaders.push_back(
      std::make_unique<MapLoader>(shared, 5 * tilesX * tilesY, device, 7, tilesX, tilesY, buffers));
    MapLoader* loader = this->loaders.back().get();
    // The empty last part makes the folder path end in a separator.
    loader->SetDataFolder(F::String::FromUtf8((this->folder / "").c_str()));
    // Jobs are only queued here; RunJobs later runs them on the calling thread.
    loader->SetJobRunner([this](const Runnable& job) { this->jobs.push_back(job); });
    // A texture is looked up by name first, so loaders that ask for the same names share the same
    // FakeTexture objects.
    loader->SetTextureMaker([this, renderTargets](const char* name) {
      for (auto& texture : this->textures)
        if (texture->getName().getPath() == name)
          return texture.get();
      this->textures.push_back(std::make_unique<FakeTexture>(name));
      this->textures.back()->renderTarget = renderTargets;
      return this->textures.back().get();
    });
    loader->Init();
    return loader;
  }
  void WriteTile(int level, int x, int y)
  {
    this->folder.Write("map/" + std::to_string(level) + "-" + std::to_string(x) + "-" + std::to_string(y) + ".jpg",
                       MakeJpeg(256, 3));
  }
  void RunJobs()
  {
    // Runs the kept jobs in the order they were started, then drops them all.
    for (const Runnable& job : this->jobs)
      job->Run();
    this->jobs.clear();
  }

  F::Ptr<F::Io::IoDevice> io{new F::Io::IoDevice};
  TestSupport::TempFolder folder;
  std::deque<Runnable> jobs;
  std::vector<std::unique_ptr<FakeTexture>> textures;
  std::vector<std::unique_ptr<MapLoader>> loaders;
};

std::vector<int> Ids(std::initializer_list<std::array<int, 3>> tiles)
{
  std::vector<int> ids;
  for (const auto& t : tiles)
    ids.push_back(MapLoader::TileId(t[0], t[1], t[2]));
  return ids;
}
} // namespace

TEST(MapLoaderTiles, IdsPackLevelColumnAndRow)
{
  struct Case
  {
    int level, x, y, id;
  };
  // Level, column and row fill one byte each: 6, 35, 35 gives 0x06 << 16 | 0x23 << 8 | 0x23 =
  // 0x62323.
  for (const Case& c : {Case{0, 0, 0, 0}, Case{6, 35, 35, 0x62323}, Case{5, 17, 3, 0x51103}, Case{1, 1, 0, 0x10100}})
  {
    EXPECT_EQ(MapLoader::TileId(c.level, c.x, c.y), c.id);
    EXPECT_EQ(MapLoader::TileLevel(c.id), c.level);
    EXPECT_EQ(MapLoader::TileX(c.id), c.x);
    EXPECT_EQ(MapLoader::TileY(c.id), c.y);
  }
}

TEST_F(MapLoaderTest, PyramidHalvesTheFinestGridRoundingUp)
{
  auto loader = this->MakeLoader(2, 2);
  // From level 6 down each level halves the next finer one rounding up: 36, 18, 9, 5 from 4.5, 3,
  // 2 from 2.5, 1.
  const int sides[] = {1, 2, 3, 5, 9, 18, 36};
  for (int level = 0; level < 7; ++level)
  {
    EXPECT_EQ(loader->LevelWidth(level), sides[level]) << "level " << level;
    EXPECT_EQ(loader->LevelHeight(level), sides[level]) << "level " << level;
  }
}

TEST_F(MapLoaderTest, WantedTilesLoadShownLevelFirstRowByRowAndStayInsideTheGrid)
{
  struct Case
  {
    int x, y, level;
    std::vector<int> loadOrder;
  };
  // With a 2 x 2 view, view 0, 0 at level 1 wants 0..1 there and 0..3 at level 2, clipped to its
  // three tiles; view -1, -1 keeps only 0 of -1..0 and 0..1 of -2..1; view 2, 2 keeps 2 at level 2
  // and 4 of 4..5 at level 3.
  const Case cases[] = {
    // Inside: the shown level from the top-left tile row by row, then the finer level.
    {0, 0, 1,
     Ids({{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {2, 0, 1}, {2, 1, 1},
          {2, 2, 1}, {2, 0, 2}, {2, 1, 2}, {2, 2, 2}})},
    // Over the top-left edge: nothing with a negative column or row.
    {-1, -1, 2, Ids({{2, 0, 0}, {3, 0, 0}, {3, 1, 0}, {3, 0, 1}, {3, 1, 1}})},
    // Over the bottom-right edge of level 2 (3 x 3 tiles; level 3 has 5 x 5).
    {2, 2, 2, Ids({{2, 2, 2}, {3, 4, 4}})},
    // The finest level has no finer one.
    {34, 35, 6, Ids({{6, 34, 35}, {6, 35, 35}})},
  };
  auto loader = this->MakeLoader(2, 2);
  for (const Case& c : cases)
  {
    loader->SetView(c.x, c.y, c.level);
    // Wanted lists tiles in reverse of their load order, so it is read back to front.
    const std::vector<int> order(loader->Wanted().rbegin(), loader->Wanted().rend());
    EXPECT_EQ(order, c.loadOrder) << "view " << c.x << ", " << c.y << " at level " << c.level;
  }
}

TEST_F(MapLoaderTest, SameViewTwiceChangesNothing)
{
  auto loader = this->MakeLoader(2, 2);
  loader->SetView(1, 1, 3);
  loader->Update();
  // Update has run, so any discarding would come from the repeated SetView alone.
  ASSERT_FALSE(loader->IsDiscarding());
  const std::vector<int> before = loader->Wanted();
  const size_t started = this->jobs.size();
  loader->SetView(1, 1, 3);
  EXPECT_FALSE(loader->IsDiscarding());
  EXPECT_EQ(loader->Wanted(), before);
  // An unchanged view keeps its wanted list and starts no job.
  EXPECT_EQ(this->jobs.size(), started);
}

TEST_F(MapLoaderTest, ResultsOfThePreviousViewAreNeverInstalled)
{
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 5; ++y)
    {
      this->WriteTile(2, x, y);
      this->WriteTile(3, x, y);
    }
  // Two buffers: the view starts two jobs and no more.
  auto loader = this->MakeLoader(1, 1, 2);
  loader->SetView(0, 0, 2);
  loader->Update();
  ASSERT_EQ(this->jobs.size(), 2u);
  // The view changes while both old jobs are still queued, so their results arrive for a view no
  // longer shown.
  loader->SetView(2, 2, 2);
  this->RunJobs();
  // The old view's results are thrown away; once the last is collected the new view's first
  // tiles start.
  loader->Update();
  // Nothing of view 0, 0 is installed, not even tile 2, 0, 0 that was decoded.
  EXPECT_EQ(loader->NumUsedTextures(), 0);
  EXPECT_EQ(loader->GetTexture(MapLoader::TileId(2, 0, 0)), nullptr);
  EXPECT_FALSE(loader->IsDiscarding());
  // With both old results collected, the two buffers go to the new view's first tiles.
  ASSERT_EQ(this->jobs.size(), 2u);
  this->RunJobs();
  loader->Update();
  EXPECT_NE(loader->GetTexture(MapLoader::TileId(2, 2, 2)), nullptr);
  // A one-tile view at 2, 2 on level 2 reaches 4, 4 on the finer level 3.
  EXPECT_NE(loader->GetTexture(MapLoader::TileId(3, 4, 4)), nullptr);
}

TEST_F(MapLoaderTest, AnOldJobStillRunningHoldsBackTheNewView)
{
  this->WriteTile(2, 0, 0);
  auto loader = this->MakeLoader(1, 1, 2);
  loader->SetView(0, 0, 2);
  loader->Update();
  ASSERT_EQ(this->jobs.size(), 2u);
  loader->SetView(1, 1, 2);
  // Only the first job runs; the second still counts as out.
  this->jobs.front()->Run();
  this->jobs.pop_front();
  loader->Update();
  // One old job remains, so the loader stays discarding and starts nothing for the new view.
  EXPECT_EQ(loader->NumJobs(), 1);
  EXPECT_TRUE(loader->IsDiscarding());
  EXPECT_EQ(this->jobs.size(), 1u) << "no new job while an old one runs";
  this->RunJobs();
  loader->Update();
  EXPECT_FALSE(loader->IsDiscarding());
  // Once the last old result is collected, the new view starts one job per buffer.
  EXPECT_EQ(this->jobs.size(), 2u);
}

// Complete is what the map window waits for before it says its view is drawn whole: not while a
// tile waits, decodes or an old result is still to be thrown away.
TEST_F(MapLoaderTest, CompleteOnlyOnceEveryWantedTileIsInstalled)
{
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 6; ++y)
    {
      this->WriteTile(2, x, y);
      this->WriteTile(3, x, y);
    }
  auto loader = this->MakeLoader(1, 1, 2);
  // Without a view nothing is wanted, so the loader is complete.
  EXPECT_TRUE(loader->IsComplete()) << "no view, nothing wanted";
  for (const auto& view : {std::array<int, 2>{2, 2}, std::array<int, 2>{0, 0}})
  {
    loader->SetView(view[0], view[1], 2);
    EXPECT_FALSE(loader->IsComplete()) << "a new view wants its tiles";
    // Copied now, since later Updates change the wanted list.
    std::vector<int> wanted(loader->Wanted());
    int rounds = 0;
    for (loader->Update(); !this->jobs.empty(); loader->Update())
    {
      EXPECT_FALSE(loader->IsComplete()) << "decoding";
      this->RunJobs();
      // Bounds the rounds so that a loader that keeps starting jobs fails instead of looping.
      ASSERT_LT(++rounds, 10);
    }
    EXPECT_TRUE(loader->IsComplete());
    for (const int id : wanted)
      EXPECT_NE(loader->GetTexture(id), nullptr) << "tile " << id;
  }
  // A view changed while its tiles decode: complete only once the old results are collected and
  // the new ones installed.
  loader->SetView(3, 3, 2);
  // Starts jobs for view 3, 3, which become old when view 1, 1 replaces it before they run.
  loader->Update();
  loader->SetView(1, 1, 2);
  this->RunJobs();
  loader->Update();
  // Old results are collected, but the new view's tiles have yet to decode.
  EXPECT_FALSE(loader->IsComplete());
  while (!this->jobs.empty())
  {
    this->RunJobs();
    loader->Update();
  }
  EXPECT_TRUE(loader->IsComplete());
  EXPECT_NE(loader->GetTexture(MapLoader::TileId(2, 1, 1)), nullptr);
}

TEST_F(MapLoaderTest, TilesLeavingTheViewFreeTheirTextures)
{
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      this->WriteTile(2, x, y);
  auto loader = this->MakeLoader(1, 1);
  loader->SetView(0, 0, 2);
  // LoadAllNow installs the wanted tiles at once, without waiting for any queued job.
  loader->LoadAllNow();
  EXPECT_NE(loader->GetTexture(MapLoader::TileId(2, 0, 0)), nullptr);
  // The five textures are split between used and free, none made or lost by loading.
  EXPECT_EQ(loader->NumUsedTextures() + loader->NumFreeTextures(), 5);
  loader->SetView(1, 0, 2);
  // SetView alone drops the tile that left the view, before any Update.
  EXPECT_EQ(loader->GetTexture(MapLoader::TileId(2, 0, 0)), nullptr);
  EXPECT_EQ(loader->NumUsedTextures(), 0);
  // Every texture is free again; none is used until the new view's tiles load.
  EXPECT_EQ(loader->NumFreeTextures(), 5);
}

TEST_F(MapLoaderTest, TexturesHoldTheTileAsBlueGreenRedOpaque)
{
  this->WriteTile(1, 0, 0);
  auto loader = this->MakeLoader(1, 1);
  loader->SetView(0, 0, 1);
  loader->Update();
  this->RunJobs();
  loader->Update();
  auto* texture = static_cast<FakeTexture*>(loader->GetTexture(MapLoader::TileId(1, 0, 0)));
  ASSERT_NE(texture, nullptr);
  // Filling a tile uploads once.
  EXPECT_EQ(texture->uploads, 1);
  // The first pixel is (0, 0, 128) in RGB: near it after JPEG rounding, in the texture's order.
  EXPECT_NEAR(texture->pixels[0], 128, 3);
  EXPECT_NEAR(texture->pixels[1], 0, 3);
  EXPECT_NEAR(texture->pixels[2], 0, 3);
  EXPECT_EQ(texture->pixels[3], 255);
  // Byte 3 of the second row sits at the pitch, 1040, not at 256 x 4.
  EXPECT_EQ(texture->pixels[FakeTexture::Pitch + 3], 255) << "rows advance by the pitch";
  EXPECT_EQ(texture->pixels[256 * 4], 0) << "the pitch's padding stays untouched";
}

TEST_F(MapLoaderTest, RenderTargetTexturesAreFilledWithoutBeingLocked)
{
  // Locking a render target would read it back and keep its pixels in memory for good.
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
  ASSERT_NE(device, nullptr);
  this->WriteTile(1, 0, 0);
  // A real null-driver device with textures that report being render targets.
  auto loader = this->MakeLoader(1, 1, 4, false, device, true);
  loader->SetView(0, 0, 1);
  loader->Update();
  this->RunJobs();
  loader->Update();
  EXPECT_NE(loader->GetTexture(MapLoader::TileId(1, 0, 0)), nullptr);
  for (const auto& texture : this->textures)
    EXPECT_EQ(texture->locks, 0) << texture->getName().getPath().c_str();
  EXPECT_NE(device->getVideoDriver()->findTexture("maptilestaging"), nullptr) << "tiles pass through the staging texture";
  // The loader ends before the device whose driver owns its staging texture.
  this->RunJobs();
  this->loaders.clear();
  device->drop();
}

TEST(MapLoaderPixels, CopySwapsRedAndBlueAndSetsAlphaPerPitchRow)
{
  std::vector<uint8_t> rgb(MapLoader::TileBytes);
  for (size_t i = 0; i < rgb.size(); ++i)
    rgb[i] = static_cast<uint8_t>(i * 7 + 1);
  // 1024 bytes is exactly 256 pixels a row; 1040 adds padding as FakeTexture does.
  for (const int pitch : {1024, 1040})
  {
    std::vector<uint8_t> bgra(static_cast<size_t>(pitch) * 256, 0);
    MapLoader::CopyPixels(rgb.data(), bgra.data(), pitch);
    for (const int at : {0, 255, 256 * 100 + 17, 256 * 256 - 1})
    {
      // Pixel 256 x 100 + 17 is row 100, column 17: it lands at 100 x pitch + 68 and comes from
      // byte 3 x at of the packed RGB.
      const size_t to = static_cast<size_t>(at / 256 * pitch + at % 256 * 4), from = static_cast<size_t>(at) * 3;
      EXPECT_EQ(bgra[to], rgb[from + 2]) << "pixel " << at << ", pitch " << pitch;
      EXPECT_EQ(bgra[to + 1], rgb[from + 1]);
      EXPECT_EQ(bgra[to + 2], rgb[from]);
      EXPECT_EQ(bgra[to + 3], 255);
    }
  }
}

TEST_F(MapLoaderTest, BadTilesStayMissingWithOneWarningEach)
{
  // Collects console lines so the warnings can be counted.
  TestSupport::FakeConsole console;
  // (1, 0, 0) is missing; (1, 1, 0) is damaged; (1, 0, 1) is 128 pixels wide; (1, 1, 1) is grey.
  this->folder.Write("map/1-1-0.jpg", MakeJpeg(256, 3).substr(0, 300));
  this->folder.Write("map/1-0-1.jpg", MakeJpeg(128, 3));
  this->folder.Write("map/1-1-1.jpg", MakeJpeg(256, 1));
  for (int x = 0; x < 3; ++x)
    for (int y = 0; y < 3; ++y)
      this->WriteTile(2, x, y);
  auto loader = this->MakeLoader(2, 2);
  loader->SetView(0, 0, 1);
  // Eight rounds of Update and running jobs give every level 1 tile its chance to load.
  for (int frame = 0; frame < 8; ++frame)
  {
    loader->Update();
    this->RunJobs();
  }
  for (const auto& tile : Ids({{1, 0, 0}, {1, 1, 0}, {1, 0, 1}, {1, 1, 1}}))
    EXPECT_EQ(loader->GetTexture(tile), nullptr);
  EXPECT_EQ(loader->NumJobs(), 0);
  // One warning per bad tile, though eight rounds ran.
  EXPECT_EQ(console.seen.size(), 4u);
  for (const std::string& line : console.seen)
    EXPECT_EQ(line.rfind("warning:", 0), 0u) << line;
  // Shown again later: the bad tiles are not read again.
  loader->SetView(0, 0, 2);
  loader->SetView(0, 0, 1);
  // Failed level 1 tiles are not wanted again, so they are neither read nor warned about.
  for (const int id : loader->Wanted())
    EXPECT_NE(MapLoader::TileLevel(id), 1);
  EXPECT_EQ(console.seen.size(), 4u);
}

TEST_F(MapLoaderTest, SharedLoadersUseTheSameTexturesOthersTheirOwn)
{
  // Both shared loaders have name index 0, so the texture maker hands the second the first's five
  // textures.
  auto first = this->MakeLoader(1, 1, 1, true);
  auto second = this->MakeLoader(1, 1, 1, true);
  EXPECT_EQ(this->textures.size(), 5u);
  auto own = this->MakeLoader(1, 1, 1, false);
  EXPECT_EQ(this->textures.size(), 10u);
  EXPECT_EQ(first->NameIndex(), 0);
  EXPECT_EQ(second->NameIndex(), 0);
  // Names are map, the two-digit name index, tile and a three-digit number, 004 for the fifth.
  EXPECT_EQ(this->textures.back()->getName().getPath(),
            irr::io::path(F::String::FromFormat("map%02dtile004", own->NameIndex()).AsCharPtr()));
}

TEST_F(MapLoaderTest, WorkersOfThePoolLoadWhileTheViewMoves)
{
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
    {
      this->WriteTile(4, x, y);
      if (x < 5 && y < 5)
        this->WriteTile(3, x, y);
    }
  F::Ptr<F::Threading::ThreadPool> pool(new F::Threading::ThreadPool);
  // At most four pool threads run jobs at once.
  pool->SetMaxBusyThreads(4);
  auto loader = this->MakeLoader(2, 2, 4);
  // Replaces the fixture's runner, so jobs run on pool threads while Update runs on this one.
  loader->SetJobRunner([&pool](const Runnable& job) { pool->AddJob(job); });
  for (int step = 0; step < 40; ++step)
  {
    // Forty views over columns 0..3 and rows 0..3 at level 3, five frames each, so views often
    // change while jobs run.
    loader->SetView(step % 4, step / 10, 3);
    for (int frame = 0; frame < 5; ++frame)
      loader->Update();
  }
  loader->SetView(1, 1, 3);
  // Polls like the frames of the game until the view is complete.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Done once no job is out and nothing is wanted; the deadline keeps a stuck loader from hanging
  // the run.
  while ((loader->NumJobs() > 0 || !loader->Wanted().empty()) && std::chrono::steady_clock::now() < deadline)
  {
    loader->Update();
    std::this_thread::yield();
  }
  for (int x = 1; x < 3; ++x)
    for (int y = 1; y < 3; ++y)
      EXPECT_NE(loader->GetTexture(MapLoader::TileId(3, x, y)), nullptr) << x << ", " << y;
  // Loaders end while the pool still runs, so the jobs they wait for can finish before Shutdown.
  this->loaders.clear();
  pool->Shutdown();
}
