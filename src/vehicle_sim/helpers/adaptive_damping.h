#pragma once

#include "engine/scene/component.h"

namespace Tarmavion {

class Traxvel_CarControllerV3;

/// Softens the front dampers of the car beside it under power and stiffens them under braking.
/// It rewrites every spring and damper each frame.
class AdaptiveDamping final : public engine::Component {
public:
    // Dampers in N·s/m, springs in N/m
    float normalFrontDamper = 3000.0f;
    float softFrontDamper = 1500.0f;
    float hardFrontDamper = 4000.0f;
    float frontSpring = 45000.0f;
    float rearSpring = 35000.0f;
    float rearDamper = 2500.0f;

    /// What it gives the wheels when it starts, in metres.
    static constexpr float FrontTravel = 0.2f, RearTravel = 0.25f;

private:
    void OnStart() override { SetupInitialSuspension(); }
    void OnFrame() override;
    void SetupInitialSuspension();

    engine::Ref<Traxvel_CarControllerV3> car;
};

}  // namespace Tarmavion
