#pragma once

#include "engine/ui/graphics/shape_mesh.h"

namespace Tarmavion {

/// Draws the tuning pictograms: straight strokes as bare quads in a drawing area whose
/// coordinates run 0..1 from its lower left corner, and the boxes, circles and arcs made of them.
class LinePen {
public:
    /// `squareCaps` lengthens each stroke by half its width at both ends.
    LinePen(engine::ui::ShapeMesh& mesh, const engine::Rect& area, float width, bool squareCaps,
            engine::Color color)
        : mesh(mesh), area(area), width(width), squareCaps(squareCaps), color(color) {}

    void Line(float x1, float y1, float x2, float y2) const;
    /// Four strokes: bottom, right, top, left.
    void Box(float left, float bottom, float right, float top) const;
    /// 32 strokes round a circle; the radius is a fraction of the area's width.
    void Circle(float x, float y, float radius) const;
    /// An arc of an ellipse, degrees counter-clockwise from +x, in strokes of at most 20 degrees.
    void Arc(float x, float y, float rx, float ry, float from, float to) const;

private:
    engine::Vec2 At(float x, float y) const;

    engine::ui::ShapeMesh& mesh;
    engine::Rect area;
    float width;
    bool squareCaps;
    engine::Color color;
};

}  // namespace Tarmavion
