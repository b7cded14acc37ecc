#pragma once
// MapRoadShields: the road-number shields over the map's tiles ("A7" on blue, "B27" on yellow),
// sprites cut from the picture of the map folder ("map/roadshields.png") at the places it lists
// ("map/roadshields.tsv") for each scale that shows them. A view shows the shields of the scale
// its finest tiles are drawn at (MapNavigation::ShieldScale), drawn texel for pixel like the city
// names, and only those that lie whole inside the window and keep clear of every name shown
// (MapNavigation::PlaceShields): the window's edge never cuts one, and the names, which the
// player reads to find his way, win over the road numbers, as the vehicles do, which move. Shared by all map windows; without an
// engine device (headless tests) there are none.
#include "game/gui/mapwindow/mapnavigation.h"
#include "game/gui/mapwindow/mapsprites.h"

#include <irrlicht.h>

#include <string>
#include <vector>

class MapRoadShields
{
public:
  /// A shield's place in map pixels, at one scale, and its cell in the picture.
  struct Shield
  {
    int scale = 0;
    float x = 0, y = 0;
    std::string road;
    bool federal = false;
    int left = 0, top = 0, width = 0, height = 0;
  };

  /// Reads the places and the picture from the data folder (ending in "/"); a map without them
  /// shows no shields, with a warning.
  static void Load(irr::IrrlichtDevice* device, const std::string& dataFolder);
  static void Release();
  /// The shields of the places' lines ("scale x y road kind left top width height", tabs between);
  /// comment lines ("#") are skipped, and a line that does not read is left out with a warning.
  static std::vector<Shield> Parse(const std::string& text);

  /// Shows the shields that the applied view keeps beside the names and the vehicles' plates
  /// (`covering`, window pixels) and hides the others.
  static void Place(const MapNavigation& nav, const std::vector<MapNavigation::LabelBox>& covering);
  /// Adds the quad of every shown shield, as a frame draws them.
  static void Collect(std::vector<MapSprites::Sprite>& sprites);
  static int NumShown();
};
