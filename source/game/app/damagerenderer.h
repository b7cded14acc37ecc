#pragma once
// DamageRenderer: the GUI's renderer on the engine, which lets the application draw a frame only
// where it changed. On Mesa's software renderer every pixel drawn costs CPU, and redrawing every
// window each frame (the map and a clip change, the rest stands still) cost several cores.
//
// How: the GUI's drawing of a frame runs with every geometry buffer that reaches the window
// recorded instead of drawn (drawing into texture targets, which the GUI does first, happens as
// usual). The recorded list is compared with the frame before: a buffer that is new, gone, changed
// (its geometry, position, clipping, texture or blending) or that shows a texture target drawn
// since damages its area before and after. The application then draws the recorded list again,
// limited to the damaged rectangles, over the frame before, which the back buffer still holds
// (Platform::SubBufferPresenter shows the rectangles without swapping buffers). Inside the
// rectangles every buffer is drawn in its order from a cleared window, as a whole frame would draw
// it, so the pixels are the same; where a buffer that the application names opaque (a playing clip)
// covers the rectangle, only it and what lies over it are drawn, as nothing under it shows. Whatever
// cannot be bounded (a rotated buffer, a render effect, an order that changed, a buffer drawn twice)
// damages the whole window.
#include "game/gui/damageregion.h"
#include "game/gui/drawnmatch.h"

#include <CEGUI/Rect.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>

#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace irr::video
{
class ITexture;
} // namespace irr::video

class DamageRenderer : public CEGUI::IrrlichtRenderer
{
public:
  /// Creates the renderer and the GUI system on it, as IrrlichtRenderer::bootstrapSystem does;
  /// IrrlichtRenderer::destroySystem ends both.
  static DamageRenderer& BootstrapSystem(irr::IrrlichtDevice& device);

  explicit DamageRenderer(irr::IrrlichtDevice& device);
  ~DamageRenderer() override;

  /// Runs draw, the GUI's drawing of a frame, with what reaches the window recorded, and returns
  /// what changed against the frame recorded before, with the changed areas added: parts of
  /// windows whose textures were drawn into while their geometry stayed. The opaque buffers'
  /// pixels are all opaque wherever they draw in this frame.
  const DamageRegion& Record(const std::function<void()>& draw, const std::vector<CEGUI::Rectf>& changed = {},
                             const std::vector<const CEGUI::GeometryBuffer*>& opaque = {});
  /// Draws the frame just recorded onto the window.
  void Replay() { this->Replay(nullptr); }
  /// Draws the frame just recorded inside the rectangle only, as a whole frame would draw it there
  /// (Passes). The window has the given height (OpenGL counts rows from the bottom).
  void Redraw(const PixelRect& rect, int height);
  /// One part of a rectangle drawn again: the recorded buffers from the first on that meet it,
  /// limited to it, over it cleared or over what the window holds.
  struct Pass
  {
    PixelRect rect;
    std::size_t first;
    bool clear;
    bool operator==(const Pass& other) const
    {
      return this->rect == other.rect && this->first == other.first && this->clear == other.clear;
    }
  };
  /// How Redraw draws the rectangle of the frame just recorded: cleared, every buffer; but where
  /// an opaque buffer surely colours every pixel, from that buffer on over what the window holds.
  std::vector<Pass> Passes(const PixelRect& rect) const;
  /// Clears the window (within the OpenGL scissor rectangle when it is on) to transparent black,
  /// the engine's clear colour, and its depth.
  static void ClearWindow();
  /// The window's picture was not kept: the next frame recorded is damaged whole.
  void ForgetFrame() { this->forgotten = true; }

  CEGUI::GeometryBuffer& createGeometryBuffer() override;
  void destroyGeometryBuffer(const CEGUI::GeometryBuffer& buffer) override;
  void destroyAllGeometryBuffers() override;
  CEGUI::TextureTarget* createTextureTarget() override;

private:
  class Buffer;
  class Target;
  struct Drawn
  {
    const Buffer* buffer;
    CEGUI::Rectf area;
  };

  void Replay(const PixelRect* clip, std::size_t first = 0);
  void AddPasses(const PixelRect& rect, std::vector<Pass>& passes) const;
  bool IsRecordingWindow() const { return this->recording && this->targetDepth == 0; }
  void FindDamage();
  void AddArea(const CEGUI::Rectf& area);

  std::vector<Drawn> frame;
  std::vector<Drawn> lastFrame;
  DrawnMatch match;
  /// The textures of texture targets drawn into since the last frame was recorded.
  std::unordered_set<const irr::video::ITexture*> drawnTextures;
  std::vector<const CEGUI::GeometryBuffer*> opaque;
  DamageRegion damage;
  bool recording = false;
  bool changedWhileRecorded = false;
  bool forgotten = true;
  int targetDepth = 0;
};
