// OptionsMenuState: the resolution list, the two volume bars and writing the settings.
#include "game/states/menu/optionsmenustate.h"

#include "framework/app/settings.h"
#include "framework/audio/audiodevice.h"
#include "framework/core/debug.h"
#include "game/gui/comboboxex.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"

#include <CEGUI/CEGUI.h>

#include <cmath>

// On enter, fills the resolution list from the host's display modes, sets both volume bars from
// the audio settings, each from 0 to 1, and then subscribes their handlers. A chosen resolution
// other than the current one is applied at once. A volume change goes to the open audio device and
// into the settings at once. Both mark the settings dirty; OnLeave writes them once and then shows
// the notice if the resolution was changed.
F_IMPLEMENT_CLASS(OptionsMenuState, "OptionsMenuState", "OMST", SubMenuStateHandler);

const F::String OptionsMenuState::Name("OptionsMenu");

namespace
{
CEGUI::ComboboxEx* ModeBox(const F::String& main)
{
  return static_cast<CEGUI::ComboboxEx*>(UiUtil::FindWindow(main + "_screenres"));
}
CEGUI::Scrollbar* Bar(const F::String& main, const char* suffix)
{
  return static_cast<CEGUI::Scrollbar*>(UiUtil::FindWindow(main + suffix));
}

// The volume bars have no page (their thumb stands for a value, not a view), so the library's
// own track click would move them by nothing: a click beside the thumb moves it by this much.
constexpr float TrackStep = 0.1f;
} // namespace

OptionsMenuState::OptionsMenuState()
{
  this->name = Name;
  this->SetMainWindowName("menu_options");
}

// NaN fails the test and gives 0, as do negatives; anything above 1 gives 1. Example: 1.3 gives 1,
// and -0.2 gives 0.
float OptionsMenuState::ClampVolume(float value)
{
  if (!(value >= 0.0f))
    return 0.0f;
  return value > 1.0f ? 1.0f : value;
}

F::String OptionsMenuState::ResolutionText(StateHost::Resolution size)
{
  return F::String::FromFormat("%d x %d", size.width, size.height);
}

void OptionsMenuState::OnEnter(const F::String& previous)
{
  SubMenuStateHandler::OnEnter(previous);
  const F::String& main = this->MainWindowName();
  StateHost* host = StateHost::Instance();
  const StateHost::Resolution current = host->GetDisplaySize();
  const F::Array<StateHost::Resolution> modes = host->DisplayModes();
  CEGUI::ComboboxEx* box = ModeBox(main);
  box->resetList();
  // Item IDs are the mode indices, which OnResolutionAccepted maps back to a mode.
  int index = -1;
  for (int i = 0; i < modes.Size(); ++i)
  {
    box->addItem(UiUtil::CreateTextItem(ResolutionText(modes[i]), static_cast<unsigned>(i), Alignment::Left));
    // If a size is listed twice, the last equal mode is the one selected.
    if (modes[i] == current)
      index = i;
  }
  // A resolution that is not among the modes is shown as text, with no item selected.
  if (index < 0 || !box->selectItemWithID(static_cast<unsigned>(index)))
    box->setText(ResolutionText(current).AsCeguiString());
  this->events.Add(box->subscribeEvent(CEGUI::Combobox::EventListSelectionAccepted,
                                       CEGUI::Event::Subscriber(&OptionsMenuState::OnResolutionAccepted, this)));
  F::App::Settings& settings = host->Settings();
  for (const char* suffix : {"_sfxvol", "_musicvol"})
  {
    // _sfxvol reads volume_effects; the other bar reads volume_music.
    const char* key = F::String(suffix) == "_sfxvol" ? "volume_effects" : "volume_music";
    CEGUI::Scrollbar* bar = Bar(main, suffix);
    // A document size of 1 makes the position the volume itself; the arrow keys move it by 0.05.
    bar->setDocumentSize(1.0f);
    bar->setPageSize(0.0f);
    bar->setStepSize(0.05f);
    // A stored value outside 0 to 1, or a missing one (read as 0), is clamped first.
    bar->setScrollPosition(ClampVolume(settings.GetFloat("audio", key, 0.0f)));
    this->events.Add(bar->subscribeEvent(CEGUI::Scrollbar::EventScrollPositionChanged,
                                         CEGUI::Event::Subscriber(&OptionsMenuState::OnVolumeChanged, this)));
    this->events.Add(bar->subscribeEvent(CEGUI::Window::EventMouseButtonDown,
                                         CEGUI::Event::Subscriber(&OptionsMenuState::OnVolumeTrackClicked, this)));
    this->events.Add(bar->subscribeEvent(CEGUI::Window::EventKeyDown,
                                         CEGUI::Event::Subscriber(&OptionsMenuState::OnVolumeKey, this)));
  }
  // Both flags start clear on each enter; an earlier visit's changes were handled in its OnLeave.
  this->settingsDirty = false;
  this->resolutionNotice = false;
}

bool OptionsMenuState::OnResolutionAccepted(const CEGUI::EventArgs&)
{
  StateHost* host = StateHost::Instance();
  const StateHost::Resolution current = host->GetDisplaySize();
  const F::Array<StateHost::Resolution> modes = host->DisplayModes();
  const CEGUI::ListboxItem* item = ModeBox(this->MainWindowName())->getSelectedItem();
  // No selected item, as when the current size was shown as text, changes nothing.
  if (item == nullptr)
    return true;
  const int i = static_cast<int>(item->getID());
  // The list was filled from the modes on entry; a display that changed since is no choice.
  if (i < 0 || i >= modes.Size())
    return true;
  // Choosing the size already in use marks nothing, so neither a write nor the notice follows.
  if (modes[i] != current)
  {
    host->SetDisplaySize(modes[i]);
    this->settingsDirty = true;
    this->resolutionNotice = true;
  }
  return true;
}

bool OptionsMenuState::OnVolumeChanged(const CEGUI::EventArgs& args)
{
  const CEGUI::Scrollbar* bar = static_cast<const CEGUI::Scrollbar*>(static_cast<const CEGUI::WindowEventArgs&>(args).window);
  // The bar that raised the event picks the category and key; any bar but the effects bar counts
  // as music.
  const bool effects = bar == Bar(this->MainWindowName(), "_sfxvol");
  const char* category = effects ? "Effects" : "Music";
  const char* key = effects ? "volume_effects" : "volume_music";
  const float size = bar->getDocumentSize();
  const float value = ClampVolume(size > 0.0f ? bar->getScrollPosition() / size : 0.0f);
  F::App::Settings& settings = StateHost::Instance()->Settings();
  const float old = settings.GetFloat("audio", key, 0.0f);
  // Changes under one millionth are ignored and leave the settings clean; the six decimals stored
  // below keep a value read back within this bound.
  if (std::fabs(value - old) < 1e-6f)
    return true;
  // The device volume is set only when a device exists and is open; the settings are written
  // either way.
  if (F::Audio::AudioDevice::HasInstance() && F::Audio::AudioDevice::Instance()->IsOpen())
    F::Audio::AudioDevice::Instance()->SetCategoryVolume(F::UniqString(category), value);
  settings.SetValue("audio", key, F::String::FromFormat("%.6f", value));
  this->settingsDirty = true;
  return true;
}

bool OptionsMenuState::OnVolumeTrackClicked(const CEGUI::EventArgs& args)
{
  const auto& mouse = static_cast<const CEGUI::MouseEventArgs&>(args);
  if (mouse.button != CEGUI::LeftButton)
    return false;
  auto* bar = static_cast<CEGUI::Scrollbar*>(mouse.window);
  // A click left or right of the thumb's outer rectangle moves the bar by TrackStep, and a click
  // on the thumb moves nothing here. Example: at position 0.5, a click left of the thumb gives
  // 0.4.
  const CEGUI::Rectf thumb = bar->getThumb()->getUnclippedOuterRect().get();
  if (mouse.position.d_x < thumb.left())
    bar->setScrollPosition(bar->getScrollPosition() - TrackStep);
  else if (mouse.position.d_x > thumb.right())
    bar->setScrollPosition(bar->getScrollPosition() + TrackStep);
  return true;
}

bool OptionsMenuState::OnVolumeKey(const CEGUI::EventArgs& args)
{
  const auto& key = static_cast<const CEGUI::KeyEventArgs&>(args);
  auto* bar = static_cast<CEGUI::Scrollbar*>(key.window);
  // The left and right arrows move by the bar's step of 0.05; other keys return false as
  // unhandled.
  if (key.scancode == CEGUI::Key::ArrowLeft)
    bar->scrollBackwardsByStep();
  else if (key.scancode == CEGUI::Key::ArrowRight)
    bar->scrollForwardsByStep();
  else
    return false;
  return true;
}

void OptionsMenuState::OnLeave(const F::String& next)
{
  SubMenuStateHandler::OnLeave(next);
  // The base leave has already dropped the subscriptions and hidden the menu before the write and
  // the notice.
  if (this->settingsDirty)
  {
    // The changes are live already; a file that cannot be written costs only their keeping.
    if (!StateHost::Instance()->WriteSettings())
      F::Warning("The settings could not be written; the changes hold until the game ends.\n");
    this->settingsDirty = false;
  }
  if (this->resolutionNotice)
  {
    UiUtil::ShowInfoDialog(F::String(), Loca::Instance()->GetString(&NotificationScreenResChange),
                           CEGUI::Event::Subscriber());
    this->resolutionNotice = false;
  }
}
