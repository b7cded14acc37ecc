#pragma once
// SubBufferPresenter: shows parts of the window's back buffer without swapping the buffers
// (GLX_MESA_copy_sub_buffer). The back buffer then keeps the whole frame, so that the next one is
// drawn only where it changed (DamageRenderer). Used on the software renderers only, which pay for
// every pixel; a graphics card draws a whole frame for little and swaps it in step with the display.
#include "game/gui/damageregion.h"

namespace Platform
{
class SubBufferPresenter
{
public:
  /// Opens on the current OpenGL context's window when its renderer draws in software and the
  /// window system can copy parts of the back buffer; false otherwise, and whole frames are
  /// swapped as usual.
  bool Open();
  bool IsOpen() const { return this->copySubBuffer != nullptr; }
  /// Shows the rectangle of the back buffer (rows counted from the top of a window of the given
  /// height) in the window, with what was drawn before it.
  void Present(const PixelRect& rect, int height) const;

private:
  /// glXCopySubBufferMESA, kept without the window system's types.
  void (*copySubBuffer)() = nullptr;
  void* display = nullptr;
  unsigned long drawable = 0;
};
} // namespace Platform
