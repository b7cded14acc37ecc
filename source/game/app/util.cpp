/*
 * Collects facts about the machine for the start-up and the log: version texts, the OS text, the
 * display's usable modes and an OpenGL report. GetDisplayModes opens a null Irrlicht device only
 * to read the raw mode list, which FilterDisplayModes narrows and sorts. ChooseDisplayMode then
 * relies on that ascending order to take the largest fitting mode from the back.
 */
#include "game/app/util.h"

#include "game/app/posix/platform.h"
#include "game/gui/uiscaler.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdio>
#include <irrlicht.h>
#include <vector>

F::String GetProductVersion() { return F::String(TRAMIX_VERSION); }

F::String ShortVersion(const F::String& version)
{
  int major = 0;
  int minor = 0;
  // sscanf must convert both numbers: "5" alone converts one and gives the empty text, while "2.7"
  // gives "2.07" through the %02d.
  if (std::sscanf(version.AsCharPtr(), "%d.%d", &major, &minor) != 2)
    return F::String();
  return F::String::FromFormat("%d.%02d", major, minor);
}

F::String GetOsDescription() { return Platform::OsDescription(); }

F::Array<DisplayMode> FilterDisplayModes(const F::Array<RawDisplayMode>& modes)
{
  std::vector<DisplayMode> usable;
  for (const RawDisplayMode& mode : modes)
  {
    if (mode.width == 0 || mode.height == 0 || (mode.depth != 32 && mode.depth != 24))
      continue;
    if (mode.width < 1024 || mode.height < 640)
      continue;
    const float ratio = static_cast<float>(mode.width) / static_cast<float>(mode.height);
    // The ratio is width over height: 1920 x 1080 gives 1.78 and stays, while 2560 x 1080 gives
    // 2.37 and is dropped.
    if (ratio < 1.2f || ratio > 1.8277777f)
      continue;
    const DisplayMode size{mode.width, mode.height};
    // Several depths can repeat one size in the raw list, so 1920 x 1080 at 24 and at 32 bits
    // becomes a single entry.
    if (std::find(usable.begin(), usable.end(), size) == usable.end())
      usable.push_back(size);
  }
  std::sort(usable.begin(), usable.end(), [](const DisplayMode& a, const DisplayMode& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  F::Array<DisplayMode> result;
  for (const DisplayMode& mode : usable)
    result.Append(mode);
  return result;
}

F::Array<DisplayMode> GetDisplayModes()
{
  F::Array<RawDisplayMode> raw;
  // A null device reads the display's mode list without opening a window.
  irr::SIrrlichtCreationParameters params;
  params.DriverType = irr::video::EDT_NULL;
  params.LoggingLevel = irr::ELL_NONE;
  irr::IrrlichtDevice* device = irr::createDeviceEx(params);
  // With no device, the empty raw list goes through the filter and gives no modes rather than an
  // error.
  if (device == nullptr)
    return FilterDisplayModes(raw);
  irr::video::IVideoModeList* list = device->getVideoModeList();
  for (irr::s32 i = 0; list != nullptr && i < list->getVideoModeCount(); ++i)
  {
    const irr::core::dimension2du size = list->getVideoModeResolution(i);
    raw.Append(RawDisplayMode{static_cast<int>(size.Width), static_cast<int>(size.Height), list->getVideoModeDepth(i)});
  }
  // The modes were copied out before the device's reference is released.
  device->drop();
  return FilterDisplayModes(raw);
}

F::String GetRendererReport(irr::video::IVideoDriver* driver)
{
  if (driver == nullptr)
    return F::String();
  auto text = [](GLenum name) {
    const GLubyte* value = glGetString(name);
    return value ? F::String::FromUtf8(reinterpret_cast<const char*>(value)) : F::String("unknown");
  };
  F::String report;
  report.Append("\t" + text(GL_VENDOR) + " " + text(GL_RENDERER) + " " + text(GL_VERSION) + "\n");
  report.Append("\tShadingLanguageVersion\t: " + text(0x8B8C) + "\n");
  report.Append(F::String("\tNonPowerOf2Textures\t\t: ") +
                (driver->queryFeature(irr::video::EVDF_TEXTURE_NPOT) ? "yes" : "no") + "\n");
  report.Append("\tNonSquareTextures\t\t: yes\n");
  const irr::io::IAttributes& attributes = driver->getDriverAttributes();
  report.Append(F::String::FromFormat("\tNumSimultaneousRTs\t\t: %u\n",
                                      static_cast<unsigned>(attributes.getAttributeAsInt("MaxMultipleRenderTargets"))));
  report.Append(F::String::FromFormat("\tMaxTextureSize\t\t\t: %u\n",
                                      static_cast<unsigned>(attributes.getAttributeAsInt("MaxTextureSize"))));
  return report;
}

DisplayMode ChooseDisplayMode(const F::Array<DisplayMode>& modes, DisplayMode configured, bool forceSize,
                              DisplayMode desktop, bool& chosen)
{
  chosen = false;
  // A listed configured size needs no write-back, so chosen stays false on every early return.
  if (modes.Contains(configured))
    return configured;
  const bool unset = configured.width == 0 && configured.height == 0;
  // A set size that is forced is kept even when unlisted; an empty list also keeps the configured
  // size, which may be 0 x 0.
  if (!unset && forceSize)
    return configured;
  if (modes.IsEmpty())
    return configured;
  chosen = true;
  // Walking back through a list sorted as FilterDisplayModes sorts it, the first mode in the
  // desktop's aspect class is the widest one; when none shares the class, the last and largest
  // mode stays.
  DisplayMode best = modes.Back();
  const int desktopClass = UiScaler::FindAspectClass(desktop.width, desktop.height, 0.000001f);
  for (int i = modes.Size() - 1; i >= 0; --i)
    if (UiScaler::FindAspectClass(modes[i].width, modes[i].height, 0.000001f) == desktopClass)
    {
      best = modes[i];
      break;
    }
  return best;
}
