#pragma once
// MapLoader: keeps the map view's JPEG tiles resident in a fixed set of 256 x 256 engine
// textures. The map window says which rectangle of which pyramid level it shows; the loader
// frees the textures of tiles that left the view, lists the missing ones, decodes them on the
// framework's thread pool into staging buffers and copies finished buffers into textures on the
// main thread.
//
// The engine's OpenGL textures keep a copy of their pixels in memory, a quarter megabyte per tile;
// render targets keep none. So the tile textures are render targets, and a finished tile goes
// through one ordinary staging texture, locked and uploaded, that is drawn 1:1 into the tile's
// target. A render target is never locked: that would read it back and keep the copy.
//
// Hand-off without a lock: each staging buffer has one state word. The main thread owns a buffer
// while its word is IdFree, a tile id or IdFailed; a worker owns it while the word is IdLoading.
// Every change of a word is a sequentially consistent exchange, and a worker's exchange is its
// last access to the buffer, so its pixels are visible once the main thread reads the tile id.
// A view change never waits for workers: results that arrive for the old view are thrown away,
// and new jobs start only once every old one has been collected.
#include "framework/core/ptr.h"
#include "framework/threading/runnable.h"
#include "framework/util/string.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <set>
#include <vector>

namespace irr
{
class IrrlichtDevice;
namespace video
{
class ITexture;
}
} // namespace irr

class MapLoader
{
public:
  static constexpr int TileSize = 256;
  static constexpr int TileBytes = TileSize * TileSize * 3;
  /// Tiles per side of the finest level.
  static constexpr int FinestTiles = 36;
  /// States of a staging buffer besides the id of the tile it holds.
  enum BufferState
  {
    IdFree = -1,
    IdLoading = -2,
    IdFailed = -3
  };

  /// Runs a job; the application's thread pool unless a test injects its own.
  using JobRunner = std::function<void(const F::Ptr<F::Threading::Runnable>&)>;
  /// Finds or makes the 256 x 256 ARGB texture of a name (a render target of the device's
  /// video driver) unless a test injects its own.
  using TextureMaker = std::function<irr::video::ITexture*(const char* name)>;

  struct TileTexture
  {
    int tileId = -1;
    irr::video::ITexture* texture = nullptr;
  };

  /// One tile's decode on a pool worker: touches only its buffer and its state word.
  class LoadJob : public F::Threading::Runnable
  {
    F_DECLARE_CLASS(LoadJob);

  public:
    LoadJob() = default;
    LoadJob(const MapLoader* loader, int tileId, uint8_t* data, std::atomic<int>* state)
      : loader(loader), tileId(tileId), data(data), state(state)
    {
    }
    void Run() override;

  private:
    const MapLoader* loader = nullptr;
    int tileId = -1;
    uint8_t* data = nullptr;
    std::atomic<int>* state = nullptr;
  };

  MapLoader(bool sharedTextures, int numTextures, irr::IrrlichtDevice* device, int numLevels, int viewTilesX,
            int viewTilesY, int numBuffers);
  ~MapLoader();
  MapLoader(const MapLoader&) = delete;
  MapLoader& operator=(const MapLoader&) = delete;

  static int TileId(int level, int x, int y) { return level << 16 | x << 8 | y; }
  static int TileLevel(int id) { return (id >> 16) & 0xFF; }
  static int TileX(int id) { return (id >> 8) & 0xFF; }
  static int TileY(int id) { return id & 0xFF; }

  /// The folder the tiles "map/<level>-<x>-<y>.jpg" are read from (ending in "/").
  void SetDataFolder(const F::String& folder) { this->dataFolder = folder; }
  void SetJobRunner(JobRunner runner) { this->jobRunner = std::move(runner); }
  void SetTextureMaker(TextureMaker maker) { this->textureMaker = std::move(maker); }

  /// Creates the textures, level grids and buffers; once, right after construction.
  void Init();
  /// Shows the viewTilesX x viewTilesY tiles of the level from tile (x, y), blended with the
  /// matching tiles of the next finer level; tiles outside the grid are never wanted.
  void SetView(int x, int y, int level);
  /// Once per frame on the main thread, while no render target is set: installs finished tiles
  /// and starts new jobs.
  void Update();
  /// Loads every wanted tile on the calling thread.
  void LoadAllNow();
  /// Waits for running jobs, forgets the view and frees every texture.
  void Reset();
  /// The resident texture of a tile, or null.
  irr::video::ITexture* GetTexture(int tileId) const;
  /// Decodes a tile file into a TileBytes buffer of RGB rows; false for a missing, damaged or
  /// refused file (a size other than 256 x 256, not three colour components).
  bool LoadTile(int tileId, uint8_t* data) const;
  /// Copies RGB rows into a locked ARGB texture's rows of `pitch` bytes as blue, green, red, 255.
  static void CopyPixels(const uint8_t* rgb, uint8_t* bgra, int pitch);

  int NumLevels() const { return this->numLevels; }
  int LevelWidth(int level) const { return this->levels[level].width; }
  int LevelHeight(int level) const { return this->levels[level].height; }
  /// The wanted tile ids; loads take them from the end.
  const std::vector<int>& Wanted() const { return this->wanted; }
  int NumJobs() const { return this->numJobs; }
  /// Every wanted tile is resident: none waits, none decodes, no old result is still thrown away.
  bool IsComplete() const { return this->wanted.empty() && this->numJobs == 0 && !this->discarding; }
  bool IsDiscarding() const { return this->discarding; }
  int NumFreeTextures() const { return static_cast<int>(this->freeTextures.size()); }
  int NumUsedTextures() const { return static_cast<int>(this->usedTextures.size()); }
  /// The name index of the textures: 0 when shared, else this loader's number.
  int NameIndex() const { return this->sharedTextures ? 0 : this->loaderNumber; }

private:
  struct Level
  {
    int width = 0;
    int height = 0;
    std::vector<TileTexture*> grid;
  };

  TileTexture*& Cell(int tileId);
  bool InGrid(int level, int x, int y) const;
  void WantRect(int level, int x, int y, int w, int h);
  /// Puts a buffer's tile into the last free texture.
  void Install(int tileId, const uint8_t* data);
  void CopyToTexture(irr::video::ITexture* texture, const uint8_t* data);
  /// The ordinary texture that render targets are filled from, made on first use.
  irr::video::ITexture* Staging();
  /// Remembers a tile whose file cannot be shown, so that it is reported once and never wanted again.
  void Forget(int tileId);
  void WaitForJobs();
  void RunJob(const F::Ptr<F::Threading::Runnable>& job);

  irr::IrrlichtDevice* device;
  bool sharedTextures;
  int numTextures;
  int numLevels;
  int viewTilesX;
  int viewTilesY;
  int numBuffers;
  int loaderNumber;
  F::String dataFolder;
  JobRunner jobRunner;
  TextureMaker textureMaker;
  irr::video::ITexture* staging = nullptr;
  std::vector<Level> levels;
  std::vector<std::unique_ptr<TileTexture>> entries;
  std::list<TileTexture*> usedTextures;
  std::vector<TileTexture*> freeTextures;
  std::vector<int> wanted;
  int lastX = 0;
  int lastY = 0;
  int lastLevel = 0;
  std::vector<uint8_t> buffers;
  std::unique_ptr<std::atomic<int>[]> bufferIds;
  /// The tile each buffer's job decodes; main thread only.
  std::vector<int> bufferTiles;
  std::set<int> failed;
  int numJobs = 0;
  bool discarding = false;
};
