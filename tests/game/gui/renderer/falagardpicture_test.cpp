// The skin's picture window: its image drawn with its own proportions, centred inside the window
// or covering it, whatever the window's shape and however it changes.
#include "game/gui/renderer/falagardpicture.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using CEGUI::FalagardPicture;

/// An image of a given size that keeps the rectangles it was drawn into.
class DrawnImage : public CEGUI::Image
{
public:
  explicit DrawnImage(const CEGUI::String& name) : name(name) {}
  explicit DrawnImage(const CEGUI::XMLAttributes& attributes) : name(attributes.getValueAsString("name")) {}

  const CEGUI::String& getName() const override { return this->name; }
  const CEGUI::Sizef& getRenderedSize() const override { return this->size; }
  const CEGUI::Vector2f& getRenderedOffset() const override { return this->offset; }
  void render(CEGUI::GeometryBuffer&, const CEGUI::Rectf& area, const CEGUI::Rectf*,
              const CEGUI::ColourRect&) const override
  {
    this->drawn.push_back(area);
  }
  void notifyDisplaySizeChanged(const CEGUI::Sizef&) override {}

  CEGUI::Sizef size{0.0f, 0.0f};
  mutable std::vector<CEGUI::Rectf> drawn;

private:
  CEGUI::String name;
  CEGUI::Vector2f offset{0.0f, 0.0f};
};

class FalagardPictureTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    auto& images = CEGUI::ImageManager::getSingleton();
    if (!images.isImageTypeAvailable("DrawnImage"))
      images.addImageType<DrawnImage>("DrawnImage");
    image = &static_cast<DrawnImage&>(images.create("DrawnImage", "picture_test/photo"));
    window = CEGUI::WindowManager::getSingleton().createWindow("TramixLook/Picture", "picture_test");
    // A backdrop is as large as the game's window, larger than the headless display.
    window->setMaxSize(CEGUI::USize(CEGUI::UDim(0.0f, 4096.0f), CEGUI::UDim(0.0f, 4096.0f)));
  }
  void TearDown() override
  {
    CEGUI::WindowManager::getSingleton().destroyWindow(window);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    CEGUI::ImageManager::getSingleton().destroy("picture_test/photo");
  }

  /// Where the picture lands in a window of that size, drawn anew.
  CEGUI::Rectf DrawnIn(float width, float height)
  {
    window->setSize(CEGUI::USize(CEGUI::UDim(0.0f, width), CEGUI::UDim(0.0f, height)));
    image->drawn.clear();
    window->invalidate();
    window->render();
    EXPECT_EQ(1u, image->drawn.size()) << width << " x " << height;
    return image->drawn.empty() ? CEGUI::Rectf() : image->drawn.back();
  }

  DrawnImage* image = nullptr;
  CEGUI::Window* window = nullptr;
};

TEST_F(FalagardPictureTest, ThePictureKeepsItsProportionsCentredInsideTheWindowAsItsShapeChanges)
{
  image->size = CEGUI::Sizef(256.0f, 320.0f);
  window->setProperty("Image", "picture_test/photo");
  auto* picture = dynamic_cast<FalagardPicture*>(window->getWindowRenderer());
  ASSERT_NE(nullptr, picture) << "the skin's pictures are drawn by the picture renderer";
  EXPECT_EQ(CEGUI::Rectf(0, 0, 200, 250), DrawnIn(200, 250));
  EXPECT_EQ(CEGUI::Rectf(14, 0, 214, 250), DrawnIn(227, 250)) << "the screen area stretched at 16:9";
  EXPECT_EQ(CEGUI::Rectf(0, 25, 200, 275), DrawnIn(200, 300));
  EXPECT_EQ(picture->getPictureArea(), DrawnIn(200, 300));
  // Framed, the frame goes round the picture, which keeps its place.
  window->setProperty("FrameEnabled", "true");
  EXPECT_EQ(CEGUI::Rectf(14, 0, 214, 250), DrawnIn(227, 250));
}

TEST_F(FalagardPictureTest, ACroppedPictureCoversTheWindowWithItsProportionsKept)
{
  image->size = CEGUI::Sizef(1920.0f, 1200.0f);
  window->setProperty("Image", "picture_test/photo");
  window->setProperty(FalagardPicture::CropProperty, "true");
  EXPECT_EQ(CEGUI::Rectf(0, 0, 1280, 800), DrawnIn(1280, 800));
  EXPECT_EQ(CEGUI::Rectf(0, -60, 1920, 1140), DrawnIn(1920, 1080));
  EXPECT_EQ(CEGUI::Rectf(-102, 0, 1126, 768), DrawnIn(1024, 768));
}

TEST_F(FalagardPictureTest, AWindowWithoutAPictureDrawsNothing)
{
  EXPECT_NO_THROW(window->render());
  EXPECT_TRUE(image->drawn.empty());
  auto* picture = dynamic_cast<FalagardPicture*>(window->getWindowRenderer());
  ASSERT_NE(nullptr, picture);
  window->setSize(CEGUI::USize(CEGUI::UDim(0.0f, 300.0f), CEGUI::UDim(0.0f, 100.0f)));
  EXPECT_EQ(CEGUI::Rectf(0, 0, 300, 100), picture->getPictureArea());
}
} // namespace
