/*
 * Pure arithmetic that makes a floating marker larger and higher with distance, driven by one
 * eased farness value.
 */
#include "modes/training/rules/parking_marker_pose.h"

#include <algorithm>

namespace Tarmavion {

float ParkingMarkerPose::Farness(float squaredDistance) {
    constexpr float nearSquared = NearDistance * NearDistance;
    constexpr float span = FarDistance * FarDistance - nearSquared;
    // The blend runs over squared distance, which saves a root: 40 m gives (1600 - 324) / 3901 =
    // 0.33, eased to 0.25, so a scale of 1.5.
    const float t = std::clamp((squaredDistance - nearSquared) / span, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

float ParkingMarkerPose::ScaleFactor(float farness) {
    return 1.0f + (FarScale - 1.0f) * farness;
}

engine::Vec3 ParkingMarkerPose::Position(engine::Vec3 bay, float farness, float height,
                                         float bobOffset) {
    return bay + engine::Vec3{0.0f, FarLift * farness + height + bobOffset, 0.0f};
}

}  // namespace Tarmavion
