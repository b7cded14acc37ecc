// The image loader's throughput for the data build's staff photos: N photos asked for as a screen
// asks, on the framework's thread pool with T busy workers, until every one is Ready (the decode
// on the workers, the textures and images of the GUI's null renderer on the main thread); beside
// it libjpeg decoding the same files on T threads of its own (started per round, while the
// pool's workers stay). Times are wall-clock, the CPU column is the whole process's, items per
// second are pictures per second.
#include "framework/io/iodevice.h"
#include "framework/threading/threadpool.h"
#include "game/gui/imageloader.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace
{
const std::filesystem::path StaffFolder = std::filesystem::path(TRAMIX_BUILT_DATA) / "gui/imagesets/staff";

/// The staged photos in a fixed order.
const std::vector<std::string>& Photos()
{
  static const std::vector<std::string> photos = [] {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(StaffFolder, error))
      if (item.path().extension() == ".jpg")
        found.push_back(item.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }();
  return photos;
}

/// The GUI with the null renderer, the framework's file device and the pool, once per program.
struct Setup
{
  Setup()
  {
    io->Open();
    logger = new CEGUI::DefaultLogger;
    logger->setLogFilename("/dev/null");
    CEGUI::Exception::setStdErrEnabled(false);
    renderer = &CEGUI::NullRenderer::create();
    CEGUI::System::create(*renderer);
  }
  ~Setup()
  {
    pool->Shutdown();
    CEGUI::System::destroy();
    CEGUI::NullRenderer::destroy(*renderer);
    delete logger;
    io->Close();
  }

  F::Ptr<F::Io::IoDevice> io{new F::Io::IoDevice};
  F::Ptr<F::Threading::ThreadPool> pool{new F::Threading::ThreadPool};
  CEGUI::Logger* logger = nullptr;
  CEGUI::NullRenderer* renderer = nullptr;
};

Setup& Shared()
{
  static Setup setup;
  return setup;
}

/// Fewer photos staged than asked for skips the run.
bool TakePhotos(benchmark::State& state, std::vector<std::string>& chosen)
{
  const auto count = static_cast<size_t>(state.range(0));
  if (Photos().size() < count)
  {
    state.SkipWithError("the staff photos are not staged");
    return false;
  }
  chosen.assign(Photos().begin(), Photos().begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

void LoaderStaffPhotos(benchmark::State& state)
{
  std::vector<std::string> chosen;
  if (!TakePhotos(state, chosen))
    return;
  std::vector<F::String> files;
  for (const auto& photo : chosen)
    files.push_back(F::String::FromUtf8(photo.c_str()));
  Setup& setup = Shared();
  setup.pool->SetMaxBusyThreads(static_cast<int>(state.range(1)));
  // One loader, as a screen has: each round is the screen opened again after it released its
  // pictures when it was left.
  ImageLoader loader(setup.pool);
  for (auto _ : state)
  {
    size_t ready = 0;
    while (ready < files.size())
    {
      ready = 0;
      for (const F::String& file : files)
      {
        const ImageLoader::Handle handle = loader.Get(file);
        if (handle.state == ImageLoader::Ready)
          ++ready;
        else if (handle.state != ImageLoader::Loading)
        {
          state.SkipWithError("a staff photo did not load");
          return;
        }
      }
      // A screen asks once per frame; a short pause keeps the asking from eating a processor.
      if (ready < files.size())
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    state.PauseTiming();
    loader.ReleaseAll();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoaderStaffPhotos)
  ->ArgNames({"photos", "threads"})
  ->ArgsProduct({{8, 32}, {1, 4}})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime()
  ->MeasureProcessCPUTime();

/// libjpeg's own file reading and decoding into RGB rows, as the loader keeps them.
bool DecodeWithLibjpeg(const std::string& path, std::vector<uint8_t>& pixels)
{
  FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    return false;
  jpeg_decompress_struct info = {};
  jpeg_error_mgr errors = {};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_stdio_src(&info, file);
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const size_t stride = static_cast<size_t>(info.output_width) * 3;
  // Zeroed only when the picture's memory first grows, as the loader's is not zeroed at all.
  pixels.resize(stride * info.output_height);
  while (info.output_scanline < info.output_height)
  {
    JSAMPROW row = pixels.data() + info.output_scanline * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  std::fclose(file);
  return true;
}

void LibjpegStaffPhotos(benchmark::State& state)
{
  std::vector<std::string> chosen;
  if (!TakePhotos(state, chosen))
    return;
  const auto threads = static_cast<size_t>(state.range(1));
  std::vector<std::vector<uint8_t>> pictures(chosen.size());
  for (auto _ : state)
  {
    // The memory of the round before, as the loader's decoder takes its spare memory.
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> workers;
    for (size_t t = 0; t < threads; ++t)
      workers.emplace_back([&] {
        for (size_t i = next++; i < chosen.size(); i = next++)
          if (!DecodeWithLibjpeg(chosen[i], pictures[i]))
            failed = true;
      });
    for (std::thread& worker : workers)
      worker.join();
    if (failed)
    {
      state.SkipWithError("a staff photo did not open");
      return;
    }
    benchmark::DoNotOptimize(pictures.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LibjpegStaffPhotos)
  ->ArgNames({"photos", "threads"})
  ->ArgsProduct({{8, 32}, {1, 4}})
  ->Unit(benchmark::kMillisecond)
  ->UseRealTime()
  ->MeasureProcessCPUTime();
} // namespace
