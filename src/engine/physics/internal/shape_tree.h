#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/internal/shape.h"

namespace engine::physics {

/// Finds the shapes near a place by their bounds.
///
/// Scenery and the shapes that move are filed in two trees. Scenery is large and still: beside
/// moving shapes, one ground under a whole city would lie on every path and double each search.
class ShapeTree {
public:
    /// Files the shape under its present bounds, whether or not it was in the tree.
    void Place(Shape& shape);
    void Remove(Shape& shape);
    /// Rebuilds the scenery when it has grown a lot; shapes added in rows make it lopsided.
    void Balance();
    /// Turns a few branches of the moving shapes' tree, which each re-filed shape skews a little.
    void Settle();

    template <class Visit>
    void ForEachIn(const Aabb& box, Visit visit) const {
        const auto overlaps = [&](const Aabb& bounds) { return bounds.Overlaps(box); };
        Walk(still.tree.m_root, overlaps, visit);
        Walk(moving.tree.m_root, overlaps, visit);
    }

    /// Visits the shapes whose bounds `box` touches on its way.
    template <class Visit>
    void ForEachAlong(const Aabb& box, const Travel& travel, Visit visit) const {
        const Vector half = box.Extents(), from = box.Center();
        const Vector motion = travel.direction * travel.length;
        const Vector middle = from + motion / 2, spread = motion.absolute() / 2;
        const Aabb swept{middle - spread - half, middle + spread + half};
        // A line misses a box that lies to one side of it, seen along any of the three axes.
        const auto crossed = [&](const Aabb& bounds) {
            if (!bounds.Overlaps(swept)) return false;
            const Vector size = bounds.Extents() + half;
            const Vector aside = (bounds.Center() - middle).cross(motion / 2).absolute();
            return aside.x() <= size.y() * spread.z() + size.z() * spread.y() + 1e-9 &&
                   aside.y() <= size.z() * spread.x() + size.x() * spread.z() + 1e-9 &&
                   aside.z() <= size.x() * spread.y() + size.y() * spread.x() + 1e-9;
        };
        Walk(still.tree.m_root, crossed, visit);
        Walk(moving.tree.m_root, crossed, visit);
    }

private:
    template <class Test, class Visit>
    static void Walk(const btDbvtNode* node, const Test& test, Visit& visit) {
        while (node && test(Aabb{node->volume.Mins(), node->volume.Maxs()})) {
            if (node->isleaf()) {
                Shape& shape = *static_cast<Shape*>(node->data);
                if (test(shape.bounds)) visit(shape);
                return;
            }
            Walk(node->childs[0], test, visit);
            node = node->childs[1];
        }
    }

    struct Set {
        btDbvt tree;
        int balancedSize = 16;
        int refiled = 0;  ///< since the last settling
    };
    Set& SetOf(const Shape& shape) { return shape.stillLeaf ? still : moving; }

    Set still, moving;
};

}  // namespace engine::physics
