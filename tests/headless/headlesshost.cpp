// The host of a game without a window.
#include "headless/headlesshost.h"

namespace Headless
{
HeadlessHost::HeadlessHost() : wallClock(2013, 5, 15, 10, 0, 0) {}

HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::GetBoolSetting(const F::String& section, const F::String& key, bool defaultValue) const
{
  const auto found = this->settings.find(std::string(section.AsCharPtr()) + "/" + key.AsCharPtr());
  return found != this->settings.end() ? found->second : defaultValue;
}

bool HeadlessHost::RunScript(const F::String& name)
{
  this->scripts.emplace_back(name.AsCharPtr());
  return false;
}

void HeadlessHost::ShowPanelAlert(int item)
{
  this->panelAlerts.push_back(item);
}

bool HeadlessHost::SwitchToScreen(int group, int subScreen, int argument)
{
  this->screenSwitches.push_back({group, subScreen, argument});
  return true;
}
} // namespace Headless
