/*
 * Draws icon outlines in fractions of an area; the shapes are all built from Line, which places
 * its ends through At.
 */
#include "tuning/icons/line_pen.h"

#include <cmath>

namespace Tarmavion {

using namespace engine;

Vec2 LinePen::At(float x, float y) const {
    // In an area 40 wide starting at 10, an x of 0.5 lands on 30. The line width is not scaled
    // this way.
    return {area.x + x * area.width, area.y + y * area.height};
}

void LinePen::Line(float x1, float y1, float x2, float y2) const {
    mesh.AddQuadLine(At(x1, y1), At(x2, y2), width, color, squareCaps);
}

void LinePen::Box(float left, float bottom, float right, float top) const {
    Line(left, bottom, right, bottom);
    Line(right, bottom, right, top);
    Line(right, top, left, top);
    Line(left, top, left, bottom);
}

void LinePen::Circle(float x, float y, float radius) const {
    // Tied to the step of Pi / 16 below: 32 of them make a full turn.
    constexpr int segments = 32;
    for (int k = 0; k < segments; ++k) {
        const float a = k * Pi / 16.0f;
        const float b = (k + 1) * Pi / 16.0f;
        Line(x + radius * std::cos(a), y + radius * std::sin(a), x + radius * std::cos(b),
             y + radius * std::sin(b));
    }
}

void LinePen::Arc(float x, float y, float rx, float ry, float from, float to) const {
    // One piece for each 20 degrees begun, but at least 4: 90 degrees give 5 pieces, 30 give 4.
    const int segments = std::max(4, static_cast<int>(std::ceil(std::abs(to - from) / 20.0f)));
    const auto point = [&](int k) {
        const float a = (from + (to - from) * k / segments) * Pi / 180.0f;
        return Vec2(x + rx * std::cos(a), y + ry * std::sin(a));
    };
    for (int k = 0; k < segments; ++k) {
        const Vec2 a = point(k), b = point(k + 1);
        Line(a.x, a.y, b.x, b.y);
    }
}

}  // namespace Tarmavion
