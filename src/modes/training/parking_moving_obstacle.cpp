/*
 * Works the pose out afresh from the clock in each step instead of adding up movement, so no drift
 * builds up. OnCreate takes the local pose it finds as the closed one, LocalPoseAt turns or shifts
 * that by the cycle's openness, and OnStep carries the result into world space for the body, or
 * for the object itself without one.
 */
#include "modes/training/parking_moving_obstacle.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/time.h"

namespace Tarmavion {

using engine::Vec3;

void ParkingMovingObstacle::Configure(bool swing, float angle, Vec3 offset, float closed,
                                      float open, float move, float startPhase) {
    motion = swing ? Motion::Swing : Motion::Slide;
    openAngle = angle;
    openOffset = offset;
    cycle = {closed, open, move, startPhase};
}

void ParkingMovingObstacle::OnCreate() {
    body = Owner().Get<engine::RigidBody>();
    if (body) {
        body->SetKinematic(true);
        body->SetInterpolated(true);
    }
    closedPosition = Owner().LocalPosition();
    closedRotation = Owner().LocalRotation();
}

engine::Pose ParkingMovingObstacle::LocalPoseAt(float openness) const {
    // The turn is multiplied on the right, so it is about the closed pose's own X axis: -85
    // degrees at openness 0.5 gives -42.5.
    if (motion == Motion::Swing)
        return {closedPosition,
                closedRotation * engine::AngleAxis(openness * openAngle, {1, 0, 0})};
    return {closedPosition + openOffset * openness, closedRotation};
}

void ParkingMovingObstacle::OnStep() {
    const engine::Pose local = LocalPoseAt(cycle.Openness(engine::Time::Now()));
    Vec3 position = local.position;
    engine::Quat rotation = local.rotation;
    if (const engine::Object* parent = Owner().Parent()) {
        position = Vec3(parent->LocalToWorld() * engine::Vec4(position, 1.0f));
        rotation = parent->Rotation() * rotation;
    }
    if (body) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
    } else {
        Owner().SetWorldPose({position, rotation});
    }
}

}  // namespace Tarmavion
