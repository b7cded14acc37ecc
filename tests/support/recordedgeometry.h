#pragma once
// A headless GUI's geometry buffer that keeps what is drawn into it, so that a test can look at
// where a widget or list item put its glyphs.
#include <CEGUI/RendererModules/Null/GeometryBuffer.h>

#include <algorithm>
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
  /// The rectangle that the vertices of a headless buffer cover, such as a window's own buffer
  /// after it was drawn; an empty rectangle at the origin when nothing was drawn.
  static CEGUI::Rectf Bounds(const CEGUI::GeometryBuffer& buffer)
  {
    const VertexList& vertices = static_cast<const CEGUI::NullGeometryBuffer&>(buffer).*(&RecordedGeometry::d_vertices);
    if (vertices.empty())
      return CEGUI::Rectf(0, 0, 0, 0);
    CEGUI::Rectf bounds(vertices.front().position.d_x, vertices.front().position.d_y, vertices.front().position.d_x,
                        vertices.front().position.d_y);
    for (const CEGUI::Vertex& vertex : vertices)
    {
      bounds.left(std::min(bounds.left(), vertex.position.d_x));
      bounds.top(std::min(bounds.top(), vertex.position.d_y));
      bounds.right(std::max(bounds.right(), vertex.position.d_x));
      bounds.bottom(std::max(bounds.bottom(), vertex.position.d_y));
    }
    return bounds;
  }
};
} // namespace TestSupport
