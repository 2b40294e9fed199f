#pragma once

#include <string>

#include "vehicle_views/car_component.h"

namespace engine {
class Animator;
}

namespace Tarmavion {

/// Tells a seated driver's animator when the car steers, reverses, changes gear or is hit. It
/// hears only the collisions of its own object, so it belongs beside the car's rigid body.
class Traxvel_CharacterController final : public CarComponent {
public:
    engine::Ref<engine::Animator> animator;
    std::string driverSteeringParameter = "Steering";
    std::string driverShiftingGearParameter = "Shifting";
    std::string driverDangerParameter = "Danger";
    std::string driverReversingParameter = "Reversing";

    Traxvel_CarControllerV3* CarController();

private:
    void OnFrame() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    float steerSignal = 0.0f;
    float impactInput = 0.0f, gearInput = 0.0f;  ///< jump to 1, then die away
    bool reversing = false;
};

}  // namespace Tarmavion
