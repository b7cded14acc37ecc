// The vehicle icons of the map: pool, atlas pages, rendering of the plates and drawing.
#include "game/gui/mapwindow/mapvehicleicon.h"

#include "framework/core/debug.h"
#include "game/gui/mapwindow/mapsprites.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shared by all vehicle icons: one page and one vertex block per group of icons, three GUI texts
// reused for every plate, and the icons in three lists. An icon is free, waiting (acquired but its
// plate not yet rendered), or active (rendered and drawn).
struct Pool
{
  irr::IrrlichtDevice* device = nullptr;
  irr::gui::IGUIFont* font = nullptr;
  irr::video::ITexture* carImage = nullptr;
  irr::gui::IGUIStaticText* texts[3] = {nullptr, nullptr, nullptr};
  std::vector<irr::video::ITexture*> pages;
  std::vector<std::vector<irr::video::S3DVertex>> vertexBlocks;
  std::vector<std::unique_ptr<MapVehicleIcon>> all;
  std::vector<MapVehicleIcon*> free;
  std::vector<MapVehicleIcon*> waiting;
  std::list<MapVehicleIcon*> active;
  irr::video::SMaterial material;
};

Pool& ThePool()
{
  static Pool pool;
  return pool;
}

void CellOrigin(int slot, int& x, int& y)
{
  // The slot's low three bits pick the row and the next two the column. For example, slot 13 gives
  // column 1 and row 5, so x = CellWidth and y = 5 × CellHeight.
  x = ((slot >> 3) & 3) * MapVehicleIcon::CellWidth;
  y = (slot & 7) * MapVehicleIcon::CellHeight;
}
} // namespace

void MapVehicleIcon::Setup(irr::IrrlichtDevice* device, irr::gui::IGUIFont* font, const irr::io::path& carImage)
{
  Pool& pool = ThePool();
  pool.device = device;
  pool.font = font;
  if (device != nullptr)
  {
    // Two copies offset by two pixels share one colour. The black copy between them is added last,
    // so it draws on top.
    pool.texts[0] = MapSprites::AddText(device, font, irr::core::recti(0, 0, 126, 62), 0xFFC4C4C4u);
    pool.texts[1] = MapSprites::AddText(device, font, irr::core::recti(2, 2, 128, 64), 0xFFC4C4C4u);
    pool.texts[2] = MapSprites::AddText(device, font, irr::core::recti(1, 1, 127, 63), 0xFF000000u);
    pool.carImage = device->getVideoDriver()->getTexture(carImage);
    if (pool.carImage == nullptr)
      F::Warning("The map's vehicle image '%s' cannot be read; the vehicles show their registrations only.",
                 carImage.c_str());
  }
  pool.material = MapSprites::SpriteMaterial(irr::video::EMFN_MODULATE_1X);
  // The first page's vertices and free icons exist even without a device, so Acquire works in
  // headless tests.
  AddPage();
}

void MapVehicleIcon::Shutdown()
{
  Pool& pool = ThePool();
  if (pool.device != nullptr)
  {
    irr::video::IVideoDriver* driver = pool.device->getVideoDriver();
    for (irr::video::ITexture* page : pool.pages)
      driver->removeTexture(page);
    if (pool.carImage != nullptr)
      driver->removeTexture(pool.carImage);
    for (irr::gui::IGUIStaticText* text : pool.texts)
      text->remove();
  }
  // Assigning a fresh pool destroys every icon through its unique_ptr. Pointers held by callers
  // are invalid afterwards.
  pool = Pool();
}

void MapVehicleIcon::AddPage()
{
  Pool& pool = ThePool();
  // The page number is the count of blocks before this one. Each page's icons get slots continuing
  // from the last, so slot / IconsPerPage names the page.
  const int number = static_cast<int>(pool.vertexBlocks.size());
  if (pool.device != nullptr)
    pool.pages.push_back(MapSprites::CreatePage(pool.device->getVideoDriver(), "MapIconPage", number));
  std::vector<irr::video::S3DVertex> block(IconsPerPage * 4);
  // Every icon's vertex colour is fixed per page here, one value for page 0 and another for all
  // later pages.
  const irr::u32 colour = number == 0 ? FirstPageColour : LaterPageColour;
  for (int cell = 0; cell < IconsPerPage; ++cell)
  {
    int x = 0, y = 0;
    CellOrigin(cell, x, y);
    MapSprites::InitQuad(&block[static_cast<size_t>(cell) * 4], x / 512.0f, y / 512.0f, (x + CellWidth) / 512.0f,
                         (y + CellHeight) / 512.0f, colour);
  }
  pool.vertexBlocks.push_back(std::move(block));
  const int first = static_cast<int>(pool.all.size());
  for (int n = 0; n < IconsPerPage; ++n)
  {
    pool.all.push_back(std::make_unique<MapVehicleIcon>());
    pool.all.back()->slot = first + n;
    pool.free.push_back(pool.all.back().get());
  }
}

MapVehicleIcon* MapVehicleIcon::Acquire()
{
  Pool& pool = ThePool();
  if (pool.free.empty())
    AddPage();
  // Icons are reused last-released first. The icon waits until RenderPending draws its plate, and
  // only then does Collect draw it.
  MapVehicleIcon* icon = pool.free.back();
  pool.free.pop_back();
  icon->visible = true;
  pool.waiting.push_back(icon);
  return icon;
}

void MapVehicleIcon::Release(MapVehicleIcon* icon)
{
  Pool& pool = ThePool();
  pool.active.remove(icon);
  pool.waiting.erase(std::remove(pool.waiting.begin(), pool.waiting.end(), icon), pool.waiting.end());
  // The check keeps an icon released twice from appearing twice in free, where Acquire would hand
  // it out twice.
  if (std::find(pool.free.begin(), pool.free.end(), icon) == pool.free.end())
    pool.free.push_back(icon);
}

irr::video::S3DVertex* MapVehicleIcon::Quad() const
{
  Pool& pool = ThePool();
  return &pool.vertexBlocks[static_cast<size_t>(this->slot / IconsPerPage)]
                           [static_cast<size_t>(this->slot % IconsPerPage) * 4];
}

void MapVehicleIcon::SetQuad(MapVehicleIcon* icon, float cx, float cy, float hw, float hh)
{
  // On whole pixels the registration is drawn texel for pixel; between them it would blur.
  cx = std::round(cx);
  cy = std::round(cy);
  MapSprites::MoveQuad(icon->Quad(), cx - hw, cy - hh, cx + hw, cy + hh);
}

void MapVehicleIcon::RenderPage(irr::IrrlichtDevice* device, int page)
{
  Pool& pool = ThePool();
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // The page is drawn whole: cleared, then every active icon's plate and text.
  driver->setRenderTarget(pool.pages[static_cast<size_t>(page)], true, true, irr::video::SColor(0, 0, 0, 0));
  irr::video::SMaterial plate;
  plate.setTexture(0, pool.carImage);
  plate.MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
  plate.Lighting = false;
  plate.ZBuffer = irr::video::ECFN_NEVER;
  plate.ZWriteEnable = false;
  plate.BackfaceCulling = false;
  plate.TextureLayer[0].TextureWrapU = irr::video::ETC_CLAMP_TO_EDGE;
  plate.TextureLayer[0].TextureWrapV = irr::video::ETC_CLAMP_TO_EDGE;
  irr::video::S3DVertex quad[4];
  // v runs only from 0 to 0.5, so the plate is the upper half of the car image stretched over the
  // cell.
  MapSprites::InitQuad(quad, 0.0f, 0.0f, 1.0f, 0.5f, 0xFFFFFFFFu);
  for (MapVehicleIcon* icon : pool.active)
  {
    if (icon->slot / IconsPerPage != page)
      continue;
    int x = 0, y = 0;
    CellOrigin(icon->slot % IconsPerPage, x, y);
    if (pool.carImage != nullptr)
    {
      MapSprites::MoveQuad(quad, static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + CellWidth),
                           static_cast<float>(y + CellHeight));
      MapSprites::UseMaterial(driver, plate);
      MapSprites::DrawQuad(driver, quad);
    }
    const irr::core::vector2di offsets[3] = {{0, 0}, {2, 2}, {1, 1}};
    for (int t = 0; t < 3; ++t)
    {
      irr::gui::IGUIStaticText* text = pool.texts[t];
      const irr::core::recti rect = text->getRelativePosition();
      // Each text keeps its size and moves to this icon's cell, so one set of three texts serves
      // all icons in turn.
      text->setRelativePosition(irr::core::recti(irr::core::vector2di(x, y) + offsets[t], rect.getSize()));
      text->setText(icon->text.c_str());
    }
    // The GUI is drawn once per icon because the three texts can hold only one registration at a
    // time.
    MapSprites::DrawTexts(device);
    for (irr::gui::IGUIStaticText* text : pool.texts)
      text->setText(L"");
  }
  driver->setRenderTarget(nullptr, false, false);
}

bool MapVehicleIcon::RenderPending(irr::IrrlichtDevice* device)
{
  Pool& pool = ThePool();
  if (pool.waiting.empty())
    return false;
  std::vector<bool> pages(pool.pages.size(), false);
  for (MapVehicleIcon* icon : pool.waiting)
  {
    // Waiting icons become active before rendering, so RenderPage, which walks the active list,
    // includes them. Each page with a new icon is rendered once, however many icons arrived.
    pool.active.push_back(icon);
    pages[static_cast<size_t>(icon->slot / IconsPerPage)] = true;
  }
  pool.waiting.clear();
  for (size_t page = 0; page < pages.size(); ++page)
    if (pages[page])
      RenderPage(device, static_cast<int>(page));
  return true;
}

void MapVehicleIcon::RenderAll(irr::IrrlichtDevice* device)
{
  // Every page is redrawn whole from the active icons. Waiting icons stay waiting.
  for (int page = 0; page < static_cast<int>(ThePool().pages.size()); ++page)
    RenderPage(device, page);
}

void MapVehicleIcon::Collect(std::vector<MapSprites::Sprite>& sprites)
{
  Pool& pool = ThePool();
  for (MapVehicleIcon* icon : pool.active)
  {
    const auto page = static_cast<size_t>(icon->slot / IconsPerPage);
    // Icons need both the visible flag and an existing page, so headless nothing is collected.
    if (icon->visible && page < pool.pages.size())
      sprites.push_back({&pool.material, pool.pages[page], icon->Quad()});
  }
}

int MapVehicleIcon::NumPages() { return static_cast<int>(ThePool().vertexBlocks.size()); }
int MapVehicleIcon::NumIcons() { return static_cast<int>(ThePool().all.size()); }

bool MapVehicleIcon::IsWaiting(const MapVehicleIcon* icon)
{
  const auto& waiting = ThePool().waiting;
  // This is a linear search through the list, as is the one for active icons below.
  return std::find(waiting.begin(), waiting.end(), icon) != waiting.end();
}

bool MapVehicleIcon::IsActive(const MapVehicleIcon* icon)
{
  const auto& active = ThePool().active;
  return std::find(active.begin(), active.end(), icon) != active.end();
}
