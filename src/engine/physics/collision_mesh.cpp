/*
 * Cleans its input once, in the constructor, so that the hull and tree, built on first use and
 * then kept, work from finite points and usable triangles.
 */
#include "engine/physics/collision_mesh.h"

#include "engine/physics/internal/hull.h"
#include "engine/physics/internal/triangle_tree.h"

namespace engine {

namespace {

bool IsUsable(std::span<const Vec3> positions, std::span<const std::uint32_t> corners) {
    // This test comes first because the lines below index `positions` with these corners.
    if (std::ranges::max(corners) >= positions.size()) return false;
    const Vec3 first = positions[corners[0]];
    const float area = Length(Cross(positions[corners[1]] - first, positions[corners[2]] - first));
    return IsFinite(area) && area > 1e-10f;
}

}  // namespace

CollisionMesh::CollisionMesh(std::vector<Vec3> points, std::span<const std::uint32_t> triangles)
    : positions(std::move(points)) {
    for (std::size_t i = 0; i + 3 <= triangles.size(); i += 3) {
        const std::span<const std::uint32_t> corners = triangles.subspan(i, 3);
        if (IsUsable(positions, corners))
            indices.insert(indices.end(), corners.begin(), corners.end());
    }

    // Bad points are replaced only after the triangles are filtered; earlier, a triangle with a
    // broken corner would pass with a made-up one. Points are overwritten, not erased, so the
    // stored indices stay right.
    const auto sound = std::ranges::find_if(positions, [](Vec3 point) { return IsFinite(point); });
    if (sound == positions.end()) {
        // With no finite point, no triangle passed the filter either, so `indices` is already
        // empty.
        positions.clear();
        return;
    }
    Vec3 min = *sound, max = *sound;
    for (Vec3& point : positions) {
        if (!IsFinite(point)) point = *sound;
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    bounds = Bounds::FromMinMax(min, max);
}

CollisionMesh::~CollisionMesh() = default;

const physics::Hull& CollisionMesh::ConvexHull() const {
    if (!hull) hull = std::make_unique<physics::Hull>(positions, bounds);
    return *hull;
}

const physics::TriangleTree& CollisionMesh::Tree() const {
    if (!tree) tree = std::make_unique<physics::TriangleTree>(positions, indices);
    return *tree;
}

}  // namespace engine
