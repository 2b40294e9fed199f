#pragma once

#include <span>

#include "engine/core/math.h"

namespace engine {

class Collider;
class RigidBody;

struct ContactPoint {
    Vec3 point;
    Vec3 normal;              ///< toward the receiver
    float separation = 0.0f;  ///< metres; negative where the two overlap
};

/// Two colliders in touch, as one of them sees it. Valid only during the call that hands it over.
struct Collision {
    Collider* collider = nullptr;      ///< the other one; never null
    RigidBody* body = nullptr;         ///< the other one's body; null for scenery
    Collider* thisCollider = nullptr;  ///< the receiver's; never null
    Vec3 relativeVelocity;  ///< the other's less the receiver's, from before the hit; m/s
    Vec3 impulse;           ///< what the receiver took in this step, over all points; N·s
    std::span<const ContactPoint> contacts;  ///< the hardest hit first; empty when the touch ends
};

}  // namespace engine
