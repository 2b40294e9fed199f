/*
 * Compares the height of the wheel's hub with its height at the start, and slides or turns the arm
 * by the difference. Each update begins again from the rest pose, so travel does not pile up from
 * frame to frame.
 */
#include "vehicle_sim/fittings/suspension_arm.h"

#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using engine::Vec3;

void Traxvel_SuspensionArm::OnStart() {
    restPose = Owner().LocalPose();
    if (wheelcollider) restHeight = WheelHeight();
}

void Traxvel_SuspensionArm::OnFrame() {
    if (!wheelcollider || !wheelcollider->Owner().ActiveSelf()) return;

    Vec3 ownAxis;
    ownAxis[static_cast<int>(axis)] = 1.0f;
    const float travel = WheelHeight() - restHeight;
    engine::Object& arm = Owner();
    arm.SetLocalPose(restPose);
    if (suspensionType == SuspensionType::Rotation) {
        // With the defaults, 0.1 m of travel gives 0.1 * 150 - 30 = -15 degrees.
        arm.Rotate(engine::AngleAxis(travel * angleFactor - offsetAngle, ownAxis));
    } else {
        arm.SetPosition(arm.Position() + arm.TransformDirection(ownAxis) * travel);
    }
}

float Traxvel_SuspensionArm::WheelHeight() const {
    const Vec3 hub = wheelcollider->WheelCollider().WorldPose().position;
    // Measured in the wheel object's own space, so driving over a hill does not count as travel.
    return wheelcollider->Owner().InverseTransformPoint(hub).y;
}

}  // namespace Tarmavion
