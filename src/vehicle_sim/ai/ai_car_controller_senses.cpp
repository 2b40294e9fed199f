#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "vehicle_sim/ai/ai_car_controller.h"
#include "vehicle_sim/car/car_controller.h"

namespace Tarmavion {

using namespace engine;

namespace {

/// What was found is forgotten a little farther out, so that it does not flicker at the edge.
constexpr float forgetScale = 1.1f;

const Object& ObjectOf(const Object& object) {
    return object;
}
const Object& ObjectOf(const Component& component) {
    return component.Owner();
}

template <class T>
void Remember(std::vector<Ref<T>>& known, T& found) {
    if (std::ranges::count(known, Ref<T>(found)) == 0) known.emplace_back(found);
}

/// Forgets what is gone, off or out of range, and gives the nearest of the rest.
template <class T>
Ref<T> PruneAndPickNearest(std::vector<Ref<T>>& known, Vec3 from, float range) {
    const auto distanceSquared = [from](const Ref<T>& item) {
        return DistanceSquared(ObjectOf(*item).Position(), from);
    };
    std::erase_if(known, [&](const Ref<T>& item) {
        return !item || !ObjectOf(*item).ActiveInHierarchy() ||
               distanceSquared(item) > Square(range * forgetScale);
    });
    return known.empty() ? Ref<T>() : std::ranges::min(known, {}, distanceSquared);
}

}  // namespace

float Traxvel_AICarController::DistanceTo(const Object& object) const {
    return Distance(Owner().Position(), object.Position());
}

void Traxvel_AICarController::VerifyTargets() {
    prevUpdatedTargets = 0.0f;
    const Vec3 here = Owner().Position();
    size_t count;
    while ((count = Physics::OverlapSphere(here, detectorRadius, txDetectorColliders)) ==
           txDetectorColliders.size()) {
        txDetectorColliders.resize(count * 2);
    }

    for (const Collider* collider : std::span(txDetectorColliders).first(count)) {
        Object& root = collider->Owner().Root();
        if (root.Tag() == targetTag && !Owner().IsWithin(root)) Remember(targetsInZone, root);
        if (auto* zone = collider->Owner().Get<Traxvel_AIBrakeZone>()) Remember(brakeZones, *zone);
    }
    targetChase = PruneAndPickNearest(targetsInZone, here, detectorRadius);
}

void Traxvel_AICarController::VerifyBrakeZones() {
    targetBrake = PruneAndPickNearest(brakeZones, Owner().Position(), detectorRadius);
}

// The centre ray says nothing about which way to steer, so only the four others are cast.
void Traxvel_AICarController::ProcessFixedRaycasts() {
    const Object& self = Owner();
    const Vec3 origin = self.TransformPoint(rayOrigin);
    const std::array<int, 5> angles = AiRules::RayAngles(raycastAngle);

    raySignal = 0.0f;
    float nearest = 0.0f;  // how close the nearest thing seen is, 0..1
    for (const int angle : std::span(angles).subspan(1)) {
        const Vec3 direction = AngleAxis(angle, self.Up()) * self.Forward();
        const auto hit = Physics::Raycast(origin, direction, raycastLength, {obstacleLayers});
        if (hit && IsObstacle(*hit)) {
            const float closeness = 1.0f - Clamp01(hit->distance / raycastLength);
            raySignal -= Sign(angle) * closeness;
            nearest = std::max(nearest, closeness);
        }
    }
    // Something squarely ahead pulls both ways alike, and the car would drive on into it: a driver
    // picks a side and keeps to it until the way is clear.
    if (std::abs(raySignal) < nearest * 0.25f) {
        raySignal = dodgeSide * nearest;
    } else if (nearest > 0.0f) {
        dodgeSide = raySignal < 0.0f ? -1.0f : 1.0f;
    }
    raySignal = Clamp(raySignal, -1.0f, 1.0f);
    ignoreWaypointNow = std::abs(raySignal) > 0.5f;
}

bool Traxvel_AICarController::IsObstacle(const RaycastHit& hit) const {
    const Object& object = hit.collider->Owner();
    if (hit.collider->IsTrigger() || object.IsWithin(car->Owner())) return false;
    if (navigationMode != NavigationMode::ChaseTarget) return true;
    return targetChase && !object.IsWithin(*targetChase);
}

}  // namespace Tarmavion
