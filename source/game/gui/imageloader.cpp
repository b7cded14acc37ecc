// Loading pictures in the background: the worker decodes, the main thread uploads.
#include "game/gui/imageloader.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/path.h"
#include "game/jpeg/jpegdecode.h"

#include <CEGUI/CEGUI.h>

#include <memory>

namespace
{
/// Larger pictures than any screen shows are refused.
constexpr int MaxSide = 4096;
/// Picture memory kept for the next decodes, also while the screen is closed: a screen's pictures
/// share one size and come back when it opens again (the photos of 32 employees take 7.5 MB).
constexpr size_t MaxSpareBytes = 8u * 1024 * 1024;
} // namespace

/// The decoded picture's memory, sized by the decoder.
class ImageLoader::RgbSink : public F::ImageData
{
public:
  explicit RgbSink(ImageLoader* loader) : loader(loader) {}

  bool SetSize(int w, int h) override
  {
    if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide)
      return false;
    // Left uninitialised: the decoder writes every row, and a picture it refuses is dropped.
    this->pixels = this->loader->TakePixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 3);
    return ImageData::SetSize(w, h);
  }
  const uint8_t* GetData() const override { return this->pixels.bytes.get(); }
  uint8_t* GetData() override { return this->pixels.bytes.get(); }

  Pixels pixels;

private:
  ImageLoader* loader;
};

class ImageLoader::LoadJob : public F::Threading::Runnable
{
public:
  LoadJob(ImageLoader* loader, const F::String& file, Entry* entry) : loader(loader), file(file), entry(entry) {}

  void Run() override
  {
    RgbSink sink(this->loader);
    bool ok = false;
    F::Ptr<F::Io::Stream> stream =
      F::Io::IoDevice::HasInstance() ? F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(this->file)) : nullptr;
    if (stream.IsValid())
    {
      stream->SetAccessMode(F::Io::Stream::ReadAccess);
      if (stream->Open())
      {
        ok = DecodeJpeg(stream, &sink);
        stream->Close();
      }
    }
    if (!ok)
      F::Warning("ImageLoader: %s cannot be shown.", this->file.AsCharPtr());
    std::lock_guard<std::mutex> lock(this->loader->mutex);
    this->entry->state = ok ? Ready : Failed;
    if (ok)
    {
      this->entry->decoded = std::move(sink.pixels);
      this->entry->width = sink.Width();
      this->entry->height = sink.Height();
    }
    this->entry->jobRunning = false;
    this->loader->jobDone.notify_all();
  }

private:
  ImageLoader* loader;
  F::String file;
  Entry* entry;
};

std::atomic<int> ImageLoader::loaders{0};

ImageLoader::ImageLoader(const F::Ptr<F::Threading::ThreadPool>& pool) : pool(pool), number(++loaders) {}

ImageLoader::~ImageLoader() { this->ReleaseAll(); }

ImageLoader::Handle ImageLoader::Get(const F::String& file)
{
  std::lock_guard<std::mutex> lock(this->mutex);
  const auto named = this->names.find(file);
  if (named != this->names.end())
    return this->Current(*named->second);
  const F::String key = F::Io::Path::Canonicalize(file, u'/');
  const auto found = this->entries.find(key);
  if (found != this->entries.end())
  {
    this->names.emplace(file, found->second.get());
    return this->Current(*found->second);
  }
  auto entry = std::make_unique<Entry>();
  entry->key = key;
  entry->id = ++this->loadCounter;
  Entry& added = *entry;
  this->entries.emplace(key, std::move(entry));
  this->names.emplace(file, &added);
  if (!F::Io::IoDevice::HasInstance() || !F::Io::IoDevice::Instance()->FileExists(F::Io::URI(key)))
  {
    added.state = Missing;
    return {added.id, nullptr, Missing};
  }
  added.jobRunning = true;
  this->pool->AddJob(F::Ptr<F::Threading::Runnable>(new LoadJob(this, key, &added)));
  return {added.id, nullptr, Loading};
}

ImageLoader::Pixels ImageLoader::TakePixels(size_t size)
{
  {
    std::lock_guard<std::mutex> lock(this->mutex);
    for (auto it = this->spare.begin(); it != this->spare.end(); ++it)
      if (it->size >= size)
      {
        Pixels taken = std::move(*it);
        this->spare.erase(it);
        this->spareBytes -= taken.size;
        return taken;
      }
  }
  return {std::unique_ptr<uint8_t[]>(new uint8_t[size]), size};
}

ImageLoader::Handle ImageLoader::Current(Entry& entry)
{
  return {entry.id, entry.state == Ready ? this->GetImage(entry) : nullptr, entry.state};
}

const CEGUI::Image* ImageLoader::GetImage(Entry& entry)
{
  if (entry.image != nullptr)
    return entry.image;
  // Two loaders (two screens) may hold the same file: the names carry the loader's number.
  const CEGUI::String name = "ImageLoader" + CEGUI::PropertyHelper<int>::toString(this->number) + ":" +
                             CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(entry.key.AsCharPtr()));
  const CEGUI::Sizef size(static_cast<float>(entry.width), static_cast<float>(entry.height));
  CEGUI::Renderer* renderer = CEGUI::System::getSingleton().getRenderer();
  entry.texture = &renderer->createTexture(name + "_texture", size);
  entry.texture->loadFromMemory(entry.decoded.bytes.get(), size, CEGUI::Texture::PF_RGB);
  if (this->spareBytes + entry.decoded.size <= MaxSpareBytes)
  {
    this->spareBytes += entry.decoded.size;
    this->spare.push_back(std::move(entry.decoded));
  }
  entry.decoded = Pixels();
  auto& image = static_cast<CEGUI::BasicImage&>(CEGUI::ImageManager::getSingleton().create("BasicImage", name + "/myimage"));
  image.setTexture(entry.texture);
  image.setArea(CEGUI::Rectf(CEGUI::Vector2f(0, 0), size));
  // The windows that show the picture scale it themselves.
  image.setAutoScaled(CEGUI::ASM_Disabled);
  entry.image = &image;
  return entry.image;
}

void ImageLoader::ReleaseAll()
{
  std::unique_lock<std::mutex> lock(this->mutex);
  // A running job writes into its entry at its end: the entries stay until every job is done.
  this->jobDone.wait(lock, [this] {
    for (const auto& item : this->entries)
      if (item.second->jobRunning)
        return false;
    return true;
  });
  for (auto& item : this->entries)
  {
    Entry& entry = *item.second;
    if (entry.image != nullptr)
      CEGUI::ImageManager::getSingleton().destroy(*entry.image);
    if (entry.texture != nullptr)
      CEGUI::System::getSingleton().getRenderer()->destroyTexture(*entry.texture);
    entry.state = Released;
  }
  this->names.clear();
  this->entries.clear();
}
