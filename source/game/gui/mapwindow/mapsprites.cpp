// Quads, pages and texts of the map's sprites.
#include "game/gui/mapwindow/mapsprites.h"

#include <cstdio>

namespace MapSprites
{
void InitQuad(irr::video::S3DVertex* quad, float u0, float v0, float u1, float v1, irr::u32 argb)
{
  // Vertex order is top-left, top-right, bottom-left, bottom-right, so u alternates between u0 and
  // u1 while v changes after the first two.
  const float u[4] = {u0, u1, u0, u1};
  const float v[4] = {v0, v0, v1, v1};
  for (int i = 0; i < 4; ++i)
  {
    // The position is zeroed here. MoveQuad places the quad later, once it knows where.
    quad[i].Pos.set(0.0f, 0.0f, 0.0f);
    quad[i].Normal.set(0.0f, 0.0f, 1.0f);
    quad[i].Color.color = argb;
    quad[i].TCoords.set(u[i], v[i]);
  }
}

void MoveQuad(irr::video::S3DVertex* quad, float x0, float y0, float x1, float y1)
{
  quad[0].Pos.set(x0, y0, 0.0f);
  quad[1].Pos.set(x1, y0, 0.0f);
  quad[2].Pos.set(x0, y1, 0.0f);
  quad[3].Pos.set(x1, y1, 0.0f);
}

void UseMaterial(irr::video::IVideoDriver* driver, const irr::video::SMaterial& material)
{
  // The material is set both as the driver's 2D material and as the current one, so
  // draw2DVertexPrimitiveList uses it.
  driver->getMaterial2D() = material;
  driver->setMaterial(material);
}

void DrawQuad(irr::video::IVideoDriver* driver, const irr::video::S3DVertex* quad)
{
  // The two triangles (0, 1, 2) and (1, 3, 2) split the quad along the diagonal from top-right to
  // bottom-left, in the vertex order of InitQuad.
  static const irr::u16 indices[6] = {0, 1, 2, 1, 3, 2};
  driver->draw2DVertexPrimitiveList(quad, 4, indices, 2, irr::video::EVT_STANDARD, irr::scene::EPT_TRIANGLES,
                                    irr::video::EIT_16BIT);
}

irr::core::rectf Bounds(const irr::video::S3DVertex* quad)
{
  irr::core::rectf box(quad[0].Pos.X, quad[0].Pos.Y, quad[0].Pos.X, quad[0].Pos.Y);
  for (int i = 1; i < 4; ++i)
    box.addInternalPoint(quad[i].Pos.X, quad[i].Pos.Y);
  return box;
}

void DrawSprites(irr::video::IVideoDriver* driver, const std::vector<Sprite>& sprites, const PixelRect* clip)
{
  const irr::video::SMaterial* material = nullptr;
  const irr::video::ITexture* page = nullptr;
  for (const Sprite& sprite : sprites)
  {
    if (clip != nullptr)
    {
      const irr::core::rectf box = Bounds(sprite.quad);
      if (!PixelRect::Reach(box.UpperLeftCorner.X, box.UpperLeftCorner.Y, box.LowerRightCorner.X, box.LowerRightCorner.Y)
             .Overlaps(*clip))
        continue;
    }
    // Driver state changes only when the material or page differs from the previous sprite.
    // Collecting sprites of one pool together therefore keeps the switches few.
    if (sprite.material != material || sprite.page != page)
    {
      material = sprite.material;
      page = sprite.page;
      // The material is shared by a whole pool, so its first texture is rewritten to this sprite's
      // page before it is applied.
      sprite.material->setTexture(0, sprite.page);
      UseMaterial(driver, *sprite.material);
    }
    DrawQuad(driver, sprite.quad);
  }
}

irr::video::ITexture* CreatePage(irr::video::IVideoDriver* driver, const char* kind, int number)
{
  char name[64];
  // For example, kind "MapLabelPage" and number 3 give the texture name "MapLabelPage3". The
  // buffer truncates names longer than 63 characters.
  std::snprintf(name, sizeof name, "%s%d", kind, number);
  return driver->addRenderTargetTexture(irr::core::dimension2du(512, 512), name, irr::video::ECF_A8R8G8B8);
}

irr::video::SMaterial SpriteMaterial(irr::video::E_MODULATE_FUNC modulate)
{
  irr::video::SMaterial material;
  material.MaterialType = irr::video::EMT_ONETEXTURE_BLEND;
  material.MaterialTypeParam =
    irr::video::pack_textureBlendFunc(irr::video::EBF_SRC_ALPHA, irr::video::EBF_ONE_MINUS_SRC_ALPHA, modulate,
                                      irr::video::EAS_VERTEX_COLOR | irr::video::EAS_TEXTURE);
  material.Lighting = false;
  // Sprites ignore and leave the depth buffer, so only their order in the list decides which
  // covers which.
  material.ZBuffer = irr::video::ECFN_NEVER;
  material.ZWriteEnable = false;
  material.BackfaceCulling = false;
  material.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP_TO_EDGE;
  material.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP_TO_EDGE;
  // Sprites are drawn texel for pixel: the nearest texel keeps their letters sharp, where the
  // engine's 2D offset of 3/8 pixel would blend each with its neighbour.
  material.TextureLayer[0].BilinearFilter = false;
  // Only colour is written. The target's alpha stays as it was, unlike the texts, which write it.
  material.ColorMask = irr::video::ECP_RGB;
  return material;
}

irr::gui::IGUIStaticText* AddText(irr::IrrlichtDevice* device, irr::gui::IGUIFont* font, const irr::core::recti& rect,
                                  irr::u32 argb)
{
  irr::gui::IGUIStaticText* text = device->getGUIEnvironment()->addStaticText(L"", rect, false, true, nullptr, -1, false);
  text->setOverrideFont(font);
  text->setOverrideColor(irr::video::SColor(argb));
  text->enableOverrideColor(true);
  text->setTextAlignment(irr::gui::EGUIA_CENTER, irr::gui::EGUIA_CENTER);
  return text;
}

void DrawTexts(irr::IrrlichtDevice* device)
{
  // The texts draw with the engine's own 2D states, which write the page's alpha.
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // The 2D material override is switched off only while the GUI draws, then on again for the
  // sprites drawn after.
  driver->enableMaterial2D(false);
  device->getGUIEnvironment()->drawAll();
  driver->enableMaterial2D(true);
}
} // namespace MapSprites
