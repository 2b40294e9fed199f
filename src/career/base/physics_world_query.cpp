/*
 * Answers ground raycasts for career vehicle placement and describes a vehicle's wheels in the
 * form that placement needs. MakePlacement joins the two: wheel positions read once from the
 * vehicle, and the query object shared across the run.
 */
#include "career/base/physics_world_query.h"

#include <algorithm>

#include "engine/physics/character_capsule.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "engine/scene/per_run.h"

namespace Tarmavion::Career {

using namespace engine;

int PhysicsWorldQuery::RaycastAll(Vec3 origin, Vec3 direction, float distance, std::uint32_t layers,
                                  std::span<GroundHit> hits) {
    // Hits pass through raw first, so the smaller of the two buffers limits how many are returned.
    const std::size_t room = std::min(hits.size(), raw.size());
    const QueryFilter filter{LayerMask(layers), Triggers::Ignore};
    const int count =
        Physics::RaycastAll(origin, direction, distance, std::span(raw.data(), room), filter);
    for (int i = 0; i < count; ++i) {
        const RaycastHit& hit = raw[i];
        hits[i] = {hit.point,
                   hit.normal,
                   hit.distance,
                   hit.collider != nullptr,
                   hit.collider && hit.collider->AttachedBody() != nullptr,
                   dynamic_cast<const CharacterCapsule*>(hit.collider) != nullptr};
        // Cleared so that the reused buffer holds no collider pointers between calls.
        raw[i] = {};
    }
    return count;
}

PhysicsWorldQuery& PhysicsWorldQuery::Shared() {
    return PerRun<PhysicsWorldQuery>();
}

std::optional<std::vector<CareerVehiclePlacement::Wheel>> ReadPlacementWheels(
    const Object* vehicle) {
    // No vehicle gives no value, whereas a vehicle without enabled wheel colliders gives an empty
    // list.
    if (!vehicle) return std::nullopt;
    std::vector<CareerVehiclePlacement::Wheel> wheels;
    const Quat inverse = Inverse(vehicle->Rotation());
    for (const WheelCollider* wheel : vehicle->GetAllInChildren<WheelCollider>(Inactive::Include)) {
        if (!wheel->Enabled()) continue;
        const Object& owner = wheel->Owner();
        const float scale = std::abs(owner.WorldScale().y);
        const Vec3 centre = owner.TransformPoint(wheel->center);
        // The wheel's centre at full suspension travel: a distance of 0.2 at scale 1.5 puts it 0.3
        // below the collider's centre.
        const Vec3 bottom = centre - owner.Up() * (wheel->suspensionDistance * scale);
        wheels.push_back({inverse * (bottom - vehicle->Position()), wheel->radius * scale});
    }
    return wheels;
}

CareerVehiclePlacement MakePlacement(const Object* vehicle) {
    return CareerVehiclePlacement(ReadPlacementWheels(vehicle), PhysicsWorldQuery::Shared());
}

}  // namespace Tarmavion::Career
