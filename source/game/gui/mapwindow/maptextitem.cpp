// The city labels of the map: pool, atlas pages, fades and drawing.
#include "game/gui/mapwindow/maptextitem.h"

#include "framework/core/debug.h"
#include "game/gui/mapwindow/mapsprites.h"

#include <algorithm>
#include <cmath>

namespace
{
// Shared by all labels: the atlas pages, four vertices per city index, the live labels, and one
// blend material. Setup builds it and ReleaseAll tears it down. The labels register themselves in
// items.
struct Pool
{
  bool exists = false;
  irr::IrrlichtDevice* device = nullptr;
  std::vector<irr::video::ITexture*> pages;
  std::vector<irr::video::S3DVertex> vertices;
  std::vector<MapTextItem*> items;
  irr::video::SMaterial material;
};

Pool& ThePool()
{
  static Pool pool;
  return pool;
}

constexpr int CellWidth = 256;
constexpr int CellHeight = 32;
// Only the first 18 of a cell's 32 rows hold lettering, so v1 below ends at the text's height and
// not at the cell's.
constexpr int TextRows = static_cast<int>(MapTextItem::Height);
// A capital of the labels' bold 14-pixel font is at most this wide.
constexpr float EstimatedLetterWidth = 12.0f;
constexpr irr::u32 OutlineColour = 0xFF000000u;
constexpr irr::u32 LetterColour = 0xFFFFFFFFu;
} // namespace

void MapTextItem::Setup(irr::IrrlichtDevice* device, int numCities)
{
  Pool& pool = ThePool();
  F_ASSERT_MSG(!pool.exists, "MapTextItem::vertexList == nullptr");
  F_ASSERT_MSG(numCities > 0, "numCities > 0");
  pool.exists = true;
  pool.device = device;
  pool.vertices.assign(static_cast<size_t>(numCities) * 4, irr::video::S3DVertex());
  for (int n = 0; n < numCities; ++n)
  {
    // Cells go 16 down and 2 across, 32 per page. For example, n = 21 lands in column 1 and row 5,
    // giving u 0.5 to 1 and v 160/512 to 178/512. n = 37 lands at the same cell on page 1.
    const int column = (n >> 4) & 1, row = n & 15;
    const float u0 = column * CellWidth / float(PageSize), u1 = (column * CellWidth + CellWidth) / float(PageSize);
    const float v0 = row * CellHeight / float(PageSize), v1 = (row * CellHeight + TextRows) / float(PageSize);
    MapSprites::InitQuad(&pool.vertices[static_cast<size_t>(n) * 4], u0, v0, u1, v1, 0xFFFFFFFFu);
  }
  if (device != nullptr)
    for (int p = 0; p < (numCities + LabelsPerPage - 1) / LabelsPerPage; ++p)
      pool.pages.push_back(MapSprites::CreatePage(device->getVideoDriver(), "MapLabelPage", p));
  pool.material = MapSprites::SpriteMaterial(irr::video::EMFN_MODULATE_2X);
  pool.items.reserve(static_cast<size_t>(numCities));
}

void MapTextItem::ReleaseAll()
{
  Pool& pool = ThePool();
  if (!pool.exists)
    return;
  // The labels themselves and their GUI texts are not touched here, so DeleteAll is a separate
  // step.
  if (pool.device != nullptr)
    for (irr::video::ITexture* page : pool.pages)
      pool.device->getVideoDriver()->removeTexture(page);
  pool.pages.clear();
  pool.vertices.clear();
  pool.items.clear();
  pool.exists = false;
  pool.device = nullptr;
}

void MapTextItem::DeleteAll()
{
  // The list is copied because each destructor erases its label from pool.items while the loop
  // runs.
  const std::vector<MapTextItem*> items = ThePool().items;
  for (MapTextItem* item : items)
    delete item;
}

bool MapTextItem::PoolExists() { return ThePool().exists; }

const std::vector<MapTextItem*>& MapTextItem::All() { return ThePool().items; }

MapTextItem::MapTextItem(float x, float y, int index, const std::vector<irr::gui::IGUIFont*>& fonts, int fontIndex)
  : x(x), y(y + 12.0f), index(index),
    font(fontIndex < static_cast<int>(fonts.size()) ? fonts[static_cast<size_t>(fontIndex)] : nullptr)
{
  Pool& pool = ThePool();
  pool.items.push_back(this);
  // Headless, no GUI texts are made, so texts stays all null and RenderAll and the destructor skip
  // them.
  if (pool.device != nullptr)
  {
    const int column = (index >> 4) & 1, row = index & 15;
    const irr::core::vector2di cell(column * CellWidth, row * CellHeight);
    // White letters outlined in black by copies a pixel away on all four diagonals (two would
    // leave the strokes' other edges bare on the light ground): they read on land, roads, routes
    // and relief alike.
    const irr::core::vector2di outline[] = {{0, 0}, {2, 2}, {2, 0}, {0, 2}};
    for (size_t i = 0; i < 4; ++i)
      this->texts[i] =
        MapSprites::AddText(pool.device, this->font, irr::core::recti(0, 0, 254, 16) + outline[i] + cell, OutlineColour);
    // The letters sit at offset (1, 1), one pixel diagonally from each of the four outline copies.
    // Added last, they are drawn over them.
    this->texts[4] = MapSprites::AddText(pool.device, this->font, irr::core::recti(1, 1, 255, 17) + cell, LetterColour);
  }
}

MapTextItem::~MapTextItem()
{
  for (irr::gui::IGUIStaticText* item : this->texts)
    if (item != nullptr)
      item->remove();
  std::vector<MapTextItem*>& items = ThePool().items;
  items.erase(std::remove(items.begin(), items.end(), this), items.end());
}

void MapTextItem::SetText(const std::wstring& value)
{
  this->text = value;
  // Without a font each letter counts as 12 pixels. For example, "Bonn" gives 48 + 2 = 50. Any
  // width is capped at the 256-pixel cell.
  const float lettering = this->font != nullptr ? static_cast<float>(this->font->getDimension(value.c_str()).Width)
                                                : EstimatedLetterWidth * static_cast<float>(value.size());
  // The outline adds a pixel on either side.
  this->width = std::min(lettering + 2.0f, static_cast<float>(CellWidth));
}

irr::video::S3DVertex* MapTextItem::Quad() const
{
  std::vector<irr::video::S3DVertex>& vertices = ThePool().vertices;
  // Only indices below the numCities given to Setup have vertices.
  F_ASSERT_MSG(static_cast<size_t>(this->index) * 4 + 4 <= vertices.size(), "the label has its vertices");
  return &vertices[static_cast<size_t>(this->index) * 4];
}

void MapTextItem::SetAlpha(int alpha) const
{
  irr::video::S3DVertex* quad = this->Quad();
  for (int i = 0; i < 4; ++i)
    quad[i].Color.color = static_cast<irr::u32>(alpha) << 24 | 0xFFFFFFu;
}

void MapTextItem::SetPosition(MapTextItem* item, float x, float y)
{
  // On whole pixels the lettering is drawn texel for pixel; between them it would blur.
  x = std::round(x);
  y = std::round(y);
  // The quad is the full 256-pixel cell and 18 rows. For example, x = 100.4 rounds to 100 and
  // spans −28 to 228.
  MapSprites::MoveQuad(item->Quad(), x - 128.0f, y - 9.0f, x + 128.0f, y + 9.0f);
}

void MapTextItem::FadeIn(float now)
{
  if (this->state != LabelHidden)
    return;
  this->state = LabelFadingIn;
  this->fadeStart = now;
  // Alpha 0 at once, so the label does not flash at its old alpha before the first UpdateFades.
  this->SetAlpha(0);
}

void MapTextItem::FadeOut(float now)
{
  if (this->state != LabelShown)
    return;
  this->state = LabelFadingOut;
  this->fadeStart = now;
}

void MapTextItem::FadeInAgain(float now)
{
  if (this->state != LabelFadingOut)
  {
    this->FadeIn(now);
    return;
  }
  // The fade in starts where the fade out stands, so that the label does not blink.
  const float faded = std::clamp(now - this->fadeStart, 0.0f, FadeMilliseconds);
  this->state = LabelFadingIn;
  // For example, a fade out started at 1000 and, turned at 1100, gets fadeStart 800. t is then
  // 300/400 = 0.75, the same alpha the fade out had reached.
  this->fadeStart = now - (FadeMilliseconds - faded);
}

void MapTextItem::Hide()
{
  this->state = LabelHidden;
  this->fadeStart = -1.0f;
}

void MapTextItem::UpdateFades(float now)
{
  for (MapTextItem* item : ThePool().items)
  {
    if (item->state != LabelFadingIn && item->state != LabelFadingOut)
      continue;
    // t is capped at 1 so the fade ends exactly at full or zero alpha. max(shown, 0) guards
    // against now lying before fadeStart.
    const float t = std::min((now - item->fadeStart) / FadeMilliseconds, 1.0f);
    const float shown = item->state == LabelFadingIn ? t : 1.0f - t;
    item->SetAlpha(static_cast<int>(std::max(shown, 0.0f) * 255.0f));
    if (t >= 1.0f)
    {
      item->state = item->state == LabelFadingIn ? LabelShown : LabelHidden;
      item->fadeStart = -1.0f;
    }
  }
}

void MapTextItem::Collect(std::vector<MapSprites::Sprite>& sprites)
{
  Pool& pool = ThePool();
  for (MapTextItem* item : pool.items)
  {
    const auto page = static_cast<size_t>(item->index / LabelsPerPage);
    // Labels whose page does not exist are left out, which is all of them without a device.
    if (item->state != LabelHidden && page < pool.pages.size())
      sprites.push_back({&pool.material, pool.pages[page], item->Quad()});
  }
}

void MapTextItem::RenderAll(irr::IrrlichtDevice* device)
{
  Pool& pool = ThePool();
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  for (size_t page = 0; page < pool.pages.size(); ++page)
  {
    std::vector<MapTextItem*> onPage;
    // Only labels on this page get their text. The GUI draws every static text, so each page would
    // otherwise also receive other pages' lettering at the same cell positions.
    for (MapTextItem* item : pool.items)
      if (static_cast<size_t>(item->index / LabelsPerPage) == page)
        onPage.push_back(item);
    for (MapTextItem* item : onPage)
      for (irr::gui::IGUIStaticText* text : item->texts)
        if (text != nullptr)
          text->setText(item->text.c_str());
    // The page is cleared to transparent black, so cells of labels with no text stay empty.
    driver->setRenderTarget(pool.pages[page], true, true, irr::video::SColor(0, 0, 0, 0));
    MapSprites::DrawTexts(device);
    driver->setRenderTarget(nullptr, false, false);
    // The texts are emptied again so that they draw nothing on the next page or in the window's
    // own GUI pass.
    for (MapTextItem* item : onPage)
      for (irr::gui::IGUIStaticText* text : item->texts)
        if (text != nullptr)
          text->setText(L"");
  }
}
