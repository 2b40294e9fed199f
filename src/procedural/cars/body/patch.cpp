/*
 * Cuts, moves and joins patches of convex facets, and finally turns them into a mesh. A Region is
 * a list of half spaces, against which Copy and Take clip one facet after another; Take also
 * splits the leftovers into convex pieces. Clipping marks the new edges in `cutBy`, and Rim builds
 * its faces from those marks, so a piece must reach Rim before it is flipped or cut again.
 */
#include "procedural/cars/body/patch.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/render/mesh_builder.h"

namespace Tarmavion::Content {

using namespace engine;

namespace {

using Corners = std::vector<SkinPoint>;

constexpr float leastArea = 2e-7f;  // m²

float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Twice the area, along the normal.
Vec3 AreaOf(const Corners& corners) {
    Vec3 sum(0.0f);
    for (size_t i = 2; i < corners.size(); ++i) {
        sum += Cross(corners[i - 1].position - corners[0].position,
                     corners[i].position - corners[0].position);
    }
    return sum;
}

bool HasArea(const Corners& corners) {
    return Length(AreaOf(corners)) > leastArea;
}

/// What lies on one side of a limit. The new edge is marked with `index`.
Corners Clip(const Corners& corners, const Region::Limit& limit, float side, int index) {
    Corners kept;
    for (size_t i = 0; i < corners.size(); ++i) {
        const SkinPoint &a = corners[i], &b = corners[(i + 1) % corners.size()];
        const float from = side * limit.Distance(a), to = side * limit.Distance(b);
        if (from >= 0.0f) kept.push_back(a);
        if ((from >= 0.0f) == (to >= 0.0f)) continue;
        // A corner on the plane counts as kept, so one distance is negative here and the other is
        // not, and the divisor can't be zero. With from = 0.3 and to = -0.1, t is 0.75.
        const float t = from / (from - to);
        // Where the outline leaves the kept side, the edge from the new corner is the cut and gets
        // `index`. Where it returns, the edge is the rest of the one from `a` and keeps that mark.
        // Blended normals can be shorter than 1; Emit normalises them.
        kept.push_back({Lerp(a.position, b.position, t), Lerp(a.normal, b.normal, t),
                        Lerp(a.chart, b.chart, t), from >= 0.0f ? index : a.cutBy});
    }
    return kept;
}

/// Empty where the facet misses the region.
Corners Inside(const Facet& facet, const Region& region) {
    if (!(facet.zone & region.zones)) return {};
    const auto countOutside = [](const Corners& corners, const Region::Limit& limit) {
        return std::ranges::count_if(corners, [&](auto& c) { return limit.Distance(c) < 0.0f; });
    };
    for (const Region::Limit& limit : region.limits) {
        if (countOutside(facet.corners, limit) == std::ssize(facet.corners)) return {};
    }

    Corners inside = facet.corners;
    // Marks of an earlier cut would make Rim build faces along old edges.
    for (SkinPoint& corner : inside) corner.cutBy = -1;
    for (int i = 0; i < std::ssize(region.limits); ++i) {
        if (countOutside(inside, region.limits[i])) inside = Clip(inside, region.limits[i], 1, i);
    }
    // A facet whose corners lie outside different limits passes the test above, yet clipping can
    // leave nothing of it or just a sliver.
    return HasArea(inside) ? inside : Corners();
}

/// Splits only along the limits that the inside piece touches, which keeps the pieces few.
void AddOutside(Patch& patch, Facet facet, const Corners& inside, const Region& region) {
    // Each round slices off what lies beyond one limit and goes on with the remainder, so the
    // pieces stay convex and don't overlap. A rectangular hole in the middle of a quad leaves four
    // pieces round it. What is left of `facet` at the end is the inside piece, which the caller
    // already has.
    for (const SkinPoint& corner : inside) {
        if (corner.cutBy < 0) continue;
        const Region::Limit& limit = region.limits[corner.cutBy];
        Corners outside = Clip(facet.corners, limit, -1, -1);
        if (HasArea(outside)) patch.push_back({std::move(outside), facet.finish, facet.zone});
        facet.corners = Clip(facet.corners, limit, 1, -1);
    }
}

/// The step from one neighbour of a point to the other.
Vec3 Tangent(Vec3 point, const SkinPoint* before, const SkinPoint* after) {
    // A missing neighbour is replaced by the point itself, which gives a one-sided step.
    const Vec3 step = (after ? after->position : point) - (before ? before->position : point);
    // A mirror image differs in x alone, so the step to it has no y or z part. Without this, the
    // two halves would show a crease where they meet.
    const bool endsOnCentreLine = point.x == 0.0f && step.x != 0.0f && !(before && after);
    return endsOnCentreLine ? Vec3(step.x, 0.0f, 0.0f) : step;
}

}  // namespace

Region& Region::Within(View view, const std::vector<Vec2>& outline) {
    const std::vector<Vec2> hull = ConvexHull(outline);
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 edge = Normalized(hull[(i + 1) % hull.size()] - hull[i]);
        // The hull runs anticlockwise, so inside is to the left of each edge: from (2, 1) to (4,
        // 1), `in` is (0, 1) and the limit keeps y >= 1. Nothing bounds the region along the line
        // of sight; that takes a Beyond. An empty outline adds no limit.
        const Vec2 in(-edge.y, edge.x);
        const float distance = Dot(in, hull[i]);
        switch (view) {
            case View::End: Beyond({in.x, in.y, 0.0f}, distance); break;
            case View::Side: Beyond({0.0f, in.y, in.x}, distance); break;
            case View::Top: Beyond({in.x, 0.0f, in.y}, distance); break;
            case View::Chart: BeyondOnChart({in.x, in.y, 0.0f}, distance); break;
        }
    }
    return *this;
}

Region& Region::Beyond(Vec3 direction, float distance) {
    // Keeps the points whose dot product with `direction` is at least `distance`. For an upper
    // bound both signs turn: z <= 1.5 is Beyond(Axis::Back, -1.5).
    limits.push_back({direction, Vec3(0.0f), -distance});
    return *this;
}

Region& Region::BeyondOnChart(Vec3 direction, float distance) {
    limits.push_back({Vec3(0.0f), direction, -distance});
    return *this;
}

Region Region::Shrunk(float metres) const {
    Region smaller = *this;
    // A negative value widens the region. The measure is in metres only for limits whose direction
    // has unit length.
    for (Limit& limit : smaller.limits) limit.offset -= metres;
    return smaller;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::ranges::sort(points, {}, [](Vec2 p) { return std::pair(p.x, p.y); });
    std::vector<Vec2> hull;
    for (int half = 0; half < 2 && !points.empty(); ++half) {
        const size_t start = hull.size();
        // The first pass builds the lower chain from left to right, the second the upper one over
        // the reversed points, and `start` keeps it from eating into the first. Points that don't
        // turn clearly left are dropped, which removes duplicates and points along a straight
        // edge.
        for (const Vec2& point : points) {
            while (hull.size() >= start + 2 && Turn(hull.end()[-2], hull.back(), point) < 1e-6f) {
                hull.pop_back();
            }
            hull.push_back(point);
        }
        // The last point of one chain is the first of the next. A lone point therefore gives an
        // empty hull.
        hull.pop_back();
        std::ranges::reverse(points);
    }
    return hull;
}

std::vector<Vec2> Rounded(const std::vector<Vec2>& outline, float reach) {
    const std::vector<Vec2> hull = ConvexHull(outline);
    if (reach <= 0.0f) return hull;
    const int steps = reach < 0.015f ? 1 : reach < 0.05f ? 2 : 3;
    std::vector<Vec2> rounded;
    for (size_t i = 0; i < hull.size(); ++i) {
        const Vec2 corner = hull[i];
        const auto toward = [&](size_t neighbour) {
            const Vec2 other = hull[neighbour % hull.size()];
            // Stopping at 0.48 of an edge keeps the curves of two neighbouring corners from
            // overlapping on a short edge.
            return MoveTowards(corner, other, std::min(reach, Distance(corner, other) * 0.48f));
        };
        // Adding the size first keeps the unsigned index from wrapping below zero.
        const Vec2 from = toward(i + hull.size() - 1), to = toward(i + 1);
        for (int step = 0; step <= steps; ++step) {
            const float t = static_cast<float>(step) / steps;
            // A quadratic curve with the sharp corner as its control point. One step gives a plain
            // chamfer; with two, the middle point is a quarter `from`, half `corner` and a quarter
            // `to`.
            rounded.push_back(Lerp(Lerp(from, corner, t), Lerp(corner, to, t), t));
        }
    }
    return rounded;
}

std::vector<Vec2> Rectangle(Vec2 min, Vec2 max) {
    return {min, {max.x, min.y}, max, {min.x, max.y}};
}

void FindNormals(SkinGrid& grid, Vec3 outward) {
    const auto at = [&](size_t row, size_t column) {
        // An index of 0 - 1 wraps to a huge number, so this check also covers the neighbours
        // before the first row and column.
        return row < grid.size() && column < grid[row].size() ? &grid[row][column] : nullptr;
    };
    float side = 0.0f;
    for (size_t row = 0; row < grid.size(); ++row) {
        for (size_t column = 0; column < grid[row].size(); ++column) {
            SkinPoint& point = grid[row][column];
            const Vec3 across = Tangent(point.position, at(row, column - 1), at(row, column + 1));
            const Vec3 along = Tangent(point.position, at(row - 1, column), at(row + 1, column));
            point.normal = Normalized(Cross(Normalized(across), Normalized(along)));
            // One sign serves the whole grid, so normals at the far end may point away from
            // `outward` and still be right. The point at [0][0] has to face `outward` clearly.
            if (side == 0.0f) side = Sign(Dot(point.normal, outward));
            point.normal *= side;
        }
    }
}

Patch Facets(const SkinGrid& grid, Finish finish, int zone) {
    Patch patch;
    for (size_t row = 1; row < grid.size(); ++row) {
        const auto &low = grid[row - 1], &high = grid[row];
        for (size_t column = 1; column < high.size(); ++column) {
            Corners corners{low[column - 1], high[column - 1], high[column], low[column]};
            // Drops quads that have shrunk to a line, while one with two corners in the same place
            // stays as a triangle.
            if (!HasArea(corners)) continue;
            // The winding follows the normals, so they must be set beforehand; rows and columns
            // may then run in either direction.
            if (Dot(AreaOf(corners), corners[0].normal + corners[2].normal) < 0.0f) {
                std::ranges::reverse(corners);
            }
            patch.push_back({std::move(corners), finish, zone});
        }
    }
    return patch;
}

Patch Copy(const Patch& patch, const Region& region) {
    Patch piece;
    for (const Facet& facet : patch) {
        Corners inside = Inside(facet, region);
        if (!inside.empty()) piece.push_back({std::move(inside), facet.finish, facet.zone});
    }
    return piece;
}

Patch Take(Patch& patch, const Region& region) {
    Patch piece, rest;
    for (Facet& facet : patch) {
        Corners inside = Inside(facet, region);
        if (inside.empty()) {
            rest.push_back(std::move(facet));
            continue;
        }
        AddOutside(rest, facet, inside, region);
        piece.push_back({std::move(inside), facet.finish, facet.zone});
    }
    patch = std::move(rest);
    return piece;
}

void Join(Patch& patch, Patch more) {
    std::ranges::move(more, std::back_inserter(patch));
}

PointMap AlongNormal(float metres) {
    return [metres](const SkinPoint& point) {
        Vec3 moved = point.position + point.normal * metres;
        // Points on the centre line stay there and others can't cross it, so the half still meets
        // its mirror image.
        moved.x = point.position.x == 0.0f ? 0.0f : std::max(moved.x, 0.0f);
        return moved;
    };
}

// Normals, charts and cut marks stay as they were, so a moved piece can still be given a Rim.
Patch Moved(Patch patch, const PointMap& map) {
    for (Facet& facet : patch) {
        for (SkinPoint& corner : facet.corners) corner.position = map(corner);
    }
    return patch;
}

Patch Finished(Patch patch, Finish finish) {
    for (Facet& facet : patch) facet.finish = finish;
    return patch;
}

Patch InZone(Patch patch, int zone) {
    for (Facet& facet : patch) facet.zone = zone;
    return patch;
}

Patch Flipped(Patch patch) {
    for (Facet& facet : patch) {
        // The marks in `cutBy` don't follow their edges when the order turns, so take the Rim
        // first and flip that.
        std::ranges::reverse(facet.corners);
        for (SkinPoint& corner : facet.corners) corner.normal = -corner.normal;
    }
    return patch;
}

Patch Rim(const Patch& piece, const PointMap& map, Finish finish, float undercut) {
    Patch rim;
    for (const Facet& facet : piece) {
        for (size_t i = 0; i < facet.corners.size(); ++i) {
            const SkinPoint &a = facet.corners[i],
                            &b = facet.corners[(i + 1) % facet.corners.size()];
            if (a.cutBy < 0) continue;
            Corners corners{b, a, a, b};
            const Vec3 under = Normalized(Cross(a.normal, b.position - a.position)) * undercut;
            corners[2].position = map(a) + under;
            corners[3].position = map(b) + under;
            // Also skips edges that `map` leaves in place, and keeps a zero vector out of the
            // normalisation below.
            if (!HasArea(corners)) continue;
            const Vec3 normal = glm::normalize(AreaOf(corners));
            for (SkinPoint& corner : corners) corner.normal = normal;
            rim.push_back({std::move(corners), finish, facet.zone});
        }
    }
    return rim;
}

std::optional<SkinPoint> Probe(const Patch& patch, const Ray& ray) {
    // Widens each triangle a little, so that rounding doesn't let a ray slip through the seam
    // between two.
    constexpr float slack = 1e-3f;
    std::optional<SkinPoint> hit;
    float nearest = Infinity;
    for (const Facet& facet : patch) {
        const SkinPoint& a = facet.corners[0];
        for (size_t i = 2; i < facet.corners.size(); ++i) {
            const SkinPoint &b = facet.corners[i - 1], &c = facet.corners[i];
            // Solves origin + t direction = a + u (b - a) + v (c - a) by Cramer's rule.
            const Vec3 ab = b.position - a.position, ac = c.position - a.position;
            const Vec3 fromA = ray.origin - a.position, p = Cross(ray.direction, ac);
            const float determinant = Dot(ab, p), u = Dot(fromA, p) / determinant;
            // Written as a negation so that it rejects NaN too, which 0 / 0 gives for a ray within
            // the triangle's plane.
            if (!(u >= -slack && u <= 1.0f + slack)) continue;
            const Vec3 q = Cross(fromA, ab);
            const float v = Dot(ray.direction, q) / determinant, t = Dot(ac, q) / determinant;
            if (v < -slack || u + v > 1.0f + slack || t < 0.0f || t >= nearest) continue;
            nearest = t;
            const float w = 1.0f - u - v;
            hit = {ray.At(t), Normalized(a.normal * w + b.normal * u + c.normal * v),
                   a.chart * w + b.chart * u + c.chart * v};
        }
    }
    return hit;
}

void Emit(MeshBuilder& mesh, const Patch& patch) {
    // Facets share their vertices, since each one costs the renderer.
    std::map<std::array<int, 7>, uint32_t> known;
    std::vector<uint32_t> face;
    for (const Facet& facet : patch) {
        Use(mesh, facet.finish);
        face.clear();
        for (const SkinPoint& corner : facet.corners) {
            const Vec3 normal = Normalized(corner.normal);
            // Positions match within steps of 0.05 mm and normals within steps of 0.05: x =
            // 0.50001 and x = 0.50002 both round to 10000. Corners across a sharp edge differ in
            // their normals and stay apart.
            const glm::ivec3 p(glm::round(corner.position * 2e4f)), n(glm::round(normal * 20.0f));
            const auto [entry, isNew] =
                known.try_emplace({p.x, p.y, p.z, n.x, n.y, n.z, static_cast<int>(facet.finish)});
            if (isNew) entry->second = mesh.AddVertex(corner.position, normal);
            // Merged corners would make triangles without area. A face with fewer than three left
            // adds nothing.
            if (face.empty() || face.back() != entry->second) face.push_back(entry->second);
        }
        for (size_t i = 2; i < face.size(); ++i) mesh.AddFace(face[0], face[i - 1], face[i]);
    }
}

}  // namespace Tarmavion::Content
