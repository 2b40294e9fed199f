#pragma once

#include <cstdint>
#include <span>

#include "engine/core/math.h"

namespace Tarmavion::Career {

/// One thing that a ray met, as the career's rules need to know it.
struct GroundHit {
    engine::Vec3 point;
    engine::Vec3 normal;
    float distance = 0.0f;
    bool hasCollider = false;
    bool onBody = false;     ///< the collider belongs to a rigid body: a car or a loose prop
    bool character = false;  ///< a walker's capsule
    bool ofSubject = false;  ///< the collider belongs to the object that the query was about
};

/// The world's physics as the career's rules see it. The scene side hands one in, so the rules
/// run without a scene.
class WorldQuery {
public:
    virtual ~WorldQuery() = default;

    /// Every collider on the ray, nearest first, one hit each, triggers left out, at most as many
    /// as `hits` holds. Gives how many it wrote.
    virtual int RaycastAll(engine::Vec3 origin, engine::Vec3 direction, float distance,
                           std::uint32_t layers, std::span<GroundHit> hits) = 0;

    // The two below mark the hits on `subject` or below it, an object of the scene's own.

    /// Every collider within `radius` of `center`, triggers left out.
    virtual int OverlapSphere(engine::Vec3 center, float radius, std::uint32_t layers,
                              const void* subject, std::span<GroundHit> found) = 0;
    /// Every collider that a sphere meets on its way, triggers left out.
    virtual int SphereCastAll(engine::Vec3 origin, float radius, engine::Vec3 direction,
                              float distance, std::uint32_t layers, const void* subject,
                              std::span<GroundHit> hits) = 0;
};

}  // namespace Tarmavion::Career
