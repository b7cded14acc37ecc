// The map's tile loader: texture bookkeeping on the main thread, decoding on pool workers.
#include "game/gui/mapwindow/maploader.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/threading/threadpool.h"
#include "game/jpeg/jpegdecode.h"

#include <irrlicht.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

F_IMPLEMENT_CLASS(MapLoader::LoadJob, "MapLoader::LoadJob", "MLJB", F::Threading::Runnable);

namespace
{
// Counts the loaders made so far; the first one gets number 1, so name index 0 is left for shared
// textures.
int loaderCount = 0;

/// The decoder's sink over one staging buffer: takes 256 x 256 images only.
class DataWrapper : public F::ImageData
{
public:
  explicit DataWrapper(uint8_t* data) : data(data) {}
  bool SetSize(int w, int h) override
  {
    this->width = w;
    this->height = h;
    // Accepts only a 256 x 256 picture, and only in a wrapper that has a buffer; the size is
    // stored either way.
    return w == MapLoader::TileSize && h == w && this->data != nullptr;
  }
  const uint8_t* GetData() const override { return this->data; }
  uint8_t* GetData() override { return this->data; }

private:
  uint8_t* data;
};
} // namespace

void MapLoader::LoadJob::Run()
{
  const bool success = this->loader->LoadTile(this->tileId, this->data);
  // The tile id itself is the success state: ids are never negative, so even tile 0 (level 0,
  // column 0, row 0) differs from the three buffer states.
  this->state->exchange(success ? this->tileId : IdFailed);
}

MapLoader::MapLoader(bool sharedTextures, int numTextures, irr::IrrlichtDevice* device, int numLevels,
                     int viewTilesX, int viewTilesY, int numBuffers)
  : device(device), sharedTextures(sharedTextures), numTextures(numTextures), numLevels(numLevels),
    viewTilesX(viewTilesX), viewTilesY(viewTilesY), numBuffers(numBuffers), loaderNumber(++loaderCount)
{
  F_ASSERT_MSG(numBuffers > 0, "numBuffers > 0");
}

MapLoader::~MapLoader()
{
  // Reset waits for every running job, so no worker writes into the buffers after they are gone.
  this->Reset();
  F_ASSERT_MSG(this->numJobs == 0, "this->numJobs == 0");
  F_ASSERT_MSG(this->usedTextures.empty(), "this->usedTextures.IsEmpty()");
}

void MapLoader::Init()
{
  this->freeTextures.reserve(static_cast<size_t>(this->numTextures));
  this->wanted.reserve(static_cast<size_t>(this->numTextures));
  // A maker a test injected is kept. The default finds a texture by name first, so loaders that
  // share names (index 0) share the textures instead of making them twice.
  if (!this->textureMaker)
  {
    irr::video::IVideoDriver* driver = this->device->getVideoDriver();
    this->textureMaker = [driver](const char* name) {
      irr::video::ITexture* found = driver->findTexture(name);
      return found != nullptr ? found
                              : driver->addRenderTargetTexture(irr::core::dimension2du(TileSize, TileSize), name,
                                                               irr::video::ECF_A8R8G8B8);
    };
  }
  const irr::core::dimension2du size(TileSize, TileSize);
  for (int t = 0; t < this->numTextures; ++t)
  {
    // For loader 2 and texture 7 the name is "map02tile007"; with shared textures every loader
    // names texture 7 "map00tile007".
    const F::String name = F::String::FromFormat("map%02dtile%03d", this->NameIndex(), t);
    irr::video::ITexture* texture = this->textureMaker(name.AsCharPtr());
    F_ASSERT_MSG(texture != nullptr, "texture != nullptr");
    F_ASSERT_MSG(texture->getSize() == size, "texture->getSize() == size");
    F_ASSERT_MSG(texture->getColorFormat() == irr::video::ECF_A8R8G8B8, "texture->getColorFormat() == format");
    this->entries.push_back(std::make_unique<TileTexture>(TileTexture{-1, texture}));
    this->freeTextures.push_back(this->entries.back().get());
  }
  this->levels.resize(static_cast<size_t>(this->numLevels));
  int width = FinestTiles;
  int height = FinestTiles;
  // Built from the finest level down: with four levels, level 3 is 36 x 36 tiles, level 2 is 18 x
  // 18, level 1 is 9 x 9 and level 0 is 5 x 5, since the halving rounds up.
  for (int level = this->numLevels - 1; level >= 0; --level)
  {
    Level& entry = this->levels[static_cast<size_t>(level)];
    entry.width = width;
    entry.height = height;
    entry.grid.assign(static_cast<size_t>(width * height), nullptr);
    width = (width + 1) / 2;
    height = (height + 1) / 2;
  }
  this->buffers.assign(static_cast<size_t>(this->numBuffers) * TileBytes, 0);
  this->bufferIds.reset(new std::atomic<int>[static_cast<size_t>(this->numBuffers)]);
  this->bufferTiles.assign(static_cast<size_t>(this->numBuffers), -1);
  for (int i = 0; i < this->numBuffers; ++i)
    this->bufferIds[i].store(IdFree);
  this->numJobs = 0;
}

// The level is checked before the levels vector is indexed, so a level beyond the pyramid gives
// false.
bool MapLoader::InGrid(int level, int x, int y) const
{
  if (level < 0 || level >= this->numLevels)
    return false;
  const Level& entry = this->levels[static_cast<size_t>(level)];
  return x >= 0 && x < entry.width && y >= 0 && y < entry.height;
}

// No bounds check: callers pass ids that lie in the grid, either from WantRect after InGrid or
// from textures installed earlier.
MapLoader::TileTexture*& MapLoader::Cell(int tileId)
{
  Level& entry = this->levels[static_cast<size_t>(TileLevel(tileId))];
  return entry.grid[static_cast<size_t>(TileY(tileId) * entry.width + TileX(tileId))];
}

void MapLoader::SetView(int x, int y, int level)
{
  // An unchanged view keeps the wanted list and the running jobs as they are.
  if (x == this->lastX && y == this->lastY && level == this->lastLevel)
    return;
  this->lastX = x;
  this->lastY = y;
  this->lastLevel = level;
  // A tile stays resident if it lies in the view at this level, or in the doubled rectangle of the
  // next finer level: for x = 3 and a view 4 tiles wide, that is columns 3 to 6, and finer columns
  // 6 to 13.
  const auto keeps = [&](int id) {
    const int tl = TileLevel(id), tx = TileX(id), ty = TileY(id);
    if (tl == level)
      return tx >= x && tx < x + this->viewTilesX && ty >= y && ty < y + this->viewTilesY;
    if (tl == level + 1)
      return tx >= 2 * x && tx < 2 * x + 2 * this->viewTilesX && ty >= 2 * y && ty < 2 * y + 2 * this->viewTilesY;
    return false;
  };
  for (auto it = this->usedTextures.begin(); it != this->usedTextures.end();)
  {
    if (keeps((*it)->tileId))
    {
      ++it;
      continue;
    }
    // The grid cell is cleared before the texture goes back to the free list, so GetTexture stops
    // returning it before it is reused.
    this->Cell((*it)->tileId) = nullptr;
    this->freeTextures.push_back(*it);
    it = this->usedTextures.erase(it);
  }
  this->wanted.clear();
  // Set even when no job runs; in that case the next Update clears it at once.
  this->discarding = true;
  // The finest level has no finer one to blend with.
  if (level + 1 < this->numLevels)
    this->WantRect(level + 1, 2 * x, 2 * y, 2 * this->viewTilesX, 2 * this->viewTilesY);
  // Pushed last, the view's own level is taken first, so its coarse tiles are loaded before the
  // finer ones.
  this->WantRect(level, x, y, this->viewTilesX, this->viewTilesY);
}

void MapLoader::WantRect(int level, int x, int y, int w, int h)
{
  // Walks from the bottom row up and from right to left, so that, taken from the end, loads start
  // at the top-left tile.
  for (int row = y + h - 1; row >= y; --row)
    for (int col = x + w - 1; col >= x; --col)
    {
      if (!this->InGrid(level, col, row))
        continue;
      const int id = TileId(level, col, row);
      // Tiles that are resident, or whose file failed, are not wanted again.
      if (this->Cell(id) == nullptr && this->failed.count(id) == 0)
        this->wanted.push_back(id);
    }
}

void MapLoader::Install(int tileId, const uint8_t* data)
{
  F_ASSERT_MSG(!this->freeTextures.empty(), "a free tile texture is left");
  TileTexture* entry = this->freeTextures.back();
  this->freeTextures.pop_back();
  entry->tileId = tileId;
  this->usedTextures.push_back(entry);
  this->CopyToTexture(entry->texture, data);
  this->Cell(tileId) = entry;
}

void MapLoader::Forget(int tileId)
{
  // A tile file is part of the shipped data: reading it again would fail again, so it is
  // reported once and drawn from the overview from then on.
  this->failed.insert(tileId);
}

void MapLoader::Update()
{
  // A buffer can hold a result only while jobs are out, so an idle frame skips the scan.
  if (this->numJobs > 0)
    for (int i = 0; i < this->numBuffers; ++i)
    {
      const int state = this->bufferIds[i].load();
      if (state == IdFree || state == IdLoading)
        continue;
      // A failed word no longer holds the tile id, hence bufferTiles. A failure is remembered even
      // while discarding, since the file would fail for any view.
      if (state == IdFailed)
        this->Forget(this->bufferTiles[static_cast<size_t>(i)]);
      else if (!this->discarding)
        this->Install(state, &this->buffers[static_cast<size_t>(i) * TileBytes]);
      // The buffer is freed only after its pixels were copied into a texture, since the next job
      // may reuse it.
      this->bufferIds[i].exchange(IdFree);
      --this->numJobs;
    }
  if (this->discarding)
  {
    // No new job starts while an old one is out, so no finished buffer can be taken for the new
    // view's.
    if (this->numJobs > 0)
      return;
    this->discarding = false;
  }
  for (int i = 0; i < this->numBuffers && !this->wanted.empty(); ++i)
  {
    if (this->bufferIds[i].load() != IdFree)
      continue;
    const int tileId = this->wanted.back();
    this->wanted.pop_back();
    uint8_t* data = &this->buffers[static_cast<size_t>(i) * TileBytes];
    F_ASSERT_MSG(tileId >= 0, "tileId >= 0");
    this->bufferTiles[static_cast<size_t>(i)] = tileId;
    // The word becomes IdLoading, and the count rises, before the job runs. Without a pool the job
    // finishes inside RunJob, and its exchange must not be overwritten afterwards.
    this->bufferIds[i].exchange(IdLoading);
    ++this->numJobs;
    this->RunJob(F::Ptr<F::Threading::Runnable>(new LoadJob(this, tileId, data, &this->bufferIds[i])));
  }
}

void MapLoader::RunJob(const F::Ptr<F::Threading::Runnable>& job)
{
  if (this->jobRunner)
  {
    this->jobRunner(job);
    return;
  }
  const F::Ptr<F::Threading::ThreadPool>& pool = F::Io::IoDevice::Instance()->GetThreadPool();
  // Without a pool (a program that made none) the tile decodes here, a frame late as ever.
  if (pool.IsValid())
    pool->AddJob(job);
  else
    job->Run();
}

void MapLoader::LoadAllNow()
{
  // Collects the running jobs and drops their results, so no worker writes while this thread
  // decodes.
  this->WaitForJobs();
  std::vector<uint8_t> data(TileBytes);
  // Decodes through one local buffer, front of the list first, and installs or forgets each tile
  // before the next one.
  for (const int id : this->wanted)
  {
    if (this->LoadTile(id, data.data()))
      this->Install(id, data.data());
    else
      this->Forget(id);
  }
  this->wanted.clear();
  this->discarding = false;
}

void MapLoader::WaitForJobs()
{
  while (this->numJobs > 0)
  {
    for (int i = 0; i < this->numBuffers; ++i)
    {
      const int state = this->bufferIds[i].load();
      if (state == IdFree || state == IdLoading)
        continue;
      // Results are dropped here: neither installed nor remembered as failed.
      this->bufferIds[i].exchange(IdFree);
      --this->numJobs;
    }
    // Polls every 10 ms, since workers signal only through their state words.
    if (this->numJobs > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

void MapLoader::Reset()
{
  this->WaitForJobs();
  // -1 matches no real view, so the next SetView always rebuilds the wanted list.
  this->lastX = this->lastY = this->lastLevel = -1;
  // Every used texture goes back to the free list with its grid cell cleared; the set of failed
  // tiles is kept.
  for (TileTexture* entry : this->usedTextures)
  {
    this->Cell(entry->tileId) = nullptr;
    entry->tileId = -1;
    this->freeTextures.push_back(entry);
  }
  this->usedTextures.clear();
  this->wanted.clear();
  this->discarding = false;
}

irr::video::ITexture* MapLoader::GetTexture(int tileId) const
{
  // Negative ids, the buffer states, give null before their bit fields are read.
  if (tileId < 0 || !this->InGrid(TileLevel(tileId), TileX(tileId), TileY(tileId)))
    return nullptr;
  const Level& entry = this->levels[static_cast<size_t>(TileLevel(tileId))];
  const TileTexture* cell = entry.grid[static_cast<size_t>(TileY(tileId) * entry.width + TileX(tileId))];
  return cell != nullptr ? cell->texture : nullptr;
}

bool MapLoader::LoadTile(int tileId, uint8_t* data) const
{
  F_ASSERT_MSG(tileId >= 0, "id >= 0");
  F_ASSERT_MSG(data != nullptr, "data != nullptr");
  // Level 1, column 3, row 5 is read from "<folder>map/1-3-5.jpg".
  const F::String name = this->dataFolder + F::String::FromFormat("map/%d-%d-%d.jpg", TileLevel(tileId),
                                                                  TileX(tileId), TileY(tileId));
  F::Ptr<F::Io::Stream> stream = F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(name));
  // A stream the device cannot create fails without a warning; only a failed open is reported
  // here.
  if (!stream.IsValid())
    return false;
  stream->SetAccessMode(F::Io::Stream::ReadAccess);
  if (!stream->Open())
  {
    F::Warning("The map tile '%s' cannot be read; the overview shows in its place.", name.AsCharPtr());
    return false;
  }
  DataWrapper wrapper(data);
  const bool decoded = DecodeJpeg(stream, &wrapper);
  stream->Close();
  // The decoder has said what is wrong with the file.
  return decoded;
}

void MapLoader::CopyPixels(const uint8_t* rgb, uint8_t* bgra, int pitch)
{
  for (int row = 0; row < TileSize; ++row)
  {
    // Source rows are packed, 768 bytes each; target rows are `pitch` bytes apart, which can be
    // more than 1024.
    const uint8_t* from = rgb + row * TileSize * 3;
    uint8_t* to = bgra + row * pitch;
    for (int x = 0; x < TileSize; ++x, from += 3, to += 4)
    {
      // RGB (10, 20, 30) is written as the bytes 30, 20, 10, 255.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
      to[3] = 255;
    }
  }
}

irr::video::ITexture* MapLoader::Staging()
{
  if (this->staging != nullptr)
    return this->staging;
  irr::video::IVideoDriver* driver = this->device->getVideoDriver();
  // One name for all loaders, so findTexture hands an existing staging texture to every later
  // loader.
  static const char* const name = "maptilestaging";
  this->staging = driver->findTexture(name);
  if (this->staging == nullptr)
  {
    // Drawn 1:1 only: mipmaps would be made again at every upload and never read.
    const bool mipMaps = driver->getTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS);
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, false);
    this->staging = driver->addTexture(irr::core::dimension2du(TileSize, TileSize), name, irr::video::ECF_A8R8G8B8);
    // The driver's flag is put back, so textures made afterwards are not affected.
    driver->setTextureCreationFlag(irr::video::ETCF_CREATE_MIP_MAPS, mipMaps);
  }
  return this->staging;
}

void MapLoader::CopyToTexture(irr::video::ITexture* texture, const uint8_t* data)
{
  F_ASSERT_MSG(texture->getColorFormat() == irr::video::ECF_A8R8G8B8, "texCol == ECF_A8R8G8B8");
  F_ASSERT_MSG(texture->getSize().Width == TileSize && texture->getSize().Height == TileSize,
               "texture->getSize().Width == TileSize && texture->getSize().Height == TileSize");
  // An ordinary texture is locked and written directly; a render target is filled through the
  // staging texture.
  irr::video::ITexture* upload = texture->isRenderTarget() ? this->Staging() : texture;
  if (upload == nullptr)
    return;
  auto* pixels = static_cast<uint8_t*>(upload->lock(irr::video::ETLM_WRITE_ONLY));
  if (pixels == nullptr)
    return;
  CopyPixels(data, pixels, static_cast<int>(upload->getPitch()));
  upload->unlock();
  if (upload == texture)
    return;
  irr::video::IVideoDriver* driver = this->device->getVideoDriver();
  // Neither colour nor depth is cleared, since the 256 x 256 draw covers the whole target. Setting
  // null afterwards returns drawing to the screen.
  driver->setRenderTarget(texture, false, false);
  driver->draw2DImage(upload, irr::core::position2di(0, 0));
  driver->setRenderTarget(nullptr, false, false);
}
