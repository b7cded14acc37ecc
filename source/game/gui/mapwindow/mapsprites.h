#pragma once
// MapSprites: what the map's labels, vehicle icons and tiles share: quads of four vertices in
// pixels of the map's render target, drawn as two triangles in the driver's 2D mode, atlas pages
// rendered by the engine, and the engine GUI static texts that write into them.
#include "game/gui/damageregion.h"

#include <irrlicht.h>

#include <vector>

namespace MapSprites
{
/// A quad as a frame draws it: with the pool's material, whose first texture is the atlas page.
struct Sprite
{
  irr::video::SMaterial* material;
  irr::video::ITexture* page;
  const irr::video::S3DVertex* quad;
};

/// A quad (top-left, top-right, bottom-left, bottom-right) with texture coordinates and colour.
void InitQuad(irr::video::S3DVertex* quad, float u0, float v0, float u1, float v1, irr::u32 argb);
void MoveQuad(irr::video::S3DVertex* quad, float x0, float y0, float x1, float y1);
/// Makes the material the driver's 2D and current material.
void UseMaterial(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material);
/// Draws a quad with the driver's current material, in pixels of the current target.
void DrawQuad(irr::video::IVideoDriver* driver, const irr::video::S3DVertex* quad);
/// The pixels the quad covers: the box around its vertices.
irr::core::rectf Bounds(const irr::video::S3DVertex* quad);
/// Draws the sprites in their order; with a clip rectangle only those whose quad may colour a
/// pixel of it (PixelRect::Reach).
void DrawSprites(irr::video::IVideoDriver* driver, const std::vector<Sprite>& sprites, const PixelRect* clip = nullptr);
/// A 512 x 512 render-target page named after its kind and number.
irr::video::ITexture* CreatePage(irr::video::IVideoDriver* driver, const char* kind, int number);
/// The blended sprite material: the texture's alpha times the vertex alpha.
irr::video::SMaterial SpriteMaterial(irr::video::E_MODULATE_FUNC modulate);
/// An empty, centred static text of the engine GUI with its own colour and font.
irr::gui::IGUIStaticText* AddText(irr::IrrlichtDevice* device, irr::gui::IGUIFont* font, const irr::core::recti& rect,
                                  irr::u32 argb);
/// Draws the engine GUI (the sprites' texts; all others are empty) into the current target.
void DrawTexts(irr::IrrlichtDevice* device);
} // namespace MapSprites
