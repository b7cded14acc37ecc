// The road shields of the map: places, picture, choice per view and drawing.
#include "game/gui/mapwindow/maproadshields.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/textreader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
// Holds every road shield for all map windows: the picture, the parsed places, four vertices per
// shield at index i * 4, and one shown flag per shield. Load fills it, Place sets the flags and
// positions for a view, and Collect reads them when a frame is drawn.
struct Pool
{
  irr::IrrlichtDevice* device = nullptr;
  irr::video::ITexture* picture = nullptr;
  std::vector<MapRoadShields::Shield> shields;
  std::vector<irr::video::S3DVertex> vertices;
  std::vector<bool> shown;
  irr::video::SMaterial material;
};

Pool& ThePool()
{
  static Pool pool;
  return pool;
}

// Returns an empty string when the stream does not open, so Parse then yields no shields and Load
// warns.
std::string ReadText(const std::string& path)
{
  F::Ptr<F::Io::TextReader> reader(new F::Io::TextReader);
  reader->SetStream(F::Io::IoDevice::Instance()->CreateStream(F::Io::URI(F::String(path.c_str()))));
  if (!reader->Open())
    return {};
  const F::String text = reader->ReadAll();
  reader->Close();
  return text.AsCharPtr();
}
} // namespace

std::vector<MapRoadShields::Shield> MapRoadShields::Parse(const std::string& text)
{
  std::vector<Shield> shields;
  std::istringstream lines(text);
  std::string line;
  // Expects one shield per line, for example "2\t10.5\t20\tA7\tmotorway\t0\t0\t40\t20", which
  // reads 9 fields and is kept.
  while (std::getline(lines, line))
  {
    if (line.empty() || line[0] == '#')
      continue;
    Shield shield;
    char road[32] = {}, kind[16] = {};
    // The %31[^\t] and %15[^\t] fields stop at the next tab, so a road or kind name cannot overrun
    // its buffer. A missing field leaves the count below 9 and drops the line.
    const int fields = std::sscanf(line.c_str(), "%d\t%f\t%f\t%31[^\t]\t%15[^\t]\t%d\t%d\t%d\t%d", &shield.scale, &shield.x,
                                   &shield.y, road, kind, &shield.left, &shield.top, &shield.width, &shield.height);
    const std::string kindName = kind;
    if (fields != 9 || shield.scale <= 0 || shield.width <= 0 || shield.height <= 0 ||
        (kindName != "motorway" && kindName != "federal"))
    {
      F::Warning("A road shield of the map cannot be read; it is left out: '%s'", line.c_str());
      continue;
    }
    shield.road = road;
    shield.federal = kindName == "federal";
    shields.push_back(shield);
  }
  return shields;
}

void MapRoadShields::Load(irr::IrrlichtDevice* device, const std::string& dataFolder)
{
  Pool& pool = ThePool();
  F_ASSERT_MSG(pool.device == nullptr, "the road shields are loaded once");
  if (device == nullptr)
    return;
  pool.device = device;
  pool.picture = device->getVideoDriver()->getTexture((dataFolder + "map/roadshields.png").c_str());
  const std::string places = dataFolder + "map/roadshields.tsv";
  // Without the picture the places are not read at all, so an empty shield list covers both
  // failures and the warning below is the only one given.
  pool.shields = pool.picture != nullptr ? Parse(ReadText(places)) : std::vector<Shield>();
  if (pool.shields.empty())
  {
    F::Warning("The map's road shields cannot be read ('%s'); the map shows none.", places.c_str());
    return;
  }
  const irr::core::dimension2du size = pool.picture->getOriginalSize();
  const float w = static_cast<float>(size.Width), h = static_cast<float>(size.Height);
  pool.vertices.assign(pool.shields.size() * 4, irr::video::S3DVertex());
  pool.shown.assign(pool.shields.size(), false);
  for (size_t i = 0; i < pool.shields.size(); ++i)
  {
    const Shield& s = pool.shields[i];
    // Texture coordinates are the shield's cell divided by the picture's size. For example, left
    // 40 and width 40 on a 256-pixel-wide picture give u from 0.15625 to 0.3125. The positions are
    // set later by Place.
    MapSprites::InitQuad(&pool.vertices[i * 4], static_cast<float>(s.left) / w, static_cast<float>(s.top) / h,
                         static_cast<float>(s.left + s.width) / w, static_cast<float>(s.top + s.height) / h,
                         0xFFFFFFFFu);
  }
  pool.material = MapSprites::SpriteMaterial(irr::video::EMFN_MODULATE_1X);
}

void MapRoadShields::Release()
{
  Pool& pool = ThePool();
  if (pool.device != nullptr && pool.picture != nullptr)
    pool.device->getVideoDriver()->removeTexture(pool.picture);
  // Resetting the pool clears the shields and flags, so Collect and NumShown then see none, and
  // Load may run again.
  pool = Pool();
}

void MapRoadShields::Place(const MapNavigation& nav, const std::vector<MapNavigation::LabelBox>& covering)
{
  Pool& pool = ThePool();
  // Only shields listed for the scale of the applied view's zoom take part. All others stay hidden
  // because their flag was cleared above.
  const int scale = MapNavigation::ShieldScale(nav.Applied().z);
  std::vector<MapNavigation::LabelBox> boxes;
  std::vector<size_t> candidates;
  for (size_t i = 0; i < pool.shields.size(); ++i)
  {
    pool.shown[i] = false;
    const Shield& s = pool.shields[i];
    if (s.scale != scale)
      continue;
    float px = 0, py = 0;
    nav.MapToWindow(s.x, s.y, px, py);
    // On whole pixels the picture is drawn texel for pixel.
    const float left = std::round(px - static_cast<float>(s.width) / 2.0f);
    const float top = std::round(py - static_cast<float>(s.height) / 2.0f);
    const float right = left + static_cast<float>(s.width), bottom = top + static_cast<float>(s.height);
    // Far outside the window a shield need not be weighed at all.
    if (right < -100.0f || bottom < -100.0f || left > 2.0f * nav.halfWidth + 100.0f ||
        top > 2.0f * nav.halfHeight + 100.0f)
      continue;
    MapSprites::MoveQuad(&pool.vertices[i * 4], left, top, right, bottom);
    // Motorways before federal roads, as their order in the places already has it.
    boxes.push_back({left, top, right, bottom, 1, static_cast<int>(i)});
    candidates.push_back(i);
  }
  // kept[k] answers for boxes[k], and candidates[k] maps it back to the shield's index. The two
  // vectors therefore must stay pushed in step.
  const std::vector<bool> kept = nav.PlaceShields(boxes, covering);
  for (size_t k = 0; k < candidates.size(); ++k)
    pool.shown[candidates[k]] = kept[k];
}

void MapRoadShields::Collect(std::vector<MapSprites::Sprite>& sprites)
{
  Pool& pool = ThePool();
  // The pointer into vertices stays valid until the next Load or Release reallocates the vector.
  for (size_t i = 0; i < pool.shields.size(); ++i)
    if (pool.shown[i])
      sprites.push_back({&pool.material, pool.picture, &pool.vertices[i * 4]});
}

int MapRoadShields::NumShown()
{
  const std::vector<bool>& shown = ThePool().shown;
  return static_cast<int>(std::count(shown.begin(), shown.end(), true));
}
