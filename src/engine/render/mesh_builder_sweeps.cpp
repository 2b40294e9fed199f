/*
 * Builds round and swept surfaces as grids of vertices. Round shapes set up a profile of radius
 * and height, which Revolve turns about the local up axis; Lathe first works out the normals of a
 * plain outline. Tube lays rings along a path and hands them to Loft, which joins rows of points
 * into a skin. Shapes that push a placement pop it again before they return, so calls can be
 * chained.
 */
#include <numeric>
#include <stdexcept>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

using Sections = std::span<const std::vector<Vec3>>;

/// A point on the unit circle, `turns` of the way round from +x, exact at the quarters.
Vec2 OnCircle(float turns) {
    // At a quarter turn the float cosine comes out near -4e-8, not 0; snapping it keeps poles on
    // the axis.
    const Vec2 point(std::cos(2 * Pi * turns), std::sin(2 * Pi * turns));
    const auto snapped = [](float value) { return std::abs(value) < 1e-6f ? 0.0f : value; };
    return {snapped(point.x), snapped(point.y)};
}

Vec3 Centroid(const std::vector<Vec3>& points) {
    return std::accumulate(points.begin(), points.end(), Vec3(0.0f)) / float(points.size());
}

/// Whether the loops run counter-clockwise looking along the tube, which would turn it inside out.
bool WindsInward(Sections sections) {
    float volume = 0.0f;
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        const Vec3 advance = Centroid(sections[i + 1]) - Centroid(sections[i]);
        // Each loop's fan of triangles sums to twice its signed area, so dents cancel out. A unit
        // square wound from +x to +y and moved 1 along +z adds 2 for each of its two loops, 4 in
        // all, and counts as inward.
        for (const std::vector<Vec3>& loop : sections.subspan(i, 2)) {
            for (size_t k = 2; k < loop.size(); ++k) {
                volume += Dot(Cross(loop[k - 1] - loop[0], loop[k] - loop[0]), advance);
            }
        }
    }
    return volume > 0.0f;
}

}  // namespace

void MeshBuilder::PushAlong(Vec3 from, Vec3 to) {
    Push(from, FromToRotation(Axis::Up, to - from));
}

MeshBuilder& MeshBuilder::Revolve(std::span<const ProfilePoint> profile, int sides, float uAround) {
    const auto first = static_cast<uint32_t>(vertices.size());
    for (const ProfilePoint& point : profile) {
        for (int side = 0; side <= sides; ++side) {
            // The last column repeats the first one's angle, so the seam closes exactly, but has
            // its own vertices to carry u = uAround. 4 sides make 5 columns; `sides` must be at
            // least 1.
            const Vec2 around = OnCircle(float(side % sides) / sides);
            const auto turned = [&](Vec2 v) { return Vec3(v.x * around.y, v.y, -v.x * around.x); };
            AddVertex(turned(point.position), turned(point.normal),
                      {uAround * side / sides, point.v});
        }
    }
    JoinGrid(first, profile.size(), sides + 1);
    return *this;
}

MeshBuilder& MeshBuilder::Lathe(ListOf<Vec2> profile, int sides, float creaseAngle) {
    std::vector<ProfilePoint> points;
    float travelled = 0.0f;
    float widest = 0.0f;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        const Vec2 from = profile[i], to = profile[i + 1];
        // A repeated point has no direction, and normalizing it would give NaN.
        if (from == to) continue;
        const Vec2 normal = glm::normalize(Vec2(to.y - from.y, from.x - to.x));
        // back() holds the last segment's own normal here, so flat segments are compared. A gentle
        // bend shares one point with a blended normal; a sharp one gets a second row in the same
        // place, at the same v.
        if (!points.empty() && Angle(points.back().normal, normal) <= creaseAngle) {
            points.back().normal = Normalized(points.back().normal + normal);
        } else {
            points.push_back({from, normal, travelled * uvScale.y});
        }
        travelled += Distance(from, to);
        widest = std::max({widest, from.x, to.x});
        points.push_back({to, normal, travelled * uvScale.y});
    }
    return Revolve(points, sides, 2 * Pi * widest * uvScale.x);
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 from, Vec3 to, float radius, int sides, bool caps) {
    return Cone(from, to, radius, radius, sides, caps);
}

MeshBuilder& MeshBuilder::Cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides,
                               bool caps) {
    const float length = Distance(from, to);
    // Runs from the axis out to the rims and back; without caps only the two rim points stay. A
    // radius of 0 makes two points coincide, which Lathe skips, so a pointed cone gets no cap
    // there.
    const Vec2 profile[] = {{0, 0}, {fromRadius, 0}, {toRadius, length}, {0, length}};
    PushAlong(from, to);
    return Lathe(caps ? std::span<const Vec2>(profile) : std::span(profile).subspan(1, 2), sides, 0)
        .Pop();
}

MeshBuilder& MeshBuilder::Sphere(Vec3 center, float radius, int sides) {
    return Ellipsoid(center, Vec3(radius), sides);
}

MeshBuilder& MeshBuilder::Ellipsoid(Vec3 center, Vec3 radii, int sides) {
    const int rings = std::max(sides / 2, 2);
    std::vector<ProfilePoint> profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const float share = float(ring) / rings;
        // Goes from -0.25 to 0.25 turns, pole (0, -1) to pole (0, 1). On the unit circle a point
        // is its own normal; Push brings in the radii.
        const Vec2 point = OnCircle(share * 0.5f - 0.25f);
        profile.push_back({point, point, share});
    }
    return Push(center, Quat(), radii).Revolve(profile, sides, 1.0f).Pop();
}

MeshBuilder& MeshBuilder::Capsule(Vec3 from, Vec3 to, float radius, int sides) {
    const int rings = std::max(sides / 4, 2);
    std::vector<ProfilePoint> profile;
    for (const int end : {0, 1}) {
        for (int ring = 0; ring <= rings; ++ring) {
            // The lower half ends and the upper starts at normal (1, 0); the gap between those two
            // rows is the straight wall. The round ends reach `radius` beyond `from` and `to`.
            const Vec2 normal = OnCircle((end - 1 + float(ring) / rings) * 0.25f);
            const Vec2 position = normal * radius + Vec2(0.0f, end * Distance(from, to));
            profile.push_back({position, normal, position.y * uvScale.y});
        }
    }
    PushAlong(from, to);
    return Revolve(profile, sides, 2 * Pi * radius * uvScale.x).Pop();
}

MeshBuilder& MeshBuilder::Torus(Vec3 center, float ringRadius, float tubeRadius, int sides,
                                int tubeSides) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= tubeSides; ++i) {
        const Vec2 normal = OnCircle(float(i % tubeSides) / tubeSides);
        profile.push_back({Vec2(ringRadius, 0.0f) + normal * tubeRadius, normal,
                           2 * Pi * tubeRadius * uvScale.y * i / tubeSides});
    }
    return Push(center).Revolve(profile, sides, 2 * Pi * ringRadius * uvScale.x).Pop();
}

MeshBuilder& MeshBuilder::Tube(ListOf<Vec3> path, float radius, int sides) {
    std::vector<std::vector<Vec3>> sections(path.size());
    Quat turn;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vec3 before = path[i > 0 ? i - 1 : 0], after = path[std::min(i + 1, path.size() - 1)];
        // Adding the two unit directions aims the ring along the middle of the bend: +x then +y
        // gives a ring tilted 45 degrees.
        const Vec3 along = Normalized(path[i] - before) + Normalized(after - path[i]);
        // Each ring turns as little as it can from the last, so the pipe does not twist.
        turn = FromToRotation(turn * Axis::Forward, along) * turn;
        for (int side = 0; side < sides; ++side) {
            sections[i].push_back(path[i] + turn * Vec3(OnCircle(float(side) / sides) * radius, 0));
        }
    }
    return Loft(sections, {.capStart = true, .capEnd = true, .creaseAngle = 100.0f});
}

MeshBuilder& MeshBuilder::Loft(ListOf<std::vector<Vec3>> sections, const LoftOptions& options) {
    if (sections.size() < 2 || sections.front().size() < 2) return *this;
    const size_t count = sections.front().size();
    const size_t columns = options.closed ? count + 1 : count;

    // A separate builder keeps smoothing and flipping off what is already here, and a throw below
    // leaves this one unchanged.
    MeshBuilder skin;
    skin.color = color;
    skin.uvScale = uvScale;
    Vec2 uv(0.0f);
    for (size_t row = 0; row < sections.size(); ++row) {
        const std::vector<Vec3>& points = sections[row];
        if (points.size() != count) throw std::invalid_argument("Lofted sections differ in size.");
        uv = {0.0f, row > 0 ? uv.y + Distance(sections[row - 1][0], points[0]) : 0.0f};
        for (size_t column = 0; column < columns; ++column) {
            if (column > 0) uv.x += Distance(points[column - 1], points[column % count]);
            skin.AddVertex(points[column % count], Axis::Up, uv * uvScale);
        }
    }
    skin.JoinGrid(0, sections.size(), columns);
    skin.SmoothNormals(options.creaseAngle);

    // Caps come after the smoothing, which so leaves them alone, and before the flip, so they turn
    // with the walls.
    if (options.capStart) skin.Polygon(sections.front());
    if (options.capEnd) skin.Polygon(std::vector(sections.back().rbegin(), sections.back().rend()));
    if (options.closed && WindsInward(sections)) skin.FlipFaces();
    return Append(skin);
}

}  // namespace engine
