#pragma once
// MapVehicleIcon: the vehicle of a running tour on the map, a number plate with the vehicle's
// registration. Like the city labels, each icon owns a cell (128 x 64) of a 512 x 512 atlas page
// into which its text is rendered once; every frame draws one quad per visible icon. The pool
// is shared by all map windows: created when the first one initialises, grown by a page of 32
// icons when none is free, and shut down with the last window. Without an engine device
// (headless tests) the pool keeps its lists and vertices but has no pages.
#include "game/gui/mapwindow/mapsprites.h"

#include <irrlicht.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

class MapVehicleIcon
{
public:
  static constexpr int IconsPerPage = 32;
  static constexpr int CellWidth = 128;
  static constexpr int CellHeight = 64;
  /// The quads of the first page are a little transparent, those of later pages opaque.
  static constexpr irr::u32 FirstPageColour = 0xC4FFFFFFu;
  static constexpr irr::u32 LaterPageColour = 0xFFFFFFFFu;

  /// Creates the texts, loads the car image (the file path) and adds page 0.
  static void Setup(irr::IrrlichtDevice* device, irr::gui::IGUIFont* font, const irr::io::path& carImage);
  static void Shutdown();
  /// A free icon, waiting to have its text rendered; adds a page when none is free.
  static MapVehicleIcon* Acquire();
  /// Back to the free icons; a waiting icon is never rendered.
  static void Release(MapVehicleIcon* icon);
  /// Moves the icon's quad to be centred on (cx, cy), rounded to whole pixels.
  static void SetQuad(MapVehicleIcon* icon, float cx, float cy, float hw, float hh);
  /// Renders the text of the icons waiting for it; true when a page was drawn again.
  static bool RenderPending(irr::IrrlichtDevice* device);
  static void RenderAll(irr::IrrlichtDevice* device);
  /// Adds the quad of every visible icon, as a frame draws them.
  static void Collect(std::vector<MapSprites::Sprite>& sprites);

  static int NumPages();
  static int NumIcons();
  static bool IsWaiting(const MapVehicleIcon* icon);
  static bool IsActive(const MapVehicleIcon* icon);

  std::wstring text;
  int slot = 0;
  bool visible = true;
  /// The icon's four vertices.
  irr::video::S3DVertex* Quad() const;

private:
  static void AddPage();
  static void RenderPage(irr::IrrlichtDevice* device, int page);
};
