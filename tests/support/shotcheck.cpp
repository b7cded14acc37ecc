// shotcheck <shot.png> <width>x<height> [<earlier shot.png>]: the window test's check of a
// screenshot: it has the size the game was set to, shows a picture (many colours, not mostly
// black) and, given the shot before it, differs from that one below the information bar (a
// screen or menu really changed). Prints what it found; exit code 1 when a check fails.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{
struct Picture
{
  unsigned width = 0;
  unsigned height = 0;
  std::vector<unsigned char> rgb;
};

bool Read(const char* path, Picture& picture)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path))
  {
    std::fprintf(stderr, "shotcheck: %s: %s\n", path, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = image.width;
  picture.height = image.height;
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr))
  {
    std::fprintf(stderr, "shotcheck: %s: %s\n", path, image.message);
    return false;
  }
  return true;
}

// The information bar's band at the top, where the clock moves on any screen.
unsigned BelowInfoBar(const Picture& picture) { return picture.height / 10; }
} // namespace

int main(int argc, char** argv)
{
  unsigned width = 0;
  unsigned height = 0;
  if ((argc != 3 && argc != 4) || std::sscanf(argv[2], "%ux%u", &width, &height) != 2)
  {
    std::fprintf(stderr, "usage: shotcheck <shot.png> <width>x<height> [<earlier shot.png>]\n");
    return 2;
  }
  Picture shot;
  if (!Read(argv[1], shot))
    return 1;
  if (shot.width != width || shot.height != height)
  {
    std::fprintf(stderr, "shotcheck: %s is %ux%u, not %ux%u\n", argv[1], shot.width, shot.height, width, height);
    return 1;
  }
  std::unordered_set<unsigned> colours;
  size_t dark = 0;
  const size_t pixels = static_cast<size_t>(shot.width) * shot.height;
  for (size_t i = 0; i < pixels; ++i)
  {
    const unsigned char* p = &shot.rgb[i * 3];
    colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    if (p[0] < 16 && p[1] < 16 && p[2] < 16)
      ++dark;
  }
  std::printf("shotcheck: %s: %zu colours, %.1f %% black", argv[1], colours.size(), 100.0 * dark / pixels);
  bool good = colours.size() >= 32 && dark * 10 < pixels * 9;
  if (argc == 4)
  {
    Picture earlier;
    if (!Read(argv[3], earlier))
      return 1;
    size_t changed = 0;
    if (earlier.width == shot.width && earlier.height == shot.height)
    {
      for (size_t i = static_cast<size_t>(BelowInfoBar(shot)) * shot.width * 3; i < shot.rgb.size(); i += 3)
        if (shot.rgb[i] != earlier.rgb[i] || shot.rgb[i + 1] != earlier.rgb[i + 1] || shot.rgb[i + 2] != earlier.rgb[i + 2])
          ++changed;
    }
    else
      changed = pixels;
    std::printf(", %zu pixels changed", changed);
    // A screen of its own changes far more than a blinking cursor or a moving clip.
    good = good && changed * 100 >= pixels;
  }
  std::printf("%s\n", good ? "" : ": FAILED");
  return good ? 0 : 1;
}
