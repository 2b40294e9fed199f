#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace engine {
class RigidBody;
}

namespace Tarmavion {

/// A ramp whose launch line throws a fast enough car forwards and up.
class CrushBoostRamp final : public engine::Component {
public:
    float halfWidth = 2.0f;     ///< m either side of the line's middle
    float forwardBoost = 8.5f;  ///< m/s
    float upwardSpeed = 6.2f;   ///< m/s
    float maxForwardSpeed = 26.0f;

    /// Launches the car when its centre of mass crosses the line forwards in this step.
    bool TryLaunch(engine::RigidBody& car, engine::Vec3 from, engine::Vec3 to);

private:
    void OnCreate() override;

    engine::Pose plane;
};

}  // namespace Tarmavion
