#include "vehicle_sim/fittings/caliper.h"

#include "engine/core/log.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/object.h"
#include "vehicle_sim/wheel/wheel.h"

namespace Tarmavion {

using namespace engine;

void Traxvel_Caliper::OnStart() {
    if (!wheelCollider) {
        LogError("WheelCollider is not selected for this caliper named {}", Owner().Name());
        SetEnabled(false);
        return;
    }
    txNewPivot = wheelCollider->Owner().AddChild("Pivot_" + Owner().Name());
    Owner().SetParent(txNewPivot.Get(), Keep::WorldPose);
}

// The pivot stands half the travel above the hub, so the model is authored that far below the
// wheel's object: where the hub hangs at rest.
void Traxvel_Caliper::OnLateFrame() {
    if (!wheelCollider || !wheelCollider->wheelModel || !txNewPivot) return;

    const Traxvel_WheelCollider& wheel = *wheelCollider;
    const WheelCollider& collider = wheel.WheelCollider();
    const float side = wheel.IsLeftSide() ? -1.0f : 1.0f;
    // From the tyre itself: a car made after this frame's wheel update has no wheel position yet.
    const Vec3 hub = wheel.Owner().InverseTransformPoint(collider.WorldPose().position);
    txNewPivot->SetLocalPose(
        {hub + Axis::Up * (collider.suspensionDistance * 0.5f),
         Euler(side * wheel.caster, collider.steerAngle, side * wheel.camber)});
}

}  // namespace Tarmavion
