#include "modes/crush/crush_boost_ramp.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "modes/crush/rules/crush_scoring.h"

using namespace engine;

namespace Tarmavion {

namespace {

/// How high over the line the centre of mass may pass and still be on the ramp, m.
constexpr float HighestLaunch = 1.8f;

}  // namespace

void CrushBoostRamp::OnCreate() {
    plane = Owner().WorldPose();
}

bool CrushBoostRamp::TryLaunch(RigidBody& car, Vec3 from, Vec3 to) {
    const std::optional<Vec2> point = CrushScoring::TryCrossForward(plane, from, to);
    if (!point || std::abs(point->x) > halfWidth || point->y < 0.0f || point->y > HighestLaunch) {
        return false;
    }
    const CrushScoring::RampBoost boost{forwardBoost, upwardSpeed, maxForwardSpeed};
    const Vec3 normal = Normalized(plane.rotation * Axis::Forward);
    const std::optional<Vec3> change = CrushScoring::LaunchChange(boost, normal, car.Velocity());
    if (!change) return false;
    car.AddForce(*change, ForceMode::VelocityChange);
    return true;
}

}  // namespace Tarmavion
