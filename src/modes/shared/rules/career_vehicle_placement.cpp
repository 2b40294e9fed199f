/*
 * Finds the height at which a car can stand at a marker. `TryGetPose` turns the wheel contacts by
 * the marker's rotation, probes the ground under them through `GroundUnder` and keeps the greatest
 * height needed. Position across and rotation stay the marker's.
 */
#include "modes/shared/rules/career_vehicle_placement.h"

#include <algorithm>

namespace Tarmavion::Career {

using engine::Vec3;

CareerVehiclePlacement::CareerVehiclePlacement(std::optional<std::vector<Wheel>> wheels,
                                               WorldQuery& world)
    : wheels(std::move(wheels)), world(&world) {
    // With no wheels the loop in `TryGetPose` would accept a marker without probing any ground, so
    // one contact 0.8 below the pivot stands in. `this->` matters, as the parameter of the same
    // name has been moved from.
    if (this->wheels && this->wheels->empty()) {
        this->wheels->push_back({Vec3(0.0f, -0.8f, 0.0f), 0.0f});
    }
}

bool CareerVehiclePlacement::TryGetPose(const engine::Pose* marker, engine::Pose& pose,
                                        std::uint32_t groundLayers) {
    // A failure leaves either this zero pose or the bare marker in `pose`, so callers must go by
    // the return value.
    pose = {Vec3(0.0f), engine::Quat(0.0f, 0.0f, 0.0f, 0.0f)};
    if (!marker || !wheels) return false;

    pose = *marker;
    // Starting from the marker's height means that the car can be raised but not lowered.
    float height = marker->position.y;
    for (const Wheel& wheel : *wheels) {
        const Vec3 contact = marker->rotation * wheel.bottom - wheel.radius * engine::Axis::Up;
        const Vec3 sample(marker->position.x + contact.x, marker->position.y,
                          marker->position.z + contact.z);
        const std::optional<float> ground = GroundUnder(sample, groundLayers);
        if (!ground) return false;
        // Ground at 10.2 under a contact at -0.8 asks for a pivot at 11.0 plus the clearance.
        height = std::max(height, *ground - contact.y + Clearance);
    }
    pose.position.y = height;
    return true;
}

std::optional<float> CareerVehiclePlacement::GroundUnder(Vec3 sample, std::uint32_t layers) {
    const int count = world->RaycastAll(sample + engine::Axis::Up * ProbeAbove, -engine::Axis::Up,
                                        ProbeAbove + ProbeBelow, layers, hits);
    const GroundHit* kept = nullptr;
    for (int i = 0; i < count; ++i) {
        const GroundHit& hit = hits[i];
        const bool ground =
            hit.hasCollider && !hit.onBody && !hit.character && hit.normal.y >= 0.5f;
        if (ground && (!kept || hit.distance < kept->distance)) kept = &hit;
    }
    std::optional<float> height;
    // A ray that fills the whole buffer may have missed the ground behind what it met.
    if (kept && count < static_cast<int>(hits.size())) height = kept->point.y;
    // Cleared only after the height is read, because `kept` points into this buffer.
    std::fill(hits.begin(), hits.end(), GroundHit{});
    return height;
}

}  // namespace Tarmavion::Career
