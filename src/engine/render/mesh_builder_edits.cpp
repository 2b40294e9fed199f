/*
 * Reworks geometry that is already built, in the builder's own axes and not in the current frame.
 * `Transform`, `MirrorX` and `AddBackFaces` append the geometry to a temporary builder and take
 * back its vertices and slots, which leaves the caller's colour, slot and frame alone.
 * `SmoothNormals` splits all faces into corners, sorts them by place and makes new vertices for
 * each place. Apart from `Edit` and `FlipFaces`, these may renumber vertices, so an index from an
 * earlier `AddVertex` may no longer hold.
 */
#include <tuple>

#include "engine/render/mesh_builder.h"

namespace engine {
namespace {

/// One corner of one triangle, while normals are worked out.
struct Corner {
    std::tuple<int, int, int> place;  ///< the position in tenths of a millimetre
    // Points into a slot's list, which must not change size while the corners are in use.
    uint32_t* index;
    Vec3 faceNormal;
    float angle;
};

std::tuple<int, int, int> PlaceOf(Vec3 position) {
    const Vec3 scaled = position * 10'000.0f;
    return {RoundToInt(scaled.x), RoundToInt(scaled.y), RoundToInt(scaled.z)};
}

// Twice as long as the face's area, and zero when the corners lie on one line.
Vec3 AreaNormal(const std::vector<Vertex>& vertices, const uint32_t* face) {
    const Vec3 a = vertices[face[0]].position;
    return Cross(vertices[face[1]].position - a, vertices[face[2]].position - a);
}

void DropFacesWithoutArea(const std::vector<Vertex>& vertices, std::vector<uint32_t>& faces) {
    size_t kept = 0;
    for (size_t i = 0; i < faces.size(); i += 3) {
        // Must run before `CollectCorners`, which normalizes this vector and would get no valid
        // direction from zero.
        if (LengthSquared(AreaNormal(vertices, &faces[i])) < 1e-18f) continue;
        for (size_t k = 0; k < 3; ++k) faces[kept++] = faces[i + k];
    }
    faces.resize(kept);
}

void CollectCorners(const std::vector<Vertex>& vertices, std::vector<uint32_t>& faces,
                    std::vector<Corner>& corners) {
    for (size_t i = 0; i < faces.size(); i += 3) {
        const Vec3 normal = glm::normalize(AreaNormal(vertices, &faces[i]));
        const auto at = [&](size_t k) { return vertices[faces[i + k % 3]].position; };
        for (size_t k = 0; k < 3; ++k) {
            const float angle = Angle(at(k + 1) - at(k), at(k + 2) - at(k));
            // The floor keeps the corner of a sliver from having no weight at all.
            corners.push_back({PlaceOf(at(k)), &faces[i + k], normal, std::max(angle, 0.01f)});
        }
    }
}

/// Gives each of the corners that meet at one point a vertex in `result`, shared where it can be.
void SmoothPoint(std::span<const Corner> meeting, const std::vector<Vertex>& vertices,
                 float leastCosine, std::vector<Vertex>& result) {
    // The search for a vertex to share begins here, so it stays among those of this point.
    const size_t firstOfPoint = result.size();
    for (const Corner& corner : meeting) {
        Vec3 sum(0.0f);
        for (const Corner& other : meeting) {
            if (Dot(corner.faceNormal, other.faceNormal) >= leastCosine) {
                // Weighted by angle so that the way a face is cut does not matter: a square corner
                // split into two of 45 degrees counts as much as one of 90.
                sum += other.faceNormal * other.angle;
            }
        }
        Vertex vertex = vertices[*corner.index];
        vertex.normal = LengthSquared(sum) > 1e-8f ? glm::normalize(sum) : corner.faceNormal;

        // Corners whose texture coordinates or colours differ keep separate vertices, even with
        // equal normals. When none matches, `same` is the end, whose offset is the index that the
        // push below fills; the offset is read first because the push may move the array.
        const auto same = std::find_if(result.begin() + firstOfPoint, result.end(), [&](auto& v) {
            return v.normal == vertex.normal && v.uv == vertex.uv && v.color == vertex.color;
        });
        *corner.index = static_cast<uint32_t>(same - result.begin());
        if (same == result.end()) result.push_back(vertex);
    }
}

}  // namespace

MeshBuilder& MeshBuilder::Transform(const Mat4& transform) {
    MeshBuilder moved;
    moved.Push(transform).Append(*this);
    vertices = std::move(moved.vertices);
    slots = std::move(moved.slots);
    return *this;
}

MeshBuilder& MeshBuilder::MirrorX() {
    MeshBuilder both;
    // The first copy goes in before the mirroring frame is entered; the second has its winding
    // corrected by `AddFace`.
    both.Append(*this).Push(Vec3(0.0f), Quat(), {-1, 1, 1}).Append(*this);
    vertices = std::move(both.vertices);
    slots = std::move(both.slots);
    return *this;
}

MeshBuilder& MeshBuilder::AddBackFaces() {
    MeshBuilder both;
    // The flip touches only the first copy, as the second is not in yet.
    both.Append(*this).FlipFaces().Append(*this);
    vertices = std::move(both.vertices);
    slots = std::move(both.slots);
    return *this;
}

MeshBuilder& MeshBuilder::Edit(const std::function<void(Vertex&)>& change) {
    for (Vertex& vertex : vertices) change(vertex);
    return *this;
}

MeshBuilder& MeshBuilder::FlipFaces() {
    for (Vertex& vertex : vertices) vertex.normal = -vertex.normal;
    for (std::vector<uint32_t>& faces : slots) {
        for (size_t i = 0; i < faces.size(); i += 3) std::swap(faces[i + 1], faces[i + 2]);
    }
    return *this;
}

MeshBuilder& MeshBuilder::SmoothNormals(float creaseAngle) {
    std::vector<Corner> corners;
    for (std::vector<uint32_t>& faces : slots) {
        DropFacesWithoutArea(vertices, faces);
        CollectCorners(vertices, faces, corners);
    }
    // Brings the corners of one place next to each other, across slots too, as the loop below
    // needs.
    std::ranges::stable_sort(corners, {}, &Corner::place);

    // The slack lets faces in one plane still count as equal at 0 degrees, where rounding may put
    // their product just under 1.
    const float leastCosine = std::cos(creaseAngle * DegToRad) - 1e-5f;
    std::vector<Vertex> result;
    for (auto first = corners.begin(); first != corners.end();) {
        const auto last = std::find_if(first, corners.end(),
                                       [&](const Corner& c) { return c.place != first->place; });
        SmoothPoint({first, last}, vertices, leastCosine, result);
        first = last;
    }
    vertices = std::move(result);
    return *this;
}

}  // namespace engine
