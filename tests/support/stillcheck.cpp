// stillcheck: tells whether clicks changed what an X11 window shows. The window test clicks on
// empty places of the game and must find the picture as it was, but for what moves by itself.
//
//   stillcheck hold <window id> <file>
//     Grabs the window and keeps its picture in the file.
//   stillcheck compare <window id> <file> <X> <Y> [X Y W H]...
//     Waits, up to five seconds, until the window shows the place around the point X Y as the
//     kept picture does and two grabs 50 ms apart agree: the mouse, sent back there after the
//     clicks, is drawn there again, so the game has handled every click sent before it. Then
//     compares the picture with the kept one outside the rectangles given (what moves by
//     itself), prints the rectangle around what changed and exits with 1 if anything did,
//     keeping both pictures beside the file (<file>-before.png, <file>-after.png); exits with
//     0 if nothing did.
//   stillcheck settle <window id> <milliseconds> [X Y W H]...
//     Waits, up to thirty seconds, until the window's picture outside the rectangles given has
//     stayed the same for the milliseconds: fades, glides and pictures loaded on the side have
//     come to rest. Exits with 0 then, else prints the rectangle around what kept changing and
//     exits with 1.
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
struct Picture
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct Rect
{
  int x;
  int y;
  int w;
  int h;

  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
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
  const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
  for (int y = 0; y < picture.height; ++y)
  {
    std::uint32_t* row = &picture.pixels[static_cast<size_t>(y) * picture.width];
    if (direct)
      std::memcpy(row, image->data + static_cast<size_t>(y) * image->bytes_per_line, picture.width * 4u);
    else
      for (int x = 0; x < picture.width; ++x)
        row[x] = static_cast<std::uint32_t>(XGetPixel(image, x, y));
    for (int x = 0; x < picture.width; ++x)
      row[x] &= 0xffffff;
  }
  XDestroyImage(image);
  return true;
}

bool Save(const std::string& path, const Picture& picture)
{
  std::ofstream out(path, std::ios::binary);
  const std::int32_t size[2] = {picture.width, picture.height};
  out.write(reinterpret_cast<const char*>(size), sizeof size);
  out.write(reinterpret_cast<const char*>(picture.pixels.data()),
            static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
  return static_cast<bool>(out);
}

bool Load(const std::string& path, Picture& picture)
{
  std::ifstream in(path, std::ios::binary);
  std::int32_t size[2] = {0, 0};
  if (!in.read(reinterpret_cast<char*>(size), sizeof size) || size[0] <= 0 || size[1] <= 0 || size[0] > 16384 ||
      size[1] > 16384)
    return false;
  picture.width = size[0];
  picture.height = size[1];
  picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
  in.read(reinterpret_cast<char*>(picture.pixels.data()),
          static_cast<std::streamsize>(picture.pixels.size() * sizeof(std::uint32_t)));
  return static_cast<bool>(in);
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

/// The pixels that differ within the rectangle `area`, outside the skipped ones.
struct Change
{
  long count = 0;
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
};

Change Compare(const Picture& a, const Picture& b, const Rect& area, const std::vector<Rect>& skipped)
{
  Change change;
  change.left = a.width;
  change.top = a.height;
  for (int y = std::max(0, area.y); y < std::min(a.height, area.y + area.h); ++y)
    for (int x = std::max(0, area.x); x < std::min(a.width, area.x + area.w); ++x)
    {
      if (a.At(x, y) == b.At(x, y) ||
          std::any_of(skipped.begin(), skipped.end(), [x, y](const Rect& r) { return r.Contains(x, y); }))
        continue;
      ++change.count;
      change.left = std::min(change.left, x);
      change.top = std::min(change.top, y);
      change.right = std::max(change.right, x);
      change.bottom = std::max(change.bottom, y);
    }
  return change;
}

int Usage()
{
  std::fprintf(stderr, "usage: stillcheck hold <window id> <file>\n"
                       "       stillcheck compare <window id> <file> <X> <Y> [X Y W H]...\n"
                       "       stillcheck settle <window id> <milliseconds> [X Y W H]...\n");
  return 2;
}

std::vector<Rect> Rects(int argc, char** argv, int first)
{
  std::vector<Rect> rects;
  for (int i = first; i + 3 < argc; i += 4)
    rects.push_back({std::atoi(argv[i]), std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])});
  return rects;
}

int Settle(Display* display, Window window, std::chrono::milliseconds quiet, const std::vector<Rect>& moving)
{
  using Clock = std::chrono::steady_clock;
  Picture last;
  if (!Grab(display, window, last))
    return 2;
  const Rect whole{0, 0, last.width, last.height};
  const auto start = Clock::now();
  auto still = start;
  Change change;
  while (Clock::now() - still < quiet)
  {
    if (Clock::now() - start > std::chrono::seconds(30))
    {
      std::printf("the picture kept changing for thirty seconds, last within %d, %d - %d, %d\n", change.left,
                  change.top, change.right, change.bottom);
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Picture now;
    if (!Grab(display, window, now) || now.width != last.width || now.height != last.height)
      return 2;
    const Change step = Compare(last, now, whole, moving);
    if (step.count > 0)
    {
      change = step;
      still = Clock::now();
    }
    last = std::move(now);
  }
  return 0;
}

int CompareWithKept(Display* display, Window window, const std::string& path, int mouseX, int mouseY,
                    const std::vector<Rect>& skipped)
{
  Picture kept;
  Picture now;
  if (!Load(path, kept) || !Grab(display, window, now))
  {
    std::fprintf(stderr, "stillcheck: nothing to compare in %s\n", path.c_str());
    return 2;
  }
  if (now.width != kept.width || now.height != kept.height)
  {
    std::printf("the window is %d x %d, was %d x %d\n", now.width, now.height, kept.width, kept.height);
    return 1;
  }
  const Rect whole{0, 0, now.width, now.height};
  const Rect mouse{mouseX - 16, mouseY - 16, 48, 48};
  const auto start = std::chrono::steady_clock::now();
  bool settled = false;
  while (!settled && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Picture later;
    if (!Grab(display, window, later) || later.width != now.width || later.height != now.height)
      return 2;
    settled = Compare(now, later, whole, skipped).count == 0 && Compare(kept, later, mouse, skipped).count == 0;
    now = std::move(later);
  }
  const Change change = Compare(kept, now, whole, skipped);
  if (change.count == 0)
    return 0;
  std::printf("%ld pixels changed within %d, %d - %d, %d%s\n", change.count, change.left, change.top, change.right,
              change.bottom, settled ? "" : " (the picture did not settle with the mouse back in five seconds)");
  WritePng(path + "-before.png", kept);
  WritePng(path + "-after.png", now);
  return 1;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc < 4)
    return Usage();
  const std::string command = argv[1];
  const Window window = static_cast<Window>(std::strtoul(argv[2], nullptr, 0));
  const std::string path = argv[3];
  const bool hold = command == "hold" && argc == 4;
  const bool compare = command == "compare" && argc >= 6 && (argc - 6) % 4 == 0;
  const bool settle = command == "settle" && (argc - 4) % 4 == 0 && std::atoi(argv[3]) > 0;
  if (!hold && !compare && !settle)
    return Usage();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
  {
    std::fprintf(stderr, "stillcheck: no display\n");
    return 2;
  }
  int result = 0;
  if (hold)
  {
    Picture picture;
    if (!Grab(display, window, picture) || !Save(path, picture))
    {
      std::fprintf(stderr, "stillcheck: cannot keep the picture of window %s in %s\n", argv[2], path.c_str());
      result = 2;
    }
  }
  else if (settle)
    result = Settle(display, window, std::chrono::milliseconds(std::atoi(argv[3])), Rects(argc, argv, 4));
  else
    result = CompareWithKept(display, window, path, std::atoi(argv[4]), std::atoi(argv[5]), Rects(argc, argv, 6));
  XCloseDisplay(display);
  return result;
}
