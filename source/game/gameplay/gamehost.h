#pragma once
// Game::Host: what the running game needs of the application around it, in one place. The game
// shell implements it over its data path, frame timer, settings, scripts and screens; a headless
// host stands in for it wherever the game runs without a window.
#include "framework/core/singleton.h"
#include "framework/time/datetime.h"
#include "framework/util/string.h"
#include "framework/util/variant.h"

#include <cstdint>

namespace Game
{
/// The panel item of the messages screen, whose alert announces a new message.
constexpr int MessagesPanelItem = 5;

class Host : public F::Singleton<Host>
{
public:
  /// Becomes the one host; asserts that no other exists.
  Host();
  virtual ~Host();

  /// The data folder, ending in "/".
  virtual F::String DataPath() const = 0;
  /// The frame timer in 100-ns ticks: updated once per frame, never decreasing.
  virtual int64_t FrameTicks() const = 0;
  /// The millisecond tick count from which each opened game reseeds its random source.
  virtual uint32_t TickCount() const = 0;
  /// The computer's local time, from which a new game takes its start date.
  virtual F::DateTime WallClock() const = 0;
  /// A boolean setting, or the default when it is not set.
  virtual bool GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const = 0;
  /// Runs the profile's script of that name; false when scripts are off or it is missing.
  virtual bool RunScript(const F::String& name) = 0;
  /// Plays the alert of the game screen's panel item.
  virtual void ShowPanelAlert(int item) = 0;
  /// Switches the running game's screen; false when there is no such screen.
  virtual bool SwitchToScreen(int group, int subScreen, int argument) = 0;
  /// The debug shell's stat lines, in which the game shows its playing time and its scheduled
  /// and running tours; a host without a shell ignores them.
  virtual void AddDebugStat(const F::String& /*name*/, const F::String& /*format*/, bool /*left*/) {}
  virtual void SetDebugStat(const F::String& /*name*/, const F::Variant& /*value*/) {}
  virtual void RemoveDebugStat(const F::String& /*name*/) {}
};
} // namespace Game
