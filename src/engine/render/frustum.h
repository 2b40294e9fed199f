#pragma once

#include <array>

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

    /// Also leaves out what cannot throw a shadow into `view` under light going along `direction`.
    void KeepCastersOf(const Frustum& view, Vec3 direction) {
        for (size_t i = 0; i < 6; ++i) {
            if (Dot(Vec3(view.planes[i]), direction) <= 0.0f) planes[count++] = view.planes[i];
        }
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
    std::array<Vec4, 12> planes;
    size_t count = 0;
};

}  // namespace engine
