/*
 * Builds the ring as vertex-coloured triangles: the optional disc first, then the swept band with
 * its faded edges, then the optional round ends. SetFill marks the mesh dirty only when the
 * clamped value differs, and BuildMesh works everything out again from the current fields and the
 * rect.
 */
#include "modes/drift/drift_hud_ring.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Tarmavion::Drifting {

using namespace engine;

namespace {

Vec2 Ray(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

Color Transparent(Color color) {
    color.a = 0.0f;
    return color;
}

}  // namespace

void DriftHudRing::SetFill(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == fill) return;
    fill = value;
    MarkDirty();
}

void DriftHudRing::BuildMesh(ui::ShapeMesh& mesh, const Rect& rect) {
    const Vec2 centre = rect.Center();
    // The feather comes off first so that the faded edge ends at the rect: a 100 by 100 rect with
    // feather 1 gives outer 49 and, at thickness 6, inner 43.
    const float outer = std::min(rect.width, rect.height) / 2.0f - feather;
    const float inner = std::max(0.0f, outer - thickness);
    if (outer <= 0.0f) return;

    if (discColor.a > 0.0f) {
        const std::uint32_t hub = mesh.AddVertex(centre, discColor);
        for (int i = 0; i < Segments; ++i) {
            const float angle = 2.0f * Pi * static_cast<float>(i) / Segments;
            // Half a unit past the inner radius, so the disc overlaps the band and no gap shows
            // between them.
            mesh.AddVertex(centre + (inner + 0.5f) * Ray(angle), discColor);
        }
        for (std::uint32_t i = 0; i < Segments; ++i) {
            mesh.AddTriangle(hub, hub + 1 + i, hub + 1 + (i + 1) % Segments);
        }
    }
    if (fill <= 0.0f || thickness <= 0.0f) return;

    const float sweep = fill * 2.0f * Pi;
    // Steps follow the fill, so each spans 5 degrees at most: a fill of 0.5 takes 36, and a tiny
    // one still gets one.
    const int steps = std::max(1, static_cast<int>(std::ceil(fill * Segments)));
    const std::uint32_t base = mesh.VertexCount();
    for (int i = 0; i <= steps; ++i) {
        const Vec2 ray = Ray(Pi / 2.0f - sweep * static_cast<float>(i) / steps);
        mesh.AddVertex(centre + (outer + feather) * ray, Transparent(color));
        mesh.AddVertex(centre + outer * ray, color);
        mesh.AddVertex(centre + inner * ray, color);
        mesh.AddVertex(centre + std::max(0.0f, inner - feather) * ray, Transparent(color));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(steps); ++i) {
        for (std::uint32_t band = 0; band < 3; ++band) {
            // Each ray owns four vertices from the outside in, so k + 4 is the same radius on the
            // next ray. The bands are the outer fade, the solid ring and the inner fade.
            const std::uint32_t k = base + 4 * i + band;
            mesh.AddTriangle(k, k + 4, k + 5);
            mesh.AddTriangle(k + 5, k + 1, k);
        }
    }

    if (roundCaps && fill < 1.0f) {
        const float middle = (outer + inner) / 2.0f;
        const float half = (outer - inner) / 2.0f;
        // Direction -1 bulges the cap back against the sweep at twelve o'clock; +1 bulges the
        // other one onward past the end.
        AddCap(mesh, centre, Pi / 2.0f, -1.0f, middle, half);
        AddCap(mesh, centre, Pi / 2.0f - sweep, 1.0f, middle, half);
    }
}

void DriftHudRing::AddCap(ui::ShapeMesh& mesh, Vec2 centre, float angle, float direction,
                          float middle, float half) const {
    const Vec2 capCentre = centre + middle * Ray(angle);
    const std::uint32_t hub = mesh.AddVertex(capCentre, color);
    const float c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i <= CapSegments; ++i) {
        const float theta = Pi * static_cast<float>(i) / CapSegments;
        // Theta 0 points outward along the ray and a half turn points inward, so the cap's flat
        // side lies across the band.
        const Vec2 offset(c * std::cos(theta) + direction * s * std::sin(theta),
                          s * std::cos(theta) - direction * c * std::sin(theta));
        mesh.AddVertex(capCentre + half * offset, color);
    }
    for (std::uint32_t i = 0; i < CapSegments; ++i) mesh.AddTriangle(hub, hub + 1 + i, hub + 2 + i);
}

}  // namespace Tarmavion::Drifting
