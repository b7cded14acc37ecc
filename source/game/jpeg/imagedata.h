#pragma once
// F::ImageData: the sink of a decoded image; it decides whether it takes an image of a size and
// gives the memory the rows are written to (rows top down, no gap between them).
#include <cstdint>

namespace F
{
class ImageData
{
public:
  virtual ~ImageData() = default;
  /// Stores the size and accepts it; a sink refuses sizes it has no memory for.
  virtual bool SetSize(int w, int h)
  {
    this->width = w;
    this->height = h;
    return true;
  }
  virtual void Clear()
  {
    this->width = 0;
    this->height = 0;
  }
  virtual const uint8_t* GetData() const = 0;
  virtual uint8_t* GetData() = 0;
  int Width() const { return this->width; }
  int Height() const { return this->height; }

protected:
  int width = 0;
  int height = 0;
};
} // namespace F
