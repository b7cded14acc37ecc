#pragma once
// IRenderTargetWindow: a GUI window that the engine draws into its own render target each
// frame that is drawn, before the GUI is drawn. The application keeps the list
// (UiHost::AddRenderTarget).
#include <CEGUI/Rect.h>

#include <vector>

namespace CEGUI
{
class GeometryBuffer;
}

class IRenderTargetWindow
{
public:
  virtual ~IRenderTargetWindow() = default;
  virtual void RenderToTarget() = 0;
  /// True while the window has something new to draw into its target, so that the frame must be
  /// drawn although the GUI itself did not change; a window that cannot tell wants every frame.
  virtual bool WantsFrame() const { return true; }
  /// Adds the parts of the window (in the GUI's pixels) whose picture the last RenderToTarget
  /// changed while the window's own drawing stayed as it was: only they are shown anew. A window
  /// that invalidates itself instead has its whole area drawn again.
  virtual void AddChangedAreas(std::vector<CEGUI::Rectf>& /*areas*/) const {}
  /// A buffer of the window whose pixels are all opaque wherever it draws: where it is drawn
  /// anew, what lies under it need not be. Null when the window has none.
  virtual const CEGUI::GeometryBuffer* OpaqueBuffer() const { return nullptr; }
};
