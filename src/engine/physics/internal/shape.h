#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/internal/contact_finder.h"

struct btDbvtNode;

namespace engine::physics {

struct Body;
struct Pair;
class Simulation;
struct Wheel;

/// A collider as the simulation sees it.
struct Shape {
    explicit Shape(Collider& collider) : collider(collider) {}
    static Shape& Of(const Collider& collider) { return *collider.shape; }

    /// The collider's geometry in its object's axes. Empty, with a logged error, if not finite.
    Geometry Describe() const;
    /// Where the collider is in the world, even while it is off.
    Geometry CurrentGeometry() const;
    /// Takes up the collider's settings and its object's pose and layer.
    void Read();
    /// Brings `geometry` and `bounds` to where the body is.
    void Follow(const Transform& bodyPose);

    bool IsScenery() const { return !body && !collider.MovesByItself(); }
    bool IsDynamic() const;
    /// Whether contacts and queries may find it.
    bool IsTangible() const;

    Collider& collider;
    Wheel* wheel = nullptr;            ///< for a wheel collider
    Simulation* simulation = nullptr;  ///< while the collider is on
    Body* body = nullptr;

    Transform mount = Transform::getIdentity();  ///< the object in its body's axes, or the world's
    Geometry mounted;                            ///< in those same axes
    Geometry geometry;                           ///< in the world
    Aabb bounds;

    int layer = 0;
    LayerMask excluded = 0;  ///< its own and its body's
    bool trigger = false;

    btDbvtNode* leaf = nullptr;
    bool stillLeaf = false;  ///< filed with the scenery
    std::vector<Pair*> pairs;
    Supports supports;      ///< the scenery it lay against in the last step
    bool outdated = false;  ///< waits to be read again
    bool moved = false;     ///< waits for a look at what it touches now
};

}  // namespace engine::physics
