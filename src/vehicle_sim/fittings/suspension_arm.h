#pragma once

#include "engine/core/geometry.h"
#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_WheelCollider;

/// An arm or an axle that slides or swings with its wheel's suspension travel.
class Traxvel_SuspensionArm final : public engine::Component {
public:
    enum class SuspensionType { Position, Rotation };
    enum class Axis { X, Y, Z };

    engine::Ref<Traxvel_WheelCollider> wheelcollider;
    SuspensionType suspensionType = SuspensionType::Position;
    Axis axis = Axis::X;         ///< its own
    float offsetAngle = 30.0f;   ///< degrees
    float angleFactor = 150.0f;  ///< degrees for each metre of travel

private:
    void OnStart() override;
    void OnFrame() override;

    float WheelHeight() const;

    engine::Pose restPose;
    float restHeight = 0.0f;  ///< metres
};

}  // namespace Tarmavion
