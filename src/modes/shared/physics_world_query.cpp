/*
 * Translates the engine's physics results into the `GroundHit` records that the placement rules
 * read. A query lets the engine fill a member buffer, and `Convert` then copies the hits out and
 * resets the entries. Callers of `Shared` use the same buffers, so two queries must not run at
 * once. The free functions read a car's wheels and bind them to that shared query.
 */
#include "modes/shared/physics_world_query.h"

#include <algorithm>

#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace Tarmavion::Career {

using namespace engine;

namespace {

// The collider may be null: `dynamic_cast` then yields null and the flags come out false. Without
// a subject the last flag is false as well.
GroundHit Describe(const RaycastHit& hit, const Object* subject) {
    const Collider* collider = hit.collider;
    return {hit.point,
            hit.normal,
            hit.distance,
            collider != nullptr,
            collider && collider->AttachedBody() != nullptr,
            dynamic_cast<const CharacterCapsule*>(collider) != nullptr,
            collider && subject && collider->Owner().IsWithin(*subject)};
}

}  // namespace

// `count` must fit both `raw` and `hits`; the queries ensure it by offering the engine only the
// smaller size. Entries of `hits` past the count keep their old contents.
int PhysicsWorldQuery::Convert(int count, const void* subject, std::span<GroundHit> hits) {
    for (int i = 0; i < count; ++i) {
        hits[i] = Describe(raw[i], static_cast<const Object*>(subject));
        // The buffer lives as long as the run, so the collider pointer is dropped here rather than
        // kept after its object may be gone.
        raw[i] = {};
    }
    return count;
}

int PhysicsWorldQuery::RaycastAll(Vec3 origin, Vec3 direction, float distance, std::uint32_t layers,
                                  std::span<GroundHit> hits) {
    // A span of 64 gets at most 32 hits, a span of 8 at most 8.
    const std::size_t room = std::min(hits.size(), raw.size());
    const QueryFilter filter{LayerMask(layers), Triggers::Ignore};
    return Convert(
        Physics::RaycastAll(origin, direction, distance, std::span(raw.data(), room), filter),
        nullptr, hits);
}

int PhysicsWorldQuery::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float distance,
                                     std::uint32_t layers, const void* subject,
                                     std::span<GroundHit> hits) {
    const std::size_t room = std::min(hits.size(), raw.size());
    const QueryFilter filter{LayerMask(layers), Triggers::Ignore};
    return Convert(Physics::SphereCastAll(origin, radius, direction, distance,
                                          std::span(raw.data(), room), filter),
                   subject, hits);
}

int PhysicsWorldQuery::OverlapSphere(Vec3 center, float radius, std::uint32_t layers,
                                     const void* subject, std::span<GroundHit> found) {
    const std::size_t room = std::min(found.size(), colliders.size());
    const QueryFilter filter{LayerMask(layers), Triggers::Ignore};
    const int count =
        Physics::OverlapSphere(center, radius, std::span(colliders.data(), room), filter);
    for (int i = 0; i < count; ++i) {
        // An overlap yields colliders only. Point, normal and distance keep the blank values that
        // `Convert` left after the previous query, so that reset must stay.
        raw[i].collider = colliders[i];
        colliders[i] = nullptr;
    }
    return Convert(count, subject, found);
}

PhysicsWorldQuery& PhysicsWorldQuery::Shared() {
    return PerRun<PhysicsWorldQuery>();
}

std::optional<std::vector<CareerVehiclePlacement::Wheel>> ReadPlacementWheels(
    const Object* vehicle) {
    if (!vehicle) return std::nullopt;
    std::vector<CareerVehiclePlacement::Wheel> wheels;
    // Only the rotation is undone, not the car's scale, so the offsets stay in world lengths and
    // need just a new rotation to be placed elsewhere.
    const Quat inverse = Inverse(vehicle->Rotation());
    for (const WheelCollider* wheel : vehicle->GetAllInChildren<WheelCollider>(Inactive::Include)) {
        if (!wheel->Enabled()) continue;
        const Object& owner = wheel->Owner();
        // The absolute value keeps a mirrored wheel from getting a negative radius. A scale of 2
        // turns a radius of 0.35 into 0.7.
        const float scale = std::abs(owner.WorldScale().y);
        const Vec3 centre = owner.TransformPoint(wheel->center);
        // The suspension is taken at its full travel. The radius is stored apart because the
        // placement subtracts it along the world's up, not the car's.
        const Vec3 bottom = centre - owner.Up() * (wheel->suspensionDistance * scale);
        wheels.push_back({inverse * (bottom - vehicle->Position()), wheel->radius * scale});
    }
    // The list may be empty, which differs from nothing: a car without enabled wheels can still be
    // placed, a missing car cannot.
    return wheels;
}

CareerVehiclePlacement MakePlacement(const Object* vehicle) {
    // With a null vehicle the placement is still built, but its `TryGetPose` returns false. It
    // keeps a pointer to the shared query.
    return CareerVehiclePlacement(ReadPlacementWheels(vehicle), PhysicsWorldQuery::Shared());
}

}  // namespace Tarmavion::Career
