// F::Db::ImageSeal: the mark and checksum in a database image's application fields.
#include "framework/db/sqlite/imageseal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using F::Db::ImageSeal;

namespace
{
std::vector<uint8_t> SomeImage()
{
  std::vector<uint8_t> image(3000);
  for (size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<uint8_t>(i * 131 + 7);
  // SQLite leaves both fields zero.
  for (size_t i : {60u, 61u, 62u, 63u, 68u, 69u, 70u, 71u})
    image[i] = 0;
  return image;
}
} // namespace

TEST(ImageSeal, AnyFlippedBitBreaksTheSealAndAnUnsealedImageIsTold)
{
  std::vector<uint8_t> image = SomeImage();
  EXPECT_EQ(ImageSeal::Check(image.data(), static_cast<int64_t>(image.size())), ImageSeal::None);
  ImageSeal::Seal(image.data(), static_cast<int64_t>(image.size()));
  ASSERT_EQ(ImageSeal::Check(image.data(), static_cast<int64_t>(image.size())), ImageSeal::Intact);
  EXPECT_EQ(image[68], 'T');
  EXPECT_EQ(image[71], 'S');
  // Every bit of the image, the mark and the checksum included: none leaves it intact, none
  // turns it into an unsealed (old) image.
  for (size_t bit = 0; bit < image.size() * 8; ++bit)
  {
    std::vector<uint8_t> flipped = image;
    flipped[bit / 8] ^= static_cast<uint8_t>(1u << (bit % 8));
    ASSERT_EQ(ImageSeal::Check(flipped.data(), static_cast<int64_t>(flipped.size())), ImageSeal::Broken) << bit;
  }
  for (size_t cut : {1u, 100u, 2000u})
    EXPECT_EQ(ImageSeal::Check(image.data(), static_cast<int64_t>(image.size() - cut)), ImageSeal::Broken) << cut;
  std::vector<uint8_t> longer = image;
  longer.push_back(0);
  EXPECT_EQ(ImageSeal::Check(longer.data(), static_cast<int64_t>(longer.size())), ImageSeal::Broken);
}

TEST(ImageSeal, ImagesWithoutAHeaderStayAsTheyAre)
{
  std::vector<uint8_t> tiny(99, 0x11);
  ImageSeal::Seal(tiny.data(), static_cast<int64_t>(tiny.size()));
  EXPECT_EQ(tiny, std::vector<uint8_t>(99, 0x11));
  EXPECT_EQ(ImageSeal::Check(tiny.data(), static_cast<int64_t>(tiny.size())), ImageSeal::None);
  EXPECT_EQ(ImageSeal::Check(nullptr, 0), ImageSeal::None);
}
