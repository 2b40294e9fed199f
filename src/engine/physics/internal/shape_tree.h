#pragma once

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

#include "engine/physics/internal/shape.h"

namespace engine::physics {

/// Finds the shapes near a place by their bounds.
class ShapeTree {
public:
    /// Files the shape under its present bounds, whether or not it was in the tree.
    void Place(Shape& shape);
    void Remove(Shape& shape);
    /// Rebuilds the tree when it has grown a lot; shapes added in rows make it lopsided.
    void Balance();

    template <class Visit>
    void ForEachIn(const Aabb& box, Visit visit) const {
        Walk(
            tree.m_root, [&](const Aabb& bounds) { return bounds.Overlaps(box); }, visit);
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
        Walk(tree.m_root, crossed, visit);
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

    btDbvt tree;
    int balancedSize = 16;
};

}  // namespace engine::physics
