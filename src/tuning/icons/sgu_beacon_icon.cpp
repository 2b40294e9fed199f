/*
 * Strokes a siren beacon into the mesh: a base, two posts, a dome and rays, placed by fractions of
 * the given rectangle. BuildMesh passes the icon's own colour to the static DrawBeacon, which
 * derived icons can call for the same picture.
 */
#include "tuning/icons/sgu_beacon_icon.h"

#include <cmath>

#include "tuning/icons/line_pen.h"

namespace Tarmavion {

using namespace engine;

void SguBeaconIcon::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    DrawBeacon(mesh, rect, color);
}

void SguBeaconIcon::DrawBeacon(ui::ShapeMesh& mesh, const Rect& rect, Color color) {
    const LinePen pen(mesh, rect, 0.06f * std::min(rect.width, rect.height), true, color);
    pen.Line(0.18f, 0.17f, 0.82f, 0.17f);
    pen.Line(0.18f, 0.17f, 0.18f, 0.29f);
    pen.Line(0.82f, 0.17f, 0.82f, 0.29f);
    pen.Line(0.18f, 0.29f, 0.82f, 0.29f);
    pen.Line(0.28f, 0.29f, 0.28f, 0.59f);
    pen.Line(0.72f, 0.29f, 0.72f, 0.59f);
    const auto dome = [](int k) {
        const float a = k * Pi / 12.0f;
        return Vec2(0.5f + 0.22f * std::cos(a), 0.59f + 0.21f * std::sin(a));
    };
    // Twelve chords of 15 degrees run from (0.72, 0.59) to (0.28, 0.59), the tops of the two
    // posts.
    for (int k = 0; k < 12; ++k) {
        const Vec2 a = dome(k), b = dome(k + 1);
        pen.Line(a.x, a.y, b.x, b.y);
    }
    pen.Line(0.5f, 0.45f, 0.5f, 0.63f);
    pen.Line(0.5f, 0.88f, 0.5f, 0.98f);
    pen.Line(0.12f, 0.85f, 0.22f, 0.75f);
    pen.Line(0.78f, 0.75f, 0.88f, 0.85f);
    pen.Line(0.02f, 0.55f, 0.15f, 0.55f);
    pen.Line(0.85f, 0.55f, 0.98f, 0.55f);
}

}  // namespace Tarmavion
