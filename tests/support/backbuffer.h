#pragma once
// The back buffer of a window-test program's engine window as a PNG file: read before the frame
// is shown (the front buffer of a virtual display reads black).
#include <GL/gl.h>
#include <irrlicht.h>

#include <cstring>
#include <vector>

namespace TestSupport
{
/// The back buffer's pixels, bottom row first, four bytes (B, G, R, A) each.
inline std::vector<unsigned char> ReadBackBuffer(irr::video::IVideoDriver* driver)
{
  const irr::core::dimension2du size = driver->getScreenSize();
  std::vector<unsigned char> rows(static_cast<size_t>(size.Width) * size.Height * 4);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, static_cast<GLsizei>(size.Width), static_cast<GLsizei>(size.Height), GL_BGRA, GL_UNSIGNED_BYTE,
               rows.data());
  return rows;
}

inline bool WriteBackBuffer(irr::video::IVideoDriver* driver, const char* path)
{
  const irr::core::dimension2du size = driver->getScreenSize();
  const std::vector<unsigned char> rows = ReadBackBuffer(driver);
  irr::video::IImage* image = driver->createImage(irr::video::ECF_A8R8G8B8, size);
  auto* pixels = static_cast<unsigned char*>(image->lock());
  const size_t rowBytes = static_cast<size_t>(size.Width) * 4;
  for (irr::u32 y = 0; y < size.Height; ++y)
  {
    unsigned char* to = pixels + y * image->getPitch();
    std::memcpy(to, rows.data() + (size.Height - 1 - y) * rowBytes, rowBytes);
    for (size_t x = 3; x < rowBytes; x += 4)
      to[x] = 0xff;
  }
  image->unlock();
  const bool written = driver->writeImageToFile(image, path);
  image->drop();
  return written;
}
} // namespace TestSupport
