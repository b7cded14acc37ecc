#pragma once
// CEGUI::FalagardPicture: a picture that keeps its own proportions whatever the shape of its
// window, as the UI scaler stretches the screen area at 16:9: drawn centred and as large as fits
// inside the window, or, where the look's "Crop" is set, as small as covers the window and cut at
// its edges (a backdrop). The look's image state is drawn with the picture's rectangle as its
// base, so a frame of the look hugs the picture, not the window. The look needs only the image
// states ("WithFrameImage", and "NoFrameImage" for a picture without frame).
#include <CEGUI/WindowRendererSets/Core/StaticImage.h>

namespace CEGUI
{
class FalagardPicture : public FalagardStaticImage
{
public:
  static const String TypeName;
  /// The look's boolean property: cover the window instead of fitting inside it.
  static const String CropProperty;

  explicit FalagardPicture(const String& type);

  /// The picture's rectangle in the window's pixels; the whole window without a picture.
  Rectf getPictureArea() const;
  void render() override;
};
} // namespace CEGUI
