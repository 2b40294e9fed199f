#include "engine/render/occlusion_buffer.h"

#include <algorithm>
#include <array>

#include "engine/render/frustum.h"
#include "engine/render/occluders.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

/// Solids are taken from a little past the near plane on, to stay clear of rounding there.
constexpr float ClipMargin = 0.05f;  ///< metres
/// How much nearer than a thing an occluder must be, as a share of one over its depth.
constexpr float DepthMargin = 1e-4f;
/// A face that covers less of the picture than this, in cells, is seen edge on.
constexpr float EdgeOnArea = 1e-4f;
/// A box narrower than this many cells seen from its distance fills none wholly: it is passed over.
constexpr float LeastCells = 2.0f;

constexpr int Corners = 8;
using Polygon = std::array<Vec2, 16>;

/// Corner i of the unit cube has x, y and z at +1 where bit 0, 1 and 2 of i are set.
Vec4 CubeCorner(int i) {
    return {i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f};
}

/// The four corners of the cube's face across `axis` on the side of `side`, in a round.
std::array<int, 4> FaceCorners(int axis, int side) {
    const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), base = side << axis;
    return {base, base | u, base | u | v, base | v};
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// The convex hull of the points, anticlockwise; `points` is reordered.
int ConvexHull(std::span<Vec2> points, Polygon& hull) {
    std::ranges::sort(points,
                      [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    int count = 0;
    const auto take = [&](Vec2 point, int floor) {
        while (count >= floor + 2 &&
               Cross(hull[count - 1] - hull[count - 2], point - hull[count - 2]) <= 0.0f) {
            --count;
        }
        hull[count++] = point;
    };
    for (Vec2 point : points) take(point, 0);
    const int lower = count;
    for (auto point = points.rbegin() + 1; point != points.rend(); ++point) take(*point, lower - 1);
    return std::max(count - 1, 0);
}

/// Keeps the part of a convex polygon in clip space at a depth of at least `depth`.
int ClipToDepth(std::span<const Vec4> polygon, float depth, std::array<Vec4, 8>& kept) {
    int count = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec4 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (a.w >= depth) kept[count++] = a;
        if ((a.w >= depth) != (b.w >= depth)) {
            kept[count++] = a + (b - a) * ((depth - a.w) / (b.w - a.w));
        }
    }
    return count;
}

}  // namespace

void OcclusionBuffer::Begin(const Mat4& matrix, Vec3 viewFrom, float aspect, float nearClip) {
    drawn.kept = false;
    worldToClip = matrix;
    eye = viewFrom;
    clipDepth = nearClip + ClipMargin;
    height = std::clamp(RoundToInt(Width / std::max(aspect, 0.01f)), 1, 4 * Width);
    cells.assign(static_cast<size_t>(Width) * height, 0.0f);
}

Vec2 OcclusionBuffer::ToCell(Vec4 clip) const {
    return (Vec2(clip) / clip.w + 1.0f) * 0.5f * Vec2(Width, height);
}

void OcclusionBuffer::AddOccluder(const Mat4& box) {
    // The eye in the cube's own axes tells which faces it looks at.
    const Vec3 seen = glm::inverse(box) * Vec4(eye, 1.0f);
    const Mat4 boxToClip = worldToClip * box;
    std::array<Vec4, Corners> clip;
    for (int i = 0; i < Corners; ++i) clip[i] = boxToClip * CubeCorner(i);

    // The faces in sight past the near depth: along any ray into the box, the face it enters by
    // is the plane of these that it meets last, so one over its depth is the least of theirs.
    std::array<Plane, 3> planes;
    int planeCount = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(seen[axis]) <= 1.0f) continue;
        const std::array<int, 4> corners = FaceCorners(axis, seen[axis] > 0.0f);
        const std::array<Vec4, 4> face{clip[corners[0]], clip[corners[1]], clip[corners[2]],
                                       clip[corners[3]]};
        std::array<Vec4, 8> kept;
        const int count = ClipToDepth(face, clipDepth, kept);
        std::array<Vec3, 8> points;
        for (int i = 0; i < count; ++i) points[i] = Vec3(ToCell(kept[i]), 1.0f / kept[i].w);
        // The three points that span the most of the face fix its plane best.
        float bestArea = EdgeOnArea;
        std::array<Vec3, 3> best;
        for (int i = 0; i + 2 < count; ++i) {
            for (int j = i + 1; j + 1 < count; ++j) {
                for (int k = j + 1; k < count; ++k) {
                    const Vec2 a = points[i], b = points[j], c = points[k];
                    const float area = std::abs(Cross(b - a, c - a));
                    if (area <= bestArea) continue;
                    bestArea = area;
                    best = {points[i], points[j], points[k]};
                }
            }
        }
        if (bestArea == EdgeOnArea) continue;
        const Vec3 normal = glm::cross(best[1] - best[0], best[2] - best[0]);
        const Vec2 slope = -Vec2(normal) / normal.z;
        planes[planeCount++] = {slope.x, slope.y, best[0].z - Dot(slope, Vec2(best[0]))};
    }
    if (planeCount == 0) return;

    // What stands past the near depth, and the face that the cut at that depth leaves, through
    // which a ray would see the inside.
    Polygon shape, cut;
    int shapeCount = 0, cutCount = 0;
    for (const Vec4& corner : clip) {
        if (corner.w >= clipDepth) shape[shapeCount++] = ToCell(corner);
    }
    for (int from = 0; from < Corners; ++from) {
        for (int axis = 0; axis < 3; ++axis) {
            const int to = from | (1 << axis);
            if (to == from || (clip[from].w >= clipDepth) == (clip[to].w >= clipDepth)) continue;
            const Vec4 a = clip[from], b = clip[to];
            shape[shapeCount++] = cut[cutCount++] =
                ToCell(a + (b - a) * ((clipDepth - a.w) / (b.w - a.w)));
        }
    }

    const auto edgesOf = [](std::span<Vec2> points, std::array<Edge, 16>& edges) {
        Polygon hull;
        const int count = ConvexHull(points, hull);
        for (int i = 0; i < count; ++i) {
            const Vec2 from = hull[i], along = hull[(i + 1) % count] - from;
            edges[i] = {-along.y, along.x, along.y * from.x - along.x * from.y};
        }
        return count;
    };
    std::array<Edge, 16> inside, cutEdges;
    const int insideCount = edgesOf(std::span(shape).first(shapeCount), inside);
    const int cutEdgeCount = cutCount >= 3 ? edgesOf(std::span(cut).first(cutCount), cutEdges) : 0;
    if (insideCount < 3) return;
    Vec2 low(Infinity), high(-Infinity);
    for (Vec2 point : std::span(shape).first(shapeCount)) {
        low = glm::min(low, point);
        high = glm::max(high, point);
    }
    // Only cells within the outline's box can lie wholly inside it.
    const Area area{std::max(FloorToInt(low.x), 0), std::min(FloorToInt(high.x), Width - 1),
                    std::max(FloorToInt(low.y), 0), std::min(FloorToInt(high.y), height - 1)};
    Fill(area, std::span(inside).first(insideCount), std::span(cutEdges).first(cutEdgeCount),
         std::span(planes).first(planeCount));
}

bool OcclusionBuffer::Draw(const Mat4& matrix, Vec3 viewFrom, float aspect, float nearClip,
                           std::span<Occluders* const> sets, const Frustum& view,
                           LayerMask layers) {
    sources.clear();
    for (const Occluders* set : sets) {
        sources.push_back({set, set->LastChange(), set->Owner().Layer()});
    }
    if (drawn.kept && matrix == drawn.worldToClip && viewFrom == drawn.eye &&
        aspect == drawn.aspect && nearClip == drawn.nearClip && layers == drawn.layers &&
        sources == drawn.sources) {
        return true;
    }
    Begin(matrix, viewFrom, aspect, nearClip);
    AddOccluders(sets, view, layers);
    drawn.worldToClip = matrix;
    drawn.eye = viewFrom;
    drawn.aspect = aspect;
    drawn.nearClip = nearClip;
    drawn.layers = layers;
    std::swap(drawn.sources, sources);
    drawn.kept = true;
    return false;
}

void OcclusionBuffer::AddOccluders(std::span<Occluders* const> sets, const Frustum& view,
                                   LayerMask layers) {
    // The width of the view at one metre, taken from the projection's first row.
    drawn.kept = false;
    const float cellsPerMetre = Width * 0.5f * glm::length(Vec3(glm::transpose(worldToClip)[0]));
    nearFirst.clear();
    for (const Occluders* set : sets) {
        if (!view.Sees(set->AllBounds()) || !Layers::Contains(layers, set->Owner().Layer())) {
            continue;
        }
        const std::vector<Bounds>& bounds = set->BoxBounds();
        for (size_t i = 0; i < bounds.size(); ++i) {
            const float distance = Distance(bounds[i].center, eye);
            const float span = 2.0f * glm::length(bounds[i].extents) * cellsPerMetre;
            if (span >= LeastCells * distance && view.Sees(bounds[i])) {
                nearFirst.push_back({distance, &set->Boxes()[i], &bounds[i]});
            }
        }
    }
    // From near to far, so that a box that nearer ones already hide costs only the look.
    std::ranges::sort(nearFirst, {}, &Candidate::distance);
    for (const Candidate& candidate : nearFirst) {
        if (!Hides(*candidate.bounds)) AddOccluder(*candidate.box);
    }
}

void OcclusionBuffer::Fill(const Area& area, std::span<const Edge> inside,
                           std::span<const Edge> cut, std::span<const Plane> planes) {
    // Where an edge's value is least and greatest over a cell, from its value at the middle.
    const auto reach = [](float a, float b) { return 0.5f * (std::abs(a) + std::abs(b)); };
    std::array<float, 16> insideReach, cutReach;
    for (size_t i = 0; i < inside.size(); ++i) insideReach[i] = reach(inside[i].a, inside[i].b);
    for (size_t i = 0; i < cut.size(); ++i) cutReach[i] = reach(cut[i].a, cut[i].b);
    std::array<float, 3> planeReach;
    for (size_t i = 0; i < planes.size(); ++i) planeReach[i] = reach(planes[i].a, planes[i].b);

    for (int y = area.bottom; y <= area.top; ++y) {
        const float cy = y + 0.5f;
        // The cells of the row that the outline's edges leave, a cell wider each way for the
        // rounding; each is still tried in full below.
        float from = area.left, to = area.right;
        for (size_t i = 0; i < inside.size(); ++i) {
            const Edge& edge = inside[i];
            const float rest = edge.b * cy + edge.c - insideReach[i];
            if (edge.a > 0.0f) {
                from = std::max(from, -rest / edge.a - 0.5f);
            } else if (edge.a < 0.0f) {
                to = std::min(to, -rest / edge.a - 0.5f);
            } else if (rest < 0.0f) {
                to = from - 1.0f;
            }
        }
        if (!(from <= to + 2.0f)) continue;
        const int first = std::max(area.left, static_cast<int>(std::ceil(from)) - 1);
        const int last = std::min(area.right, static_cast<int>(std::floor(to)) + 1);
        for (int x = first; x <= last; ++x) {
            const float cx = x + 0.5f;
            bool covered = true;
            for (size_t i = 0; covered && i < inside.size(); ++i) {
                covered = inside[i].a * cx + inside[i].b * cy + inside[i].c >= insideReach[i];
            }
            if (!covered) continue;
            bool touchesCut = !cut.empty();
            for (size_t i = 0; touchesCut && i < cut.size(); ++i) {
                touchesCut = cut[i].a * cx + cut[i].b * cy + cut[i].c > -cutReach[i];
            }
            if (touchesCut) continue;
            float nearness = Infinity;
            for (size_t i = 0; i < planes.size(); ++i) {
                nearness = std::min(
                    nearness, planes[i].a * cx + planes[i].b * cy + planes[i].c - planeReach[i]);
            }
            float& cell = cells[y * Width + x];
            cell = std::max(cell, nearness);
        }
    }
}

bool OcclusionBuffer::Hides(const Bounds& bounds) const {
    Vec2 low(Infinity), high(-Infinity);
    float nearest = 0.0f;
    for (int i = 0; i < Corners; ++i) {
        const Vec4 clip =
            worldToClip * Vec4(bounds.center + bounds.extents * Vec3(CubeCorner(i)), 1.0f);
        if (!(clip.w >= clipDepth)) return false;
        const Vec2 cell = ToCell(clip);
        low = glm::min(low, cell);
        high = glm::max(high, cell);
        nearest = std::max(nearest, 1.0f / clip.w);
    }
    const int x0 = std::max(FloorToInt(low.x), 0), x1 = std::min(FloorToInt(high.x), Width - 1);
    const int y0 = std::max(FloorToInt(low.y), 0), y1 = std::min(FloorToInt(high.y), height - 1);
    if (x0 > x1 || y0 > y1) return false;
    const float needed = nearest * (1.0f + DepthMargin);
    for (int y = y0; y <= y1; ++y) {
        const float* row = &cells[y * Width];
        for (int x = x0; x <= x1; ++x) {
            if (row[x] <= needed) return false;
        }
    }
    return true;
}

}  // namespace engine
