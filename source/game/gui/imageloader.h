#pragma once
// ImageLoader: pictures that screens load while the game runs (staff photos, reward pictures).
// Each file is decoded once, by our own decoder on a worker of the thread pool; the main thread
// turns a decoded picture into a GUI texture and image the first time it is asked for afterwards.
// Callers ask every frame until the picture is Ready.
#include "framework/core/ptr.h"
#include "framework/threading/runnable.h"
#include "framework/threading/threadpool.h"
#include "framework/util/string.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace CEGUI
{
class Image;
class Texture;
} // namespace CEGUI

class ImageLoader
{
public:
  enum State
  {
    Loading = 0,
    Ready = 1,
    Missing = 2,
    Failed = 3,
    Released = 4,
  };

  struct Handle
  {
    int id;
    /// Only when the state is Ready.
    const CEGUI::Image* image;
    State state;
  };

  /// Decodes on the pool's workers.
  explicit ImageLoader(const F::Ptr<F::Threading::ThreadPool>& pool);
  virtual ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  /// Main thread only. The first call for a file starts its load.
  Handle Get(const F::String& file);
  /// Releases every picture (waiting for loads still running); a later Get loads again, into
  /// the memory the pictures had.
  void ReleaseAll();

private:
  /// A decoded picture's memory (at least `size` bytes), left uninitialised for the decoder.
  struct Pixels
  {
    std::unique_ptr<uint8_t[]> bytes;
    size_t size = 0;
  };
  struct Entry
  {
    /// The canonical file name.
    F::String key;
    int id = 0;
    State state = Loading;
    bool jobRunning = false;
    /// Rows of RGB bytes until the picture becomes a texture.
    Pixels decoded;
    int width = 0;
    int height = 0;
    CEGUI::Texture* texture = nullptr;
    CEGUI::Image* image = nullptr;
  };
  class LoadJob;
  class RgbSink;

  /// Memory for a picture of `size` bytes, from the spare memory when it holds enough; locks.
  Pixels TakePixels(size_t size);
  /// The entry's handle; under the lock, main thread.
  Handle Current(Entry& entry);
  /// Makes the texture and image of a decoded picture; under the lock, main thread.
  const CEGUI::Image* GetImage(Entry& entry);

  static std::atomic<int> loaders;

  F::Ptr<F::Threading::ThreadPool> pool;
  const int number;
  std::mutex mutex;
  std::condition_variable jobDone;
  int loadCounter = 0;
  /// Entries are never moved while a job may write to them (std::map keeps its nodes in place).
  std::map<F::String, std::unique_ptr<Entry>> entries;
  /// Every name a file was asked for, as given: screens ask every frame, and the name they ask
  /// with finds its entry without being made canonical again.
  std::map<F::String, Entry*> names;
  /// The memory of pictures already made textures, for the next ones: fresh memory costs a
  /// page fault, and the system's zeroing, on every page the decoder first writes.
  std::vector<Pixels> spare;
  size_t spareBytes = 0;
};
