#pragma once
// UiHost: what the interface toolkit needs of the application around it, in one place: the
// dialog handler that shows the standard dialogs and the engine device that draws pictures.
// The game application implements it; a test stands in for it with a handler of its own.
#include "framework/core/ptr.h"
#include "framework/core/singleton.h"

namespace irr
{
class IrrlichtDevice;
}
namespace F::Threading
{
class Barrier;
}
class DialogHandler;
class IRenderTargetWindow;

class UiHost : public F::Singleton<UiHost>
{
public:
  /// Becomes the one host; asserts that no other exists.
  UiHost();
  virtual ~UiHost();

  /// The application's one dialog handler; invalid until the GUI's sheet is loaded.
  virtual const F::Ptr<DialogHandler>& GetDialogHandler() const = 0;
  /// The engine device; null before the window exists.
  virtual irr::IrrlichtDevice* GetDevice() const = 0;
  /// The barrier that decoding threads cross once per drawn frame, owned by the main thread;
  /// null where no frames are drawn (nothing decodes then).
  virtual F::Threading::Barrier* GetRenderSync() { return nullptr; }
  /// Windows drawn into their render targets in each frame's render phase, on the main thread.
  virtual void AddRenderTarget(IRenderTargetWindow*) {}
  virtual void RemoveRenderTarget(IRenderTargetWindow*) {}
};
