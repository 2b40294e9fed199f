/*
 * Builds flat shapes, boxes and beams out of vertices and faces, and cuts outlines into triangles.
 * Most shapes find a face's normal, take its right and up directions from `FaceAxes`, and lay
 * corners clockwise along them. `Polygon` projects its corners to 2D for `Triangulate`,
 * `RoundedBox` bends a grid that `JoinGrid` fills, and `Extrude` leaves its walls and caps to
 * `Loft`. Each notes the index of its first vertex before adding any, since its faces count from
 * there.
 */
#include <numeric>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

// Twice the signed area of the triangle, positive when it turns counter-clockwise: (0, 0), (1, 0),
// (0, 1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

/// Positive for an outline that runs counter-clockwise, with x to the right and y up.
float SignedArea(std::span<const Vec2> outline) {
    float twice = 0.0f;
    // A fan from the first point. Where the outline is hollow, triangles turn the other way and
    // cancel what lies outside. Fewer than three points give 0.
    for (size_t i = 2; i < outline.size(); ++i)
        twice += Turn(outline[0], outline[i - 1], outline[i]);
    return twice * 0.5f;
}

/// The unit vector along `area`, however small the face is.
Vec3 FaceNormal(Vec3 area) {
    // A face without area has no direction, so it counts as facing up instead of yielding an
    // invalid normal.
    return LengthSquared(area) > 0.0f ? glm::normalize(area) : Axis::Up;
}

/// The right and up directions of a face, as seen from its front.
std::pair<Vec3, Vec3> FaceAxes(Vec3 normal) {
    // The cross product with Up vanishes for a face that looks straight up or down, so such a face
    // takes Forward as its upper side. The normal must have unit length.
    const Vec3 upward = std::abs(normal.y) > 0.999f ? Axis::Forward : Axis::Up;
    const Vec3 right = glm::normalize(Cross(normal, upward));
    return {right, Cross(right, normal)};
}

constexpr Vec3 BoxFaces[] = {Axis::Right, Axis::Left,    Axis::Up,
                             Axis::Down,  Axis::Forward, Axis::Back};

/// Where the grid lines cross a rounded box's face, before the corners are pulled in.
std::vector<float> RoundedSteps(float flatHalf, float radius, int segments) {
    std::vector<float> steps(2 * (segments + 1));
    for (int i = 0; i <= segments; ++i) {
        // Equal steps of angle, not of length, so the facets of the rounding come out even; the
        // tangent reaches 1 at 45 degrees, the box's edge. A flat half of 1, a radius of 0.5 and
        // one segment give -1.5, -1, 1, 1.5.
        const float reach = flatHalf + radius * std::tan(Pi / 4 * i / segments);
        steps[segments + 1 + i] = reach;
        steps[segments - i] = -reach;
    }
    return steps;
}

}  // namespace

std::vector<uint32_t> Triangulate(std::span<const Vec2> outline) {
    // Multiplying each turn by this sign lets one set of tests serve both windings, and the
    // triangles keep the outline's own.
    const float winding = Sign(SignedArea(outline));
    std::vector<uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0u);
    const auto around = [&](size_t i, size_t step) { return left[(i + step) % left.size()]; };
    const auto isEar = [&](size_t i) {
        const Vec2 a = outline[around(i, 0)], b = outline[around(i, 1)], c = outline[around(i, 2)];
        // A corner that bends inward or lies on a straight line cannot be cut off.
        if (Turn(a, b, c) * winding <= 0.0f) return false;
        return std::ranges::none_of(left, [&](uint32_t other) {
            const Vec2 p = outline[other];
            // Points are compared by position, so another point at the same place as a corner does
            // not block the ear.
            return p != a && p != b && p != c && Turn(a, b, p) * winding >= 0.0f &&
                   Turn(b, c, p) * winding >= 0.0f && Turn(c, a, p) * winding >= 0.0f;
        });
    };

    std::vector<uint32_t> triangles;
    while (left.size() >= 3) {
        size_t ear = 0;
        while (ear < left.size() && !isEar(ear)) ++ear;
        // Nothing more can be cut, as when the points left lie on one line; the triangles found so
        // far are returned.
        if (ear == left.size()) break;
        triangles.insert(triangles.end(), {around(ear, 0), around(ear, 1), around(ear, 2)});
        // Removes the tip, the middle one of the three. From {0, 1, 2, 3}, ear 0 cuts off 0, 1, 2
        // and leaves {0, 2, 3}; the remainder wraps round the end.
        left.erase(left.begin() + (ear + 1) % left.size());
    }
    return triangles;
}

// Expects rows * columns vertices from `first` on, row after row. With `first` 10 and 4 columns,
// the cell at row 1, column 2 has the corners 16, 20, 21 and 17.
void MeshBuilder::JoinGrid(uint32_t first, size_t rows, size_t columns) {
    const auto same = [&](uint32_t a, uint32_t b) {
        return vertices[a].position == vertices[b].position;
    };
    for (size_t row = 0; row + 1 < rows; ++row) {
        for (size_t column = 0; column + 1 < columns; ++column) {
            const auto a = static_cast<uint32_t>(first + row * columns + column);
            const auto b = static_cast<uint32_t>(a + columns);
            const uint32_t c = b + 1, d = a + 1;
            // Leaves out triangles whose points coincide. In a rounded box whose radius fills the
            // half size, the two middle steps are both 0 and the cells between them have no width.
            if (!same(a, b) && !same(b, c)) AddFace(a, b, c);
            if (!same(c, d) && !same(d, a)) AddFace(a, c, d);
        }
    }
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 normal = FaceNormal(Cross(b - a, c - a));
    const uint32_t first = AddVertex(a, normal, {0, 0});
    AddVertex(b, normal, {0, 1});
    AddVertex(c, normal, {1, 1});
    return AddFace(first, first + 1, first + 2);
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvMin, Vec2 uvMax) {
    // The diagonals give a normal even when two neighbouring corners coincide or the four are not
    // quite in one plane.
    const Vec3 normal = FaceNormal(Cross(c - a, d - b));
    const uint32_t first = AddVertex(a, normal, uvMin);
    AddVertex(b, normal, {uvMin.x, uvMax.y});
    AddVertex(c, normal, uvMax);
    AddVertex(d, normal, {uvMax.x, uvMin.y});
    return AddFace(first, first + 1, first + 2, first + 3);
}

MeshBuilder& MeshBuilder::Plane(Vec3 center, Vec2 size) {
    const Vec3 x(size.x * 0.5f, 0, 0), z(0, 0, size.y * 0.5f);
    return Quad(center - x - z, center - x + z, center + x + z, center + x - z);
}

MeshBuilder& MeshBuilder::Polygon(ListOf<Vec3> corners) {
    Vec3 area(0.0f);
    for (size_t i = 2; i < corners.size(); ++i) {
        // Summed over the whole fan, so an inward corner does not turn the normal round.
        area += Cross(corners[i - 1] - corners[0], corners[i] - corners[0]);
    }
    const Vec3 normal = FaceNormal(area);
    const auto [right, up] = FaceAxes(normal);

    const auto first = static_cast<uint32_t>(vertices.size());
    std::vector<Vec2> outline;
    for (const Vec3& corner : corners) {
        outline.emplace_back(Dot(corner, right), Dot(corner, up));
        // Measured from the origin and not from a corner, so the texture runs on across polygons
        // that share a plane.
        AddVertex(corner, normal, outline.back() * uvScale);
    }
    const std::vector<uint32_t> faces = Triangulate(outline);
    for (size_t i = 0; i < faces.size(); i += 3) {
        AddFace(first + faces[i], first + faces[i + 1], first + faces[i + 2]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Disc(Vec3 center, Vec3 normal, float radius, int sides) {
    normal = FaceNormal(normal);
    const auto [right, up] = FaceAxes(normal);
    const auto first = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < sides; ++i) {
        // Sine for x and cosine for y start at the top and run clockwise: four sides give (0, 1),
        // (1, 0), (0, -1), (-1, 0). The fan starts from a rim vertex, so 16 sides make 14
        // triangles.
        const Vec2 rim(std::sin(2 * Pi * i / sides), std::cos(2 * Pi * i / sides));
        AddVertex(center + (right * rim.x + up * rim.y) * radius, normal, rim * 0.5f + 0.5f);
        if (i >= 2) AddFace(first, first + i - 1, first + i);
    }
    return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 center, Vec3 size) {
    // A negative size would turn the faces inward.
    const Vec3 half = glm::abs(size) * 0.5f;
    for (const Vec3& normal : BoxFaces) {
        const auto [right, up] = FaceAxes(normal);
        const Vec3 middle = center + normal * half, x = right * half, y = up * half;
        // `x` and `y` are half edges, hence the doubling: a face of 2 by 1 metres at a scale of
        // 0.5 gets 0..1 by 0..0.5.
        Quad(middle - x - y, middle - x + y, middle + x + y, middle + x - y, Vec2(0.0f),
             Vec2(Length(x), Length(y)) * 2.0f * uvScale);
    }
    return *this;
}

MeshBuilder& MeshBuilder::RoundedBox(Vec3 center, Vec3 size, float radius, int segments) {
    const Vec3 half = glm::abs(size) * 0.5f;
    radius = std::min({radius, half.x, half.y, half.z});
    // Without a radius there is no outward direction to normalize below, and without segments
    // `RoundedSteps` would divide by zero.
    if (radius <= 1e-4f || segments < 1) return Box(center, size);

    const Vec3 core = half - radius;
    for (const Vec3& normal : BoxFaces) {
        const auto [right, up] = FaceAxes(normal);
        const std::vector<float> across = RoundedSteps(Length(right * core), radius, segments);
        const std::vector<float> upward = RoundedSteps(Length(up * core), radius, segments);
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const float y : upward) {
            for (const float x : across) {
                const Vec3 onBox = normal * half + right * x + up * y;
                // The nearest point of the inner box, from which the surface lies one radius away.
                // With a half size of 1 and a radius of 0.25, (1, 1, 0) goes to (0.75, 0.75, 0)
                // and then out to about (0.927, 0.927, 0), while (1, 0, 0) stays put.
                const Vec3 onCore = glm::clamp(onBox, -core, core);
                const Vec3 outward = glm::normalize(onBox - onCore);
                AddVertex(center + onCore + outward * radius, outward,
                          Vec2(x - across[0], y - upward[0]) * uvScale);
            }
        }
        JoinGrid(first, upward.size(), across.size());
    }
    return *this;
}

MeshBuilder& MeshBuilder::Beam(Vec3 from, Vec3 to, Vec2 section) {
    const Vec3 along = Normalized(to - from);
    // An upright beam needs another upper side, since Up would be parallel to it.
    const Vec3 upward = std::abs(along.y) > 0.999f ? Axis::Forward : Axis::Up;
    return Push((from + to) * 0.5f, LookRotation(along, upward))
        .Box(Vec3(0.0f), {section, Distance(from, to)})
        .Pop();
}

MeshBuilder& MeshBuilder::Extrude(ListOf<Vec2> outline, float bottom, float top,
                                  float creaseAngle) {
    std::vector<Vec3> sections[2];
    for (const Vec2& point : outline) {
        sections[0].emplace_back(point.x, bottom, point.y);
        sections[1].emplace_back(point.x, top, point.y);
    }
    // `closed` keeps its default of true, so the walls run all the way round between the two caps.
    return Loft(sections, {.capStart = true, .capEnd = true, .creaseAngle = creaseAngle});
}

}  // namespace engine
