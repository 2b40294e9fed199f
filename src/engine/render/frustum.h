#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <span>

#include "engine/core/geometry.h"

namespace engine {

/// The space that a view takes in, as planes that face inward.
class Frustum {
public:
    explicit Frustum(const Mat4& worldToClip) {
        const Mat4 rows = glm::transpose(worldToClip);
        for (int axis = 0; axis < 3; ++axis) {
            planes[count++] = rows[3] + rows[axis];
            planes[count++] = rows[3] - rows[axis];
        }
    }

    /// A six-sided box by its corners, each numbered by the sides that it lies on: bit 0 set on
    /// the +x side, bit 1 on +y, bit 2 on +z.
    using Corners = std::array<Vec3, 8>;

    /// The space within a convex box.
    static Frustum Of(const Corners& box);

    /// Also leaves out what cannot throw a shadow into `box` under light going along `direction`:
    /// what lies outside the box as it is drawn out toward the light.
    void KeepCastersOf(const Corners& box, Vec3 direction);

    bool Contains(std::span<const Vec3> points) const {
        return std::ranges::all_of(points, [&](Vec3 point) {
            for (size_t i = 0; i < count; ++i) {
                if (Dot(Vec3(planes[i]), point) < -planes[i].w) return false;
            }
            return true;
        });
    }

    bool Sees(const Bounds& box) const {
        for (size_t i = 0; i < count; ++i) {
            const Vec3 normal = planes[i];
            if (Dot(normal, box.center) + Dot(glm::abs(normal), box.extents) < -planes[i].w) {
                return false;
            }
        }
        return true;
    }

private:
    Frustum() = default;
    /// Past the room for planes, the space is left a little larger than it should be.
    void Add(Vec4 plane) {
        if (count < planes.size()) planes[count++] = plane;
    }

    std::array<Vec4, 20> planes;
    size_t count = 0;
};

}  // namespace engine
