#pragma once
// A headless GUI's geometry buffer that keeps what is drawn into it, so that a test can look at
// where a widget or list item put its glyphs.
#include <CEGUI/RendererModules/Null/GeometryBuffer.h>

#include <vector>

namespace TestSupport
{
class RecordedGeometry : public CEGUI::NullGeometryBuffer
{
public:
  /// The horizontal positions of the vertices, in the order they were drawn.
  std::vector<float> Xs() const
  {
    std::vector<float> xs;
    for (const CEGUI::Vertex& vertex : this->d_vertices)
      xs.push_back(vertex.position.d_x);
    return xs;
  }
};
} // namespace TestSupport
