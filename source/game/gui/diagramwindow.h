#pragma once
// DiagramWindow: up to six thick coloured curves over up to 23 points, drawn by the engine into
// one texture target shared by all diagram windows and shown as the window's "Image" (the top
// left of the shared texture). The series take turns in lying on top, every two seconds of
// wall-clock time.
//
// Chart units: point j lies at x = 82 + 36.375 j, value v at y = 508 - 23 v (target pixels, y
// down), drawn no lower than 505 so that the curve, 3 pixels to each side, stays above the zero
// line. A single point is a 12 x 12 square centred on it, also above the zero line. A diagram the screen filled with impossible counts or values (more than 6 series or 23
// points, no series, a value that is not finite) draws nothing of what it cannot show, with a
// warning, rather than reading beyond its tables.
#include "framework/time/datetime.h"
#include "game/gui/rendertargetwindow.h"

#include <CEGUI/Window.h>
#include <irrlicht.h>

#include <array>
#include <cstdint>
#include <functional>

namespace CEGUI
{
class TextureTarget;
}

class DiagramWindow : public CEGUI::Window, public IRenderTargetWindow
{
public:
  static const CEGUI::String EventNamespace;
  static const CEGUI::String WidgetTypeName;
  static const CEGUI::String ImagesetName;
  static constexpr int MaxSeries = 6;
  static constexpr int MaxPoints = 23;
  static constexpr int TargetSize = 1024;
  static const std::uint32_t SeriesColours[MaxSeries];
  using Clock = std::function<F::DateTime()>;

  DiagramWindow(const CEGUI::String& type, const CEGUI::String& name);
  ~DiagramWindow() override;

  void endInitialisation() override;
  /// Every frame while the screen shows: advances the rotation every two seconds.
  void Update();
  /// After the screen wrote seriesCount, pointCount and values: all curve vertices.
  void BuildCurves();
  void RenderToTarget() override;
  /// While shown with curves it has not drawn yet.
  bool WantsFrame() const override;

  /// The clock of the rotation (universal time by default).
  void SetClock(Clock value) { this->clock = std::move(value); }
  /// The series drawn at position i (0 first, the last on top).
  int SeriesDrawnAt(int i) const;
  /// How many series and points the curves were last built from (0 when they could not be).
  int BuiltSeries() const { return this->builtSeries; }
  int BuiltPoints() const { return this->builtPoints; }
  /// Whether series s is drawn: built, and all its values finite.
  bool SeriesDrawn(int s) const { return this->seriesDrawn[static_cast<size_t>(s)]; }
  const irr::video::S3DVertex& Vertex(int s, int v) const { return this->curveVertices[static_cast<size_t>(s * 46 + v)]; }
  bool IsDirty() const { return this->dirty; }
  int Rotation() const { return this->rotation; }
  /// How many diagram windows are alive.
  static int InstanceCount() { return instanceCount; }
  static CEGUI::TextureTarget* SharedTarget() { return textureTargetMap; }

  float values[MaxSeries][MaxPoints] = {};
  int seriesCount = 0;
  int pointCount = 0;

private:
  int RotationSlot() const;

  static int instanceCount;
  static int nextImageNumber;
  static CEGUI::TextureTarget* textureTargetMap;

  Clock clock;
  CEGUI::String imageName;
  bool registered = false;
  bool dirty = false;
  int rotationSlot = -1;
  int rotation = 0;
  int builtSeries = 0;
  int builtPoints = 0;
  std::array<bool, MaxSeries> seriesDrawn = {};
  irr::video::S3DVertex backgroundQuad[4];
  std::array<irr::video::S3DVertex, MaxSeries * 46> curveVertices;
  irr::video::SMaterial curveMaterial;
  irr::video::SMaterial backgroundMaterial;
};
