// The host of a game without a window.
#include "headless/headlesshost.h"

namespace Headless
{
HeadlessHost::HeadlessHost() : wallClock(2013, 5, 15, 10, 0, 0) {}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const
{
  // Looks up "section/key", the form the settings map is keyed by; a key never set yields the
  // caller's default.
  const auto found = this->settings.find(std::string(section.AsCharPtr()) + "/" + key.AsCharPtr());
  return found != this->settings.end() ? found->second : defaultValue;
}

bool HeadlessHost::RunScript(const F::String& name)
{
  // Records the name only and returns false, so no script counts as run.
  this->scripts.emplace_back(name.AsCharPtr());
  return false;
}

void HeadlessHost::ShowPanelAlert(int item)
{
  this->panelAlerts.push_back(item);
}

bool HeadlessHost::SwitchToScreen(int group, int subScreen, int argument)
{
  // Records the switch and reports success, so the game carries on as if the screen had changed.
  this->screenSwitches.push_back({group, subScreen, argument});
  return true;
}

void HeadlessHost::AddDebugStat(const F::String& name, const F::String& format, bool)
{
  // Adding a name again replaces its format and resets its value to an empty variant; the
  // alignment flag is ignored.
  this->stats[name.AsCharPtr()] = Stat{format.AsCharPtr(), F::Variant()};
}

void HeadlessHost::SetDebugStat(const F::String& name, const F::Variant& value)
{
  // A value for a name never added is dropped rather than creating an entry.
  const auto found = this->stats.find(name.AsCharPtr());
  if (found != this->stats.end())
    found->second.value = value;
}

void HeadlessHost::RemoveDebugStat(const F::String& name) { this->stats.erase(name.AsCharPtr()); }
} // namespace Headless
