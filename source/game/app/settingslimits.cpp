// The numeric settings' ranges and their enforcement.
#include "game/app/settingslimits.h"

const std::vector<SettingLimit>& SettingsLimits::Table()
{
  // The lower bounds keep each key's documented meaning of its small values: fpsmax 0 is no
  // cap, autosave_interval 0 no automatic saving, a display side below 800 x 600 (0 among them)
  // the choice of a display mode, linebuffer and history 0 an empty buffer; the shell shows at
  // least one row. The upper bounds lie far beyond any use: the frame cap waits in whole
  // milliseconds, so 1000 frames a second is its finest step; 16384 pixels are the largest side
  // that common OpenGL drivers draw.
  static const std::vector<SettingLimit> table = {
    {"game", "fpsmax", true, 0, 1000},
    {"game", "autosave_interval", true, 0, 24 * 60},
    {"display", "width", true, 0, 16384},
    {"display", "height", true, 0, 16384},
    {"console", "rows", true, 1, 200},
    {"console", "linebuffer", true, 0, 10000},
    {"console", "history", true, 0, 1000},
    {"audio", "volume_master", false, 0.0f, 1.0f},
    {"audio", "volume_music", false, 0.0f, 1.0f},
    {"audio", "volume_effects", false, 0.0f, 1.0f},
  };
  return table;
}

void SettingsLimits::Apply(F::App::Settings& settings)
{
  for (const SettingLimit& limit : Table())
    if (limit.whole)
      settings.ClampInt(limit.section, limit.key, static_cast<int>(limit.minimum), static_cast<int>(limit.maximum));
    else
      settings.ClampFloat(limit.section, limit.key, limit.minimum, limit.maximum);
}

void SettingsLimits::FitToDisplay(F::App::Settings& settings, DisplayMode display)
{
  if (display.width > 0)
    settings.ClampInt("display", "width", 0, display.width);
  if (display.height > 0)
    settings.ClampInt("display", "height", 0, display.height);
}
