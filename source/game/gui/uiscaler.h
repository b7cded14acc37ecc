#pragma once
// UiScaler: fits the layouts, drawn for 1280 x 800, to the real screen and sorts screen sizes
// into aspect classes. It also holds the one scale of the text: the fonts grow with the screen's
// height, and row and control heights drawn for 1280 x 800 grow with them (TextScale, and for
// the looks the read-only window property "TextScale" that a widget adds with AddTextScale).
#include "framework/util/string.h"

#include <CEGUI/CEGUI.h>

class UiScaler
{
public:
  static const CEGUI::String EventNamespace;
  static const CEGUI::String EventScalingFinished;

  /// Aspect classes: 5:4, 4:3, 16:10, 5:3, 16:9; 6 is no class.
  enum AspectClass
  {
    Aspect5x4 = 0,
    Aspect4x3 = 1,
    Aspect16x10 = 2,
    Aspect5x3 = 3,
    Aspect16x9 = 4,
    NoAspect = 6
  };

  UiScaler(int width, int height);

  /// Makes every area under the root relative, then places "menu_root", "panel_root" and
  /// "screen_root" for the screen's shape and fires "UiScaler/ScalingFinished".
  void Rescale(CEGUI::Window* root);
  float ScaleX() const { return this->scaleX; }
  float ScaleY() const { return this->scaleY; }
  float HeightScale() const { return this->heightScale; }

  /// The scale of the auto-scaled fonts: the display's height over the reference height.
  static float TextScale();
  /// A height drawn for 1280 x 800 at the text's scale, in whole pixels.
  static float TextScaled(float referencePixels);
  /// Gives the window the property "TextScale", which reads TextScale, so that its look can
  /// scale sizes drawn for 1280 x 800 with the text.
  static void AddTextScale(CEGUI::Window* window);

  static int FindAspectClass(int width, int height, float tolerance);
  static int NearestAspectClass(int width, int height);

private:
  struct Size
  {
    int width;
    int height;
  };
  static void MakeRelative(CEGUI::Window* window, Size ref, Size cur);
  static void LayoutAll(CEGUI::Window* window);

  Size refSize;
  Size curSize;
  float scaleY;
  float scaleX;
  float heightScale;
};
