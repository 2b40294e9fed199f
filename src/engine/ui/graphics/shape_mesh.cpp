/*
 * Turns outlines into vertex-coloured triangles whose edges fade out over about a pixel. A smooth
 * shape is first traced into a contour of points with outward vectors. AddBands then lays copies
 * of that contour at several offsets and joins them with quads, and filled shapes add triangles
 * inside the innermost copy. The tracing functions share one buffer, so a contour must be used up
 * before the next is traced. The remaining methods append plain geometry, or cut and merge what a
 * mesh already holds.
 */
#include "engine/ui/graphics/shape_mesh.h"

#include <cmath>
#include <initializer_list>

#include "engine/ui/graphics/drawing.h"

namespace engine::ui {
namespace {

/// A point of an outline, and the way that is one unit outward from it.
struct Station {
    Vec2 position;
    // Longer than one unit at a sharp corner or a join, so that both edges meeting there still
    // move by one unit.
    Vec2 outward;
};
using Contour = std::vector<Station>;

/// A copy of a contour, moved outward.
struct Course {
    // In units along `outward`; a negative offset moves the copy inward.
    float offset;
    Color color;
};

/// The one buffer that outlines are traced in, emptied.
Contour& FreshContour() {
    // One buffer per thread, reused to save allocations. The reference is overwritten by the next
    // call on the same thread.
    thread_local Contour contour;
    contour.clear();
    return contour;
}

/// Enough that no chord strays a quarter of a pixel from its arc, which the smoothed edge hides.
/// Every segment costs triangles, and without a graphics chip each costs the frame its setup.
int SegmentsFor(float degrees, float radiusInPixels) {
    // A quarter circle of 16 pixels' radius gives 1.15 * 4 = 4.6, so 5 segments; a half circle
    // gives 9.2, so 10.
    const float perQuarter = Clamp(1.15f * std::sqrt(std::max(0.0f, radiusInPixels)), 1.0f, 32.0f);
    return std::max(1, CeilToInt(std::min(std::abs(degrees), 360.0f) / 90.0f * perQuarter));
}

void TraceArc(Contour& contour, Vec2 center, float radius, float from, float to, int segments) {
    // Both ends are included, so this adds `segments` + 1 points; `segments` must be at least 1.
    for (int i = 0; i <= segments; ++i) {
        const Vec2 outward = Drawing::Polar(Vec2(0.0f), 1.0f, from + (to - from) * i / segments);
        contour.push_back({center + outward * radius, outward});
    }
}

/// `reach` is how far outward it will be used, which a large halo needs more segments for.
const Contour& TraceRoundedRect(const Rect& rect, float radius, float pixelSize, float reach = 0) {
    // A huge radius becomes half the shorter side: a 100 by 40 rectangle gets 20, which makes a
    // pill.
    radius = Clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
    const Vec2 low = rect.Min() + radius;
    const Vec2 high = rect.Max() - radius;
    Contour& contour = FreshContour();
    float angle = 0.0f;
    // The corners go clockwise from the top right, each starting at the angle where the last one
    // ended. AddRoundedRect relies on this order to pair its points.
    for (const Vec2& center : {high, Vec2(high.x, low.y), low, Vec2(low.x, high.y)}) {
        // With a reach but no radius, the points of a corner coincide and only their outward
        // vectors fan out, so a halo turns round a sharp corner.
        if (radius + reach > 0.0f) {
            const int segments = SegmentsFor(90.0f, (radius + reach) / pixelSize);
            TraceArc(contour, center, radius, angle, angle + 90.0f, segments);
        } else {
            // A sharp corner is one point whose vector is the diagonal (1, 1), of length sqrt(2),
            // so an offset of 3 moves both sides by 3.
            contour.push_back({center, Drawing::Polar(Vec2(0.0f), std::sqrt(2.0f), angle + 45.0f)});
        }
        angle += 90.0f;
    }
    return contour;
}

/// Outward is to the left of the way the points run. Joins are mitred, up to a limit.
Contour& TracePath(std::span<const Vec2> points, bool closed) {
    Contour& contour = FreshContour();
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        Vec2 in = Normalized(points[i] - points[(i + count - 1) % count]);
        Vec2 out = Normalized(points[(i + 1) % count] - points[i]);
        // An open path has no segment before its first point or after its last, so the
        // wrapped-round neighbour is replaced and the ends are cut square.
        if (!closed && i == 0) in = out;
        if (!closed && i == count - 1) out = in;
        // The mean of two unit directions shortens as the turn sharpens. Dividing its normal by
        // its squared length gives the mitre: a right-angled turn has a mean of (0.5, 0.5),
        // squared length 0.5, and so a vector of (-1, 1). The floor of 0.25 takes over for turns
        // beyond 120 degrees and keeps the vector from growing longer than 2.
        const Vec2 mean = (in + out) * 0.5f;
        contour.push_back(
            {points[i], Vec2(-mean.y, mean.x) / std::max(LengthSquared(mean), 0.25f)});
    }
    return contour;
}

/// Joins each course to the next with quads. Gives the index of the first course's first vertex.
std::uint32_t AddBands(ShapeMesh& mesh, const Contour& contour, bool closed,
                       std::initializer_list<Course> courses) {
    // Vertices lie course after course, so point i of course k is at `first` + k * `count` + i.
    // Callers that fill the inside count on this.
    const std::uint32_t first = mesh.VertexCount();
    const auto count = static_cast<std::uint32_t>(contour.size());
    for (const Course& course : courses) {
        const std::uint32_t start = mesh.VertexCount();
        for (const Station& station : contour) {
            mesh.AddVertex(station.position + station.outward * course.offset, course.color);
        }
        // The first course has none before it to join to.
        if (start == first) continue;
        for (std::uint32_t i = closed ? 0 : 1; i < count; ++i) {
            // Adding `count` first keeps the unsigned sum from wrapping below zero: for i = 0 of 4
            // points, this gives 3.
            const std::uint32_t before = (i + count - 1) % count;
            mesh.AddQuad(start - count + before, start - count + i, start + i, start + before);
        }
    }
    return first;
}

void AddStroke(ShapeMesh& mesh, const Contour& contour, bool closed, float inner, float outer,
               Color color) {
    // A stroke thinner than a pixel is drawn a pixel wide, and fainter.
    const float middle = (inner + outer) * 0.5f;
    // Half the width of the fully coloured middle. With pixels of 1 unit, a stroke from -1 to 1 is
    // solid between -0.5 and 0.5 and fades out at -1.5 and 1.5, so it is half faded at its true
    // edges.
    const float core = std::max(0.0f, outer - inner - mesh.pixelSize) * 0.5f;
    // A stroke a quarter of a pixel wide keeps a quarter of its alpha; its core is 0 and the two
    // middle courses coincide.
    color.a *= std::min(1.0f, (outer - inner) / mesh.pixelSize);
    AddBands(mesh, contour, closed,
             {{middle - core - mesh.pixelSize, color.WithAlpha(0)},
              {middle - core, color},
              {middle + core, color},
              {middle + core + mesh.pixelSize, color.WithAlpha(0)}});
}

// The fade straddles the true edge, half a pixel to each side. The index returned is that of the
// opaque inner ring, which the caller fills.
std::uint32_t AddSmoothEdge(ShapeMesh& mesh, const Contour& contour, Color color) {
    const float half = mesh.pixelSize * 0.5f;
    return AddBands(mesh, contour, true, {{-half, color}, {half, color.WithAlpha(0)}});
}

// The field edge is taken from `a` unblended, so the corners of a triangle should agree on it.
ShapeVertex Between(const ShapeVertex& a, const ShapeVertex& b, float t) {
    return {Lerp(a.position, b.position, t), Lerp(a.color, b.color, t), Lerp(a.uv, b.uv, t),
            a.edge};
}

}  // namespace

// `pixelSize` is kept, being a setting of the mesh and not part of its content.
void ShapeMesh::Clear() {
    vertices.clear();
    indices.clear();
    texture = nullptr;
}

std::uint32_t ShapeMesh::AddVertex(Vec2 position, Color color, Vec2 uv) {
    vertices.push_back({position, color, uv});
    return VertexCount() - 1;
}

void ShapeMesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void ShapeMesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void ShapeMesh::AddQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color color) {
    const std::uint32_t first = VertexCount();
    for (const Vec2& corner : {a, b, c, d}) AddVertex(corner, color);
    AddQuad(first, first + 1, first + 2, first + 3);
}

void ShapeMesh::AddRect(const Rect& rect, Color color, const Rect& uv, FieldEdge edge) {
    const std::uint32_t first = VertexCount();
    for (const Vec2& at : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        vertices.push_back({rect.Min() + rect.Size() * at, color, uv.Min() + uv.Size() * at, edge});
    }
    AddQuad(first, first + 1, first + 2, first + 3);
}

void ShapeMesh::AddQuadLine(Vec2 from, Vec2 to, float width, Color color, bool squareCaps) {
    const Vec2 along = to - from;
    const float length = std::hypot(along.x, along.y);
    // Also avoids dividing by zero just below.
    if (length <= 0.0f) return;
    const Vec2 direction = along / length;
    if (squareCaps) {
        from -= direction * (width * 0.5f);
        to += direction * (width * 0.5f);
    }
    const Vec2 side = Vec2(-direction.y, direction.x) * (width * 0.5f);
    AddQuad(from + side, to + side, to - side, from - side, color);
}

void ShapeMesh::AddPolygon(std::span<const Vec2> points, Color color) {
    const auto count = static_cast<std::uint32_t>(points.size());
    if (count < 3) return;
    Vec2 sum(0.0f);
    float anticlockwiseArea = 0.0f;
    for (std::uint32_t i = 0; i < count; ++i) {
        const Vec2 next = points[(i + 1) % count];
        sum += points[i];
        // Sums to twice the signed area: the unit square taken anticlockwise gives 2, and
        // clockwise -2.
        anticlockwiseArea += points[i].x * next.y - next.x * points[i].y;
    }
    Contour& contour = TracePath(points, true);
    // TracePath points to the left of the way, which is inward for an anticlockwise shape, so the
    // vectors are flipped for that one.
    for (Station& station : contour) station.outward *= -Sign(anticlockwiseArea);

    const std::uint32_t rim = AddSmoothEdge(*this, contour, color);
    const std::uint32_t hub = AddVertex(sum / static_cast<float>(count), color);
    // A fan from the mean point covers the shape only if each edge can be seen from there.
    for (std::uint32_t i = 0; i < count; ++i) AddTriangle(hub, rim + i, rim + (i + 1) % count);
}

void ShapeMesh::AddDisc(Vec2 center, float radius, Color color) {
    AddRoundedRect(Rect::FromMinMax(center - radius, center + radius), radius, color);
}

void ShapeMesh::AddRoundedRect(const Rect& rect, float radius, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f) return;
    const Contour& contour = TraceRoundedRect(rect, radius, pixelSize);
    const std::uint32_t rim = AddSmoothEdge(*this, contour, color);
    // Level slabs, not a fan: a fan's long slivers are slow to draw without a graphics chip.
    const auto last = static_cast<std::uint32_t>(contour.size()) - 1;
    // Point i on the right mirrors point `last` - i on the left at the same height. A sharp
    // rectangle has 4 points and gives one slab; corners of 5 segments give 24 points and 11
    // slabs.
    for (std::uint32_t i = 0; i < last / 2; ++i) {
        AddQuad(rim + i, rim + i + 1, rim + last - i - 1, rim + last - i);
    }
}

void ShapeMesh::AddRoundedBorder(const Rect& rect, float radius, float width, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || width <= 0.0f) return;
    // Points moved inward by more than the radius would pass the centre of their corner and cross
    // over. A radius of 0 stays sharp, since mitred corners can move inward freely.
    if (radius > 0.0f) radius = std::max(radius, width);
    AddStroke(*this, TraceRoundedRect(rect, radius, pixelSize), true, -width, 0.0f, color);
}

void ShapeMesh::AddRoundedGlow(const Rect& rect, float radius, float width, Color color) {
    if (rect.width <= 0.0f || rect.height <= 0.0f || width <= 0.0f) return;
    // The band starts half a pixel inside, under the smoothed edge of a body of the same shape, so
    // no gap shows. Alpha falls in a bent curve: a width of 20 and an alpha of 0.4 give 0.18 at 5
    // units, 0.048 at 12 and 0 at 20.
    AddBands(*this, TraceRoundedRect(rect, radius, pixelSize, width * 0.25f), true,
             {{-0.5f * pixelSize, color},
              {width * 0.25f, color.WithAlpha(color.a * 0.45f)},
              {width * 0.6f, color.WithAlpha(color.a * 0.12f)},
              {width, color.WithAlpha(0)}});
}

void ShapeMesh::AddLine(Vec2 from, Vec2 to, float width, Color color) {
    AddPath(std::array{from, to}, width, color);
}

void ShapeMesh::AddPath(std::span<const Vec2> points, float width, Color color, bool closed) {
    if (points.size() < 2) return;
    AddStroke(*this, TracePath(points, closed), closed, -width * 0.5f, width * 0.5f, color);
}

void ShapeMesh::AddArc(Vec2 center, float radius, float width, float from, float to, Color color) {
    Contour& contour = FreshContour();
    // `to` may be less than `from`: the arc then runs anticlockwise, and the segment count uses
    // the size of the sweep.
    TraceArc(contour, center, radius, from, to, SegmentsFor(to - from, radius / pixelSize));
    AddStroke(*this, contour, false, -width * 0.5f, width * 0.5f, color);
}

void ShapeMesh::Clip(Vec2 point, Vec2 normal) {
    // New triangles go behind the old ones, which are erased at the end; the fixed count keeps the
    // loop from visiting its own output.
    const size_t oldCount = indices.size();
    const auto height = [&](std::uint32_t v) { return Dot(vertices[v].position - point, normal); };
    for (size_t triangle = 0; triangle + 2 < oldCount; triangle += 3) {
        // One line cuts a triangle to at most four corners: two kept and two new.
        std::array<std::uint32_t, 4> kept;
        size_t count = 0;
        for (size_t corner = 0; corner < 3; ++corner) {
            const std::uint32_t a = indices[triangle + corner];
            const std::uint32_t b = indices[triangle + (corner + 1) % 3];
            if (height(a) >= 0.0f) kept[count++] = a;
            // A corner exactly on the line counts as kept. Past this test the two heights lie on
            // different sides, so the division below is never by zero: heights 3 and -1 put the
            // cut at 0.75.
            if ((height(a) >= 0.0f) == (height(b) >= 0.0f)) continue;
            kept[count++] = VertexCount();
            vertices.push_back(
                Between(vertices[a], vertices[b], height(a) / (height(a) - height(b))));
        }
        // Fewer than three corners add nothing, so a triangle wholly behind the line disappears.
        // Its vertices stay in the list, unused.
        for (size_t i = 2; i < count; ++i) AddTriangle(kept[0], kept[i - 1], kept[i]);
    }
    indices.erase(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(oldCount));
}

// Only geometry is taken; this mesh keeps its own texture and pixel size. `other` must be a
// different mesh, since a vector cannot insert a range of itself.
void ShapeMesh::Append(const ShapeMesh& other) {
    const std::uint32_t first = VertexCount();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint32_t index : other.indices) indices.push_back(first + index);
}

}  // namespace engine::ui
