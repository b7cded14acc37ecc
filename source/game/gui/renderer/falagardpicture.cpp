// CEGUI::FalagardPicture: the picture's rectangle and its drawing through the look.
#include "game/gui/renderer/falagardpicture.h"

#include "game/gui/picturearea.h"

#include <CEGUI/CEGUI.h>

namespace CEGUI
{
const String FalagardPicture::TypeName("Falagard/Picture");
const String FalagardPicture::CropProperty("Crop");

FalagardPicture::FalagardPicture(const String& type) : FalagardStaticImage(type) {}

Rectf FalagardPicture::getPictureArea() const
{
  // The window's rectangle in its own pixels, with its origin at 0,0.
  const Rectf window(Vector2f(0.0f, 0.0f), this->d_window->getPixelSize());
  if (this->d_image == nullptr)
    return window;
  // A window without the "Crop" property fits the picture inside itself instead of covering.
  const bool crop = this->d_window->isPropertyPresent(CropProperty) &&
                    PropertyHelper<bool>::fromString(this->d_window->getProperty(CropProperty));
  // The rectangle is derived from the image's rendered size, the window rectangle and the crop
  // flag.
  return ::PictureArea(this->d_image->getRenderedSize(), window, crop);
}

void FalagardPicture::render()
{
  // Without an image nothing is drawn, not even the frame.
  if (this->d_image == nullptr)
    return;
  const WidgetLookFeel& look = this->getLookNFeel();
  // A look that lacks "NoFrameImage" always uses "WithFrameImage", even while the frame is off.
  const bool framed = this->d_frameEnabled || !look.isStateImageryPresent("NoFrameImage");
  // The picture's rectangle is passed as the base, so the imagery's areas are laid out relative to
  // the picture.
  look.getStateImagery(framed ? "WithFrameImage" : "NoFrameImage").render(*this->d_window, this->getPictureArea());
}
} // namespace CEGUI
