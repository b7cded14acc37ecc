// SubBufferPresenter: finding the copy of parts of the back buffer and calling it.
#include "game/app/posix/subbufferpresenter.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <GL/glxext.h>

#include <cstring>

namespace Platform
{
namespace
{
bool DrawsInSoftware()
{
  // glGetString returns null when no context is current, which counts as not software.
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr)
    return false;
  // The renderer string is searched for the names of the software rasterizers.
  for (const char* name : {"llvmpipe", "softpipe", "swrast"})
    if (std::strstr(renderer, name) != nullptr)
      return true;
  return false;
}

bool HasExtension(const char* list, const char* name)
{
  const size_t length = std::strlen(name);
  // A match counts only when bounded by a space or the ends of the list, so a longer extension
  // that merely contains the name is skipped; a null list gives false.
  for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr; at += length)
    if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
      return true;
  return false;
}
} // namespace

bool SubBufferPresenter::Open()
{
  // Resetting first leaves IsOpen false after any failed Open.
  this->copySubBuffer = nullptr;
  Display* current = glXGetCurrentDisplay();
  const GLXDrawable window = glXGetCurrentDrawable();
  // The display and drawable are those of the context current on the calling thread.
  if (current == nullptr || window == 0 || !DrawsInSoftware())
    return false;
  if (!HasExtension(glXQueryExtensionsString(current, DefaultScreen(current)), "GLX_MESA_copy_sub_buffer"))
    return false;
  auto* copy = glXGetProcAddress(reinterpret_cast<const GLubyte*>("glXCopySubBufferMESA"));
  if (copy == nullptr)
    return false;
  this->display = current;
  this->drawable = window;
  this->copySubBuffer = copy;
  return true;
}

void SubBufferPresenter::Present(const PixelRect& rect, int height) const
{
  if (this->copySubBuffer == nullptr || rect.IsEmpty())
    return;
  // glFlush submits the queued drawing before the copy reads the back buffer.
  glFlush();
  // OpenGL counts rows from the bottom.
  const auto copy = reinterpret_cast<PFNGLXCOPYSUBBUFFERMESAPROC>(this->copySubBuffer);
  // The rows are flipped: top 10 and bottom 50 in a window 600 high give y = 550 and a height of
  // 40.
  copy(static_cast<Display*>(this->display), this->drawable, rect.left, height - rect.bottom, rect.right - rect.left,
                      rect.bottom - rect.top);
}
} // namespace Platform
