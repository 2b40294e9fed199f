/*
 * Recomputes scale and position from the bay, the driver's distance and a sine of the game time,
 * adding nothing up between frames. Frames do nothing until Place has been called.
 */
#include "modes/training/parking_target_marker.h"

#include <cmath>

#include "engine/scene/time.h"
#include "modes/training/rules/parking_marker_pose.h"

namespace Tarmavion {

void ParkingTargetMarker::Place(engine::Vec3 bay, engine::Object* driverObject) {
    // Taken on the first call only, because later the object carries the scale from UpdatePose,
    // and reading that back would multiply it again.
    if (!placed) baseScale = Owner().LocalScale();
    placed = true;
    driver = driverObject;
    bayPosition = bay;
    UpdatePose(0.0f);
}

void ParkingTargetMarker::SetVisible(bool visible) {
    if (Owner().ActiveSelf() != visible) Owner().SetActive(visible);
}

void ParkingTargetMarker::OnFrame() {
    if (!placed) return;
    UpdatePose(bob * static_cast<float>(std::sin(engine::Time::Now() * speed)));
}

void ParkingTargetMarker::UpdatePose(float bobOffset) {
    // Without a driver the distance counts as zero.
    float squared = 0.0f;
    if (driver) {
        const engine::Vec3 apart = driver->Position() - bayPosition;
        squared = glm::dot(apart, apart);
    }
    const float farness = ParkingMarkerPose::Farness(squared);
    const float scale = ParkingMarkerPose::ScaleFactor(farness);
    if (scale != lastScale) {
        lastScale = scale;
        Owner().SetLocalScale(baseScale * scale);
    }
    Owner().SetPosition(ParkingMarkerPose::Position(bayPosition, farness, height, bobOffset));
}

}  // namespace Tarmavion
