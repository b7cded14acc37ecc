// stillcheck: tells whether clicks changed what an X11 window shows. The window test clicks on
// empty places of the game and must find the picture as it was, but for what moves by itself.
//
//   stillcheck hold <window id> <file> [milliseconds]
//     Grabs the window and keeps the picture in the file. With a time, grabs it again that much
//     later and keeps the second picture with the cells of 16 x 16 pixels that changed in between
//     and their neighbours: the places that move by themselves.
//   stillcheck compare <window id> <file> [X Y W H]...
//     Grabs the window and compares it with the kept picture outside the moving cells and the
//     rectangles given. Where it differs, it watches the window for another 600 ms and adds the
//     cells that change meanwhile to the moving ones, so that a change still being drawn does not
//     count. Prints the rectangle around what changed and exits with 1 if anything did, keeping
//     both pictures beside the file (<file>-before.png, <file>-after.png); exits with 0 if
//     nothing did.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr int Cell = 16;

struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

bool Grab(Display* display, Window window, Picture& picture)
{
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0)
    return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                            static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
  if (image == nullptr)
    return false;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x)
      picture.pixels[static_cast<size_t>(y) * picture.width + x] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y) & 0xffffff);
  XDestroyImage(image);
  return true;
}

int CellsAcross(const Picture& p) { return (p.width + Cell - 1) / Cell; }
int CellsDown(const Picture& p) { return (p.height + Cell - 1) / Cell; }

/// The cells in which the two pictures differ, with their neighbours.
std::vector<std::uint8_t> MovingCells(const Picture& a, const Picture& b)
{
  const int across = CellsAcross(a);
  const int down = CellsDown(a);
  std::vector<std::uint8_t> changed(static_cast<size_t>(across) * down, 0);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
    {
      const size_t i = static_cast<size_t>(y) * a.width + x;
      if (a.pixels[i] != b.pixels[i])
        changed[static_cast<size_t>(y / Cell) * across + x / Cell] = 1;
    }
  std::vector<std::uint8_t> moving(changed.size(), 0);
  for (int cy = 0; cy < down; ++cy)
    for (int cx = 0; cx < across; ++cx)
    {
      if (changed[static_cast<size_t>(cy) * across + cx] == 0)
        continue;
      for (int ny = std::max(0, cy - 1); ny <= std::min(down - 1, cy + 1); ++ny)
        for (int nx = std::max(0, cx - 1); nx <= std::min(across - 1, cx + 1); ++nx)
          moving[static_cast<size_t>(ny) * across + nx] = 1;
    }
  return moving;
}

bool Save(const std::string& path, const Picture& picture, const std::vector<std::uint8_t>& moving)
{
  std::ofstream out(path, std::ios::binary);
  const std::int32_t size[2] = {picture.width, picture.height};
  out.write(reinterpret_cast<const char*>(size), sizeof size);
  out.write(reinterpret_cast<const char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
  out.write(reinterpret_cast<const char*>(moving.data()), static_cast<std::streamsize>(moving.size()));
  return static_cast<bool>(out);
}

bool Load(const std::string& path, Picture& picture, std::vector<std::uint8_t>& moving)
{
  std::ifstream in(path, std::ios::binary);
  std::int32_t size[2] = {0, 0};
  if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] <= 0 || size[1] <= 0 || size[0] > 16384 ||
      size[1] > 16384)
    return false;
  picture.width = size[0];
  picture.height = size[1];
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  moving.resize(static_cast<size_t>(CellsAcross(picture)) * CellsDown(picture));
  in.read(reinterpret_cast<char*>(picture.pixels.data()),
          static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
  in.read(reinterpret_cast<char*>(moving.data()), static_cast<std::streamsize>(moving.size()));
  return static_cast<bool>(in);
}

/// The pixels that differ outside the moving cells and the skipped rectangles (X Y W H each).
struct Change
{
  long count = 0;
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

Change Compare(const Picture& kept, const Picture& now, const std::vector<std::uint8_t>& moving,
               const std::vector<int>& skipped)
{
  Change change;
  change.left = now.width;
  change.top = now.height;
  const int across = CellsAcross(now);
  for (int y = 0; y < now.height; ++y)
    for (int x = 0; x < now.width; ++x)
    {
      const size_t i = static_cast<size_t>(y) * now.width + x;
      if (now.pixels[i] == kept.pixels[i] || moving[static_cast<size_t>(y / Cell) * across + x / Cell] != 0)
        continue;
      bool inSkipped = false;
      for (size_t r = 0; r + 3 < skipped.size() && !inSkipped; r += 4)
        inSkipped = x >= skipped[r] && y >= skipped[r + 1] && x < skipped[r] + skipped[r + 2] &&
                    y < skipped[r + 1] + skipped[r + 3];
      if (inSkipped)
        continue;
      ++change.count;
      change.left = std::min(change.left, x);
      change.top = std::min(change.top, y);
      change.right = std::max(change.right, x);
      change.bottom = std::max(change.bottom, y);
    }
  return change;
}

bool WritePng(const std::string& path, const Picture& picture)
{
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_BGRA;
  std::vector<std::uint32_t> opaque(picture.pixels);
  for (std::uint32_t& pixel : opaque)
    pixel |= 0xff000000u;
  return png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr) != 0;
}

int Usage()
{
  std::fprintf(stderr, "usage: stillcheck hold <window id> <file> [milliseconds]\n"
                       "       stillcheck compare <window id> <file> [X Y W H]...\n");
  return 2;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 4)
    return Usage();
  const std::string command = argv[1];
  const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  const std::string path = argv[3];
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
  {
    std::fprintf(stderr, "stillcheck: no display\n");
    return 2;
  }
  Picture now;
  int result = 0;
  if (command == "hold" && argc <= 5)
  {
    Picture first;
    const int wait = argc == 5 ? std::atoi(argv[4]) : 0;
    if (!Grab(display, window, first))
      result = 2;
    now = first;
    if (result == 0 && wait > 0)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      if (!Grab(display, window, now) || now.width != first.width || now.height != first.height)
        result = 2;
    }
    if (result == 0 && !Save(path, now, MovingCells(first, now)))
      result = 2;
    if (result != 0)
      std::fprintf(stderr, "stillcheck: cannot hold the picture of window %s in %s\n", argv[2], path.c_str());
  }
  else if (command == "compare" && (argc - 4) % 4 == 0)
  {
    Picture kept;
    std::vector<std::uint8_t> moving;
    if (!Load(path, kept, moving) || !Grab(display, window, now))
    {
      std::fprintf(stderr, "stillcheck: nothing to compare in %s\n", path.c_str());
      XCloseDisplay(display);
      return 2;
    }
    if (now.width != kept.width || now.height != kept.height)
    {
      std::printf("the window is %d x %d, was %d x %d\n", now.width, now.height, kept.width, kept.height);
      XCloseDisplay(display);
      return 1;
    }
    std::vector<int> skipped;
    for (int i = 4; i < argc; ++i)
      skipped.push_back(std::atoi(argv[i]));
    Change change = Compare(kept, now, moving, skipped);
    for (int look = 0; look < 6 && change.count > 0; ++look)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      Picture later;
      if (!Grab(display, window, later) || later.width != now.width || later.height != now.height)
        break;
      const std::vector<std::uint8_t> moved = MovingCells(now, later);
      for (size_t i = 0; i < moving.size(); ++i)
        moving[i] |= moved[i];
      now = later;
      change = Compare(kept, now, moving, skipped);
    }
    if (change.count > 0)
    {
      std::printf("%ld pixels changed within %d, %d - %d, %d\n", change.count, change.left, change.top, change.right,
                  change.bottom);
      WritePng(path + "-before.png", kept);
      WritePng(path + "-after.png", now);
      result = 1;
    }
  }
  else
    result = Usage();
  XCloseDisplay(display);
  return result;
}
