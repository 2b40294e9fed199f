/*
 * Measures a car by filtering the colliders beneath it, taking a local box from each and carrying
 * its corners through world space into the car's axes, where one box grows around them. Only box
 * and mesh shapes contribute; a collider of another type is passed over.
 */
#include "modes/shared/parking_vehicle_footprint.h"

#include <array>
#include <optional>

#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"

namespace Tarmavion::Career::ParkingVehicleFootprint {

using namespace engine;

namespace {

/// The box of a collider's shape in its own object's axes, when it has one.
std::optional<Bounds> LocalBox(const Collider& collider) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        return Bounds{box->Center(), box->Size() * 0.5f};
    }
    // A mesh collider with no mesh assigned has no bounds to read and falls through to the empty
    // result.
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider); mesh && mesh->Mesh()) {
        return mesh->Mesh()->LocalBounds();
    }
    return std::nullopt;
}

// Bodies are compared by pointer, so a null `body` admits only colliders attached to none.
bool Counts(const Collider& collider, const RigidBody* body) {
    return !collider.IsTrigger() && collider.Enabled() &&
           !dynamic_cast<const WheelCollider*>(&collider) && collider.AttachedBody() == body;
}

}  // namespace

Bounds Measure(const Object& vehicle, const RigidBody* body) {
    const Mat4 toCar = vehicle.WorldToLocal();
    std::optional<Bounds> footprint;
    for (const Collider* collider : vehicle.GetAllInChildren<Collider>(Inactive::Include)) {
        if (!Counts(*collider, body)) continue;
        const std::optional<Bounds> local = LocalBox(*collider);
        if (!local) continue;
        const Mat4 toWorld = collider->Owner().LocalToWorld();
        // Bits 0, 1 and 2 of the index pick the sign on x, y and z, so corner 5 is (+, -, +). All
        // eight are needed, since a part turned against the car can have its extreme at any of
        // them.
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                            (corner & 4) ? 1.0f : -1.0f);
            const Vec3 world = TransformPoint(toWorld, local->center + sign * local->extents);
            const Vec3 point = TransformPoint(toCar, world);
            if (footprint) {
                footprint->Encapsulate(point);
            } else {
                // The first corner starts a box of zero size, so the car's pivot is not drawn into
                // the result unless a shape reaches it.
                footprint = Bounds{point, Vec3(0.0f)};
            }
        }
    }
    return footprint.value_or(Bounds{Vec3(0.0f), Vec3(1.1f, 0.8f, 2.6f)});
}

}  // namespace Tarmavion::Career::ParkingVehicleFootprint
