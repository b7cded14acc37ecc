#pragma once
// SettingsLimits: the sane range of every numeric setting the game reads, brought into force
// once after the settings file is read, and the window's size kept within the display's. A value
// typed wrong in settings.ini (a window of 20000 pixels, a line buffer of two billion lines)
// would otherwise have the start ask for gigabytes; it is clamped with a warning that names the
// key, so the player sees in the log what was changed.
#include "framework/app/settings.h"
#include "game/app/util.h"

#include <vector>

/// A numeric key and its range; `whole` keys are read with GetInt, the others with GetFloat.
struct SettingLimit
{
  const char* section;
  const char* key;
  bool whole;
  float minimum;
  float maximum;
};

class SettingsLimits
{
public:
  /// Every numeric key the game reads, with its range.
  static const std::vector<SettingLimit>& Table();
  /// Brings every key of the table that the settings hold into its range.
  static void Apply(F::App::Settings& settings);
  /// Keeps [display] width and height within the display's size; a size of 0 (no display
  /// known) leaves that side as it is.
  static void FitToDisplay(F::App::Settings& settings, DisplayMode display);
};
