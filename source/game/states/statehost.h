#pragma once
// StateHost: what the states need of the application that runs them, in one place. The game
// application implements it over its registry of states and its GUI sheet.
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"
#include "framework/resource/resourcehandle.h"
#include "framework/time/timespan.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

namespace F::App
{
class Settings;
}
class StateHandler;

class StateHost : public F::Singleton<StateHost>
{
public:
  /// Becomes the one host; asserts that no other exists.
  StateHost();
  virtual ~StateHost();

  /// Switches to the named state in the next update ("Exit" ends the program).
  virtual void RequestState(const F::String& name) = 0;
  /// The registered state of that name; null when there is none.
  virtual F::Ptr<StateHandler> GetState(const F::String& name) const = 0;
  /// The resources of every state: imagesets, then animations, layouts and sound banks.
  virtual F::Array<F::Ptr<F::Resource::ResourceHandle>> GetPendingResources() const = 0;
  /// Makes "root" the sheet, rescales it, resolves its texts and binds the dialog handler.
  virtual void OnResourcesLoaded() = 0;
  /// The data folder, ending in "/".
  virtual F::String DataFolder() const = 0;
  /// The application's settings.
  virtual F::App::Settings& Settings() = 0;
  /// Writes the settings to the profile's settings file; false when that failed.
  virtual bool WriteSettings() = 0;
  /// The length of the last frame.
  virtual F::TimeSpan LastFrameTime() const = 0;
  /// The program's version, four numbers with dots between them.
  virtual F::String ProductVersion() const = 0;
  /// A screen resolution in pixels.
  struct Resolution
  {
    int width = 0;
    int height = 0;
    bool operator==(const Resolution& other) const { return width == other.width && height == other.height; }
    bool operator!=(const Resolution& other) const { return !(*this == other); }
  };
  /// The display's usable modes, sorted; empty when the display lists none.
  virtual F::Array<Resolution> DisplayModes() const = 0;
  /// The resolution of the settings, which the game uses at its next start (0 x 0 when unset).
  virtual Resolution GetDisplaySize() const = 0;
  virtual void SetDisplaySize(Resolution size) = 0;
  /// The debug console is open (the game's clock stands still meanwhile).
  virtual bool IsConsoleOpen() const = 0;
};
