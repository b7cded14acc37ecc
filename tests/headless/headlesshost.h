#pragma once
// The host of a game without a window: a fake frame timer, a fixed tick count and wall clock,
// settings held in memory, and scripts, panel alerts and screen switches recorded for tests.
#include "game/gameplay/gamehost.h"

#include <map>
#include <string>
#include <vector>

namespace Headless
{
class HeadlessHost : public Game::Host
{
public:
  HeadlessHost();
  ~HeadlessHost() override;

  F::String DataPath() const override { return F::String::FromUtf8(this->dataPath.c_str()); }
  int64_t FrameTicks() const override { return this->frameTicks; }
  uint32_t TickCount() const override { return this->tickCount; }
  F::DateTime WallClock() const override { return this->wallClock; }
  bool GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const override;
  bool RunScript(const F::String& name) override;
  void ShowPanelAlert(int item) override;
  bool SwitchToScreen(int group, int subScreen, int argument) override;
  void AddDebugStat(const F::String& name, const F::String& format, bool left) override;
  void SetDebugStat(const F::String& name, const F::Variant& value) override;
  void RemoveDebugStat(const F::String& name) override;

  /// The data folder, ending in "/".
  std::string dataPath;
  /// The frame timer, moved on by the game's frames.
  int64_t frameTicks = 0;
  /// What every opened game reseeds its random source from.
  uint32_t tickCount = 1;
  F::DateTime wallClock;
  /// "section/key" to value.
  std::map<std::string, bool> settings;
  std::vector<std::string> scripts;
  std::vector<int> panelAlerts;
  struct ScreenSwitch
  {
    int group;
    int subScreen;
    int argument;
  };
  std::vector<ScreenSwitch> screenSwitches;
  /// The debug stat lines by name, with their format and last value.
  struct Stat
  {
    std::string format;
    F::Variant value;
  };
  std::map<std::string, Stat> stats;
};
} // namespace Headless
