#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/render/render_fwd.h"

namespace engine::ui {

/// How a vertex reads the shared atlas of distance fields, where glyphs and icons lie.
struct FieldEdge {
    float range = 0.0f;     ///< units over which the field runs from 0 to 1; 0 ignores the atlas
    float level = 0.5f;     ///< the field's value at the edge; lower is fatter
    float softness = 0.0f;  ///< units of blur
};

struct ShapeVertex {
    Vec2 position{0.0f};
    Color color = Colors::White;
    Vec2 uv{0.0f};
    FieldEdge edge;
};

/// The vertex-coloured triangles of one graphic, wound either way.
class ShapeMesh {
public:
    std::vector<ShapeVertex> vertices;
    std::vector<std::uint32_t> indices;
    TexturePtr texture;      ///< multiplies the colours; such a mesh cannot read the atlas
    float pixelSize = 1.0f;  ///< units in one screen pixel: the width of smooth edges

    void Clear();
    std::uint32_t VertexCount() const { return static_cast<std::uint32_t>(vertices.size()); }
    /// Gives the new vertex's index.
    std::uint32_t AddVertex(Vec2 position, Color color, Vec2 uv = Vec2(0.0f));
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    /// The corners go round the quad.
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color);
    void AddRect(const Rect& rect, Color color, const Rect& uv = {0, 0, 1, 1}, FieldEdge edge = {});
    /// A straight stroke as one quad with hard edges; `squareCaps` lengthens it by half its width
    /// at both ends. Nothing is drawn between two points that coincide.
    void AddQuadLine(Vec2 from, Vec2 to, float width, Color color, bool squareCaps = false);

    // These have smooth edges.

    /// The points go round a shape whose whole outline can be seen from their mean.
    void AddPolygon(std::span<const Vec2> points, Color color);
    void AddDisc(Vec2 center, float radius, Color color);
    void AddRoundedRect(const Rect& rect, float radius, Color color);
    /// A band along the inside of a rounded rectangle.
    void AddRoundedBorder(const Rect& rect, float radius, float width, Color color);
    /// A band outside a rounded rectangle that fades to nothing.
    void AddRoundedGlow(const Rect& rect, float radius, float width, Color color);
    void AddLine(Vec2 from, Vec2 to, float width, Color color);
    void AddPath(std::span<const Vec2> points, float width, Color color, bool closed = false);
    /// Degrees run clockwise from straight up.
    void AddArc(Vec2 center, float radius, float width, float from, float to, Color color);

    /// Cuts away all that lies behind the line through `point`, keeping the side `normal` faces.
    void Clip(Vec2 point, Vec2 normal);
    void Append(const ShapeMesh& other);
};

}  // namespace engine::ui
