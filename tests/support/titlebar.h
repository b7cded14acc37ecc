#pragma once
// The title bar that a panel's look draws, in screen pixels, to hold a caption against.
#include <CEGUI/CEGUI.h>

namespace TestSupport
{
/// The frame of the look's "title" imagery, where the panel stands now.
inline CEGUI::Rectf TitleBarOf(const CEGUI::Window& panel)
{
  const CEGUI::WidgetLookFeel& look = CEGUI::WidgetLookManager::getSingleton().getWidgetLook(panel.getLookNFeel());
  CEGUI::ImagerySection::FrameComponentIterator frames = look.getImagerySection("title").getFrameComponentIterator();
  if (frames.isAtEnd())
    return CEGUI::Rectf();
  const CEGUI::Rectf bar = (*frames).getComponentArea().getPixelRect(panel);
  const CEGUI::Rectf at = panel.getUnclippedOuterRect().get();
  return CEGUI::Rectf(at.left() + bar.left(), at.top() + bar.top(), at.left() + bar.right(), at.top() + bar.bottom());
}
} // namespace TestSupport
