#pragma once

#include "engine/core/geometry.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "modes/training/rules/parking_gate_cycle.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

/// A barrier, gate or door of a parking course that swings or slides open and shut on the game
/// clock, as a kinematic body that the training car collides with.
class ParkingMovingObstacle final : public engine::Component {
public:
    enum class Motion { Swing = 0, Slide = 1 };

    Motion motion = Motion::Swing;
    float openAngle = -85.0f;       ///< degrees about local X when open
    engine::Vec3 openOffset{0.0f};  ///< local offset of the open position
    ParkingGateCycle cycle;

    void Configure(bool swing, float angle, engine::Vec3 offset, float closed, float open,
                   float move, float startPhase);

    /// Where the obstacle stands at this much openness, in its parent's space.
    engine::Pose LocalPoseAt(float openness) const;

private:
    void OnCreate() override;
    void OnStep() override;

    engine::Ref<engine::RigidBody> body;
    engine::Vec3 closedPosition{0.0f};
    engine::Quat closedRotation{};
};

}  // namespace Tarmavion
