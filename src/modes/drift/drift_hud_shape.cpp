/*
 * Builds a rounded shape from contours that share corner centres and a point count, so that point
 * i of one lies beside point i of the next. BuildMesh narrows the rect by the fill, computes the
 * contours into buffers shared across the run, then adds the body as a fan and the border and
 * fringe as strips between contours.
 */
#include "modes/drift/drift_hud_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/scene/per_run.h"

namespace Tarmavion::Drifting {

using namespace engine;

namespace {

// Ten segments need eleven points a corner, 44 in all. The fan and the strips wrap at this count,
// so BuildContour must produce exactly as many.
constexpr int ContourPoints = 4 * (DriftHudShape::CornerSegments + 1);

/// Contours shared by every shape of the run, so a rebuild allocates nothing after the first.
struct Contours {
    Contours() {
        outer.reserve(48);
        inner.reserve(48);
        fringe.reserve(48);
    }
    std::vector<Vec2> outer, inner, fringe;
};

// Each BuildMesh refills these buffers, so their points hold good only during that call.
Contours& Shared() {
    return PerRun<Contours>();
}

/// Four corners of eleven points each, counter-clockwise from the top right, at `reach` from
/// corner centres inset `inset` into `rect`.
void BuildContour(std::vector<Vec2>& points, const Rect& rect, float inset, float reach) {
    points.clear();
    const Vec2 centres[4] = {{rect.x + rect.width - inset, rect.y + rect.height - inset},
                             {rect.x + inset, rect.y + rect.height - inset},
                             {rect.x + inset, rect.y + inset},
                             {rect.x + rect.width - inset, rect.y + inset}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= DriftHudShape::CornerSegments; ++i) {
            // Nine degrees is a quarter turn over ten segments, so corner 1 runs from 90 to 180. A
            // change to CornerSegments needs this step changed with it.
            const float degrees = 90.0f * static_cast<float>(corner) + 9.0f * static_cast<float>(i);
            const float radians = degrees * Pi / 180.0f;
            points.push_back(centres[corner] + reach * Vec2(std::cos(radians), std::sin(radians)));
        }
    }
}

struct Gradient {
    Color bottom, top;
    float y, height;

    Color At(float py) const {
        // The fringe reaches past the top and bottom of the rect, and the clamp holds it at the
        // end colours there. BuildMesh returns early on a rect without height, so the division is
        // never by zero.
        const float t = std::clamp((py - y) / height, 0.0f, 1.0f);
        return Lerp(bottom, top, t);
    }
};

std::uint32_t AddContour(ui::ShapeMesh& mesh, const std::vector<Vec2>& points,
                         const Gradient& gradient, bool transparent = false) {
    const std::uint32_t first = mesh.VertexCount();
    for (const Vec2& point : points) {
        Color color = gradient.At(point.y);
        if (transparent) color.a = 0.0f;
        mesh.AddVertex(point, color);
    }
    return first;
}

void AddStrip(ui::ShapeMesh& mesh, std::uint32_t outside, std::uint32_t inside) {
    for (std::uint32_t i = 0; i < ContourPoints; ++i) {
        const std::uint32_t j = (i + 1) % ContourPoints;
        mesh.AddTriangle(outside + i, outside + j, inside + j);
        mesh.AddTriangle(inside + j, inside + i, outside + i);
    }
}

}  // namespace

void DriftHudShape::SetFill(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == fill) return;
    fill = value;
    MarkDirty();
}

void DriftHudShape::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    if (fill <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const float r = std::min({radius, rect.height / 2.0f, rect.width / 2.0f});
    const float b = std::min(border, r);
    // The width never drops below two radii, so the corners keep their shape: a 200 by 20 bar with
    // r 10 at fill 0.05 is drawn 20 wide, not 10.
    const Rect drawn{rect.x, rect.y, std::max(2.0f * r, rect.width * fill), rect.height};

    Contours& contours = Shared();
    // Only the reach differs between the three, which keeps the border and the fringe even in
    // width round the corners.
    BuildContour(contours.outer, drawn, r, r);
    BuildContour(contours.inner, drawn, r, std::max(0.0f, r - b));
    BuildContour(contours.fringe, drawn, r, r + feather);

    const Gradient body{color * bottomTint, color, drawn.y, drawn.height};
    const Gradient edge =
        b > 0.0f ? Gradient{borderColor * borderBottomTint, borderColor, drawn.y, drawn.height}
                 : body;

    const std::uint32_t centre = mesh.AddVertex(drawn.Center(), Lerp(body.bottom, body.top, 0.5f));
    const std::uint32_t inner = AddContour(mesh, contours.inner, body);
    for (std::uint32_t i = 0; i < ContourPoints; ++i) {
        mesh.AddTriangle(centre, inner + i, inner + (i + 1) % ContourPoints);
    }
    if (b > 0.0f) {
        const std::uint32_t outside = AddContour(mesh, contours.outer, edge);
        // The inner outline goes in a second time because these vertices carry the border's
        // colour; sharing the body's would blend one into the other.
        AddStrip(mesh, outside, AddContour(mesh, contours.inner, edge));
    }
    if (feather > 0.0f) {
        // Without a border, `edge` is the body gradient, so the fringe fades out from the body's
        // own colour.
        const std::uint32_t outside = AddContour(mesh, contours.fringe, edge, true);
        AddStrip(mesh, outside, AddContour(mesh, contours.outer, edge));
    }
}

}  // namespace Tarmavion::Drifting
